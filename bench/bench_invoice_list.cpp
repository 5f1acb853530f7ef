// SPDX-License-Identifier: LicenseRef-Corvantis
// The outgoing invoice list over 100,000 invoices (a fifth of them paid, one customer in ten
// thousand) in a company schema of its current form, on a throwaway cluster of its own: the time to
// show the first page of the list in issue-date order, filtered by the outstanding invoices of a
// customer name typed, and sorted by invoice number, each next to the server's own time for the same
// page (EXPLAIN ANALYZE), and the totals aggregate of the filtered list, measured in the same run.
//   bench_invoice_list [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "RawLibpq.h"
#include "common/SqlDataSet.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>

namespace {

using namespace cv;
using bench::RawConnection;
using bench::ServerTime;
using bench::Timed;

constexpr int kPage = 100; // the list's page

QString Literal(const InvoiceListStatement& st) {
    QString sql = st.sql.join(QLatin1Char('\n'));
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(it.key())),
                    QLatin1Char('\'') +
                        it.value().toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                        QLatin1Char('\''));
    return sql;
}

struct Figure {
    double shown = 0, serverPage = 0, totals = 0;
    int fetched = 0;
};

Figure Measure(DbConnection& db, const RawConnection& raw, InvoiceListStatement st) {
    InvoiceListQuery::ResolvePostingLine(db, st.sql, false);
    SqlDataSet list(QStringLiteral("SzamlaLekQuery"), &db);
    list.setPaged(kPage, QStringLiteral("m.szamlaszam"));
    list.sql = st.sql;
    for (auto it = st.params.cbegin(); it != st.params.cend(); ++it)
        list.setParam(it.key(), it.value());
    Figure f;
    f.shown = Timed(
        [&] {
            list.open();
            f.fetched = list.rowsFetched();
        },
        [&] {
            list.close();
            list.resetFetchStats();
        });
    f.serverPage = ServerTime(raw, Literal(st) + QStringLiteral(", m.szamlaszam LIMIT %1").arg(kPage + 1));
    f.totals = Timed([&] { InvoiceListQuery::ReadTotals(db, st, false); }, [] {});
    return f;
}

void Print(const char* what, const Figure& f) {
    std::printf("%-34s %8.2f ms  (%d rows read; server time of the first page %.2f ms)  ratio %.2f "
                "(target <= 3); totals %.2f ms\n",
                what, f.shown, f.fetched, f.serverPage, f.shown / f.serverPage, f.totals);
}

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    const QString schema = QStringLiteral("cv_szamla_bench_2026");
    Figure byDate, filtered, byNumber;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, schema, db);
        const QStringList setup = {
            QStringLiteral("INSERT INTO fizmod (kod, szoveg1) VALUES (1, 'Készpénz'), (2, 'Átutalás')"),
            QStringLiteral("INSERT INTO ugyfel1 (kod, nev) SELECT g, 'Vevő ' || g || ' Kft.' FROM "
                           "generate_series(1, 10000) g"),
            QStringLiteral("INSERT INTO ugyfel2 (kod) SELECT g FROM generate_series(1, 10000) g"),
            QStringLiteral(
                "INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, kelt, teljesites, esedekesseg, "
                "kifizetes, fizetesimod, csopkod, ugyfelkod, valutanem, netto, brutto, afaertek, "
                "kiegyenlitve, tipus, egyedicim, valutabrutto, valutanetto) "
                "SELECT g || '/2026', 2026, g, DATE '2026-01-01' + (g % 365), DATE '2026-01-01' + (g % "
                "365), DATE '2026-01-09' + (g % 365), CASE WHEN g % 5 = 0 THEN DATE '2026-01-05' + (g % "
                "365) END, 1 + g % 2, 1, 1 + g % 10000, 'Ft', 1000 + g % 900, 1270 + g % 900, 270, "
                "CASE WHEN g % 5 = 0 THEN 1270 + g % 900 ELSE 0 END, '1', 'Vevő ' || (1 + g % 10000) || "
                "' Kft.' || chr(13) || chr(10) || 'Budapest', 1270, 1000 FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral("ANALYZE kimeno"),
            QStringLiteral("ANALYZE ugyfel1"),
            QStringLiteral("ANALYZE ugyfel2")};
        for (const QString& s : setup)
            db.exec(s);
        RawConnection raw(server, schema);
        const QDate today(2026, 6, 30);
        TSzamlaSzuroAdatok all;
        all.Reset();
        byDate =
            Measure(db, raw,
                    InvoiceListQuery::Outgoing(db, all, QStringLiteral("kelt, szamlasorszam"), false, today));
        TSzamlaSzuroAdatok f = all;
        f.Vevo = QStringLiteral("Vevő 12");
        f.Kiegyenlites = SettlementOutstanding;
        filtered = Measure(
            db, raw, InvoiceListQuery::Outgoing(db, f, QStringLiteral("kelt, szamlasorszam"), false, today));
        byNumber =
            Measure(db, raw, InvoiceListQuery::Outgoing(db, all, QStringLiteral("szamlaszam"), false, today));
        db.close();
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("invoices in the list: %d\n", rows);
    Print("first page by issue date:", byDate);
    Print("outstanding of \"Vevő 12\":", filtered);
    Print("sorted by invoice number:", byNumber);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
