// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window on a company schema: opened by the invoice action after its right check,
// a customer and products chosen in the lookup browser, lines entered field by field with the
// footer following, a line refused by the working stock, OK through the confirmation into one
// transaction and the reset for the next invoice, the refusals before any write, the new-number
// notice, the date guard, and the close question.
#include "InvoiceEditorSteps.h"
#include "common/ActionRegistry.h"
#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/DataSetTableModel.h"
#include "common/IListTabHost.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/TGyorsSzuresForm.h"
#include "common/TTallozForm.h"
#include "common/TUzenetForm.h"
#include "customers/CustomerTargets.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/links/TfrmHiperlinkInput.h"
#include "invoicing/InvoicingTargets.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "products/ProductTargets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "shell/ActionDispatcher.h"
#include "shell/MainActionTable.h"
#include "shell/WindowRegistry.h"
#include "support/BadEntries.h"
#include "support/ManualTimers.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"
#include "support/WindowTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

using namespace cv;
using cv::test::addLine;
using cv::test::browse;
using cv::test::confirm;
using cv::test::ManualTimers;
using cv::test::ScriptedDialogs;
using cv::test::type;

namespace {

// One object plays both interfaces the ActionDispatcher needs, so a test can drive the invoice
// actions without a main window. HasRight and SetBusy carry state that the tests set or read; the
// other members answer with fixed values or do nothing.
class Host : public IActionHost, public IListTabHost {
public:
    // Names of the rights this host refuses. HasRight is the negation of a lookup here, so an
    // empty list grants everything; a test adds a name to deny it and clears the list to grant it
    // again.
    QStringList denied;
    // Written through SetBusy and read back by the tests: it is expected true while an opened
    // invoice window stands and false after the currency choice was cancelled.
    bool busy = false;
    void NoteActionUse(QAction*) override {}
    bool IsBusy() const override { return busy; }
    void SetBusy(bool b) override { busy = b; }
    bool HasRight(const QString& right) override { return !denied.contains(right); }
    bool IsAdministrator() const override { return false; }
    bool IsLoggedIn() const override { return true; }
    // Returning itself keeps the tab host alive exactly as long as the action host, so a test has
    // one object to declare before its dispatcher.
    IListTabHost& TabHost() override { return *this; }
    QTabWidget* PageControl() override { return &tabs; }
    void PrepareListTab(QWidget*) override {}
    void ListDataSetOpened(QWidget*, DataSet&) override {}
    void ListWindowClosed(QWidget*) override {}
    // Held by value while PageControl hands out its address, so that pointer is good only as long
    // as the Host lives. Being a widget, it also needs the application object to exist before a
    // Host is made.
    QTabWidget tabs;
};

// Invoice numbers in these tests read serial/year, for example 1/ followed by the current year.
// The expected texts are built from the clock, so they hold in any year the tests run.
QString year() {
    return QString::number(QDate::currentDate().year());
}

} // namespace

// The cases share one database fixture. init() puts back the document tables, the chair's stock
// and three settings before each case; whatever else a case changes, such as currencies, clerks,
// rights or language settings, it has to take back itself, which the scope guards do even when a
// check returns early.
class TestSzamlaKeszitesForm : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Codes of the rows seeded by initTestCase: a customer with the price ratio 90, a chair at
    // 1000 with 5 in stock and a service at 500. Zero means not seeded yet, and chooseCustomer
    // relies on that by taking 0 as "the usual customer".
    int customer = 0, chair = 0, service = 0;

    DbConnection& db() { return fx->db(); }
    // The table name is joined into the SQL text because a name cannot be a bound parameter, so
    // pass literals from the test code and nothing else.
    int count(const char* table) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt();
    }
    // The returned pointer owns the window, which goes with the scope of the test. Cases that
    // start through the dispatcher get a plain pointer from Existing() instead and must close the
    // window and wait until it is gone.
    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    // The main window's invoice actions for one function, taken back when it ends, however it ends.
    [[nodiscard]] static auto invoicingTargets() {
        // The targets are registered at the call, and the guard returned below takes them back
        // when it is destroyed. A caller that dropped the result would unregister them at the end
        // of the same statement, which is why the function is nodiscard.
        RegisterInvoicingTargets();
        return test::Finally([] {
            for (const char* action :
                 {"Szamlameghiv", "ElolegSzamlaMeghiv", "KeziSzamlaMeghiv", "BejovoSzamlaMeghiv"})
                ActionTargets().unregisterTarget(QLatin1String(action));
        });
    }
    // The new-product action of the editor for one function.
    [[nodiscard]] static auto productTargets() {
        // The target is registered under the name ActUjtermek, while the window's own action
        // member is spelled ActUjTermek; the name given to unregisterTarget is the registry's
        // spelling.
        products::RegisterProductTargets();
        return test::Finally([] { ActionTargets().unregisterTarget(QStringLiteral("ActUjtermek")); });
    }
    // What typing into the customer field opens, answered: the quick filter shows what was typed
    // (into `opened`), takes the further text and narrows the list; the browser shows its names (into
    // `listed`) and takes its current row.
    static void narrowCustomers(ScriptedDialogs& dialogs, const QString& further, QString& opened,
                                QStringList& listed) {
        // This handler runs later, when the key is pressed. `further` is therefore captured by
        // copy, since callers pass a temporary that is gone by then, while `opened` and `listed`
        // are written through references and must still be alive at that moment.
        dialogs.whenShown(QStringLiteral("GyorsSzuresForm"), [&, further](QDialog& d) {
            auto& filter = static_cast<TGyorsSzuresForm&>(d);
            // Read before anything more is typed: this is the text the quick filter was opened
            // with, and the next line adds to it. With the key m and the further text é the filter
            // goes from "m" to "mé".
            opened = filter.SText->text();
            test::TypeText(filter.SText, further);
            // The filter's timer is fired by hand instead of being waited for, so a caller must
            // hold a ManualTimers object while the dialogs run.
            QVERIFY(ManualTimers::Fire(&filter, "Timer1"));
            filter.Button1->click();
        });
        // The browser comes after the quick filter. Clearing `listed` first lets a caller put a
        // marker into it and tell a browser that opened with no rows from one that never opened.
        dialogs.whenShown(QStringLiteral("TallozForm"), [&](QDialog& d) {
            auto& browser = static_cast<TTallozForm&>(d);
            DataSet& list = *browser.BrowseDataSet();
            listed.clear();
            for (int row = 0; row < list.recordCount(); ++row)
                listed << list.valueAt(row, list.fieldByName(QStringLiteral("nev"))).toString();
            // Takes whatever row is current. The loop above reads the names by row index and calls
            // neither first() nor next(), so it does not choose the row itself.
            browser.RendbenBtn->click();
        });
    }
    // Without a code, or with 0, the seeded customer is chosen; a case with its own buyer passes
    // that buyer's code.
    void chooseCustomer(TSzamlaKeszitesForm& form, ScriptedDialogs& dialogs, int which = 0) {
        test::chooseCustomer(form, dialogs, which ? which : customer);
    }

    // The invoice actions registered and the euro in use at 400 today; the guard takes both back
    // (and closes an invoice window left open).
    auto euroInUse() {
        // Sets up at the call and undoes it in the returned guard, so the result must be kept in a
        // variable for as long as the euro is needed. A discarded result would delete the currency
        // before the test used it.
        RegisterInvoicingTargets();
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        // The rate carries today's date because a new invoice is dated today; the case that
        // chooses the euro expects exactly this 400 as the document's rate.
        fx->insert(
            "arfolyam",
            {{"valutakod", 2}, {"datum", QDate::currentDate().toString(Qt::ISODate)}, {"arfolyam", 400.0}});
        // The rates go before the currency they refer to. An invoice window that a failed check
        // left open is closed here too, before its actions are unregistered, so that the next case
        // does not find it through Existing().
        return qScopeGuard([this] {
            db().exec("DELETE FROM arfolyam");
            db().exec("DELETE FROM valuta WHERE valutakod = 2");
            if (TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing())
                form->close();
            for (const char* a :
                 {"Szamlameghiv", "ElolegSzamlaMeghiv", "KeziSzamlaMeghiv", "BejovoSzamlaMeghiv"})
                ActionTargets().unregisterTarget(QLatin1String(a));
        });
    }

    // Screws M8 with the stock given, and a set of two screws; both go when the function ends.
    struct Screws {
        // Filled by screwsInStock with the codes of the rows it made; the zeros stand until then.
        int screw = 0, set = 0, buyer = 0;
    };
    // Creates its own products and buyer so that a case can choose the stock freely, and returns
    // the guard that deletes them. Declare the guard before the window: locals are destroyed in
    // reverse order, so the window is then gone before its products are.
    [[nodiscard]] auto screwsInStock(Screws& made, double stock) {
        made.screw = fx->product("M8", "Csavar M8", {{"netto1", 1000}, {"mennyiseg", stock}});
        // The set is a service made of components and gets no stock row of its own. Selling it
        // draws on the screws through the row below: two sets take 2 x 2 = 4 screws.
        made.set = fx->product("M8KESZLET", "Csavarkészlet",
                               {{"netto1", 2500}, {"kesztermek", 1}, {"szolgaltatas", 1}});
        fx->insert("alkatreszek",
                   {{"kesztermekkod", made.set}, {"alkatreszkod", made.screw}, {"mennyiseg", 2}});
        // The stock is kept in two places, per warehouse here and as a total with the product
        // above, and both start from the same figure.
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", made.screw}, {"mennyiseg", stock}});
        // A buyer of list prices, whose invoice starts without a discount.
        made.buyer = fx->customer("Csavaros Bt.", {{"arszazalek", 100}, {"orszag", ""}});
        // `made` is captured by copy, so the guard still knows the codes it has to delete even if
        // the caller's struct is changed later. The component row and the dependent ugyfel2, aru3
        // and aru2 rows go before the main rows with the same codes.
        return test::Finally([this, made] {
            for (const char* table : {"ugyfel2", "ugyfel1"})
                db().exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(QLatin1String(table)),
                          {made.buyer});
            db().exec("DELETE FROM alkatreszek WHERE kesztermekkod = ?", {made.set});
            for (const char* table : {"aru3", "aru2", "aru1"})
                db().exec(QStringLiteral("DELETE FROM %1 WHERE kod IN (?, ?)").arg(QLatin1String(table)),
                          {made.screw, made.set});
        });
    }
    // The confirmation's discount box takes 10 % as a further discount, then OK; the figures the
    // confirmation showed after the discount go into `shown`.
    void furtherDiscountOfTen(ScriptedDialogs& dialogs, QString& shown, bool ok = true) {
        // Both handlers are set up before the caller presses OK. The discount question is the
        // inner dialog: it opens out of the confirmation's own handler, when the discount box is
        // left, and must be answered before the figures can be read.
        dialogs.whenShown(QStringLiteral("OsszesitettEngedmenyKonfirmForm"), [](QDialog& d) {
            // The "further discount" choice is only checked, not clicked, because it is expected
            // to be the preset one. The case that replaces the customer's discount has to choose
            // rbCserelve itself.
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("rbTovabbi"))->isChecked());
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&dialogs, &shown, ok](QDialog& d) {
            auto& confirmForm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            dialogs.allow(QStringLiteral("MSG_FRISSITI_AZ_ERTEK_SZOVEGES_LEIRASAT"), mrNo);
            // setText emits no editingFinished, so leaving the box is signalled by hand in the
            // next line; without that the new discount would not be taken over.
            confirmForm.DBEdit1->setText(QStringLiteral("10"));
            emit confirmForm.DBEdit1->editingFinished();
            // Read after the discount dialog has closed and before the button is pressed, so these
            // are the recalculated figures, net first: 2 screws at 1000 less 10 % give "1 800 Ft /
            // 2 286 Ft". With `ok` false the confirmation is cancelled instead.
            shown = confirmForm.NettoLabel->text() + QStringLiteral(" / ") + confirmForm.BruttoLabel->text();
            (ok ? confirmForm.OKBtn : confirmForm.CancelBtn)->click();
        });
    }

