// SPDX-License-Identifier: LicenseRef-Corvantis
// The tax reports over 1,000,000 item-ledger rows on a throwaway cluster of its own: the Intrastat
// dispatches, the VAT balance, the product-fee statement, the per-product summary from a start date
// and the itemised document list's first page with its footer, each timed next to a baseline of the same
// server in the same round: one sequential scan of what the report reads (the item rows, their texts, the
// invoice headers and the fee lines, counted with the heaps read, through raw libpq; the Intrastat list,
// the VAT balance and the fee statement each the tables it reads itself). A ratio is the median
// over the rounds of the report's time over the scan's. Each report is one statement (the footer one
// aggregate); the Intrastat list and the product-fee statement run in the report pass their windows
// open them in (RunReportPass). The fee statement also prints where its time goes: the nodes of the
// server's plan of one run with the time each had finished by.
//   bench_tax_reports [rows] [rounds]   (defaults 1000000 7)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "RawLibpq.h"
#include "common/DataModule.h"
#include "common/SessionState.h"
#include "common/TextHelpers.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"
#include "reports/intrastat/IntrastatQuery.h"
#include "reports/itemised/ItemisedListQuery.h"
#include "reports/productfee/ProductFeeStatementQuery.h"
#include "reports/summary/ProductSummaryQuery.h"
#include "reports/vat/VatBalanceQuery.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <cstdio>

