// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceLineMath.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SqlHelpers.h"
#include "platform/DbConnection.h"

#include <QHash>

namespace cv {

// Keeps the amounts of one invoice line in step: the handler of the field that was left derives
// the other amounts from it, and RecalculateItemLine then fills the derived values. What drives
// what depends on LineEntryContext: ordinary outgoing lines end up rebuilt from unit price and
// quantity, while incoming and advance lines keep the gross they were given. The handlers change
// the InvoiceLine in place and rely on its VAT rate, Afakulcs, being current. Rounding and
// conversion are left to the server routines, with the decimals taken from the session.
EAmountLimit::EAmountLimit()
    : ECorvantis(Msg::MSG_TUL_NAGY_SZAM2) {}

void CheckGrossLimit(double gross) {
    if (gross > kMaxGross)
        throw EAmountLimit();
}

namespace {

const SessionState& s() {
    return Session();
}

double R(int decimals, double value) {
    return RoundOnServer(decimals, value);
}

// The gross from the net: by the VAT amount while its edit is shown, else by the rate.
double grossFromNet(const InvoiceLine& l, const LineEntryContext& ctx) {
    return ctx.vatAmountEditShown ? SumNetAndVat(l.Netto, l.Afaertek) : CalcGrossFromNet(l.Netto, l.Afakulcs);
}

// The net must be set first, because the gross is worked out from the new net. The VAT amount is
// left as it was; RecalculateItemLine brings it up to date.
void rebuildFromUnitPrice(InvoiceLine& l) {
    l.Netto = CalcNetValue(l.EgysegAr, l.Mennyiseg);
    l.Brutto = CalcGrossFromNet(l.Netto, l.Afakulcs);
}

} // namespace

// Both lambdas capture their hash by value, so the lookups outlive this call and make no further
// queries. They are a snapshot: a rate or warehouse changed later is not seen until Cached is
// called again. An unknown VAT code yields rate 0 and an empty name, an unknown warehouse an empty
// name.
LineLookups LineLookups::Cached() {
    DbConnection& db = DataModule().CompanyConnection();
    const QString name = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    QHash<QString, std::pair<double, QString>> rates;
    QSqlQuery v = db.exec(QStringLiteral("SELECT kod, kulcs, %1 FROM afakulcs").arg(name));
    // Codes are trimmed here and again in the lookup, so padding on either side does not prevent a
    // match.
    while (v.next())
        rates.insert(v.value(0).toString().trimmed(), {v.value(1).toDouble(), v.value(2).toString()});
    QHash<int, QString> warehouses;
    QSqlQuery w = db.exec(QStringLiteral("SELECT kod, %1 FROM raktar").arg(name));
    while (w.next())
        warehouses.insert(w.value(0).toInt(), w.value(1).toString());
    LineLookups lookups;
    lookups.vat = [rates](const QString& code) {
        return rates.value(code.trimmed(), std::pair<double, QString>(0, QString()));
    };
    lookups.warehouseName = [warehouses](int warehouse) { return warehouses.value(warehouse); };
    return lookups;
}

// Each lookup runs its own query when it is called, so it sees the tables and the current language
// as they are at that moment. The VAT code is bound as given, without the trimming that Cached
// does.
LineLookups LineLookups::FromDatabase() {
    LineLookups lookups;
    lookups.vat = [](const QString& code) -> std::pair<double, QString> {
        QSqlQuery q = DataModule().CompanyConnection().exec(
            QStringLiteral("SELECT kulcs, %1 FROM afakulcs WHERE kod = ?")
                .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))),
            {code});
        if (!q.next())
            return {0, QString()};
        return {q.value(0).toDouble(), q.value(1).toString()};
    };
    lookups.warehouseName = [](int warehouse) {
        return DataModule()
            .CompanyConnection()
            .scalar(QStringLiteral("SELECT %1 FROM raktar WHERE kod = ?")
                        .arg(CurrentLanguageColumn(QStringLiteral("megnevezes"))),
                    {warehouse})
            .toString();
    };
    return lookups;
}

void InvoiceLineMath::QuantityLeft(InvoiceLine& l, const LineEntryContext& ctx) {
    l.Mennyiseg = R(s().QuantityDecimals, l.Mennyiseg);
    l.Netto = CalcNetValue(l.EgysegAr, l.Mennyiseg);
    // The typed VAT amount is used only on an incoming line that shows the VAT edit and no rate
    // combo; otherwise the rate decides. Unit price 250, quantity 4 and 27 % give net 1000, gross
    // 1270 and VAT 270.
    if (ctx.outgoing() || ctx.vatRateComboShown || !ctx.vatAmountEditShown)
        l.Brutto = CalcGrossFromNet(l.Netto, l.Afakulcs);
    else
        l.Brutto = SumNetAndVat(l.Netto, l.Afaertek);
    l.Afaertek = R(s().VatDecimals, l.Brutto - l.Netto);
    CheckGrossLimit(l.Brutto);
}

