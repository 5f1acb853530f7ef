// SPDX-License-Identifier: LicenseRef-Corvantis
#include "RepairTestFixture.h"
#include "support/TestMain.h"
#include "tools/dbmaint/MarginRecount.h"
#include "tools/dbmaint/RepairContext.h"

using namespace cv;
using namespace cv::dbmaint;

// Recounts the cost per unit and the margin of ledger rows with MarginRecount and checks the
// figures written to konyv, the invoice margins in kimeno and the stored costing method. The tests
// book receipts, issues, notes and invoices with known prices, run the recount and read a row back
// through costOf. The order of booking matters, because what an issue costs depends on the
// receipts and issues before it. Links in bizonylat_kapcsolat let a row take its cost from another
// one.
class TestMarginRecount : public QObject {
    Q_OBJECT
    std::unique_ptr<test::RepairTestFixture> rf;
    test::ShopFixture* fx = nullptr;

    DbConnection& db() { return fx->db(); }
    RepairContext context() { return rf->context(); }
    // An item row priced to two places, its net value the quantity times the price.
    int book(const QString& code, int product, double quantity, double price, const QString& document = "1",
             const QVariantMap& more = {}, const QVariantMap& konyv2 = {}) {
        // Cost and margin start at 999, which no test expects, so a row that the recount passes
        // over is noticed. The net value has the sign of the quantity: -2 at 300 gives -600.
        // Entries in more replace these defaults.
        QVariantMap columns{{"kegysegar", 2},
                            {"kmennyiseg", 2},
                            {"netto", quantity * price},
                            {"bizonylatszam", document},
                            {"beszerzesiar", 999},
                            {"arres", 999}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            columns.insert(it.key(), it.value());
        return fx->ledger(code, product, quantity, price, columns, konyv2);
    }
    // Gives cost and margin as one text such as "100 800". A row number that does not exist gives
    // an empty string, which fails the comparison instead of stopping the program.
    QString costOf(int row) {
        return fx->rows(QStringLiteral("SELECT beszerzesiar, arres FROM konyv WHERE sorszam = ?"), {row})
            .value(0);
    }
    QString hash() {
        // Covers what a recount may write: cost and margin, the products' average counters, the
        // invoice margins and the method setting. The constants 0 and -1 stand where ledger rows
        // have their number, so figures of one table cannot pass for those of another.
        return db()
                   .scalar(QStringLiteral(
                       "SELECT md5(string_agg(x::text, '|' ORDER BY x::text)) FROM (SELECT k.sorszam, "
                       "k.beszerzesiar, k.arres FROM konyv k UNION ALL SELECT 0, a.merlegdb, a.merlegar "
                       "FROM aru2 a UNION ALL SELECT -1, i.arres, 0 FROM kimeno i) x"))
                   .toString() +
               db().scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'Keszletertek szamitasa'"))
                   .toString();
    }
    void invoice(const QString& number, int storno = 0) {
        // The margin of 77 matches no expected sum, so an invoice whose margin was not written
        // again, or not emptied, is noticed.
        fx->insert(QStringLiteral("kimeno"), {{"szamlaszam", number}, {"storno", storno}, {"arres", 77}});
    }

private slots:
    void init() {
        rf = std::make_unique<test::RepairTestFixture>();
        fx = &rf->shop();
        fx->currency(1, QStringLiteral("Ft"), 2, 0, 0, 0, 0);
        fx->vat(QStringLiteral("27"), 27);
        fx->warehouse(1);
    }
    void cleanup() { rf.reset(); }

    // Each case books its rows on one product; the last row's cost per unit and margin are checked.
    void theLastRowIsCostedByTheMethod_data() {
        // Rows are separated by semicolons, and each gives code, quantity and price separated by
        // spaces. A fourth field, whatever its text, marks the row as voided (rontott = 1).
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("rows");
        // Written as costOf prints it, cost per unit and then margin. In the first case the issue
        // costs 5 x 100 + 3 x 200 = 1100, which is 137.5 for each of 8, and the margin is 2400 -
        // 1100 = 1300.
        QTest::addColumn<QString>("expected");
        // 15 on hand before the issue of 8: 5 of the first receipt are left, then 3 of the second.
        QTest::newRow("FIFO across two receipts") << "FIFO"
                                                  << "B 10 100;B 10 200;K 5 300;K 8 300"
                                                  << "137.5 1300";
        // With nothing received the cost is 0 and the whole net value, 2 x 300, becomes margin.
        QTest::newRow("FIFO without receipts") << "FIFO"
                                               << "K 2 300"
                                               << "0 600";
        // A receipt costs its own price, rounded to two places, and has no margin.
        QTest::newRow("FIFO receipt") << "FIFO"
                                      << "B 4 120.456"
                                      << "120.46 0";
        // The voided 10 at 100 count neither as stock nor as a price layer, so all 4 cost 200 and
        // the margin is 1200 - 800.
        QTest::newRow("FIFO voided receipt is not drawn on") << "FIFO"
                                                             << "B 10 100 x;B 10 200;K 4 300"
                                                             << "200 400";
        // The average is (1000 + 2000) / 20 = 150. The issue of 5 in between does not alter it,
        // and the last row's margin is 600 - 300.
        QTest::newRow("average of the receipts so far")
            << QStringLiteral("Mérlegelt átlagár") << "B 10 100;B 10 200;K 5 300;K 2 300"
            << "150 300";
        QTest::newRow("average without receipts") << QStringLiteral("Mérlegelt átlagár") << "K 2 300"
                                                  << "0 600";
        // The cost is the product's elszamoloar of 80, not the receipt's 100, so the margin is 260
        // - 160.
        QTest::newRow("settlement price") << QStringLiteral("Elszámoló ár") << "B 10 100;K 2 130"
                                          << "80 100";
        // Without costing the margin is 0 as well, not the full net value of 600.
        QTest::newRow("no costing") << QStringLiteral("Nem számol") << "B 10 100;K 2 300"
                                    << "0 0";
    }
    void theLastRowIsCostedByTheMethod() {
        QFETCH(QString, method);
        QFETCH(QString, rows);
        QFETCH(QString, expected);
        // The settlement price is set in all cases but may only show in the one that uses it.
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"), {{"elszamoloar", 80}});
        int last = 0;
        for (const QString& row : rows.split(QLatin1Char(';'))) {
            const QStringList f = row.split(QLatin1Char(' '));
            last = book(f[0], p, f[1].toDouble(), f[2].toDouble(), QStringLiteral("1"),
                        {{"rontott", f.size() > 3 ? 1 : 0}});
        }
        RepairContext c = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(c, method));
        QCOMPARE(costOf(last), expected);
        // The recount also stores the method it was called with as the shop's setting.
        QCOMPARE(db().scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'Keszletertek szamitasa'"))
                     .toString(),
                 method);
    }

