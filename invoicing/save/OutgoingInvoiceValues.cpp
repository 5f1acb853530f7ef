// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/OutgoingInvoiceValues.h"

#include "common/Amounts.h"
#include "common/Stock.h"
#include "core/datamodule/KerekitRounding.h"

namespace cv::invoicesave {

namespace {

// Amounts rounded as the server's Kerekit rounds them (RoundLikeKerekit gives its results without a
// round trip): queue them, run once, read them by their number.
class Roundings {
public:
    // The returned index stays valid for the life of the object, since requests are appended and
    // not removed. Callers keep it, with -1 standing for "not queued", and read the result by it
    // after a later run().
    int add(int decimals, double amount) {
        m_requests.append({decimals, amount});
        return int(m_requests.size()) - 1;
    }
    // Each run works through the whole queue again from its start, so indexes handed out before an
    // earlier run still give the same results, and new requests can be added between runs.
    void run() {
        m_results.resize(m_requests.size());
        for (qsizetype i = 0; i < m_requests.size(); ++i)
            m_results[i] = RoundLikeKerekit(m_requests[i].decimals, m_requests[i].amount);
    }
    // An index that has not been run yet, or -1, reads as 0 instead of failing, so a value read
    // one step too early turns silently into zero. Callers test for -1 wherever zero would be
    // wrong.
    double operator[](int index) const { return m_results.value(index); }

private:
    QList<RoundingRequest> m_requests;
    QList<double> m_results;
};

} // namespace

// Meaningful once compute() has filled the component cost totals in its fourth step. A line
// without components, or an index out of range, gives 0.
double OutgoingInvoiceValues::componentCostTotal(int line) const {
    double total = 0;
    for (const RowValues& c : componentValues.value(line))
        total += c.costTotal;
    return total;
}

// Works in steps: amounts are queued, run, and read back as the input of the next step, because
// later figures build on rounded ones. Moving a calculation to another step, or multiplying before
// rounding, changes the stored figures. headerMargin is added to and not reset here, so an object
// is meant for a single call.
void OutgoingInvoiceValues::compute() {
    const InvoiceDocument& d = f.d;
    Roundings round;
    const bool base = d.baseCurrency;
    // In a base currency invoice the currency columns are rounded with the base currency's
    // decimals, so that they match the base columns.
    const int currencyUnit = base ? dec.baseUnitPrice : dec.unitPrice;
    const int currencyNetDecimals = base ? dec.baseNet : dec.net;
    const bool advance = d.kind.IsAdvanceInvoice();
    // The quantity each product still had before a line, as the earlier lines left it.
    QHash<int, double> onHand;
    for (auto it = f.stockBefore.cbegin(); it != f.stockBefore.cend(); ++it)
        onHand.insert(it.key(), it.value().quantity);
    // Lowers what is on hand and returns the quantity from before. With 10 in stock, two lines
    // taking 4 and 3 see 10 and then 6, and leave 3. A negative quantity raises the stock again,
    // and a product without a stock record starts from 0. Goods lines and kit components share
    // this map, so both must pass through it in line order.
    auto leave = [&onHand](int id, double quantity) {
        const double before = onHand.value(id);
        onHand[id] = before - quantity;
        return before;
    };

    struct Pending {
        int unit = -1, original = -1, vat = -1, currencyUnit = -1, currencyOriginal = -1, costBase = -1;
        int net = -1, currencyValue = -1, price = -1, gross = -1, margin = -1, costUnit = -1, costMargin = -1;
        double fifoUnit = 0, marginPerUnit = 0;
        // Set for a line that moves stock on an invoice that is not an advance; without it neither
        // the line nor its kit components get a cost.
        bool costed = false;
        // The cost and margin per unit of the corrected line (already rounded).
        bool fromCorrected = false;
        double correctedMargin = 0;
    };
    struct PendingComponent {
        int quantity = -1, net = -1, vat = -1, gross = -1, unitCost = -1, costTotal = -1;
        double rawUnitCost = 0;
        // Tells that rawUnitCost still has to be rounded; when false, the raw figure is used as
        // the component's cost as it stands.
        bool roundedCost = false;
    };
    QList<Pending> p(d.lines.size());
    QList<QList<PendingComponent>> pc(d.lines.size());
    lineValues = QList<RowValues>(d.lines.size());
    componentValues = QList<QList<RowValues>>(d.lines.size());

    // 1. The header's amounts in the invoice's currency, unit prices, VAT amounts, component quantities.
    const double rate = d.documentRate;
    const int headerNet = round.add(dec.net, d.value("VALUTANETTO").toDouble());
    const int headerGross = round.add(dec.gross, d.value("VALUTABRUTTO").toDouble());
    const int headerVat = round.add(dec.vat, d.value("AFA").toDouble());
    // The VAT is turned back into the invoice's currency by dividing by the document rate: 2700 at
    // a rate of 400 gives 6.75. A rate of 0 gives 0 instead of a division by zero.
    const int headerCurrencyVat = round.add(dec.vat, rate != 0 ? d.value("AFA").toDouble() / rate : 0);
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        const double r = l.ARFOLYAM;
        // The unit price less the line's discount: 200 with 10 percent off is 180. It is left
        // unrounded here, as the base and the currency price are each rounded from it separately.
        const double u = (100 - l.EngedmenySzazalek) / 100 * l.EgysegAr;
        p[i].unit = round.add(dec.baseUnitPrice, r * u);
        p[i].original = round.add(dec.baseUnitPrice, r * l.EgysegAr);
        p[i].vat = round.add(dec.baseVat, r * l.KedvezmenyesAfaErtek);
        p[i].currencyUnit = round.add(currencyUnit, u);
        p[i].currencyOriginal = round.add(currencyUnit, l.EgysegAr);
        const ProductInfo* info = f.productOf(l);
        p[i].costed = f.lineMovesStock(l) && !advance;
        // The price behind the margin is rounded before the discount and again after it, unlike
        // the line's own unit price. With no decimals, 11.6 less 10 percent becomes 12, then 10.8,
        // then 11, while the unit price goes from 10.44 to 10. Kits are left out, since their
        // margin comes from their components.
        if (p[i].costed && !info->assembled)
            p[i].costBase = round.add(dec.unitPrice, r * l.EgysegAr);
        if (info && info->assembled && !advance) {
            // The pending entries follow the order of f.components, and the later steps pair the
            // two lists by position, so no component may be skipped here.
            for (const ComponentInfo& c : f.components.value(l.Arukod)) {
                PendingComponent x;
                x.quantity = round.add(dec.quantity, l.Mennyiseg * c.perUnit);
                pc[i].append(x);
            }
        }
    }
    round.run();
    currencyNet = round[headerNet];
    currencyGross = d.value("AFANELKUL").toBool() ? currencyNet : round[headerGross];
    advanceVat = round[headerVat];
    advanceCurrencyVat = round[headerCurrencyVat];
    // 2. Nets, the discounted price of the cost, component nets and unit costs.
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        RowValues& v = lineValues[i];
        v.unitPrice = round[p[i].unit];
        v.originalUnitPrice = round[p[i].original];
        v.currencyUnitPrice = round[p[i].currencyUnit];
        v.currencyOriginalUnitPrice = round[p[i].currencyOriginal];
        v.quantity = l.Mennyiseg;
        // An advance invoice takes the line's own amounts times its rate, without rounding, and
        // queues no net or gross. The later steps must therefore leave these three alone, or
        // reading index -1 would overwrite them with 0.
        if (advance) {
            v.net = l.Netto * l.ARFOLYAM;
            v.vat = l.Afaertek * l.ARFOLYAM;
            v.gross = l.Brutto * l.ARFOLYAM;
        } else {
            // Multiplies the price already rounded: 3 pieces at 33.333 with two decimals give
            // 99.99, not 100.00.
            p[i].net = round.add(dec.baseNet, l.Mennyiseg * v.unitPrice);
            v.vat = round[p[i].vat];
        }
        p[i].currencyValue = round.add(currencyNetDecimals, l.Mennyiseg * v.currencyUnitPrice);
        if (p[i].costBase >= 0)
            p[i].price =
                round.add(dec.baseUnitPrice, (100 - l.EngedmenySzazalek) / 100 * round[p[i].costBase]);
        // The FIFO walk takes the stock in the order of the lines; a corrective line gives back or
        // takes at the corrected line's cost and margin per unit (0 and 0 when that line is gone).
        if (p[i].costBase >= 0 && d.settings.valuation == StockValuation::Fifo) {
            // Called before the corrective case is chosen, so a corrective line also changes the
            // stock that later lines of the same product start their walk from.
            const double before = leave(l.Arukod, l.Mennyiseg);
            if (f.costsFromCorrected(l)) {
                p[i].fromCorrected = true;
                if (const auto it = f.correctedLines.constFind(l.Sablonszam);
                    it != f.correctedLines.constEnd()) {
                    // The corrected line's cost is used per unit as it is, while its margin is for
                    // the whole line and has to be divided: a margin of 90 on 3 pieces is 30 each.
                    p[i].fifoUnit = RoundLikeKerekit(dec.baseUnitPrice, it->cost);
                    p[i].correctedMargin =
                        it->quantity != 0 ? RoundLikeKerekit(dec.baseUnitPrice, it->margin / it->quantity)
                                          : 0;
                }
            } else {
                const FifoTaken taken = FifoWalk(f.receipts.value(l.Arukod), before, l.Mennyiseg);
                // One average cost for the whole line, even if it draws on several receipts: 2
                // pieces at 100 and 3 at 110 are worth 530, so 106 each. When the walk takes
                // nothing the cost is 0.
                p[i].fifoUnit = taken.quantity != 0 ? taken.value / taken.quantity : 0;
            }
        }
        const QList<ComponentInfo> parts = f.components.value(l.Arukod);
        for (int k = 0; k < pc[i].size(); ++k) {
            const ComponentInfo& c = parts[k];
            PendingComponent& x = pc[i][k];
            RowValues cv;
            cv.quantity = round[x.quantity];
            cv.unitPrice = cv.originalUnitPrice = c.listPrice;
            x.net = round.add(dec.baseNet, cv.quantity * c.listPrice);
            // The component's cost by the valuation method (no cost when the stock does not move).
            if (p[i].costed) {
                switch (d.settings.valuation) {
                case StockValuation::SettlementPrice:
                    x.rawUnitCost = c.settlementPrice;
                    break;
                case StockValuation::Fifo: {
                    const double before = leave(c.id, cv.quantity);
                    if (f.costsFromCorrected(l)) {
                        // The cost of the corrected kit's component row.
                        const CorrectedLine corrected = f.correctedLines.value(l.Sablonszam);
                        x.rawUnitCost =
                            RoundLikeKerekit(dec.baseUnitPrice, corrected.componentCost.value(c.id));
                        // Leaves the switch before roundedCost is set, because this cost has just
                        // been rounded and must not be rounded again to other decimals.
                        break;
                    }
                    const FifoTaken taken = FifoWalk(f.receipts.value(c.id), before, cv.quantity);
                    x.rawUnitCost = taken.quantity != 0 ? taken.value / taken.quantity : 0;
                    x.roundedCost = true;
                    break;
                }
                case StockValuation::WeightedAverage:
                    x.rawUnitCost = c.averageQuantity != 0 ? c.averageValue / c.averageQuantity : 0;
                    x.roundedCost = true;
                    break;
                case StockValuation::None:
                    break;
                }
                if (x.roundedCost)
                    x.unitCost = round.add(dec.unitPrice, x.rawUnitCost);
            }
            componentValues[i].append(cv);
        }
    }
    round.run();
    // 3. Gross values, the cost of the lines and of the components.
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        RowValues& v = lineValues[i];
        if (!advance) {
            v.net = round[p[i].net];
            // Adds the VAT before its rounding, not v.vat. With VAT kept to whole units and gross
            // to two decimals, a net of 100 and VAT of 26.74 store 27 as VAT but 126.74 as gross.
            p[i].gross = round.add(dec.baseGross, v.net + l.ARFOLYAM * l.KedvezmenyesAfaErtek);
        }
        v.currencyValue = round[p[i].currencyValue];
        if (p[i].price >= 0) {
            const double price = round[p[i].price];
            // The stock as it was before the invoice, so by settlement price or weighted average
            // two lines of the same product get the same unit cost.
            const ProductStock stock = f.stockBefore.value(l.Arukod);
            double unit = 0, margin = 0;
            bool rounded = true;
            switch (d.settings.valuation) {
            case StockValuation::None:
                rounded = false;
                break;
            case StockValuation::SettlementPrice:
                unit = stock.settlementPrice;
                margin = price - unit;
                rounded = false;
                break;
            case StockValuation::Fifo:
                unit = p[i].fifoUnit;
                margin = price - unit;
                if (p[i].fromCorrected) {
                    // Replaces price less cost, so that a correction reverses the margin at the
                    // rate it was booked, whatever the price on this line.
                    margin = p[i].correctedMargin;
                    rounded = false;
                }
                break;
            case StockValuation::WeightedAverage:
                unit = stock.averageQuantity != 0 ? stock.averageValue / stock.averageQuantity : 0;
                margin = price - unit;
                break;
            }
            // Rounded figures wait for the next run and are read in step 4; the others are final
            // already and go straight into place.
            if (rounded) {
                p[i].costUnit = round.add(dec.unitPrice, unit);
                p[i].costMargin = round.add(dec.unitPrice, margin);
            } else {
                v.cost = unit;
                p[i].marginPerUnit = margin;
            }
        }
        const QList<ComponentInfo> parts = f.components.value(l.Arukod);
        for (int k = 0; k < pc[i].size(); ++k) {
            PendingComponent& x = pc[i][k];
            RowValues& cv = componentValues[i][k];
            cv.net = round[x.net];
            x.vat = round.add(dec.baseVat, parts[k].vatRate * cv.net / 100);
            cv.cost = x.unitCost >= 0 ? round[x.unitCost] : x.rawUnitCost;
            x.costTotal = round.add(dec.net, cv.quantity * cv.cost);
        }
    }
    round.run();
    // 4. The line margins and the component rows' gross values.
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        RowValues& v = lineValues[i];
        if (!advance)
            v.gross = round[p[i].gross];
        if (p[i].costUnit >= 0) {
            v.cost = round[p[i].costUnit];
            p[i].marginPerUnit = round[p[i].costMargin];
        }
        if (p[i].price >= 0)
            p[i].margin = round.add(dec.baseUnitPrice, l.Mennyiseg * p[i].marginPerUnit);
        for (int k = 0; k < pc[i].size(); ++k) {
            PendingComponent& x = pc[i][k];
            RowValues& cv = componentValues[i][k];
            cv.vat = round[x.vat];
            cv.costTotal = round[x.costTotal];
            // Unlike a line's gross, a component's gross is the sum of its rounded net and rounded
            // VAT.
            x.gross = round.add(dec.baseGross, cv.net + cv.vat);
        }
    }
    round.run();
    for (int i = 0; i < d.lines.size(); ++i) {
        const ProductInfo* info = f.productOf(d.lines[i]);
        RowValues& v = lineValues[i];
        for (int k = 0; k < pc[i].size(); ++k)
            componentValues[i][k].gross = round[pc[i][k].gross];
        if (p[i].margin >= 0) {
            v.margin = round[p[i].margin];
            // The running total is rounded again after each line, so the order of the lines can
            // affect the last digit.
            headerMargin = RoundLikeKerekit(dec.baseUnitPrice, headerMargin + v.margin);
        } else if (info && info->assembled && !advance) {
            // The assembled line earns its net less what its components cost.
            const double costs = componentCostTotal(i);
            v.margin = v.net - costs;
            // A kit with a net of 1000 whose components cost 600 adds 400. The line's own margin
            // stays unrounded, and the total is rounded here to the unit price decimals, not the
            // base ones used for goods.
            headerMargin = RoundLikeKerekit(dec.unitPrice, v.net - costs + headerMargin);
        }
    }
}

} // namespace cv::invoicesave
