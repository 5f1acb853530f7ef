// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-product sales (by product code and by item text), the customer turnover and an invoice
// drill-down of one product with its footer, over 1,000,000 item-ledger rows on a throwaway cluster of
// its own, each timed next to a baseline of the same server in the same round: one sequential scan of
// what the report reads (the item rows, their texts and the invoice headers, counted with the heaps
// read, through raw libpq). A ratio is the median over the rounds of the report's time over the scan's.
// Each report is one statement; the lists' footers are one aggregate over the rows the list read (as
// their windows work them out), the drill-down's one aggregate over its statement.
//   bench_sales_stats [rows] [rounds]   (defaults 1000000 7)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "RawLibpq.h"
#include "common/DataModule.h"
#include "common/SessionState.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"
#include "reports/drilldown/InvoiceDrillDownQuery.h"
#include "reports/products/ProductSalesQuery.h"
#include "reports/turnover/TurnoverQuery.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

namespace {

using namespace cv;

const QString kSchema = QStringLiteral("cv_szamla_stat_2026");
constexpr int kProducts = 2000;
constexpr int kCustomers = 500;
constexpr int kLinesPerInvoice = 20;

// Invoices of 20 lines each over a year, a receipt without invoice for every 50th document, a voided
// invoice now and then; every line has its text row.
void Fill(DbConnection& db, int rows) {
    const int documents = rows / kLinesPerInvoice;
    db.exec(QStringLiteral("INSERT INTO fizmod (kod, szoveg1) VALUES (1, 'Készpénz')"));
    db.exec(
        QStringLiteral(
            "INSERT INTO aru1 (kod, arukod, hely) SELECT g, 'T' || g, 'A' FROM generate_series(1, %1) g;"
            "INSERT INTO aru2 (kod, afakod, mee, acsop1) SELECT g, '27', 'db', g % 5 FROM generate_series(1, "
            "%1) g;"
            "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, %1) g")
            .arg(kProducts));
    db.exec(
        QStringLiteral("INSERT INTO ugyfel1 (kod, nev) SELECT g, 'Vevő ' || g FROM generate_series(1, %1) g;"
                       "INSERT INTO ugyfel2 (kod, ucsop1) SELECT g, g % 4 FROM generate_series(1, %1) g")
            .arg(kCustomers));
    db.exec(
        QStringLiteral(
            "INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, kelt, teljesites, esedekesseg, "
            "kifizetes, "
            "fizetesimod, csopkod, ugyfelkod, tipus, rontott, netto, brutto, egyedicim, valutanem) "
            "SELECT 'SZ' || g, 2026, g, d, d, d + interval '8 days', CASE WHEN g % 3 = 0 THEN NULL ELSE d + "
            "interval '5 days' END, 1, 1, "
            "g % %2 + 1, '1', CASE WHEN g % 101 = 0 THEN 1 ELSE 0 END, 1000, 1270, 'Vevő ' || (g % %2 + 1) "
            "|| chr(13) || chr(10) || 'Budapest', 'Ft' "
            "FROM (SELECT g, timestamp '2026-01-01' + (g % 360) * interval '1 day' AS d FROM "
            "generate_series(1, %1) g) s WHERE g % 50 <> 0")
            .arg(documents)
            .arg(kCustomers));
    db.exec(QStringLiteral(
                "INSERT INTO penztargep_blokk (sorszam, datum, netto, afaertek, brutto, kpfizetve, knetto, "
                "kbrutto, kafaertek, raktar, fizetesimod, ugyfelkod) "
                "SELECT g, timestamp '2026-01-01' + (g % 360) * interval '1 day', 0, 0, 0, 1, 0, 0, 0, 1, 1, "
                "g % %2 + 1 FROM generate_series(1, %1) g WHERE g % 50 = 0")
                .arg(documents)
                .arg(kCustomers));
    db.exec(
        QStringLiteral(
            "INSERT INTO konyv (sorszam, bizonylatszam, afakod, afakulcs, datum, arukod, cel, mennyiseg, "
            "mee, netto, "
            "afaertek, brutto, mozgaskod, egysegar, arres, suly, rontott) "
            "SELECT g, CASE WHEN d % 50 = 0 THEN d::text ELSE 'SZ' || d END, '27', 27, "
            "timestamp '2026-01-01' + (d % 360) * interval '1 day', (g * 7) % %2 + 1, d % %3 + 1, 1 + g % 5, "
            "'db', 100 * (1 + g % 5), 27 * (1 + g % 5), 127 * (1 + g % 5), CASE WHEN d % 50 = 0 THEN 'P' "
            "ELSE "
            "'S' END, 100, 10, 0.5, 0 "
            "FROM (SELECT g, g / %4 + 1 AS d FROM generate_series(0, %1 - 1) g) s")
            .arg(rows)
            .arg(kProducts)
            .arg(kCustomers)
            .arg(kLinesPerInvoice));
    db.exec(QStringLiteral(
        "INSERT INTO konyv2 (sorszam, arumegnevezes, rejtett, vtsz) SELECT sorszam, 'Termék ' || "
        "arukod, 0, '7318' FROM konyv"));
    // Every table the reports read has its statistics, as the server's own analysis keeps them for a
    // company in use: without them the planner walks the items product by product.
    for (const char* table :
         {"konyv", "konyv2", "kimeno", "penztargep_blokk", "aru1", "aru2", "aru3", "ugyfel1", "ugyfel2"})
        db.exec(QStringLiteral("VACUUM ANALYZE %1").arg(QString::fromLatin1(table)));
}

const QByteArray kScan = "SELECT (SELECT count(*) FROM konyv) + (SELECT count(*) FROM konyv2) + "
                         "(SELECT count(*) FROM kimeno)";

struct Figure {
    const char* name;
    std::function<void()> run;
    QList<double> times, ratios;
};

int Run(int rows, int repeats) {
    bench::BenchCluster cluster;
    QList<Figure> figures;
    QList<double> scans;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        db.setCommandTimeout(3600);
        bench::OpenNewCompanySchema(cluster.server(), kSchema, db);
        Fill(db, rows);
        bench::BenchDataModule module(db);
        RegisterDataModule(&module);
        bench::RawConnection raw(cluster.server(), kSchema);
        bench::RawConnection::check(PQexec(raw.get(),
                                           "SET enable_indexonlyscan = off; SET enable_indexscan = off; "
                                           "SET enable_bitmapscan = off"));
        const QDate today(2026, 12, 31);
        const auto runStatement = [&](const QString& sql, const QVariantMap& params) {
            QSqlQuery q = db.execNamed(sql, params);
            while (q.next()) {
            }
        };
        // A list's rows read as its window reads them (with the workers its statement asks for),
        // with the columns its footer sums.
        const auto readRows = [&](const ReportStatement& st, const QStringList& names) {
            ReportRows read;
            read.names = names;
            RunReportPass(db, st, [&] {
                QSqlQuery q = db.execNamed(st.text(), st.params);
                QList<int> at;
                for (const QString& name : names) {
                    at << q.record().indexOf(name);
                    read.columns << QVariantList();
                }
                while (q.next())
                    for (int i = 0; i < at.size(); ++i)
                        read.columns[i] << q.value(at[i]);
            });
            return read;
        };
        const auto sales = [&](bool byCode) {
            TSzallitoSzuroAdatok f;
            f.KodSzerint = byCode;
            const ReportStatement st =
                ProductSalesQuery::Compose(f, false, QStringLiteral("SzummaNetto"), today);
            ProductSalesQuery::Totals(db, readRows(st, ProductSalesQuery::TotalColumns()), 2, 2, 0, 0, 0);
        };
        figures.append({"per-product sales by product code", [&] { sales(true); }, {}, {}});
        figures.append({"per-product sales by item text", [&] { sales(false); }, {}, {}});
        figures.append({"customer turnover",
                        [&] {
                            const ReportStatement st = TurnoverQuery::Compose(TVevoForgSzuroAdatok{}, false,
                                                                              QStringLiteral("Netto"), today);
                            TurnoverQuery::Totals(db, readRows(st, TurnoverQuery::TotalColumns()), 0, 0, 0);
                        },
                        {},
                        {}});
        figures.append({"invoice drill-down of a product with its footer",
                        [&] {
                            TSzallitoSzuroAdatok f;
                            InvoiceListStatement st =
                                InvoiceDrillDownQuery::Product(db, 17, QString(), QStringLiteral("db"), false,
                                                               f, QStringLiteral("szamlaszam"), today, false);
                            InvoiceListQuery::ResolvePostingLine(db, st.sql, false);
                            runStatement(st.sql.join(QLatin1Char('\n')) + QStringLiteral("\nLIMIT 100"),
                                         st.params);
                            InvoiceListQuery::ReadTotals(db, st, false);
                        },
                        {},
                        {}});
        // Warm the cache once.
        raw.scalar(kScan);
        for (Figure& f : figures)
            f.run();
        for (int round = 0; round < repeats; ++round) {
            scans << bench::Milliseconds([&] { raw.scalar(kScan); });
            for (Figure& f : figures) {
                f.times << bench::Milliseconds(f.run);
                f.ratios << f.times.last() / scans.last();
            }
        }
        UnregisterDataModule(&module);
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("ledger rows:               %d\n", rows);
    std::printf("rounds:                    %d (medians below)\n", repeats);
    std::printf("sequential scan of konyv, konyv2 and kimeno: %8.1f ms\n", bench::Median(scans));
    bench::Targets targets;
    for (const Figure& f : figures) {
        const double ratio = bench::Median(f.ratios);
        std::printf("  %-48s %8.1f ms   ratio %5.2f\n", f.name, bench::Median(f.times), ratio);
        targets.atMost(QString::fromLatin1(f.name) + QStringLiteral(" / one sequential scan"), ratio, 3);
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 1000000;
    const int repeats = args.size() > 2 ? args[2].toInt() : 7;
    if (rows <= 0 || repeats <= 0) {
        std::fprintf(stderr, "usage: bench_sales_stats [rows] [rounds]\n");
        return 2;
    }
    try {
        return Run(rows, repeats);
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
