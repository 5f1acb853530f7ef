// SPDX-License-Identifier: LicenseRef-Corvantis
// Documents made from an inquiry in the inquiry editor: an offer with the inquiry's customer and
// product, then a confirmation from that open offer chosen in the browser; each hands its number and
// type back, and the inquiry's save records the last one with its result and a history row for each.
// An invoice without a confirmation opens the invoice window on the customer with the product line.
// With several currencies in use the offer's currency and rate are chosen first, or nothing is made.
#include "CrmFixture.h"
#include "common/CrmInquiryDocument.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "crm/inquiries/TCRM_Bizonylatbongesz.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "orders/OrderDocumentActions.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInquiryDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    std::unique_ptr<Tcrm_megkeresesszerk> editor;
    int customer = 0;
    int chair = 0;

    DbConnection& db() { return fx->db(); }
    // Closes the invoice window a test left open.
    static void closeInvoiceWindow() {
        if (TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing()) {
            form->close();
            QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
        }
    }
    // The invoice window's lines as the user reads them: name, quantity, unit price and net.
    static QStringList invoiceLines(TSzamlaKeszitesForm& form) {
        QStringList texts;
        DataSet& t = *form.Tetelek;
        for (bool more = t.first(); more && !t.eof(); more = t.next())
            texts << QStringLiteral("%1 %2 x %3 = %4")
                         .arg(t.fieldByName("AruMegnevezes").asString())
                         .arg(t.fieldByName("Mennyiseg").asFloat())
                         .arg(t.fieldByName("EgysegAr").asFloat())
                         .arg(t.fieldByName("Netto").asFloat());
        return texts;
    }
    QStringList rows(const QString& sql) { return fx->shop.rows(sql); }
    // A second currency, the euro, with a rate of 400 for today.
    void euroAt400Today() {
        fx->shop.currency(2, QStringLiteral("EUR"), 2, 2, 2, 2, 2);
        fx->shop.insert(
            QStringLiteral("arfolyam"),
            {{"valutakod", 2}, {"datum", QDate::currentDate().toString(Qt::ISODate)}, {"arfolyam", 400.0}});
    }
    // The offer and order editor saves what the inquiry put on it; the lines it held are given back.
    void saveInEditor(ScriptedDialogs& dialogs, QStringList& lines, int& customerShown) {
        dialogs.onWindow(QStringLiteral("AjanlatKeszitesForm"), [&](QDialog& d) {
            auto& form = static_cast<TAjanlatKeszitesForm&>(d);
            customerShown = form.Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt();
            for (form.Tetelek->first(); !form.Tetelek->eof(); form.Tetelek->next())
                lines << form.Tetelek->fieldValue(QStringLiteral("MENNYISEG")).toString();
            form.SaveDocument(true);
            return int(QDialog::Accepted);
        });
    }

    // The offer button with the euro chosen in the currency window: `shown` sees the window as it
    // opens, `chosen` works it after the choice, before OK.
    void offerInEuro(const std::function<void(TValutaValasztForm&)>& shown,
                     const std::function<void(TValutaValasztForm&)>& chosen) {
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("ValutaValasztForm"), [&](QDialog& d) {
            auto& w = static_cast<TValutaValasztForm&>(d);
            shown(w);
            w.ValutaCombo->setCurrentIndex(w.ValutaCombo->findText(QStringLiteral("EUR")));
            w.ValutaComboClick();
            chosen(w);
            w.OKBtn->click();
        });
        QStringList lines;
        int customerShown = 0;
        saveInEditor(dialogs, lines, customerShown);
        editor->ArajanlatBtnClick(editor->ArajanlatBtn);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_megkbiz_2026"));
        fx->loginIsSystemUser();
        fx->shop.forintBasics();
        fx->shop.movementCodes();
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
        RegisterOrderDocumentActions();
    }
    void cleanupTestCase() {
        closeInvoiceWindow();
        Session().HasRight = nullptr;
        editor.reset();
        fx.reset();
    }
    void init() {
        closeInvoiceWindow();
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("arajanlat"), QStringLiteral("vmegrendeles"), QStringLiteral("konyv"),
                        QStringLiteral("kimeno"), QStringLiteral("rakkesz"), QStringLiteral("fizmod"),
                        QStringLiteral("arszorzo"), QStringLiteral("konyv2"), QStringLiteral("rakkeszm"),
                        QStringLiteral("aru1"), QStringLiteral("aru2"), QStringLiteral("aru3"),
                        QStringLiteral("crm_bizonylattipus"), QStringLiteral("crm_megkereses_eredmeny"),
                        QStringLiteral("crm_ugyintezo")});
        fx->clerk(1, QStringLiteral("TESZT"), 1, 1, 1);
        fx->everyCrmRight({0});
        chair = fx->shop.product(QStringLiteral("SZEK"), QStringLiteral("Szék"),
                                 {{"afakod", "27"}, {"mee", "db"}, {"netto1", 1000}});
        customer = fx->customer(QStringLiteral("Vevő Kft."));
        int n = 0;
        for (const char* type : {"J", "R", "S"}) {
            ++n;
            fx->shop.insert(QStringLiteral("crm_bizonylattipus"), {{"sorszam", n},
                                                                   {"mozgas", QLatin1String(type)},
                                                                   {"megnevezes", QLatin1String(type)},
                                                                   {"rejtett", 0}});
            fx->shop.insert(
                QStringLiteral("crm_megkereses_eredmeny"),
                {{"kod", 10 + n}, {"megnevezes", QLatin1String(type)}, {"alap_bizonylattipus", n}});
        }
        editor = std::make_unique<Tcrm_megkeresesszerk>();
        fx->shop.insert(QStringLiteral("fizmod"),
                        {{"kod", 1}, {"szoveg1", QString::fromUtf8("Átutalás")}, {"esed", 8}});
        fx->shop.insert(QStringLiteral("arszorzo"),
                        {{"nev", QString::fromUtf8("Lista ár")}, {"szazalek", 0}});
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanup() {
        closeInvoiceWindow();
        db().exec(QStringLiteral("DELETE FROM arfolyam"));
        db().exec(QStringLiteral("DELETE FROM valuta WHERE valutakod <> 1"));
    }

    void anOfferThenAConfirmationFromIt() {
        const int inquiry = fx->inquiry(customer, QStringLiteral("teszt"));
        db().exec(QStringLiteral("UPDATE crm_megkereses SET arukod = ? WHERE kod = ?"), {chair, inquiry});
        editor->LoadInquiry(inquiry);
        ScriptedDialogs dialogs;
        QStringList lines;
        int shown = 0;
        saveInEditor(dialogs, lines, shown);
        editor->ArajanlatBtnClick(editor->ArajanlatBtn);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, customer);
        QCOMPARE(lines, QStringList{QStringLiteral("1")});
        QVERIFY(CrmInquiryDocumentTarget() == nullptr);
        QVERIFY(editor->isEnabled());
        const QString offer = db().scalar(QStringLiteral("SELECT kod FROM arajanlat")).toString();
        QCOMPARE(editor->CreatedDocumentNumber, offer);
        QCOMPARE(editor->CreatedDocumentType, QStringLiteral("J"));
        // The confirmation from the open offer, chosen in the browser.
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgValogatAzArajanlatokKozul"))
            .answer(mrYes);
        dialogs.onWindow(QStringLiteral("CRM_Bizonylatbongesz"), [](QDialog& d) {
            auto& browser = static_cast<TCRM_Bizonylatbongesz&>(d);
            browser.actKivalasztas->trigger();
            return browser.result();
        });
        lines.clear();
        saveInEditor(dialogs, lines, shown);
        editor->ArajanlatBtnClick(editor->VisszaigazolasBtn);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString confirmation = db().scalar(QStringLiteral("SELECT kod FROM vmegrendeles")).toString();
        QVERIFY(!confirmation.isEmpty());
        QCOMPARE(editor->CreatedDocumentType, QStringLiteral("R"));
        // The inquiry's save: the last document on the row with its result, a history row for each.
        dialogs.onWindow(QStringLiteral("frmMegkeresesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        QVERIFY(editor->OkbtnClick(editor->Okbtn));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(rows(QStringLiteral("SELECT bizonylatszam, bizonylattipus, eredmeny FROM crm_megkereses")),
                 QStringList{confirmation + QStringLiteral(" R 12")});
        QCOMPARE(
            rows(QStringLiteral("SELECT bizonylatszam, bizonylattipus FROM crm_megkereses_log ORDER BY kod")),
            (QStringList{offer + QStringLiteral(" J"), confirmation + QStringLiteral(" R")}));
    }

    // Without an open confirmation the invoice window opens on the inquiry's customer with its product
    // as the first line; its save hands the number back, and the inquiry's save records it with the
    // invoice's result and a history row.
    void anInvoiceWithoutAConfirmation() {
        db().exec(
            QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) VALUES (1, ?, 5, 2)"),
            {chair});
        db().exec(QStringLiteral("UPDATE aru2 SET mennyiseg = 5 WHERE kod = ?"), {chair});
        const int inquiry = fx->inquiry(customer, QStringLiteral("teszt"));
        db().exec(QStringLiteral("UPDATE crm_megkereses SET arukod = ? WHERE kod = ?"), {chair, inquiry});
        editor->LoadInquiry(inquiry);
        editor->SzamlaBtnClick();
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->isVisible());
        QVERIFY(!editor->isEnabled());
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        QVERIFY(!form->VevoComboButton->isEnabled());
        QCOMPARE(invoiceLines(*form), QStringList{QString::fromUtf8("Szék 1 x 1000 = 1000")});
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"),
                          [](QDialog& d) { static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click(); });
        form->OKBtnClick();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor->isEnabled());
        QVERIFY(CrmInquiryDocumentTarget() == nullptr);
        const QString number = db().scalar(QStringLiteral("SELECT szamlaszam FROM kimeno")).toString();
        QVERIFY(!number.isEmpty());
        QCOMPARE(rows(QStringLiteral("SELECT ugyfelkod, brutto FROM kimeno")),
                 QStringList{QStringLiteral("%1 1270").arg(customer)});
        QCOMPARE(editor->BizonylatszamEdit->text(), number);
        QCOMPARE(editor->BizonylattipusCombo->currentText(), QStringLiteral("S"));
        QCOMPARE(editor->EredmenyCombo->currentText(), QStringLiteral("S"));
        dialogs.onWindow(QStringLiteral("frmMegkeresesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
        QVERIFY(editor->OkbtnClick(editor->Okbtn));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The inquiry opened again shows the invoice and, in the detailed history, its row.
        editor = std::make_unique<Tcrm_megkeresesszerk>();
        editor->LoadInquiry(inquiry);
        QCOMPARE(editor->BizonylatszamEdit->text(), number);
        editor->pgcMain->setCurrentWidget(editor->TortenetAction);
        editor->btnReszletesTortenet->setChecked(true);
        QCOMPARE(
            rows(QStringLiteral("SELECT bizonylatszam, bizonylattipus FROM crm_megkereses_log ORDER BY kod")),
            QStringList{number + QStringLiteral(" S")});
        QVERIFY2(editor->LogGrid->toPlainText().contains(
                     QString::fromUtf8("Eredmény:\nS\nBiz. típusa:\nS\nBiz. száma:\n") + number),
                 qPrintable(editor->LogGrid->toPlainText()));
    }

    // The answer No about the customer's open confirmation makes an invoice without one: the window on
    // the customer, no line for an inquiry without a product; closed unsaved, the inquiry is unchanged.
    void decliningTheOpenConfirmations() {
        fx->shop.insert(QStringLiteral("vmegrendeles"), {{"kod", 10},
                                                         {"evszam", 2026},
                                                         {"azonosito", QStringLiteral("V-10")},
                                                         {"ugyfelkod", customer},
                                                         {"kkelt", "2026-03-02"},
                                                         {"bkelt", "2026-03-01"},
                                                         {"szallitas", "2026-03-20"},
                                                         {"szallitokod", 1},
                                                         {"netto", 0.0},
                                                         {"brutto", 0.0},
                                                         {"valutakod", 1},
                                                         {"raktarkod", 1}});
        editor->LoadInquiry(fx->inquiry(customer, QStringLiteral("teszt")));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgValogatAVisszaigKozul")).answer(mrNo);
        editor->SzamlaBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->isVisible());
        QVERIFY(!editor->isEnabled());
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        // The line being written is still empty (reading the lines would post it).
        QCOMPARE(form->TermekkodEdit->text(), QString());
        QCOMPARE(form->TermekCombo->text(), QString());
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
        QVERIFY(editor->isEnabled());
        QVERIFY(CrmInquiryDocumentTarget() == nullptr);
        QVERIFY(editor->CreatedDocumentNumber.isEmpty());
        QCOMPARE(editor->BizonylatszamEdit->text(), QString());
    }

    // With several currencies in use the currency window comes before the offer: the currency and the
    // rate chosen there (not the stored rate of the day) are the offer's.
    void severalCurrenciesTheOfferTakesTheChosenCurrencyAndRate() {
        euroAt400Today();
        const int inquiry = fx->inquiry(customer, QStringLiteral("teszt"));
        db().exec(QStringLiteral("UPDATE crm_megkereses SET arukod = ? WHERE kod = ?"), {chair, inquiry});
        editor->LoadInquiry(inquiry);
        QString offered;
        offerInEuro([&offered](TValutaValasztForm& w) { offered = w.ValutaCombo->currentText(); },
                    [](TValutaValasztForm& w) { w.ceArfolyam->setValue(395); });
        // The window starts on the base currency.
        QCOMPARE(offered, QStringLiteral("Ft"));
        QCOMPARE(rows(QStringLiteral("SELECT ugyfelkod, valutanem, arfolyam FROM arajanlat")),
                 QStringList{QStringLiteral("%1 EUR 395").arg(customer)});
        QCOMPARE(editor->CreatedDocumentType, QStringLiteral("J"));
        QVERIFY(editor->isEnabled());
    }

    // An offer made from an inquiry carries the department and job of the inquiry's staff member, and
    // the currency window's "no VAT" box: ticked for a currency that has VAT, the offer has none.
    void theOfferTakesTheClerksDepartmentAndTheWindowsVatChoice() {
        euroAt400Today();
        fx->clerk(2, QStringLiteral("MASIK"), 1, 1, 1);
        db().exec(QStringLiteral("UPDATE crm_ugyintezo SET reszlegszam = 3, munkaszam = 7 WHERE kod = 2"));
        const int inquiry = fx->inquiry(customer, QStringLiteral("teszt"), 2);
        db().exec(QStringLiteral("UPDATE crm_megkereses SET arukod = ? WHERE kod = ?"), {chair, inquiry});
        editor->LoadInquiry(inquiry);
        bool hadVat = false;
        offerInEuro([](TValutaValasztForm&) {},
                    [&hadVat](TValutaValasztForm& w) {
                        hadVat = !w.cbAfanelkul->isChecked();
                        w.cbAfanelkul->click();
                    });
        QVERIFY(hadVat);
        QCOMPARE(rows(QStringLiteral("SELECT valutanem, reszlegszam, munkaszam, afanelkul FROM arajanlat")),
                 QStringList{QStringLiteral("EUR 3 7 1")});
        QCOMPARE(rows(QStringLiteral("SELECT afakod FROM konyv WHERE mozgaskod = 'J'")), QStringList{"0"});
    }

    // Cancelling the currency window makes no document: the offer editor does not open, nothing is
    // saved and the inquiry names no document.
    void severalCurrenciesCancelMakesNoDocument() {
        euroAt400Today();
        editor->LoadInquiry(fx->inquiry(customer, QStringLiteral("teszt")));
        for (QPushButton* button : {editor->ArajanlatBtn, editor->VisszaigazolasBtn}) {
            ScriptedDialogs dialogs;
            dialogs.whenShown(QStringLiteral("ValutaValasztForm"),
                              [](QDialog& d) { static_cast<TValutaValasztForm&>(d).CancelBtn->click(); });
            editor->ArajanlatBtnClick(button);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QVERIFY(editor->isEnabled());
            QVERIFY(CrmInquiryDocumentTarget() == nullptr);
            QVERIFY(editor->CreatedDocumentNumber.isEmpty());
            QCOMPARE(editor->BizonylatszamEdit->text(), QString());
        }
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM arajanlat")).toInt(), 0);
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM vmegrendeles")).toInt(), 0);
    }

    // Without a customer no document window opens.
    void noCustomerNoDocument() {
        editor->LoadInquiry(0);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgHianyzoUgyfel"));
        editor->ArajanlatBtnClick(editor->ArajanlatBtn);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(editor->CreatedDocumentNumber.isEmpty());
    }
};

CV_TEST_MAIN(TestInquiryDocuments)
#include "test_inquirydocuments.moc"