    // A delivery note's rows are costed by FIFO; the invoice row made from it takes their cost, and
    // since the note took the goods out, the invoice does not take them again.
    void anInvoiceFromADeliveryNoteTakesTheNotesCost() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        book(QStringLiteral("B"), p, 10, 100);
        book(QStringLiteral("B"), p, 10, 200);
        const int note = book(QStringLiteral("Z"), p, 4, 300, QStringLiteral("SZ-1"));
        fx->insert(QStringLiteral("kszallitoszamla"), {{"szallito", 1}, {"szamla", QStringLiteral("SZ1")}});
        invoice(QStringLiteral("SZ1"));
        const int sale = book(QStringLiteral("S"), p, 4, 300, QStringLiteral("SZ1"));
        // Leads from the note's row to the sale's row, so the sale takes over 100 as its cost
        // instead of drawing on the receipts.
        fx->insert(QStringLiteral("bizonylat_kapcsolat"),
                   {{"s_sorszam", note}, {"d_sorszam", sale}, {"s_mozgaskod", "Z"}, {"d_mozgaskod", "S"}});
        // Shows whether the invoice took goods out again. If it had, 12 would be on hand, only 2
        // of the first receipt would be left, and 2 x 100 + 4 x 200 over 6 would give about 166.67
        // instead of 100.
        const int later = book(QStringLiteral("K"), p, 6, 300, QStringLiteral("K1"));
        RepairContext c = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(c, QStringLiteral("FIFO")));
        QCOMPARE(costOf(note), QStringLiteral("100 800"));
        QCOMPARE(costOf(sale), QStringLiteral("100 800"));
        // 16 on hand: 6 left of the first receipt are taken.
        QCOMPARE(costOf(later), QStringLiteral("100 1200"));
        QCOMPARE(fx->rows(QStringLiteral("SELECT arres FROM kimeno WHERE szamlaszam = 'SZ1'")),
                 QStringList({QStringLiteral("800")}));
    }

    // A reversal of a delivery note without a link of its own costs what the note's first row of its
    // product cost: not a later row of the note, not another product's row, not another note's.
    void aReversalTakesTheCostOfItsNotesFirstRow() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        const int q = fx->product(QStringLiteral("P2"), QStringLiteral("Másik"));
        book(QStringLiteral("B"), p, 10, 100);
        book(QStringLiteral("B"), p, 10, 200);
        book(QStringLiteral("B"), q, 5, 50);
        // The other product's row comes first on the note, so a search by document alone would
        // find its cost of 50.
        book(QStringLiteral("Z"), q, 1, 80, QStringLiteral("SZ-1"));
        const int first = book(QStringLiteral("Z"), p, 4, 300, QStringLiteral("SZ-1"));
        // Uses up the 6 left at 100 and 6 of those at 200. The note's later row therefore costs
        // 200, and the reversal's 100 can only come from the first one.
        book(QStringLiteral("K"), p, 12, 300, QStringLiteral("K1"));
        const int later = book(QStringLiteral("Z"), p, 2, 300, QStringLiteral("SZ-1"));
        book(QStringLiteral("Z"), p, 1, 300, QStringLiteral("SZ-2"));
        const int back = book(QStringLiteral("V"), p, -1, 300, QStringLiteral("SZ-1"));
        // No delivery row bears the number SZ-9, so there is no cost to take over.
        const int alone = book(QStringLiteral("V"), p, -1, 123.456, QStringLiteral("SZ-9"));
        RepairContext c = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(c, QStringLiteral("FIFO")));
        QCOMPARE(costOf(first), QStringLiteral("100 800"));
        QCOMPARE(costOf(later), QStringLiteral("200 200"));
        QCOMPARE(costOf(back), QStringLiteral("100 0"));
        // A reversal without a note costs its own price.
        QCOMPARE(costOf(alone), QStringLiteral("123.46 0"));
    }

    // A cost or margin stored as NaN, an infinity or NULL (rows written before the table refused
    // them) is written again, also where the recount gives 0.
    void aStoredNaNOrInfinityIsWrittenAgain() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        const int work = fx->product(QStringLiteral("M1"), QStringLiteral("Munkadíj"), {{"szolgaltatas", 1}});
        const int issue = book(QStringLiteral("K"), p, 2, 300);
        const int service = book(QStringLiteral("K"), work, 1, 100);
        const int order = book(QStringLiteral("M"), p, 1, 300);
        const int receipt = book(QStringLiteral("B"), p, 5, 10);
        // The first recount puts correct figures everywhere, so what the second one has to write
        // is just the damage done in between.
        RepairContext first = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(first, QStringLiteral("FIFO")));
        // The checks must go first, as they refuse such values; PostgreSQL sorts NaN above
        // Infinity, so the upper bound keeps it out too. NOT VALID puts them back without testing
        // the rows present, while later writes are tested again. Three of the damaged rows have 0
        // as the right figure, so a NaN, infinity or NULL taken for 0 would stay.
        db().exec(
            QStringLiteral(
                "ALTER TABLE konyv DROP CONSTRAINT ck_veges_beszerzesiar, DROP CONSTRAINT ck_veges_arres; "
                "UPDATE konyv SET beszerzesiar = 'NaN' WHERE sorszam = ?; "
                "UPDATE konyv SET arres = 'Infinity' WHERE sorszam = ?; "
                "UPDATE konyv SET beszerzesiar = NULL, arres = NULL WHERE sorszam = ?; "
                "UPDATE konyv SET arres = '-Infinity' WHERE sorszam = ?; "
                "ALTER TABLE konyv ADD CONSTRAINT ck_veges_beszerzesiar CHECK (beszerzesiar > '-Infinity' "
                "AND "
                "beszerzesiar < 'Infinity') NOT VALID, ADD CONSTRAINT ck_veges_arres CHECK (arres > "
                "'-Infinity' "
                "AND arres < 'Infinity') NOT VALID"),
            {issue, service, order, receipt});
        // Makes sure that the damage is really stored before the second recount is judged by
        // removing it.
        QCOMPARE(costOf(issue), QStringLiteral("nan 600"));
        RepairContext second = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(second, QStringLiteral("FIFO")));
        QCOMPARE(fx->rows(QStringLiteral("SELECT sorszam, beszerzesiar, arres FROM konyv ORDER BY sorszam")),
                 QStringList({QStringLiteral("%1 0 600").arg(issue), QStringLiteral("%1 0 0").arg(service),
                              QStringLiteral("%1 0 0").arg(order), QStringLiteral("%1 10 0").arg(receipt)}));
    }

    // A second recount, after a receipt's price was corrected and a margin was overwritten by hand,
    // costs the receipt's issue again and gives the overwritten row its margin back.
    void aSecondRunCostsTheChangedRowsAgain() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        const int q = fx->product(QStringLiteral("P2"), QStringLiteral("Másik"));
        const int receipt = book(QStringLiteral("B"), p, 10, 100);
        const int sale = book(QStringLiteral("K"), p, 5, 300, QStringLiteral("K1"));
        book(QStringLiteral("B"), q, 4, 50);
        const int other = book(QStringLiteral("K"), q, 2, 80, QStringLiteral("K2"));
        RepairContext first = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(first, QStringLiteral("FIFO")));
        QCOMPARE(costOf(sale), QStringLiteral("100 1000"));
        QCOMPARE(costOf(other), QStringLiteral("50 60"));
        // Price and net value change together (10 x 120 = 1200), so the receipt stays consistent.
        // The sale of 5 then costs 600 and its margin falls from 1000 to 900.
        fx->db().exec(QStringLiteral("UPDATE konyv SET egysegar = 120, netto = 1200 WHERE sorszam = ?"),
                      {receipt});
        // Nothing this row's cost depends on has changed, so it is only put right if the recount
        // looks at the stored margin itself.
        fx->db().exec(QStringLiteral("UPDATE konyv SET arres = 1 WHERE sorszam = ?"), {other});
        RepairContext second = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(second, QStringLiteral("FIFO")));
        QCOMPARE(costOf(sale), QStringLiteral("120 900"));
        QCOMPARE(costOf(other), QStringLiteral("50 60"));
    }

    // A storno invoice's rows cost what the cancelled rows cost, never below zero; the invoices'
    // margins are the sums of their rows, and an invoice without rows has none.
    void stornoRowsAndInvoiceSums() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        book(QStringLiteral("B"), p, 10, 100);
        invoice(QStringLiteral("A1"));
        invoice(QStringLiteral("A2"), 1);
        invoice(QStringLiteral("A3"));
        const int sold = book(QStringLiteral("S"), p, 2, 300, QStringLiteral("A1"));
        const int back = book(QStringLiteral("S"), p, -2, 300, QStringLiteral("A2"));
        // Through this link the storno row takes the cost of 100 from the cancelled row. Its
        // margin is -600 + 200 = -400, the exact opposite of the sale's 600 - 200.
        fx->insert(QStringLiteral("bizonylat_kapcsolat"), {{"s_sorszam", sold},
                                                           {"d_sorszam", back},
                                                           {"s_mozgaskod", "S"},
                                                           {"d_mozgaskod", "S"},
                                                           {"stornozott", 1}});
        RepairContext c = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(c, QStringLiteral("FIFO")));
        QCOMPARE(costOf(sold), QStringLiteral("100 400"));
        QCOMPARE(costOf(back), QStringLiteral("100 -400"));
        // A3 has no rows and ends with NULL, neither 0 nor the 77 it was inserted with.
        QCOMPARE(
            fx->rows(QStringLiteral("SELECT szamlaszam, COALESCE(CAST(arres AS text), 'NULL') FROM kimeno "
                                    "ORDER BY szamlaszam")),
            QStringList({QStringLiteral("A1 400"), QStringLiteral("A2 -400"), QStringLiteral("A3 NULL")}));
    }

    // A kit's visible row costs nothing itself; its margin is its net value less the cost of its
    // hidden component rows on the same document.
    void aKitsRowCarriesTheMarginOfItsComponents() {
        const int part = fx->product(QStringLiteral("C1"), QStringLiteral("Csavar"));
        const int kit = fx->product(QStringLiteral("K1"), QStringLiteral("Készlet"));
        fx->insert(QStringLiteral("alkatreszek"), {{"kesztermekkod", kit}, {"alkatreszkod", part}});
        book(QStringLiteral("B"), part, 10, 40);
        // Booked before its component, so its margin of 500 - 3 x 40 = 380 depends on a row with a
        // higher number.
        const int visible = book(QStringLiteral("K"), kit, 1, 500, QStringLiteral("7"));
        // The component has a price of 0, but its margin is 0 and not -120: its cost is already
        // taken off the visible row and must not count twice.
        const int hidden = book(QStringLiteral("K"), part, 3, 0, QStringLiteral("7"), {},
                                {{"rejtett", 1}, {"megjegyzes", QStringLiteral("Összetevő (Készlet)")}});
        RepairContext c = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(c, QStringLiteral("FIFO")));
        QCOMPARE(costOf(hidden), QStringLiteral("40 0"));
        QCOMPARE(costOf(visible), QStringLiteral("0 380"));
    }

    // A deleted product is costed from its recycle-bin row; a service's rows keep no cost or margin.
    void deletedProductsAndServices() {
        const int gone = fx->product(QStringLiteral("D1"), QStringLiteral("Törölt"));
        // The copy has to be made before the row is deleted, as it is selected from aru2. The
        // price of 70 is set only in the copy, so a cost of 70 shows where it was read; the margin
        // is 200 - 140 = 60.
        db().exec(
            QStringLiteral("INSERT INTO aru2p (afakod, kod, elszamoloar, merlegdb, merlegar) SELECT afakod, "
                           "kod, 70, 5, 5 FROM aru2 WHERE kod = ?"),
            {gone});
        db().exec(QStringLiteral("DELETE FROM aru2 WHERE kod = ?; UPDATE aru1 SET hely = 'B' WHERE kod = ?"),
                  {gone, gone});
        // The service has a settlement price of its own, yet its cost must stay 0 under the very
        // method that uses that price.
        const int work = fx->product(QStringLiteral("M1"), QStringLiteral("Munkadíj"),
                                     {{"szolgaltatas", 1}, {"elszamoloar", 50}});
        const int a = book(QStringLiteral("K"), gone, 2, 100);
        const int b = book(QStringLiteral("K"), work, 2, 100);
        RepairContext c = context();
        QVERIFY(MarginRecount::ArresUjraSzamitas(c, QStringLiteral("Elszámoló ár")));
        QCOMPARE(costOf(a), QStringLiteral("70 60"));
        QCOMPARE(costOf(b), QStringLiteral("0 0"));
        // The recycle bin's average counters start again too.
        QCOMPARE(fx->rows(QStringLiteral("SELECT merlegdb, merlegar FROM aru2p")), QStringList({"0 0"}));
    }

    void anUnknownMethodChangesNothing() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        book(QStringLiteral("B"), p, 10, 100);
        const QString before = hash();
        RepairContext c = context();
        QVERIFY(!MarginRecount::ArresUjraSzamitas(c, QStringLiteral("LIFO")));
        // A refused method gives false and a message that names it and lists the four allowed
        // ones. The hash below includes the method setting, so LIFO must not have been stored
        // either.
        QCOMPARE(c.result.text(),
                 QStringLiteral("A(z) \"LIFO\" készletértékelési mód ismeretlen (FIFO, Mérlegelt átlagár, "
                                "Elszámoló ár vagy Nem számol lehet); az adatbázis nem változott."));
        QCOMPARE(hash(), before);
    }

    void aCancelChangesNothing() {
        const int p = fx->product(QStringLiteral("P1"), QStringLiteral("Próba"));
        invoice(QStringLiteral("A1"));
        book(QStringLiteral("B"), p, 10, 100);
        book(QStringLiteral("S"), p, 2, 300, QStringLiteral("A1"));
        const QString before = hash();
        // The rows still have the 999 they were booked with and the invoice its 77, so anything a
        // cancelled recount left behind would change the hash.
        for (int at = 1; at <= 2; ++at) {
            RepairContext c = rf->cancelledAt(at);
            QVERIFY(!MarginRecount::ArresUjraSzamitas(c, QStringLiteral("FIFO")));
            QCOMPARE(hash(), before);
        }
        QVERIFY(!rf->log().Completed());
    }
};

CV_TEST_MAIN(TestMarginRecount)
#include "test_marginrecount.moc"
