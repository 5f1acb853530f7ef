// SPDX-License-Identifier: LicenseRef-Corvantis
// The stock document being edited: the line checks over the stored stock and the document's pending
// quantities, the line amounts and their limit, the totals, the split of a line by serial numbers.
#include "StockFixture.h"

#include "stock/documents/StockDocumentDraft.h"

#include "common/DataSet.h"
#include "common/SessionState.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

// Drives StockDocumentDraft without its window, calling what the editor would call. A line is
// appended and filled in the SegedKonyv table, the entered price and quantity work out its
// amounts, Ellenorzes checks it and TetelMent stores it among the pending quantities. The stock
// check sets each line against the stored stock less what the document's other lines already take.
// The decimals come from the shared session, so every test starts with them set and the database
// reset.
class TestStockDraft : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0;

    // Gives the field of the current record, so the result depends on where the table's cursor
    // stands.
    Field& f(StockDocumentDraft& d, const char* name) { return d.SegedKonyv->fieldByName(name); }
    // Leaves the new line open: it counts among the pending quantities only once TetelMent or
    // SplitBySerials has stored it.
    void startLine(StockDocumentDraft& d, int product, double quantity, double price = 100) {
        d.AppendLine();
        f(d, "Arukod").setValue(product);
        f(d, "AruMegnevezes").setValue("Alma");
        f(d, "Mee").setValue("db");
        d.UnitPriceEntered(price);
        d.QuantityEntered(quantity);
    }
    // An issue from warehouse 1 at 27% VAT. A test that wants another rate changes it after this
    // call and before its first line, which takes the rate over.
    void openIssue(StockDocumentDraft& d) {
        d.Prepare(StockKind::Issue);
        d.SourceName = "R1";
        d.SourceCode = 1;
        d.DefaultVatCode = 27;
        d.DefaultVatRate = 27;
    }

