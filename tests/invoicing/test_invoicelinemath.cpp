// SPDX-License-Identifier: LicenseRef-Corvantis
// The arithmetic of an invoice line, every rounding on the server: one table of field exits per kind
// (outgoing, incoming, advance), the discounted values, and the gross limit.
#include "common/SessionState.h"
#include "common/ShopFixture.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "support/TestMain.h"

using namespace cv;

namespace {

enum class Exit { Quantity, Net, Gross, UnitPrice, VatAmount, VatRate };

struct Case {
    const char* name;
    Exit exit;
    bool changed;
    // The line before the exit: quantity, unit price, net, gross, VAT amount, VAT rate.
    double q, p, net, gross, vat, rate;
    double typed; // the unit price typed, or the new VAT rate
    // After it.
    double eq, ep, enet, egross, evat;
};

void setDecimals(int all) {
    SessionState& s = Session();
    s.UnitPriceDecimals = s.QuantityDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = quint8(all);
    s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = quint8(all);
}

void run(const Case& c, const LineEntryContext& ctx) {
    InvoiceLine l;
    l.Mennyiseg = c.q;
    l.EgysegAr = c.p;
    l.Netto = c.net;
    l.Brutto = c.gross;
    l.Afaertek = c.vat;
    l.Afakulcs = c.rate;
    switch (c.exit) {
    case Exit::Quantity:
        InvoiceLineMath::QuantityLeft(l, ctx);
        break;
    case Exit::Net:
        InvoiceLineMath::NetLeft(l, ctx, c.changed);
        break;
    case Exit::Gross:
        InvoiceLineMath::GrossLeft(l, ctx, c.changed);
        break;
    case Exit::UnitPrice:
        InvoiceLineMath::UnitPriceLeft(l, ctx, c.typed);
        break;
    case Exit::VatAmount:
        InvoiceLineMath::VatAmountLeft(l, ctx);
        break;
    case Exit::VatRate:
        InvoiceLineMath::VatRateChanged(l, ctx, c.typed);
        break;
    }
    const QString where = QString::fromLatin1(c.name);
    QVERIFY2(qFuzzyCompare(1 + l.Mennyiseg, 1 + c.eq),
             qPrintable(where + ": quantity " + QString::number(l.Mennyiseg)));
    QVERIFY2(qFuzzyCompare(1 + l.EgysegAr, 1 + c.ep),
             qPrintable(where + ": unit price " + QString::number(l.EgysegAr)));
    QVERIFY2(qFuzzyCompare(1 + l.Netto, 1 + c.enet), qPrintable(where + ": net " + QString::number(l.Netto)));
    QVERIFY2(qFuzzyCompare(1 + l.Brutto, 1 + c.egross),
             qPrintable(where + ": gross " + QString::number(l.Brutto)));
    QVERIFY2(qFuzzyCompare(1 + l.Afaertek, 1 + c.evat),
             qPrintable(where + ": VAT " + QString::number(l.Afaertek)));
}

} // namespace

class TestInvoiceLineMath : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;

