// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ShopFixture.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/dbmaint/OrderAndSerialRecounts.h"
#include "tools/dbmaint/RepairContext.h"

#include <QTemporaryDir>

using namespace cv;
using namespace cv::dbmaint;

// Checks two recounts that rebuild derived stock tables from ledger movements: the stock per
// serial number, and the reserved, incoming and ordered quantities per product and warehouse. The
// helpers book movements and order headers, and each test also plants a stale row that a finished
// recount has to replace. The expected rows then show which movements count and in which
// direction. The last test turns this round: after a cancelled run the stale rows must still be
// there. init supplies a new shop and an open log for each test.
class TestOrderSerialRecounts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Declared before log and so destroyed after it, since the log is given this folder's path.
    // cleanup leaves it alone; the next init replaces it.
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<RepairLog> log;

    DbConnection& db() { return fx->db(); }
    // A new context each time, on the shared connection and log, so init must have run. A test
    // that cancels sets cancelCheck on the copy it gets.
    RepairContext context() { return RepairContext{db(), nullptr, *log, {}, {}, {}, {}, false}; }
    // from and to are the source and target of the movement, with 0 where there is no warehouse on
    // that side. The price of 100 plays no part in the expected results.
    void serial(const char* code, int product, double quantity, int from, int to, const QString& number,
                int voided = 0) {
        fx->ledger(QLatin1String(code), product, quantity, 100,
                   {{"forras", from}, {"cel", to}, {"rontott", voided}}, {{"gyariszam", number}});
    }
    void order(const char* table, int kod, const QVariantMap& extra) {
        QVariantMap row{{"kod", kod},       {"azonosito", QString::number(kod)},
                        {"evszam", 2026},   {"netto", 0.0},
                        {"brutto", 0.0},    {"valutakod", 1},
                        {"szallitokod", 1}, {"raktarkod", 1}};
        // This order table has two date columns where the other has one, so the row is completed
        // according to the table.
        if (QLatin1String(table) == QLatin1String("vmegrendeles")) {
            row.insert("bkelt", "2026-01-10");
            row.insert("kkelt", "2026-01-10");
        } else {
            row.insert("kelt", "2026-01-10");
        }
        // Applied last, because insert replaces an existing key: a case can override a default as
        // well as add a column.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert(QString::fromLatin1(table), row);
    }
    // A row belongs to its order through the document number, which holds the header's kod. places
    // is the row's own number of quantity decimals, and source 1 books it to warehouse 1.
    void orderRow(const char* code, int product, double quantity, int order, int places = 0, int voided = 0) {
        fx->ledger(QLatin1String(code), product, quantity, 100,
                   {{"forras", 1},
                    {"cel", 0},
                    {"bizonylatszam", QString::number(order)},
                    {"kmennyiseg", places},
                    {"rontott", voided}});
    }