private slots:
    // Runs once for the whole class. The locale is set first because the expected texts use
    // Hungarian formatting, such as "10,00 %" and "2 700 Ft".
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        // Cash, code 2: due on the day of issue, can be settled at once and is rounded to 5. The
        // case about the settled-on-issue question depends on these three columns.
        fx->insert(
            "fizmod",
            {{"kod", 2}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}, {"kerekit05", 1}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        // A price ratio of 90 means the customer pays 90 % of the list price, so the lines of this
        // customer start with a discount of 10 %. Most of the expected amounts below contain it.
        customer = fx->customer("Vevő Kft.", {{"arszazalek", 90}, {"orszag", ""}});
        db().exec("UPDATE ugyfel1 SET irszam = '1011', varos = 'Budapest', utca = 'Fő utca 1.' WHERE kod = ?",
                  {customer});
        // The chair has stock and the service has none to keep, so a case can pick a line that the
        // stock check concerns or one that it does not.
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}, {"mennyiseg", 5}});
        service = fx->product("SZERELES", "Szerelés", {{"netto1", 500}, {"szolgaltatas", 1}});
        // The session is global to the process. Every right is granted here, and a case that
        // narrows HasRight must put this permissive function back.
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    // The session outlives this class, so its callback is taken out before the fixture goes.
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    // With the document tables empty the next invoice number is 1 again, which is why so many
    // cases can expect 1/year. The chair's stock goes back to 5 both per warehouse and in the
    // product's total.
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "bejovo", "bkiegy"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 5}});
        db().exec("UPDATE aru2 SET mennyiseg = 5 WHERE kod = ?", {chair});
        // Without this a closing window would ask whether to drop the invoice, and each case would
        // have to script an answer. The case about that question sets the value to 1 itself.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
        // Stock may not go below zero unless a case allows it. Resetting the setting here undoes
        // the change made by the case about the components window.
        fx->setting("Raktarkeszlet mehet minuszba", "0");
        // The print of the save has its own test; these invoices are not printed.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
    }

    void theInvoiceActionOpensTheEditorAfterItsRight() {
        const auto targets = invoicingTargets();
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        // Declared after the targets, the host and the dispatcher, so it is destroyed first: an
        // invoice window still open at the end closes while the things it was opened with still
        // exist.
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        const ActionSpec* spec = FindMainAction(QStringLiteral("Szamlameghiv"));
        QVERIFY(spec);
        host.denied << QStringLiteral("SZAMLA_KIALLITAS");
        {
            // The refused attempt gets its own scripted dialogs in its own block, so the warning
            // expected there cannot be mistaken for one in the permitted attempt that follows.
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Warning, "MSG_MUVELETHEZ_NINCS_ENGEDELY");
            QCOMPARE(dispatcher.execute(*spec, nullptr, nullptr), ActionOutcome::NoRight);
            QCOMPARE(dialogs.last().text,
                     QStringLiteral("A kiválasztott művelethez nincs engedélye. További "
                                    "információért, kérem lépjen kapcsolatba a rendszergazdával!"));
            // The outcome NoRight alone would not show that nothing was opened, so the absence of
            // the window is checked as well.
            QVERIFY(!TSzamlaKeszitesForm::Existing());
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        host.denied.clear();
        QCOMPARE(dispatcher.execute(*spec, nullptr, nullptr), ActionOutcome::Done);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->isVisible());
        // The host stays busy after the action has returned, because the opened invoice window is
        // still there.
        QVERIFY(host.busy);
        QVERIFY(form->IsOrdinaryOutgoingInvoice());
        QCOMPARE(form->windowTitle(), QStringLiteral("1/%1 sorszámú számla kiállítása").arg(year()));
        // The casts do two checks at once: the datasets exist, and they are in-memory ones, so
        // editing the header, the lines and the working stock does not write to the database.
        QVERIFY(qobject_cast<MemDataSet*>(form->Fejlec) && qobject_cast<MemDataSet*>(form->Tetelek) &&
                qobject_cast<MemDataSet*>(form->SegedRakkesz));
        // The advance action opens the same window for an advance invoice.
        form->close();
        // The window may go only after pending events have run, so the check is repeated through
        // the event loop instead of being made once.
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    void severalCurrenciesAskTheCurrencyBeforeTheEditor() {
        const auto targets = invoicingTargets();
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        // The guard comes right after the currency was added, so a failed check further on cannot
        // leave a second currency behind; with one there, later cases that open an invoice through
        // its action would be asked for a currency.
        const test::Finally euros([this] {
            db().exec("DELETE FROM arfolyam");
            db().exec("DELETE FROM valuta WHERE valutakod = 2");
        });
        fx->insert(
            "arfolyam",
            {{"valutakod", 2}, {"datum", QDate::currentDate().toString(Qt::ISODate)}, {"arfolyam", 400.0}});
        fx->setting("Alapertelmezett valuta", "1");
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        const ActionSpec* spec = FindMainAction(QStringLiteral("Szamlameghiv"));
        QVERIFY(spec);
        {
            // Cancelling the currency choice cancels the invoice.
            ScriptedDialogs dialogs;
            // Handlers are set before the action runs, because the dialog is modal and execute()
            // returns only after it has been answered.
            dialogs.whenShown("ValutaValasztForm",
                              [](QDialog& d) { static_cast<TValutaValasztForm&>(d).CancelBtn->click(); });
            QCOMPARE(dispatcher.execute(*spec, nullptr, nullptr), ActionOutcome::Cancelled);
            // A cancelled choice must not leave the host marked busy, as no window exists that
            // could free it later.
            QVERIFY(!host.busy);
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        ScriptedDialogs dialogs;
        dialogs.whenShown("ValutaValasztForm", [](QDialog& d) {
            auto& w = static_cast<TValutaValasztForm&>(d);
            // The entry is looked up by its text, so the test does not depend on the order of the
            // currencies. Setting the index in code does not count as a user's choice in the combo
            // box, so its click handler is called by hand afterwards.
            w.ValutaCombo->setCurrentIndex(w.ValutaCombo->findText("EUR"));
            w.ValutaComboClick();
            w.OKBtn->click();
        });
        QCOMPARE(dispatcher.execute(*spec, nullptr, nullptr), ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form);
        // The choice has to arrive in the window as the currency's code together with the rate
        // stored for today, 400.
        QCOMPARE(form->CurrencyCode, 2);
        QCOMPARE(form->DocumentRate, 400.0);
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // A new invoice is written in its currency's language: the language box shows it and the
    // header keeps it; the base currency's invoice stays in the base language.
    void aNewInvoiceTakesItsCurrencysLanguage_data() {
        // The second column is the text expected in the language box. An empty text stands for the
        // base language, and the test derives the header value from it: "0" when empty, "1"
        // otherwise.
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("shown");
        QTest::newRow("euro in English") << "EUR"
                                         << "english";
        QTest::newRow("forint") << "Ft"
                                << "";
    }
    void aNewInvoiceTakesItsCurrencysLanguage() {
        QFETCH(QString, currency);
        QFETCH(QString, shown);
        const auto euro = euroInUse();
        // The euro is tied to language 1, and the setting below names that language. It is stored
        // as "English" while the box is expected to show "english", so the comparison is with the
        // lower-case form.
        db().exec("UPDATE valuta SET nyelv = 1 WHERE valutakod = 2");
        fx->setting("Nyelv1", "English");
        // Under Hungarian residence the languages are listed with "Magyar/" in front, as a later
        // case checks. It is switched off here so that the plain name can be compared, and the
        // guard switches it on again.
        fx->setting("Magyar illetoseg", "0");
        const auto residence = qScopeGuard([this] { fx->setting("Magyar illetoseg", "1"); });
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        ScriptedDialogs dialogs;
        dialogs.whenShown("ValutaValasztForm", [currency](QDialog& d) {
            auto& w = static_cast<TValutaValasztForm&>(d);
            w.ValutaCombo->setCurrentIndex(w.ValutaCombo->findText(currency));
            w.ValutaComboClick();
            w.OKBtn->click();
        });
        QCOMPARE(dispatcher.execute(*FindMainAction(QStringLiteral("Szamlameghiv")), nullptr, nullptr),
                 ActionOutcome::Done);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form);
        QCOMPARE(form->Inyelvcombo->currentText(), shown);
        QCOMPARE(form->Fejlec->fieldByName("NYELV").asString(), shown.isEmpty() ? "0" : "1");
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // A new invoice takes the department and job numbers of the CRM clerk the logged-in user is; a
    // user who is no clerk leaves them empty.
    void aNewInvoiceTakesTheClerksDepartmentAndJob_data() {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("numbers");
        // The login is written in lower case while the clerk's row holds ANNA, so the row also
        // checks that the match ignores case. The clerk's numbers 3 and 7 are joined to "3/7"; for
        // bela both labels are empty and only the slash remains.
        QTest::newRow("a clerk") << "anna"
                                 << "3/7";
        QTest::newRow("no clerk") << "bela"
                                  << "/";
    }
    void aNewInvoiceTakesTheClerksDepartmentAndJob() {
        QFETCH(QString, login);
        QFETCH(QString, numbers);
        // Clerks already in the table are removed first, so that the one inserted next is the only
        // possible match.
        db().exec("DELETE FROM crm_ugyintezo");
        fx->insert("crm_ugyintezo", {{"kod", 5},
                                     {"nev", "Kiss Anna"},
                                     {"mobiltelefon", ""},
                                     {"telefon", ""},
                                     {"beosztas", 1},
                                     {"email", ""},
                                     {"alap_megkertipus", 1},
                                     {"loginname_id", "ANNA"},
                                     {"reszlegszam", 3},
                                     {"munkaszam", 7},
                                     {"aktiv", 1}});
        // The login name lives in the fixture's shared data module, so the old value is kept and
        // copied into the guard; later cases see the user they started with.
        const QString before = fx->dm().LoggedInUserName;
        fx->dm().LoggedInUserName = login;
        const auto restore = qScopeGuard([this, before] {
            fx->dm().LoggedInUserName = before;
            db().exec("DELETE FROM crm_ugyintezo");
        });
        // The user must be changed before this call, as the labels are read straight after opening
        // with no further step in between.
        auto form = open();
        QCOMPARE(form->ReszlegLabel->text() + "/" + form->MunkaszamLabel->text(), numbers);
    }

    // The currency window asks the rate of the VAT amount ("ÁFA árfolyam:") for an ordinary or an
    // advance invoice only; a manual and an incoming invoice take the document's rate.
    void theVatRateIsAskedForOrdinaryAndAdvanceInvoicesOnly_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("asked");
        QTest::newRow("ordinary") << "Szamlameghiv" << true;
        QTest::newRow("advance") << "ElolegSzamlaMeghiv" << true;
        QTest::newRow("manual") << "KeziSzamlaMeghiv" << false;
        QTest::newRow("incoming") << "BejovoSzamlaMeghiv" << false;
    }
    void theVatRateIsAskedForOrdinaryAndAdvanceInvoicesOnly() {
        QFETCH(QString, action);
        QFETCH(bool, asked);
        // The second currency is what makes the currency window appear at all, and this window is
        // the subject of the test.
        const auto euro = euroInUse();
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        const ActionSpec* spec = FindMainAction(action);
        QVERIFY(spec);
        ScriptedDialogs dialogs;
        // Starts as the opposite of the expected value. If the currency window never opened,
        // `shown` would keep it and the last comparison would fail instead of passing by chance.
        bool shown = !asked;
        dialogs.whenShown("ValutaValasztForm", [&shown](QDialog& d) {
            auto& w = static_cast<TValutaValasztForm&>(d);
            w.ValutaCombo->setCurrentIndex(w.ValutaCombo->findText("EUR"));
            w.ValutaComboClick();
            // Visibility has to be read while the dialog is open, since a child of a closed window
            // counts as not visible. Choosing the euro first matters, because the rate concerns a
            // foreign currency.
            shown = w.AfaArfolyamLabel->isVisible();
            // Cancelling keeps the case short for all four actions: no invoice window opens, so
            // there is nothing to close afterwards.
            w.CancelBtn->click();
        });
        QCOMPARE(dispatcher.execute(*spec, nullptr, nullptr), ActionOutcome::Cancelled);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, asked);
    }

    void aLineFollowsTheCustomerAndTheFooterFollowsTheLine() {
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        // The address block is put together from the customer's name, town, street and postcode,
        // in this order, each ended by a carriage return and line feed.
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(),
                 QStringLiteral("Vevő Kft.\r\nBudapest\r\nFő utca 1.\r\n1011\r\n"));
        // Three chairs at 1000 are 3000; less 10 % the net is 2700, VAT at 27 % is 729 and the
        // gross 3429. The footer shows this while the line is still being edited.
        addLine(*form, dialogs, chair, "3");
        // The customer's price ratio of 90 gives 10 % off the list price of 1000.
        QCOMPARE(form->SorengedmenyEdit->text(), QStringLiteral("10,00 %"));
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("2 700 Ft"));
        QCOMPARE(form->OsszAfa->text(), QStringLiteral("729 Ft"));
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("3 429 Ft"));
        // The stock figure shows what stays after the quantity typed.
        QCOMPARE(form->RakkeszLabel->text(), QStringLiteral("2 db"));
        // Stores the current line and starts a new one at the end, so the count becomes 2: the
        // stored line and the empty new one. The new line has no product yet, hence the stock
        // figure of 0.
        form->NewBtnClick(false);
        QCOMPARE(form->Tetelek->recordCount(), 2);
        QCOMPARE(form->RakkeszLabel->text(), QStringLiteral("0 db"));
        // The service at 500 less 10 % adds 450 and its VAT of 122 while it is edited.
        addLine(*form, dialogs, service, "1");
        // 450 at 27 % is 121.5 and rounds to 122, so the service adds 572 to the 3429 of the
        // chairs: 4001.
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("4 001 Ft"));
        // The net field holds the amount before the discount. Typing 500, which the service costs
        // anyway, therefore leaves 450 after the discount and a total of 2700 + 450 = 3150.
        type(form->NettoEdit, "500");
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("3 150 Ft"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // On a window as narrow as a small laptop's screen leaves it, the figures after the discount show
    // whole under the discount field.
    void theFiguresAfterTheDiscountShowWholeOnANarrowWindow() {
        auto form = open();
        form->resize(900, 700);
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        // The quantity is far above the stock of 5 but is not refused here, because the line is
        // only typed and never stored. It is chosen for its long figures: 3000 x 1000 less 10 % is
        // 2 700 000.
        addLine(*form, dialogs, chair, "3000");
        // Lets the resize and the new text reach the layout before the label's place is measured;
        // otherwise the check could look at the old geometry.
        QCoreApplication::processEvents();
        // Number formatting may put no-break spaces between the digit groups. They are replaced by
        // plain ones so that the expected text can be written with an ordinary space.
        QCOMPARE(form->KedvezmenyesSorLabel->text().replace(QChar(0x00A0), QLatin1Char(' ')),
                 QStringLiteral("Engedménnyel: nettó 2 700 000 Ft, áfa 729 000 Ft, bruttó 3 429 000 Ft"));
        const QStringList cut = test::CutTexts(form.get()).filter(QStringLiteral("KedvezmenyesSorLabel"));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A line of three chairs at 1 000 less the customer's 10 % shows its figures after the discount in
    // the grid and under the discount while it is typed and once stored, as the totals add them.
    void aLineShowsItsFiguresAfterItsDiscount() {
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "3");
        // Finds the cells by column title, not by position, so a rearranged grid does not break
        // the test. It reads the model's first row and returns the values in the order in which
        // the columns stand.
        const auto gridFigures = [&form] {
            QStringList cells;
            const QList<GridColumn> columns = form->TetelekGrid->columns();
            const QAbstractItemModel& grid = *form->TetelekGrid->model();
            for (int c = 0; c < columns.size(); ++c)
                if (QStringList{"Nettó", "Áfaérték", "Bruttó"}.contains(columns[c].title))
                    cells << grid.index(0, c).data().toString().replace(QChar(0x00A0), QLatin1Char(' '));
            return cells;
        };
        const QString below = QStringLiteral("Engedménnyel: nettó 2 700 Ft, áfa 729 Ft, bruttó 3 429 Ft");
        QCOMPARE(form->KedvezmenyesSorLabel->text(), below);
        QCOMPARE(gridFigures(), (QStringList{"2 700 Ft", "729 Ft", "3 429 Ft"}));
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("2 700 Ft"));
        form->NewBtnClick(false);
        // The label follows the current line: the new line has no product, so there are no figures
        // to show.
        QVERIFY(form->KedvezmenyesSorLabel->text().isEmpty());
        // The empty new line dropped, back on the stored one.
        QVERIFY(form->DeleteCurrentItem());
        // Moving back to the stored line must bring the same label and the same cells as during
        // typing. This shows that the discounted figures come from the stored data too and not
        // just from the edit fields.
        form->Tetelek->first();
        QCOMPARE(form->KedvezmenyesSorLabel->text(), below);
        QCOMPARE(gridFigures(), (QStringList{"2 700 Ft", "729 Ft", "3 429 Ft"}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aSecondLineBeyondTheStockIsRefused() {
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        // Takes 3 of the 5 chairs. The stock that the second line is checked against is therefore
        // 2, although nothing has been written to the database yet.
        addLine(*form, dialogs, chair, "3");
        form->NewBtnClick(false);
        addLine(*form, dialogs, chair, "3");
        // The refusal is expected at storing, not at typing: the second quantity of 3 was entered
        // above without a message.
        dialogs.expect(DialogKind::Warning, "MSG_KONYVELHETO_MENNYISEG");
        form->NewBtnClick(false);
        QCOMPARE(dialogs.last().text, QStringLiteral("Könyvelhető mennyiség: 2"));
        // The refused line stays in editing; the stored one is the only row.
        QVERIFY(form->Tetelek->isEditing());
        // The count includes the line still in editing, so 2 means one stored line and the refused
        // one. After its quantity is lowered to the 2 that are left, the line is stored and the
        // count rises to 3 with the next empty line.
        QCOMPARE(form->Tetelek->recordCount(), 2);
        type(form->MennyisegEdit, "2");
        form->NewBtnClick(false);
        QCOMPARE(form->Tetelek->recordCount(), 3);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A kit as the product editor stores it (a service with components) takes its components from
    // the line panel's stock figure however it comes onto the line: T001 x2, a kit of 2 x T001, T001
    // x1 leave 5 of 10, the figure the server holds after the save.
    void aKitLineTakesItsComponentsFromTheStockFigure_data() {
        QTest::addColumn<bool>("typedCode");
        QTest::newRow("chosen in the browser") << false;
        QTest::newRow("code typed into the product-number field") << true;
    }
    void aKitLineTakesItsComponentsFromTheStockFigure() {
        QFETCH(bool, typedCode);
        // The test runs once per data row against the same database. The products made in the
        // first run are found by their codes in the second, so they are created only when the
        // lookup gives 0.
        int tool = db().scalar("SELECT kod FROM aru1 WHERE arukod = 'T001'").toInt();
        int kit = db().scalar("SELECT kod FROM aru1 WHERE arukod = 'K001'").toInt();
        if (tool == 0) {
            tool = fx->product("T001", "Kalapács", {{"netto1", 1000}});
            kit = fx->product("K001", "Kalapácskészlet",
                              {{"netto1", 2500}, {"kesztermek", 1}, {"szolgaltatas", 1}});
            fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", tool}, {"mennyiseg", 2}});
        }
        // Inserted in both runs because init() empties the warehouse stock before each data row,
        // while the products themselves stay.
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", tool}, {"mennyiseg", 10}});
        db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {tool});
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        // Two ways to the same line. A typed code is taken over only by the field's exit handler,
        // called by hand here because setText does not leave the field; the other way goes through
        // the browser.
        const auto line = [&](int product, const QString& code, const QString& quantity) {
            if (typedCode) {
                form->TermekkodEdit->setText(code);
                form->DBTermekKodExit();
                type(form->MennyisegEdit, quantity);
            } else {
                addLine(*form, dialogs, product, quantity);
            }
        };
        line(tool, "T001", "2");
        form->NewBtnClick(false);
        line(kit, "K001", "1");
        form->NewBtnClick(false);
        line(tool, "T001", "1");
        form->NewBtnClick(false);
        // The empty new line dropped, back on the first line and on the last one.
        QVERIFY(form->DeleteCurrentItem());
        form->Tetelek->first();
        QCOMPARE(form->RakkeszLabel->text(), QStringLiteral("5 db"));
        form->Tetelek->last();
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), 1.0);
        QCOMPARE(form->RakkeszLabel->text(), QStringLiteral("5 db"));
        // The confirmation's answer is prepared before OK is pressed, as OK waits for that dialog.
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The figure in the panel was worked out from the lines in memory; the saved stock has to
        // agree with it, which shows that the kit also took its two components on the server.
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {tool}).toDouble(), 5.0);
    }

    // Deleting on a new line not yet stored drops that line alone, untouched or half filled; the
    // stored lines stay.
    void deletingANewLineDropsOnlyThatLine_data() {
        QTest::addColumn<bool>("filled");
        QTest::newRow("untouched") << false;
        QTest::newRow("product chosen") << true;
    }
    void deletingANewLineDropsOnlyThatLine() {
        QFETCH(bool, filled);
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        form->NewBtnClick(false);
        addLine(*form, dialogs, service, "1");
        form->NewBtnClick(false);
        if (filled)
            addLine(*form, dialogs, chair, "1");
        // Both variants must still be in insertion at this point, otherwise the deletion below
        // would be tested on a stored line and not on a new one.
        QVERIFY(form->Tetelek->state() == DataSetState::Insert);
        QVERIFY(form->DeleteCurrentItem());
        // The chair and the service keep their numbers 1 and 2, so the dropped line left no gap
        // and removed nothing beside itself.
        QCOMPARE(test::shownLines(*form), (QStringList{"1 Szék", "2 Szerelés"}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A line shows its place in the line-number column while it is typed and once stored; a line
    // inserted at the cursor takes that place and the ones after it move on.
    void newLinesShowTheirPlace() {
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        QCOMPARE(test::shownLines(*form), (QStringList{"1 Szék"}));
        form->NewBtnClick(false);
        addLine(*form, dialogs, service, "1");
        QCOMPARE(test::shownLines(*form), (QStringList{"1 Szék", "2 Szerelés"}));
        // With true the new line goes in at the cursor, not at the end. The service was current,
        // so the empty line becomes number 2 and the service moves to 3.
        form->NewBtnClick(true);
        QCOMPARE(test::shownLines(*form), (QStringList{"1 Szék", "2 ", "3 Szerelés"}));
        addLine(*form, dialogs, chair, "1");
        // Stores the inserted line and, with false, adds the next one after the last: the empty
        // line is number 4, not 3.
        form->NewBtnClick(false);
        QCOMPARE(test::shownLines(*form), (QStringList{"1 Szék", "2 Szék", "3 Szerelés", "4 "}));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void okSavesTheInvoiceAndResetsTheWindow() {
        auto form = open();
        ScriptedDialogs dialogs;
        QStringList saved;
        QObject receiver;
        // The handler appends to `saved`, so comparing with a list of one number checks two
        // things: the right number was announced, and it was announced once.
        Notifications().subscribe<note::DocumentSaved>(
            &receiver, [&saved](const note::DocumentSaved& n) { saved << n.number; });
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "2");
        // Starts as true so that the check after OK fails if the confirmation never opened. The
        // value read in the handler shows that no transaction is open while the user is looking at
        // the dialog.
        bool inTransaction = true;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this, &inTransaction](QDialog& d) {
            auto& confirmForm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            inTransaction = db().inTransaction();
            // Two chairs at 1000 less 10 % are 1800, plus 486 VAT gives 2286; the same gross is
            // looked for in the saved invoice.
            QCOMPARE(confirmForm.BruttoLabel->text(), QStringLiteral("2 286 Ft"));
            confirmForm.OKBtn->click();
        });
        form->OKBtnClick();
        QVERIFY(!inTransaction);
        const QString number = QStringLiteral("1/%1").arg(year());
        QCOMPARE(saved, QStringList{number});
        QCOMPARE(db().scalar("SELECT brutto FROM kimeno WHERE szamlaszam = ?", {number}).toDouble(), 2286.0);
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 3.0);
        // The window is ready for the next invoice.
        QCOMPARE(form->windowTitle(), QStringLiteral("2/%1 sorszámú számla kiállítása").arg(year()));
        QVERIFY(form->VevoCombo->text().isEmpty());
        // A fresh document is not entirely without rows: it has the one empty line ready for
        // typing.
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("0 Ft"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // The confirmation serves every invoice of the window: after an invoice whose customer's 10 %
    // discount was changed to 5 %, the next one's confirmation left from its discount box untouched
    // asks nothing and keeps the customer's 10 %.
    void theNextInvoiceConfirmsWithoutAskingForTheDiscount() {
        auto form = open();
        ScriptedDialogs dialogs;
        // Leaving the discount box, as the cursor leaving it or OK does.
        const auto leave = [](QLineEdit* box) { emit box->editingFinished(); };
        QStringList asked;
        dialogs.whenShown(QStringLiteral("OsszesitettEngedmenyKonfirmForm"), [&asked](QDialog& d) {
            asked << d.windowTitle();
            // Chooses to replace the customer's discount, so 10 % becomes 5 %. The preset choice
            // would add a further discount instead.
            d.findChild<QRadioButton*>(QStringLiteral("rbCserelve"))->setChecked(true);
            d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
        });
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        // Counts how often the question about the wording of the amount was shown so far. The list
        // of shown dialogs covers the whole test, so the second invoice is judged by comparing
        // with the count taken after the first.
        const auto wordsAsked = [&dialogs] {
            int n = 0;
            for (const auto& m : dialogs.shown())
                n += m.key == QLatin1String("MSG_FRISSITI_AZ_ERTEK_SZOVEGES_LEIRASAT") ? 1 : 0;
            return n;
        };
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&](QDialog& d) {
            auto& confirmForm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            dialogs.allow(QStringLiteral("MSG_FRISSITI_AZ_ERTEK_SZOVEGES_LEIRASAT"), mrNo);
            confirmForm.DBEdit1->setText(QStringLiteral("5"));
            leave(confirmForm.DBEdit1);
            confirmForm.OKBtn->click();
        });
        form->OKBtnClick();
        QCOMPARE(asked, QStringList{QStringLiteral("Engedmény")});
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const int wordsBefore = wordsAsked();

        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        QString shownDiscount;
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [&](QDialog& d) {
            auto& confirmForm = static_cast<TSzamlaKeszitesConfirmForm&>(d);
            shownDiscount = confirmForm.DBEdit1->text();
            // The box is left without a change of its text, and this must not count as a new
            // discount: neither the discount dialog nor the wording question may come.
            leave(confirmForm.DBEdit1);
            confirmForm.OKBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Still the single entry from the first invoice, so the discount dialog did not open a
        // second time.
        QCOMPARE(asked, QStringList{QStringLiteral("Engedmény")});
        QCOMPARE(wordsAsked(), wordsBefore);
        QCOMPARE(shownDiscount, QStringLiteral("10,00"));
        // The invoices keep the price percentages: 95 after 5 % off, the customer's 90.
        QCOMPARE(db().scalar("SELECT engedmenyszazalek FROM kimeno WHERE szamlaszam = ?",
                             {QStringLiteral("1/%1").arg(year())})
                     .toDouble(),
                 95.0);
        QCOMPARE(db().scalar("SELECT engedmenyszazalek FROM kimeno WHERE szamlaszam = ?",
                             {QStringLiteral("2/%1").arg(year())})
                     .toDouble(),
                 90.0);
    }

    // A further discount in the confirmation posts every line again; each is checked against the
    // stock without its own quantity, so lines taking the whole stock, loose or through a set, keep
    // it and the invoice is saved with the discount.
    void aFurtherDiscountKeepsLinesThatTakeTheWholeStock_data() {
        // Stock is the number of screws to start with, and the quantities in `lines` use it up
        // exactly. That is the critical case: if a line's own quantity were not set aside in the
        // new check, nothing would be left for it.
        QTest::addColumn<double>("stock");
        QTest::addColumn<QStringList>("lines"); // "screw" or "set", and the quantity
        QTest::addColumn<double>("net");
        QTest::addColumn<QString>("shown");
        // 2 + a set of 2 x 2 + 1 take all 7: 1 000, 2 500 and 1 000 less 10 %.
        QTest::newRow("screws and a set") << 7.0 << QStringList{"screw 2", "set 2", "screw 1"} << 7200.0
                                          << QStringLiteral("7 200 Ft / 9 144 Ft");
        QTest::newRow("one line of the whole stock")
            << 2.0 << QStringList{"screw 2"} << 1800.0 << QStringLiteral("1 800 Ft / 2 286 Ft");
    }
    void aFurtherDiscountKeepsLinesThatTakeTheWholeStock() {
        QFETCH(double, stock);
        QFETCH(QStringList, lines);
        QFETCH(double, net);
        QFETCH(QString, shown);
        Screws made;
        const auto products = screwsInStock(made, stock);
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs, made.buyer);
        for (int i = 0; i < lines.size(); ++i) {
            const QStringList line = lines[i].split(QLatin1Char(' '));
            // A new line is started between two lines but not after the last, so OK also has to
            // deal with a line that is still in editing.
            if (i > 0)
                form->NewBtnClick(false);
            addLine(*form, dialogs, line[0] == QLatin1String("set") ? made.set : made.screw, line[1]);
        }
        QString figures;
        furtherDiscountOfTen(dialogs, figures);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(figures, shown);
        // Confirmations are part of the normal course, whereas a message of another kind would
        // mean that a line was refused. Its text is printed if that happens.
        for (const test::ShownMessage& m : dialogs.shown())
            QVERIFY2(m.kind == DialogKind::Confirmation, qPrintable(m.text));
        QCOMPARE(
            db().scalar("SELECT netto FROM kimeno WHERE szamlaszam = ?", {QStringLiteral("1/%1").arg(year())})
                .toDouble(),
            net);
        // The discount posts the lines again, yet the stock must be taken once: 7 - 2 - 4 - 1 = 0
        // in the first row and 2 - 2 = 0 in the second.
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {made.screw}).toDouble(), 0.0);
    }

    // A line the discount's new post refuses (an order confirmation reserved the screws meanwhile, and
    // the company limits invoicing to the free stock) is told once; every line stays as it was and the
    // confirmation stays open, its discount back as it was.
    void aLineRefusedByTheDiscountIsToldOnceAndTheLinesStay() {
        Screws made;
        const auto products = screwsInStock(made, 3);
        // Declared after the products guard, so it is destroyed earlier: the reservation goes
        // before the screws it refers to.
        const auto reserved = test::Finally(
            [this, &made] { db().exec("DELETE FROM rakkeszm WHERE arukod = ?", {made.screw}); });
        fx->setting("Szamla/szallitolevel foglalt keszlet korlatozas", "1");
        const auto limit =
            qScopeGuard([this] { fx->setting("Szamla/szallitolevel foglalt keszlet korlatozas", "0"); });
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs, made.buyer);
        addLine(*form, dialogs, made.screw, "1");
        form->NewBtnClick(false);
        addLine(*form, dialogs, made.screw, "2");
        // Both lines have to be stored before the reservation appears, so that the new post caused
        // by the discount is the first check to meet it.
        QVERIFY(form->Tetelek->post());
        // Reserves 2 of the 3 screws on the warehouse's record. The lines together need all 3, so
        // posting them again with a discount no longer fits the free stock.
        fx->insert("rakkeszm", {{"arukod", made.screw},
                                {"rakkod", 1},
                                {"foglalt", 2},
                                {"beerkezo", 0},
                                {"megrendelt", 0},
                                {"kmennyiseg", 0}});
        QString figures;
        // The last argument makes the confirmation end with Cancel. The dialog therefore has to be
        // still open and usable after the refusal, and no invoice is saved.
        furtherDiscountOfTen(dialogs, figures, false);
        dialogs.expect(DialogKind::Warning, "MSG_SZAMLAZAS_VAN_VISSZAIG");
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Everything that is not a question is collected, so a second warning for the other line
        // would make the list longer and fail the comparison.
        QStringList warnings;
        for (const test::ShownMessage& m : dialogs.shown())
            if (m.kind != DialogKind::Confirmation)
                warnings << m.text;
        QCOMPARE(warnings, QStringList{QStringLiteral("A kiválasztott termék foglalt készlete: 2. A számla "
                                                      "kiállításával\n\rnem marad elegendő készlet a "
                                                      "rendelés(ek) kielégítésére.")});
        // The lines keep their list prices: 1 000 and 2 000.
        QCOMPARE(figures, QStringLiteral("3 000 Ft / 3 810 Ft"));
        QCOMPARE(count("kimeno"), 0);
        QStringList discounts;
        // Reads the discount of the lines themselves. Both must be 0 again, which also rules out
        // that one line kept the new discount while the other was refused.
        for (form->Tetelek->first(); !form->Tetelek->eof(); form->Tetelek->next())
            discounts << form->Tetelek->fieldByName("EngedmenySzazalek").asString();
        QCOMPARE(discounts, (QStringList{"0", "0"}));
    }

    void cancelInTheConfirmationWritesNothing() {
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "2");
        // The window is answered with a result instead of a click, so nothing in the dialog is
        // touched before it is cancelled.
        dialogs.onWindow(QStringLiteral("SzamlaKeszitesConfirmForm"), [](QDialog&) { return int(mrCancel); });
        form->OKBtnClick();
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        // The document is kept.
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void refusalsBeforeAnyWrite() {
        auto form = open();
        ScriptedDialogs dialogs;
        // The line is entered without a customer on purpose. It therefore has the plain list
        // price, and choosing the customer later has something to ask about.
        addLine(*form, dialogs, chair, "1");
        dialogs.expect(DialogKind::Warning, "MSG_NEM_ADOTT_MEG_VEVOT");
        form->OKBtnClick();
        QCOMPARE(dialogs.last().text, QStringLiteral("Nem választott ki vevőt."));
        QCOMPARE(form->focusWidget(), form->VevoCombo);
        // A customer chosen for lines already entered asks about their price levels and discounts.
        dialogs.expect(DialogKind::Confirmation, "msgUgyfelHasznalandoAr").answer(mrNo);
        dialogs.expect(DialogKind::Confirmation, "MSG_ENGEDMENY_VALTOZAS_KERDES").answer(mrNo);
        chooseCustomer(*form, dialogs);
        // The question about prices is the last but one message, since the one about discounts
        // follows it.
        QCOMPARE(dialogs.shown().value(dialogs.shown().size() - 2).text,
                 QStringLiteral("Kívánja az ügyfélhez beállított használandó árakat érvényesíteni?"));
        // The customer is marked as deleted in the database after it was chosen in the window, so
        // OK must look at the stored state again and not rely on what was read earlier. The guard
        // below is needed because the customer is shared with the other cases.
        db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {customer});
        const test::Finally undo(
            [this] { db().exec("UPDATE ugyfel1 SET torolt = 0 WHERE kod = ?", {customer}); });
        dialogs.expect(DialogKind::Warning, "MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZAMLA");
        form->OKBtnClick();
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Az ügyfél ki lett törölve, ezért a számla kiállítása nem lehetséges."));
        QCOMPARE(count("kimeno"), 0);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Every bad entry typed into the quantity, the unit price or the discount is refused at the field:
    // the user reads why, the field keeps the text and the focus, the line keeps its figures.
    void badNumbersAreRefusedAtTheField_data() {
        // The helper adds the rows of bad entries for these three fields. A row names the field,
        // the text typed and the sentence the user should read.
        test::AddBadTypingRows({"MennyisegEdit", "EgysegarEdit", "SorengedmenyEdit"});
    }
    void badNumbersAreRefusedAtTheField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, sentence);
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "2");
        // A copy of the line from before the bad entry. The comparison further down uses it
        // instead of fixed numbers, so it holds for whichever field the row names.
        const InvoiceLine before = ReadInvoiceLine(*form->Tetelek);
        auto* edit = form->findChild<AmountEdit*>(field);
        QVERIFY(edit);
        edit->setFocus();
        dialogs.expect(DialogKind::Warning, QString()).saying(sentence);
        // Entering and leaving are called directly, in the order a user causes them. Leave()
        // returning false is the refusal: the text is not taken over and the focus must not move
        // on.
        edit->Enter();
        edit->setText(typed);
        QVERIFY(!edit->Leave());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(edit->text(), typed);
        QCOMPARE(form->focusWidget(), edit);
        const InvoiceLine after = ReadInvoiceLine(*form->Tetelek);
        QCOMPARE(after.Mennyiseg, before.Mennyiseg);
        QCOMPARE(after.EgysegAr, before.EgysegAr);
        QCOMPARE(after.EngedmenySzazalek, before.EngedmenySzazalek);
        QCOMPARE(after.Brutto, before.Brutto);
        QCOMPARE(form->OsszBrutto->text(), QStringLiteral("2 286 Ft"));
        // OK while the field holds it saves nothing (and does not tell the refusal twice).
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
    }

    // A discount beyond 100 % is refused with a word, and so is a line whose gross is beyond the
    // limit at OK: nothing is saved, no number is used, the stock stays.
    void limitsOfALineAreRefused() {
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "2");
        dialogs.expect(DialogKind::Warning, QString()).saying(test::DiscountLimitSentence());
        // 150 is above the limit of 100, so the field refuses it on leaving and keeps the focus.
        // OK pressed in this state saves nothing.
        type(form->SorengedmenyEdit, QStringLiteral("150"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->focusWidget(), form->SorengedmenyEdit);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count("kimeno"), 0);
        // An accepted value frees the field again. With no discount the line is 2 x 1000, ready
        // for the price limit.
        type(form->SorengedmenyEdit, QStringLiteral("0"));
        // A gross beyond 9 * 10^11: warned on the quantity, refused at OK.
        dialogs.expect(DialogKind::Warning, QString()).saying(test::GrossLimitSentence());
        // Two units at this price are about 2 x 10^12 net and 2.54 x 10^12 gross, well above the
        // limit of 9 x 10^11.
        type(form->EgysegarEdit, QStringLiteral("999999999999"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        dialogs.allow(QStringLiteral("MSG_TUL_NAGY_SZAM2"), mrOk);
        form->OKBtnClick();
        QCOMPARE(dialogs.last().text, test::GrossLimitSentence());
        QCOMPARE(count("kimeno"), 0);
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        // With a normal price the same line can be saved, and the invoice gets number 1: the
        // refused attempts used up no number.
        type(form->EgysegarEdit, QStringLiteral("1000"));
        confirm(dialogs);
        form->OKBtnClick();
        QCOMPARE(db().scalar("SELECT szamlaszam FROM kimeno").toString(), QStringLiteral("1/%1").arg(year()));
    }

    // The text fields take no more than their columns hold: the user meets the limit while typing,
    // and the save cuts nothing without a word.
    void textFieldsTakeWhatTheirColumnsHold_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        // A row pairs a field of the window with the database column that its text ends up in, so
        // the limit is tested against the column and not against a number copied into the test.
        QTest::newRow("customer name") << "VevoCombo"
                                       << "ugyfel1"
                                       << "nev";
        QTest::newRow("product name") << "TermekCombo"
                                      << "konyv2"
                                      << "arumegnevezes";
        QTest::newRow("unit") << "MeeEdit"
                              << "konyv"
                              << "mee";
        QTest::newRow("customs code") << "VtszEdit"
                                      << "konyv2"
                                      << "vtsz";
        QTest::newRow("remark") << "MegjegyzesEdit"
                                << "konyv2"
                                << "megjegyzes";
        QTest::newRow("serial number") << "GyariszamEdit"
                                       << "konyv2"
                                       << "gyariszam";
    }
    void textFieldsTakeWhatTheirColumnsHold() {
        QFETCH(QString, field);
        QFETCH(QString, table);
        QFETCH(QString, column);
        // The width comes from the schema of the database in use, so the test follows a changed
        // column by itself. A column without a length limit gives null, which becomes 0 and is
        // caught by the next check.
        const int width = db().scalar("SELECT character_maximum_length FROM information_schema.columns "
                                      "WHERE table_schema = current_schema() AND table_name = ? AND "
                                      "column_name = ?",
                                      {table, column})
                              .toInt();
        QVERIFY(width > 0);
        auto form = open();
        auto* edit = form->findChild<QLineEdit*>(field);
        QVERIFY(edit);
        // Some of these fields do not accept typing at the start, the customer field for one being
        // read-only. They are opened up so that the keys reach them.
        edit->setReadOnly(false);
        edit->setEnabled(true);
        edit->clear();
        // Five characters more than fit are typed as real key strokes, because a length limit acts
        // on typing. The text must stop at the column's width.
        QTest::keyClicks(edit, QString(width + 5, QLatin1Char('W')));
        QCOMPARE(edit->text(), QString(width, QLatin1Char('W')));
    }

    void aNumberTakenMeanwhileIsToldAfterTheCommit() {
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        // Another workstation stores number 1 after the window proposed it.
        fx->insert("kimeno", {{"szamlaszam", QStringLiteral("1/%1").arg(year())},
                              {"szamlasorszam", 1},
                              {"szamlaev", year().toInt()},
                              {"tipus", "1"}});
        confirm(dialogs);
        // Expected after the confirmation: the user first agrees to save and is then told that the
        // invoice got number 2 instead of 1.
        dialogs.expect(DialogKind::Information, "MSG_SZAMLA_UJ_SORSZAM");
        form->OKBtnClick();
        // One argument is enough for both numbers, because arg() replaces every occurrence of the
        // lowest place marker: 1/year and 2/year.
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A számla az előre jelzetthez képest más sorszámmal lett "
                                "kiállítva.\r\n\r\nA régi sorszám: 1/%1, az új sorszám: 2/%1.")
                     .arg(year()));
        // Two rows: the one inserted above and the invoice of this window, so neither replaced the
        // other.
        QCOMPARE(count("kimeno"), 2);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void aLastInvoiceDatedAfterTodayDisablesOk() {
        // The last invoice is dated tomorrow, which makes today's date earlier than the latest
        // invoice, as with a computer clock set back.
        fx->insert("kimeno", {{"szamlaszam", QStringLiteral("9/%1").arg(year())},
                              {"szamlasorszam", 9},
                              {"szamlaev", year().toInt()},
                              {"tipus", "1"},
                              {"kelt", QDate::currentDate().addDays(1).toString(Qt::ISODate)}});
        // Created before the window here, unlike in most cases, because the warning already comes
        // while the window is opening.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, "MSG_SZAMLA_ROSSZ_DATUM");
        auto form = open();
        const QString refusal =
            QStringLiteral("A számítógépen beállított rendszerdátum korábbi dátumot mutat a "
                           "legutóbb kiállított számla kelténél. A számlázás nem lehetséges.");
        QCOMPARE(dialogs.last().text, refusal);
        QVERIFY(!form->OKBtn->isEnabled());
        // The refusal takes the place of the usual title with the next number, so no number is
        // offered for an invoice that cannot be made.
        QCOMPARE(form->windowTitle(), refusal);
        QVERIFY(form->DiszCaption1->text().isEmpty());
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // Typing into the customer field opens the customer browser narrowed on the server to the
    // customers whose name begins with what was typed, in either case, the text going on in the quick
    // filter; the one chosen becomes the invoice's customer with its address.
    void typingIntoTheCustomerFieldNarrowsTheCustomers() {
        ManualTimers timers;
        // Both names begin with M, so the first letter alone would list them both. Only the é
        // typed in the quick filter leaves a single one, which shows that the narrowing follows
        // the whole text.
        const int other = fx->customer("Másik Bt.");
        const int wanted = fx->customer("Mérleg Kft.");
        db().exec(
            "UPDATE ugyfel1 SET irszam = '6720', varos = 'Szeged', utca = 'Kárász utca 5.' WHERE kod = ?",
            {wanted});
        const test::Finally cleanup([&] {
            for (const char* table : {"ugyfel2", "ugyfel1"})
                db().exec(QStringLiteral("DELETE FROM %1 WHERE kod IN (?, ?)").arg(QLatin1String(table)),
                          {other, wanted});
            // The customer list is shared through the data module and would keep showing the two
            // deleted customers, so it is closed and has to be read again by the next case.
            fx->dm().TallozUgyfel.close();
        });
        fx->dm().TallozUgyfel.close();
        auto form = open();
        // The field takes no letters itself: a key press opens the quick filter, which receives
        // the letter instead.
        QVERIFY(form->VevoCombo->isReadOnly());
        ScriptedDialogs dialogs;
        QString opened;
        QStringList listed;
        narrowCustomers(dialogs, QStringLiteral("é"), opened, listed);
        // A small m is typed while the name begins with a capital, so this also covers the search
        // in either case.
        QTest::keyClick(form->VevoCombo, 'm');
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(opened, QStringLiteral("m"));
        QCOMPARE(listed, QStringList{QStringLiteral("Mérleg Kft.")});
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Mérleg Kft."));
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(),
                 QStringLiteral("Mérleg Kft.\r\nSzeged\r\nKárász utca 5.\r\n6720\r\n"));
        // A key with Ctrl held is no typing: no browser opens for it.
        QTest::keyClick(form->VevoCombo, Qt::Key_C, Qt::ControlModifier);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    // A customer another workstation saved after the invoice window read its customers is offered:
    // in the browser, by the typed beginning of its name, and by its typed code.
    void aCustomerSavedSinceTheListWasReadIsOffered_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("browsed") << "browsed";
        QTest::newRow("name typed") << "name";
        QTest::newRow("code typed") << "code";
    }
    void aCustomerSavedSinceTheListWasReadIsOffered() {
        QFETCH(QString, way);
        ManualTimers timers;
        auto form = open();
        ScriptedDialogs dialogs;
        // This first choice makes the window read its list of customers; the next check confirms
        // that the list is open. A customer added from here on is one that the list does not
        // contain yet.
        chooseCustomer(*form, dialogs);
        QVERIFY(fx->dm().TallozUgyfel.isActive());
        // A separate connection stands for the other workstation, so the new rows are not written
        // through the window's own connection.
        const std::unique_ptr<DbConnection> other = fx->OpenOtherWorkstation(QStringLiteral("other"));
        const int added =
            other
                ->scalar("INSERT INTO ugyfel1 (nev, irszam, varos, utca, ugyfeltermekkod) VALUES ('Zöld Ág "
                         "Kft.', '7621', 'Pécs', 'Király utca 2.', 'ZOLD') RETURNING kod")
                .toInt();
        // The customer data is spread over two tables under the same code. The ratio of 100 gives
        // this customer no discount.
        other->exec("INSERT INTO ugyfel2 (kod, arszazalek, orszag) VALUES (?, 100, '')", {added});
        const test::Finally cleanup([&] {
            for (const char* table : {"ugyfel2", "ugyfel1"})
                db().exec(QStringLiteral("DELETE FROM %1 WHERE kod = ?").arg(QLatin1String(table)), {added});
        });
        if (way == QLatin1String("browsed")) {
            chooseCustomer(*form, dialogs, added);
        } else if (way == QLatin1String("name")) {
            QString opened;
            QStringList listed;
            // The key z and the further ö make "zö", which must find "Zöld Ág Kft." in spite of
            // the capital letter.
            narrowCustomers(dialogs, QStringLiteral("ö"), opened, listed);
            QTest::keyClick(form->VevoCombo, 'z');
            QCOMPARE(listed, QStringList{QStringLiteral("Zöld Ág Kft.")});
        } else {
            // The code is set without key strokes, so the exit handler that looks it up is called
            // by hand.
            form->UgyfelTermekkodEdit->setText(QStringLiteral("ZOLD"));
            form->DBVevokodExit();
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Zöld Ág Kft."));
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(),
                 QStringLiteral("Zöld Ág Kft.\r\nPécs\r\nKirály utca 2.\r\n7621\r\n"));
    }

    // A typed text no customer's name begins with leaves the invoice without a customer and says so;
    // the customer browser lists every customer again afterwards.
    void aTypedNameOfNobodyLeavesTheInvoiceWithoutCustomer() {
        ManualTimers timers;
        fx->dm().TallozUgyfel.close();
        const test::Finally cleanup([&] { fx->dm().TallozUgyfel.close(); });
        auto form = open();
        ScriptedDialogs dialogs;
        QString opened;
        // A marker, not a real name. It is cleared when the browser opens, so the empty list
        // expected below proves that the browser was shown with no rows.
        QStringList listed{QStringLiteral("<not shown>")};
        narrowCustomers(dialogs, QStringLiteral("yz"), opened, listed);
        dialogs.expect(DialogKind::Warning, QString()).saying(QStringLiteral("Nincs ilyen nevű ügyfél!"));
        QTest::keyClick(form->VevoCombo, 'x');
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(listed, QStringList());
        QCOMPARE(form->VevoCombo->text(), QString());
        QCOMPARE(form->Fejlec->fieldByName("EGYEDICIM").asString(), QString());
        // Choosing a customer in the usual way afterwards works only if the search for "xyz" did
        // not stay on the list.
        chooseCustomer(*form, dialogs);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
    }

    void aNewCustomerBecomesTheInvoicesCustomer() {
        // The new-customer action is enabled only if there is a target for it, so the target is
        // registered before the window opens.
        RegisterCustomerTargets();
        const test::Finally targets([] { ActionTargets().unregisterTarget(QStringLiteral("ActUjUgyfel")); });
        auto form = open();
        QVERIFY(form->ActUjUgyfel->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("UgyfelSzerkesztesForm"), [](QDialog& d) {
            auto& editor = static_cast<TUgyfelSzerkesztesForm&>(d);
            editor.wwDBEdit5->setText(QStringLiteral("Új Vevő Bt."));
            editor.OKBtn->click();
        });
        form->ActUjUgyfel->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const int saved =
            db().scalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = 'Új Vevő Bt.'")).toInt();
        QVERIFY(saved > 0);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Új Vevő Bt."));
        // The invoice must hold the code of the saved customer and not just its name, because the
        // name alone could have been copied from the editor's field.
        QCOMPARE(form->Fejlec->fieldValue(QStringLiteral("UGYFELKOD")).toInt(), saved);
    }

    void theLinksOfTheLinksPageAreSavedWithTheInvoice() {
        auto form = open();
        const test::Finally links([this] { db().exec("DELETE FROM hiperlinkek"); });
        // The links panel is made when its page is first shown, so the pointer is null until then
        // and must be checked before use.
        QVERIFY(!form->LinksPanel);
        form->PageControl1->setCurrentWidget(form->TabSheet3);
        QVERIFY(form->LinksPanel && form->LinksPanel->isVisible());
        ScriptedDialogs dialogs;
        // The link is entered in two parts, the scheme and the rest, and the saved text must be
        // the two joined together.
        dialogs.whenShown(QStringLiteral("frmHiperlinkInput"), [](QDialog& d) {
            auto& input = static_cast<TfrmHiperlinkInput&>(d);
            input.cbScheme->setCurrentText(QStringLiteral("https://"));
            input.edLink->setText(QStringLiteral("pelda.hu/szerzodes"));
            input.btnOK->click();
        });
        // The link is added before there is a customer, a line or a saved number. It has to wait
        // in the panel until the save gives the invoice its number, under which the row is looked
        // up below.
        form->LinksPanel->btnUjHiperlinkClick();
        form->PageControl1->setCurrentWidget(form->TabSheet1);
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = QStringLiteral("1/%1").arg(year());
        QCOMPARE(db().scalar("SELECT hiperlink FROM hiperlinkek WHERE tipus = 'Szamla' AND azonosito = ?",
                             {number})
                     .toString(),
                 QStringLiteral("https://pelda.hu/szerzodes"));
        // The next invoice starts without links.
        QVERIFY(form->LinksPanel->Links().isEmpty());
    }

    void aNewServiceBecomesTheProductOfTheEmptyLine() {
        const auto targets = productTargets();
        auto form = open();
        QVERIFY(form->ActUjTermek->isEnabled());
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [](QDialog& d) {
            auto& editor = static_cast<products::TAruSzerkesztesForm&>(d);
            test::TypeText(editor.MegnevezesEdit, QStringLiteral("Kiszállítás"));
            test::TypeText(editor.ArukodEdit, QStringLiteral("KISZ"));
            // Marks the new product as a service, for which no stock is needed, so it can go
            // straight onto the line. The case of the shelf further down leaves this out and ends
            // with an empty line.
            editor.rbSzolgaltatas->setChecked(true);
            editor.OKBtn->click();
        });
        form->ActUjTermek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const int saved = db().scalar("SELECT kod FROM aru1 WHERE arukod = 'KISZ'").toInt();
        QVERIFY(saved > 0);
        QCOMPARE(form->TermekCombo->text(), QStringLiteral("Kiszállítás"));
        // The line must refer to the product by its saved code; the name shown in the field is
        // checked separately above.
        QCOMPARE(form->Tetelek->fieldValue(QStringLiteral("Arukod")).toInt(), saved);
    }

    void aNewProductNeedsTheRightToRecordProducts() {
        const auto targets = productTargets();
        auto form = open();
        // Refuses a single right and grants the rest. It is set after the window has opened, so it
        // concerns only the action triggered below.
        Session().HasRight = [](const QString& right) { return right != QLatin1String("ARU_FELVITEL"); };
        // Puts the permissive function back, since the cases that follow rely on having every
        // right.
        const test::Finally rights([] { Session().HasRight = [](const QString&) { return true; }; });
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral("A kiválasztott művelethez nincs engedélye. További "
                                   "információért, kérem lépjen kapcsolatba a rendszergazdával!"));
        form->ActUjTermek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(form->TermekCombo->text().isEmpty());
    }

    void aNewProductWithoutStockStaysOutOfTheLine() {
        const auto targets = productTargets();
        auto form = open();
        ScriptedDialogs dialogs;
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [](QDialog& d) {
            auto& editor = static_cast<products::TAruSzerkesztesForm&>(d);
            test::TypeText(editor.MegnevezesEdit, QStringLiteral("Polc"));
            test::TypeText(editor.ArukodEdit, QStringLiteral("POLC"));
            // Saved as an ordinary product with no stock. The setting from init() forbids going
            // below zero, so the product exists afterwards but does not come onto the line.
            editor.OKBtn->click();
        });
        form->ActUjTermek->trigger();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(db().scalar("SELECT kod FROM aru1 WHERE arukod = 'POLC'").toInt() > 0);
        QVERIFY(form->TermekCombo->text().isEmpty());
    }

    void theComponentsWindowShowsWhatAKitLineIsShortOf() {
        fx->warehouse(2);
        const int leg = fx->product("LAB", "Láb");
        const int seat = fx->product("ULOLAP", "Ülőlap");
        const int screw = fx->product("CSAVAR", "Csavar");
        const int work = fx->product("SZERELES2", "Összeszerelés", {{"szolgaltatas", 1}});
        // Two kits are sold below, so the needs are 8 legs, 2 seats, 16 screws and 2 units of
        // work. The stock is chosen to cover the legs and screws exactly and to be one seat short.
        const int kit = fx->product("SZEKKESZLET", "Szék készlet", {{"kesztermek", 1}, {"netto1", 9000}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", leg}, {"mennyiseg", 4}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", seat}, {"mennyiseg", 1}});
        // The screws come from warehouse 2 whatever the line's warehouse.
        fx->insert("alkatreszek",
                   {{"kesztermekkod", kit}, {"alkatreszkod", screw}, {"mennyiseg", 8}, {"raktar", 2}});
        fx->insert("alkatreszek", {{"kesztermekkod", kit}, {"alkatreszkod", work}, {"mennyiseg", 1}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", leg}, {"mennyiseg", 8}});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", seat}, {"mennyiseg", 1}});
        fx->insert("rakkesz", {{"rakkod", 2}, {"arukod", screw}, {"mennyiseg", 16}});
        // The line goes below the stock of its seat.
        fx->setting("Raktarkeszlet mehet minuszba", "1");
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, kit, "2");
        // Asks whether the button is hidden within the form, which does not depend on the form
        // itself being on the screen.
        QVERIFY(form->OsszetevokButton->isVisibleTo(form.get()));
        QStringList rows;
        QColor seatColour, legColour;
        // The rows and colours are gathered while the window is open and compared after it has
        // closed, because its grid model can no longer be read then.
        dialogs.whenShown(QStringLiteral("frmRaktarkeszlet_receptura"), [&](QDialog& d) {
            auto& window = static_cast<TfrmRaktarkeszlet_receptura&>(d);
            QCOMPARE(window.windowTitle(), QStringLiteral("Összetevők raktárkészlete"));
            DataSetTableModel* model = window.DBGrid1->gridModel();
            QStringList titles;
            for (int c = 0; c < model->columnCount(); ++c)
                titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            QCOMPARE(titles, (QStringList{"Alkatrészmegnevezés", "Szükséges mennyiség", "Raktári mennyiség",
                                          "Hiányzó mennyiség", "Egységnyi mennyiség"}));
            for (int r = 0; r < model->rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < model->columnCount(); ++c)
                    cells << model->data(model->index(r, c), Qt::DisplayRole).toString();
                rows << cells.join(QLatin1String(" | "));
                const QColor colour = model->data(model->index(r, 0), Qt::ForegroundRole).value<QColor>();
                if (cells[0] == QStringLiteral("Ülőlap"))
                    seatColour = colour;
                if (cells[0] == QStringLiteral("Láb"))
                    legColour = colour;
            }
            window.actBezar->trigger();
        });
        form->OsszetevokButton->click();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The seat needs 2, has 1 and is 1 short. The work needs 2 and has 0 but is not reported
        // as missing, because a service has no stock. The screws show the 16 from warehouse 2, not
        // the stock of the line's warehouse.
        QCOMPARE(rows, (QStringList{"Csavar | 16 | 16 | 0 | 8", "Láb | 8 | 8 | 0 | 4",
                                    "Összeszerelés | 2 | 0 | 0 | 1", "Ülőlap | 2 | 1 | 1 | 1"}));
        QCOMPARE(seatColour, QColor(Qt::red));
        // The legs are used up exactly, 8 of 8, and still appear in black: red starts with a real
        // shortage.
        QCOMPARE(legColour, QColor(Qt::black));
    }

    void theDocumentLanguageRelabelsTheCustomerAndRenamesTheLines() {
        WriteSystemSetting(QStringLiteral("Nyelv0"), QStringLiteral("magyar"));
        WriteSystemSetting(QStringLiteral("Nyelv1"), QStringLiteral("angol"));
        fx->setting("Tobbnyelvtermeknev", "1");
        const test::Finally settings([this] {
            fx->setting("Tobbnyelvtermeknev", "0");
            WriteSystemSetting(QStringLiteral("Nyelv1"), QString());
        });
        fx->clear({"szamlaszotar"});
        // Gives the label of the tax number in the base language and in language 1. The address
        // block takes its label from here, so the row must exist before the customer is chosen.
        db().exec("INSERT INTO szamlaszotar (kod, nyelv0, nyelv1) VALUES (58, 'Adószám', 'Tax number')");
        db().exec("UPDATE ugyfel2 SET adoszam = '12345678-2-41' WHERE kod = ?", {customer});
        // The foreign name and unit of the chair, which the lines are to take over once the user
        // agrees to the update.
        db().exec("UPDATE aru3 SET megnevezes1 = 'Chair', mee1 = 'pcs' WHERE kod = ?", {chair});
        auto form = open();
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        // The starting point for comparison: in the base language the label stands alone, without
        // a second language after a slash.
        QVERIFY(form->Fejlec->fieldByName("EGYEDICIM")
                    .asString()
                    .contains(QStringLiteral("\r\nAdószám: 12345678-2-41")));
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgFrissitiAzIdegenMegneveket"))
            .saying(QStringLiteral("Kívánja az idegen nyelvű megnevezések frissítését a terméktörzsből?"))
            .answer(mrYes);
        // The invoice languages: the base one as an empty entry, then five, under Hungarian residence
        // each after "Magyar/".
        QCOMPARE(form->Inyelvcombo->count(), 6);
        QCOMPARE(form->Inyelvcombo->itemText(0), QString());
        QVERIFY2(form->Inyelvcombo->itemText(1).startsWith(QStringLiteral("Magyar/")),
                 qPrintable(form->Inyelvcombo->itemText(1)));
        // "Magyar/" is 7 characters long, so mid(7) is the name of the foreign language. It must
        // already equal its lower-case form.
        QCOMPARE(form->Inyelvcombo->itemText(1).mid(7), form->Inyelvcombo->itemText(1).mid(7).toLower());
        // Setting the index in code does not count as a user's choice, so the change handler is
        // called by hand; it asks the question prepared above.
        form->Inyelvcombo->setCurrentIndex(1);
        form->INyelvcomboChange();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->Fejlec->fieldByName("NYELV").asString(), QStringLiteral("1"));
        QVERIFY2(form->Fejlec->fieldByName("EGYEDICIM")
                     .asString()
                     .contains(QStringLiteral("\r\nAdószám/Tax number: 12345678-2-41")),
                 qPrintable(form->Fejlec->fieldByName("EGYEDICIM").asString()));
        form->Tetelek->first();
        QCOMPARE(form->Tetelek->fieldByName("Megnevezes2").asString(), QStringLiteral("Chair"));
        QCOMPARE(form->Tetelek->fieldByName("MEE2").asString(), QStringLiteral("pcs"));
    }

    void aManualInvoiceKeepsItsTypedNumberAndTheStock() {
        const auto targets = invoicingTargets();
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        QList<int> events;
        // Collects the numbers of the logged events in their order. The callback refers to a local
        // list, so the guard in the next line has to remove it before that list is destroyed.
        Session().LogEvent = [&events](int id, int, const QString&, const QString&) { events << id; };
        const test::Finally logged([] { Session().LogEvent = nullptr; });
        QCOMPARE(dispatcher.execute(*FindMainAction(QStringLiteral("KeziSzamlaMeghiv")), nullptr, nullptr),
                 ActionOutcome::Done);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->IsManualInvoice());
        QCOMPARE(form->lblElotag->text(), QStringLiteral("F_"));
        QVERIFY(!form->NyomtKepAction->isEnabled());
        // Apostrophes, quotes and question marks cannot be typed; the number takes 12 characters.
        form->KeziSzamlaSzam->clear();
        QTest::keyClicks(form->KeziSzamlaSzam, QStringLiteral("K'-1\"2?/2026X"));
        QCOMPARE(form->KeziSzamlaSzam->text(), QStringLiteral("K-12/2026X"));
        form->KeziSzamlaSzam->setText(QStringLiteral("K-12/2026"));
        // Leaves out the stock issue, as the goods of a paper invoice may have left earlier. The
        // stock check after the save depends on it.
        form->cbKivetelez->setChecked(false);
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        // The paper invoice was issued earlier; its lines take that day.
        const QDate issued = QDate::currentDate().addDays(-3);
        // setDate alone does not run the field's exit handler, so it is called by hand. This is
        // done before the line is entered, and the line must then carry the earlier day.
        form->KelteDt->setDate(issued);
        form->DateDtExit(form->KelteDt);
        addLine(*form, dialogs, chair, "2");
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Joining with a null gives null for the whole text in SQL, so the missing serial is
        // turned into a word. The result "3|nincs" shows that the invoice has a type but no
        // running number.
        QCOMPARE(db().scalar("SELECT tipus || '|' || coalesce(szamlasorszam::text, 'nincs') FROM kimeno "
                             "WHERE szamlaszam = 'F_K-12/2026'")
                     .toString(),
                 QStringLiteral("3|nincs"));
        // Joins the codes of the lines, so the single letter also says that there is exactly one
        // line.
        QCOMPARE(
            db().scalar("SELECT string_agg(mozgaskod, ',') FROM konyv WHERE bizonylatszam = 'F_K-12/2026'")
                .toString(),
            QStringLiteral("E"));
        QCOMPARE(db().scalar("SELECT datum::date FROM konyv WHERE bizonylatszam = 'F_K-12/2026'").toDate(),
                 issued);
        // Without the stock issue the stock stays, and no serial was used.
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 5.0);
        QCOMPARE(events, QList<int>{10002});
        // The same number again is refused before the confirmation.
        form->KeziSzamlaSzam->setText(QStringLiteral("K-12/2026"));
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "1");
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_LETEZO_KEZISZAMLA"))
            .saying(QStringLiteral("A(z) F_K-12/2026 sorszámú számla már ki lett állítva!"));
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(count("kimeno"), 1);
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    void anIncomingInvoiceReceivesItsStock() {
        const auto targets = invoicingTargets();
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        QCOMPARE(dispatcher.execute(*FindMainAction(QStringLiteral("BejovoSzamlaMeghiv")), nullptr, nullptr),
                 ActionOutcome::Done);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->IsIncomingInvoice());
        // Our own running number for the incoming invoice. The supplier's number goes into the
        // invoice record, while the line is looked up below under this 1.
        QCOMPARE(form->lblElotag->text(), QStringLiteral("1"));
        // The supplier's number takes 30 characters.
        form->KeziSzamlaSzam->setText(QStringLiteral("BESZ-2026/0000000000123"));
        // Here the box decides that the goods are taken into stock; with it set, the 4 chairs are
        // added to the 5.
        form->cbKivetelez->setChecked(true);
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "4");
        // The purchase price replaces the price that came with the product. The saved net is 4 x
        // 600 = 2400, so the customer's 10 % is not taken off here.
        type(form->EgysegarEdit, "600");
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(db().scalar("SELECT szamlaszam || '|' || tipus || '|' || netto FROM bejovo").toString(),
                 QStringLiteral("BESZ-2026/0000000000123|1|2400"));
        QCOMPARE(db().scalar("SELECT mozgaskod || '|' || egysegar FROM konyv WHERE bizonylatszam = '1'")
                     .toString(),
                 QStringLiteral("Q|600"));
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 9.0);
        QCOMPARE(count("kimeno"), 0);
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // The total other cost typed in the header is spread over the lines by their gross when the user
    // lets it; each line's purchase price carries its share over its quantity.
    void theTotalOtherCostIsSpreadOverTheLines() {
        const auto targets = invoicingTargets();
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        const int table = fx->product("ASZTAL", "Asztal", {{"netto1", 400}});
        dispatcher.execute(*FindMainAction(QStringLiteral("BejovoSzamlaMeghiv")), nullptr, nullptr);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form);
        form->KeziSzamlaSzam->setText(QStringLiteral("B-88"));
        form->cbKivetelez->setChecked(true);
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, chair, "4");
        // The chairs are worth 4 x 600 = 2400 and the tables below 2 x 300 = 600, a ratio of 4 to
        // 1. As both have the same VAT, the ratio of the gross amounts is the same.
        type(form->EgysegarEdit, "600");
        form->NewBtnClick(false);
        addLine(*form, dialogs, table, "2");
        type(form->EgysegarEdit, "300");
        // The question is prepared before the amount is typed, because leaving the field brings it
        // up.
        dialogs.expect(DialogKind::Confirmation, "MSG_EGYEBUJRASZAMOL")
            .saying(QStringLiteral("Kívánja a tételenkénti egyéb költség újraszámolását?"))
            .answer(mrYes);
        type(form->OsszEgyebKoltseg, "500");
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QStringList shares;
        for (form->Tetelek->first(); !form->Tetelek->eof(); form->Tetelek->next())
            shares << form->Tetelek->fieldByName("AruMegnevezes").asString() + QLatin1Char(' ') +
                          QString::number(form->Tetelek->fieldByName("EgyebKoltseg").asFloat());
        // Of 500 the chairs get 500 x 2400 / 3000 = 400 and the tables 500 x 600 / 3000 = 100.
        QCOMPARE(shares, (QStringList{"Szék 400", "Asztal 100"}));
        // The same total again asks nothing.
        type(form->OsszEgyebKoltseg, "500");
        CV_VERIFY_DIALOGS_DONE(dialogs);
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Per piece the chairs carry 400 / 4 = 100 and the tables 100 / 2 = 50, so the prices are
        // 700 and 350. They are sorted by product code, and the chair was created first.
        QCOMPARE(db().scalar("SELECT string_agg(round(egysegar)::text, ',' ORDER BY arukod) FROM konyv "
                             "WHERE bizonylatszam = '1'")
                     .toString(),
                 QStringLiteral("700,350"));
        QCOMPARE(db().scalar("SELECT beszerzesiar FROM aru2 WHERE kod = ?", {table}).toDouble(), 350.0);
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    void anIncomingInvoiceAsksForTheNewSellingPricesBeforeItsTransaction() {
        const auto targets = invoicingTargets();
        Host host;
        WindowRegistry windows;
        ActionDispatcher dispatcher(host, windows, ActionTargets());
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        // The margin of 50 on the lamp is what the new selling price is worked out from: a
        // purchase price of 1000 gives 1000 + 50 % = 1500 in place of the old 500.
        const int lamp = fx->product("LAMPA", "Lámpa", {{"netto1", 500}, {"haszonkulcs", 50}});
        dispatcher.execute(*FindMainAction(QStringLiteral("BejovoSzamlaMeghiv")), nullptr, nullptr);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form);
        form->KeziSzamlaSzam->setText(QStringLiteral("B-77"));
        form->cbKivetelez->setChecked(true);
        ScriptedDialogs dialogs;
        chooseCustomer(*form, dialogs);
        addLine(*form, dialogs, lamp, "2");
        type(form->EgysegarEdit, "1000");
        confirm(dialogs);
        QString question;
        // Starts as true so that a question that never came would fail the check below. While the
        // user thinks about the answer no transaction may be open, since it would hold its locks
        // for that long.
        bool inTransaction = true;
        dialogs.onWindow(QStringLiteral("UzenetForm"), [&](QDialog& d) {
            auto& message = static_cast<TUzenetForm&>(d);
            question = message.lblMsg->text().trimmed();
            inTransaction = db().inTransaction();
            // Presses the first button through its handler and returns the result that the window
            // itself set, so the test does not assume which value stands for agreement.
            message.Button1Click(message.Button1);
            return message.result();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(question,
                 QStringLiteral("Kívánja, hogy a \"Lámpa\" tétel eladási árai a beállított haszonkulcs "
                                "alapján frissüljenek?"));
        QVERIFY(!inTransaction);
        QCOMPARE(db().scalar("SELECT netto1 FROM aru2 WHERE kod = ?", {lamp}).toDouble(), 1500.0);
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    void theSettledOnIssueQuestionIsAskedOnce() {
        auto form = open();
        ScriptedDialogs dialogs;
        // Cash: due on the issue date, settled.
        form->FizmodCombo->setCurrentIndex(form->FizmodCombo->findData(2));
        form->Fejlec->edit();
        form->Fejlec->fieldByName("FIZETESIMOD").setValue(2);
        form->FizmodComboChange(form->FizmodCombo);
        QVERIFY(!form->Fejlec->fieldByName("KIFIZETES").isNull());
        // The due date moved away asks once; No leaves it unsettled.
        dialogs.expect(DialogKind::Confirmation, "MSG_BIZONYLAT_KIEGYENLITVE").answer(mrNo);
        form->EsedekessegDt->setDate(QDate::currentDate().addDays(3));
        form->DateDtExit(form->EsedekessegDt);
        QVERIFY(form->Fejlec->fieldByName("KIFIZETES").isNull());
        // The second move has no answer prepared, so another question would show up as an
        // unexpected dialog in the check below.
        form->EsedekessegDt->setDate(QDate::currentDate().addDays(5));
        form->DateDtExit(form->EsedekessegDt);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // A cash payment in forints rounds to 5.
        QVERIFY(form->Fejlec->fieldByName("KEREKIT05").asBoolean());
    }

    void closingAFreshInvoiceAsksWhenTheWorkstationWantsIt() {
        // Turns the question on for this case only; init() sets it to 0 again before the next one.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("1"));
        auto form = open();
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLA_ABLAK_BEZARAS").answer(mrNo);
        // close() returns false when the window refuses to close. After No the same window must
        // still be usable, which the second attempt with Yes shows.
        QVERIFY(!form->close());
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Biztos benne, hogy elveti a számlát és bezárja az ablakot?"));
        dialogs.expect(DialogKind::Confirmation, "MSG_SZAMLA_ABLAK_BEZARAS").answer(mrYes);
        QVERIFY(form->close());
        // After closing the VAT decimals are 0 and the gross decimals those of the net.
        QCOMPARE(int(Session().VatDecimals), 0);
        QCOMPARE(Session().GrossDecimals, Session().NetDecimals);
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// Runs the private slots as test cases. The class with Q_OBJECT is defined in a .cpp file, so the
// generated moc code has to be included below the class.
CV_TEST_MAIN(TestSzamlaKeszitesForm)
#include "test_szamlakeszitesform.moc"