private slots:
    void initTestCase() { fx = std::make_unique<test::ShopFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    void init() { setDecimals(2); }

    void outgoingExits() {
        const Case cases[] = {
            {"quantity 3 at 99.99", Exit::Quantity, true, 3, 99.99, 0, 0, 0, 27, 0, 3, 99.99, 299.97, 380.96,
             80.99},
            {"quantity rounded", Exit::Quantity, true, 1.005, 10, 0, 0, 0, 27, 0, 1.01, 10, 10.10, 12.83,
             2.73},
            // A typed net gives the unit price, and the line is rebuilt from it: quantity x 3.33.
            {"typed net", Exit::Net, true, 3, 5, 10, 12.7, 2.7, 27, 0, 3, 3.33, 9.99, 12.69, 2.7},
            {"net unchanged still rebuilt", Exit::Net, false, 2, 10, 19, 25, 0, 27, 0, 2, 10, 20, 25.40, 0},
            {"net of zero quantity", Exit::Net, true, 0, 5, 10, 0, 0, 27, 0, 0, 0, 0, 0, 0},
            // The gross gives the unit price; quantity x 26.25 is 78.75, so the gross ends at 100.01.
            {"typed gross", Exit::Gross, true, 3, 0, 0, 100, 0, 27, 0, 3, 26.25, 78.75, 100.01, 0},
            {"unit price as typed", Exit::UnitPrice, true, 2, 0, 0, 0, 0, 27, 12.345, 2, 12.345, 24.70, 31.37,
             0},
            {"new VAT rate keeps the net", Exit::VatRate, true, 2, 10, 20, 25.4, 5.4, 27, 5, 2, 10, 20, 21,
             5.4},
        };
        LineEntryContext ctx;
        for (const Case& c : cases)
            run(c, ctx);
    }

    void incomingExits() {
        LineEntryContext ctx;
        ctx.incoming = true;
        ctx.vatAmountEditShown = true;
        const Case cases[] = {
            // Only the empty values are filled from a typed unit price.
            {"unit price fills an empty line", Exit::UnitPrice, true, 2, 0, 0, 0, 0, 27, 10, 2, 10, 20, 25.4,
             5.4},
            {"unit price leaves a net", Exit::UnitPrice, true, 2, 0, 30, 0, 0, 27, 10, 2, 10, 30, 38.1, 8.1},
            // The gross is split by the rate and stays as typed.
            {"gross split by the rate", Exit::Gross, true, 1, 0, 0, 127, 0, 27, 0, 1, 100, 100, 127, 27},
            {"new VAT rate keeps the gross", Exit::VatRate, true, 1, 100, 100, 127, 27, 27, 5, 1, 120.95,
             120.95, 127, 6.05},
        };
        for (const Case& c : cases)
            run(c, ctx);
        // The VAT amount is taken out of the gross, which stays.
        setDecimals(0);
        run({"VAT amount 270 to 250", Exit::VatAmount, true, 1, 1000, 1000, 1270, 250, 27, 0, 1, 1020, 1020,
             1270, 250},
            ctx);
    }

    void advanceExits() {
        LineEntryContext ctx;
        ctx.advance = true;
        setDecimals(0);
        const Case cases[] = {
            // The gross drives the line and stays as typed; the net reproduces it.
            {"gross 1270", Exit::Gross, true, 1, 0, 0, 1270, 0, 27, 0, 1, 1000, 1000, 1270, 0},
            {"net is not rebuilt", Exit::Net, false, 1, 1000, 990, 1270, 0, 27, 0, 1, 1000, 990, 1270, 0},
        };
        for (const Case& c : cases)
            run(c, ctx);
    }

    void discountedValues() {
        InvoiceLine l;
        l.Mennyiseg = 3;
        l.EgysegAr = 99.99;
        l.EngedmenySzazalek = 10;
        l.Afakod = QStringLiteral("27");
        l.Afakulcs = 27;
        l.Sablonszam = 125;
        LineLookups lookups;
        lookups.vat = [](const QString&) { return std::pair<double, QString>(27, QStringLiteral("27%")); };
        InvoiceLineMath::QuantityLeft(l, {});
        InvoiceLineMath::RecalculateItemLine(l, {}, lookups);
        QCOMPARE(l.KedvezmenyesEgysegar, 89.99);
        QCOMPARE(l.KedvezmenyesNetto, 269.97);
        QCOMPARE(l.KedvezmenyesAfaErtek, 72.89);
        QCOMPARE(l.KedvezmenyesBrutto, 342.86);
        QCOMPARE(l.KedvEsCSKBrutto, 342.86);
        QCOMPARE(l.Afanev, QStringLiteral("27%"));
        QCOMPARE(l.ssablonszam, 1);
        // An incoming line keeps its values as entered.
        LineEntryContext incoming;
        incoming.incoming = true;
        InvoiceLine in;
        in.EgysegAr = 10;
        in.Netto = 20;
        in.Brutto = 25;
        in.EngedmenySzazalek = 10;
        InvoiceLineMath::RecalculateItemLine(in, incoming, {});
        QCOMPARE(in.Afaertek, 5.0);
        QCOMPARE(in.KedvezmenyesNetto, 20.0);
        QCOMPARE(in.KedvezmenyesBrutto, 25.0);
    }

    void grossAboveTheLimitIsRefused() {
        setDecimals(0);
        InvoiceLine l;
        l.Mennyiseg = 1;
        l.EgysegAr = 9e11;
        l.Afakulcs = 0;
        InvoiceLineMath::QuantityLeft(l, {}); // exactly 9e11 is allowed
        QCOMPARE(l.Brutto, 9e11);
        l.EgysegAr = 8e11;
        l.Afakulcs = 27;
        try {
            InvoiceLineMath::QuantityLeft(l, {});
            QFAIL("a gross above 9e11 passed");
        } catch (const EAmountLimit& e) {
            QCOMPARE(e.message(), QStringLiteral("A bruttó érték túllépte a megengedett határt!"));
        }
        l.Brutto = 0;
        QVERIFY_THROWS_EXCEPTION(EAmountLimit, InvoiceLineMath::UnitPriceLeft(l, {}, 900000000001.0));
    }
};

CV_TEST_MAIN(TestInvoiceLineMath)
#include "test_invoicelinemath.moc"
