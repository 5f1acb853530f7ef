// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the stock-ledger query: the document kinds each movement offers, the boxes that cannot
// all be unticked, picks and typing in the party and product boxes, the serial numbers in use, the
// row numbers, the period list, and a record that changes only at OK.
#include "StockFixture.h"

#include "stock/ledger/TKeszletLekerdSzuresForm.h"

#include "common/DocumentRoutines.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TTallozForm.h"
#include "core/datamodule/TCegesDM.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::StockFixture;

class TestLedgerFilter : public QObject {
    Q_OBJECT
    std::unique_ptr<StockFixture> fx;
    int alma = 0, korte = 0, supplier = 0;

    // The boxes as "+" (enabled, ticked), "-" (disabled, unticked), "o" (enabled, unticked) or "x"
    // (disabled, ticked), in the order of the record's kinds.
    static QString kinds(const TKeszletLekerdSzuresForm& f) {
        QString out;
        for (QCheckBox* b : f.KindBoxes)
            out += b->isEnabled() ? (b->isChecked() ? QLatin1Char('+') : QLatin1Char('o'))
                                  : (b->isChecked() ? QLatin1Char('x') : QLatin1Char('-'));
        return out;
    }
    static QStringList serials(const TKeszletLekerdSzuresForm& f) {
        QStringList out;
        for (int i = 0; i < f.GyariszamEdit->count(); ++i)
            out << f.GyariszamEdit->itemText(i);
        return out;
    }
    // Picks the row of the browse whose column holds the value.
    static void pick(ScriptedDialogs& dialogs, const QString& column, const QVariant& value,
                     QStringList* offered = nullptr) {
        dialogs.onWindow("TallozForm", [column, value, offered](QDialog&) {
            DataSet* ds = TallozForm().BrowseDataSet();
            for (ds->first(); !ds->eof(); ds->next())
                if (offered)
                    *offered << ds->fieldValue(column).toString();
            for (ds->first(); !ds->eof(); ds->next())
                if (ds->fieldValue(column) == value)
                    break;
            TallozForm().Tag = 1;
            return int(mrOk);
        });
    }
    static void trigger(QLineEdit* edit) {
        edit->findChild<QAction*>(edit->objectName() + "Button")->trigger();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<StockFixture>();
        Session().HasRight = [](const QString&) { return true; };
        fx->reset();
        alma = fx->product("ALMA", "Alma");
        korte = fx->product("KORTE", "Körte");
        supplier = fx->shop().customer("Szállító Kft.");
        fx->db().exec("UPDATE raktar SET megnevezes = 'Főraktár' WHERE kod = 1");
        fx->shop().ledger("B", alma, 1, 10, {}, {{"gyariszam", "GY-A1"}});
        fx->shop().ledger("B", alma, 1, 10, {}, {{"gyariszam", "GY-A2"}});
        fx->shop().ledger("B", korte, 1, 10, {}, {{"gyariszam", "GY-K1"}});
        fx->shop().clear({"arucsop"});
        fx->shop().insert("arucsop", {{"csoport", 1}, {"kod", 1}, {"megnevezes", "Gyümölcs"}});
        fx->shop().insert("arucsop", {{"csoport", 1}, {"kod", 2}, {"megnevezes", "Zöldség"}});
        fx->shop().insert("arucsop", {{"csoport", 2}, {"kod", 1}, {"megnevezes", "Hazai"}});
        fx->shop().setting("Gyari szam kezelese", "1");
    }

