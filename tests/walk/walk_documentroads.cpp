// SPDX-License-Identifier: LicenseRef-Corvantis
// The document roads beside the plain invoice, walked through the program's own windows and actions as
// a new office walks them after its first run: a supplier order and the receipt of its goods; an offer,
// the confirmation made of it, the delivery note of the confirmation, a partial invoice of the note and
// the difference note of the rest; a production and a dismantling; a count sheet counted and closed;
// cash-register receipts on the simulated register, an invoice of a receipt and a voiding. The stock is
// read from the database after every step. Every window met is pictured and read as the first-day walk
// reads it (tests/walk/WalkSupport.h). Run by tools/walk/walk.sh under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt (default: the test's own)
#include "StartupFixture.h"
#include "WalkSupport.h"
#include "common/CashRegisterLink.h"
#include "common/DataSet.h"
#include "common/SettingsStore.h"
#include "common/TTallozForm.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "deliverynotes/list/TSzallitolevellekerdform.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "orders/editor/TAjanlatConfirmForm.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/TAjanlatLekerdForm.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "products/ProductWidgets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/production/TGyartasiBizoForm.h"
#include "products/production/TGyartasibizoconfirmForm.h"
#include "receipts/editor/TpblokkesziteskonfirmForm.h"
#include "receipts/editor/Tpblokkkeszitesform.h"
#include "receipts/list/TpblokklekerdezForm.h"
#include "shell/TMainForm.h"
#include "shell/TMainFormStartup.h"
#include "shell/TabHost.h"
#include "shell/program/ProgramWindows.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "stock/inventory/CountSheetItemModel.h"
#include "stock/inventory/TLeltarmodul_LeltarivForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaForm.h"
#include "support/CupsTestQueue.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

using namespace cv;
using namespace cv::test;

namespace {

// The names do double duty: partner() types one into the editor and then finds the new row by the
// same name, so the two must differ from each other.
const QString kCustomer = QStringLiteral("Minta Vevő Kereskedelmi Kft.");
const QString kSupplier = QStringLiteral("Minta Szállító Bt.");

// The visible window of a class that an action opened as a window of its own.
template <class T> T* shownWindow() {
    // The search takes the first match and checks visibility too, because allWidgets() also
    // returns hidden windows that still exist. With two visible windows of one class the choice
    // would depend on an unspecified order. With none visible the result is nullptr.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* window = qobject_cast<T*>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// A number typed into a number field and the field left.
void typeAmount(AmountEdit* edit, const QString& text) {
    // setText moves no focus, so the field's own handling of entering and leaving is called by
    // hand around it. Without Leave the text would stand in the field with its leave handling not
    // yet run.
    edit->Enter();
    edit->setText(text);
    edit->Leave();
}

} // namespace

// Qt Test calls the slots in the order they are declared, and they share one company database, so
// each step starts from the stock the one before it left. The chairs (T001) go 40, 30, 29, 27, 26,
// 28; the legs (T002) go 40, then 36 after production and dismantling; the table (ASZTAL) ends at
// 1. Inserting, moving or dropping a slot shifts the expected numbers of those after it. A
// mismatch is recorded as a finding and the walk goes on; cleanupTestCase turns findings into a
// failure.
class WalkDocumentRoads : public QObject, public WalkRun {
    Q_OBJECT
    std::unique_ptr<TCRM_CEGESDM> crm;
    // Null unless CUPS_SERVER is set. As a member it keeps the print queue in existence for the
    // whole walk, not just during initTestCase.
    std::unique_ptr<CupsTestQueue> printer;
    // The numeric keys (kod) of the two partners in ugyfel1, 0 until firstRun has saved them. The
    // later steps choose the partners in the browsers by these keys.
    int m_customer = 0;
    int m_supplier = 0;
    // Maps the typed article code, such as T001, to the numeric key in aru1.kod. firstRun fills
    // it.
    QMap<QString, int> m_products;

