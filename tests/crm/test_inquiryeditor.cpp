// SPDX-License-Identifier: LicenseRef-Corvantis
// The inquiry editor window on a real schema: a new inquiry recorded through OK and the confirmation,
// the checks of OK with their sentences, a stored inquiry changed elsewhere closing the window, the
// documents made from a stored inquiry saved when the window closes, a status forbidden for the
// position, and the customer sheet and the ribbon opening the editor.
#include "CrmFixture.h"
#include "common/ActionRegistry.h"
#include "common/NotificationHub.h"
#include "crm/CrmTargets.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the inquiry editor window against a real database: each test loads an inquiry, changes
// its widgets directly, and then presses OK or closes the window. The fixture with its database
// lives for the whole run, while init rebuilds the rows, the customer and the editor before each
// test, so no test depends on another. Windows and messages that the editor raises are answered by
// a ScriptedDialogs object, set up before the call that opens them and checked after it. The
// outcome is then read from the tables with plain SQL as well as from the widgets.
class TestInquiryEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<test::CrmFixture> fx;
    std::unique_ptr<Tcrm_megkeresesszerk> editor;
    int customer = 0;

    DbConnection& db() { return fx->db(); }
    // Each row comes back as one string with its columns joined by a space, which is the form the
    // expected lists below are written in.
    QStringList rows(const QString& sql, const QVariantList& params = {}) {
        return fx->shop.rows(sql, params);
    }
    // The table name is joined into the statement because SQL cannot bind a name as a parameter,
    // so pass only literal names.
    int count(const QString& table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
    }
    // Needed wherever OK is meant to pass its checks, because the editor then opens this
    // confirmation and saves only after it is accepted.
    void accept(ScriptedDialogs& dialogs) {
        dialogs.onWindow(QStringLiteral("frmMegkeresesConfirm"),
                         [](QDialog&) { return int(QDialog::Accepted); });
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::CrmFixture>(QStringLiteral("cv_crm_megkszerk_2026"));
        fx->loginIsSystemUser();
    }
    void cleanupTestCase() {
        // The editor goes before the fixture, while the database it worked on is still there.
        editor.reset();
        fx.reset();
    }
    void init() {
        fx->clearCrm();
        // The tests compare whole tables and exact counts, so rows left by an earlier test would
        // break them.
        fx->shop.clear({QStringLiteral("crm_megkereses"), QStringLiteral("crm_megkereses_targy"),
                        QStringLiteral("crm_ugyintezo"), QStringLiteral("crm_statusz"),
                        QStringLiteral("crm_irany"), QStringLiteral("crm_kozeg"),
                        QStringLiteral("crm_tiltott_statusz"), QStringLiteral("crm_bizonylattipus"),
                        QStringLiteral("crm_megkereses_eredmeny")});
        // Clerk 1 has direction 2, medium 3 and status 4 as defaults, and position 5. A new
        // inquiry takes the first three, which is why newInquiryIsRecorded expects the stored row
        // to begin with "1 2 3 4".
        fx->clerk(1, QStringLiteral("TESZT"), 2, 3, 4, 5);
        fx->everyCrmRight({5});
        // Status 4 is the clerk's default. Status 1 is the one the fixture's stored inquiry
        // carries, and aForbiddenStatus forbids it.
        for (const auto& [kod, name] : {std::pair{1, "Régi"}, {4, "Nyitott"}, {6, "Lezárt"}})
            fx->shop.insert(QStringLiteral("crm_statusz"),
                            {{"kod", kod}, {"megnevezes", QString::fromUtf8(name)}});
        // Both directions share one name, so only the stored code tells them apart.
        for (int kod : {1, 2})
            fx->shop.insert(QStringLiteral("crm_irany"),
                            {{"kod", kod}, {"megnevezes", QStringLiteral("Bejövő")}});
        for (int kod : {1, 3})
            fx->shop.insert(QStringLiteral("crm_kozeg"),
                            {{"kod", kod}, {"megnevezes", QStringLiteral("Telefon")}});
        customer = fx->customer(QStringLiteral("Vevő Kft."), {{"irszam", QStringLiteral("1051")},
                                                              {"varos", QStringLiteral("Budapest")},
                                                              {"utca", QStringLiteral("Sas utca 3.")}});
        // A new editor for each test, also for each data row of okRefuses, so that result() and
        // ClosedAsStale start unset.
        editor = std::make_unique<Tcrm_megkeresesszerk>();
    }

    // The clerk's defaults, the customer chosen with its main address, a typed subject: OK and the
    // confirmation store the inquiry, the other windows are told, and the window closes with OK.
    void newInquiryIsRecorded() {
        // Code 0 starts a new inquiry with the clerk's defaults; any other code used here loads
        // that stored inquiry.
        editor->LoadInquiry(0);
        QCOMPARE(editor->UgyintezoCombo->currentText(), QStringLiteral("Ügyintéző 1"));
        QCOMPARE(editor->StatuszCombo->currentText(), QStringLiteral("Nyitott"));
        editor->ChooseCustomer(customer);
        QCOMPARE(editor->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        QCOMPARE(editor->CimCombo->text(), QStringLiteral("1051, Budapest, Sas utca 3."));
        editor->cbxTargy->setEditText(QStringLiteral("Csavarok"));
        editor->MegjegyzesMemo->setPlainText(QStringLiteral("Első sor\nMásodik sor"));
        // Counts the notifications; the test wants exactly one for one save.
        int told = 0;
        QObject receiver;
        Notifications().subscribe<note::InquiriesChanged>(&receiver,
                                                          [&told](const note::InquiriesChanged&) { ++told; });
        ScriptedDialogs dialogs;
        accept(dialogs);
        QVERIFY(editor->OkbtnClick(editor->Okbtn));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The handler writes to the local variable told, so the subscription has to end before
        // this function does.
        Notifications().unsubscribe(&receiver);
        QCOMPARE(told, 1);
        QCOMPARE(editor->result(), int(QDialog::Accepted));
        // The customer's code is generated, so the query compares it with the parameter and yields
        // "true" instead of the number. The address field holds the customer's name, a line break
        // and the address line. The remark was typed with "\n" but is stored with "\r\n", and
        // buildno is 2 after the first save.
        QCOMPARE(
            rows(QStringLiteral("SELECT ugyintezo, irany, kozeg, statusz, ugyfelkod = ?, egyedicim, targy, "
                                "megjegyzes, buildno FROM crm_megkereses"),
                 {customer}),
            QStringList{QStringLiteral("1 2 3 4 true Vevő Kft.\r\n1051, Budapest, Sas utca 3. Csavarok "
                                       "Első sor\r\nMásodik sor 2")});
        // The typed subject was not in the emptied table, so saving added it there.
        QCOMPARE(count(QStringLiteral("crm_megkereses_targy")), 1);
        QCOMPARE(count(QStringLiteral("crm_megkereses_log")), 1);
    }

    // OK refuses with the sentence the user reads; nothing is saved and the window stays open.
    void okRefuses_data() {
        // The change column names the one thing okRefuses makes invalid, and key is the message
        // expected for it. The two missing fields share a message.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("key");
        QTest::newRow("end before start") << "end"
                                          << "msgHibaZaroKissebbNyitonal";
        QTest::newRow("no customer") << "customer"
                                     << "msgHibaAlabbiMezokKitolteseKotelezo";
        QTest::newRow("no direction") << "direction"
                                      << "msgHibaAlabbiMezokKitolteseKotelezo";
    }
    void okRefuses() {
        QFETCH(QString, change);
        QFETCH(QString, key);
        editor->LoadInquiry(0);
        // The other rows do get a customer, so that each is refused for its own reason alone.
        if (change != QLatin1String("customer"))
            editor->ChooseCustomer(customer);
        if (change == QLatin1String("end"))
            editor->ZaroDTPicker->setDateTime(editor->KezdoDTPicker->dateTime().addSecs(-60));
        if (change == QLatin1String("direction")) {
            editor->IranyCombo->setCurrentIndex(0);
            // Qt emits activated only when the user picks an entry, not from setCurrentIndex, so
            // the test sends it to run the editor's handler.
            emit editor->IranyCombo->activated(0);
        }
        ScriptedDialogs dialogs;
        // Only the warning is scripted, without accept(), because the refusal comes before the
        // confirmation.
        dialogs.expect(DialogKind::Warning, key);
        QVERIFY(!editor->OkbtnClick(editor->Okbtn));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count(QStringLiteral("crm_megkereses")), 0);
        QCOMPARE(editor->result(), 0);
    }

    // The inquiry was saved elsewhere meanwhile: OK says so, saves nothing and closes the window.
    void changedElsewhereClosesTheWindow() {
        const int code = fx->inquiry(customer, QStringLiteral("teszt"));
        // The order matters: the editor loads the row at buildno 2, then the row moves on to 3. At
        // OK the two numbers differ, and that is how the editor sees the other save.
        db().exec(QStringLiteral("UPDATE crm_megkereses SET buildno = 2 WHERE kod = ?"), {code});
        editor->LoadInquiry(code);
        editor->MegjegyzesMemo->setPlainText(QStringLiteral("Itt módosítottam"));
        db().exec(QStringLiteral("UPDATE crm_megkereses SET buildno = 3 WHERE kod = ?"), {code});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_ADATOK_MAS"));
        QVERIFY(!editor->OkbtnClick(editor->Okbtn));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A plain cancel also ends in Rejected; this flag is what marks the closing as caused by
        // stale data.
        QVERIFY(editor->ClosedAsStale);
        QCOMPARE(editor->result(), int(QDialog::Rejected));
        QCOMPARE(rows(QStringLiteral("SELECT megjegyzes FROM crm_megkereses")),
                 QStringList{QStringLiteral("Első hívás")});
    }

    // Two offers made from a stored inquiry: closing the window asks, then saves the inquiry with the
    // last offer and a history row for each, and says so.
    void closingKeepsTheDocumentsMade() {
        fx->shop.insert(QStringLiteral("crm_bizonylattipus"), {{"sorszam", 1},
                                                               {"mozgas", QStringLiteral("J")},
                                                               {"megnevezes", QStringLiteral("Árajánlat")},
                                                               {"rejtett", 0}});
        // The result row points to document type 1, whose movement code is J. A document made with
        // "J" therefore gives the inquiry result 3, the last value in the row expected below.
        fx->shop.insert(
            QStringLiteral("crm_megkereses_eredmeny"),
            {{"kod", 3}, {"megnevezes", QStringLiteral("Ajánlat ment")}, {"alap_bizonylattipus", 1}});
        const int code = fx->inquiry(customer, QStringLiteral("teszt"));
        editor->LoadInquiry(code);
        editor->DocumentCreated(QStringLiteral("A-1"), QStringLiteral("J"));
        // The inquiry has room for one document number, so A-2 replaces A-1 there, while the
        // history keeps both.
        editor->DocumentCreated(QStringLiteral("A-2"), QStringLiteral("J"));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_MEGKERESES_ABLAK_BEZARAS"))
            .answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("msgValtozasMiattMentes"));
        // open() returns at once, unlike exec(), so the test itself can go on to close the visible
        // window.
        editor->open();
        editor->reject();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!editor->isVisible());
        QCOMPARE(rows(QStringLiteral("SELECT bizonylatszam, bizonylattipus, eredmeny FROM crm_megkereses")),
                 QStringList{QStringLiteral("A-2 J 3")});
        QCOMPARE(rows(QStringLiteral("SELECT bizonylatszam FROM crm_megkereses_log ORDER BY kod")),
                 (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2")}));
    }

    // A stored inquiry whose status the position forbids keeps it: the field is read-only and OK
    // saves; a new inquiry cannot take that status.
    void aForbiddenStatus() {
        // Position 5 is the clerk's own, set in init, and status 1 is the one the stored inquiry
        // has.
        fx->shop.insert(QStringLiteral("crm_tiltott_statusz"), {{"beosztas_kod", 5}, {"statusz_kod", 1}});
        const int code = fx->inquiry(customer, QStringLiteral("teszt"));
        editor->LoadInquiry(code);
        QVERIFY(!editor->StatuszCombo->isEnabled());
        // The parentheses mark a status that is shown only because the inquiry already has it.
        QCOMPARE(editor->StatuszCombo->currentText(), QStringLiteral("(Régi)"));
        ScriptedDialogs dialogs;
        accept(dialogs);
        QVERIFY(editor->OkbtnClick(editor->Okbtn));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(rows(QStringLiteral("SELECT statusz FROM crm_megkereses")),
                 QStringList{QStringLiteral("1")});
        editor->LoadInquiry(0);
        QVERIFY(editor->StatuszCombo->isEnabled());
        editor->StatuszCombo->setCurrentIndex(editor->StatuszCombo->findData(1));
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_NINCS_JOGA_MEGKERT_ROGZITENI"));
        // The refusal happens in the activated handler, which warns and puts back the default
        // status 4, "Nyitott", without waiting for OK.
        emit editor->StatuszCombo->activated(editor->StatuszCombo->currentIndex());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(editor->StatuszCombo->currentText(), QStringLiteral("Nyitott"));
    }

    // The customer sheet's inquiry page opens the program's editor with the sheet's customer fixed;
    // the ribbon's anonymous-customer button opens it for the company's anonymous customer.
    void theSheetAndTheRibbonOpenTheEditor() {
        // Has to come first: the sheet's editor hook and the ribbon's action are both used below.
        RegisterCrmTargets();
        QVERIFY(static_cast<bool>(Tcrm_ugyfelszerk::InquiryEditor()));
        bool fixed = false;
        QString shownCustomer;
        ScriptedDialogs dialogs;
        // The editor exists only while the call that opens it runs, so its state is copied out
        // here and checked afterwards. The cast relies on this window name belonging to the
        // inquiry editor.
        dialogs.onWindow(QStringLiteral("crm_megkeresesszerk"), [&](QDialog& d) {
            auto& e = static_cast<Tcrm_megkeresesszerk&>(d);
            fixed = !e.VevoCombo->isEnabled();
            shownCustomer = e.VevoCombo->text();
            return int(QDialog::Rejected);
        });
        dialogs.allow(QStringLiteral("MSG_MEGKERESES_ABLAK_BEZARAS"), mrYes);
        Tcrm_ugyfelszerk::InquiryEditor()({customer, 0, QStringLiteral("Megkeresés rögzítése"), false});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fixed);
        QCOMPARE(shownCustomer, QStringLiteral("Vevő Kft."));
        // This setting names the anonymous customer. It points to the same test customer, so both
        // openings show the same name and differ only in whether the customer can be changed.
        fx->shop.insert(QStringLiteral("beallit"),
                        {{"cim", QStringLiteral("Ures ugyfel kodja")}, {"ertek", QString::number(customer)}});
        dialogs.onWindow(QStringLiteral("crm_megkeresesszerk"), [&](QDialog& d) {
            auto& e = static_cast<Tcrm_megkeresesszerk&>(d);
            fixed = !e.VevoCombo->isEnabled();
            shownCustomer = e.VevoCombo->text();
            return int(QDialog::Rejected);
        });
        const ActionTarget* anonymous = ActionTargets().target(QStringLiteral("ActNevtelenUgyfel"));
        QVERIFY(anonymous && anonymous->run);
        anonymous->run(ActionUse{});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The first opening left fixed true, so false here also proves that the second handler
        // ran.
        QVERIFY(!fixed);
        QCOMPARE(shownCustomer, QStringLiteral("Vevő Kft."));
    }
};

CV_TEST_MAIN(TestInquiryEditor)
#include "test_inquiryeditor.moc"
