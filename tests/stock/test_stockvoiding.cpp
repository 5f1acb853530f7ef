// SPDX-License-Identifier: LicenseRef-Corvantis
// The voiding of stock documents: every figure the posting changed goes back, later issues are
// costed again, the refusals change nothing, a list of documents is voided whole or not at all, and
// two workstations voiding one document.
#include "StockFixture.h"

#include "stock/voiding/TBizonylatRont.h"

#include "common/SessionState.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QThread>

using namespace cv;
using cv::test::OtherWorkstation;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

// Posts stock documents through the fixture, voids them with TBizonylatRont and compares database
// figures, ledger rows and dialogs before and after. The central check takes a text snapshot of
// stock, valuation and serial numbers, posts, voids and expects the same snapshot again. The
// remaining tests cover costing and purchase prices after a void, refusals, lists of documents,
// supplier orders and a lock held by a second connection. One fixture serves the whole class, and
// init() resets it before each test and each data row, so no test may rely on what another one
// left. Dialogs are scripted in advance in the order the void must raise them.
class TestStockVoiding : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Product numbers handed out by the fixture. init() assigns them again after each reset, so
    // they must not be kept from one test to the next.
    int alma = 0, korte = 0;

    DbConnection& db() { return fx->db(); }
    // Reads a single figure as a double, which is why counts, flags and document numbers are
    // compared below with values such as 3.0 and 1.0.
    double value(const QString& sql, const QVariantList& p = {}) { return fx->column(sql, p); }
    // The figures a void must leave as they were before the posting.
    QString figures() {
        // One text line per row, ordered by key, so that two snapshots can be compared as plain
        // strings and a failed QCOMPARE shows the differing figures. The coalesce makes a null and
        // a 0 count as equal: Körte starts without a purchase price and may come back with either.
        QStringList out;
        QSqlQuery q = db().exec("SELECT kod, mennyiseg, coalesce(merlegdb, 0), coalesce(merlegar, 0), "
                                "coalesce(beszerzesiar, 0) FROM aru2 ORDER BY kod");
        while (q.next())
            out << QString("aru2 %1: %2 %3 %4 %5")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toDouble())
                       .arg(q.value(2).toDouble())
                       .arg(q.value(3).toDouble())
                       .arg(q.value(4).toDouble());
        // Rows at 0 are left out, because a posting can create a stock row that the void only
        // brings back to 0. Körte received into warehouse 2 goes from no row to 4 and back to 0,
        // and must read the same as no row.
        q = db().exec("SELECT rakkod, arukod, mennyiseg FROM rakkesz WHERE mennyiseg <> 0 ORDER BY 1, 2");
        while (q.next())
            out << QString("rakkesz %1/%2: %3")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toDouble());
        // Unlike the stock rows, these are not filtered by quantity: a serial number left behind
        // at 0 by a void would show up as a difference.
        q = db().exec("SELECT raktarkod, gyariszam, mennyiseg FROM gyariszam ORDER BY 1, 2");
        while (q.next())
            out << QString("gyariszam %1 %2: %3")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toString())
                       .arg(q.value(2).toDouble());
        return out.join('\n');
    }
    // The void flag of the document itself; the ledger rows carry their own flag, which is counted
    // separately where it matters.
    int voided(int number) { return int(value("SELECT rontott FROM bizonylat WHERE sorszam = ?", {number})); }