namespace {

using namespace cv;

const QString kSchema = QStringLiteral("cv_szamla_ado_2026");
constexpr int kProducts = 2000;
constexpr int kCustomers = 500;
constexpr int kLinesPerInvoice = 20;

// Invoices of 20 lines each over a year, every 10th to another member state, a voided invoice now and
// then; every line has its text row, every 5th line a product-fee line of its product's packaging.
void Fill(DbConnection& db, int rows) {
    const int documents = rows / kLinesPerInvoice;
    db.exec(QStringLiteral("INSERT INTO fizmod (kod, szoveg1) VALUES (1, 'Készpénz')"));
    db.exec(QStringLiteral(
        "INSERT INTO afakulcs (kod, kulcs, sorszam, betukod, megnevezes) VALUES ('27', 27, 1, 'A', '27%') "
        "ON CONFLICT DO NOTHING"));
    db.exec(QStringLiteral(
        "INSERT INTO nomenklatura (kod, mee, megnevezes) SELECT '8471' || lpad(g::text, 4, '0'), "
        "'db', 'Áru ' || g FROM generate_series(1, 50) g"));
    db.exec(
        QStringLiteral(
            "INSERT INTO aru1 (kod, arukod, hely, knkod) SELECT g, 'T' || g, 'A', '8471' || lpad((g % 50 + "
            "1)::text, "
            "4, '0') FROM generate_series(1, %1) g;"
            "INSERT INTO aru2 (kod, afakod, mee, acsop1) SELECT g, '27', 'db', g % 5 FROM generate_series(1, "
            "%1) g;"
            "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, %1) g")
            .arg(kProducts));
    db.exec(
        QStringLiteral("INSERT INTO ugyfel1 (kod, nev) SELECT g, 'Vevő ' || g FROM generate_series(1, %1) g")
            .arg(kCustomers));
    db.exec(QStringLiteral(
                "INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, kelt, teljesites, esedekesseg, "
                "fizetesimod, csopkod, ugyfelkod, tipus, rontott, netto, brutto, egyedicim, valutanem, "
                "is_orszag, "
                "is_ugyletkod, is_szallmod, is_szallfelt) "
                "SELECT 'SZ' || g, 2026, g, d, d, d + interval '8 days', 1, 1, g % %2 + 1, '1', CASE WHEN g "
                "% 101 = 0 THEN 1 ELSE 0 "
                "END, 1000, 1270, 'Vevő ' || (g % %2 + 1), 'Ft', CASE WHEN g % 10 = 0 THEN 'DE' ELSE '' END, "
                "11, 3, "
                "'EXW' FROM (SELECT g, timestamp '2026-01-01' + (g % 360) * interval '1 day' AS d FROM "
                "generate_series(1, %1) g) s")
                .arg(documents)
                .arg(kCustomers));
    // Every line valid, its foreign value the net at rate 1.
    db.exec(QStringLiteral(
                "INSERT INTO konyv (sorszam, bizonylatszam, afakod, afakulcs, datum, arukod, cel, mennyiseg, "
                "mee, "
                "netto, afaertek, brutto, mozgaskod, egysegar, arres, suly, valutaertek, arfolyam, rontott) "
                "SELECT g, 'SZ' || d, '27', 27, timestamp '2026-01-01' + (d % 360) * interval '1 day', "
                "(g * 7) % %2 + 1, d % %3 + 1, 1 + g % 5, 'db', 100 * (1 + g % 5), 27 * (1 + g % 5), "
                "127 * (1 + g % 5), 'S', 100, 10, 0.5, 100 * (1 + g % 5), 1, 0 "
                "FROM (SELECT g, g / %4 + 1 AS d FROM generate_series(0, %1 - 1) g) s")
                .arg(rows)
                .arg(kProducts)
                .arg(kCustomers)
                .arg(kLinesPerInvoice));
    db.exec(
        QStringLiteral("INSERT INTO konyv2 (sorszam, arumegnevezes, rejtett) SELECT sorszam, 'Termék ' || "
                       "arukod, 0 FROM konyv"));
    db.exec(QStringLiteral(
        "INSERT INTO kt_osszetevo (kod, kt1, kt2, kt3, kt4, megnevezes, tipus) VALUES (1, '7001', '01', "
        "'11', "
        "'01', 'Papír doboz', 'Cskt.');"
        "INSERT INTO kt_osszetevo_dijtetel (kod, kt_osszetevokod, tipus, dijtetel, dijtetel_tipus) VALUES "
        "(1, 1, 1, 57, 1), (2, 1, 2, 19, 1), (3, 1, 3, 3, 1)"));
    db.exec(QStringLiteral(
        "INSERT INTO konyv_ktkod (kt1, kt2, kt3, kt4, ktkod, konyvsorszam, kt_osszetevokod, mennyiseg, "
        "dijtetel, "
        "dijtetel_tipus, kt_osszetevo_dijtetelkod, fizetendo_dij, megnevezes) "
        "SELECT '7001', '01', '11', '01', '7001011101', k.sorszam, 1, 0.05, r.dijtetel, r.tipus, r.kod, "
        "0.05 * k.mennyiseg * r.dijtetel, 'Papír doboz' FROM konyv k CROSS JOIN kt_osszetevo_dijtetel r "
        "WHERE k.sorszam % 5 = 0"));
    // Every table the reports read has its statistics, as the server's own analysis keeps them for a
    // company in use.
    for (const char* table : {"konyv", "konyv2", "kimeno", "konyv_ktkod", "aru1", "aru2", "aru3", "ugyfel1",
                              "nomenklatura", "kt_osszetevo", "kt_osszetevo_dijtetel", "afakulcs", "fizmod"})
        db.exec(QStringLiteral("VACUUM ANALYZE %1").arg(QString::fromLatin1(table)));
}

const QByteArray kScan = "SELECT (SELECT count(*) FROM konyv) + (SELECT count(*) FROM konyv2) + "
                         "(SELECT count(*) FROM kimeno) + (SELECT count(*) FROM konyv_ktkod)";

// The scan of the tables a report reads itself, no more: the four tables above hold ones some of the
// reports never read (the Intrastat list and the VAT balance no fee lines, the fee statement no texts).
QByteArray ScanOf(std::initializer_list<const char*> tables) {
    QByteArrayList counts;
    for (const char* table : tables)
        counts << QByteArray("(SELECT count(*) FROM ") + table + ')';
    return "SELECT " + counts.join(" + ");
}

// The statement's plan in one run (EXPLAIN ANALYZE, its own timing included) from its last step down
// each node's input (the outer side of a join) to the first scan, with the time each had finished by:
// below a Gather the nodes run in every worker, above it the leader works alone.
QStringList PlanPhases(DbConnection& db, const ReportStatement& st) {
    QStringList lines;
    RunReportPass(db, st, [&] {
        QSqlQuery q = db.execNamed(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + st.text(), st.params);
        q.next();
        const QJsonArray plans = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).array();
        QJsonObject node = plans.at(0).toObject().value(QStringLiteral("Plan")).toObject();
        for (int depth = 0; !node.isEmpty(); ++depth) {
            QString name = node.value(QStringLiteral("Node Type")).toString();
            if (node.value(QStringLiteral("Parallel Aware")).toBool())
                name = QStringLiteral("Parallel ") + name;
            const QString mode = node.value(QStringLiteral("Partial Mode")).toString();
            if (!mode.isEmpty() && mode != QLatin1String("Simple"))
                name = mode + QLatin1Char(' ') + name;
            const QString grouping = node.value(QStringLiteral("Strategy")).toString();
            if (!grouping.isEmpty())
                name += QStringLiteral(" (%1)").arg(grouping);
            const QString table = node.value(QStringLiteral("Relation Name")).toString();
            if (!table.isEmpty())
                name += QStringLiteral(" on ") + table;
            const int loops = node.value(QStringLiteral("Actual Loops")).toInt();
            lines << QStringLiteral("%1%2: %3 rows, done at %4 ms%5")
                         .arg(QString(depth * 2, QLatin1Char(' ')), name)
                         .arg(VariantToFloat(node.value(QStringLiteral("Actual Rows")).toVariant()) * loops,
                              0, 'f', 0)
                         .arg(VariantToFloat(node.value(QStringLiteral("Actual Total Time")).toVariant()), 0,
                              'f', 1)
                         .arg(loops > 1 ? QStringLiteral(" (in each of %1 processes)").arg(loops)
                                        : QString());
            // The input of the node: its first child (the outer side of a join).
            node = node.value(QStringLiteral("Plans")).toArray().at(0).toObject();
        }
    });
    return lines;
}

