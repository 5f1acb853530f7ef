// SPDX-License-Identifier: LicenseRef-Corvantis
// The product-fee lines of the item rows, 1,000,000 of them (four for each of 250,000 item rows of
// 25,000 invoices), in a company schema of its current form on a throwaway cluster of its own:
//  - the invoice print's item statement for one invoice, against the same statement through raw
//    libpq, and beside it the former statement, which summed the fee lines of every item before
//    picking its invoice's;
//  - what the index on the fee lines' item row costs a save: the fee lines of a 50-line invoice
//    (200 rows) written in one statement with the index, against the same without it.
//   bench_feelines [items]   (default 250000; four fee lines each)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchRows.h"
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "invoiceprint/InvoiceItems.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <cstdio>

namespace {

using namespace cv;

const QString kSchema = QStringLiteral("cv_szamla_bench_2026");

// The fee lines of 50 item rows, as a save writes them.
const QByteArray kSaveFeeLines =
    "INSERT INTO konyv_ktkod (konyvsorszam, kt_osszetevokod, kt_osszetevo_dijtetelkod, dijtetel_tipus, "
    "mennyiseg, fizetendo_dij) SELECT 1 + n / 4, 1, 1, 1 + n % 2, 0.5, 10 FROM generate_series(0, 199) n";

int Run(int items) {
    bench::BenchCluster cluster;
    bench::Targets targets;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(cluster.server(), kSchema, db);
        bench::FillRows(db, QStringLiteral("kt_osszetevo"), 1,
                        {{QStringLiteral("tipus"), QStringLiteral("'H'")}});
        bench::FillRows(db, QStringLiteral("kt_osszetevo_dijtetel"), 1,
                        {{QStringLiteral("kt_osszetevokod"), QStringLiteral("1")}});
        bench::FillRows(db, QStringLiteral("konyv"), items,
                        {{QStringLiteral("sorszam"), QStringLiteral("n")},
                         {QStringLiteral("bizonylatszam"), QStringLiteral("'SZ' || (n / 10)")},
                         {QStringLiteral("mozgaskod"), QStringLiteral("'S'")},
                         {QStringLiteral("afakod"), QStringLiteral("'27'")},
                         {QStringLiteral("afakulcs"), QStringLiteral("27")},
                         {QStringLiteral("mennyiseg"), QStringLiteral("1 + n % 5")},
                         {QStringLiteral("valutaertek"), QStringLiteral("100 + n % 900")},
                         {QStringLiteral("arfolyam"), QStringLiteral("1")},
                         {QStringLiteral("knetto"), QStringLiteral("0")},
                         {QStringLiteral("kbrutto"), QStringLiteral("0")}});
        bench::FillRows(db, QStringLiteral("konyv2"), items,
                        {{QStringLiteral("sorszam"), QStringLiteral("n")},
                         {QStringLiteral("arumegnevezes"), QStringLiteral("'Termék ' || n")},
                         {QStringLiteral("rejtett"), QStringLiteral("0")}});
        bench::FillRows(db, QStringLiteral("konyv_ktkod"), items * 4,
                        {{QStringLiteral("konyvsorszam"), QStringLiteral("1 + (n - 1) / 4")},
                         {QStringLiteral("kt_osszetevokod"), QStringLiteral("1")},
                         {QStringLiteral("kt_osszetevo_dijtetelkod"), QStringLiteral("1")},
                         {QStringLiteral("dijtetel_tipus"), QStringLiteral("1 + n % 2")},
                         {QStringLiteral("fizetendo_dij"), QStringLiteral("n % 7")}});
        db.exec(QStringLiteral("ANALYZE konyv, konyv2, konyv_ktkod"));
        bench::RawConnection raw(cluster.server(), kSchema);
        raw.exec("SET jit = off");

        // An invoice in the middle of the year, ten items.
        const QVariantMap invoice{{QStringLiteral("bizonylatszam"), QStringLiteral("SZ%1").arg(items / 20)}};
        const QString sql = InvoiceItemsSql(false, false);
        int lines = 0;
        const double ours = bench::Timed([&] {
            QSqlQuery q = db.execNamed(sql, invoice);
            lines = 0;
            while (q.next())
                ++lines;
        });
        const bench::RawStatement same(sql, invoice);
        const double rawMs = bench::Timed([&] { same.run(raw.get()); });
        QString former = sql;
        former.replace(
            QStringLiteral("LEFT JOIN LATERAL (SELECT SUM(fizetendo_dij) AS fizetendo_dij FROM konyv_ktkod\n"
                           "           WHERE konyvsorszam = k2.sorszam) kk ON true"),
            QStringLiteral(
                "LEFT JOIN (SELECT konyvsorszam, SUM(fizetendo_dij) AS fizetendo_dij FROM konyv_ktkod\n"
                "           GROUP BY konyvsorszam) kk ON kk.konyvsorszam = k2.sorszam"));
        const bench::RawStatement before(former, invoice);
        const double formerMs = bench::Timed([&] { before.run(raw.get()); }, {}, 5);

        // The save's fee lines with and without the index, each undone.
        const auto saveFeeLines = [&](bool index) {
            return bench::Timed([&] { raw.exec(kSaveFeeLines); },
                                [&] {
                                    raw.exec("ROLLBACK");
                                    raw.exec("BEGIN");
                                    if (!index)
                                        raw.exec("DROP INDEX ix_konyv_ktkod_konyvsorszam");
                                });
        };
        raw.exec("BEGIN");
        const double withIndex = saveFeeLines(true);
        const double withoutIndex = saveFeeLines(false);
        raw.exec("ROLLBACK");
        db.close();

        std::printf("fee lines: %d over %d item rows\n", items * 4, items);
        std::printf("%-52s %8.2f ms (%d item rows)\n", "invoice print, item statement:", ours, lines);
        std::printf("%-52s %8.2f ms\n", "  the same statement through raw libpq:", rawMs);
        std::printf("%-52s %8.2f ms\n", "  the former statement (every item's fee lines):", formerMs);
        std::printf("%-52s %8.2f ms\n", "save of 200 fee lines, with the index:", withIndex);
        std::printf("%-52s %8.2f ms\n", "  without it:", withoutIndex);
        targets.atMost(QStringLiteral("item statement of the print / raw libpq"),
                       rawMs > 0 ? ours / rawMs : 0, 3);
        targets.atMost(QStringLiteral("item statement of the print / the former statement"),
                       formerMs > 0 ? ours / formerMs : 0, 0.1);
        targets.atMost(QStringLiteral("fee lines of a save with the index / without it"),
                       withoutIndex > 0 ? withIndex / withoutIndex : 0, 1.5);
        targets.holds(QStringLiteral("the print reads the invoice's ten items"), lines == 10);
        targets.holds(QStringLiteral("the former statement was rebuilt"), former != sql);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 250000;
    return Run(items > 0 ? items : 250000);
}