private slots:
    void initTestCase() { fx = std::make_unique<StockFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    // Every test gets a new ALMA with 10 in warehouse 1, so its key has to be read again each
    // time.
    void init() {
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        fx->stock(1, alma, 10);
        Session().GrossDecimals = 0;
        Session().VatDecimals = 0;
    }

    // The lines of an issue against a stock of 10: each case is a list of lines stored one after
    // the other ("8" stored, "=5" the first line changed to 5) and the sentence the last one gets.
    void linesCountAgainstTheStockTogether_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sentence"); // empty: the last step is accepted
        QTest::newRow("above the stock") << QStringList{"11"} << "Könyvelhető mennyiség: 10,00";
        QTest::newRow("the whole stock") << QStringList{"10"} << QString();
        // The stored line of 10 takes the whole stock, so 0 is left for the second, though nothing
        // has been posted yet.
        QTest::newRow("a second line after it") << QStringList{"10", "1"} << "Könyvelhető mennyiség: 0,00";
        // A line being changed doesn't count against itself: 10 less the other line's 2 leaves 8,
        // and 5 fits.
        QTest::newRow("a stored 8 lowered to 5") << QStringList{"8", "2", "=5"} << QString();
        // The same 8 are available, so 9 is refused and the sentence names 8, not the 0 left
        // beside both stored lines.
        QTest::newRow("a stored 8 raised to 9")
            << QStringList{"8", "2", "=9"} << "Könyvelhető mennyiség: 8,00";
        // "-" deletes the current line; its 8 are free again and the full 10 can be entered.
        QTest::newRow("a deleted line gives back") << QStringList{"8", "-", "10"} << QString();
    }
    void linesCountAgainstTheStockTogether() {
        QFETCH(QStringList, steps);
        QFETCH(QString, sentence);
        ScriptedDialogs dialogs;
        StockDocumentDraft d;
        openIssue(d);
        bool refused = false;
        for (int i = 0; i < steps.size(); ++i) {
            const bool last = i == steps.size() - 1;
            const QString step = steps[i];
            // Only the last step may be refused. The warning has to be expected before the step
            // runs, because it appears during the check.
            if (last && !sentence.isEmpty())
                dialogs.expect(DialogKind::Warning, QString());
            if (step == "-") {
                d.DeleteCurrentLine();
                continue;
            }
            if (step.startsWith('=')) {
                d.SegedKonyv->first();
                d.SegedKonyv->edit();
                d.QuantityEntered(step.mid(1).toDouble());
            } else {
                startLine(d, alma, step.toDouble());
            }
            // Ellenorzes returns true when it refuses, TetelMent returns true when it stores. The
            // || skips TetelMent after a refusal, so the warning comes up once and not twice.
            refused = d.Ellenorzes() || !d.TetelMent();
            QVERIFY2(last || !refused, qPrintable(step));
        }
        QCOMPARE(refused, !sentence.isEmpty());
        if (!sentence.isEmpty()) {
            QCOMPARE(dialogs.last().text, sentence);
            // The refusal also records which field the user has to return to.
            QCOMPARE(d.Focus, LineField::Quantity);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A refused line writes nothing and stays in the table as it was typed.
    void refusedLineKeepsItsValues() {
        ScriptedDialogs dialogs;
        StockDocumentDraft d;
        openIssue(d);
        startLine(d, alma, 11);
        dialogs.expect(DialogKind::Warning, QString());
        // Called without Ellenorzes before it: TetelMent makes the stock check itself.
        QVERIFY(!d.TetelMent());
        QVERIFY(d.SegedKonyv->isEditing());
        QCOMPARE(f(d, "Mennyiseg").asFloat(), 11.0);
        QCOMPARE(d.PendingQuantity(1, alma), 0.0);
        QCOMPARE(fx->column("SELECT count(*) FROM konyv"), 0.0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void stockRefusals_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("withStockRow");
        QTest::addColumn<bool>("negativeAllowed");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("sentence");
        // With no stock row at all the refusal has its own sentence, not an available quantity of
        // 0,00.
        QTest::newRow("issue of goods never received")
            << int(StockKind::Issue) << false << false << 1.0
            << "Ebből a termékből még nem lett bevételezve a megadott raktárba!";
        // A negative receipt takes goods out. With 3 in stock the lowest quantity allowed is -3,
        // so -4 is refused.
        QTest::newRow("negative receipt below 0")
            << int(StockKind::Receipt) << true << false << -4.0 << "Könyvelhető mennyiség: -3,00";
        // The setting lifts the stock check entirely: 50 pass even though the warehouse has no row
        // for the product.
        QTest::newRow("negative stock allowed")
            << int(StockKind::Issue) << false << true << 50.0 << QString();
        QTest::newRow("no quantity") << int(StockKind::Issue) << true << false << 0.0
                                     << "Nem töltötte ki a mennyiség mezőt.";
    }
    void stockRefusals() {
        QFETCH(int, kind);
        QFETCH(bool, withStockRow);
        QFETCH(bool, negativeAllowed);
        QFETCH(double, quantity);
        QFETCH(QString, sentence);
        // Removes the row made by init, so that each case decides for itself whether the product
        // has a stock row.
        fx->db().exec("DELETE FROM rakkesz");
        if (withStockRow)
            fx->stock(2, alma, 3);
        if (negativeAllowed)
            fx->shop().setting("Raktarkeszlet mehet minuszba", "1");
        ScriptedDialogs dialogs;
        StockDocumentDraft d;
        d.Prepare(StockKind(kind));
        // A receipt works on the target warehouse and an issue on the source; setting both lets
        // one set-up serve either kind.
        d.SourceName = d.TargetName = "R2";
        d.SourceCode = d.TargetCode = 2;
        startLine(d, alma, quantity);
        if (!sentence.isEmpty())
            dialogs.expect(DialogKind::Warning, QString());
        QCOMPARE(d.Ellenorzes(), !sentence.isEmpty());
        if (!sentence.isEmpty())
            QCOMPARE(dialogs.last().text, sentence);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The gross of a line has the gross decimals (the net has its own).
    void lineAmounts() {
        Session().NetDecimals = 0;
        Session().VatDecimals = 2;
        Session().GrossDecimals = 2;
        ScriptedDialogs dialogs;
        StockDocumentDraft d;
        openIssue(d);
        d.DefaultVatRate = 5;
        startLine(d, alma, 3, 33);
        // 3 × 33 = 99 net; 5% VAT on it is 4.95, which gives a gross of 103.95.
        QCOMPARE(f(d, "Netto").asFloat(), 99.0);
        QCOMPARE(f(d, "Brutto").asFloat(), 103.95);
        // Worked backwards from the gross: 210 / 1.05 = 200 net, and 200 / 3 gives a unit price
        // rounded to 66.67.
        d.GrossEntered(210);
        QCOMPARE(f(d, "Netto").asFloat(), 200.0);
        QCOMPARE(f(d, "Egysegar").asFloat(), 66.67);
        // The net works both ways: 150 / 3 = 50 as the unit price, 150 × 1.05 = 157.5 as the
        // gross.
        d.NetEntered(150);
        QCOMPARE(f(d, "Egysegar").asFloat(), 50.0);
        QCOMPARE(f(d, "Brutto").asFloat(), 157.5);
        // A new rate keeps the net and changes the gross: 150 + 40.5 = 190.5.
        d.VatEntered("27", 27);
        QCOMPARE(f(d, "Brutto").asFloat(), 190.5);
        // The totals take in the open line as well. Each amount is written with its own number of
        // decimals, none for the net and two for the others.
        QCOMPARE(d.OsszesenFormat(0, 0), QStringList({"150 Ft", QString("40,50 Ft"), QString("190,50 Ft")}));
        // The session outlives the test and init doesn't set NetDecimals, so it is put back here.
        Session().NetDecimals = 0;
        Session().VatDecimals = 0;
        Session().GrossDecimals = 0;
    }

    // Above 900 000 000 000 the gross is refused; exactly that much is accepted.
    void grossLimit() {
        ScriptedDialogs dialogs;
        StockDocumentDraft d;
        openIssue(d);
        // Without VAT the gross equals the unit price for a quantity of 1, so the limit can be hit
        // exactly.
        d.DefaultVatRate = 0;
        startLine(d, alma, 1, 900000000000.0);
        QCOMPARE(f(d, "Brutto").asFloat(), 900000000000.0);
        dialogs.expect(DialogKind::Warning, QString());
        QVERIFY(!d.UnitPriceEntered(900000000001.0));
        QCOMPARE(dialogs.last().text, QString("A bruttó érték túllépte a megengedett határt!"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void totalsOverAllLines() {
        ScriptedDialogs dialogs;
        StockDocumentDraft d;
        openIssue(d);
        startLine(d, alma, 2, 100);
        QVERIFY(d.TetelMent());
        // This line is not stored, yet it is in the totals below: they follow the amounts as they
        // are entered.
        startLine(d, alma, 1, 55);
        QCOMPARE(d.NetTotal, 255.0);
        QCOMPARE(d.VatTotal, 69.0); // 54 + 15 (14.85 rounded on its own)
        QCOMPARE(d.GrossTotal, 324.0);
    }

    // A receipt line of 5 with three numbers: three lines of 1 with them and one of 2 without; every
    // line passes the store check and counts among the pending quantities.
    void splitBySerialNumbers_data() {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("lines"); // quantity/number
        QTest::newRow("5 with three")
            << 5.0 << QStringList{"A1", "A2", "A3"} << QStringList{"1/A1", "1/A2", "1/A3", "2/"};
        // Each serial takes one unit with the sign of the line. The three use up the -3, so no
        // line without a number remains.
        QTest::newRow("-3 with three")
            << -3.0 << QStringList{"B1", "B2", "B3"} << QStringList{"-1/B1", "-1/B2", "-1/B3"};
        QTest::newRow("none") << 4.0 << QStringList{} << QStringList{"4/"};
    }
    void splitBySerialNumbers() {
        QFETCH(double, quantity);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, lines);
        // Stock for the negative case, since a receipt of -3 needs at least 3 in the warehouse.
        fx->stock(2, alma, 10);
        StockDocumentDraft d;
        d.Prepare(StockKind::Receipt);
        d.TargetName = "R2";
        d.TargetCode = 2;
        startLine(d, alma, quantity, 10);
        QVERIFY(d.SplitBySerials(numbers));
        // With numbers the split stores every line itself. Without any, the line stays open and
        // has to be stored before it counts as pending.
        if (numbers.isEmpty())
            QVERIFY(d.TetelMent());
        QStringList got;
        for (int row = 0; row < d.SegedKonyv->recordCount(); ++row)
            got << QString::number(d.SegedKonyv->valueAt(row, f(d, "Mennyiseg")).toDouble()) + "/" +
                       d.SegedKonyv->valueAt(row, f(d, "Gyariszam")).toString();
        QCOMPARE(got, lines);
        QCOMPARE(d.PendingQuantity(2, alma), quantity);
        // The lines made by the split are numbered on from 1, so the last number equals the count
        // of lines.
        QCOMPARE(d.SegedKonyv->valueAt(d.SegedKonyv->recordCount() - 1, f(d, "TetelSorszam")).toInt(),
                 int(lines.size()));
        // Splitting keeps price and value: for 5 at 10 the lines give 10 + 10 + 10 + 20 = 50.
        QCOMPARE(d.NetTotal, quantity * 10);
    }
};

CV_TEST_MAIN(TestStockDraft)
#include "test_stockdraft.moc"