private slots:
    void init() {
        test::TestEnv::Instance().Admin().exec(QStringLiteral(
            "SET client_min_messages = warning; DROP SCHEMA IF EXISTS cv_szamla_bolt_2026 CASCADE; RESET "
            "client_min_messages"));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->warehouse(2);
        fx->movementCodes();
        // The order recount is expected to write this 2 into rakkeszm.kmennyiseg.
        fx->setting(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("2"));
        folder = std::make_unique<QTemporaryDir>();
        log = std::make_unique<RepairLog>(folder->path());
        log->OpenRepairLog();
    }
    void cleanup() {
        log.reset();
        fx.reset();
    }

    void serialStockFollowsTheMovementRule() {
        const int p = fx->product(QStringLiteral("GY"), QStringLiteral("Fúrógép"));
        serial("B", p, 1, 0, 1, QStringLiteral("S1"));
        serial("B", p, 1, 0, 1, QStringLiteral("S1"));
        serial("K", p, 1, 1, 0, QStringLiteral("S1")); // received twice, issued once: 1
        serial("B", p, 1, 0, 1, QStringLiteral("S2"));
        serial("A", p, 1, 1, 2, QStringLiteral("S2")); // transferred: warehouse 2 only
        serial("K", p, 1, 2, 0, QStringLiteral("S3")); // issued, never received: nothing
        // V is booked with the same source and target as Z, yet it adds to warehouse 1: the
        // movement code decides the sign, not the pair. 1 - 1 + 1 = 1.
        serial("B", p, 1, 0, 1, QStringLiteral("S4"));
        serial("Z", p, 1, 1, 50, QStringLiteral("S4")); // delivered and taken back: 1
        serial("V", p, 1, 1, 50, QStringLiteral("S4"));
        serial("B", p, 1, 0, 1, QStringLiteral("s5"));
        serial("B", p, 1, 0, 1, QStringLiteral("S5"), 1); // voided, and another letter case
        // No movement backs this serial number, so the recount must remove the row, not merely
        // update the others.
        db().exec(
            QStringLiteral("INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) VALUES (?, 1, "
                           "'REGI', 4)"),
            {p});
        RepairContext c = context();
        QVERIFY(OrderAndSerialRecounts::GyariszamosRakkeszUjraszamitas(c));
        // Only positive balances get a row: S2 ends at 0 in warehouse 1 and S3 at -1 in warehouse
        // 2, and neither appears. s5 stays at 1 because the voided S5 is not added.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT raktarkod, gyariszam, mennyiseg FROM gyariszam ORDER BY 2, 1")),
            QStringList({QStringLiteral("1 S1 1"), QStringLiteral("2 S2 1"), QStringLiteral("1 S4 1"),
                         QStringLiteral("1 s5 1")}));
    }

    void orderQuantitiesCountOpenOrdersOnly() {
        const int p = fx->product(QStringLiteral("R1"), QStringLiteral("Csavar"));
        const int onlyOrdered = fx->product(QStringLiteral("R2"), QStringLiteral("Anya"));
        db().exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, 5)"), {p});
        order("vmegrendeles", 10, {{"szamlaszam", ""}, {"bizonylatszam", 0}});
        order("vmegrendeles", 11,
              {{"szamlaszam", "SZ-1"}, {"bizonylatszam", 0}}); // invoiced: reserves nothing
        // The two supplier orders differ in aktivalas alone: rows of order 20, which has it, count
        // as incoming, and those of order 21 as ordered.
        order("szmegrendeles", 20, {{"szamlaszam", ""}, {"bizonylatszam", 0}, {"aktivalas", "2026-02-01"}});
        order("szmegrendeles", 21, {{"szamlaszam", ""}, {"bizonylatszam", 0}});
        orderRow("R", p, 1.26, 10, 1); // rounded to its own place: 1.3
        orderRow("R", p, 2, 10, 0, 1); // voided
        orderRow("R", p, 7, 11);
        orderRow("R", p, 0.5, 99, 1); // a header that is missing counts
        orderRow("M", p, 3, 20);
        orderRow("M", p, 4, 21);
        orderRow("M", onlyOrdered, 6, 21);
        // A stale reservation of 99 with 0 decimals; both values must be replaced.
        db().exec(
            QStringLiteral("INSERT INTO rakkeszm (rakkod, arukod, foglalt, kmennyiseg) VALUES (1, ?, 99, 0)"),
            {p});
        RepairContext c = context();
        QVERIFY(OrderAndSerialRecounts::MegrendelesModulRakkeszUjraszamitas(c));
        // Reserved is 1.3 + 0.5 = 1.8, leaving out the voided 2 and the invoiced 7. Without
        // rounding 1.26 to its row's one decimal the sum would be 1.76. Incoming is 3 and ordered
        // 4; the second product has just its ordered 6.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT arukod, rakkod, foglalt, beerkezo, megrendelt, kmennyiseg FROM "
                                    "rakkeszm ORDER BY 1, 2")),
            QStringList(
                {QStringLiteral("%1 1 1.8 3 4 2").arg(p), QStringLiteral("%1 1 0 0 6 2").arg(onlyOrdered)}));
        // The product of order rows alone got its stock row in their warehouse.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT rakkod, mennyiseg FROM rakkesz WHERE arukod = ?"), {onlyOrdered}),
            QStringList({QStringLiteral("1 0")}));
    }

    void aCancelLeavesTheTablesAsTheyWere() {
        const int p = fx->product(QStringLiteral("GY"), QStringLiteral("Fúrógép"));
        serial("B", p, 1, 0, 1, QStringLiteral("S1"));
        db().exec(
            QStringLiteral("INSERT INTO gyariszam (arukod, raktarkod, gyariszam, mennyiseg) VALUES (?, 1, "
                           "'REGI', 4)"),
            {p});
        db().exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, 5)"), {p});
        db().exec(
            QStringLiteral("INSERT INTO rakkeszm (rakkod, arukod, foglalt, kmennyiseg) VALUES (1, ?, 99, 0)"),
            {p});
        // Both recounts run on the same data each round, so a round that wrote something would
        // fail the comparisons at its end. The serial recount is cancelled at its first and second
        // check, the order recount at its third as well.
        for (int at = 1; at <= 3; ++at) {
            RepairContext serials = context();
            int asked = 0;
            // Stays true once reached: with at = 2 the answers are false, true, true.
            serials.cancelCheck = [&asked, at] { return ++asked >= at; };
            if (at <= 2)
                QVERIFY(!OrderAndSerialRecounts::GyariszamosRakkeszUjraszamitas(serials));
            RepairContext orders = context();
            // Both checks count in the same variable, so it starts again from 0 for the order
            // recount.
            asked = 0;
            orders.cancelCheck = [&asked, at] { return ++asked >= at; };
            QVERIFY(!OrderAndSerialRecounts::MegrendelesModulRakkeszUjraszamitas(orders));
            // The tests above show a finished recount dropping REGI and replacing 99, so finding
            // them here means nothing was kept of the cancelled runs.
            QCOMPARE(fx->rows(QStringLiteral("SELECT gyariszam FROM gyariszam")),
                     QStringList({QStringLiteral("REGI")}));
            QCOMPARE(fx->rows(QStringLiteral("SELECT foglalt FROM rakkeszm")),
                     QStringList({QStringLiteral("99")}));
        }
    }
};

// Placed before the moc include, which needs the complete class above it.
CV_TEST_MAIN(TestOrderSerialRecounts)
#include "test_orderserialrecounts.moc"