// An unchanged net still goes through the last step on ordinary outgoing lines; on other kinds the
// line then stays untouched.
void InvoiceLineMath::NetLeft(InvoiceLine& l, const LineEntryContext& ctx, bool changed) {
    if (changed) {
        l.Netto = R(s().NetDecimals, l.Netto);
        if (ctx.outgoing()) {
            l.Brutto = grossFromNet(l, ctx);
            l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
        } else if (ctx.withoutVat) {
            l.Brutto = CalcGrossFromNet(l.Netto, l.Afakulcs);
            l.Afaertek = R(s().VatDecimals, l.Brutto - l.Netto);
            // A unit price already entered on an incoming line is kept; only a zero one is filled
            // from the net.
            if (l.EgysegAr == 0)
                l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
        } else if (!ctx.grossEditShown && l.EgysegAr == 0) {
            l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
        }
    }
    // With quantity 3 and a unit price of two decimals, a typed net of 100 gives 33.33 and comes
    // back as 99.99.
    if (ctx.rebuildsFromUnitPrice())
        rebuildFromUnitPrice(l);
}

// Works backwards from the gross to the VAT amount, net and unit price. The result can be true
// only for a changed gross on an advance line without the VAT amount edit.
bool InvoiceLineMath::GrossLeft(InvoiceLine& l, const LineEntryContext& ctx, bool changed) {
    bool irreproducible = false;
    if (changed) {
        if (ctx.vatAmountEditShown) {
            // With the rate combo shown, the rate splits the gross into net and VAT. Without it
            // the VAT amount already on the line stands, and the net is what is left.
            if (ctx.vatRateComboShown)
                l.Afaertek = R(s().VatDecimals, l.Brutto - CalcNetFromGross(l.Brutto, l.Afakulcs));
            l.Netto = R(s().NetDecimals, l.Brutto - l.Afaertek);
        } else if (ctx.incoming || ctx.advance) {
            // Incoming and advance lines take the exact net, so that the gross just typed is not
            // shifted by a rounded net.
            l.Netto = CalcNetFromGrossExact(l.Brutto, l.Afakulcs);
            if (ctx.advance) {
                const double gross = R(s().GrossDecimals, l.Brutto);
                irreproducible =
                    CalcNetFromGross(gross, l.Afakulcs) != CalcNetFromGrossExact(gross, l.Afakulcs);
            }
        } else {
            l.Netto = CalcNetFromGross(l.Brutto, l.Afakulcs);
        }
        l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
        if (ctx.rebuildsFromUnitPrice()) {
            l.Brutto = grossFromNet(l, ctx);
            EnsureLineTotalsConsistent(l);
        }
    }
    // This also runs when nothing was changed, and makes the unit price the final source of an
    // ordinary outgoing line. A typed gross may therefore come back slightly different once the
    // unit price is rounded.
    if (ctx.rebuildsFromUnitPrice())
        rebuildFromUnitPrice(l);
    return irreproducible;
}

void InvoiceLineMath::UnitPriceLeft(InvoiceLine& l, const LineEntryContext& ctx, double typed) {
    l.EgysegAr = R(s().UnitPriceDecimals, typed);
    l.Mennyiseg = R(s().QuantityDecimals, l.Mennyiseg);
    if (ctx.incoming) {
        // On an incoming line only amounts that are still zero are filled, so figures copied from
        // the supplier's invoice survive a change of the unit price. The order matters: the gross
        // needs the net, and the VAT amount needs both.
        if (l.Netto == 0)
            l.Netto = CalcNetValue(typed, l.Mennyiseg);
        if (l.Brutto == 0)
            l.Brutto = CalcGrossFromNet(l.Netto, l.Afakulcs);
        if (l.Afaertek == 0)
            l.Afaertek = R(s().VatDecimals, l.Brutto - l.Netto);
        return;
    }
    // The net comes from the price as typed, not from the rounded one set above; the typed price
    // is then put back on the line, so price and net belong together.
    l.Netto = CalcNetValue(typed, l.Mennyiseg);
    l.Brutto = grossFromNet(l, ctx);
    l.EgysegAr = typed;
    CheckGrossLimit(l.Brutto);
}

void InvoiceLineMath::VatAmountLeft(InvoiceLine& l, const LineEntryContext&) {
    // The gross stays fixed: 1270 with a VAT amount of 270 leaves net 1000, and quantity 4 then
    // gives unit price 250.
    l.Netto = R(s().NetDecimals, l.Brutto - l.Afaertek);
    l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
    CheckGrossLimit(l.Brutto);
}