    // value() yields 0 for a code that was never entered and adds nothing to the map, so a
    // mistyped code shows up as a query for key 0 and not as an error here.
    int product(const QString& code) const { return m_products.value(code); }
    double stockOf(const QString& code) {
        // The coalesce turns a NULL quantity into 0. It doesn't cover a missing row, for which the
        // query returns no row at all.
        return companyScalar(QStringLiteral("SELECT coalesce(mennyiseg, 0) FROM aru2 WHERE kod = ?"),
                             {product(code)})
            .toDouble();
    }
    double reservedOf(const QString& code) {
        // The column arukod holds the numeric product key here, while in aru1 a column of the same
        // name holds the typed code. A sum over no rows is NULL, and the coalesce makes it the 0
        // that is expected once a reservation is gone.
        return companyScalar(
                   QStringLiteral("SELECT coalesce(sum(foglalt), 0) FROM rakkeszm WHERE arukod = ?"),
                   {product(code)})
            .toDouble();
    }
    // The stock of every product of the walk as the database holds it after the step.
    // The invoice window's choice of the invoice's language, as its user opens it: the base language
    // and the further ones.
    void readInvoiceLanguages(TSzamlaKeszitesForm* editor, const QString& step) {
        QComboBox* languages = editor->Inyelvcombo;
        // isVisibleTo asks whether the box would show within the editor, whatever the state of the
        // editor itself. A hidden box is only noted, as it isn't counted as a finding.
        if (!languages->isVisibleTo(editor)) {
            walk->note(QStringLiteral("%1: no invoice-language choice").arg(step));
            return;
        }
        QStringList items;
        for (int i = 0; i < languages->count(); ++i)
            items << languages->itemText(i);
        // The index is the combo box's own: 0 is the first entry and -1 means nothing is chosen.
        walk->note(QStringLiteral("%1: invoice languages [%2], chosen %3")
                       .arg(step, items.join(QStringLiteral(", ")))
                       .arg(languages->currentIndex()));
        // A visible choice must hold the base language and at least one more. With one entry there
        // is nothing to choose, and that is a finding; two entries pass.
        if (languages->count() < 2)
            walk->finding(step, QStringLiteral("the invoice-language choice offers no language"));
    }
    void expectStock(const QString& step, const QMap<QString, double>& expected) {
        // Only the products named by the caller are compared, so a step lists those it moves or
        // wants to see unchanged. The value read is noted before it is judged, which leaves it in
        // the record for matching steps too.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            const double now = stockOf(it.key());
            walk->note(QStringLiteral("%1: stock of %2: %3").arg(step, it.key()).arg(now));
            // Comparing doubles exactly works because the walk uses whole quantities, which a
            // double holds without rounding. Fractional quantities would need a tolerance.
            if (now != it.value())
                walk->finding(
                    step,
                    QStringLiteral("the stock of %1 is %2, not %3").arg(it.key()).arg(now).arg(it.value()));
        }
    }
    void expectReserved(const QString& step, const QString& code, double expected) {
        // The quantity is summed over all reservation rows of the product, so 10 matches one row
        // of 10 as well as two rows of 5.
        const double now = reservedOf(code);
        walk->note(QStringLiteral("%1: reserved of %2: %3").arg(step, code).arg(now));
        if (now != expected)
            walk->finding(step, QStringLiteral("%1 of %2 reserved, not %3").arg(now).arg(code).arg(expected));
    }
    int lastKey(const QString& table) {
        // The table name is put into the text of the statement because SQL can't bind a name as a
        // parameter; the callers pass fixed literals. Each table is asked once, after the walk's
        // first document of its kind, so 0 means that nothing was saved and any other value is the
        // new document's key.
        return companyScalar(QStringLiteral("SELECT coalesce(max(kod), 0) FROM %1").arg(table)).toInt();
    }
    // The order editor's line: the product chosen in its browser, the quantity and price typed.
    void orderLine(ScriptedDialogs& dialogs, TAjanlatKeszitesForm& editor, const QString& step,
                   const QString& code, const QString& quantity, const QString& price) {
        // The browser's answer is prepared before the button click that needs it, and the product
        // is chosen before quantity and price are typed.
        choose(dialogs, *walk, step, QStringLiteral("kod"), product(code));
        editor.TermekComboButtonClick();
        typeAmount(editor.MennyisegEdit, quantity);
        typeAmount(editor.EgysegarEdit, price);
        // The button is pressed after both number fields have been left, so the line is taken up
        // with their leave handling done.
        editor.NewBtn->click();
    }
    // The order editor's save: its confirmation looked at and accepted, then the editor closed.
    void saveOrder(ScriptedDialogs& dialogs, TAjanlatKeszitesForm& editor, const QString& step) {
        // The editor is pictured before saving, while its lines are still in it. The same routine
        // saves supplier orders, offers and confirmations, as all three use this editor class.
        walk->look(&editor, step);
        // The handler is registered before OKBtnClick because the confirmation opens during that
        // call; registered afterwards it would come too late to answer it.
        dialogs.whenShown(QStringLiteral("AjanlatConfirmForm"), [this, step](QDialog& d) {
            auto& confirm = static_cast<TAjanlatConfirmForm&>(d);
            walk->look(&d, step);
            // The box is ticked only where the confirmation shows it, since a user couldn't tick a
            // hidden one.
            if (confirm.CbAutomataAkt->isVisible())
                confirm.CbAutomataAkt->setChecked(true);
            confirm.OkBtn->click();
        });
        guarded(step, [&editor] { editor.OKBtnClick(); });
        // From the main window the editor waits for the next document; from a list it closes.
        if (editor.isVisible()) {
            // Reached only while the editor is still open after the save. Cancelling it ends the
            // window and lets the action that opened it return.
            walk->look(&editor, step);
            editor.CancelBtn->click();
        }
    }
    void start(ScriptedDialogs& dialogs) {
        // The login is answered in advance, because it is asked for while Start() is running.
        fx->ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx->adminPassword);
        fx->Start();
        // Built on the fixture's data module, so it has to be made anew after every start, and
        // before SessionStarted() is called.
        crm = std::make_unique<TCRM_CEGESDM>(*fx->dm);
        QVERIFY(fx->form->Startup()->SessionStarted());
    }
    // A partner made in the customer editor.
    int partner(const QString& code, const QString& name) {
        // Unlike the products, the partners are entered in an editor built here directly and not
        // through a ribbon action. The handler may hold the editor by reference because it runs
        // inside Run(), while the local object still exists.
        ScriptedDialogs dialogs;
        walk->resetMessages();
        TUgyfelSzerkesztesForm editor;
        dialogs.whenShown(QStringLiteral("UgyfelSzerkesztesForm"), [this, &editor, code, name](QDialog& d) {
            walk->look(&d, QStringLiteral("partner"));
            editor.wwDBEdit1->setText(code);
            editor.wwDBEdit5->setText(name);
            editor.wwDBEdit2->setText(QStringLiteral("1111"));
            editor.wwDBEdit3->setText(QStringLiteral("Budapest"));
            editor.wwDBEdit4->setText(QStringLiteral("Fő utca 1."));
            editor.OKBtn->click();
        });
        guarded(QStringLiteral("partner"), [&editor] { editor.Run(); });
        walk->readMessages(dialogs, QStringLiteral("partner"));
        // The key is read back from the database by name and not taken from the editor, which
        // proves that the row was saved. firstRun rejects a result that isn't above 0.
        return companyScalar(QStringLiteral("SELECT kod FROM ugyfel1 WHERE nev = ?"), {name}).toInt();
    }
    // A product made in the product editor from the ribbon, with its first net price.
    int newProduct(const QString& code, const QString& name, const QString& price) {
        // The action runs the editor to its end inside Trigger(), so by the time the key is looked
        // up the product has been saved or refused.
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("AruSzerkesztesForm"), [this, code, name, price](QDialog& d) {
            auto& editor = static_cast<products::TAruSzerkesztesForm&>(d);
            TypeText(editor.MegnevezesEdit, name);
            TypeText(editor.ArukodEdit, code);
            // The page with the net price is brought up first, as a field on a hidden page can't
            // take the focus.
            editor.ShowPage(1);
            editor.NettoEdit[0]->setFocus();
            editor.NettoEdit[0]->setText(price);
            // The price is set by program, so leaving the field is called explicitly to run its
            // handling before OK is pressed.
            editor.NettoEdit[0]->leave();
            editor.OKBtn->click();
        });
        // The question may come up while the editor runs; it is answered with No so that it can't
        // hold up the walk.
        dialogs.allow(QStringLiteral("MSG_ARMODOSITAS_KERDES"), mrNo);
        guarded(QStringLiteral("product"), [&] { form().Trigger(QStringLiteral("ActUjtermek")); });
        walk->readMessages(dialogs, QStringLiteral("product"));
        // The lookup goes by the typed code in arukod and returns the numeric kod, which the other
        // tables and the browsers use for the product.
        return companyScalar(QStringLiteral("SELECT kod FROM aru1 WHERE arukod = ?"), {code}).toInt();
    }

