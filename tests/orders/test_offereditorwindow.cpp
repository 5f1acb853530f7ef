// SPDX-License-Identifier: LicenseRef-Corvantis
// The offer and order editor as the user meets it: the three main-window actions open it in their
// mode after their right check; the save confirmation shows the totals, keeps printing off until a
// print module is installed and prints through it once one is; the activation of a supplier order
// while saving follows the right and stays within the order's dates; every text in three languages.
#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/IListTabHost.h"
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "orders/OrdersTargets.h"
#include "orders/editor/OrderPrintHook.h"
#include "orders/editor/TAjanlatConfirmForm.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "shell/ActionDispatcher.h"
#include "shell/MainActionTable.h"
#include "shell/WindowRegistry.h"
#include "support/LanguageSource.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace cv;
using cv::test::ScriptedDialogs;

namespace {

// Drives the offer and order editor against a fixture database while scripted dialogs answer the
// windows it opens. Except for the main-window action test, which goes through a dispatcher and
// the Host below, the tests take a fresh editor from editor(), fill it, arm a ScriptedDialogs
// before the call that opens a dialog, then compare widgets and stored rows. The fixture, its
// customer and deniedRights are shared by the class, so init() empties the document tables and
// restores rights and printer before each run. Host refuses rights from its own list, which is
// separate from the deniedRights that the session's check reads.
class Host : public IActionHost, public IListTabHost {
public:
    QStringList denied;
    // Kept as a plain flag so the action test can see, after the window has closed, that nothing
    // left the host busy.
    bool busy = false;
    void NoteActionUse(QAction*) override {}
    bool IsBusy() const override { return busy; }
    void SetBusy(bool b) override { busy = b; }
    // A list of refusals: a right not named in denied is granted, so an empty list grants
    // everything.
    bool HasRight(const QString& right) override { return !denied.contains(right); }
    bool IsAdministrator() const override { return false; }
    bool IsLoggedIn() const override { return true; }
    // The one object plays both roles, so the tab host lives exactly as long as the action host.
    IListTabHost& TabHost() override { return *this; }
    QTabWidget* PageControl() override { return &tabs; }
    void PrepareListTab(QWidget*) override {}
    void ListDataSetOpened(QWidget*, DataSet&) override {}
    void ListWindowClosed(QWidget*) override {}
    QTabWidget tabs;
};

// Order matters: LoadTranslatedMessages takes no language, so the current one must be set before
// it. Both effects are process-wide, which is why callers put LAN1 back through a scope guard.
void useLanguage(const QString& language) {
    SetCurrentLanguage(language);
    LoadTranslatedMessages();
}

} // namespace

