// SPDX-License-Identifier: LicenseRef-Corvantis
// A payment of the settlement window recorded in the petty-cash program through the module: only with
// the machine setting "Vexa" at "1" and the payment mode "RÉSZKIEGY."; an outgoing part payment becomes
// a receipt whose VAT breakdown comes from the invoice's own items (movement 'S'), an incoming payment
// a payment found by the registration's items (movements 'Q', 'D'); a refusal of the module is shown
// with its reason, and a voucher that does not print is reported.
#include "CashlinkFixture.h"
#include "common/SettingsStore.h"
#include "invoicelists/settlement/InvoicePayments.h"
#include "invoicelists/settlement/SettlementPettyCash.h"
#include "modules/cashlink/TKonfig.h"
#include "modules/cashlink/TOnlinekapcsolatClass.h"
#include "platform/PrinterCatalog.h"
#include "support/QuietMainWindowServices.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::CashlinkFixture;
using cv::test::ScriptedDialogs;

namespace {

// Hands the settlement code a real link module, so the tests run through the module itself;
// everything else comes from the quiet base class. The module is a value member, so the pointer
// returned by CashlinkModule() is valid only while this object lives, and the caller must not
// delete it.
class LinkedServices : public cv::test::QuietMainWindowServices {
public:
    cashlink::TOnlinekapcsolatClass link;
    IOnlinekapcsolatClass* CashlinkModule() override { return &link; }
};

// The base case: a forint invoice whose mode text is in mixed case, so the passing tests also show
// that the mode is matched without regard to case. Each call returns a fresh object, so a test may
// change its copy freely.
SettlementInvoice outgoing() {
    SettlementInvoice inv;
    inv.number = QStringLiteral("SZ-2026/77");
    inv.partner = QStringLiteral("Minta Kft.");
    inv.currencyName = QStringLiteral("HUF");
    inv.paymentMode = 1;
    inv.paymentModeText = QStringLiteral("Részkiegy.");
    return inv;
}

} // namespace

class TestCashlinkSettlement : public QObject {
    Q_OBJECT
    std::unique_ptr<CashlinkFixture> fx;
    std::unique_ptr<LinkedServices> services;

    // Reads the cash-book row as one string. There is no ORDER BY, so it suits only a table
    // holding a single row, and concat_ws skips NULLs: a NULL column shortens the string instead
    // of leaving an empty place between bars.
    QString row() {
        return fx
            ->PettyCashValue(
                QStringLiteral("SELECT concat_ws('|', bizonylatszam1, szoveg1, jogcim1, osszeg1, "
                               "afakod1, bevetel, kiadas) FROM penztar"))
            .toString();
    }

private slots:
    void initTestCase() {
        fx = std::make_unique<CashlinkFixture>(QStringLiteral("cv_szamla_kpkiegy_2026"),
                                               QStringLiteral("pettix32_kiegy_2026"));
        services = std::make_unique<LinkedServices>();
    }
    // Released in the reverse order of creation, so the module is gone before the fixture it
    // worked against.
    void cleanupTestCase() {
        services.reset();
        fx.reset();
    }
    // Runs before every test and every data row. It puts back what others change: the "switch off"
    // row leaves "Vexa" at "0", and the voucher test leaves a fixed printer list behind.
    void init() {
        fx->Reset();
        WriteRegistryString(QString(), QStringLiteral("Vexa"), QStringLiteral("1"), Hive::LocalMachine);
        PrinterCatalog::SetFixedList(std::nullopt);
    }

    void outgoingPartPaymentIsAReceipt() {
        fx->AddInvoiceItem(QStringLiteral("SZ-2026/77"), QStringLiteral("S"), QStringLiteral("27"), 27, 1000,
                           1270);
        // The last argument chooses the wording: false gives "részkiegyenlítése", true
        // "végkiegyenlítése". In the expected row osszeg1 is the item's gross, 1270, while bevetel
        // is the 500 paid.
        QVERIFY(SettlementPettyCash::Record(nullptr, outgoing(), 500, QDate(2026, 3, 2), 1.0, false));
        QCOMPARE(row(),
                 QStringLiteral(
                     "Számla: SZ-2026/77|Számla részkiegyenlítése|Kimenő számla kiegy.|1270|P27|500|0"));
    }

