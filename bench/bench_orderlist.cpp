// SPDX-License-Identifier: LicenseRef-Corvantis
// The order list over 100,000 customer order confirmations in a company schema of its current form,
// on a throwaway cluster of its own: the time to show the first page of the paged list as the window
// opens it, its last page, and a customer name typed into its filter opened twelve times (the worst
// of the opens from the sixth on), each next to the same statement with the same values through raw
// libpq as the program sends it, its rows read; and the difference order of a 500-line supplier
// order of which a receipt took half of every line, next to a bare insert of the same 500 item rows,
// measured in the same run.
//   bench_orderlist [confirmations] [rounds]   (defaults 100000 and 15)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchLists.h"
#include "BenchTargets.h"
#include "common/DataSet.h"
#include "common/OrderDifference.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "core/schema/CompanySchema.h"
#include "orders/orderlist/OrderListQuery.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

using namespace cv;
using bench::BenchDataModule;
using bench::RawConnection;

const QString kSchema = QStringLiteral("cv_szamla_rendeles_2026");
constexpr int kLines = 500;
constexpr int kPage = 100;

// A fresh supplier order 1 of kLines items, its items counted as incoming.
void WriteOrder(DbConnection& db) {
    db.exec(QStringLiteral(
        "DELETE FROM konyv2 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE mozgaskod = 'M');"
        "DELETE FROM konyv WHERE mozgaskod = 'M'; DELETE FROM szmegrendeles; DELETE FROM rakkeszm;"
        "INSERT INTO szmegrendeles (kod, azonosito, evszam, kelt, aktivalas, netto, brutto, valutakod, "
        "szallitokod, raktarkod, ugyfelkod) VALUES (1, 'SZ-1', 2026, date '2026-03-01', date '2026-03-02', "
        "0, 0, 1, 1, 1, 1);"
        "INSERT INTO konyv (sorszam, bizonylatszam, mozgaskod, arukod, mennyiseg, egysegar, netto, afakod, "
        "forras, cel, kmennyiseg, kegysegar, knetto, mee, rontott, afakulcs, afaertek, valutaegysegar) "
        "SELECT "
        "100000 + g, '1', 'M', g, 10, 100, 1000, '27', 1, 1, 2, 2, 0, 'db', 0, 27, 270, 100 FROM "
        "generate_series(1, 500) g;"
        "INSERT INTO konyv2 (sorszam, arumegnevezes) SELECT 100000 + g, 'Termék ' || g FROM "
        "generate_series(1, 500) g;"
        "INSERT INTO rakkeszm (arukod, rakkod, foglalt, megrendelt, beerkezo, kmennyiseg) SELECT g, 1, 0, 0, "
        "10, 2 FROM "
        "generate_series(1, 500) g"));
}

