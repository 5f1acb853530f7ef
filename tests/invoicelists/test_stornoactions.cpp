// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice list's storno, corrective and copy actions: their states by the selected invoice and the
// rights, the storno run from the list through its dialog and the print question, and the refusals the
// user reads before anything is written.
#include "common/DocumentActions.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicelists/InvoiceListTargets.h"
#include "invoicelists/filter/Tszamlaszuresform.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicelists/storno/TSzamlaStornozas.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace cv;
using cv::test::ScriptedDialogs;

// Drives the invoice list form against a shop database and answers its dialogs by script. A test
// typically inserts rows with invoice(), opens the form with list(), scripts the dialogs, triggers
// the action, then reads the outcome from the form and the tables. The fixture, customer and
// product are made once, while init() empties the document tables and resets stock and rights
// before every test and data row. Dialogs have to be scripted before the action starts, because
// they are answered inside that call. Changes to product and CRM customer rows survive init(), so
// the tests making them undo them with scope guards.
class TestStornoActions : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Codes handed out by the fixture in initTestCase(). They stay valid for the whole run because
    // init() does not clear the customer and product tables.
    int customer = 0, chair = 0;
    // The HasRight callback reads this list at the moment it is called, so a test changes the
    // rights by editing the list, without installing a new callback.
    QStringList rights;

    // Usable only between initTestCase() and cleanupTestCase(), since fx is null outside them.
    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    // An invoice of today with one line of two chairs taken from warehouse 1.
    void invoice(const QString& number, int serial, const QVariantMap& more = {}) {
        // Midnight of today. The due date is eight days later, in line with the eight days of
        // payment method 2, and the amounts agree with the line: 2 x 1000 = 2000 net, plus 540
        // tax, makes 2540 gross.
        const QDateTime today(QDate::currentDate(), QTime());
        QVariantMap row{{"szamlaszam", number},
                        {"szamlaev", QDate::currentDate().year()},
                        {"szamlasorszam", serial},
                        {"kelt", today},
                        {"teljesites", today},
                        {"esedekesseg", today.addDays(8)},
                        {"fizetesimod", 2},
                        {"ugyfelkod", customer},
                        {"valutanem", "Ft"},
                        {"netto", 2000.0},
                        {"brutto", 2540.0},
                        {"afaertek", 540.0},
                        {"tipus", "1"},
                        {"egyedicim", "Vevő Kft.\r\n1111 Budapest"}};
        // Inserting an existing key replaces its value, so the caller's columns win over the
        // defaults: {"tipus", "4"} replaces "1", while {"storno", 1} adds a column that the
        // defaults leave out.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row.insert(it.key(), it.value());
        fx->insert("kimeno", row);
        // The ledger line carries the invoice number in bizonylatszam, which ties it to the kimeno
        // row. The storno test relies on these two pieces coming back to stock.
        fx->ledger("S", chair, 2, 1000, {{"bizonylatszam", number}, {"forras", 1}, {"cel", customer}},
                   {{"rejtett", 0}});
    }
    // Call this once the invoices and rights are in place. Tests of changes made "meanwhile" alter
    // the database after this call, so that the open list still stands on the earlier state. The
    // caller owns the form.
    std::unique_ptr<TSzamlalekerdform> list() {
        auto form = std::make_unique<TSzamlalekerdform>(fx->dm());
        form->InitList();
        form->show();
        return form;
    }