    void incomingPaymentIsAPayment() {
        // The item is filed under the registration, "41", not the supplier's number; SZALL-9
        // appears only in the row's text.
        fx->AddInvoiceItem(QStringLiteral("41"), QStringLiteral("Q"), QStringLiteral("27"), 27, 1000, 1270);
        fx->pettyCash().exec(QStringLiteral("INSERT INTO nyito_egyenleg VALUES (1, 1, 9000)"));
        SettlementInvoice inv = outgoing();
        inv.incoming = true;
        inv.registration = 41;
        inv.number = QStringLiteral("SZALL-9");
        QVERIFY(SettlementPettyCash::Record(nullptr, inv, 1270, QDate(2026, 3, 2), 1.0, true));
        QCOMPARE(row(), QStringLiteral(
                            "Szla: SZALL-9|Számla végkiegyenlítése|Bejövő számla kiegy.|1270|P27|0|1270"));
    }

    // Another payment mode, or the switch off: nothing goes to the petty cash.
    void onlyWithTheSwitchAndTheMode_data() {
        QTest::addColumn<QString>("vexa");
        QTest::addColumn<QString>("mode");
        // Each row breaks one condition and keeps the other, so a failure tells which check let
        // the payment through.
        QTest::newRow("switch off") << "0"
                                    << "RÉSZKIEGY.";
        QTest::newRow("other mode") << "1"
                                    << "Készpénz";
    }
    void onlyWithTheSwitchAndTheMode() {
        QFETCH(QString, vexa);
        QFETCH(QString, mode);
        WriteRegistryString(QString(), QStringLiteral("Vexa"), vexa, Hive::LocalMachine);
        SettlementInvoice inv = outgoing();
        inv.paymentModeText = mode;
        QVERIFY(!SettlementPettyCash::Record(nullptr, inv, 500, QDate(2026, 3, 2), 1.0, false));
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM penztar")), 0);
    }

    void refusalIsShown() {
        SettlementInvoice inv = outgoing();
        inv.currencyName = QStringLiteral("USD");
        // The expectation has to be in place before Record, because the warning comes up during
        // that call.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QString())
            .saying(QStringLiteral(
                "A házipénztárban nincs ilyen valuta (USD), ezért a tétel könyvelése nem történt meg."));
        QVERIFY(!SettlementPettyCash::Record(nullptr, inv, 500, QDate(2026, 3, 2), 1.0, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void voucherNotPrintedIsReported() {
        fx->SetHostSetting(QStringLiteral("HáziKapcsolat(Azonnali bizonylatnyomtatás)"), QStringLiteral("1"));
        // An empty list leaves no printer to print on, while the setting above asks for a voucher
        // at once.
        PrinterCatalog::SetFixedList(PrinterCatalog::FixedList{{}, {}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_HAZIBIZONYLAT_NYOMTATAS_ERROR"))
            .saying(QStringLiteral("A házipénztár-bizonylat nyomtatása közben hiba lépett fel. A hiányzó "
                                   "nyomtatványt a házipénztárból való nyomtatással pótolja!"));
        // Record still returns true: the booking stands without its voucher, as the row count
        // below confirms.
        QVERIFY(SettlementPettyCash::Record(nullptr, outgoing(), 500, QDate(2026, 3, 2), 1.0, false));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->PettyCashCount(QStringLiteral("SELECT count(*) FROM penztar")), 1);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output must be included here,
// after the class.
CV_TEST_MAIN(TestCashlinkSettlement)
#include "test_cashlink_settlement.moc"