void InvoiceLineMath::VatRateChanged(InvoiceLine& l, const LineEntryContext& ctx, double rate) {
    l.Afakulcs = rate;
    // Net 1000 moved from 27 % to 5 % changes the gross from 1270 to 1050. With the VAT amount
    // edit shown, the gross follows that amount and not the rate.
    if (ctx.rebuildsFromUnitPrice()) {
        l.Brutto =
            ctx.vatAmountEditShown ? SumNetAndVat(l.Netto, l.Afaertek) : CalcGrossFromNet(l.Netto, rate);
        return;
    }
    if (ctx.advance)
        GrossLeft(l, ctx, true);
    // Here the gross is kept and the net moves: a gross of 1050 at 5 % gives net 1000. The unit
    // price has to follow last, since it is taken from the new net.
    l.Netto = CalcNetFromGross(l.Brutto, rate);
    if (ctx.vatAmountEditShown)
        l.Afaertek = R(s().VatDecimals, l.Brutto - l.Netto);
    l.EgysegAr = CalcUnitPrice(l.Netto, l.Mennyiseg);
}

void InvoiceLineMath::EnsureLineTotalsConsistent(InvoiceLine& l) {
    // The doubles are compared exactly, without a tolerance, so the smallest difference triggers
    // the rebuild.
    if (l.Netto != CalcNetValue(l.EgysegAr, l.Mennyiseg) || l.Brutto != CalcGrossFromNet(l.Netto, l.Afakulcs))
        rebuildFromUnitPrice(l);
}

// The lookups must run first, because everything below uses the rate they set. An empty lookup
// function is skipped and the line keeps the rate or name it has, whereas an unknown code sets the
// rate to 0.
void InvoiceLineMath::RecalculateItemLine(InvoiceLine& l, const LineEntryContext& ctx,
                                          const LineLookups& lookups) {
    if (lookups.vat) {
        const auto [rate, name] = lookups.vat(l.Afakod);
        l.Afakulcs = rate;
        l.Afanev = name;
    }
    if (lookups.warehouseName)
        l.LRaktar = lookups.warehouseName(l.Raktar);
    // On incoming and advance lines the VAT is the plain difference, so net and VAT add up to the
    // gross entered. Other lines compute it from the rate.
    if (ctx.incoming || ctx.advance)
        l.Afaertek = l.Brutto - l.Netto;
    else
        l.Afaertek = R(s().VatDecimals, l.Netto * l.Afakulcs / 100);
    // Incoming and advance lines carry no discount here, so the discounted values are copies.
    // Elsewhere the unit price is discounted and rounded first and the rest follows from it: 10 %
    // off 200 gives 180, and quantity 3 a discounted net of 540.
    if (ctx.incoming || ctx.advance) {
        l.KedvezmenyesEgysegar = l.EgysegAr;
        l.KedvezmenyesNetto = l.Netto;
        l.KedvezmenyesAfaErtek = l.Afaertek;
        l.KedvezmenyesBrutto = l.Brutto;
    } else {
        l.KedvezmenyesEgysegar = R(s().UnitPriceDecimals, (100 - l.EngedmenySzazalek) * l.EgysegAr / 100);
        l.KedvezmenyesNetto = CalcNetValue(l.KedvezmenyesEgysegar, l.Mennyiseg);
        l.KedvezmenyesBrutto = CalcGrossFromNet(l.KedvezmenyesNetto, l.Afakulcs);
        l.KedvezmenyesAfaErtek = R(s().VatDecimals, l.KedvezmenyesNetto * l.Afakulcs / 100);
    }
    l.ssablonszam = SignOf(l.Sablonszam);
    l.KedvezmenyesValBrutto = l.KedvezmenyesBrutto;
    // The fee is divided by the document rate before it joins the discounted net: 4000 at rate 400
    // adds 10. A rate of 0 counts as 1, which avoids a division by zero. Gross and VAT are then
    // worked out again from the raised net.
    if (ctx.productFeePerLine && l.KTID > 0) {
        l.KedvEsCSKNetto = l.KedvezmenyesNetto + l.CSKTERTEK / (ctx.documentRate != 0 ? ctx.documentRate : 1);
        l.KedvEsCSKBrutto = CalcGrossFromNet(l.KedvEsCSKNetto, l.Afakulcs);
        l.KedvEsCSKAfaErtek = R(s().VatDecimals, l.KedvEsCSKNetto * l.Afakulcs / 100);
    } else {
        l.KedvEsCSKNetto = l.KedvezmenyesNetto;
        l.KedvEsCSKAfaErtek = l.KedvezmenyesAfaErtek;
        l.KedvEsCSKBrutto = l.KedvezmenyesBrutto;
    }
}

} // namespace cv
