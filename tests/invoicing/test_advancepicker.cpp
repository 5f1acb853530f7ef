// SPDX-License-Identifier: LicenseRef-Corvantis
// The advance items a final invoice can settle, on advance invoices saved as the editor saves them:
// only the customer's live ones in the invoice's currency with a remainder, not those on the invoice
// already nor those taken over by an invoice that stands; the picker shows them and returns the one
// chosen, and a final invoice that deducts it all leaves it out of the list.
#include "AdvanceInvoiceSteps.h"
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QPushButton>

using namespace cv;
using cv::test::ScriptedDialogs;

class TestAdvancePicker : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    int customer = 0, other = 0, advance = 0, chair = 0;

    DbConnection& db() { return fx->db(); }
    QVariant value(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    InvoiceDocument document(int partner, const QList<InvoiceLine>& lines, bool advanceInvoice) {
        return test::outgoingDocument(partner, lines, advanceInvoice);
    }
    // An advance invoice of the gross; the number it was stored under.
    QString advanceInvoice(int partner, double gross) {
        return test::saveAdvanceInvoice(partner, advance, gross);
    }
    int itemOf(const QString& number) {
        return value("SELECT sorszam FROM konyv WHERE bizonylatszam = ?", {number}).toInt();
    }
    QStringList listed(const AdvanceQueryInput& input) {
        QStringList rows;
        for (const AdvanceItem& a : AdvanceQuery::Load(input))
            rows << QStringLiteral("%1 %2/%3").arg(a.invoiceNumber).arg(a.remainder).arg(a.gross);
        return rows;
    }
    AdvanceQueryInput input(int partner = 0) {
        AdvanceQueryInput in;
        in.customer = partner ? partner : customer;
        in.currencyCode = 1;
        return in;
    }

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        fx = std::make_unique<test::ShopFixture>();
        fx->currency(1, "Ft", 0, 0, 0, 0, 0);
        fx->currency(2, "EUR", 2, 2, 2, 2, 2);
        fx->vat("27", 27);
        fx->warehouse(1);
        fx->insert("fizmod", {{"kod", 1}, {"szoveg1", "Átutalás"}, {"esed", 8}});
        customer = fx->customer("Vevő Kft.");
        other = fx->customer("Másik Kft.");
        advance = fx->product("ELOLEG", "Előleg", {{"szolgaltatas", 1}});
        chair = fx->product("SZEK", "Szék", {{"mennyiseg", 5}});
        SessionState& s = Session();
        s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 0;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
        s.BaseCurrencyCode = 1;
        s.BaseCurrencyName = QStringLiteral("Ft");
    }
    void cleanupTestCase() { fx.reset(); }
    void init() {
        fx->clear({"kimeno", "konyv", "konyv2", "kkiegy", "rakkesz", "bizonylat_kapcsolat", "bizonylat"});
        fx->insert("rakkesz", {{"rakkod", 1}, {"arukod", chair}, {"mennyiseg", 5}});
    }

    // Voided and cancelled advance invoices, other customers' and other currencies' advances are
    // never listed; the usable ones are, by number.
    void onlyTheCustomersLiveAdvancesInTheCurrencyAreListed() {
        const QString usable = advanceInvoice(customer, 1270);
        const QString voided = advanceInvoice(customer, 2540);
        const QString cancelled = advanceInvoice(customer, 635);
        const QString euro = advanceInvoice(customer, 127);
        advanceInvoice(other, 254);
        db().exec("UPDATE kimeno SET rontott = 1 WHERE szamlaszam = ?", {voided});
        db().exec("UPDATE kimeno SET stornoszam = 'S-1' WHERE szamlaszam = ?", {cancelled});
        db().exec("UPDATE konyv SET valutakod = 2 WHERE bizonylatszam = ?", {euro});
        QCOMPARE(listed(input()), QStringList({usable + " 1270/1270"}));
        AdvanceQueryInput euros = input();
        euros.currencyCode = 2;
        QCOMPARE(listed(euros), QStringList({euro + " 127/127"}));
        QCOMPARE(CountAdvances(input(other)), 1);
    }

    // An item settled on the invoice being edited, or taken over by another invoice, is left out;
    // once that take-over is cancelled it is listed again.
    void settledAndTakenOverItemsAreLeftOut() {
        const QString first = advanceInvoice(customer, 1270);
        const QString second = advanceInvoice(customer, 635);
        AdvanceQueryInput in = input();
        in.settledItems = {itemOf(first)};
        QCOMPARE(listed(in), QStringList({second + " 635/635"}));
        fx->insert("bizonylat_kapcsolat", {{"s_bizonylatszam", second},
                                           {"s_sorszam", itemOf(second)},
                                           {"d_bizonylatszam", "V-1"},
                                           {"d_sorszam", 900}});
        QCOMPARE(listed(in), QStringList());
        fx->insert(
            "bizonylat_kapcsolat",
            {{"s_bizonylatszam", "V-1"}, {"s_sorszam", 900}, {"d_bizonylatszam", "ST-1"}, {"stornozott", 1}});
        QCOMPARE(listed(in), QStringList({second + " 635/635"}));
    }

    // The picker lists the advance with its amounts in the currency and returns the chosen one; a
    // final invoice deducting it all leaves nothing to pick.
    void anAdvancePickedAndDeductedIsNoLongerListed() {
        const QString number = advanceInvoice(customer, 1270);
        ScriptedDialogs dialogs;
        QString shownRemainder;
        dialogs.whenShown(QStringLiteral("SzamlaElolegekForm"), [&shownRemainder](QDialog& d) {
            auto& picker = static_cast<TSzamlaElolegekForm&>(d);
            shownRemainder = picker.adsElolegek->fieldByName("fennmarado").displayText();
            picker.btnKivalaszt->click();
        });
        const std::optional<AdvanceItem> picked = PickAdvance(input(), nullptr);
        QVERIFY(picked);
        QCOMPARE(picked->invoiceNumber, number);
        QCOMPARE(shownRemainder, QString::fromUtf8("1\u00a0270 Ft"));
        CV_VERIFY_DIALOGS_DONE(dialogs);

        // The final invoice: the chair and the deduction of the whole advance.
        InvoiceLine sale;
        sale.Arukod = chair;
        sale.Raktar = 1;
        sale.Mennyiseg = 1;
        sale.EgysegAr = 2000;
        sale.Afakod = QStringLiteral("27");
        sale.Afakulcs = 27;
        sale.Mee = QStringLiteral("db");
        sale.AruMegnevezes = QStringLiteral("Szék");
        InvoiceLine deduction = sale;
        deduction.Arukod = picked->product;
        deduction.EgysegAr = -picked->remainder / 1.27;
        deduction.Szolgaltatas = true;
        deduction.AruMegnevezes = picked->name;
        deduction.Elolegszam = picked->itemRow;
        LineEntryContext ctx;
        for (InvoiceLine* l : {&sale, &deduction}) {
            InvoiceLineMath::QuantityLeft(*l, ctx);
            InvoiceLineMath::RecalculateItemLine(*l, ctx, {});
        }
        OutgoingInvoiceSave::Save(document(customer, {sale, deduction}, false));
        QCOMPARE(value("SELECT elolegfennmarado FROM kimeno WHERE szamlaszam = ?", {number}).toDouble(), 0.0);
        QCOMPARE(CountAdvances(input()), 0);
    }
};

CV_TEST_MAIN(TestAdvancePicker)
#include "test_advancepicker.moc"
