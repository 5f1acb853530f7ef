// SPDX-License-Identifier: LicenseRef-Corvantis
// The save of a cash-register receipt on a company schema: the header and its "P" rows under the
// receipt's own number with the stock and the till, the refusals before and inside the transaction
// (nothing written, no number used), and two workstations saving at once.
#include "common/InvoiceTestLines.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "receipts/save/ReceiptSave.h"
#include "receipts/save/ReceiptVoiding.h"
#include "support/BadEntries.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include "common/DocumentNumbering.h"

#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <thread>

using namespace cv;

// Saves and voids receipts through ReceiptSave and ReceiptVoiding and then reads the tables
// directly to see what was left behind. The receipt() helper builds a valid document which a test
// spoils in one point, and failure() turns a refusal into the sentence shown to the user. What a
// save moves is checked in several places that must agree: the header, the ledger rows, the stock
// in rakkesz and aru2, and the till's amount. The fixture is shared, so init() empties the tables
// and resets the customer, warehouse and till flags before each test. The tests with two
// workstations use a second thread with a connection of its own.
class TestReceiptSave : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0;
    // The id of the till's row, taken from the database in initTestCase. Receipts are paid into it
    // and init() sets its amount back to 0.
    int till = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    // Makes a product with the given quantity on hand and returns its code. The tests find that
    // quantity both in rakkesz, by warehouse, and in aru2, by product.
    int stocked(const QString& code, double onHand) { return test::StockedProduct(*fx, code, onHand); }
    // Builds the line as the editor would, with the amounts already worked out: 3 pieces at 1000
    // give 3000 net and 3810 gross.
    InvoiceLine line(int product, double quantity, double price) {
        return test::EditorLine(db(), product, quantity, price);
    }
    // A document that can be saved as it is, for warehouse 1 and with a fixed time of issue, so
    // the stored date can be compared exactly. The proposed number and the paid amount keep their
    // defaults.
    ReceiptDocument receipt(const QList<InvoiceLine>& lines) {
        ReceiptDocument doc;
        doc.issued = QDateTime(QDate(2026, 3, 10), QTime(14, 30));
        doc.customer = customer;
        doc.warehouse = 1;
        doc.paymentMode = 1;
        doc.till = till;
        doc.cashier = 1;
        doc.remark = QStringLiteral("pult");
        doc.lines = lines;
        return doc;
    }
    // What the user reads when the save fails.
    QString failure(const ReceiptDocument& doc) {
        // Follows the order of a real save: the check comes first, and Save is reached only if it
        // finds nothing. A refusal by the check therefore says nothing about Save itself.
        if (const auto refused = ReceiptSave::CheckBeforeSave(doc))
            return ReceiptSaveFailureMessage(*refused)->text();
        try {
            ReceiptSave::Save(doc);
        } catch (const std::exception& e) {
            // A failure that has no sentence for the user comes back as its raw text, so an
            // unexpected error shows up in the comparison instead of passing for a refusal.
            const auto m = ReceiptSaveFailureMessage(e);
            return m ? m->text() : QString::fromUtf8(e.what());
        }
        // An empty text means that the receipt was saved.
        return QString();
    }
    // Adds up the row counts of the header table and both ledger tables. Counts cannot be
    // negative, so 0 proves that all three are empty.
    int written() {
        return value("SELECT (SELECT count(*) FROM penztargep_blokk) + (SELECT count(*) FROM konyv) + "
                     "(SELECT count(*) FROM konyv2)")
            .toInt();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->warehouse(2);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        customer = fx->customer("Vevő Kft.");
        // The till is not inserted here but taken from the rows the schema already has, the one
        // with the smallest id.
        till = value("SELECT min(id) FROM penztargep_kassza").toInt();
        Session().BaseCurrencyCode = 1;
        SessionState& s = Session();
        // With no decimals the amounts are whole: the VAT on 1001 is 270.27, kept as 270, which
        // makes the gross 1271.
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clear({"penztargep_blokk", "konyv", "konyv2", "rakkesz", "alkatreszek", "aru1", "aru2", "aru3",
                   "beallit"});
        // The customers, warehouses and tills are not deleted between tests, so the flags a test
        // may have set are put back here. In raktar the value 0 of aktiv is the usable state and 1
        // the hidden one.
        db().exec("UPDATE ugyfel1 SET torolt = 0");
        db().exec("UPDATE raktar SET aktiv = 0");
        db().exec("UPDATE penztargep_kassza SET osszeg = 0, lezarva = 0");
    }

    void aReceiptIsWrittenUnderItsOwnNumberWithItsStock() {
        const int chair = stocked("SZEK", 5);
        const int service = fx->product("SZERELES", "Szerelés", {{"szolgaltatas", 1}});
        // One stocked product and one service on the same receipt: 3000 + 500 = 3500 net, 945 VAT
        // and 4445 gross.
        const ReceiptSaveResult saved =
            ReceiptSave::Save(receipt({line(chair, 3, 1000), line(service, 1, 500)}));
        QCOMPARE(saved.number, 1);
        QSqlQuery h = db().exec("SELECT * FROM penztargep_blokk");
        QVERIFY(h.next());
        const QSqlRecord r = h.record();
        QCOMPARE(r.value("sorszam").toInt(), 1);
        QCOMPARE(r.value("netto").toDouble(), 3500.0);
        QCOMPARE(r.value("afaertek").toDouble(), 945.0);
        QCOMPARE(r.value("brutto").toDouble(), 4445.0);
        QCOMPARE(r.value("ugyfelkod").toInt(), customer);
        QCOMPARE(r.value("raktar").toInt(), 1);
        QCOMPARE(r.value("rontott").toInt(), 0);
        // An empty invoice number marks the receipt as not yet invoiced.
        QCOMPARE(r.value("szamlaszam").toString(), QString());
        QCOMPARE(r.value("datum").toDateTime(), QDateTime(QDate(2026, 3, 10), QTime(14, 30)));
        // Both lines are "P" rows of receipt 1 with their texts; the chair's stock went down, the
        // service has none; the till holds the gross.
        QCOMPARE(
            fx->rows("SELECT k.mozgaskod, k.bizonylatszam, k.mennyiseg, k.netto, k.brutto, k2.arumegnevezes "
                     "FROM konyv k JOIN konyv2 k2 USING (sorszam) ORDER BY k.sorszam"),
            QStringList({"P 1 3 3000 3810 SZEK", "P 1 1 500 635 Szerelés"}));
        // 5 on hand less 3 sold leaves 2, in the warehouse's stock and in the product's own total
        // alike.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 2.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 2.0);
        // A service must not get a stock row at all, not even one with 0.
        QCOMPARE(value("SELECT count(*) FROM rakkesz WHERE arukod = ?", {service}).toInt(), 0);
        QCOMPARE(value("SELECT osszeg FROM penztargep_kassza WHERE id = ?", {till}).toDouble(), 4445.0);
        // The next save takes the next number. It also shows that the first one left the
        // connection fit for another transaction.
        QCOMPARE(ReceiptSave::Save(receipt({line(chair, 1, 1000)})).number, 2);
        QVERIFY(!db().inTransaction());
    }

    void badInputIsRefusedAndNothingIsWritten_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("expected");
        // The setup column names the obstacle the test puts in the way, and an empty one leaves
        // the data as it is.
        QTest::newRow("no lines") << "nolines" << 1.0 << "Nincs tétel.";
        QTest::newRow("customer deleted")
            << "customer" << 1.0
            << "A kiválasztott ügyfél nem aktív!\r\nA funkció újbóli elindításával "
               "állíthatja ki ismét a nyugtát.";
        QTest::newRow("warehouse hidden") << "warehouse" << 1.0
                                          << "A raktár rejtett állapotúra lett állítva, ezért a bizonylat "
                                             "kiállítása nem lehetséges.\r\nA funkció "
                                             "újbóli elindításával állíthatja ki ismét a nyugtát.";
        QTest::newRow("till closed")
            << "till" << 1.0
            << "A pénztárgép kasszája le van zárva, ezért a művelet nem végrehajtható!\r\nA "
               "funkció újbóli elindításával állíthatja ki ismét a nyugtát.";
        // Nothing is switched off here: 6 pieces are asked for with 5 on hand.
        QTest::newRow("beyond stock") << "" << 6.0
                                      << "A nyugta nem állítható ki, mert egy vagy több termék "
                                         "raktármennyisége mínuszba menne.\r\nA funkció "
                                         "újbóli elindításával állíthatja ki ismét a nyugtát.";
    }
    void badInputIsRefusedAndNothingIsWritten() {
        QFETCH(QString, setup);
        QFETCH(double, quantity);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 5);
        // The document is built before the obstacle is set up, like a receipt already open in the
        // editor when the data changes.
        ReceiptDocument doc = receipt({line(chair, quantity, 1000)});
        if (setup == "nolines")
            doc.lines.clear();
        else if (setup == "customer")
            db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {customer});
        else if (setup == "warehouse")
            db().exec("UPDATE raktar SET aktiv = 1 WHERE kod = 1");
        else if (setup == "till")
            db().exec("UPDATE penztargep_kassza SET lezarva = 1");
        // The sentence may come from the check or from the transaction; failure() covers both, and
        // the tables have to be untouched either way.
        QCOMPARE(failure(doc), expected);
        QCOMPARE(written(), 0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT osszeg FROM penztargep_kassza WHERE id = ?", {till}).toDouble(), 0.0);
        // The refused receipt used no number.
        init();
        // init() has lifted the obstacle and cleared the products, so this save needs a product of
        // its own.
        const int table = stocked("ASZTAL", 5);
        QCOMPARE(ReceiptSave::Save(receipt({line(table, 1, 100)})).number, 1);
    }

    // A receipt beyond its limits is refused before anything is written: the sentence, no row, the
    // stock and the till as they were, no number used.
    void aReceiptBeyondItsLimitsIsRefused_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("figure");
        QTest::addColumn<QString>("sentence");
        // Each bad figure is tried in each of the three fields. The tag in the row's name tells
        // which pair failed.
        for (const test::BadFigure& f : test::BadFigures())
            for (const char* field : {"quantity", "unit price", "paid"})
                QTest::addRow("%s %s", field, f.tag) << QString::fromLatin1(field) << f.value << f.sentence;
        // The gross is set by hand on the line, so the limit on the total is tested apart from the
        // limits on quantity and price.
        QTest::newRow("gross beyond the limit") << "gross" << 900000000001.0 << test::GrossLimitSentence();
    }
    void aReceiptBeyondItsLimitsIsRefused() {
        QFETCH(QString, field);
        QFETCH(double, figure);
        QFETCH(QString, sentence);
        const int chair = stocked("SZEK", 5);
        ReceiptDocument doc = receipt({line(chair, 1, 1000)});
        // Just one figure of a valid receipt is replaced and the other amounts of the line are not
        // worked out again, so the refusal can be traced to that field.
        if (field == QLatin1String("quantity"))
            doc.lines[0].Mennyiseg = figure;
        else if (field == QLatin1String("unit price"))
            doc.lines[0].EgysegAr = figure;
        else if (field == QLatin1String("paid"))
            doc.paid = figure;
        else
            doc.lines[0].Brutto = figure;
        QCOMPARE(failure(doc), sentence);
        try {
            // Save is also called without the check before it, as it has to refuse the same
            // receipt by itself and with the same sentence. If it returned, QFAIL would end the
            // test.
            ReceiptSave::Save(doc);
            QFAIL("the save took the receipt");
        } catch (const EReceiptSaveRefused& e) {
            QCOMPARE(e.messageText().text(), sentence);
        }
        QCOMPARE(written(), 0);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT osszeg FROM penztargep_kassza WHERE id = ?", {till}).toDouble(), 0.0);
        // The same product can still be sold and the receipt gets number 1, so neither refusal
        // used up a number.
        QCOMPARE(ReceiptSave::Save(receipt({line(chair, 1, 1000)})).number, 1);
    }

    // The checks before the save read what the transaction reads again: a customer deleted after the
    // check is still refused inside it.
    void aCustomerDeletedAfterTheCheckIsRefusedInsideTheSave() {
        const int chair = stocked("SZEK", 5);
        const ReceiptDocument doc = receipt({line(chair, 1, 1000)});
        // The check passes while the customer is still active, which puts the deletion between the
        // check and the save.
        QVERIFY(!ReceiptSave::CheckBeforeSave(doc));
        db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {customer});
        QVERIFY_THROWS_EXCEPTION(EReceiptSaveRefused, ReceiptSave::Save(doc));
        QCOMPARE(written(), 0);
    }

    void stockMayGoBelowZeroWhenTheSettingAllowsIt() {
        // Without this setting the same sale is refused, as the "beyond stock" row above shows.
        WriteCompanySetting("Raktarkeszlet mehet minuszba", "1");
        const int chair = stocked("SZEK", 1);
        ReceiptSave::Save(receipt({line(chair, 3, 1000)}));
        // 1 on hand less 3 sold gives -2, stored as it is and not cut off at 0.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), -2.0);
    }

    // Two workstations saving at once: the second waits for the first one's number and takes the next;
    // it was proposed the same number, and is told that it changed.
    void twoWorkstationsSavingAtOnceTakeDistinctNumbers() {
        const int chair = stocked("SZEK", 10);
        // Tells the main thread that the other one has its number. It is atomic because two
        // threads use it without a lock.
        std::atomic<bool> holding = false;
        std::thread other([&] {
            // The thread opens its own connection: a Qt database connection may be used only in
            // the thread that created it, and a separate transaction needs a separate session
            // anyway.
            DbConnection c(QStringLiteral("Other"));
            c.setParams(ConnectionParams{test::TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            c.beginTrans();
            const int number = AllocateReceiptNumber(c);
            // Set only after the number is taken, so the main thread cannot get ahead and take 1
            // itself.
            holding = true;
            // Keeps the transaction open long enough for the main thread to reach its own save and
            // wait there.
            QThread::msleep(300);
            c.exec(
                "INSERT INTO penztargep_blokk (sorszam, datum, netto, afaertek, brutto, kpfizetve, knetto, "
                "kbrutto, kafaertek, raktar, fizetesimod) VALUES (?, now(), 0, 0, 0, 0, 0, 0, 0, 1, 1)",
                {number});
            c.commitTrans();
        });
        while (!holding)
            QThread::msleep(5);
        ReceiptDocument doc = receipt({line(chair, 2, 1000)});
        // The other receipt is not committed yet, so it cannot be seen and the proposal is again
        // number 1.
        doc.proposedNumber = NextReceiptNumber();
        const ReceiptSaveResult saved = ReceiptSave::Save(doc);
        // The thread is joined before the comparisons, since a failing one leaves the function and
        // a thread still joinable at that point would end the program.
        other.join();
        QCOMPARE(saved.number, 2);
        // Proposed as 1 and saved as 2, so the result has to report the change.
        QVERIFY(saved.numberChanged);
        QCOMPARE(fx->rows("SELECT sorszam FROM penztargep_blokk ORDER BY sorszam"), QStringList({"1", "2"}));
        // The other workstation wrote a header without ledger rows, so the single row in konyv
        // belongs to this save and must carry the final number.
        QCOMPARE(value("SELECT bizonylatszam FROM konyv").toString(), QStringLiteral("2"));
    }

    // A cash receipt's amount is rounded to 5 where its payment mode asks for cash rounding: the till
    // takes what was paid, the receipt keeps its exact gross.
    void theTillTakesTheCashRoundedAmount_data() {
        QTest::addColumn<int>("rounding");
        QTest::addColumn<QDate>("issued");
        QTest::addColumn<double>("till");
        // 1001 net gives a gross of 1271, and the nearest multiple of 5 is 1270.
        QTest::newRow("rounded to 5") << 1 << QDate(2026, 3, 10) << 1270.0;
        QTest::newRow("payment mode without rounding") << 0 << QDate(2026, 3, 10) << 1271.0;
        // The payment mode asks for rounding as in the first row; the date of issue alone makes
        // the difference.
        QTest::newRow("before cash rounding began") << 1 << QDate(2008, 2, 29) << 1271.0;
    }
    void theTillTakesTheCashRoundedAmount() {
        QFETCH(int, rounding);
        QFETCH(QDate, issued);
        QFETCH(double, till);
        const QString currency = Session().BaseCurrencyName;
        Session().BaseCurrencyName = QStringLiteral("Ft");
        // init() does not empty the payment modes, so the one left by the previous data row is
        // removed before it is inserted again.
        db().exec("DELETE FROM fizmod WHERE kod = 2");
        fx->insert("fizmod", {{"kod", 2},
                              {"szoveg1", "Kp. kerekítve"},
                              {"esed", 0},
                              {"kiegyenlitheto", 1},
                              {"kerekit05", rounding}});
        const int chair = stocked("SZEK", 5);
        ReceiptDocument doc = receipt({line(chair, 1, 1001)});
        doc.paymentMode = 2;
        doc.issued = QDateTime(issued, QTime(9, 0));
        const ReceiptSaveResult saved = ReceiptSave::Save(doc);
        // Put back before the comparisons, because a failing one returns at once and would leave
        // the changed name to the tests that follow.
        Session().BaseCurrencyName = currency;
        QCOMPARE(saved.payable, till);
        QCOMPARE(value("SELECT brutto FROM penztargep_blokk").toDouble(), 1271.0);
        // The column fetched as till hides the member of the same name, hence this->till for the
        // row's id.
        QCOMPARE(value("SELECT osszeg FROM penztargep_kassza WHERE id = ?", {this->till}).toDouble(), till);
    }

    // A kit leaves the stock as its components (a service component moves nothing), which follow the
    // kit's line as hidden rows; voiding the receipt gives exactly those back.
    void aKitLeavesAsItsComponentsAndComesBackOnVoiding() {
        const int wheel = stocked("KEREK", 10);
        const int frame = stocked("VAZ", 10);
        const int fitting = fx->product("SZERELES", "Szerelés", {{"szolgaltatas", 1}});
        // The kit is marked both as a finished product and as a service, so it has no stock of its
        // own and just its components move.
        const int bike = fx->product("BICIKLI", "Bicikli", {{"kesztermek", 1}, {"szolgaltatas", 1}});
        // The quantities are for one kit: 2 wheels, 1 frame and 1 fitting.
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", wheel}, {"mennyiseg", 2}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", frame}, {"mennyiseg", 1}});
        fx->insert("alkatreszek", {{"kesztermekkod", bike}, {"alkatreszkod", fitting}, {"mennyiseg", 1}});
        const int number = ReceiptSave::Save(receipt({line(bike, 3, 5000)})).number;
        // Three kits take 3 * 2 = 6 wheels and 3 frames. The whole gross of 19050 stands on the
        // kit's line and the hidden rows have 0, so the rows still add up to the header. The
        // components come in a different order from the one they were inserted in.
        QCOMPARE(
            fx->rows("SELECT k2.arumegnevezes, k.mennyiseg, k.brutto, k2.rejtett FROM konyv k JOIN konyv2 "
                     "k2 USING (sorszam) ORDER BY k.sorszam"),
            QStringList({"Bicikli 3 19050 0", "KEREK 6 0 1", "Szerelés 3 0 1", "VAZ 3 0 1"}));
        const auto onHand = [&](int product) {
            return value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {product}).toDouble();
        };
        QCOMPARE(onHand(wheel), 4.0);
        QCOMPARE(onHand(frame), 7.0);
        // Neither the kit nor its service component may gain a stock row.
        QCOMPARE(value("SELECT count(*) FROM rakkesz WHERE arukod IN (?, ?)", {bike, fitting}).toInt(), 0);
        QCOMPARE(value("SELECT brutto FROM penztargep_blokk").toDouble(), 19050.0);
        ReceiptVoiding::Void(number);
        // Voiding works from the receipt's number alone, and 4 + 6 wheels and 7 + 3 frames bring
        // both back to 10.
        QCOMPARE(onHand(wheel), 10.0);
        QCOMPARE(onHand(frame), 10.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {wheel}).toDouble(), 10.0);
    }

    // Voiding gives the goods back to the warehouse and the gross back from the till, marks the
    // receipt and its rows voided, and a second void is refused.
    void aVoidedReceiptGivesItsStockBack() {
        const int chair = stocked("SZEK", 5);
        const int service = fx->product("SZERELES", "Szerelés", {{"szolgaltatas", 1}});
        const int number = ReceiptSave::Save(receipt({line(chair, 3, 1000), line(service, 1, 500)})).number;
        ReceiptVoiding::Void(number);
        QCOMPARE(value("SELECT rontott FROM penztargep_blokk WHERE sorszam = ?", {number}).toInt(), 1);
        // The ledger rows are kept and marked, not deleted.
        QCOMPARE(fx->rows("SELECT mozgaskod, rontott FROM konyv ORDER BY sorszam"),
                 QStringList({"P 1", "P 1"}));
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT count(*) FROM rakkesz WHERE arukod = ?", {service}).toInt(), 0);
        // The 4445 paid in by the save has gone out again.
        QCOMPARE(value("SELECT osszeg FROM penztargep_kassza WHERE id = ?", {till}).toDouble(), 0.0);
        QVERIFY(!db().inTransaction());
    }

    // Two workstations void one receipt at once. The other one has marked it voided and not yet
    // committed when this void starts: this one waits for it and is then refused, so the goods and
    // the till's amount come back once, not twice.
    void aReceiptVoidedMeanwhileElsewhereIsNotVoidedTwice() {
        const int chair = stocked("SZEK", 5);
        // After this save there are 3 chairs on hand and 2540 in the till, the starting point of
        // both voids.
        const int number = ReceiptSave::Save(receipt({line(chair, 2, 1000)})).number;
        std::atomic<bool> holding = false;
        std::thread other([&] {
            DbConnection c(QStringLiteral("Other"));
            c.setParams(ConnectionParams{test::TestEnv::Instance().ServerName(), fx->schema(),
                                         fx->company().login(), fx->company().password(), "tests"});
            c.open();
            c.beginTrans();
            // The update locks the receipt's row until the commit, and this lock is what the other
            // void has to wait on.
            c.exec("UPDATE penztargep_blokk SET rontott = 1 WHERE sorszam = ?", {number});
            c.exec("UPDATE konyv SET rontott = 1 WHERE bizonylatszam = ?", {QString::number(number)});
            // By hand the thread does what a void does: the 2 chairs go back and 2540 leaves the
            // till.
            c.exec("UPDATE rakkesz SET mennyiseg = mennyiseg + 2 WHERE arukod = ?", {chair});
            c.exec("UPDATE penztargep_kassza SET osszeg = osszeg - 2540 WHERE id = ?", {till});
            holding = true;
            QThread::msleep(300);
            c.commitTrans();
        });
        while (!holding)
            QThread::msleep(5);
        QString message;
        try {
            // Starts while the other transaction is still open. It has to look at the receipt
            // again after the wait, as the state before it would still be "not voided".
            ReceiptVoiding::Void(number);
        } catch (const EReceiptVoidRefused& refused) {
            message = refused.message();
        }
        other.join();
        QCOMPARE(message,
                 QStringLiteral("A nyugta már rontott, ezért a művelet végrehajtása nem lehetséges!"));
        // Giving the goods back twice would make it 7 chairs, and the till would stand at -2540.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(value("SELECT osszeg FROM penztargep_kassza WHERE id = ?", {till}).toDouble(), 0.0);
        QVERIFY(!db().inTransaction());
    }

    void aVoidedOrInvoicedReceiptIsNotVoided_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("expected");
        QTest::newRow("voided") << "voided"
                                << "A nyugta már rontott, ezért a művelet végrehajtása nem lehetséges!";
        QTest::newRow("invoiced") << "invoiced"
                                  << "A kiválasztott nyugtából már készült számla";
        // A number without a receipt is answered with the same sentence as a voided one.
        QTest::newRow("missing") << "missing"
                                 << "A nyugta már rontott, ezért a művelet végrehajtása nem lehetséges!";
    }
    void aVoidedOrInvoicedReceiptIsNotVoided() {
        QFETCH(QString, state);
        QFETCH(QString, expected);
        const int chair = stocked("SZEK", 5);
        int number = ReceiptSave::Save(receipt({line(chair, 2, 1000)})).number;
        if (state == "voided")
            ReceiptVoiding::Void(number);
        else if (state == "invoiced")
            db().exec("UPDATE penztargep_blokk SET szamlaszam = '2026/00001' WHERE sorszam = ?", {number});
        else
            number += 10;
        // Taken after the setup, because the starting point differs: 5 chairs when the receipt is
        // already voided and 3 in the other cases.
        const double stockBefore =
            value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble();
        const QString rowsBefore = fx->rows("SELECT rontott FROM konyv").join(',');
        QString message;
        try {
            ReceiptVoiding::Void(number);
        } catch (const EReceiptVoidRefused& refused) {
            message = refused.message();
        }
        QCOMPARE(message, expected);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), stockBefore);
        // The marks on the ledger rows must be as they were too, so a refused void leaves nothing
        // half done.
        QCOMPARE(fx->rows("SELECT rontott FROM konyv").join(','), rowsBefore);
        QVERIFY(!db().inTransaction());
    }
};

CV_TEST_MAIN(TestReceiptSave)
#include "test_receiptsave.moc"
