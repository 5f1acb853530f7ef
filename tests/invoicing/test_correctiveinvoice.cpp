// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window filled from a stored invoice: the corrective invoice brings the corrected lines
// negated and linked, the lines the user adds make the difference, and the save points both invoices
// at each other; a copy is a new invoice of today; an invoice corrected meanwhile is refused.
#include "InvoiceEditorSteps.h"
#include "common/ActionRegistry.h"
#include "common/IListTabHost.h"
#include "common/MainWindowServices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicelists/list/TSzamlalekerdform.h"
#include "invoicing/InvoicingTargets.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "shell/ActionDispatcher.h"
#include "shell/MainActionTable.h"
#include "shell/WindowRegistry.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTabWidget>

using namespace cv;
using cv::test::addLine;
using cv::test::confirm;
using cv::test::ScriptedDialogs;
using cv::test::type;

namespace {

// The main window as the list and the editor reach it: its actions run through the dispatcher, the
// ledger link can be switched on.
class MainWindowStub : public test::QuietMainWindowServices, public IActionHost, public IListTabHost {
public:
    // Members are built in the order they are declared, so windows exists by the time the
    // dispatcher receives it; declaring dispatcher above it would pass on an object not yet
    // constructed.
    MainWindowStub()
        : dispatcher(*this, windows, ActionTargets()) {}
    // Backs LedgerLinkActive. It is off by default, and the payment mode test turns it on before
    // it opens the list.
    bool ledgerLink = false;
    bool busy = false;
    QTabWidget tabs;
    WindowRegistry windows;
    ActionDispatcher dispatcher;

    void SetBusy(bool b) override { busy = b; }
    bool IsBusy() const override { return busy; }
    bool LedgerLinkActive() const override { return ledgerLink; }
    void SetLedgerLinkActive(bool active) override { ledgerLink = active; }
    bool HasRight(const QString&) override { return true; }
    bool IsAdministrator() const override { return false; }
    bool IsLoggedIn() const override { return true; }
    // An action name that the main action table does not know is dropped without a message, so a
    // wrong name shows up only later, when a test finds no opened window. The targets behind the
    // actions must have been registered by RegisterInvoicingTargets before this is reached.
    void ExecuteAction(const QString& actionName, QObject* caller) override {
        if (const ActionSpec* spec = FindMainAction(actionName))
            dispatcher.execute(*spec, nullptr, caller);
    }
    void NoteActionUse(QAction*) override {}
    IListTabHost& TabHost() override { return *this; }
    QTabWidget* PageControl() override { return &tabs; }
    void PrepareListTab(QWidget*) override {}
    void ListDataSetOpened(QWidget*, DataSet&) override {}
    void ListWindowClosed(QWidget*) override {}
};

} // namespace

// The tests share one shop fixture with one customer and three products; init empties the document
// tables before each of them. Most tests sell through corrected(), open a second window on that
// number with open(), script the expected dialogs and press OK, then compare the window's fields
// and the stored rows. The dialogs have to be scripted before OKBtnClick, because the save runs
// through its questions inside that call. Tests that go through the invoice list need a
// MainWindowStub and the registered targets, and reach the editor through
// TSzamlaKeszitesForm::Existing().
class TestCorrectiveInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Keys of the fixture's rows, filled in by initTestCase. They stay the same for the whole run,
    // since init does not touch the customer and product records apart from the chair's stock.
    int customer = 0, chair = 0, leg = 0, table = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    QStringList rows(const QString& sql, const QVariantList& params = {}) { return fx->rows(sql, params); }
    std::unique_ptr<TSzamlaKeszitesForm> open(const QString& source = {}, bool corrective = false) {
        // The unique_ptr owns the window, so Qt must not delete it on close as well. Kind and
        // SourceInvoiceNumber are set before show(), and callers read the filled fields as soon as
        // this returns. An empty source gives a blank new invoice; a source with corrective false
        // gives a copy.
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->Kind.FromInvoiceList = !source.isEmpty();
        form->Kind.Corrective = corrective;
        form->SourceInvoiceNumber = source;
        form->show();
        return form;
    }
    // Three chairs (or other goods) on an ordinary invoice, saved through the window.
    QString corrected(int product = 0) {
        auto form = open();
        ScriptedDialogs dialogs;
        test::chooseCustomer(*form, dialogs, customer);
        // The product cannot be defaulted to chair in the signature, as a default argument may not
        // name a non-static member; 0 therefore means the chair.
        addLine(*form, dialogs, product ? product : chair, "3");
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The number is copied out before the local window is destroyed, so the caller works with
        // a closed editor and only the stored invoice.
        return form->SavedNumber;
    }

