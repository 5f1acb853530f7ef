// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's receipt actions as the receipt folder registers them: the editor needs an open
// till and a visible cashier, the list shows its filter first and is shown only after OK or the full
// list, and the shell's hooks follow the link window's open receipt.
#include "common/ActionRegistry.h"
#include "common/CashRegisterSale.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "platform/AppPaths.h"
#include "receipts/ReceiptTargets.h"
#include "receipts/editor/Tpblokkkeszitesform.h"
#include "receipts/invoice/TfrmPGepSzamlaKeszit.h"
#include "receipts/list/TPblokkszuresform.h"
#include "receipts/list/TpblokklekerdezForm.h"
#include "receipts/register/SimulatedCashRegister.h"
#include "receipts/register/TPgepER420MForm.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAction>
#include <QDateTime>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cv;
using cv::test::ScriptedDialogs;

// Runs the registered receipt actions against a fixture database and checks what each one lets
// through. One registration in initTestCase serves all cases, and init puts the till and cashier
// flags back before each, so a case may change those rows freely. The editor and list cases go
// through use(), with ScriptedDialogs handling the dialogs that come up; the other two work on the
// windows and the shell's hooks directly. Session rights and the device factory outlive a single
// case, so the cases that set them clear them with scope guards.
class TestReceiptTargets : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    QTemporaryDir folder;

    DbConnection& db() { return fx->db(); }
    // False means either that no target is registered under this name or that its everyUse refuses
    // the window, which is why the editor case sees the same action succeed before it expects a
    // refusal.
    bool use(const char* action, QWidget* window) {
        const ActionTarget* target = ActionTargets().target(QLatin1String(action));
        return target && target->everyUse(window, ActionUse{});
    }