private slots:
    void initTestCase() {
        // Makes every QLocale constructed by default from here on Hungarian, so formatting does
        // not depend on the machine's own settings.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}, {"esed", 0}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.");
        chair = fx->product("SZEK", "Szék", {{"mennyiseg", 8}});
        SessionState& s = Session();
        // The base currency has the same name, Ft, as the valutanem that invoice() writes.
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [this](const QString& r) { return rights.contains(r); };
    }
    void cleanupTestCase() {
        // The callback captures this test object, while the session is reached through a global
        // function, so it must not keep the callback after the object is gone.
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        // Tests reuse the number 1/year and count the rows of kimeno, so invoices and stornos left
        // by an earlier test would upset both.
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "bizonylat_kapcsolat"});
        // A storno puts goods back into stock, so the quantity is set to 8 again before each test.
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 8}});
        // SZAMLA_NYOMTATAS is left out here; the printing test adds it for itself.
        rights = QStringList{"SZAMLA_STORNO", "ELOLEGSZAMLA_STORNO", "SZAMLA_KIVETIT"};
    }

    // The invoice column holds only what differs from the default row of invoice(). In the
    // expected string 1 means enabled, so "101" for a corrective invoice reads: storno allowed, a
    // further corrective refused, copy allowed.
    void theActionsFollowTheInvoiceAndTheRights_data() {
        QTest::addColumn<QVariantMap>("invoice");
        QTest::addColumn<bool>("withRight");
        QTest::addColumn<QString>("expected"); // storno, corrective, copy
        QTest::newRow("ordinary") << QVariantMap{} << true << "111";
        QTest::newRow("no storno right") << QVariantMap{} << false << "001";
        QTest::newRow("storno invoice")
            << QVariantMap{{"storno", 1}, {"stornoszam", "1/2000"}} << true << "001";
        // With stornoszam alone the row is the cancelled invoice; the storno invoice above has the
        // storno flag as well. The next rows but one tell corrected and corrective apart in the
        // same way, by helyesbito.
        QTest::newRow("cancelled") << QVariantMap{{"stornoszam", "9/2000"}} << true << "001";
        QTest::newRow("voided") << QVariantMap{{"rontott", 1}} << true << "001";
        QTest::newRow("corrected") << QVariantMap{{"helyesbitoszam", "9/2000"}} << true << "001";
        QTest::newRow("corrective") << QVariantMap{{"helyesbito", 1}, {"helyesbitoszam", "1/2000"}} << true
                                    << "101";
        QTest::newRow("advance") << QVariantMap{{"tipus", "4"}} << true << "011";
        QTest::newRow("manual") << QVariantMap{{"tipus", "2"}} << true << "001";
        QTest::newRow("simplified") << QVariantMap{{"egyszerusitett", 1}} << true << "100";
    }
    void theActionsFollowTheInvoiceAndTheRights() {
        QFETCH(QVariantMap, invoice);
        QFETCH(bool, withRight);
        QFETCH(QString, expected);
        // All rights go, yet the expected value is "001": the copy action stays enabled without
        // any of them.
        if (!withRight)
            rights.clear();
        // The fetched variable named invoice hides the method, hence the explicit this->.
        this->invoice(QStringLiteral("1/%1").arg(QDate::currentDate().year()), 1, invoice);
        auto form = list();
        // On an empty list the action states would say nothing about the invoice under test.
        QVERIFY(form->HasRows());
        // Each bool is promoted to int and gives "0" or "1", so the three joined digits can be
        // compared with the expected string in one step.
        const QString states = QString::number(form->Storno->isEnabled()) +
                               QString::number(form->Helyesbito->isEnabled()) +
                               QString::number(form->BizonylatKeszit->isEnabled());
        QCOMPARE(states, expected);
    }

    void aStornoFromTheListRunsItsDialogAndAsksAboutThePrint() {
        const QString year = QString::number(QDate::currentDate().year());
        const QString number = QStringLiteral("1/%1").arg(year);
        invoice(number, 1);
        auto form = list();
        ScriptedDialogs dialogs;
        QString caption, offered;
        // The handler plays the user while the dialog is open. It copies the caption and the
        // offered number into locals, so the checks after the run do not touch the dialog. The
        // cast is unchecked and rests on the window name.
        dialogs.onWindow(QStringLiteral("SzamlaStornozas"), [&](QDialog& d) {
            auto& dialog = static_cast<TSzamlaStornozas&>(d);
            caption = dialog.windowTitle();
            offered = dialog.cbSzamlaszam->currentText();
            dialog.Button1->click();
            return dialog.result();
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_STORNOT_NYOMTAT").answer(mrNo);
        form->StornoExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(caption, QStringLiteral("Stornírozás  -  %1 számú számla").arg(number));
        // Serial 1 of this year is taken by the invoice itself, so the next free number is
        // offered.
        QCOMPARE(offered, QStringLiteral("2/%1").arg(year));
        QCOMPARE(dialogs.last().text, QStringLiteral("Kéri a stornó számla nyomtatását?"));
        QCOMPARE(value("SELECT stornoszam FROM kimeno WHERE szamlaszam = ?", {number}).toString(),
                 QStringLiteral("2/%1").arg(year));
        // The stock of 8 set by init() plus the two chairs of the cancelled invoice.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 10.0);
        // The list stands on the cancelled invoice, which cannot be cancelled again.
        QCOMPARE(form->CurrentKey(), number);
        QVERIFY(!form->Storno->isEnabled());
    }

    // After a storno the CRM customer's last purchase is the day of its newest invoice that still
    // stands: neither the cancelled invoice nor the storno counts, and with none left it has none.
    void aStornoLeavesTheCustomerTheLastPurchaseOfItsOtherInvoices_data() {
        QTest::addColumn<bool>("earlierInvoice");
        QTest::addColumn<QString>("lastPurchase");
        // The ISO form yyyy-MM-dd is what the date cast to text in the query below yields, so the
        // two can be compared as strings.
        QTest::newRow("an earlier invoice stands")
            << true << QDate::currentDate().addDays(-10).toString(Qt::ISODate);
        QTest::newRow("no other invoice") << false << QString();
    }
    void aStornoLeavesTheCustomerTheLastPurchaseOfItsOtherInvoices() {
        QFETCH(bool, earlierInvoice);
        QFETCH(QString, lastPurchase);
        const QString year = QString::number(QDate::currentDate().year());
        const QDateTime earlier(QDate::currentDate().addDays(-10), QTime());
        if (earlierInvoice)
            invoice(QStringLiteral("1/%1").arg(year), 1, {{"kelt", earlier}, {"teljesites", earlier}});
        // Number 2 is cancelled in both cases, whether or not invoice 1 exists.
        const QString number = QStringLiteral("2/%1").arg(year);
        invoice(number, 2);
        // The company's years, where the last purchase is looked for when the open year has none.
        fx->dm().RendszerConnection.exec("CREATE TABLE IF NOT EXISTS evek (cegnev varchar(50), ev smallint, "
                                         "adatbazis varchar(250))");
        // The last purchase starts as today, which differs from both expected results, so a value
        // left untouched by the storno fails the test.
        fx->insert("crm_ugyfel",
                   {{"kod", customer}, {"utolsovasarlas", QDateTime(QDate::currentDate(), {})}});
        // init() does not clear crm_ugyfel. The guard also runs when a failing check returns early
        // from the test.
        const auto noCrmRecord = qScopeGuard([this] { db().exec("DELETE FROM crm_ugyfel"); });
        auto form = list();
        // Two invoices may be listed, and the storno acts on the selected one, so the form is
        // first moved to the right row.
        QVERIFY(form->LocateInvoice(number));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("SzamlaStornozas"), [](QDialog& d) {
            static_cast<TSzamlaStornozas&>(d).Button1->click();
            return d.result();
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_STORNOT_NYOMTAT").answer(mrNo);
        form->StornoExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Confirms that the storno was really made before its effect on the customer is judged.
        QVERIFY(!value("SELECT stornoszam FROM kimeno WHERE szamlaszam = ?", {number}).toString().isEmpty());
        // The inner cast drops the time of day. A null last purchase turns into an empty string,
        // which matches the "no other invoice" case.
        QCOMPARE(value("SELECT CAST(CAST(utolsovasarlas AS date) AS text) FROM crm_ugyfel WHERE kod = ?",
                       {customer})
                     .toString(),
                 lastPurchase);
    }

    // The customer data sheet cancels an invoice of its customer through the list's storno, with its
    // dialog and print question, and the customer's last purchase follows.
    void theCustomerSheetCancelsAnInvoiceThroughTheList() {
        // Registration has to come before Offers() and Run(). The guard takes the outgoing invoice
        // target out again, so later tests do not find it registered.
        RegisterInvoiceListTargets();
        const auto unregister =
            qScopeGuard([] { DocumentActions().Unregister(DocumentKind::OutgoingInvoice); });
        const QString year = QString::number(QDate::currentDate().year());
        const QString number = QStringLiteral("1/%1").arg(year);
        invoice(number, 1);
        fx->insert("crm_ugyfel",
                   {{"kod", customer}, {"utolsovasarlas", QDateTime(QDate::currentDate(), {})}});
        fx->dm().RendszerConnection.exec("CREATE TABLE IF NOT EXISTS evek (cegnev varchar(50), ev smallint, "
                                         "adatbazis varchar(250))");
        const auto noCrmRecord = qScopeGuard([this] { db().exec("DELETE FROM crm_ugyfel"); });
        // No list is opened by the test here: the invoice is named only by the kind, number and
        // customer in this row.
        DocumentRow row;
        row.kind = DocumentKind::OutgoingInvoice;
        row.number = number;
        row.customer = customer;
        DocumentActionContext context;
        context.customerCode = customer;
        QVERIFY(DocumentActions().Offers(DocumentKind::OutgoingInvoice, DocumentAction::Storno));
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("SzamlaStornozas"), [](QDialog& d) {
            static_cast<TSzamlaStornozas&>(d).Button1->click();
            return d.result();
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_STORNOT_NYOMTAT").answer(mrNo);
        QVERIFY(DocumentActions().Run(DocumentAction::Storno, row, context));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT stornoszam FROM kimeno WHERE szamlaszam = ?", {number}).toString(),
                 QStringLiteral("2/%1").arg(year));
        // The only invoice of the customer is now cancelled, so no purchase is left to date.
        QVERIFY(value("SELECT utolsovasarlas FROM crm_ugyfel WHERE kod = ?", {customer}).isNull());
    }

    void cancellingTheDialogWritesNothing() {
        invoice(QStringLiteral("1/%1").arg(QDate::currentDate().year()), 1);
        auto form = list();
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("SzamlaStornozas"), [](QDialog& d) {
            // Button2 leaves the dialog without making the storno. No print question is scripted,
            // because the run should end at this point.
            static_cast<TSzamlaStornozas&>(d).Button2->click();
            return d.result();
        });
        form->StornoExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A storno would be a second row in kimeno, so a count of one shows that nothing was
        // written.
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
    }

    // The invoice column is in place before the list opens, while the change statement runs after
    // it, as if another user had acted in the meantime. Only the "old system" case needs no
    // change.
    void theRefusalsOfTheListAreTold_data() {
        QTest::addColumn<QVariantMap>("invoice");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("old system")
            << QVariantMap{{"nyomtathato", 0}} << QString()
            << "A régi rendszerben rögzített számlák nyomtatása és helyesbítő vagy stornó számla "
               "\n\rkiállítása az "
               "új rendszerben (az eltérő számítási módszerek miatt) nem lehetséges. \n\rKérjük, képezzen "
               "helyesbítő vagy stornó számlát mínuszos összeggel.";
        QTest::newRow("cancelled meanwhile")
            << QVariantMap{} << "UPDATE kimeno SET stornoszam = '7/2000'"
            << "Ehhez a számlához már készült stornó vagy helyesbítő számla!";
        QTest::newRow("deleted product") << QVariantMap{} << "UPDATE aru1 SET hely = 'B'"
                                         << "A kiválasztott bizonylat tartalmaz törölt terméket, így a "
                                            "bizonylat kiállítása nem lehetséges!";
        QTest::newRow("voided meanwhile")
            << QVariantMap{} << "UPDATE kimeno SET rontott = 1"
            << "Rontott számlához nem állíthat ki helyesbítő vagy stornó számlát!";
    }
    void theRefusalsOfTheListAreTold() {
        QFETCH(QVariantMap, invoice);
        QFETCH(QString, change);
        QFETCH(QString, expected);
        this->invoice(QStringLiteral("1/%1").arg(QDate::currentDate().year()), 1, invoice);
        auto form = list();
        // The product table is not reset by init(), so the deleted mark would spoil later tests.
        // The guard is set up before the change and therefore also covers an early return.
        const test::Finally undo([this] { db().exec("UPDATE aru1 SET hely = 'A'"); });
        if (!change.isEmpty())
            db().exec(change);
        ScriptedDialogs dialogs;
        // No message name is given here; the case is told apart by comparing the full text after
        // the run.
        dialogs.expect(DialogKind::Warning, {});
        form->StornoExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, expected);
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
    }

    void theStornoIsPrintedFromTodaysInvoicesAndTheFilterComesBack() {
        rights << QStringLiteral("SZAMLA_NYOMTATAS");
        const QString number = QStringLiteral("1/%1").arg(QDate::currentDate().year());
        invoice(number, 1);
        auto form = list();
        // The text is part of the customer name "Vevő Kft.", so the invoice stays in the filtered
        // list and can be cancelled from there.
        form->Szures->Szuro.Vevo = QStringLiteral("Vevő");
        form->SetFiltered(true);
        form->Refresh();
        ScriptedDialogs dialogs;
        dialogs.onWindow(QStringLiteral("SzamlaStornozas"), [](QDialog& d) {
            static_cast<TSzamlaStornozas&>(d).Button1->click();
            return d.result();
        });
        dialogs.expect(DialogKind::Confirmation, "MSG_STORNOT_NYOMTAT").answer(mrYes);
        // The storno was found among today's invoices and sent to the print, which has no printer here.
        dialogs.expect(DialogKind::Warning, "MSG_NINCS_NYOMTATO").saying("Nincs nyomtató telepítve!");
        form->StornoExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Finding the storno for the print must not disturb the user's view: the filter is still
        // on, its text is unchanged, and the list stands on the cancelled invoice, not on the
        // storno.
        QVERIFY(form->Szurt);
        QCOMPARE(form->Szures->Szuro.Vevo, QStringLiteral("Vevő"));
        QCOMPARE(form->CurrentKey(), number);
    }

    void aStornoNeedsTheRightOfTheInvoicesKind() {
        // The right held is the one for advance invoices, while the invoice is a corrective of the
        // ordinary type, so it does not help.
        rights = QStringList{"ELOLEGSZAMLA_STORNO"};
        invoice(QStringLiteral("1/%1").arg(QDate::currentDate().year()), 1,
                {{"helyesbito", 1}, {"helyesbitoszam", "1/2000"}});
        auto form = list();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY");
        // Called directly, so the state of the action plays no part and the refusal has to come
        // from the method itself.
        form->StornoExecute();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
    }

    void aCorrectiveOfAnInvoiceCorrectedMeanwhileOpensNothing() {
        invoice(QStringLiteral("1/%1").arg(QDate::currentDate().year()), 1);
        auto form = list();
        // Shows that the corrective was allowed when the list opened, so the later refusal can
        // only come from the change made next.
        QVERIFY(form->Helyesbito->isEnabled());
        db().exec("UPDATE kimeno SET helyesbitoszam = '7/2000'");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_IDOKOZBEN_STORNOZOTT");
        // The argument true asks for a corrective instead of a copy. No window is scripted, since
        // the warning should be all that appears.
        form->BizonylatKeszitExecute(true);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A számlához időközben készült helyesbítő vagy stornó számla, "
                                "ezért a művelet végrehajtása nem lehetséges !"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// below; without it the meta-object would be undefined at link time.
CV_TEST_MAIN(TestStornoActions)
#include "test_stornoactions.moc"