struct Figure {
    const char* name;
    std::function<void()> run;
    QList<double> times, ratios;
    // The server's own time for the statement (EXPLAIN ANALYZE), when it is the baseline instead of
    // the sequential scan.
    std::function<double()> serverTime;
    // The sequential scan of what the report reads (empty: the four tables above).
    QByteArray scan;
    QList<double> scans;
    // Where the time goes, printed under the figure (empty: nothing).
    std::function<QStringList()> phases;
    QStringList phaseLines;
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
        const auto runStatement = [&](const QString& sql, const QVariantMap& params) {
            QSqlQuery q = db.execNamed(sql, params);
            while (q.next()) {
            }
        };
        figures.append({"Intrastat dispatches of the year",
                        [&] {
                            const IntrastatStatement st = IntrastatQuery::Compose(
                                db, IntrastatFilter{QDate(2026, 1, 1), QDate(2026, 12, 31)}, false);
                            RunReportPass(db, st.list, [&] { runStatement(st.list.text(), st.list.params); });
                        },
                        {},
                        {},
                        {},
                        ScanOf({"konyv", "konyv2", "kimeno", "aru1", "nomenklatura"})});
        figures.append({"VAT balance of the year",
                        [&] {
                            VatBalanceFilter f;
                            f.from = QDate(2026, 1, 1);
                            f.to = QDate(2026, 12, 31);
                            VatBalanceQuery::Run(db, f);
                        },
                        {},
                        {},
                        {},
                        ScanOf({"konyv", "konyv2", "kimeno", "bejovo", "penztargep_blokk"})});
        KTKimutatasSzuro feeYear;
        feeYear.DatumTol = QDate(2026, 1, 1);
        feeYear.DatumIg = QDate(2026, 12, 31);
        figures.append({"product-fee statement of the year",
                        [&] {
                            const ReportStatement st =
                                ProductFeeStatementQuery::Compose(feeYear, QStringLiteral("ktkod"));
                            RunReportPass(db, st, [&] { runStatement(st.text(), st.params); });
                        },
                        {},
                        {},
                        {},
                        ScanOf({"kimeno", "konyv", "konyv_ktkod", "kt_osszetevo", "kt_osszetevo_dijtetel"}),
                        {},
                        [&] {
                            return PlanPhases(
                                db, ProductFeeStatementQuery::Compose(feeYear, QStringLiteral("ktkod")));
                        }});
        figures.append({"per-product summary from 1 July",
                        [&] {
                            TTermekOsszesitoSzuro f;
                            f.DatumTol = QDate(2026, 7, 1);
                            ProductSummaryQuery::Build(db, f, {2, 0});
                            ProductSummaryQuery::Totals(db, 0);
                        },
                        {},
                        {}});
        TTetelesBizSzuro march;
        march.DatumTol = QDate(2026, 3, 1);
        const ReportStatement itemised = ItemisedListQuery::Compose(march, QStringLiteral("netto"));
        const QString firstPage = itemised.text() + QStringLiteral("\nLIMIT 100");
        figures.append({"itemised list, first page (to its page query)",
                        [&] { runStatement(firstPage, itemised.params); },
                        {},
                        {},
                        [&] {
                            QSqlQuery q =
                                db.execNamed(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + firstPage,
                                             itemised.params);
                            q.next();
                            const QString plan = q.value(0).toString();
                            const int at = plan.indexOf(QStringLiteral("\"Execution Time\": "));
                            return plan.mid(at + 18).section(QLatin1Char('}'), 0, 0).trimmed().toDouble();
                        }});
        figures.append({"itemised list footer (one aggregate)",
                        [&] { ItemisedListQuery::Totals(db, itemised); },
                        {},
                        {}});
        // Warm the cache once.
        raw.scalar(kScan);
        for (Figure& f : figures) {
            if (f.scan.isEmpty())
                f.scan = kScan;
            raw.scalar(f.scan);
            f.run();
        }
        for (int round = 0; round < repeats; ++round) {
            scans << bench::Milliseconds([&] { raw.scalar(kScan); });
            for (Figure& f : figures) {
                f.scans << (f.scan == kScan ? scans.last()
                                            : bench::Milliseconds([&] { raw.scalar(f.scan); }));
                f.times << bench::Milliseconds(f.run);
                f.ratios << f.times.last() / (f.serverTime ? f.serverTime() : f.scans.last());
            }
        }
        for (Figure& f : figures)
            if (f.phases)
                f.phaseLines = f.phases();
        UnregisterDataModule(&module);
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("ledger rows:               %d\n", rows);
    std::printf("rounds:                    %d (medians below)\n", repeats);
    std::printf("sequential scan of konyv, konyv2, kimeno and konyv_ktkod: %8.1f ms\n", bench::Median(scans));
    bench::Targets targets;
    for (const Figure& f : figures) {
        const double ratio = bench::Median(f.ratios);
        std::printf("  %-48s %8.1f ms   ratio %5.2f", f.name, bench::Median(f.times), ratio);
        if (f.scan != kScan)
            std::printf("   (its own scan %6.1f ms)", bench::Median(f.scans));
        std::printf("\n");
        for (const QString& line : f.phaseLines)
            std::printf("      %s\n", qPrintable(line));
        targets.atMost(QString::fromLatin1(f.name) + (f.serverTime
                                                          ? QStringLiteral(" / its query on the server")
                                                          : QStringLiteral(" / one sequential scan")),
                       ratio, 3);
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
        std::fprintf(stderr, "usage: bench_tax_reports [rows] [rounds]\n");
        return 2;
    }
    try {
        return Run(rows, repeats);
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
