// SPDX-License-Identifier: LicenseRef-Corvantis
// The serial-number dialog: its rows in both modes, the checks at OK, the numbers handed back, and the
// set-ups that fail before it shows.
#include "StockFixture.h"

#include "stock/serials/TfrmProdCode.h"

#include "common/DataSet.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

// Runs each dialog with no user present: ScriptedDialogs holds the steps, a fresh TfrmProdCode is
// set up for the drill product, and Run then plays them. The free and checked entry tests type
// into rows; the stock test picks a number through the browser instead. The fixture and the drill
// product are created once and shared by all tests, so the stock rows one test inserts stay for
// the tests after it.
class TestProdCode : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    // Key of the one product in the fixture. The dialog takes product codes as text, hence
    // QString::number(drill) in the tests.
    int drill = 0;

    // Types the rows, presses OK, and answers the question when one comes.
    QStringList enter(TfrmProdCode& d, const QStringList& rows, ScriptedDialogs& dialogs, int answer = 0,
                      bool check = true) {
        // Registered before Run, because the steps have to play while Run is still waiting on the
        // dialog. The rows and the check flag are captured by copy, the dialog and the answer by
        // reference.
        dialogs.whenShown("frmProdCode", [&, rows, check](QDialog&) {
            d.chkCheck->setChecked(check);
            for (int i = 0; i < rows.size(); ++i)
                d.RowEdit(i + 1)->setText(rows[i]);
            // An answer of 0 stands for no question. The expectation is set just before the click
            // because the question comes up inside it.
            if (answer)
                dialogs.expect(DialogKind::Confirmation, QString()).answer(answer);
            d.btnOK->click();
        });
        // The numbers are collected only after mrOk. A cancelled run returns a marker, so it can't
        // be mistaken for a dialog accepted with no numbers.
        QStringList out;
        if (d.Run() == mrOk)
            d.CollectSerialNumbers(out);
        else
            out << "(cancelled)";
        return out;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        drill = fx->product("FUR", "Fúrógép");
    }
    void cleanupTestCase() { fx.reset(); }

    void checksAtOk_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("check");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("all given") << QStringList{"A1", "A2", "A3"} << true << 0 << QString()
                                   << QStringList{"A1", "A2", "A3"};
        QTest::newRow("blank kept, trimmed")
            << QStringList{"A1", "", " B2"} << true << int(mrYes)
            << "A listában van üresen hagyott gyári szám!\r\nBiztosan folytatja?" << QStringList{"A1", "B2"};
        // Duplicates are found without regard to case, yet after mrYes the numbers come back in
        // the case they were typed.
        QTest::newRow("same letters in other case")
            << QStringList{"abc", "ABC", "x"} << true << int(mrYes)
            << "A listában vannak azonos gyári számok!\r\nBiztosan folytatja?"
            << QStringList{"abc", "ABC", "x"};
        // Rows are trimmed before they are compared, so "abc " and "abc" count as equal, and both
        // are handed back as "abc".
        QTest::newRow("a blank after a space is the same number")
            << QStringList{"abc ", "abc", "x"} << true << int(mrYes)
            << "A listában vannak azonos gyári számok!\r\nBiztosan folytatja?"
            << QStringList{"abc", "abc", "x"};
        // "" and " " both trim to nothing, so they are equal to each other as well as blank. Both
        // sentences are joined in one question, and mrNo ends in a cancelled run.
        QTest::newRow("two blanks")
            << QStringList{"a", "", " "} << true << int(mrNo)
            << "A listában vannak azonos gyári számok!\r\nA listában van üresen hagyott gyári "
               "szám!\r\nBiztosan folytatja?"
            << QStringList{"(cancelled)"};
        // With the check box off neither duplicates nor blanks raise a question, but the blank row
        // is still left out: three rows give two numbers.
        QTest::newRow("no check") << QStringList{"a", "a", ""} << false << 0 << QString()
                                  << QStringList{"a", "a"};
    }
    void checksAtOk() {
        QFETCH(QStringList, rows);
        QFETCH(bool, check);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, numbers);
        ScriptedDialogs dialogs;
        TfrmProdCode d;
        d.EnterSerialNumbers(QString::number(drill), 3);
        QCOMPARE(enter(d, rows, dialogs, answer, check), numbers);
        if (!question.isEmpty())
            QCOMPARE(dialogs.shown().last().text, question);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // One row per unit, named by its number; a negative quantity shows with its sign.
    void rowsAndCount() {
        ScriptedDialogs dialogs;
        TfrmProdCode d;
        // The sign only affects the label: with a quantity of 3 it reads "-3 db", and there are
        // still three rows.
        d.NegativeQuantity = true;
        // Four numbers for three rows: the first three fill the rows in order and P4 gets none.
        d.EnterSerialNumbersFree(QString::number(drill), 3, {"P1", "P2", "P3", "P4"});
        QCOMPARE(d.lblCount->text(), QString("-3 db"));
        QCOMPARE(d.lblProduct->text(), QString("Fúrógép"));
        QVERIFY(d.findChild<QLineEdit*>("edtManufCode3"));
        QVERIFY(!d.findChild<QLineEdit*>("edtManufCode4"));
        QCOMPARE(d.RowEdit(3)->text(), QString("P3"));
        QCOMPARE(d.RowEdit(1)->maxLength(), 20);
        TfrmProdCode e;
        // The opposite case, three numbers for five rows: row 4 exists and stays empty.
        e.EnterSerialNumbersFree(QString::number(drill), 5, {"Q1", "Q2", "Q3"});
        QCOMPARE(e.RowEdit(3)->text(), QString("Q3"));
        QCOMPARE(e.RowEdit(4)->text(), QString());
    }

    void failedSetUpCancels_data() {
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("unknown product") << "999999" << 2 << true << "A megadott termékkód hibás!";
        QTest::newRow("no quantity") << "1" << 0 << true << "A megadott paraméter hibás! [Mennyiség]";
        QTest::newRow("no product") << "" << 2 << true << "A megadott paraméter hibás! [Termékkód]";
        // With no set-up call the form still has no product and no quantity, and both are named in
        // a single sentence.
        QTest::newRow("shown without set-up")
            << "" << 0 << false << "A megadott paraméter hibás! [Termékkód, Mennyiség]";
    }
    void failedSetUpCancels() {
        QFETCH(QString, product);
        QFETCH(int, quantity);
        QFETCH(bool, setUp);
        QFETCH(QString, sentence);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        TfrmProdCode d;
        if (setUp)
            d.EnterSerialNumbersFree(product, quantity, {"X"});
        // The failed set-up surfaces at Run, which returns mrCancel after exactly one error
        // dialog.
        QCOMPARE(d.Run(), int(mrCancel));
        QCOMPARE(dialogs.last().text, sentence);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Choosing from stock: every row's button lists the product's numbers in the warehouse.
    void chooseFromStock() {
        // Inserted with GY-2 ahead of GY-1, so the expected order shows that the list is sorted.
        // GY-9 lies in warehouse 1 and must not be listed for warehouse 2.
        fx->shop().insert("gyariszam",
                          {{"arukod", drill}, {"raktarkod", 2}, {"gyariszam", "GY-2"}, {"mennyiseg", 1.0}});
        fx->shop().insert("gyariszam",
                          {{"arukod", drill}, {"raktarkod", 2}, {"gyariszam", "GY-1"}, {"mennyiseg", 1.0}});
        fx->shop().insert("gyariszam",
                          {{"arukod", drill}, {"raktarkod", 1}, {"gyariszam", "GY-9"}, {"mennyiseg", 1.0}});
        ScriptedDialogs dialogs;
        TfrmProdCode d;
        d.SelectSerialNumbers(QString::number(drill), "2", 5);
        // In this mode the row edits are named cbxManufCode instead of edtManufCode; RowEdit finds
        // them in both modes.
        QVERIFY(d.findChild<QLineEdit*>("cbxManufCode5"));
        QStringList listed;
        dialogs.onWindow("TallozForm", [&](QDialog&) {
            DataSet* ds = TallozForm().BrowseDataSet();
            for (ds->first(); !ds->eof(); ds->next())
                listed << ds->fieldValue("GYARISZAM").toString();
            // The loop above ends past the last row, so the cursor is taken back and moved one on,
            // to GY-2, the row to be chosen.
            ds->first();
            ds->next();
            TallozForm().Tag = 1;
            return int(mrOk);
        });
        // The handler serves every row despite the 1 in its name: the edit passed in says which
        // row receives the number, here the fourth.
        d.cbxManufCode1ButtonClick(d.RowEdit(4));
        QCOMPARE(listed, QStringList({"GY-1", "GY-2"}));
        QCOMPARE(d.RowEdit(4)->text(), QString("GY-2"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

CV_TEST_MAIN(TestProdCode)
#include "test_prodcode.moc"
