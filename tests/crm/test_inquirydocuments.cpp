// SPDX-License-Identifier: LicenseRef-Corvantis
// Documents made from an inquiry in the inquiry editor: an offer with the inquiry's customer and
// product, then a confirmation from that open offer chosen in the browser; each hands its number and
// type back, and the inquiry's save records the last one with its result and a history row for each.
#include "CrmFixture.h"
#include "common/CrmInquiryDocument.h"
#include "common/SessionState.h"
#include "crm/inquiries/TCRM_Bizonylatbongesz.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "orders/OrderDocumentActions.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInquiryDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    std::unique_ptr<Tcrm_megkeresesszerk> editor;
    int customer = 0;
    int chair = 0;

    DbConnection& db() { return fx->db(); }
    QStringList rows(const QString& sql) { return fx->shop.rows(sql); }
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
        Session().HasRight = nullptr;
        editor.reset();
        fx.reset();
    }
    void init() {
        fx->clearCrm();
        fx->shop.clear({QStringLiteral("arajanlat"), QStringLiteral("vmegrendeles"), QStringLiteral("konyv"),
                        QStringLiteral("konyv2"), QStringLiteral("rakkeszm"), QStringLiteral("aru1"),
                        QStringLiteral("aru2"), QStringLiteral("aru3"), QStringLiteral("crm_bizonylattipus"),
                        QStringLiteral("crm_megkereses_eredmeny"), QStringLiteral("crm_ugyintezo")});
        fx->clerk(1, QStringLiteral("TESZT"), 1, 1, 1);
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