// QtTest calls initTestCase once, init before every test function and every data row, and
// cleanupTestCase at the end. The fixture is therefore built once, while rows and rights start
// afresh for each data row.
class TestOfferEditorWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Code of the only customer, set in initTestCase. It stays usable in every test because init()
    // does not clear the customer's table.
    int customer = 0;
    // The session's right check reads this list through the captured object at each question, so a
    // test denies a right just by appending its name; init() empties the list again.
    QStringList deniedRights;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    // Each setter gets the result of its own comparison, so one of them receives true: for
    // Confirmation they get false, true, false. Mode and currency are in place before
    // PrepareDocument starts the empty document. The window comes back unshown and owned by the
    // caller.
    std::unique_ptr<TAjanlatKeszitesForm> editor(OrderKind kind) {
        auto form = std::make_unique<TAjanlatKeszitesForm>(fx->dm());
        form->SetOfferMode(kind == OrderKind::Offer);
        form->SetConfirmationMode(kind == OrderKind::Confirmation);
        form->SetSupplierOrderMode(kind == OrderKind::SupplierOrder);
        form->SelectCurrency(1);
        form->PrepareDocument(true);
        return form;
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<test::ShopFixture>(QStringLiteral("cv_ajanlat_ablak_2026"));
        fx->forintBasics();
        fx->movementCodes();
        // The expected VAT amounts rest on this product's 27 percent: a net of 2000 gives 540 VAT
        // and 2540 gross.
        fx->product("SZEK", "Szék", {{"afakod", "27"}, {"mee", "db"}});
        customer = fx->customer("Vevő Kft.");
        SessionState& s = Session();
        // The same code that editor() selects, so the documents are in the base currency and their
        // totals read in Ft.
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        // The lambda holds this test object, so it has to be taken out of the session before the
        // object goes; cleanupTestCase does that.
        s.HasRight = [this](const QString& right) { return !deniedRights.contains(right); };
        // Fixes the default locale, so that formatting through a default QLocale gives the same
        // digits and grouping on every machine.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        test::LoadLanguageRows(fx->dm().RendszerConnection,
                               test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR)}));
    }
    // Undoes the process-wide settings first and drops the fixture last, so the right check, the
    // printer and the language are back to neutral while the database is still there.
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        OrderDocumentPrinter() = nullptr;
        useLanguage(QStringLiteral("LAN1"));
        fx.reset();
    }
    void init() {
        // Some checks count a whole table or read it without a WHERE clause, such as the
        // quantities in rakkeszm, and one expects the first saved offer to get code 1. Rows left
        // by an earlier test would break them.
        fx->clear({"arajanlat", "vmegrendeles", "szmegrendeles", "konyv", "konyv2", "rakkeszm", "beallit"});
        deniedRights.clear();
        // A test may install a printer that refers to its own local list; removing it here keeps a
        // later save from calling into a list that no longer exists.
        OrderDocumentPrinter() = nullptr;
    }

    void theMainWindowActionsOpenTheEditorInTheirMode_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("right");
        // The kind travels as an int and is compared as an int, so the enum needs no support of
        // its own in the test data.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("offer") << "AjanlatMeghiv"
                               << "ARAJANLAT_KIALLITAS" << int(OrderKind::Offer) << "Árajánlat készítése";
        QTest::newRow("confirmation")
            << "VevoiMegrendelesMeghiv"
            << "VISSZAIGAZOLAS_KIALLITAS" << int(OrderKind::Confirmation) << "Visszaigazolás készítése";
        QTest::newRow("supplier order")
            << "SzallitoiMegrendelesMeghiv"
            << "MEGRENDELES_KIALLITAS" << int(OrderKind::SupplierOrder) << "Szállítói megrendelés készítése";
    }
    // Runs the same action twice: first with its right refused, where it must end in NoRight after
    // the warning, then with the right granted, where the editor opens in the expected mode.
    void theMainWindowActionsOpenTheEditorInTheirMode() {
        QFETCH(QString, action);
        QFETCH(QString, right);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        RegisterOrdersTargets();
        // The targets live in a global registry. A failing QCOMPARE returns from the function at
        // once, so a guard rather than a closing statement takes them out again.
        const test::Finally targets([] {
            for (const char* name : {"AjanlatMeghiv", "VevoiMegrendelesMeghiv", "SzallitoiMegrendelesMeghiv"})
                ActionTargets().unregisterTarget(QLatin1String(name));
        });
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        const ActionSpec* spec = FindMainAction(action);
        QVERIFY(spec);
        host.denied << right;
        {
            // The inner block ends this script before the next one starts, so the refusal's dialog
            // and the editor window are accounted for separately.
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, QString())
                .saying(
                    QStringLiteral("A kiválasztott művelethez nincs engedélye. További információért, kérem "
                                   "lépjen kapcsolatba a rendszergazdával!"));
            QCOMPARE(dispatcher.execute(*spec, nullptr, nullptr), ActionOutcome::NoRight);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        host.denied.clear();
        ScriptedDialogs dialogs;
        OrderKind shown = OrderKind::Offer;
        QString title;
        // Kind and title are copied out while the window is open, so nothing after execute touches
        // the form. The handler's return value closes the window as cancelled; no button is
        // pressed.
        dialogs.onWindow(QStringLiteral("AjanlatKeszitesForm"), [&](QDialog& d) {
            auto& form = static_cast<TAjanlatKeszitesForm&>(d);
            shown = form.Kind();
            title = form.windowTitle();
            return int(mrCancel);
        });
        QCOMPARE(dispatcher.execute(*spec, nullptr, nullptr), ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(int(shown), kind);
        QCOMPARE(title, caption);
        // Reaching Done is not enough: the host must also be free again for the next action.
        QVERIFY(!host.busy);
    }

    void aCustomerAndALineAreChosenInTheBrowsers() {
        auto form = editor(OrderKind::Offer);
        form->show();
        const int chair = value("SELECT kod FROM aru1 WHERE arukod = 'SZEK'").toInt();
        ScriptedDialogs dialogs;
        // Arms the next browser to pick the row with this code. The code is captured by value
        // because the handler runs later, when this call has already returned.
        auto browse = [&dialogs](int kod) {
            dialogs.whenShown(QStringLiteral("TallozForm"), [kod](QDialog& d) {
                auto& browser = static_cast<TTallozForm&>(d);
                QVERIFY(browser.BrowseDataSet()->locate(QStringLiteral("kod"), {kod}));
                browser.RendbenBtn->click();
            });
        };
        // The handler must be armed before the button call, since the browser opens inside that
        // call and the chosen name is checked right after it.
        browse(customer);
        form->VevoComboButtonClick();
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        browse(chair);
        form->TermekComboButtonClick();
        QCOMPARE(form->TermekLabel->text(), QStringLiteral("Szék"));
        form->MennyisegEdit->setValue(4);
        form->EgysegarEdit->setValue(250);
        form->NewBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        // 4 pieces at 250 make 1000 net; 27 percent adds 270, hence 1270 gross. The thousands are
        // grouped by a non-breaking space, so a plain space here would not match.
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("1\u00A0000 Ft"));
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("1\u00A0270 Ft"));
        // The panel is ready for the next line.
        QVERIFY(form->TermekkodEdit->text().isEmpty());
        // Stepping onto the line brings it into the panel; the changed quantity goes back into it.
        form->Tetelek->first();
        // The handler is called directly, so filling the panel does not depend on first() really
        // moving: the set holds a single line.
        form->TetelekAfterScroll();
        QCOMPARE(form->TermekkodEdit->text(), QStringLiteral("SZEK"));
        form->MennyisegEdit->setValue(6);
        form->ModBtn->click();
        // Still one line, so the change replaced it and did not add another; 6 times 250 gives the
        // new net of 1500.
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("1\u00A0500 Ft"));
        form->DelBtn->click();
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("0 Ft"));
    }

    void theIssuerProfileIsChosenForTheDocument() {
        // Leaves only the two profiles inserted next. init() does not clear this table, so they
        // also stay for the tests that run later.
        fx->clear({"szallitotorzs"});
        db().exec(
            "INSERT INTO szallitotorzs (sorszam, megnevezes, leiras) VALUES (1, 'Központ', 'Budapest'), "
            "(2, 'Telephely', 'Győr')");
        auto form = editor(OrderKind::Offer);
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), 1, 100);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("TallozSzallitoForm"), [](QDialog& d) {
            auto& picker = static_cast<TTallozSzallitoForm&>(d);
            // One step down moves from profile 1 to profile 2, and the description beside the list
            // must follow the selection before OK is pressed.
            QTest::keyClick(picker.ProfilList, Qt::Key_Down);
            QCOMPARE(picker.LeirasMemo->toPlainText(), QStringLiteral("Győr"));
            picker.OKBtn->click();
        });
        form->SzallitoiprofilBtn->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // With true the document is saved without the confirmation window, so no dialog is
        // scripted for it.
        const int offer = form->SaveDocument(true);
        QCOMPARE(value("SELECT szallitokod FROM arajanlat WHERE kod = ?", {offer}).toInt(), 2);
    }

    void theConfirmationKeepsPrintingOffWithoutThePrintModule() {
        auto form = editor(OrderKind::Offer);
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), 2, 1000);
        ScriptedDialogs dialogs;
        // The checks run inside the open dialog while SaveDocument(false) waits for it; the click
        // on OkBtn at their end is what lets the save go on.
        dialogs.whenShown(QStringLiteral("AjanlatConfirmForm"), [](QDialog& d) {
            auto& confirm = static_cast<TAjanlatConfirmForm&>(d);
            QCOMPARE(confirm.CimLabel->text(), QStringLiteral("Árajánlat végösszesen"));
            QCOMPARE(confirm.NettoLabel->text(), QStringLiteral("2\u00A0000 Ft"));
            QCOMPARE(confirm.AfaLabel->text(), QStringLiteral("540 Ft"));
            QCOMPARE(confirm.BruttoLabel->text(), QStringLiteral("2\u00A0540 Ft"));
            // The activation box belongs to supplier orders, so it stays hidden for an offer.
            QVERIFY(!confirm.CbAutomataAkt->isVisible());
            // No printer is installed here, because init() has just removed it; both boxes are off
            // and the tooltip gives the reason.
            QVERIFY(!confirm.CheckBox1->isEnabled() && !confirm.CheckBox2->isEnabled());
            QCOMPARE(confirm.CheckBox1->toolTip(),
                     QStringLiteral(
                         "Ez a funkció nem érhető el: a(z) TDMAjanlatNyomt.PrintDocument ablak nem része "
                         "ennek a kiadásnak."));
            confirm.OkBtn->click();
        });
        // The return value is the new document's code, and the first offer in the emptied table
        // gets 1.
        QCOMPARE(form->SaveDocument(false), 1);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->isEnabled());
        // A new document waits for the next offer.
        QCOMPARE(form->Tetelek->recordCount(), 0);
    }

    void cancellingTheConfirmationSavesNothing() {
        auto form = editor(OrderKind::Offer);
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), 2, 1000);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatConfirmForm"),
                          [](QDialog& d) { static_cast<TAjanlatConfirmForm&>(d).btnCancel->click(); });
        // A return of 0 means nothing was saved. The table stays empty and the entered line stays
        // in the editor, so the user can carry on from there.
        QCOMPARE(form->SaveDocument(false), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT count(*) FROM arajanlat").toInt(), 0);
        QCOMPARE(form->Tetelek->recordCount(), 1);
    }

    void closingWithEntriesAsksFirst() {
        auto form = editor(OrderKind::SupplierOrder);
        // One line without a customer is already enough for the closing question.
        form->AddLine(QStringLiteral("SZEK"), 1, 500);
        form->show();
        // Starts at -1, which differs from the 0 reported when the document is thrown away, so a
        // signal sent too early would show.
        int closedWith = -1;
        connect(form.get(), &TAjanlatKeszitesForm::documentClosed, this,
                [&closedWith](int code) { closedWith = code; });
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Confirmation, QString())
                .saying(QStringLiteral("Biztos benne, hogy elveti a megrendelést és bezárja az ablakot?"))
                .answer(mrNo);
            // Answering No must leave the window open and send no signal; the second call below
            // answers Yes and closes it.
            form->CancelBtnClick();
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        QVERIFY(form->isVisible());
        QCOMPARE(closedWith, -1);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QString()).answer(mrYes);
        form->CancelBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!form->isVisible());
        QCOMPARE(closedWith, 0);
        QCOMPARE(value("SELECT count(*) FROM szmegrendeles").toInt(), 0);
    }

    void anInstalledPrintModulePrintsTheSavedDocument() {
        QList<OrderPrintRequest> printed;
        // The printer keeps a reference to the local list, which outlives the editor because it is
        // declared before it.
        OrderDocumentPrinter() = [&printed](const OrderPrintRequest& request) { printed << request; };
        auto form = editor(OrderKind::Confirmation);
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), 1, 1000);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatConfirmForm"), [](QDialog& d) {
            auto& confirm = static_cast<TAjanlatConfirmForm&>(d);
            QCOMPARE(confirm.CheckBox1->text(), QStringLiteral("Visszaigazolás &nyomtatása"));
            // With a printer installed the print box is enabled and already ticked, so a plain OK
            // prints.
            QVERIFY(confirm.CheckBox1->isEnabled() && confirm.CheckBox1->isChecked());
            confirm.EditPeldszam->setText(QStringLiteral("0"));
            // Setting the text does not move the focus, so the exit handler is called directly. It
            // turns 0 copies into 1.
            confirm.EditPeldszamExit();
            QCOMPARE(confirm.EditPeldszam->text(), QStringLiteral("1"));
            confirm.EditPeldszam->setText(QStringLiteral("2"));
            // The second box asks for the PDF and comes back as the pdf flag of the request.
            confirm.CheckBox2->setChecked(true);
            confirm.OkBtn->click();
        });
        const int code = form->SaveDocument(false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(printed.size(), 1);
        QCOMPARE(int(printed[0].kind), int(OrderKind::Confirmation));
        // The request carries the code that SaveDocument returned, so printing works on the stored
        // document.
        QCOMPARE(printed[0].code, code);
        QCOMPARE(printed[0].copies, 2);
        QVERIFY(printed[0].pdf);
    }

    void theActivationDateStaysWithinTheOrdersDates_data() {
        QTest::addColumn<int>("picked");
        QTest::addColumn<bool>("free");
        QTest::addColumn<int>("expected");
        // Days from the issue date; the delivery deadline is 10 days after it.
        QTest::newRow("within") << 4 << false << 4;
        QTest::newRow("before the issue") << -3 << false << 0;
        // With an issue date of 10 March and a deadline of 20 March, 12 days give 22 March. The
        // date goes back to the day of issue, not to the nearest allowed day.
        QTest::newRow("after the deadline") << 12 << false << 0;
        QTest::newRow("any date when free") << 12 << true << 12;
    }
    void theActivationDateStaysWithinTheOrdersDates() {
        QFETCH(int, picked);
        QFETCH(bool, free);
        QFETCH(int, expected);
        // The value "1" lets any date stand; "0" keeps it between issue date and deadline.
        WriteCompanySetting(QStringLiteral("Szallmegrend aktivalasa korlatozott datum"),
                            free ? QStringLiteral("1") : QStringLiteral("0"));
        auto form = editor(OrderKind::SupplierOrder);
        const QDate issued(2026, 3, 10);
        form->KeltDt->setDate(issued);
        form->HataridoDt->setDate(issued.addDays(10));
        TAjanlatConfirmForm& confirm = *form->ConfirmForm;
        // The confirmation is used here without SaveDocument, so the test links it to its editor
        // and calls FormShow itself.
        confirm.OwnerEditor = form.get();
        // Declared after form, so it runs first on leaving and the link is cut while the editor
        // still exists, even after a failed check.
        const test::Finally owner([&confirm] { confirm.OwnerEditor = nullptr; });
        confirm.FormShow();
        QCOMPARE(confirm.AktivPicker->date(), issued);
        confirm.AktivPicker->setDate(issued.addDays(picked));
        // Setting the date corrects it at once, so the picker already holds the final day when it
        // is read back.
        QCOMPARE(confirm.AktivPicker->date(), issued.addDays(expected));
    }

    void activationWhileSavingFollowsTheRight_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<double>("ordered");
        QTest::addColumn<double>("incoming");
        // The 3 ordered pieces are counted in one of two columns: in beerkezo once the order is
        // activated, in megrendelt while it is not.
        QTest::newRow("with the right") << true << 0.0 << 3.0;
        QTest::newRow("without the right") << false << 3.0 << 0.0;
    }
    void activationWhileSavingFollowsTheRight() {
        QFETCH(bool, right);
        QFETCH(double, ordered);
        QFETCH(double, incoming);
        if (!right)
            deniedRights << QStringLiteral("MEGRENDELES_AKTIVALAS");
        auto form = editor(OrderKind::SupplierOrder);
        form->SetCustomer(customer);
        form->AddLine(QStringLiteral("SZEK"), 3, 700);
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AjanlatConfirmForm"), [right](QDialog& d) {
            auto& confirm = static_cast<TAjanlatConfirmForm&>(d);
            QVERIFY(confirm.CbAutomataAkt->isVisible());
            QCOMPARE(confirm.CbAutomataAkt->isEnabled(), right);
            // With the right, activation is ticked from the start, so pressing OK alone activates
            // the order; without it the box is shown but cannot be changed.
            QCOMPARE(confirm.CbAutomataAkt->isChecked(), right);
            QCOMPARE(confirm.AktivPicker->isEnabled(), right);
            confirm.OkBtn->click();
        });
        const int order = form->SaveDocument(false);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(value("SELECT aktivalas IS NOT NULL FROM szmegrendeles WHERE kod = ?", {order}).toBool(),
                 right);
        // Read without a condition: the table was emptied before the test and the order has one
        // product.
        QCOMPARE(value("SELECT megrendelt FROM rakkeszm").toDouble(), ordered);
        QCOMPARE(value("SELECT beerkezo FROM rakkeszm").toDouble(), incoming);
    }

    void everyTextOfTheWindowsHasItsRows() {
        // Only the rows of the orders directory are taken, so a window text whose row stands
        // elsewhere counts as missing here.
        const QList<test::LanguageRow> rows =
            test::ReadLanguageSource({QStringLiteral(CV_LANG_DIR "/orders")});
        auto form = editor(OrderKind::Offer);
        QStringList missing = test::MissingLanguageRows(form.get(), rows);
        missing << test::MissingLanguageRows(form->ConfirmForm, rows);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
        const QStringList wrong = test::UntranslatedMessageRows(rows);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The save confirmation of each kind shows its print box whole beside the copies field in each
    // language ("Auftragsbestätigung drucken", "Quotation printout"), printing on or off.
    void theSaveConfirmationShowsItsPrintBoxWhole_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("printing");
        // Three languages, each with printing off and on, give six rows, and each row goes through
        // the three kinds of document.
        for (const char* language : {"LAN1", "LAN2", "LAN3"})
            for (const bool printing : {false, true})
                QTest::addRow("%s, printing %s", language, printing ? "on" : "off")
                    << QString::fromLatin1(language) << printing;
    }
    void theSaveConfirmationShowsItsPrintBoxWhole() {
        QFETCH(QString, language);
        QFETCH(bool, printing);
        // When printing is off nothing has to be removed, as init() has already done it for this
        // row.
        if (printing)
            OrderDocumentPrinter() = [](const OrderPrintRequest&) {};
        useLanguage(language);
        const test::Finally hungarian([] { useLanguage(QStringLiteral("LAN1")); });
        // Cut texts are collected over the three kinds and judged once at the end, so one run
        // reports them together.
        QStringList cut;
        for (const OrderKind kind : {OrderKind::Offer, OrderKind::Confirmation, OrderKind::SupplierOrder}) {
            auto form = editor(kind);
            form->SetCustomer(customer);
            form->AddLine(QStringLiteral("SZEK"), 2, 1000);
            form->show();
            // The link to the editor has to stand before show(), because the confirmation takes
            // its texts and totals from that editor.
            form->ConfirmForm->OwnerEditor = form.get();
            form->ConfirmForm->show();
            // Lets the pending layout and paint events run first, since text can be measured
            // against its widget only at the final size.
            QCoreApplication::processEvents();
            for (const QString& text : test::CutTexts(form->ConfirmForm))
                cut << form->ConfirmForm->CheckBox1->text() + QStringLiteral(": ") + text;
            form->ConfirmForm->hide();
            form->ConfirmForm->OwnerEditor = nullptr;
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    void theWindowsReadInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("supplierLabel");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("magyar") << "LAN1"
                                << "Árajánlat készítése"
                                << "Szállító:"
                                << "A(z) 2. tételnél nincs megadva termék vagy mennyiség.";
        QTest::newRow("English") << "LAN2"
                                 << "New quotation"
                                 << "Supplier:"
                                 << "Item 2 has no product or quantity.";
        QTest::newRow("Deutsch") << "LAN3"
                                 << "Neues Angebot"
                                 << "Lieferant:"
                                 << "Bei Posten 2 fehlt das Produkt oder die Menge.";
    }
    void theWindowsReadInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QFETCH(QString, supplierLabel);
        QFETCH(QString, refusal);
        // The language is switched before the editor is built, so the window is created with the
        // translated texts.
        useLanguage(language);
        const test::Finally hungarian([] { useLanguage(QStringLiteral("LAN1")); });
        auto form = editor(OrderKind::Offer);
        form->show();
        QCoreApplication::processEvents();
        QCOMPARE(form->windowTitle(), caption);
        // Only the text is checked: the message is formatted directly with item number 2, without
        // provoking the refusal.
        QCOMPARE(Msg::MSG_AJANLAT_URES_TETEL.format(2), refusal);
        // Pictures are written only when the variable names a directory; the checks do not depend
        // on it.
        const QString shots = qEnvironmentVariable("CV_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            form->grab().save(
                QDir(shots).filePath(QStringLiteral("AjanlatKeszitesForm_%1.png").arg(language)));
        // The same open window is switched over, so this also shows that the partner's label
        // follows a later change of mode.
        form->SetSupplierOrderMode(true);
        QCOMPARE(form->lblVevo->text(), supplierLabel);
        form->ConfirmForm->OwnerEditor = form.get();
        // The guard refers to form and is declared after it, so it unlinks the confirmation before
        // the editor is destroyed.
        const test::Finally owner([&form] { form->ConfirmForm->OwnerEditor = nullptr; });
        form->ConfirmForm->show();
        QCoreApplication::processEvents();
        if (!shots.isEmpty())
            form->ConfirmForm->grab().save(
                QDir(shots).filePath(QStringLiteral("AjanlatConfirmForm_%1.png").arg(language)));
        form->ConfirmForm->hide();
        form->hide();
    }
};

CV_TEST_MAIN(TestOfferEditorWindow)
#include "test_offereditorwindow.moc"
