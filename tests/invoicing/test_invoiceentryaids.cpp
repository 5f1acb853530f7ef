// SPDX-License-Identifier: LicenseRef-Corvantis
// The entry aids of the invoice window: a line from its net, the bounds of a line discount, the
// purchase price of a line made from other documents, the customer typed by its customer code and
// the non-EU country that only transaction code 91 opens.
#include "InvoiceEditorSteps.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceEntryAids.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QLineEdit>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestInvoiceEntryAids : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, other = 0, chair = 0;

    std::unique_ptr<TSzamlaKeszitesForm> open() { return test::OpenInvoiceWindow(fx->dm()); }
    static void typeText(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        emit edit->editingFinished();
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.", {{"orszag", ""}, {"arszazalek", 100}});
        other = fx->customer("Másik Kft.", {{"orszag", ""}});
        fx->db().exec("UPDATE ugyfel1 SET ugyfeltermekkod = 'V-1' WHERE kod = ?", {customer});
        fx->db().exec("UPDATE ugyfel1 SET ugyfeltermekkod = 'M-2' WHERE kod = ?", {other});
        chair = fx->product("SZEK", "Szék");
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 2;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 2;
        s.WeightDecimals = 2;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
        s.HasRight = [](const QString&) { return true; };
        WriteRegistryString(QStringLiteral("Beállítások"), QStringLiteral("Megerősítés számla kilépéskor"),
                            QStringLiteral("0"));
    }
    void cleanupTestCase() {
        Session().HasRight = nullptr;
        fx.reset();
    }
    void init() { fx->clear({"konyv", "konyv2"}); }

    // From the net of 1000 for 3 units at 27 %: unit price 333.33, gross 1270, VAT 270.
    void aLineFromItsNet() {
        InvoiceLine l;
        l.Mennyiseg = 3;
        l.Netto = 1000;
        l.Afakulcs = 27;
        InvoiceEntryAids::FromNet(l);
        QCOMPARE(l.EgysegAr, 333.33);
        QCOMPARE(l.Brutto, 1270.0);
        QCOMPARE(l.Afaertek, 270.0);
        QCOMPARE(l.Netto, 1000.0);
        // Nothing moves for a quantity of 0.
        InvoiceLine none;
        none.Netto = 1000;
        InvoiceEntryAids::FromNet(none);
        QCOMPARE(none.Brutto, 0.0);
    }

    void aLineDiscountStaysWithinItsBounds_data() {
        QTest::addColumn<double>("typed");
        QTest::addColumn<bool>("advanceLine");
        QTest::addColumn<double>("stored");
        QTest::newRow("150") << 150.0 << false << 0.0;
        QTest::newRow("-120") << -120.0 << false << 0.0;
        QTest::newRow("100") << 100.0 << false << 100.0;
        QTest::newRow("-100") << -100.0 << false << -100.0;
        QTest::newRow("two decimals") << 12.345 << false << 12.35;
        QTest::newRow("on an advance deduction") << 10.0 << true << 0.0;
    }
    void aLineDiscountStaysWithinItsBounds() {
        QFETCH(double, typed);
        QFETCH(bool, advanceLine);
        QFETCH(double, stored);
        QCOMPARE(InvoiceEntryAids::BoundedDiscount(typed, advanceLine), stored);
    }

    // Rows of 3 at 100 and 5 at 120: a line of 4 costs (3 x 100 + 1 x 120) / 4; a line beyond the
    // rows the rows' own average; one row its price; no row the default.
    void thePurchasePriceOfALineFromOtherDocuments() {
        const int first = fx->ledger("Z", chair, 3, 100);
        const int second = fx->ledger("Z", chair, 5, 120);
        const int elsewhere = fx->ledger("Z", fx->product("ASZTAL", "Asztal"), 1, 900);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({first, second, elsewhere}, chair, 50, 4), 105.0);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({first, second}, chair, 50, 10), 112.5);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({second}, chair, 50, 4), 120.0);
        QCOMPARE(InvoiceEntryAids::PurchasePriceFromSources({elsewhere}, chair, 50, 4), 50.0);
    }

    // A known customer code chooses the customer; an unknown one is refused and the chosen
    // customer's code comes back.
    void theCustomerByItsCode() {
        ScriptedDialogs dialogs;
        auto form = open();
        typeText(form->UgyfelTermekkodEdit, QStringLiteral("V-1"));
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        QCOMPARE(form->VevoCombo->text(), QString::fromUtf8("Vevő Kft."));
        dialogs.expect(DialogKind::Warning, "msgHianyzoUgyfelkod")
            .saying(QString::fromUtf8("Nincs ilyen ügyfélkód!"));
        typeText(form->UgyfelTermekkodEdit, QStringLiteral("X-9"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(form->UgyfelTermekkodEdit->text(), QStringLiteral("V-1"));
        QCOMPARE(form->Fejlec->fieldByName("UGYFELKOD").asInteger(), customer);
        form->close();
    }

    // Transaction code 91 opens the non-EU country of an outgoing invoice; another code clears it.
    void theNonEuCountryOnlyWithCode91() {
        QVERIFY(InvoiceEntryAids::NonEuCountryApplies(false, QStringLiteral("91")));
        QVERIFY(!InvoiceEntryAids::NonEuCountryApplies(false, QStringLiteral("11")));
        QVERIFY(InvoiceEntryAids::NonEuCountryApplies(true, QStringLiteral("11")));
        ScriptedDialogs dialogs;
        auto form = open();
        typeText(form->IsUgyletkodEdit, QStringLiteral("91"));
        QVERIFY(form->IsNeuOrszagEdit->isEnabled());
        typeText(form->IsNeuOrszagEdit, QStringLiteral("US"));
        QCOMPARE(form->Fejlec->fieldByName("IS_NEUORSZAG").asString(), QStringLiteral("US"));
        typeText(form->IsUgyletkodEdit, QStringLiteral("11"));
        QVERIFY(!form->IsNeuOrszagEdit->isEnabled());
        QVERIFY(form->IsNeuOrszagEdit->text().isEmpty());
        QVERIFY(form->Fejlec->fieldByName("IS_NEUORSZAG").asString().isEmpty());
        form->close();
    }
};

CV_TEST_MAIN(TestInvoiceEntryAids)
#include "test_invoiceentryaids.moc"