int Run(int confirmations, int rounds) {
    bench::BenchCluster cluster;
    bench::Targets targets;
    LocalServer& server = cluster.server();
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        BenchDataModule module(db);
        RegisterDataModule(&module);
        Session().QuantityDecimals = 2;
        Session().UnitPriceDecimals = 2;
        db.exec(QStringLiteral(
            "DELETE FROM raktar; INSERT INTO raktar (kod, megnevezes) VALUES (1, 'R1');"
            "INSERT INTO aamrcsop (tipus, kod, megnevezes) VALUES (1, 1, 'Belföld'), (1, 2, 'Export');"
            "INSERT INTO aru1 (kod, arukod, hely) SELECT g, 'T' || g, 'A' FROM generate_series(1, 500) g;"
            "INSERT INTO aru2 (kod, afakod, mee) SELECT g, '27', 'db' FROM generate_series(1, 500) g;"
            "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, 500) g"));
        db.exec(QStringLiteral(
                    "INSERT INTO vmegrendeles (kod, azonosito, evszam, kkelt, bkelt, szallitas, netto, "
                    "brutto, valutanetto, valutabrutto, valutakod, szallitokod, raktarkod, csopkod, "
                    "egyedicim, rontott, szamlaszam, bizonylatszam) SELECT g, 'V-' || g, 2026, "
                    "date '2026-01-01' + (g % 300), date '2026-01-01' + (g % 300), "
                    "date '2026-02-01' + (g % 300), g, g * 1.27, g, g * 1.27, 1, 1, 1, 1 + g % 2, "
                    "'Vevő ' || g || chr(13) || chr(10) || 'Fő utca ' || g, "
                    "CASE WHEN g % 40 = 0 THEN 1 ELSE 0 END, CASE WHEN g % 3 = 0 THEN 'SZ-' || g END, "
                    "0 FROM generate_series(1, %1) g; ANALYZE vmegrendeles")
                    .arg(confirmations));
        RawConnection raw(server, kSchema);

        // The first page of the list, sorted by number, as the window opens it, its last page, and a
        // customer name typed into its filter, opened again and again.
        const auto listOf = [&](SqlDataSet& list, const TMegrendelesSzuroadatok& filter) {
            QVariantMap params;
            list.close();
            list.sql =
                OrderListQuery::Sql(OrderListMode::Confirmations, filter, OrderListQuery::Sort::Code, params);
            list.clearParams();
            for (auto it = params.cbegin(); it != params.cend(); ++it)
                list.setParam(it.key(), it.value());
        };
        SqlDataSet list(QStringLiteral("MEgrendelesLekerd"), &db);
        list.setPaged(kPage, QStringLiteral("m.kod"));
        listOf(list, {});
        const bench::ListFigure page = bench::FirstPage(list, raw, rounds);
        const bench::ListFigure last = bench::LastPage(list, raw, page.ours, rounds);
        TMegrendelesSzuroadatok typed;
        typed.CustomerNameText = QStringLiteral("Vevő 12");
        listOf(list, typed);
        const bench::ListFigure filtered = bench::WorstLaterOpen(list, raw);
        list.close();
        // The difference order of a receipt of half of every line.
        MemDataSet items(QStringLiteral("SegedKonyv"));
        items.addField(QStringLiteral("Arukod"), FieldType::Integer);
        items.addField(QStringLiteral("Mennyiseg"), FieldType::Float);
        items.addField(QStringLiteral("Mee"), FieldType::String, 5);
        items.addField(QStringLiteral("vtsz"), FieldType::String, 15);
        items.addField(QStringLiteral("AruMegnevezes"), FieldType::String, 140);
        items.addField(QStringLiteral("Gyariszam"), FieldType::String, 20);
        items.addField(QStringLiteral("Celkod"), FieldType::Integer);
        items.open();
        for (int g = 1; g <= kLines; ++g) {
            items.append();
            items.fieldByName(QStringLiteral("Arukod")).setValue(g);
            items.fieldByName(QStringLiteral("Mennyiseg")).setValue(5.0);
            items.fieldByName(QStringLiteral("Mee")).setValue(QStringLiteral("db"));
            items.fieldByName(QStringLiteral("AruMegnevezes")).setValue(QStringLiteral("Termék %1").arg(g));
            items.fieldByName(QStringLiteral("Celkod")).setValue(1);
            items.post();
        }
        int made = 0;
        const double difference = bench::Timed(
            [&] {
                db.beginTrans();
                made = CreateDifferenceOrder(1, QStringLiteral("M"), QStringLiteral("7"), QStringLiteral("B"),
                                             items)
                           .newCode;
                db.commitTrans();
            },
            [&] { WriteOrder(db); }, rounds);
        const int differenceLines =
            db.scalar(
                  QStringLiteral("SELECT count(*) FROM konyv WHERE mozgaskod = 'M' AND bizonylatszam = ?"),
                  {QString::number(made)})
                .toInt();
        // The bare insert of the same rows, in one transaction.
        int next = 500000;
        const double bare = bench::Timed(
            [&] {
                raw.exec(QStringLiteral(
                             "BEGIN; INSERT INTO konyv (sorszam, bizonylatszam, mozgaskod, arukod, "
                             "mennyiseg, egysegar, netto, afakod, forras, cel, kmennyiseg, kegysegar, "
                             "knetto, mee, rontott) SELECT %1 + g, '2', 'M', g, 5, 100, 500, '27', 1, 1, "
                             "2, 2, 0, 'db', 0 FROM generate_series(1, 500) g; INSERT INTO konyv2 "
                             "(sorszam, arumegnevezes) SELECT %1 + g, 'Termék ' || g FROM "
                             "generate_series(1, 500) g; COMMIT")
                             .arg(next)
                             .toUtf8());
                next += kLines;
            },
            {}, rounds);
        UnregisterDataModule(&module);
        std::printf("confirmations in the list: %d, pages of %d\n", confirmations, kPage);
        bench::PrintList("first page by number:", page);
        bench::PrintList("the last page (the list counted):", last, "the first page");
        bench::PrintList("customer name \"Vevő 12\" (worst of opens 6-12):", filtered);
        std::printf("difference order of %d lines (%d written): %8.2f ms  (bare insert %.2f ms)\n", kLines,
                    differenceLines, difference, bare);
        targets.atMost(QStringLiteral("first page / raw libpq"), page.ratio(), 3);
        targets.atMost(QStringLiteral("last page / first page"), last.ratio(), 3);
        targets.atMost(QStringLiteral("customer name filter, worst later open / raw libpq"), filtered.ratio(),
                       3);
        targets.atMost(QStringLiteral("difference order / a bare insert of its rows"), difference / bare, 10);
        targets.holds(QStringLiteral("the difference order holds every line"), differenceLines == kLines);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int confirmations = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15;
    return Run(confirmations > 0 ? confirmations : 100000, rounds > 0 ? rounds : 15);
}