private slots:
    void initTestCase() {
        // Set before the fixture is built, so that whatever it resolves through AppPaths already
        // lands in the temporary folder.
        AppPaths::setDataFolder(folder.path());
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Készpénz"}});
        Session().BaseCurrencyCode = 1;
        RegisterReceiptTargets();
    }
    // Releases the fixture while the temporary folder still exists; left to the destructors,
    // folder would go first, being declared after fx.
    void cleanupTestCase() { fx.reset(); }
    // Qt Test calls this before every data row too. Without it the "no cashier shown" row would
    // still find the tills closed by the row before it and get the wrong message.
    void init() {
        db().exec("UPDATE penztargep_kassza SET lezarva = 0");
        db().exec("UPDATE penztargep_penztaros SET lathato = 1");
    }

    void theEditorNeedsAnOpenTillAndAVisibleCashier_data() {
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all tills closed") << "UPDATE penztargep_kassza SET lezarva = 1"
                                          << "Az összes kassza le van zárva!";
        QTest::newRow("no cashier shown") << "UPDATE penztargep_penztaros SET lathato = 0"
                                          << "Nincs megjeleníthető pénztáros!";
    }
    void theEditorNeedsAnOpenTillAndAVisibleCashier() {
        QFETCH(QString, closed);
        QFETCH(QString, expected);
        Tpblokkkeszitesform editor;
        // With the flags as init leaves them the action must pass, so the refusal below can only
        // come from the one UPDATE in between.
        QVERIFY(use("PenztargepMeghiv", &editor));
        db().exec(closed);
        ScriptedDialogs dialogs;
        // The row's SQL also picks the message: the statement on penztargep_kassza contains
        // "kassza" and expects msgOsszesKasszaZarva, the one on penztargep_penztaros does not and
        // expects msgNincsPenztaros.
        dialogs
            .expect(DialogKind::Error,
                    closed.contains("kassza") ? "msgOsszesKasszaZarva" : "msgNincsPenztaros")
            .saying(expected);
        QVERIFY(!use("PenztargepMeghiv", &editor));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void theListIsShownOnlyAfterItsFilter_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("filtered");
        // The first column is the button's object name, since findChild matches on it. The full
        // list is shown but unfiltered, so shown and filtered differ there.
        QTest::newRow("OK") << "OKBtn" << true << true;
        QTest::newRow("full list") << "btnTeljesLista" << true << false;
        QTest::newRow("cancel") << "CancelBtn" << false << false;
    }
    void theListIsShownOnlyAfterItsFilter() {
        QFETCH(QString, button);
        QFETCH(bool, shown);
        QFETCH(bool, filtered);
        TpblokklekerdezForm list;
        ScriptedDialogs dialogs;
        // Has to be scripted before use(), because the filter opens inside that call and the click
        // in this handler is what ends it. The criteria are read before the click, while they
        // still hold their defaults.
        dialogs.whenShown("Pblokkszuresform", [&](QDialog& d) {
            // Today to today, the option on.
            auto* filter = static_cast<TPblokkszuresform*>(&d);
            QCOMPARE(filter->Criteria.from, QDate::currentDate());
            QCOMPARE(filter->Criteria.until, QDate::currentDate());
            QVERIFY(filter->Criteria.notInvoicedOnly);
            d.findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(use("PenztargepLekerd", &list), shown);
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // After a cancel the list is not to be shown, so its filter flag is not compared.
        if (shown)
            QCOMPARE(list.FSzurt, filtered);
    }

    // Once the folder is registered, the list's and the receipt-invoice window's invoice actions go
    // to the invoice window instead of naming it as missing.
    void theInvoiceActionsReachTheInvoiceWindow() {
        // The amounts agree with each other: 100 net and 27 tax make 127 gross, all of it in
        // kpfizetve. Warehouse 1 and payment mode 1 are the ones initTestCase creates.
        fx->insert("penztargep_blokk", {{"sorszam", 41},
                                        {"datum", QDateTime::currentDateTime().toString(Qt::ISODate)},
                                        {"netto", 100},
                                        {"afaertek", 27},
                                        {"brutto", 127},
                                        {"kpfizetve", 127},
                                        {"knetto", 0},
                                        {"kbrutto", 0},
                                        {"kafaertek", 0},
                                        {"rontott", 0},
                                        {"raktar", 1},
                                        {"szamlaszam", ""},
                                        {"fizetesimod", 1}});
        // A failed QVERIFY returns from the function at once, so the cleanup sits in a guard.
        // Declared before the list, it runs after the list is destroyed.
        const test::Finally undo([this] {
            Session().HasRight = nullptr;
            db().exec("DELETE FROM penztargep_blokk WHERE sorszam = 41");
        });
        // All rights are granted only while the list is set up and queried; the checks below then
        // read the state the button was left in.
        Session().HasRight = [](const QString&) { return true; };
        TpblokklekerdezForm list;
        list.InitList();
        list.RunQuery();
        Session().HasRight = nullptr;
        QVERIFY(list.BizonylatSzamlaz->isEnabled());
        QVERIFY(list.BizonylatSzamlaz->property("cvWaitsFor").toString().isEmpty());
        QVERIFY(TfrmPGepSzamlaKeszit::IssueInvoice());
    }

    // The shell asks through the hooks whether a receipt is being issued and closes the link.
    void theShellsHooksFollowTheLinkWindow() {
        SimulatedCashRegister* device = nullptr;
        TPgepER420MForm::DeviceFactory() = [&device] {
            auto d = std::make_unique<SimulatedCashRegister>();
            device = d.get();
            return d;
        };
        // Stands outside the inner block, so the link window is gone before the factory is
        // cleared.
        const test::Finally noDevice([] { TPgepER420MForm::DeviceFactory() = nullptr; });
        QVERIFY(!CashRegisterLink().receiptInProgress());
        {
            TPgepER420MForm link;
            QString error;
            // Opening a sale is what turns the hook's answer to true; closing through the hook
            // must then both drop the connection and end the receipt.
            QVERIFY(link.BeginSale(0, error));
            QVERIFY(CashRegisterLink().receiptInProgress());
            CashRegisterLink().close();
            QVERIFY(!link.IsConnected());
            QVERIFY(!CashRegisterLink().receiptInProgress());
        }
        // Asked once more after the link window is destroyed: the hook has to answer without a
        // window, as it did before one existed.
        QVERIFY(!CashRegisterLink().receiptInProgress());
    }
};

CV_TEST_MAIN(TestReceiptTargets)
#include "test_receipttargets.moc"
