// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract editor window on a real schema: a new contract recorded through the entry fields and
// the confirmation, the contract type setting the expiry, a stored contract changed elsewhere closing
// the window with its flag, the close question of an unsaved contract, and the preview of the contract
// being edited with its print commands.
#include "CrmFixture.h"
#include "common/DataSet.h"
#include "common/DocumentConfirmDialog.h"
#include "common/SessionState.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "printing/preview/TSPreviewForm1.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestContractEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    std::unique_ptr<TCRM_Szerzodesrogzites> editor;
    int customer = 0;
    int product = 0;
    const QString year = QString::number(QDate::currentDate().year());

    DbConnection& db() { return fx->db(); }
    void enterItem(const QString& code, double quantity, double price) {
        editor->TermekkodEdit->setText(code);
        QVERIFY(editor->TermekkodEdit->text() == code);
        editor->MennyisegEdit->setValue(quantity);
        editor->EgysegarEdit->setValue(price);
    }

private slots:
    void initTestCase() {
        // A Hungarian workstation: amounts show as "5 400".
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_szerzszerk_2026"));
        Session().UnitPriceDecimals = 2;
        Session().NetDecimals = 0;
        Session().QuantityDecimals = 0;
    }
    void cleanupTestCase() {
        editor.reset();
        fx.reset();
    }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("crm_szerzodes_hiperlinkek"), QStringLiteral("crm_szerzodestipus"),
                        QStringLiteral("aru1"), QStringLiteral("aru2"), QStringLiteral("aru3")});
        customer = fx->customer(QStringLiteral("Vevő Kft."),
                                {{"irszam", QStringLiteral("1051")},
                                 {"varos", QStringLiteral("Budapest")},
                                 {"utca", QStringLiteral("Sas utca 3.")}},
                                {{"arszazalek", 90}});
        product = fx->shop.product(QStringLiteral("SZERV"), QStringLiteral("Szerviz"), {{"netto1", 2000}});
        db().exec(QStringLiteral("DELETE FROM arszorzo"));
        fx->shop.insert(QStringLiteral("arszorzo"), {{"nev", QStringLiteral("Nagyker")}});
        fx->shop.insert(QStringLiteral("crm_szerzodestipus"),
                        {{"kod", 3}, {"megnevezes", QStringLiteral("Éves")}, {"intervallum", 365}});
        editor = std::make_unique<TCRM_Szerzodesrogzites>();
    }

    // The customer's discount and the product's price come to the entry fields; OK and the
    // confirmation store the contract under the number shown.
    void newContractIsRecorded() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        QCOMPARE(editor->AzonositoLabel->text(), QStringLiteral("1/") + year);
        QCOMPARE(editor->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        QCOMPARE(editor->TermekLabel->text(), QStringLiteral("Szerviz"));
        QCOMPARE(editor->EgysegarEdit->value(), 2000.0);
        QCOMPARE(editor->EngedmenyEdit->value(), 10.0);
        editor->MennyisegEdit->setValue(3);
        QVERIFY(editor->AddItem());
        QCOMPARE(editor->Tetelek->recordCount(), 1);
        QCOMPARE(editor->OsszNetto->text(), QString::fromUtf8("5\u00a0400 Ft"));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("frmSzerzodesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        editor->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        QCOMPARE(editor->ContractCode, 1);
        QCOMPARE(fx->shop.rows(QStringLiteral("SELECT azonosito, ertek, egyedicim FROM crm_szerzodes")),
                 QStringList{QStringLiteral("1/%1 5400 Vevő Kft.\r\n1051, Budapest, Sas utca 3.").arg(year)});
        QCOMPARE(
            fx->shop.rows(QStringLiteral("SELECT arumegnevezes, mennyiseg, egysegar, engedmenyszazalek FROM "
                                         "crm_szerzodestetel")),
            QStringList{QStringLiteral("Szerviz 3 2000 10")});
    }

    // "Nyomtatás" previews the contract being edited with the printer, print and PDF commands the
    // contract list's preview offers; nothing is stored.
    void thePrintPreviewOffersPrinterPrintAndPdf() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        editor->MennyisegEdit->setValue(3);
        QVERIFY(editor->AddItem());
        ScriptedDialogs dialogs;
        QStringList offered;
        dialogs.onWindow(QStringLiteral("SPreviewForm1"), [&offered](QDialog& d) {
            auto& preview = static_cast<TSPreviewForm1&>(d);
            for (QToolButton* b : {preview.ToolButton9, preview.ToolButton1, preview.PDFNyomtBtn})
                if (!b->isHidden())
                    offered << b->text();
            return int(QDialog::Rejected);
        });
        editor->NyomtBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, (QStringList{"Nyomtató", "Nyomtatás", "PDF export (P)"}));
        QCOMPARE(fx->shop.rows(QStringLiteral("SELECT count(*) FROM crm_szerzodes")), QStringList{"0"});
    }

    // A remark of several lines, typed in the remark window with LF line ends, is stored whole with CR
    // LF and its first line in the remark; the field then opens the window instead of taking keys.
    void aRemarkOfSeveralLinesIsStoredWhole() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->LoadContract(0);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        editor->MennyisegEdit->setValue(1);
        editor->MegjegyzesEdit->setText(QStringLiteral("Első sor"));
        ScriptedDialogs dialogs;
        QString offered;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesTetelMegjegyzesForm"), [&](QDialog& d) {
            auto& w = static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d);
            offered = w.DBMemo1->toPlainText();
            w.DBMemo1->setPlainText(QStringLiteral("\nElső sor\nMásodik sor"));
            w.OKBtn->click();
        });
        editor->actHosszuMegj->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, QStringLiteral("Első sor"));
        QCOMPARE(editor->MegjegyzesEdit->text(), QStringLiteral("Első sor"));
        // A key in the field opens the window again; Cancel keeps the remark.
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesTetelMegjegyzesForm"), [&](QDialog& d) {
            offered = static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d).DBMemo1->toPlainText();
            static_cast<TSzamlaKeszitesTetelMegjegyzesForm&>(d).CancelBtn->click();
        });
        QTest::keyClick(editor->MegjegyzesEdit, Qt::Key_X);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(offered, QStringLiteral("Első sor\nMásodik sor"));
        QCOMPARE(editor->MegjegyzesEdit->text(), QStringLiteral("Első sor"));
        QVERIFY(editor->AddItem());
        dialogs.onWindow(QStringLiteral("frmSzerzodesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        editor->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar(QStringLiteral(
                                 "SELECT megjegyzes || '|' || hosszumegjegyzes FROM crm_szerzodestetel"))
                     .toString(),
                 QStringLiteral("Első sor|Első sor\r\nMásodik sor"));
    }

    // The fixed-price-level switch (Ctrl+H) keeps the chosen level: a product without a last purchase
    // price stays at 0 instead of taking the level of the customer's second terms; released, it takes
    // that level's price.
    void theHeldPriceLevelStays() {
        db().exec(QStringLiteral("UPDATE ugyfel2 SET hasznalandoar = 1, hasznalandoar2 = 0 WHERE kod = ?"),
                  {customer});
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->ActHasznalandoArButton->trigger();
        QVERIFY(editor->HasznalandoArButton->isChecked());
        QCOMPARE(
            editor->HasznalandoArButton->toolTip(),
            QStringLiteral("A megadott használandó ár rögzítése: az ügyfélhez beállított prioritásokat nem "
                           "érvényesíti a rendszer"));
        editor->LoadContract(0);
        editor->HasznalandoArCombo->setCurrentIndex(1);
        editor->TermekkodEdit->setText(QStringLiteral("SZERV"));
        emit editor->TermekkodEdit->editingFinished();
        QCOMPARE(editor->HasznalandoArCombo->currentText(), QStringLiteral("Utolsó beszerzési ár"));
        QCOMPARE(editor->EgysegarEdit->value(), 0.0);
        editor->ActHasznalandoArButton->trigger();
        QVERIFY(!editor->HasznalandoArButton->isChecked());
        editor->ApplyPriceLevel(1);
        QCOMPARE(editor->HasznalandoArCombo->currentText(), QStringLiteral("Nagyker"));
        QCOMPARE(editor->EgysegarEdit->value(), 2000.0);
    }

    // The price levels come after the window is made; the box shows the longest of them whole.
    void thePriceLevelBoxShowsItsLevelsWhole() {
        editor->PresetCustomerCode = customer;
        editor->CustomerSelectable = false;
        editor->show();
        editor->LoadContract(0);
        QCoreApplication::processEvents();
        QComboBox* levels = editor->HasznalandoArCombo;
        QVERIFY(levels->count() > 1);
        const QFontMetrics metrics(levels->font());
        for (int i = 0; i < levels->count(); ++i)
            QVERIFY2(levels->width() > metrics.horizontalAdvance(levels->itemText(i)) + 16,
                     qPrintable(QStringLiteral("\"%1\" is cut: %2 pixels")
                                    .arg(levels->itemText(i))
                                    .arg(levels->width())));
    }

    void contractTypeSetsTheExpiry() {
        editor->LoadContract(0);
        editor->KeltDt->setDate(QDate(2024, 3, 1));
        editor->SetContractType(3);
        QCOMPARE(editor->LejaratDt->date(), QDate(2025, 3, 1));
    }

    // Another workstation saved the contract meanwhile: OK says so and closes the window with its flag.
    void changedElsewhereClosesTheWindow() {
        fx->shop.insert(QStringLiteral("crm_szerzodes"), {{"kod", 4},
                                                          {"evszam", 2026},
                                                          {"ugyfelkod", customer},
                                                          {"tipus", 3},
                                                          {"azonosito", QStringLiteral("4/2026")},
                                                          {"ertek", 0},
                                                          {"kelt", QDate(2026, 3, 2)},
                                                          {"lejarat", QDate(2027, 3, 2)},
                                                          {"buildno", 2}});
        editor->PresetCustomerCode = customer;
        editor->LoadContract(4);
        QCOMPARE(editor->AzonositoLabel->text(), QStringLiteral("4/2026"));
        db().exec(QStringLiteral("UPDATE crm_szerzodes SET buildno = 3"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ADATOK_MAS"));
        editor->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor->ContractChangedElsewhere);
        QVERIFY(!editor->CustomerDeletedElsewhere);
        QCOMPARE(editor->result(), int(QDialog::Rejected));
    }

    // An unsaved new contract asks before the window closes; No keeps it open.
    void closingAsksForAnUnsavedContract() {
        editor->LoadContract(0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_SZERZODES_ABLAK_BEZARAS")).answer(mrNo);
        editor->open();
        editor->reject();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor->isVisible());
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_SZERZODES_ABLAK_BEZARAS")).answer(mrYes);
        editor->reject();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!editor->isVisible());
    }
};

CV_TEST_MAIN(TestContractEditor)
#include "test_contracteditor.moc"