private slots:
    void initTestCase() {
        // The windows are registered before any part of the program is started, since the walk
        // later opens them through the program's actions.
        RegisterProgramWindows();
        walk = std::make_unique<Walk>();
        // The office's printer, when the walk has a print scheduler of its own.
        if (qEnvironmentVariableIsSet("CUPS_SERVER")) {
            // The queue is created and made the default before the fixture is built, so the
            // program finds it in place from its start.
            printer = std::make_unique<CupsTestQueue>(QStringLiteral("walk_iroda"), CupsTestQueue::Kind::Pdf);
            printer->MakeDefault();
        }
        fx = std::make_unique<StartupFixture>();
    }
    void cleanupTestCase() {
        // The reverse of the order of creation: crm was built on the data module of the fixture
        // and must go before it. The walk itself stays until its findings have been counted.
        crm.reset();
        fx.reset();
        walk->note(QStringLiteral("%1 findings").arg(walk->findings()));
        qInfo().noquote() << walk->findings() << "findings, pictures and findings.txt in" << walk->folder();
        // A finding stops nothing by itself. This check makes the run fail when at least one was
        // recorded, after all steps have had their turn.
        QVERIFY2(walk->findings() == 0, "see findings.txt");
    }

    // The new office's first run, its two partners and three products: chairs and legs, and a table
    // made of four legs.
    void firstRun() {
        ScriptedDialogs dialogs;
        // The first run creates the company that all later steps work in. The crm module and the
        // session check follow it because they need the fixture's data module in place.
        WalkFirstRun(*fx, *walk, dialogs);
        crm = std::make_unique<TCRM_CEGESDM>(*fx->dm);
        QVERIFY(fx->form->Startup()->SessionStarted());
        showMainWindow(dialogs, QStringLiteral("mainwindow"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        m_customer = partner(QStringLiteral("V-1"), kCustomer);
        m_supplier = partner(QStringLiteral("S-1"), kSupplier);
        // Without both keys no later document could name its partner, so the slot stops here and
        // doesn't go on to the products.
        QVERIFY(m_customer > 0 && m_supplier > 0);
        // Each entry is the typed code, the name and the net price. No quantity is entered, so the
        // later figures count up from an empty stock.
        for (const auto& [code, name, price] :
             {std::tuple{"T001", "Szék", "1000"}, std::tuple{"T002", "Láb", "500"},
              std::tuple{"ASZTAL", "Asztal", "6000"}}) {
            const QString c = QString::fromUtf8(code);
            // The key is stored before it is checked; a failed save leaves 0 under the code, and
            // the check then stops the slot with that code as its message.
            m_products[c] = newProduct(c, QString::fromUtf8(name), QString::fromUtf8(price));
            QVERIFY2(m_products[c] > 0, code);
        }
        // The table's recipe, made in production, as the product's component page keeps it.
        fx->dm->ADOConnection1.exec(
            QStringLiteral(
                "INSERT INTO alkatreszek (kesztermekkod, alkatreszkod, mennyiseg) VALUES (?, ?, 4)"),
            {product(QStringLiteral("ASZTAL")), product(QStringLiteral("T002"))});
        // An UPDATE that matches no row changes nothing and reports no error, so this must come
        // after the loop above has created the table and filled in its key.
        fx->dm->ADOConnection1.exec(QStringLiteral("UPDATE aru2 SET autogyart = 1 WHERE kod = ?"),
                                    {product(QStringLiteral("ASZTAL"))});
        // The office keeps what an invoice leaves of a delivery note on a difference note.
        WriteCompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), QStringLiteral("1"));
    }

    // A supplier order of 40 chairs and 40 legs, received from the order list.
    void supplierOrderAndReceipt() {
        const QString step = QStringLiteral("supplierorder");
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // The whole entry of the order happens in this handler, which runs while the triggered
        // action has its window open. The dialogs object is captured by reference, since further
        // answers are registered from inside the handler.
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [this, &dialogs, step](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            walk->look(&d, step);
            choose(dialogs, *walk, step, QStringLiteral("kod"), m_supplier);
            // The partner button named for a customer serves the supplier too; which of them is
            // meant follows from the key prepared in the line above.
            editor.VevoComboButtonClick();
            orderLine(dialogs, editor, step, QStringLiteral("T001"), QStringLiteral("40"),
                      QStringLiteral("600"));
            orderLine(dialogs, editor, step, QStringLiteral("T002"), QStringLiteral("40"),
                      QStringLiteral("200"));
            saveOrder(dialogs, editor, step);
        });
        guarded(step, [this] { form().Trigger(QStringLiteral("SzallitoiMegrendelesMeghiv")); });
        walk->readMessages(dialogs, step);
        const int order = lastKey(QStringLiteral("szmegrendeles"));
        walk->note(QStringLiteral("supplier order %1").arg(order));
        // Without an order there is nothing to receive, so the slot ends. The slots after it still
        // run, and their stock figures count on these 40 chairs and 40 legs.
        if (order == 0) {
            walk->finding(step, QStringLiteral("no supplier order was saved"));
            return;
        }
        const QString receipt = QStringLiteral("orderreceipt");
        auto* list = qobject_cast<TMegrendeleslekerdform*>(openList(dialogs, "MegrendelesLekerd", receipt));
        // locate does more than test that the order is listed: it makes it the current row, the
        // one the receipt action is then used on.
        if (!list || !list->MEgrendelesLekerd->locate(QStringLiteral("KOD"), {order})) {
            walk->finding(receipt, QStringLiteral("the order list does not show the order"));
            return;
        }
        // The actions are refreshed by hand after the row has changed, so that the enabled state
        // read next belongs to this order and not to the row shown before.
        list->UpdateActions();
        if (!list->ActBizonylat->isEnabled())
            walk->finding(receipt, QStringLiteral("the receipt of the order is off: ") +
                                       list->ActBizonylat->toolTip());
        // Three levels are nested here: the list's action opens the receipt window, and its OK
        // opens the confirmation. Each handler is registered just before the call that opens its
        // window.
        dialogs.whenShown(QStringLiteral("keszletkonyvelesform"), [this, &dialogs, receipt](QDialog& d) {
            auto& editor = static_cast<Tkeszletkonyvelesform&>(d);
            walk->look(&d, receipt);
            if (!editor.RendbenBtn->isEnabled() || !editor.isEnabled())
                walk->finding(receipt, QStringLiteral("the receipt window takes no input"));
            dialogs.whenShown(QStringLiteral("KeszletkonyvconfirmForm"), [this, receipt](QDialog& c) {
                walk->look(&c, receipt);
                click(&c, "btnOK");
            });
            // The office has no printer: the confirmation's print is answered with its sentence.
            dialogs.allow(QStringLiteral("MSG_NINCS_NYOMTATO"), mrOk);
            // The window may be destroyed while its own OK handling runs. The QPointer turns null
            // in that case, so the test below doesn't touch a deleted object.
            QPointer<QDialog> window(&d);
            guarded(receipt, [&editor] { editor.RendbenBtnClick(); });
            if (window && window->isVisible()) {
                walk->look(window, receipt);
                editor.MegsemBtn->click();
            }
        });
        guarded(receipt, [list] { list->ActBizonylat->trigger(); });
        walk->readMessages(dialogs, receipt);
        walk->look(&form(), receipt);
        // This is the first stock the office has, so the figures equal the ordered quantities.
        expectStock(receipt, {{QStringLiteral("T001"), 40}, {QStringLiteral("T002"), 40}});
        // The order's own row must show that it was closed by the receipt; a right stock alone
        // wouldn't prove that.
        const int closed =
            companyScalar(QStringLiteral("SELECT coalesce(lezart, 0) FROM szmegrendeles WHERE kod = ?"),
                          {order})
                .toInt();
        if (closed != 1)
            walk->finding(receipt, QStringLiteral("the received order is not closed"));
    }

    // An offer of 10 chairs, its confirmation from the offer list (10 reserved), the delivery note of
    // the confirmation (30 left), a partial invoice of 6 and the difference note of the other 4.
    void offerToDifferenceNote() {
        // Each document of this chain is looked up by its key or serial number and passed to the
        // next step. When one is missing the slot returns, because what follows would have no
        // source to work from.
        const QString step = QStringLiteral("offer");
        ScriptedDialogs dialogs;
        walk->resetMessages();
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [this, &dialogs, step](QDialog& d) {
            auto& editor = static_cast<TAjanlatKeszitesForm&>(d);
            walk->look(&d, step);
            choose(dialogs, *walk, step, QStringLiteral("kod"), m_customer);
            editor.VevoComboButtonClick();
            orderLine(dialogs, editor, step, QStringLiteral("T001"), QStringLiteral("10"),
                      QStringLiteral("1000"));
            saveOrder(dialogs, editor, step);
        });
        guarded(step, [this] { form().Trigger(QStringLiteral("AjanlatMeghiv")); });
        walk->readMessages(dialogs, step);
        // Read after the first offer of the walk, so the highest key is the key of this offer.
        const int offer = lastKey(QStringLiteral("arajanlat"));
        walk->note(QStringLiteral("offer %1").arg(offer));
        if (offer == 0) {
            walk->finding(step, QStringLiteral("no offer was saved"));
            return;
        }

        const QString confirmation = QStringLiteral("confirmation");
        auto* offers = qobject_cast<TAjanlatLekerdForm*>(openList(dialogs, "AjanlatLekerd", confirmation));
        if (!offers || !offers->List->locate(QStringLiteral("KOD"), {offer})) {
            walk->finding(confirmation, QStringLiteral("the offer list does not show the offer"));
            return;
        }
        dialogs.whenShown(QStringLiteral("AjanlatKeszitesForm"), [this, &dialogs, confirmation](QDialog& d) {
            // No partner, product or quantity is typed this time: the confirmation must come
            // filled from the offer, and it is saved as it stands. An empty one would show up in
            // the reservation checked below.
            saveOrder(dialogs, static_cast<TAjanlatKeszitesForm&>(d), confirmation);
        });
        guarded(confirmation, [offers] { offers->ActArajanlatBolVevoiM->trigger(); });
        walk->readMessages(dialogs, confirmation);
        // The confirmation is a row of its own in another table than the offer, so its key has to
        // be read separately.
        const int order = lastKey(QStringLiteral("vmegrendeles"));
        if (order == 0) {
            walk->finding(confirmation, QStringLiteral("no confirmation was saved from the offer"));
            return;
        }
        // The confirmation reserves the 10 chairs without taking them from the stock; they leave
        // it with the delivery note.
        expectReserved(confirmation, QStringLiteral("T001"), 10);

        const QString note = QStringLiteral("deliverynote");
        auto* orders = qobject_cast<TMegrendeleslekerdform*>(openList(dialogs, "VisszaigazolasLekerd", note));
        if (!orders || !orders->MEgrendelesLekerd->locate(QStringLiteral("KOD"), {order})) {
            walk->finding(note, QStringLiteral("the confirmation list does not show the confirmation"));
            return;
        }
        orders->UpdateActions();
        dialogs.whenShown(QStringLiteral("SzallitolevelKeszitesForm"), [this, &dialogs, note](QDialog& d) {
            walk->look(&d, note);
            dialogs.whenShown(QStringLiteral("SzallitolevelKeszitesConfirmForm"), [this, note](QDialog& c) {
                walk->look(&c, note);
                click(&c, "OkBtn");
            });
            // The click runs the save including its confirmation, which is answered by the handler
            // registered just above. The window is looked at again after that.
            click(&d, "OKBtn");
            walk->look(&d, note);
        });
        guarded(note, [orders] { orders->ActSzallitozas->trigger(); });
        walk->readMessages(dialogs, note);
        // 40 received less 10 delivered leaves 30, and the 10 reserved go back to 0. If the
        // reservation stayed, the same chairs would count twice, once as delivered and once as
        // held.
        expectStock(note, {{QStringLiteral("T001"), 30}});
        expectReserved(note, QStringLiteral("T001"), 0);
        // The delivery note is followed by its serial number, not by kod. The coalesce gives 0 for
        // an empty table, which stands for no saved note.
        const int serial =
            companyScalar(QStringLiteral("SELECT coalesce(max(sorszam), 0) FROM kszallito")).toInt();
        if (serial == 0) {
            walk->finding(note, QStringLiteral("no delivery note was saved"));
            return;
        }

        const QString invoice = QStringLiteral("partialinvoice");
        auto* notes =
            qobject_cast<TSzallitolevellekerdform*>(openList(dialogs, "SzallitolevellekerdMeghiv", invoice));
        if (!notes || !notes->SzallitoLekQuery->locate(QStringLiteral("sorszam"), {serial})) {
            walk->finding(invoice, QStringLiteral("the delivery-note list does not show the note"));
            return;
        }
        guarded(invoice, [notes] { notes->SzallitobolSzamla->trigger(); });
        walk->readMessages(dialogs, invoice);
        // The invoice editor opens as a window of its own and the action returns at once, so it is
        // searched for afterwards and not handled in a whenShown handler.
        auto* editor = shownWindow<TSzamlaKeszitesForm>();
        if (!editor) {
            walk->finding(invoice, QStringLiteral("no invoice window opened on the note"));
            return;
        }
        walk->look(editor, invoice);
        readInvoiceLanguages(editor, invoice);
        // The items are positioned on the chairs first, because the quantity field edits the
        // current line.
        if (editor->Tetelek->locate(QStringLiteral("Arukod"), {product(QStringLiteral("T001"))})) {
            typeAmount(editor->MennyisegEdit, QStringLiteral("6"));
            // The changed quantity may still be pending in the dataset. Posting it writes it into
            // the line before the invoice is saved; the check avoids a post where no edit is open.
            if (editor->Tetelek->isEditing())
                editor->Tetelek->post();
        } else {
            walk->finding(invoice, QStringLiteral("the invoice window has no line of chairs"));
        }
        walk->look(editor, invoice);
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this, invoice](QDialog& d) {
            walk->look(&d, invoice);
            static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click();
        });
        guarded(invoice, [editor] { editor->OKBtnClick(); });
        walk->readMessages(dialogs, invoice);
        // Both numbers are read from the row of the original note: szamla tells that it was
        // invoiced, kulonbozetiszam names the note made for the rest.
        const QString number =
            companyScalar(QStringLiteral("SELECT szamla FROM kszallito WHERE sorszam = ?"), {serial})
                .toString();
        const QString difference =
            companyScalar(QStringLiteral("SELECT kulonbozetiszam FROM kszallito WHERE sorszam = ?"), {serial})
                .toString();
        walk->note(QStringLiteral("invoice %1, difference note %2").arg(number, difference));
        if (number.isEmpty())
            walk->finding(invoice, QStringLiteral("the note was not invoiced"));
        // The rest is 10 delivered less 6 invoiced, so 4. Only movement rows of code Z booked
        // under the difference note's number are added up; with no such row the sum is 0 and the
        // check below reports it.
        const double left =
            companyScalar(
                QStringLiteral("SELECT coalesce(sum(k.mennyiseg), 0) FROM konyv k WHERE k.mozgaskod = 'Z' "
                               "AND k.bizonylatszam = ?"),
                {difference})
                .toDouble();
        if (difference.isEmpty() || left != 4)
            walk->finding(invoice, QStringLiteral("the difference note \"%1\" holds %2 chairs, not 4")
                                       .arg(difference)
                                       .arg(left));
        // Still 30: the goods left with the delivery note, so neither the invoice nor the
        // difference note may take them from the stock again.
        expectStock(invoice, {{QStringLiteral("T001"), 30}});
        // The answer is in place before close(), as the window may ask whether it should really be
        // closed.
        dialogs.allow(QStringLiteral("MSG_SZAMLA_ABLAK_BEZARAS"), mrYes);
        editor->close();
        walk->readMessages(dialogs, invoice);
        if (QWidget* list = openList(dialogs, "SzallitolevellekerdMeghiv", QStringLiteral("differencenote")))
            walk->look(list, QStringLiteral("differencenote"));
    }

    // Two tables made of eight legs, then one taken apart again.
    void productionAndDismantling() {
        // Production and dismantling share the window and its confirmation, so one loop body
        // serves both; only the action, the name of the step and the quantity differ.
        for (const auto& [action, step, quantity] : {std::tuple{"actUjGyartas", "production", "2"},
                                                     std::tuple{"actUjSzetszereles", "dismantling", "1"}}) {
            const QString name = QString::fromLatin1(step);
            ScriptedDialogs dialogs;
            walk->resetMessages();
            const QString count = QString::fromLatin1(quantity);
            dialogs.whenShown(QStringLiteral("GyartasiBizoForm"), [this, &dialogs, name, count](QDialog& d) {
                auto& editor = static_cast<products::TGyartasiBizoForm&>(d);
                walk->look(&d, name);
                editor.Fotermekkod->setFocus();
                editor.Fotermekkod->setText(QStringLiteral("ASZTAL"));
                // setText doesn't emit editingFinished, so the signal is sent by hand; the
                // window's reaction to a finished product code hangs on it.
                emit editor.Fotermekkod->editingFinished();
                // Two tables: the recipe's lines follow the quantity.
                if (count != QLatin1String("1"))
                    dialogs.expect(DialogKind::Confirmation, QString()).answer(mrNo);
                // Entering, typing and leaving are done in the order a user would do them, so that
                // the recipe's lines are worked out from the new quantity before the window is
                // pictured.
                editor.mennyisegEnter();
                editor.mennyiseg->setText(count);
                editor.mennyiseg->leave();
                walk->look(&d, name);
                // This handler and the one for the preview are registered together before OK, as
                // both windows come up during that single call.
                dialogs.whenShown(QStringLiteral("GyartasibizoconfirmForm"), [this, name](QDialog& c) {
                    walk->look(&c, name);
                    static_cast<products::TGyartasibizoconfirmForm&>(c).OKBtn->click();
                });
                // The confirmation's print box shows the saved document in the preview.
                dialogs.whenShown(QStringLiteral("SPreviewForm1"), [this, name](QDialog& p) {
                    walk->look(&p, name);
                    // The preview is only looked at; rejecting it lets the save that waits behind
                    // it return.
                    p.reject();
                });
                guarded(name, [&editor] { editor.RendbenBtnClick(); });
                walk->look(&d, name);
                // The document is saved by now, so rejecting the window discards nothing and ends
                // the action that opened it.
                d.reject();
            });
            guarded(name, [this, action] { form().Trigger(QString::fromLatin1(action)); });
            walk->readMessages(dialogs, name);
        }
        // Two tables use 2 x 4 = 8 legs, which leaves 32 of 40; taking one apart gives 4 back, so
        // 36 legs and 1 table. The stock is compared once, after both rounds.
        expectStock(QStringLiteral("dismantling"),
                    {{QStringLiteral("T002"), 36}, {QStringLiteral("ASZTAL"), 1}});
    }

    // A count sheet of every product: one chair fewer found than the books hold, saved, then closed
    // from the list of sheets.
    void countSheetClosed() {
        const QString step = QStringLiteral("countsheet");
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // The product filter comes up before the sheet and is answered with its button for the
        // full list, so the sheet holds a line for each of the three products.
        dialogs.whenShown(QStringLiteral("AruSzuresForm"), [this, step](QDialog& d) {
            walk->look(&d, step);
            click(&d, "TeljesBtn");
        });
        dialogs.whenShown(QStringLiteral("Leltarmodul_LeltarivForm"), [this, &dialogs, step](QDialog& d) {
            auto& sheet = static_cast<TLeltarmodul_LeltarivForm&>(d);
            walk->look(&d, step);
            // The book quantities as found, then the chairs counted.
            dialogs.allow(QStringLiteral("msgFeltoltiAFelleltMennyisegeket"), mrYes);
            // Filling the sheet first puts the book quantity into every line, so the legs and the
            // table count as found in full. Only the chairs are then changed; done the other way
            // round, the fill could overwrite the count.
            sheet.btnKitolt->click();
            bool counted = false;
            // The row is found by its displayed code, so the order of the sheet doesn't matter.
            // The flag takes the result of setData: a refused edit is reported like a missing
            // line. The books hold 30 chairs here and 29 are entered.
            for (int row = 0; row < sheet.Items->rowCount(); ++row)
                if (sheet.Items->index(row, CountSheetItemModel::Arukod).data().toString() ==
                    QLatin1String("T001"))
                    counted = sheet.Items->setData(sheet.Items->index(row, CountSheetItemModel::Fellelt),
                                                   QStringLiteral("29"), Qt::EditRole);
            if (!counted)
                walk->finding(step, QStringLiteral("the count sheet has no line of chairs"));
            walk->look(&d, step);
            sheet.btnOK->click();
        });
        guarded(step, [this] { form().Trigger(QStringLiteral("ActUjLeltar")); });
        walk->readMessages(dialogs, step);
        const QString closing = QStringLiteral("countclosing");
        // openList returns a plain widget pointer. The cast gives null both when no list opened
        // and when it is of another class, and the next check covers both.
        auto* sheets =
            dynamic_cast<TLeltarmodul_LeltarivekListaForm*>(openList(dialogs, "ActKitoltoIvek", closing));
        if (!sheets || sheets->addFejlecek->recordCount() == 0) {
            walk->finding(closing, QStringLiteral("the list of count sheets shows no sheet"));
            return;
        }
        // The closing works on the current row, so the sheet just saved is selected first. It is
        // the only one the walk makes.
        sheets->addFejlecek->last();
        dialogs.whenShown(QStringLiteral("Leltarmodul_LeltarivLezarasForm"), [this, closing](QDialog& d) {
            walk->look(&d, closing);
            click(&d, "btnOK");
        });
        guarded(closing, [sheets] { sheets->actLezaras->trigger(); });
        walk->readMessages(dialogs, closing);
        walk->look(&form(), closing);
        // The missing chair is booked when the sheet is closed, so 30 becomes 29. The legs and the
        // table were counted as the books had them and must not change.
        expectStock(
            closing,
            {{QStringLiteral("T001"), 29}, {QStringLiteral("T002"), 36}, {QStringLiteral("ASZTAL"), 1}});
    }

    // Two receipts on the simulated register: two chairs, then one chair with its invoice; the first
    // voided from the receipt list.
    void receiptsInvoiceAndVoiding() {
        const QString step = QStringLiteral("receipt");
        // The workstation's register link, as the settings window's register page chooses it.
        WriteCashRegisterLinkKind(CashRegisterLinkKind::Simulated);
        // The ribbon is brought up to date with the register link just written, before the
        // register's action is triggered from it.
        form().ApplyRibbonState();
        ScriptedDialogs dialogs;
        walk->resetMessages();
        guarded(step, [this] { form().Trigger(QStringLiteral("PenztargepMeghiv")); });
        walk->readMessages(dialogs, step);
        // The receipt window stays open beside the main window, so it is found after the action
        // has returned. The same window then takes both receipts.
        auto* editor = shownWindow<Tpblokkkeszitesform>();
        if (!editor) {
            walk->finding(step, QStringLiteral("the receipt window did not open"));
            return;
        }
        walk->look(editor, step);
        // Sells chairs on one receipt and returns its number. The lambda works on the editor and
        // dialogs of this slot by reference and is called only within it.
        const auto sell = [&](const QString& quantity, bool invoice) {
            editor->edtKod->setText(QStringLiteral("T001"));
            editor->edtMennyiseg->setText(quantity);
            editor->btnHozzaad->click();
            // The box is set both ways on every call, so a tick left from an earlier receipt can't
            // carry over into the next one.
            editor->chkSzamla->setChecked(invoice);
            walk->look(editor, step);
            dialogs.whenShown(QStringLiteral("pblokkkesziteskonfirmForm"), [this, editor, step](QDialog& d) {
                walk->look(&d, step);
                editor->Konfirm->edtBefizetett->setText(QStringLiteral("5000"));
                editor->Konfirm->OKBtn->click();
            });
            guarded(step, [editor] { editor->RendbenBtn->click(); });
            walk->readMessages(dialogs, step);
            // Read after the save and returned by value, as the next receipt replaces it; the
            // voiding further down needs the number of the first.
            return editor->LastSavedNumber;
        };
        const int first = sell(QStringLiteral("2"), false);
        // 29 less the 2 chairs of the first receipt. A receipt takes the goods from the stock
        // directly, with no delivery note before it.
        expectStock(step, {{QStringLiteral("T001"), 27}});
        const int second = sell(QStringLiteral("1"), true);
        walk->note(QStringLiteral("receipts %1 and %2").arg(first).arg(second));
        expectStock(step, {{QStringLiteral("T001"), 26}});

        const QString invoice = QStringLiteral("receiptinvoice");
        // This window is opened by saving the second receipt, whose invoice box was ticked. The
        // first was sold without the tick and must open none.
        if (auto* window = shownWindow<TSzamlaKeszitesForm>()) {
            walk->look(window, invoice);
            // The receipt was sold without naming a buyer, so the customer is chosen here before
            // the invoice is saved.
            choose(dialogs, *walk, invoice, QStringLiteral("kod"), m_customer);
            window->VevoComboButtonClick();
            readInvoiceLanguages(window, invoice);
            dialogs.whenShown(QStringLiteral("SzamlaKeszitesConfirmForm"), [this, invoice](QDialog& d) {
                walk->look(&d, invoice);
                static_cast<TSzamlaKeszitesConfirmForm&>(d).OKBtn->click();
            });
            guarded(invoice, [window] { window->OKBtnClick(); });
            walk->readMessages(dialogs, invoice);
            // The link is checked from the receipt's side: its own row must carry the invoice
            // number. The coalesce makes a receipt without an invoice read as an empty text.
            const QString number =
                companyScalar(
                    QStringLiteral("SELECT coalesce(szamlaszam, '') FROM penztargep_blokk WHERE sorszam = ?"),
                    {second})
                    .toString();
            walk->note(QStringLiteral("receipt %1 invoiced on %2").arg(second).arg(number));
            if (number.isEmpty())
                walk->finding(invoice,
                              QStringLiteral("the receipt's invoice was not recorded on the receipt"));
            dialogs.allow(QStringLiteral("MSG_SZAMLA_ABLAK_BEZARAS"), mrYes);
            window->close();
        } else {
            walk->finding(invoice, QStringLiteral("no invoice window opened on the receipt"));
        }
        // Still 26, as the chair already left the stock with its receipt. The check also runs when
        // no invoice window was found.
        expectStock(invoice, {{QStringLiteral("T001"), 26}});
        editor->MegsemBtn->click();
        walk->readMessages(dialogs, invoice);

        const QString voiding = QStringLiteral("receiptvoiding");
        // The list asks for a filter before it shows; the button for the full list keeps the first
        // receipt from being filtered out.
        dialogs.whenShown(QStringLiteral("Pblokkszuresform"), [this, voiding](QDialog& d) {
            walk->look(&d, voiding);
            click(&d, "btnTeljesLista");
        });
        // The receipt list is a window of its own.
        guarded(voiding, [this] { form().Trigger(QStringLiteral("PenztargepLekerd")); });
        auto* list = shownWindow<TpblokklekerdezForm>();
        walk->look(list, voiding);
        if (!list || !list->PblokkQuery->locate(QStringLiteral("Sorszam"), {first})) {
            walk->finding(voiding, QStringLiteral("the receipt list does not show receipt %1").arg(first));
            return;
        }
        dialogs.allow(QStringLiteral("MSG_RONTJA_BIZONYLAT"), mrYes);
        // The voiding is called directly and works on the receipt located above. The question it
        // asks was given its answer beforehand.
        guarded(voiding, [list] { list->RontottExecute(); });
        walk->readMessages(dialogs, voiding);
        walk->look(list, voiding);
        list->close();
        walk->look(&form(), voiding);
        // Voiding the first receipt brings its 2 chairs back: 26 + 2 = 28. The invoiced receipt
        // isn't touched.
        expectStock(voiding, {{QStringLiteral("T001"), 28}});
    }

    // The program ends and starts again on the same company.
    void restart() {
        ScriptedDialogs dialogs;
        walk->resetMessages();
        // The module built on the old data module is released before the program stops; start()
        // builds a new one on the data module of the new run.
        crm.reset();
        fx->Stop();
        start(dialogs);
        showMainWindow(dialogs, QStringLiteral("restart"));
        // The same figures as at the end of the steps before, now read after a new login. They
        // show that the stock was kept in the database and that starting again books nothing
        // twice.
        expectStock(
            QStringLiteral("restart"),
            {{QStringLiteral("T001"), 28}, {QStringLiteral("T002"), 36}, {QStringLiteral("ASZTAL"), 1}});
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }
};

// The walk's own entry: the test environment as the tests have it, but on the virtual display when one
// is given, so that the pictures show real windows.
int main(int argc, char* argv[]) {
    // The environment has to be prepared before QApplication is constructed, as Qt reads its
    // platform setting at that point.
    TestEnv::PrepareProcess();
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkDocumentRoads>(QStringLiteral("WalkDocumentRoads"), argc, argv);
}

#include "walk_documentroads.moc"
