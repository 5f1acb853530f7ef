// SPDX-License-Identifier: LicenseRef-Corvantis
// The running totals of the invoice editor: the stored lines without the edited one and the footer
// with it, the VAT total of an outgoing invoice, the header's discount percentage, and the totals in
// the base currency of a foreign-currency invoice.
#include "common/SessionState.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "support/TestMain.h"

using namespace cv;

namespace {

InvoiceLine line(double net, double discountedNet, double gross, double vat) {
    InvoiceLine l;
    l.Mennyiseg = 1;
    l.Netto = net;
    l.KedvezmenyesNetto = discountedNet;
    l.KedvezmenyesEgysegar = discountedNet;
    l.KedvezmenyesBrutto = gross;
    l.KedvezmenyesAfaErtek = vat;
    return l;
}

} // namespace

class TestInvoiceTotals : public QObject {
    Q_OBJECT

private slots:
    void init() {
        SessionState& s = Session();
        s.UnitPriceDecimals = s.NetDecimals = s.VatDecimals = s.GrossDecimals = 2;
        s.BaseUnitPriceDecimals = s.BaseNetDecimals = s.BaseVatDecimals = s.BaseGrossDecimals = 0;
    }

    void theEditedLineIsShownOnTopOfTheOthers() {
        const QList<InvoiceLine> lines{line(100, 100, 127, 27), line(200, 200, 254, 54),
                                       line(300, 300, 381, 81)};
        InvoiceTotals totals;
        totals.Sum(lines, 1, false, {});
        QCOMPARE(totals.TotalNet, 400.0);
        QCOMPARE(totals.TotalGross, 508.0);
        // Gross minus net of the stored lines.
        QCOMPARE(totals.TotalVat, 108.0);
        // The edited line now holds a net of 250 and a gross of 317.5.
        const InvoiceTotals::Footer footer = totals.Show(0, 67.5, 317.5, 250, {}, 0);
        QCOMPARE(footer.net, 650.0);
        QCOMPARE(footer.gross, 825.5);
        QCOMPARE(footer.vat, 175.5);
    }

    // A document that shows no VAT field (a delivery note, offer or order without VAT) totals its VAT
    // as its gross less its net: without the edited line, and rounded once on the whole rather than
    // line by line.
    void withoutAVatFieldTheVatIsTheGrossLessTheNet_data() {
        QTest::addColumn<QList<InvoiceLine>>("lines");
        QTest::addColumn<int>("edited");
        QTest::addColumn<int>("vatDecimals");
        QTest::addColumn<double>("vat");
        QTest::newRow("the edited line taken out")
            << QList<InvoiceLine>{line(100, 100, 127, 27), line(200, 200, 254, 54), line(300, 300, 381, 81)}
            << 1 << 2 << 108.0;
        // 27,25 twice: 54,50, which is 55 in whole units; each line's 27 would give 54.
        QTest::newRow("rounded on the whole")
            << QList<InvoiceLine>{line(100.25, 100.25, 127.5, 27.25), line(100.25, 100.25, 127.5, 27.25)}
            << -1 << 0 << 55.0;
    }
    void withoutAVatFieldTheVatIsTheGrossLessTheNet() {
        QFETCH(QList<InvoiceLine>, lines);
        QFETCH(int, edited);
        QFETCH(int, vatDecimals);
        QFETCH(double, vat);
        Session().VatDecimals = quint8(vatDecimals);
        TotalsContext ctx;
        ctx.vatRateFieldShown = false;
        InvoiceTotals totals;
        totals.Sum(lines, edited, edited < 0, ctx);
        QCOMPARE(totals.TotalVat, vat);
    }

    void theHeaderDiscountPercentage() {
        InvoiceTotals totals;
        totals.Sum({line(1000, 900, 1143, 243)}, -1, true, {});
        QCOMPARE(totals.HeaderDiscountPercent, 10.0);
        // Lines without price (or only advance deductions) give 0, not a division by zero.
        InvoiceLine deduction = line(-500, -500, -635, -135);
        deduction.Elolegszam = 7;
        totals.Sum({line(0, 0, 0, 0), deduction}, -1, true, {});
        QCOMPARE(totals.HeaderDiscountPercent, 0.0);
        // On a corrective invoice the lines correcting an earlier line do not count.
        InvoiceLine corrected = line(1000, 500, 635, 135);
        corrected.EredetiKonyvSorszam = 42;
        TotalsContext corrective;
        corrective.corrective = true;
        totals.Sum({line(1000, 900, 1143, 243), corrected}, -1, true, corrective);
        QCOMPARE(totals.HeaderDiscountPercent, 10.0);
    }

    void theBaseCurrencyOfAForeignInvoice() {
        InvoiceLine l = line(20, 20, 25.4, 5.4);
        l.Mennyiseg = 2;
        l.KedvezmenyesEgysegar = 10;
        TotalsContext ctx;
        ctx.baseCurrency = false;
        ctx.documentRate = 300;
        InvoiceTotals totals;
        totals.Sum({l}, -1, true, ctx);
        QCOMPARE(totals.BaseNet, 6000.0);
        QCOMPARE(totals.BaseVat, 1620.0);
        QCOMPARE(totals.BaseGross, 7620.0);
        QCOMPARE(totals.TotalGross, 25.4);
    }
};

CV_TEST_MAIN(TestInvoiceTotals)
#include "test_invoicetotals.moc"