private slots:
    void initTestCase() {
        // The default locale belongs to the whole process, so it is set once here, before the
        // first window is made.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        // The 8 in esed is the payment term in days: the copy test expects a due date of today
        // plus 8 from it.
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}});
        // The price of 1000 is the basis of the totals below: three chairs make 3000 net. The
        // stock of 10 is put back by init before each test.
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}, {"mennyiseg", 10}});
        leg = fx->product("LAB", "Láb", {{"netto1", 90}});
        // Priced like the chair, so that three of either give the same 3000 net and the FIFO test
        // can expect one total for both of its data rows.
        table = fx->product("ASZTAL", "Asztal", {{"netto1", 1000}, {"kesztermek", 1}, {"szolgaltatas", 1}});
        SessionState& s = Session();
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        // The session outlives this object, so the hook is taken out of it before the fixture
        // goes.
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        // With no invoice left, numbering starts again and the first invoice a test saves is 1 of
        // the current year. Tables that a single test fills, such as alkatreszek or bejovo, are
        // not in this list and are cleared by that test.
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "bizonylat_kapcsolat"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        // The stock is held twice, per warehouse in rakkesz and in total in aru2. Both are set to
        // 10, so that the two agree when a test starts.
        db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {chair});
        // With these two settings at 0, closing the window asks no confirmation and a save does
        // not offer printing, so the tests need to script neither dialog.
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Számla nyomtatás felajánlás"),
                            QStringLiteral("0"));
    }

    void aCorrectiveInvoiceSavesTheDifferenceAndLinksBothInvoices() {
        const QString source = corrected();
        const QString year = QString::number(QDate::currentDate().year());
        QCOMPARE(source, QStringLiteral("1/%1").arg(year));
        // The ledger row of the sold line. The corrective line has to carry this key: first in the
        // window's Sablonszam, after the save in konyv2.sablonszam and in the link row's
        // s_sorszam.
        const int sourceRow = value("SELECT sorszam FROM konyv WHERE bizonylatszam = ?", {source}).toInt();
        // The fulfilment date of the corrected invoice is kept.
        db().exec("UPDATE kimeno SET teljesites = ?", {QDateTime(QDate::currentDate().addDays(-5), QTime())});
        auto form = open(source, true);
        QCOMPARE(form->VevoCombo->text(), QStringLiteral("Vevő Kft."));
        QCOMPARE(form->Tetelek->recordCount(), 1);
        form->Tetelek->first();
        // The three chairs sold come back as -3 at the unchanged unit price of 1000, which gives
        // the -3 000 Ft checked below.
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), -3.0);
        QCOMPARE(form->Tetelek->fieldByName("Sablonszam").asInteger(), sourceRow);
        QCOMPARE(form->Fejlec->fieldByName("HELYESBITOSZAM").asString(), source);
        // The window already shows the next number before anything is saved; the stored rows are
        // compared with the same number after the save.
        QCOMPARE(form->Fejlec->fieldByName("SZAMLASZAM").asString(), QStringLiteral("2/%1").arg(year));
        QCOMPARE(form->TeljesitesDt->date(), QDate::currentDate().addDays(-5));
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("-3 000 Ft"));
        // The right quantity is two chairs: the new line makes the difference.
        ScriptedDialogs dialogs;
        // A window filled from an invoice already holds a line, so a new one is begun before the
        // goods are chosen. In a blank window corrected() goes straight to addLine.
        form->NewBtnClick(false);
        addLine(*form, dialogs, chair, "2");
        // -3 x 1000 from the corrected line and 2 x 1000 from the new one.
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("-1 000 Ft"));
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        const QString number = QStringLiteral("2/%1").arg(year);
        // Both invoices use the same column to name the other one, and helyesbito tells the sides
        // apart: 0 with the number of the corrective invoice on the source, 1 with the source's
        // number on the corrective invoice. The source keeps its own net of 3000.
        QCOMPARE(
            rows("SELECT helyesbito, helyesbitoszam, netto FROM kimeno ORDER BY szamlasorszam"),
            (QStringList{QStringLiteral("0 %1 3000").arg(number), QStringLiteral("1 %1 -1000").arg(source)}));
        // The key is compared inside the query, so the expected text needs no generated number.
        // Only the negated line refers to the source's row; for the line added by hand coalesce
        // turns a missing reference into 0, which reads as false.
        QCOMPARE(rows("SELECT k.mennyiseg, k.egysegar, k.netto, coalesce(k2.sablonszam, 0) = ? FROM konyv k "
                      "JOIN konyv2 k2 USING (sorszam) WHERE k.bizonylatszam = ? ORDER BY k.sorszam",
                      {sourceRow, number}),
                 (QStringList{"-3 1000 -3000 true", "2 1000 2000 false"}));
        // Exactly one link row is expected although the corrective invoice has two lines, since
        // the added line corrects nothing. The last two columns mark it as a correction (1) and
        // not as a cancellation (0).
        QCOMPARE(
            rows("SELECT b.s_bizonylatszam, b.s_sorszam = ?, b.d_bizonylatszam, b.helyesbitett, b.stornozott "
                 "FROM bizonylat_kapcsolat b",
                 {sourceRow}),
            (QStringList{QStringLiteral("%1 true %2 1 0").arg(source, number)}));
        // 10 - 3, then 3 back and 2 out again.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 8.0);
    }

    // Under FIFO the corrective line gives the goods back at the corrected line's cost and margin, a
    // kit's components at the cost of the corrected kit's component rows: a sale reversed in full
    // leaves no margin, and the stock is as before the sale.
    void aFifoCorrectiveLineTakesTheCorrectedLinesCostAndMargin_data() {
        QTest::addColumn<bool>("kit");
        QTest::addColumn<QStringList>("lines");
        // Receipts of 5 at 100 and 5 at 200: the three chairs sold cost 100 each.
        QTest::newRow("product") << false << QStringList{"SZEK 3 100 2700", "SZEK -3 100 -2700"};
        // Receipts of 10 legs at 100 and 10 at 200: the 12 legs of three tables cost 1,400, 117 each.
        QTest::newRow("kit") << true
                             << QStringList{"ASZTAL 3 0 1596", "LAB 12 117 0", "ASZTAL -3 0 -1596",
                                            "LAB -12 117 0"};
    }
    void aFifoCorrectiveLineTakesTheCorrectedLinesCostAndMargin() {
        QFETCH(bool, kit);
        QFETCH(QStringList, lines);
        // The setting is stored in the shared fixture. The guard puts it back even when a failed
        // comparison leaves the test early, and removes the kit's component list, which init does
        // not clear.
        fx->setting("Keszletertek szamitasa", "FIFO");
        const auto plain = qScopeGuard([this] {
            fx->setting("Keszletertek szamitasa", "Nem számol");
            fx->clear({"alkatreszek"});
        });
        // The goods whose stock is followed: for the kit these are the legs, as a sold table is
        // taken from the stock through its components.
        const int goods = kit ? leg : chair;
        // The size of one receipt. Five chairs cover the sale of three from the first receipt
        // alone, while ten legs do not cover twelve, so the kit also tests a cost mixed from two
        // receipts.
        const double each = kit ? 10 : 5;
        db().exec("DELETE FROM rakkesz WHERE arukod = ?", {goods});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", goods}, {"mennyiseg", 2 * each}});
        db().exec("UPDATE aru2 SET mennyiseg = ? WHERE kod = ?", {2 * each, goods});
        // The receipts differ in cost, so goods given back at a cost other than that of the sale
        // would leave a margin behind. Together they equal the stock set above, 2 x each.
        fx->ledger("B", goods, each, 100, {{"forras", 1}});
        fx->ledger("B", goods, each, 200, {{"forras", 1}});
        if (kit)
            fx->insert("alkatreszek", {{"kesztermekkod", table}, {"alkatreszkod", leg}, {"mennyiseg", 4}});
        // This sale already runs under FIFO, so its rows hold the costs that the corrective
        // invoice has to find again.
        const QString source = corrected(kit ? table : chair);
        auto form = open(source, true);
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("-3 000 Ft"));
        ScriptedDialogs dialogs;
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Only the sale movements are listed; the receipts entered above with the code B stay out.
        // Ordering by sorszam keeps each component row behind its kit.
        QCOMPARE(rows("SELECT a.arukod, k.mennyiseg, k.beszerzesiar, k.arres FROM konyv k JOIN aru1 a ON "
                      "a.kod = k.arukod WHERE k.mozgaskod = 'S' ORDER BY k.sorszam"),
                 lines);
        // 2700 - 2700 for the chair and 1596 - 1596 for the kit.
        QCOMPARE(value("SELECT sum(arres) FROM kimeno").toDouble(), 0.0);
        // 10 - 3 + 3 chairs or 20 - 12 + 12 legs, in the warehouse and in the product's total
        // alike.
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {goods}).toDouble(), 2 * each);
        QCOMPARE(value("SELECT mennyiseg FROM aru2 WHERE kod = ?", {goods}).toDouble(), 2 * each);
    }

    // The save of a corrective invoice makes the payment reminders holding the corrected invoice
    // invalid, through the reminder module, inside the save's transaction.
    void aCorrectiveInvoiceMakesTheCorrectedInvoicesRemindersInvalid() {
        // The object is handed to no window; it only has to be alive while the save runs for its
        // overrides to be called.
        struct Reminders : test::QuietMainWindowServices {
            DbConnection* db = nullptr;
            QStringList invalidated;
            bool DunningAvailable() const override { return true; }
            void InvalidateDunning(QWidget*, const QString& invoiceNumber) override {
                // The state of the transaction is recorded at the moment of the call, because
                // after OKBtnClick it could no longer be told whether the call came before or
                // after the commit.
                invalidated << invoiceNumber + (db->inTransaction() ? " in the save" : " after it");
            }
        } main;
        // InvalidateDunning dereferences this pointer, so it is set before the first save.
        main.db = &db();
        const QString source = corrected();
        // Saving an ordinary invoice must not touch any reminder; without this check an entry from
        // the first save could be mistaken for one of the second.
        QVERIFY(main.invalidated.isEmpty());
        auto form = open(source, true);
        ScriptedDialogs dialogs;
        confirm(dialogs);
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // One entry is expected, naming the corrected invoice and not the new corrective one.
        QCOMPARE(main.invalidated, QStringList{source + " in the save"});
        QCOMPARE(value("SELECT helyesbitoszam FROM kimeno WHERE szamlaszam = ?", {source}).toString(),
                 form->SavedNumber);
    }

    void anInvoiceCorrectedMeanwhileIsRefusedAtTheSave() {
        const QString source = corrected();
        auto form = open(source, true);
        // Another workstation saved a corrective invoice of the same invoice first.
        db().exec("UPDATE kimeno SET helyesbitoszam = '9/2099' WHERE szamlaszam = ?", {source});
        ScriptedDialogs dialogs;
        // The user's confirmation is answered first and the refusal follows it, so both are
        // scripted in this order.
        confirm(dialogs);
        dialogs.expect(DialogKind::Warning, "MSG_IDOKOZBEN_STORNOZOTT");
        form->OKBtnClick();
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A számlához időközben készült helyesbítő vagy stornó számla, "
                                "ezért a művelet végrehajtása nem lehetséges !"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Only the corrected invoice is there, and the stock stays at 10 - 3 = 7: the refused save
        // has left neither an invoice nor returned goods.
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
        QCOMPARE(value("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toDouble(), 7.0);
    }

    void theListOpensTheCorrectiveInvoiceAndTheChangedPaymentModeIsNoticed() {
        const QString source = corrected();
        // A second payment mode for the change made below. init does not clear fizmod, so the
        // guard below deletes this row for the tests that follow.
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Készpénz"}, {"esed", 0}});
        RegisterInvoicingTargets();
        // The registry of action targets is shared by the whole process. This guard is declared
        // before the stub and the editor guard, so it runs after both: the window is closed first,
        // then the stub goes, and the targets last.
        const test::Finally targets([this] {
            for (const char* action :
                 {"Szamlameghiv", "ElolegSzamlaMeghiv", "KeziSzamlaMeghiv", "BejovoSzamlaMeghiv"})
                ActionTargets().unregisterTarget(QLatin1String(action));
            db().exec("DELETE FROM fizmod WHERE kod = 2");
        });
        MainWindowStub main;
        // The notice expected below concerns posting to the ledger, so the link to the ledger is
        // switched on.
        main.ledgerLink = true;
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        {
            // The list lives only inside this block. The editor it opens has to outlast it, and is
            // therefore looked up through Existing() afterwards.
            TSzamlalekerdform list(fx->dm());
            list.InitList();
            list.show();
            QVERIFY(list.LocateInvoice(source));
            QVERIFY(list.Helyesbito->isEnabled());
            // True asks for a corrective invoice; the incoming invoice test passes false and gets
            // a new invoice of the same contents.
            list.BizonylatKeszitExecute(true);
        }
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->isVisible());
        QVERIFY(form->Kind.Corrective);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        QCOMPARE(form->Fejlec->fieldByName("HELYESBITOSZAM").asString(), source);
        // Another payment mode than the corrected invoice's: the notice, whose Cancel keeps the window.
        const int cash = form->FizmodCombo->findData(2);
        form->FizmodCombo->setCurrentIndex(cash);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit form->FizmodCombo->activated(cash);
        ScriptedDialogs dialogs;
        QString notice;
        // The handler returns the answer to the dialog, so the text is only stored here and
        // compared after the save has returned.
        dialogs.onWindow(QStringLiteral("UzenetForm"), [&notice](QDialog& d) {
            notice = d.findChild<QLabel*>(QStringLiteral("lblMsg"))->text().trimmed();
            return int(mrCancel);
        });
        // No confirmation is scripted, because Cancel in the notice ends the save before that
        // question is reached.
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(notice,
                 QStringLiteral("Ha a stornó/helyesbítő számla fizetési módját megváltoztatja úgy, hogy a "
                                "stornírozott/helyesbített és stornó/helyesbítő számla más naplóba kerül "
                                "könyvelésre, akkor az ilyen tételek egyeztetése nem történik meg "
                                "automatikusan a Brenvik-Főkönyvbe való feladáskor."));
        QCOMPARE(value("SELECT count(*) FROM kimeno").toInt(), 1);
        form->close();
        // The closed window goes away only when the event loop runs, so its disappearance is
        // waited for.
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    // The corrective invoice of a euro invoice opens the currency window on the euro, which cannot be
    // changed there, with the rate of today: the corrective invoice takes the rate confirmed, not the
    // one stored a month ago; cancelling the window opens no invoice.
    void aForeignCurrencyInvoicesCorrectionConfirmsTodaysRate_data() {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("currencyLabel");
        QTest::newRow("confirmed") << false << "EUR / 400.0000";
        // The label stays empty because a cancelled choice opens no invoice to read it from.
        QTest::newRow("cancelled") << true << QString();
    }
    void aForeignCurrencyInvoicesCorrectionConfirmsTodaysRate() {
        QFETCH(bool, cancel);
        QFETCH(QString, currencyLabel);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        // A rate for today is present, so the currency window has one to offer and does not first
        // ask for a missing rate. It differs from the 380 of the invoice, which shows which of the
        // two is used.
        fx->insert(
            "arfolyam",
            {{"valutakod", 2}, {"datum", QDate::currentDate().toString(Qt::ISODate)}, {"arfolyam", 400.0}});
        const auto euro = qScopeGuard([this] {
            db().exec("DELETE FROM arfolyam WHERE valutakod = 2");
            db().exec("DELETE FROM valuta WHERE valutakod = 2");
        });
        const QString year = QString::number(QDate::currentDate().year());
        const QString source = QStringLiteral("1/%1/V").arg(year);
        const QDateTime issued(QDate::currentDate().addMonths(-1), QTime());
        // The invoice is inserted directly, since corrected() can only make a forint invoice of
        // today. Its amounts agree with each other: 20 EUR net x 380 = 7600 and 25.4 EUR gross x
        // 380 = 9652.
        fx->insert("kimeno", {{"szamlaszam", source},
                              {"szamlaev", QDate::currentDate().year()},
                              {"szamlasorszam", 1},
                              {"kelt", issued},
                              {"teljesites", issued},
                              {"esedekesseg", issued.addDays(8)},
                              {"fizetesimod", 1},
                              {"ugyfelkod", customer},
                              {"valutakod", 2},
                              {"valutanem", "EUR"},
                              {"arfolyam", 380.0},
                              {"afaarfolyam", 380.0},
                              {"netto", 7600.0},
                              {"brutto", 9652.0},
                              {"valutanetto", 20.0},
                              {"valutabrutto", 25.4},
                              {"tipus", "1"},
                              {"egyedicim", "Vevő Kft.\r\n"}});
        // The line behind the invoice, tied to it by bizonylatszam: two chairs at 10 EUR, which is
        // 3800 each at the rate of 380.
        fx->ledger("S", chair, 2, 3800,
                   {{"bizonylatszam", source},
                    {"forras", 1},
                    {"cel", customer},
                    {"valutakod", 2},
                    {"arfolyam", 380.0},
                    {"valutaegysegar", 10.0},
                    {"valutaertek", 20.0}},
                   {{"rejtett", 0}});
        RegisterInvoicingTargets();
        const auto unregister = qScopeGuard([] {
            for (const char* action :
                 {"Szamlameghiv", "ElolegSzamlaMeghiv", "KeziSzamlaMeghiv", "BejovoSzamlaMeghiv"})
                ActionTargets().unregisterTarget(QLatin1String(action));
        });
        MainWindowStub main;
        ScriptedDialogs dialogs;
        QString shown;
        bool choosable = true;
        double offered = 0;
        // The window is modal, so it is read and answered from this handler while the list's
        // command is still running. The values are kept in locals and compared afterwards, for
        // both data rows.
        dialogs.whenShown("ValutaValasztForm", [&](QDialog& d) {
            auto& w = static_cast<TValutaValasztForm&>(d);
            shown = w.ValutaCombo->currentText();
            choosable = w.ValutaCombo->isEnabled();
            offered = w.ceArfolyam->value();
            (cancel ? w.CancelBtn : w.OKBtn)->click();
        });
        {
            TSzamlalekerdform list(fx->dm());
            list.InitList();
            list.show();
            QVERIFY(list.LocateInvoice(source));
            list.BizonylatKeszitExecute(true);
        }
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(shown, QStringLiteral("EUR"));
        QVERIFY(!choosable);
        QCOMPARE(offered, 400.0);
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        // The checks after this point need an open editor, so the cancelled row ends here.
        if (cancel) {
            QVERIFY(!form);
            return;
        }
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->ValutaLabel->text(), currencyLabel);
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }

    void aCopyIsANewInvoiceOfToday() {
        const QString source = corrected();
        // The source is moved back five days; left at today, a copied date could not be told from
        // a fresh one. There is no WHERE because it is the only invoice in the table.
        db().exec("UPDATE kimeno SET teljesites = ?, kelt = ?",
                  {QDateTime(QDate::currentDate().addDays(-5), QTime()),
                   QDateTime(QDate::currentDate().addDays(-5), QTime())});
        auto form = open(source, false);
        form->Tetelek->first();
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), 3.0);
        // A copy has no tie to the line it came from; a corrective invoice would carry that row's
        // key here.
        QCOMPARE(form->Tetelek->fieldByName("Sablonszam").asInteger(), 0);
        QCOMPARE(form->TeljesitesDt->date(), QDate::currentDate());
        // Today plus the 8 days of the payment mode, not the source's due date.
        QCOMPARE(form->EsedekessegDt->date(), QDate::currentDate().addDays(8));
        QCOMPARE(form->OsszNetto->text(), QStringLiteral("3 000 Ft"));
        QVERIFY(!form->Fejlec->fieldByName("HELYESBITO").asBoolean());
    }

    // A copy shows the Intrastat codes and the language of the invoice it was made from in the
    // window's boxes.
    void aCopyShowsTheStoredIntrastatCodesAndLanguage() {
        const QString source = corrected();
        db().exec("UPDATE kimeno SET is_szallmod = 3, is_szallfelt = 'EXW', is_ugyletkod = 11, "
                  "is_orszag = 'AT', nyelv = '2' WHERE szamlaszam = ?",
                  {source});
        // The stored language code 2 refers to this setting, whose text appears in lower case
        // behind the first language. It is set before the window is opened and fills its boxes.
        fx->setting("Nyelv2", "Deutsch");
        auto form = open(source, false);
        QCOMPARE(form->Inyelvcombo->currentText(), QStringLiteral("Magyar/deutsch"));
        QCOMPARE(form->wwDBLookupCombo1->currentText(), QStringLiteral("3 közúti forgalom"));
        QVERIFY(form->wwDBLookupCombo2->currentText().startsWith(QStringLiteral("EXW ")));
        QCOMPARE(form->wwDBLookupCombo3->currentText(), QStringLiteral("11 Végleges vétel/eladás"));
        QCOMPARE(form->wwDBLookupCombo4->currentText(), QStringLiteral("AT Ausztria"));
        // The update above leaves the field of this box alone, so the box has to stay empty
        // instead of taking a default.
        QVERIFY(form->wwDBLookupCombo5->currentText().isEmpty());
    }

    // An incoming invoice of the list becomes a new incoming invoice of the same supplier and lines,
    // dated today, with the stock box as it was stored; its supplier's number is typed anew.
    void anIncomingInvoiceOfTheListBecomesANewIncomingInvoice() {
        // init leaves these two tables alone. They are emptied here so that the query for the key
        // below, which has no condition, finds only the invoice saved by this test.
        fx->clear({"bejovo", "bkiegy"});
        {
            auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
            form->setAttribute(Qt::WA_DeleteOnClose, false);
            // The window is switched to an incoming invoice before it is shown, which open() does
            // not do; hence the separate set-up.
            form->SetIncomingInvoice(true);
            form->show();
            form->KeziSzamlaSzam->setText(QStringLiteral("SZ-1"));
            form->cbKivetelez->setChecked(true);
            ScriptedDialogs dialogs;
            test::chooseCustomer(*form, dialogs, customer);
            addLine(*form, dialogs, chair, "4");
            // The price typed in differs from the chair's list price of 1000, so the new invoice
            // must show 600 from the stored line and not a price looked up again.
            type(form->EgysegarEdit, "600");
            confirm(dialogs);
            form->OKBtnClick();
            CV_VERIFY_DIALOGS_DONE(dialogs);
        }
        // Incoming invoices are located in the list by their key, where the outgoing ones above
        // are located by number.
        const QString key = value("SELECT kod FROM bejovo").toString();
        RegisterInvoicingTargets();
        MainWindowStub main;
        const auto editor = test::ClosingTheOpenedInvoiceWindow();
        {
            TSzamlalekerdform list(fx->dm());
            // The mode is chosen before InitList, so that the list is set up for incoming invoices
            // from the start.
            list.SetIncomingMode(true);
            list.InitList();
            list.show();
            QVERIFY(list.LocateInvoice(key));
            // The menu is not really opened here, so its popup handler is called by hand before
            // the state of the command is checked.
            list.PopupMenu1Popup();
            QVERIFY(list.BizonylatKeszit->isEnabled());
            list.BizonylatKeszitExecute(false);
        }
        TSzamlaKeszitesForm* form = TSzamlaKeszitesForm::Existing();
        QVERIFY(form && form->isVisible());
        QVERIFY(form->IsIncomingInvoice());
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        QCOMPARE(form->Tetelek->recordCount(), 1);
        form->Tetelek->first();
        QCOMPARE(form->Tetelek->fieldByName("Mennyiseg").asFloat(), 4.0);
        QCOMPARE(form->Tetelek->fieldByName("EgysegAr").asFloat(), 600.0);
        QVERIFY(form->cbKivetelez->isChecked());
        QVERIFY(form->KeziSzamlaSzam->text().isEmpty());
        QCOMPARE(form->TeljesitesDt->date(), QDate::currentDate());
        form->close();
        QTRY_VERIFY(!TSzamlaKeszitesForm::Existing());
    }
};

CV_TEST_MAIN(TestCorrectiveInvoice)
#include "test_correctiveinvoice.moc"