    // Each movement offers its document kinds; a transfer only stock documents, and back on all
    // movements the invoices and both delivery-note boxes are ticked again.
    void movementsOfferTheirKinds_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        //                               SLNKBbVEDARMY
        QTest::newRow("all") << 0 << "+++++++++++++";
        QTest::newRow("receipts") << 1 << "+--+-++-+--+-";
        QTest::newRow("issues") << 2 << "+++++--+-++-+";
        QTest::newRow("transfers") << 3 << "---+---------";
    }
    void movementsOfferTheirKinds() {
        QFETCH(int, index);
        QFETCH(QString, expected);
        TKeszletLekerdSzuresForm f;
        f.show();
        f.MozgasNemValtozas(index, true);
        QCOMPARE(kinds(f), expected);
        f.MozgasNemValtozas(0, true);
        QCOMPARE(kinds(f), QString("+++++++++++++"));
    }

    void movementsNameTheirParties() {
        TKeszletLekerdSzuresForm f;
        f.show();
        f.ForrasCombo->setText("x");
        f.MozgasCombo->setCurrentIndex(1);
        f.MozgasNemValtozas(1, true);
        QCOMPARE(f.Label3->text(), QString("Szállít&ó:"));
        QCOMPARE(f.Label4->text(), QString("&Cél raktár:"));
        QCOMPARE(f.ForrasCombo->toolTip(),
                 QString("Írja be a szerepeltetni kívánt szállító nevének kezdetét!"));
        QVERIFY(f.ForrasCombo->text().isEmpty());
        f.MozgasNemValtozas(2, true);
        QCOMPARE(f.Label3->text(), QString("&Forrás raktár:"));
        QCOMPARE(f.Label4->text(), QString("Vev&ő:"));
        f.MozgasNemValtozas(3, true);
        QCOMPARE(f.CelCombo->toolTip(), QString("Írja be a szerepeltetni kívánt cél nevének kezdetét!"));
        f.MozgasNemValtozas(0, false);
        QCOMPARE(f.Label3->text(), QString("R&aktár:"));
        QCOMPARE(f.Label4->text(), QString("Üg&yfél:"));
    }

    // The last ticked kind, and the last of "Normál" and "Rontott", cannot be unticked.
    void lastTickedBoxStays() {
        TKeszletLekerdSzuresForm f;
        f.show();
        for (QCheckBox* b : f.KindBoxes)
            if (b != f.KindBoxes[3])
                b->click();
        QCOMPARE(kinds(f), QString("ooo+ooooooooo"));
        f.KindBoxes[3]->click();
        QVERIFY(f.KindBoxes[3]->isChecked());
        f.CRontott->click();
        QVERIFY(!f.CRontott->isChecked());
        f.CNormal->click();
        QVERIFY(f.CNormal->isChecked());
    }

    // The record changes at OK only; the next opening shows what the last OK stored.
    void cancelKeepsTheLastCriteria() {
        TKeszletLekerdSzuresForm f;
        f.SetOpeningValues();
        QCOMPARE(f.Criteria.DatumTol, GetDefaultDocumentDate());
        QCOMPARE(f.Criteria.DatumIg, GetDefaultDocumentDate());
        QVERIFY(!f.Criteria.Rontott && f.Criteria.Normal);
        ScriptedDialogs dialogs;
        dialogs.whenShown("KeszletLekerdSzuresForm", [&](QDialog&) {
            QCOMPARE(f.DatumTolPicker->date(), GetDefaultDocumentDate());
            QVERIFY(!f.CRontott->isChecked());
            f.MegjegyzesEdit->setText("javítás");
            f.MozgasCombo->setCurrentIndex(2);
            f.MozgasNemValtozas(2, true);
            f.OKBtn->click();
        });
        QCOMPARE(f.Run(), 1);
        QCOMPARE(f.Criteria.Megjegyzes, QString("javítás"));
        QCOMPARE(f.Criteria.Mozgasnem, QChar('K'));
        QCOMPARE(f.Criteria.MozgasIndex, 2);
        QVERIFY(!f.Criteria.Kinds[5]); // no receipt reversals among issues
        dialogs.whenShown("KeszletLekerdSzuresForm", [&](QDialog&) {
            f.MegjegyzesEdit->setText("más");
            f.MozgasCombo->setCurrentIndex(3);
            f.MozgasNemValtozas(3, true);
            f.CancelBtn->click();
        });
        QCOMPARE(f.Run(), 2);
        QCOMPARE(f.Criteria.Megjegyzes, QString("javítás"));
        dialogs.whenShown("KeszletLekerdSzuresForm", [&](QDialog&) {
            QCOMPARE(f.MegjegyzesEdit->text(), QString("javítás"));
            QCOMPARE(f.MozgasCombo->currentIndex(), 2);
            QCOMPARE(kinds(f), QString("+++++--+-++-+"));
            f.Button1->click();
        });
        QCOMPARE(f.Run(), TKeszletLekerdSzuresForm::kFullListResult);
        f.ResetCriteria();
        QVERIFY(f.Criteria.Megjegyzes.isEmpty() && !f.Criteria.DatumTol.isValid());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A row number that is not a whole number is said, emptied, and the dialog stays.
    void rowNumbersMustBeWholeNumbers_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("kept");
        QTest::newRow("12a") << "12a" << false << "";
        QTest::newRow("empty") << "" << true << "";
        QTest::newRow("12") << "12" << true << "12";
        QTest::newRow(" 7 ") << " 7 " << true << "7";
    }
    void rowNumbersMustBeWholeNumbers() {
        QFETCH(QString, from);
        QFETCH(bool, stored);
        QFETCH(QString, kept);
        TKeszletLekerdSzuresForm f;
        f.Criteria.SorszamTol = "3";
        f.show();
        f.SorszamTolEdit->setText(from);
        ScriptedDialogs dialogs;
        if (!stored)
            dialogs.expect(DialogKind::Warning, QString());
        QCOMPARE(f.StoreCriteria(), stored);
        QCOMPARE(f.SorszamTolEdit->text(), kept);
        QCOMPARE(f.Criteria.SorszamTol, stored ? kept : QString("3"));
        if (!stored)
            QCOMPARE(dialogs.last().text, QString("A(z) \"12a\" érték nem egész szám."));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A supplier picked for a receipt is matched exactly; typing makes the name a beginning again.
    void pickedPartiesAndTyping() {
        TKeszletLekerdSzuresForm f;
        f.show();
        f.MozgasCombo->setCurrentIndex(1);
        f.MozgasNemValtozas(1, true);
        ScriptedDialogs dialogs;
        QStringList offered;
        pick(dialogs, "NEV", "Szállító Kft.", &offered);
        trigger(f.ForrasCombo);
        QVERIFY(offered.contains("Szállító Kft."));
        QCOMPARE(f.ForrasCombo->text(), QString("Szállító Kft."));
        offered.clear();
        pick(dialogs, "MEGNEVEZES", "Főraktár", &offered);
        trigger(f.CelCombo);
        offered.sort();
        QCOMPARE(offered, QStringList({"Főraktár", "R2", "R3"}));
        QVERIFY(f.StoreCriteria());
        QVERIFY(f.Criteria.UgyfelValasztva && f.Criteria.RaktarValasztva);
        QCOMPARE(f.Criteria.Forras, QString("Szállító Kft."));
        QCOMPARE(f.Criteria.Cel, QString("Főraktár"));
        f.ForrasCombo->setFocus();
        QTest::keyClick(f.ForrasCombo, Qt::Key_X);
        QVERIFY(f.StoreCriteria());
        QVERIFY(!f.Criteria.UgyfelValasztva && f.Criteria.RaktarValasztva);
        QCOMPARE(f.Criteria.Forras, QString("Szállító Kft.x"));
        // With all movements Backspace empties the box.
        f.MozgasCombo->setCurrentIndex(0);
        f.MozgasNemValtozas(0, true);
        f.CelCombo->setText("Főraktár");
        QTest::keyClick(f.CelCombo, Qt::Key_Backspace);
        QVERIFY(f.CelCombo->text().isEmpty());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A pick through the code box chooses the product, through the name box only its texts; typing
    // in one box empties the other; the serial numbers follow the product.
    void productBoxes() {
        TKeszletLekerdSzuresForm f;
        f.show();
        QCOMPARE(serials(f), QStringList({"GY-A1", "GY-A2", "GY-K1"}));
        // Products out of stock are offered too; the shared list keeps its own statement.
        const QStringList statement = TCegesDM::Instance().TallozAruSzolg.sql;
        ScriptedDialogs dialogs;
        pick(dialogs, "KOD", alma);
        trigger(f.ArukodCombo);
        QCOMPARE(TCegesDM::Instance().TallozAruSzolg.sql, statement);
        QCOMPARE(f.ArukodCombo->text(), QString("ALMA"));
        QCOMPARE(f.MegnevezesCombo->text(), QString("Alma"));
        QCOMPARE(serials(f), QStringList({"GY-A1", "GY-A2"}));
        QVERIFY(f.StoreCriteria());
        QVERIFY(f.Criteria.TermekValasztva);
        QCOMPARE(f.Criteria.TermekKod, alma);
        pick(dialogs, "KOD", korte);
        trigger(f.MegnevezesCombo);
        QCOMPARE(f.ArukodCombo->text(), QString("KORTE"));
        QCOMPARE(serials(f), QStringList({"GY-K1"}));
        QVERIFY(f.StoreCriteria());
        QVERIFY(!f.Criteria.TermekValasztva);
        QCOMPARE(f.Criteria.Arukod, QString("KORTE"));
        // Typing in the name box empties the code box; both empty give every serial number back.
        f.MegnevezesCombo->setFocus();
        QTest::keyClick(f.MegnevezesCombo, Qt::Key_Backspace);
        QVERIFY(f.ArukodCombo->text().isEmpty());
        QCOMPARE(serials(f), QStringList({"GY-K1"}));
        f.MegnevezesCombo->selectAll();
        QTest::keyClick(f.MegnevezesCombo, Qt::Key_Delete);
        QCOMPARE(serials(f), QStringList({"GY-A1", "GY-A2", "GY-K1"}));
        // A code typed and left brings its name.
        f.ArukodCombo->setText("ALMA");
        f.ArukodComboExit();
        QCOMPARE(f.MegnevezesCombo->text(), QString("Alma"));
        f.MegnevezesCombo->setText("marad");
        f.ArukodCombo->setText("NINCS");
        f.ArukodComboExit();
        QCOMPARE(f.MegnevezesCombo->text(), QString("marad"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Without serial-number handling the row is hidden and a stored number stays through OK.
    void hiddenSerialRowKeepsItsNumber() {
        fx->shop().setting("Gyari szam kezelese", "0");
        TKeszletLekerdSzuresForm f;
        f.Criteria.Gyariszam = "GY-A1";
        f.show();
        QVERIFY(!f.GyariszamEdit->isVisible() && !f.LabelGyariszam->isVisible());
        QVERIFY(f.StoreCriteria());
        QCOMPARE(f.Criteria.Gyariszam, QString("GY-A1"));
        f.hide();
        f.show();
        QVERIFY(f.StoreCriteria());
        QCOMPARE(f.Criteria.Gyariszam, QString("GY-A1"));
        fx->shop().setting("Gyari szam kezelese", "1");
        f.hide();
        f.show();
        QVERIFY(f.GyariszamEdit->isVisible());
    }

    // The period list starts on today's month when the first date is empty.
    void periodList() {
        TKeszletLekerdSzuresForm f;
        f.show();
        QVERIFY(!f.Criteria.DatumTol.isValid());
        f.IdoszakGomb->click();
        QVERIFY(f.HonapokCOmbo->isVisible());
        QVERIFY(!f.OKBtn->isDefault());
        QCOMPARE(f.DatumTolPicker->date(), QDate::currentDate());
        QCOMPARE(f.HonapokCOmbo->currentRow(), QDate::currentDate().month());
        f.HonapokCOmbo->setCurrentRow(2);
        QTest::keyClick(f.HonapokCOmbo, Qt::Key_Return);
        QVERIFY(!f.HonapokCOmbo->isVisible());
        QVERIFY(f.OKBtn->isDefault());
        const int year = QDate::currentDate().year();
        QCOMPARE(f.DatumTolPicker->date(), QDate(year, 2, 1));
        QCOMPARE(f.DatumigPicker->date(), QDate(year, 2, 1).addMonths(1).addDays(-1));
        f.IdoszakGomb->click();
        QTest::keyClick(f.HonapokCOmbo, Qt::Key_Escape);
        QVERIFY(!f.HonapokCOmbo->isVisible());
        QVERIFY(f.isVisible());
    }

    // The product groups of three levels, their captions from the settings, their ticks kept.
    void productGroups() {
        fx->shop().setting("Aru 1.csoport", "Fajta");
        TKeszletLekerdSzuresForm f;
        f.LoadProductGroups();
        QCOMPARE(f.Criteria.Csoportok[0].size(), 2);
        QCOMPARE(f.Criteria.Csoportok[1].size(), 1);
        QCOMPARE(f.GroupLists[0]->item(1)->text(), QString("Zöldség"));
        f.show();
        QCOMPARE(f.GroupBoxes[0]->title(), QString("Fajta"));
        QCOMPARE(f.GroupBoxes[1]->title(), QString("2. csoport"));
        f.GroupLists[0]->item(1)->setCheckState(Qt::Checked);
        QVERIFY(f.StoreCriteria());
        QVERIFY(f.Criteria.Csoportok[0][1].Kijelolt && !f.Criteria.Csoportok[0][0].Kijelolt);
        f.GroupLists[0]->item(1)->setCheckState(Qt::Unchecked);
        f.hide();
        f.show();
        QCOMPARE(f.GroupLists[0]->item(1)->checkState(), Qt::Checked);
        f.ResetCriteria();
        QCOMPARE(f.Criteria.Csoportok[0].size(), 2);
        QVERIFY(!f.Criteria.Csoportok[0][1].Kijelolt);
    }
};

CV_TEST_MAIN(TestLedgerFilter)
#include "test_ledgerfilter.moc"