private slots:
    // The fixture is built once for the class and destroyed in cleanupTestCase(); between tests
    // only its data is reset.
    void initTestCase() { fx = std::make_unique<StockFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->reset();
        // The valuation agrees with the stock set below: 10 pieces worth 1000 give 100 apiece, the
        // same as the purchase price. Körte starts with nothing, so its first posting begins from
        // zero figures.
        alma =
            fx->product("ALMA", "Alma", {{"merlegdb", 10.0}, {"merlegar", 1000.0}, {"beszerzesiar", 100.0}});
        korte = fx->product("KORTE", "Körte", {{"merlegdb", 0.0}, {"merlegar", 0.0}});
        fx->stock(1, alma, 10);
    }

    // A posted document voided leaves every figure as before the posting; the rows stay, voided.
    void voidReversesThePosting_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("target");
        // A 0 stands for no warehouse on that side: a receipt has no source and an issue no
        // target. Only the transfer names both.
        QTest::newRow("receipt") << int(StockKind::Receipt) << 0 << 2;
        QTest::newRow("issue") << int(StockKind::Issue) << 1 << 0;
        QTest::newRow("transfer") << int(StockKind::Transfer) << 1 << 3;
    }
    void voidReversesThePosting() {
        QFETCH(int, kind);
        QFETCH(int, source);
        QFETCH(int, target);
        // Serial number handling is switched on and S1 put into warehouse 1, so that the issue and
        // the transfer have a serial number to take out. The receipt brings in S9 instead, a
        // number not yet in stock.
        fx->shop().setting("Gyari szam kezelese", "1");
        fx->shop().insert("gyariszam",
                          {{"arukod", alma}, {"raktarkod", 1}, {"gyariszam", "S1"}, {"mennyiseg", 1.0}});
        // The purchase price the product had comes from its last receipt.
        fx->shop().ledger("B", alma, 10, 100,
                          {{"bizonylatszam", "0"}, {"datum", QDate::currentDate().addDays(-1)}});
        const QString before = figures();
        // Alma stands on two lines, 1 and 2.5 pieces at different prices, so both the posting and
        // the void have to add up lines of one product. Issued from warehouse 1 they take 10 down
        // to 6.5. Körte has no stock there, so its 4 pieces go to -4, which is why the rules
        // passed in allow negative stock.
        const int number =
            fx->post(StockKind(kind), source, target,
                     {StockFixture::line(alma, 1, 130, kind == int(StockKind::Receipt) ? "S9" : "S1"),
                      StockFixture::line(alma, 2.5, 125.5), StockFixture::line(korte, 4, 80)},
                     [] {
                         StockPostingRules r;
                         r.negativeStockAllowed = true;
                         return r;
                     }());
        // Guards the comparison after the void: had the posting changed nothing, equal snapshots
        // would prove nothing.
        QVERIFY(figures() != before);
        ScriptedDialogs dialogs;
        // The tests that void as CountSheet script no confirmation; the question before the void
        // belongs to StockList.
        TBizonylatRont ront(VoidCaller::CountSheet);
        QVERIFY(ront.BizonylatrontasMuvelet(QString::number(number)));
        QCOMPARE(figures(), before);
        QCOMPARE(voided(number), 1);
        // One ledger row for each of the three lines, for the transfer too. The ledger is searched
        // with the document number as text, while bizonylat.sorszam takes it as a number.
        QCOMPARE(value("SELECT count(*) FROM konyv WHERE rontott = 1 AND bizonylatszam = ?",
                       {QString::number(number)}),
                 3.0);
        QCOMPARE(fx->events().last().id, 11008);
        QCOMPARE(fx->events().last().document, QString::number(number));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The later issues of a voided receipt's product are costed again, by the company's method.
    void laterIssuesAreCostedAgain_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<double>("unitCost");
        QTest::addColumn<double>("margin");
        // Receipts: 10 at 100 before, 10 at 200 voided; the issue of 5 at 300.
        QTest::newRow("fifo") << "FIFO" << 100.0 << 1000.0;
        // Once the receipt at 200 is gone only the 10 pieces at 100 remain, so both methods arrive
        // at a cost of 100 and a margin of 5 × (300 - 100) = 1000.
        QTest::newRow("average") << "Mérlegelt átlagár" << 100.0 << 1000.0;
        // The values written with the issue stay: 150 apiece and 5 × (300 - 150) = 750.
        QTest::newRow("nothing") << "Nem számol" << 150.0 << 750.0; // left as it was
    }
    void laterIssuesAreCostedAgain() {
        QFETCH(QString, method);
        QFETCH(double, unitCost);
        QFETCH(double, margin);
        fx->shop().setting("Keszletertek szamitasa", method);
        fx->shop().ledger("B", alma, 10, 100, {{"bizonylatszam", "0"}, {"beszerzesiar", 100.0}});
        const int receipt = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(alma, 10, 200)});
        // Written straight into the ledger with a cost of 150, the average of 10 at 100 and 10 at
        // 200. The returned row number is what the checks below look up.
        const int issue = fx->shop().ledger(
            "K", alma, 5, 300, {{"bizonylatszam", "99"}, {"beszerzesiar", 150.0}, {"arres", 750.0}});
        // The stock is set by hand to what the ledger adds up to, 10 + 10 - 5. Voiding the receipt
        // then leaves 5, so the void is not refused for negative stock.
        fx->stock(1, alma, 15);
        ScriptedDialogs dialogs;
        QVERIFY(TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(receipt)));
        QCOMPARE(value("SELECT beszerzesiar FROM konyv WHERE sorszam = ?", {issue}), unitCost);
        QCOMPARE(value("SELECT arres FROM konyv WHERE sorszam = ?", {issue}), margin);
    }

    // A receipt voided while a later receipt of the product stands leaves the purchase price the later
    // one set; the latest receipt voided gives back the price of the one before it.
    void theLatestReceiptKeepsThePurchasePrice() {
        const int first = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 5, 130)});
        // The first one is of an earlier day: nothing received before it.
        db().exec("UPDATE konyv SET datum = datum - interval '2 days' WHERE bizonylatszam = ?", {QString::number(first)});
        // The document is moved back along with its ledger rows, so that the two tables agree on
        // the day.
        db().exec("UPDATE bizonylat SET datum = datum - interval '2 days' WHERE sorszam = ?", {first});
        fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 5, 160)});
        const int last = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 5, 170)});
        // Queries the database at each call, so the same expression shows the price before and
        // after each void.
        const auto price = [&] { return value("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {korte}); };
        QCOMPARE(price(), 170.0);
        ScriptedDialogs dialogs;
        QVERIFY(TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(first)));
        QCOMPARE(price(), 170.0);
        QVERIFY(TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(last)));
        // With 130 and 170 both voided, the receipt at 160 is the only one left to take the price
        // from.
        QCOMPARE(price(), 160.0);
    }

    // With negative stock not allowed a receipt whose goods have left cannot be voided; allowed, the
    // stock goes below 0.
    void receiptWhoseGoodsLeftIsRefused() {
        const int receipt = fx->post(StockKind::Receipt, 0, 2, {StockFixture::line(korte, 5, 10)});
        // Leaves 1 of the 5 received. Taking the 5 back would give -4, which is refused at first
        // and is the very stock expected once the setting allows it.
        fx->post(StockKind::Issue, 2, 0, {StockFixture::line(korte, 4, 20)});
        const QString before = figures();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        TBizonylatRont ront(VoidCaller::CountSheet);
        QVERIFY(!ront.BizonylatrontasMuvelet(QString::number(receipt)));
        QCOMPARE(dialogs.last().text,
                 QString("A raktárkészlet nem mehet mínuszba, ezért a művelet végrehajtása nem lehetséges."));
        QCOMPARE(figures(), before);
        QCOMPARE(voided(receipt), 0);
        fx->shop().setting("Raktarkeszlet mehet minuszba", "1");
        // A new TBizonylatRont is made after the setting has changed, and no further dialog is
        // scripted: the same receipt must now be voided without a question.
        QVERIFY(TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(receipt)));
        QCOMPARE(fx->stockOf(2, korte), -4.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The checks before the void, each with the sentence the user reads; nothing is changed.
    void refusalsBeforeTheVoid_data() {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<int>("caller");
        QTest::addColumn<QString>("sentence");
        // For the StockList rows only a warning is scripted, so these checks have to come before
        // the confirmation which that caller otherwise asks for.
        QTest::newRow("voided") << "UPDATE bizonylat SET rontott = 1" << int(VoidCaller::StockList)
                                << "A kiválasztott bizonylat már le van rontva!";
        // max(sorszam) picks the newest document, which is the receipt the test has just posted.
        QTest::newRow("production")
            << "INSERT INTO gyartas_tetel (fejid, aruid, arumegnevezes, mennyiseg, mee, egysegar, bizoszam) "
               "SELECT 1, 1, 'x', 1, 'db', 0, max(sorszam) FROM bizonylat"
            << int(VoidCaller::StockList)
            << "Gyártási vagy szétszerelési bizonylat alapján készült raktárbizonylatot külön "
               "nem ronthat és nem módosíthat!";
        // The note on the document ties it to a count sheet, and the sentence quotes only what
        // stands between the parentheses, here 12/2026.
        QTest::newRow("count sheet")
            << "UPDATE bizonylat SET megjegyzes = 'Leltár (12/2026) hiány'" << int(VoidCaller::StockList)
            << "A bizonylat nem rontható, mert a '12/2026' leltárív hivatkozik rá!\r\n"
               "Az adott leltárív rontásával a hozzá tartozó bizonylatok is lerontódnak.";
        // With no parentheses to cut from, the whole note is quoted. The caller is Production, so
        // the check is not tied to the list alone.
        QTest::newRow("count sheet without parentheses")
            << "UPDATE bizonylat SET megjegyzes = 'Leltár hiány'" << int(VoidCaller::Production)
            << "A bizonylat nem rontható, mert a 'Leltár hiány' leltárív hivatkozik rá!\r\n"
               "Az adott leltárív rontásával a hozzá tartozó bizonylatok is lerontódnak.";
        // Adds an issue of the receipt's product on another document. Its two rows share the
        // number 9000, which links the ledger row to serial number GY-7, the one on the receipt's
        // line.
        QTest::newRow("serial number issued since")
            << "INSERT INTO konyv (sorszam, bizonylatszam, afakod, arukod, mennyiseg, mozgaskod, rontott) "
               "SELECT 9000, '999', '27', arukod, 1, 'K', 0 FROM konyv LIMIT 1; "
               "INSERT INTO konyv2 (sorszam, arumegnevezes, gyariszam) VALUES (9000, 'x', 'GY-7')"
            << int(VoidCaller::CountSheet)
            << "A bevételezést nem lehet rontani, mert szerepel rajta olyan gyáriszámos termék, melyből már "
               "készült "
               "kivét! Először a kivétet kell rontani!";
    }
    void refusalsBeforeTheVoid() {
        QFETCH(QString, prepare);
        QFETCH(int, caller);
        QFETCH(QString, sentence);
        const int number = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(alma, 1, 10, "GY-7")});
        // Runs after the posting, because the prepared statements change the posted receipt or
        // copy from its rows.
        db().exec(prepare);
        const QString before = figures();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        QVERIFY(!TBizonylatRont(VoidCaller(caller)).BizonylatrontasMuvelet(QString::number(number)));
        QCOMPARE(dialogs.last().text, sentence);
        QCOMPARE(figures(), before);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // From the list the user confirms; No changes nothing. A hidden warehouse is used again only
    // with a Yes, inside the void's transaction.
    void listAsksAndReactivatesInsideTheTransaction() {
        const int number = fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 2, 10)});
        // In this column 1 means hidden and 0 means in use, the reverse of what the name suggests.
        // The warehouse is hidden only after the issue has been posted from it.
        db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTJA_BIZONYLAT").answer(mrNo);
        QVERIFY(!TBizonylatRont(VoidCaller::StockList).BizonylatrontasMuvelet(QString::number(number)));
        QCOMPARE(dialogs.last().text, QString("Biztosan rontja a %1. számú bizonylatot?").arg(number));
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTJA_BIZONYLAT").answer(mrYes);
        // The two questions come in this order, first the void and then the warehouse. A No to the
        // second one stops the void as well, and the flag stays 1.
        dialogs.expect(DialogKind::Confirmation, "MSG_REJTETT_RAKTARAT_AKTIVALNI").answer(mrNo);
        QVERIFY(!TBizonylatRont(VoidCaller::StockList).BizonylatrontasMuvelet(QString::number(number)));
        QCOMPARE(value("SELECT aktiv FROM raktar WHERE kod = 1"), 1.0);
        // Yes, but the void fails (the stock of another warehouse would go below 0): the warehouse
        // stays hidden, since everything is rolled back.
        const int receipt = fx->post(StockKind::Receipt, 0, 2, {StockFixture::line(korte, 1, 10)});
        // Brings warehouse 2 back to 0, so that voiding the receipt would need -1 and must fail
        // after the user has agreed to use the warehouse again.
        fx->post(StockKind::Issue, 2, 0, {StockFixture::line(korte, 1, 10)});
        db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 2");
        dialogs.expect(DialogKind::Confirmation, "MSG_REJTETT_RAKTARAT_AKTIVALNI").answer(mrYes);
        dialogs.expect(DialogKind::Warning, "MSG_NEM_LEHET_RONTANI");
        QVERIFY(!TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(receipt)));
        QCOMPARE(value("SELECT aktiv FROM raktar WHERE kod = 2"), 1.0);
        dialogs.expect(DialogKind::Confirmation, "MSG_RONTJA_BIZONYLAT").answer(mrYes);
        dialogs.expect(DialogKind::Confirmation, "MSG_REJTETT_RAKTARAT_AKTIVALNI").answer(mrYes);
        QVERIFY(TBizonylatRont(VoidCaller::StockList).BizonylatrontasMuvelet(QString::number(number)));
        // The first complete run: the flag turns to 0 and the 2 pieces come back, 8 + 2 = 10. The
        // two attempts stopped before it must have left both untouched.
        QCOMPARE(value("SELECT aktiv FROM raktar WHERE kod = 1"), 0.0);
        QCOMPARE(fx->stockOf(1, alma), 10.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A list of three whose second is voided already voids none of them.
    void listIsVoidedWholeOrNotAtAll() {
        const int a = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 1, 10)});
        const int b = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 1, 10)});
        const int c = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 1, 10)});
        ScriptedDialogs dialogs;
        QVERIFY(TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(b)));
        dialogs.expect(DialogKind::Warning, "MSG_RONTOTT_BIZIT_VRONTANI");
        // The space after the first comma is deliberate: numbers have to be recognised with or
        // without one. The first document is valid and comes before the voided one, so its work
        // must be undone or never begun.
        QVERIFY(!TBizonylatRont(VoidCaller::CountSheet)
                     .BizonylatrontasMuvelet(QString("%1, %2,%3").arg(a).arg(b).arg(c)));
        QCOMPARE(voided(a), 0);
        QCOMPARE(voided(c), 0);
        // Three receipts of 1 less the one voided alone. The refused list must take nothing more
        // off.
        QCOMPARE(fx->stockOf(1, korte), 2.0);
        QVERIFY(
            TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString("%1,%2").arg(a).arg(c)));
        QCOMPARE(fx->stockOf(1, korte), 0.0);
        // An empty list counts as success and raises no dialog.
        QVERIFY(TBizonylatRont().BizonylatrontasMuvelet(QString()));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A receipt that received a supplier order gives the order back its incoming quantities and
    // reopens it.
    void receivedOrdersAreReopened() {
        const int number = fx->post(StockKind::Receipt, 0, 1, {StockFixture::line(korte, 6, 10)});
        // The order is closed and carries the number of the receipt that fulfilled it; that number
        // is how the void finds the order.
        fx->shop().insert("szmegrendeles", {{"kod", 40},
                                            {"azonosito", "R40"},
                                            {"evszam", 2026},
                                            {"kelt", "2026-01-01"},
                                            {"netto", 0.0},
                                            {"brutto", 0.0},
                                            {"valutakod", 1},
                                            {"szallitokod", 1},
                                            {"bizonylatszam", number},
                                            {"lezart", 1}});
        // The order's own line, 6 pieces under order number 40. This is the quantity that must be
        // expected again in warehouse 1.
        fx->shop().ledger("M", korte, 6, 10, {{"bizonylatszam", "40"}, {"forras", 1}});
        ScriptedDialogs dialogs;
        QVERIFY(TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(number)));
        // One query checks two fields: neither goes below 0, so the sum is 0 only when the order
        // is open and no longer points to the receipt.
        QCOMPARE(value("SELECT lezart + bizonylatszam FROM szmegrendeles WHERE kod = 40"), 0.0);
        QCOMPARE(value("SELECT beerkezo FROM rakkeszm WHERE rakkod = 1 AND arukod = ?", {korte}), 6.0);
    }

    // Two workstations void one document: the second waits for the first and is told it is voided.
    void secondWorkstationFindsItVoided() {
        const int number = fx->post(StockKind::Issue, 1, 0, {StockFixture::line(alma, 2, 10)});
        OtherWorkstation other(db().params());
        // The number is captured by value because the body runs beside the test, on a connection
        // of its own.
        other.run([number](DbConnection& c, OtherWorkstation& self) {
            c.beginTrans();
            c.exec("SELECT 1 FROM bizonylat WHERE sorszam = ? FOR UPDATE", {number});
            c.exec("UPDATE bizonylat SET rontott = 1 WHERE sorszam = ?", {number});
            // Signalled while the row is locked and the change not yet committed. The void under
            // test still reads the document as not voided and then has to wait for the lock; the
            // pause gives it time to get there.
            self.reached();
            QThread::msleep(300);
            c.commitTrans();
        });
        // Without this the void could start before the other side holds the lock, and would simply
        // succeed.
        other.wait();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString());
        QVERIFY(!TBizonylatRont(VoidCaller::CountSheet).BizonylatrontasMuvelet(QString::number(number)));
        other.join();
        // Not the sentence of the check made beforehand, which says "le van rontva": this one is
        // for a document found voided once the lock has been obtained.
        QCOMPARE(dialogs.last().text, QString("A kiválasztott bizonylat már le lett rontva!"));
        // The other side set only the flag, so the stock is still 10 - 2. A figure of 10 would
        // mean that the goods were given back a second time.
        QCOMPARE(fx->stockOf(1, alma), 8.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The .moc include has to follow the class, since a Q_OBJECT class defined in a .cpp file gets its
// meta-object code only this way.
CV_TEST_MAIN(TestStockVoiding)
#include "test_stockvoiding.moc"
