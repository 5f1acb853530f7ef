// SPDX-License-Identifier: LicenseRef-Corvantis
// Batch invoicing from the window: the action over the customer list (refused for a list with an
// inactive customer), the batch confirmation with its switches, the warning about mandatory payment
// modes, and the run issuing one invoice per customer with the customer's discount or price level.
#include "InvoiceEditorSteps.h"
#include "common/ActionRegistry.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "common/SqlDataSet.h"
#include "customers/list/CustomerFilterCriteria.h"
#include "customers/list/CustomerListQuery.h"
#include "invoicing/InvoicingTargets.h"
#include "invoicing/confirm/TSzamlaKeszitesKotegeltConfirmForm.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace cv;
using cv::test::addLine;
using cv::test::ScriptedDialogs;

namespace {

using Switches = std::function<void(TSzamlaKeszitesKotegeltConfirmForm&)>;

// The batch confirmation, when it opens next: the switches as the test sets them, then OK.
void confirmBatch(ScriptedDialogs& dialogs, Switches set) {
    dialogs.whenShown(QStringLiteral("SzamlaKeszitesKotegeltConfirmForm"), [set](QDialog& d) {
        auto& batch = static_cast<TSzamlaKeszitesKotegeltConfirmForm&>(d);
        if (set)
            set(batch);
        batch.OKBtn->click();
    });
}

} // namespace

class TestBatchInvoiceWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int first = 0, second = 0, chair = 0;

    DbConnection& db() { return fx->db(); }

    std::unique_ptr<TSzamlaKeszitesForm> openBatch(const QList<int>& customers) {
        auto form = std::make_unique<TSzamlaKeszitesForm>(fx->dm());
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->SetBatchMode(true);
        form->BatchCustomers = customers;
        form->show();
        return form;
    }
    // Customer, net and gross of the invoices stored, in their order.
    QStringList invoices() {
        return fx->rows("SELECT ugyfelkod || ' ' || netto::int || ' ' || brutto::int FROM kimeno "
                        "ORDER BY szamlasorszam");
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        fx->insert("fizmod", {{"kod", 2}, {"szoveg1", "Készpénz"}, {"esed", 0}, {"kiegyenlitheto", 1}});
        fx->insert("arszorzo", {{"nev", "Lista ár"}, {"szazalek", 0}});
        fx->insert("arszorzo", {{"nev", "Viszonteladói ár"}, {"szazalek", 0}});
        first = fx->customer("Első Kft.", {{"arszazalek", 95}, {"hasznalandoar", 1}, {"fizetesimod", 1}});
        second = fx->customer("Második Bt.", {{"arszazalek", 100}, {"fizetesimod", 2}, {"kfizetesimod", 1}});
        chair = fx->product("SZEK", "Szék", {{"netto1", 1000}, {"netto2", 800}, {"mennyiseg", 10}});
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 10}});
        db().exec("UPDATE aru2 SET mennyiseg = 10 WHERE kod = ?", {chair});
        db().exec("UPDATE ugyfel1 SET torolt = 0");
        for (const char* name :
             {"Megerősítés számla kilépéskor", "Számla nyomtatás felajánlás",
              "Kötegelt számla ügyfelenkénti fizetési mód", "Kötegelt számla ügyfelenkénti engedmény",
              "Kötegelt számla ügyfelenkénti ár"})
            WriteRegistryString(QStringLiteral("Beállítások"), QString::fromUtf8(name), QStringLiteral("0"));
        fx->setting("Raktarkeszlet mehet minuszba", "0");
    }

    // The action takes the customers of the customer list; a list holding an inactive customer
    // is refused and no window opens.
    void theActionRefusesAListWithAnInactiveCustomer() {
        RegisterInvoicingTargets();
        // The customer list filtered to active and inactive customers alike.
        SqlDataSet& list = fx->dm().Ugyfel1;
        list.close();
        CustomerFilterCriteria criteria;
        criteria.Activity = 2;
        CustomerListQuery::Apply(list,
                                 CustomerListQuery::Compose(criteria, false, db(), QStringLiteral("NEV")));
        list.open();
        db().exec("UPDATE ugyfel1 SET torolt = 1 WHERE kod = ?", {second});
        QWidget window;
        const ActionTarget* target = ActionTargets().target(QStringLiteral("ActKotegeltSzamlaKiallitas"));
        QVERIFY(target && target->everyUse);
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, "msgKotegeltSzamlaInaktivUgyfel");
        QVERIFY(!target->everyUse(&window, ActionUse()));
        QCOMPARE(
            dialogs.last().text,
            QStringLiteral("A lista inaktív ügyfelet tartalmaz, ezért a kötegelt számla nem állítható ki"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        list.close();
    }

    // With the discount switch each invoice takes its customer's discount: 95 % of the price for the
    // first, the full price for the second; both numbered in turn.
    void theDiscountSwitchGivesEachCustomerItsDiscount() {
        auto form = openBatch({first, second});
        ScriptedDialogs dialogs;
        addLine(*form, dialogs, chair, "2");
        confirmBatch(dialogs, [](TSzamlaKeszitesKotegeltConfirmForm& batch) {
            batch.cbFizmod->setChecked(true);
            batch.cbEngedmeny->setChecked(true);
            QCOMPARE(batch.Label3->text(), QStringLiteral("Számla végösszesen (Tájékozató adat)"));
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(invoices(), (QStringList{QStringLiteral("%1 1900 2413").arg(first),
                                          QStringLiteral("%1 2000 2540").arg(second)}));
        QCOMPARE(fx->rows("SELECT szamlaszam FROM kimeno ORDER BY szamlasorszam"),
                 (QStringList{QStringLiteral("1/%1").arg(QDate::currentDate().year()),
                              QStringLiteral("2/%1").arg(QDate::currentDate().year())}));
        QCOMPARE(db().scalar("SELECT mennyiseg FROM rakkesz WHERE arukod = ?", {chair}).toInt(), 6);
        // Each invoice names its own amount in words.
        QCOMPARE(fx->rows("SELECT szovegesen FROM kimeno ORDER BY szamlasorszam"),
                 (QStringList{QStringLiteral("azaz Kettőezer-négyszáztizenhárom"),
                              QStringLiteral("azaz Kettőezer-ötszáznegyven")}));
    }

    // The discount box asks for the discount mode every time it is left, also when the value stayed:
    // 10 % replaces the lines' discount, leaving it again unchanged asks once more (Cancel keeps 10).
    void theDiscountBoxAsksForTheModeOnEveryExit() {
        auto form = openBatch({first, second});
        ScriptedDialogs dialogs;
        addLine(*form, dialogs, chair, "1");
        dialogs.allow(QStringLiteral("MSG_FRISSITI_AZ_ERTEK_SZOVEGES_LEIRASAT"), mrNo);
        QStringList asked;
        const auto leave = [](QLineEdit* box) {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(box, &out);
        };
        const auto answerMode = [&dialogs, &asked](bool replace) {
            dialogs.whenShown(QStringLiteral("OsszesitettEngedmenyKonfirmForm"),
                              [&asked, replace](QDialog& d) {
                                  asked << d.findChild<QLabel*>(QStringLiteral("SzazalekLabel"))->text();
                                  if (!replace) {
                                      d.reject();
                                      return;
                                  }
                                  d.findChild<QRadioButton*>(QStringLiteral("rbCserelve"))->setChecked(true);
                                  d.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
                              });
        };
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesKotegeltConfirmForm"), [&](QDialog& d) {
            auto& batch = static_cast<TSzamlaKeszitesKotegeltConfirmForm&>(d);
            answerMode(true);
            batch.DBEdit1->setText(QStringLiteral("10"));
            leave(batch.DBEdit1);
            QCOMPARE(batch.NettoLabel->text(), QStringLiteral("900 Ft"));
            answerMode(false);
            leave(batch.DBEdit1);
            QCOMPARE(batch.DBEdit1->text(), QStringLiteral("10,00"));
            batch.cbFizmod->setChecked(true);
            batch.OKBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(asked, (QStringList{QStringLiteral("10,00 %"), QStringLiteral("10,00 %")}));
        QCOMPARE(invoices(), (QStringList{QStringLiteral("%1 900 1143").arg(first),
                                          QStringLiteral("%1 900 1143").arg(second)}));
    }

    // With the price switch each line takes the price of the customer's price level: the second
    // level (800) for the first customer, the first level (1000) for the second, who has none.
    void thePriceSwitchRepricesByTheCustomersLevel() {
        auto form = openBatch({first, second});
        ScriptedDialogs dialogs;
        addLine(*form, dialogs, chair, "1");
        confirmBatch(dialogs, [](TSzamlaKeszitesKotegeltConfirmForm& batch) {
            batch.cbFizmod->setChecked(true);
            batch.cbAr->setChecked(true);
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(invoices(), (QStringList{QStringLiteral("%1 800 1016").arg(first),
                                          QStringLiteral("%1 1000 1270").arg(second)}));
    }

    // Without the per-customer payment mode, a customer whose own mode is mandatory and differs is
    // reported first; Cancel keeps the confirmation open and nothing is written.
    void aMandatoryPaymentModeIsWarnedBeforeTheRun() {
        auto form = openBatch({first, second});
        ScriptedDialogs dialogs;
        addLine(*form, dialogs, chair, "1");
        dialogs.whenShown(QStringLiteral("SzamlaKeszitesKotegeltConfirmForm"), [&dialogs](QDialog& d) {
            auto& batch = static_cast<TSzamlaKeszitesKotegeltConfirmForm&>(d);
            dialogs.expect(DialogKind::Warning, "MSG_KOTEGELTSZAMLA_FIZMOD1").answer(mrCancel);
            batch.OKBtn->click();
            QCOMPARE(dialogs.last().text,
                     QStringLiteral("Kötegelési beállítások közül kikapcsolta az ügyfelenkénti fizetési "
                                    "módot, azonban a program észlelte, hogy 1 ügyfélnél bekapcsolt "
                                    "állapotban van a kötelező fizetési mód opció.\r\n\r\nAmennyiben "
                                    "folytatja így a kötegelt számla kiállítást, a kötelező fizetési mód nem "
                                    "fog érvényesülni ezen ügyfelek esetében."));
            QVERIFY(batch.isVisible());
            batch.CancelBtn->click();
        });
        form->OKBtnClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(invoices().isEmpty());
        QVERIFY(form->isEnabled());
    }

    // The stock must cover the line for every customer: 5 chairs each for two customers out of 9
    // is refused before the confirmation, and nothing is written.
    void theStockMustCoverEveryCustomer() {
        auto form = openBatch({first, second});
        ScriptedDialogs dialogs;
        addLine(*form, dialogs, chair, "5");
        db().exec("UPDATE rakkesz SET mennyiseg = 9 WHERE arukod = ?", {chair});
        dialogs.expect(DialogKind::Warning, "MSG_SZAMLA_RAKTAR_MINUSZ");
        form->OKBtnClick();
        QCOMPARE(dialogs.last().text, QStringLiteral("A számla nem állítható ki, mert egy vagy több termék "
                                                     "raktármennyisége mínuszba menne."));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(invoices().isEmpty());
    }
};

CV_TEST_MAIN(TestBatchInvoiceWindow)
#include "test_batchinvoicewindow.moc"
