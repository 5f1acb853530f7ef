// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/DeliveryNoteSource.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/SaveParams.h"

#include <QSqlQuery>
#include <algorithm>

namespace cv {

namespace {

// Checks a choice of delivery notes, reads them from the database and turns their lines into
// priced invoice lines. InvoiceFromDeliveryNotes refuses a choice that cannot be invoiced
// together, LoadDeliveryNotes reads the accepted one, and DeliveryNoteInvoiceLines computes from
// that load and a context without writing to the database. NeedsVatChangeQuestion has to be asked
// between the last two, as its answer goes into the context. The maker of difference notes is
// plugged in from outside through one shared function object.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Builds a bracketed list with each value in apostrophes: 5 and 7 become ('5', '7'). The header
// note of the invoice cuts the outer brackets off again, so the format must stay.
QString quotedList(const QStringList& values) {
    QStringList quoted;
    for (const QString& v : values)
        quoted << QLatin1Char('\'') + v + QLatin1Char('\'');
    return QLatin1Char('(') + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A static inside the function is created at the first call, so a maker can be registered during
// program start whatever the order in which files are initialised.
DifferenceDeliveryNoteMaker& differenceMaker() {
    static DifferenceDeliveryNoteMaker maker;
    return maker;
}

// The unit price of a price level: the four list prices, the purchase price, a price list (code
// above 10); 0 for anything else and for a missing product row.
double levelPrice(const DeliveryNoteRow& row, int level) {
    // Index 4 is the purchase price, because the query in LoadDeliveryNotes puts it after the four
    // net prices.
    if (level >= 0 && level <= 4)
        return row.levelPrices[level];
    // Level 12 reads price list 2. Levels 5 to 10 match neither branch and end up at 0, which
    // makes the caller try the second price level.
    if (level > 10)
        return GetPriceListUnitPrice(level - 10, row.product);
    return 0;
}

} // namespace

// Accepts only existing, unvoided, not yet invoiced notes of one customer, and throws
// EDeliveryNoteRefused otherwise. The checks run in that order, so a choice with several problems
// reports the first. The serials and identifiers of the result are ascending by serial.
DeliveryNoteChoice InvoiceFromDeliveryNotes(const QList<int>& serials, bool fromList) {
    DeliveryNoteChoice choice;
    choice.fromList = fromList;
    QList<int> wanted = serials;
    std::sort(wanted.begin(), wanted.end());
    // Duplicates must go, because the number of notes found is compared with the number wanted: 7,
    // 5, 7 becomes 5, 7, and two rows are expected.
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT sorszam, azonosito, celkod, coalesce(rontott, 0), coalesce(szamla, '') "
                       "FROM kszallito WHERE sorszam = ANY(CAST(? AS integer[])) ORDER BY sorszam"),
        {invoicesave::intArray(wanted)});
    QSet<int> customers;
    bool voided = false, invoiced = false;
    while (q.next()) {
        choice.serials << q.value(0).toInt();
        choice.identifiers << q.value(1).toString();
        customers.insert(q.value(2).toInt());
        voided = voided || q.value(3).toInt() != 0;
        // A number made only of spaces counts as not invoiced.
        invoiced = invoiced || !q.value(4).toString().trimmed().isEmpty();
    }
    // A note missing from the table shows up only as a smaller count, and is refused with the same
    // message as a voided one. An empty choice ends here too, so the customer set below is filled.
    if (voided || choice.serials.size() != wanted.size() || wanted.isEmpty())
        throw EDeliveryNoteRefused(Msg::MSG_RONTOTT_SZALLITO);
    if (invoiced)
        throw EDeliveryNoteRefused(Msg::MSG_KISZAMLAZOTT_SZALLITO);
    if (customers.size() != 1)
        throw EDeliveryNoteRefused(Msg::MSG_SZALLITO_TOBB_UGYFEL);
    choice.customer = *customers.cbegin();
    QStringList serialTexts;
    for (int s : choice.serials)
        serialTexts << QString::number(s);
    choice.ChosenSerials = quotedList(serialTexts);
    choice.ChosenIdentifiers = quotedList(choice.identifiers);
    return choice;
}

// Two queries: one for the heads and one for the lines. The choice should have passed
// InvoiceFromDeliveryNotes, as voided or invoiced notes are not filtered out here.
DeliveryNoteLoad LoadDeliveryNotes(const DeliveryNoteChoice& choice) {
    DeliveryNoteLoad load;
    load.choice = choice;
    DbConnection& db = company();
    const QString serials = invoicesave::intArray(choice.serials);
    QSqlQuery h =
        db.exec(QStringLiteral(
                    "SELECT sorszam, celkod, coalesce(ugyfelcimkod, 0), szallitokod, reszlegszam, munkaszam, "
                    "datum, atvet, coalesce(netto, 0), coalesce(brutto, 0) FROM kszallito "
                    "WHERE sorszam = ANY(CAST(? AS integer[])) ORDER BY sorszam"),
                {serials});
    bool first = true;
    while (h.next()) {
        // The head data are those of the note with the lowest serial. The issue date is therefore
        // the date of that note, which need not be the earliest of all.
        if (first) {
            load.customer = h.value(1).toInt();
            load.addressRow = h.value(2).toInt();
            load.supplierProfile = h.value(3).toInt();
            load.department = h.value(4);
            load.job = h.value(5);
            load.firstIssued = h.value(6).toDateTime();
            load.net = h.value(8).toDouble();
            load.gross = h.value(9).toDouble();
            first = false;
        }
        // Handover is the one value gathered from every note: the latest valid one wins, and notes
        // without it are passed over. If none has it, the result stays invalid.
        const QDateTime handover = h.value(7).toDateTime();
        if (handover.isValid() && (!load.latestHandover.isValid() || handover > load.latestHandover))
            load.latestHandover = handover;
    }
    // Every line of every note with its texts and the line it was made from, in one statement.
    QSqlQuery r = db.exec(
        QStringLiteral(
            "SELECT k.sorszam, n.sorszam, n.azonosito, coalesce(n.arral, 0), coalesce(k2.rejtett, 0), "
            "coalesce(k.arukod, 0), coalesce(k.forras, 0), coalesce(k.mennyiseg, 0), k.mee, k.afakod, "
            "coalesce(k.afakulcs, 0), coalesce(k.brutto, 0), coalesce(k.egysegar, 0), k.eredetiegysegar, "
            "coalesce(k2.engedmenyszazalek, 0), k2.megjegyzes, k2.hosszumegjegyzes, k2.arumegnevezes, "
            "k2.gyariszam, k2.vtsz, t.sorszam IS NOT NULL, coalesce(t.egysegar, 0), "
            "coalesce(t2.engedmenyszazalek, 0), t.afakod, t.valutakod, coalesce(t.arfolyam, 1), "
            "coalesce(a1.arukod, ''), coalesce(a2.szolgaltatas, 0), coalesce(a2.suly, 0), a2.afakod, "
            "coalesce(a2.netto1, 0), coalesce(a2.netto2, 0), coalesce(a2.netto3, 0), coalesce(a2.netto4, 0), "
            "coalesce(a2.beszerzesiar, 0) "
            "FROM kszallito n JOIN konyv k ON k.bizonylatszam = n.azonosito AND k.mozgaskod = 'Z' "
            "JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
            "LEFT JOIN konyv t ON t.sorszam = nullif(k2.sablonszam, 0) "
            "LEFT JOIN konyv2 t2 ON t2.sorszam = t.sorszam "
            "LEFT JOIN aru1 a1 ON a1.kod = k.arukod LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
            "WHERE n.sorszam = ANY(CAST(? AS integer[])) ORDER BY k.sorszam"),
        {serials});
    while (r.next()) {
        DeliveryNoteRow row;
        row.row = r.value(0).toInt();
        row.noteSerial = r.value(1).toInt();
        row.noteId = r.value(2).toString();
        row.priced = r.value(3).toInt() != 0;
        row.hidden = r.value(4).toInt() != 0;
        row.product = r.value(5).toInt();
        row.warehouse = r.value(6).toInt();
        row.quantity = r.value(7).toDouble();
        row.unit = r.value(8).toString();
        row.vatCode = r.value(9).toString().trimmed();
        row.vatRate = r.value(10).toDouble();
        row.gross = r.value(11).toDouble();
        row.unitPrice = r.value(12).toDouble();
        row.originalUnitPrice = r.value(13).toDouble();
        row.discount = r.value(14).toDouble();
        row.remark = r.value(15).toString();
        row.longRemark = r.value(16).toString();
        row.name = r.value(17).toString();
        row.serialNumber = r.value(18).toString();
        row.customsCode = r.value(19).toString();
        // Tells a missing template from one whose price is 0, since the price column is 0 in both
        // cases.
        row.hasTemplate = r.value(20).toBool();
        row.templateUnitPrice = r.value(21).toDouble();
        row.templateDiscount = r.value(22).toDouble();
        row.templateVatCode = r.value(23).toString().trimmed();
        row.templateCurrency = r.value(24).toInt();
        row.templateRate = r.value(25).toDouble();
        row.productCode = r.value(26).toString();
        row.service = r.value(27).toInt() != 0;
        row.weight = r.value(28).toDouble();
        // Stays an invalid QVariant when the product has no VAT code, so that the pricing can tell
        // it from a code and use its fallback.
        row.productVatCode = r.value(29).isNull() ? QVariant() : QVariant(r.value(29).toString().trimmed());
        // Columns 30 to 34 hold the five prices in the order levelPrice expects.
        for (int level = 0; level < 5; ++level)
            row.levelPrices[level] = r.value(30 + level).toDouble();
        // Hidden component lines count here as well, since they are what moved the stock of an
        // assembled product. Rows of the same warehouse and product add up across the notes: 4 and
        // 6 give 10.
        load.takenOut[{row.warehouse, row.product}] += row.quantity;
        load.rows << row;
    }
    return load;
}

// True only when the notes were issued before 2012, the performance date falls in 2012 or later,
// and some line carries 25 percent. A note issued on 2011-12-20 and performed on 2012-01-05
// qualifies if it has such a line. A VAT-free invoice or a missing issue date never asks.
bool NeedsVatChangeQuestion(const DeliveryNoteLoad& load, const QDate& performance, bool withoutVat) {
    const QDate change(2012, 1, 1);
    if (withoutVat || !load.firstIssued.isValid() || load.firstIssued.date() >= change ||
        performance < change)
        return false;
    return std::any_of(load.rows.cbegin(), load.rows.cend(),
                       [](const DeliveryNoteRow& r) { return r.vatRate == 25; });
}

// Gives one invoice line per visible note line, in ledger order. The unit price comes from one of
// three places: the note itself if it is priced, else the line it was made from, else the
// customer's price level. The first two also bring their own discount.
QList<DeliveryNoteInvoiceLine> DeliveryNoteInvoiceLines(const DeliveryNoteLoad& load,
                                                        const DeliveryNoteLineContext& ctx) {
    const SessionState& s = Session();
    const LineLookups lookups = LineLookups::Cached();
    LineEntryContext lineCtx;
    lineCtx.withoutVat = ctx.withoutVat;
    lineCtx.documentRate = ctx.documentRate;
    // Either answer to the rate question changes the VAT code, but only keeping the gross also
    // changes the unit price.
    const bool at27 = ctx.keepNetAt27 || ctx.keepGrossAt27;
    QList<DeliveryNoteInvoiceLine> out;
    for (const DeliveryNoteRow& r : load.rows) {
        if (r.hidden)
            continue;
        DeliveryNoteInvoiceLine item;
        InvoiceLine& l = item.line;
        FillLineFromSourceRow(l, r, {ctx.currency, ctx.documentRate, ctx.vatRate});
        l.MEE2 = GetProductUnitInLanguage(r.product, ctx.language);
        // The customer's default discount applies only where the note line has none, and a special
        // discount for the product beats the default. This result lasts only for lines priced from
        // a price level, because the other two branches below overwrite it.
        if (load.customer > 0 && r.discount == 0) {
            l.EngedmenySzazalek = ctx.lineDiscountDefault;
            const double special = GetCustomerSpecialDiscount(load.customer, r.product, ctx.issued);
            if (special != 0)
                l.EngedmenySzazalek = special;
        } else {
            l.EngedmenySzazalek = r.discount;
        }
        QString vatCode;
        if (r.priced) {
            // Works back from the gross value so that the total stays the same at 27 percent. A
            // gross of 12700 gives a net of 10000; for 10 pieces that is 1000 each, and with a 20
            // percent discount 1000 / 80 * 100 = 1250 before discount, at a document rate of 1.
            if (ctx.keepGrossAt27 && r.vatCode == QLatin1String("1")) {
                const double net = CalcNetFromGross(r.gross, 27);
                const double unitValue = CalcUnitPrice(net, r.quantity);
                l.EgysegAr = RoundOnServer(s.UnitPriceDecimals,
                                           unitValue / (100 - r.discount) * 100 / ctx.documentRate);
            } else {
                l.EgysegAr = RoundOnServer(s.UnitPriceDecimals, r.originalUnitPrice / ctx.documentRate);
            }
            vatCode = at27 && r.vatCode == QLatin1String("1") ? QStringLiteral("27") : r.vatCode;
            // A priced note keeps its own discount.
            l.EngedmenySzazalek = r.discount;
        } else if (r.hasTemplate) {
            // Takes the discount back out of the template's price, since the discount is put on
            // the line separately. A price of 900 with 10 percent becomes 900 / 0.9 = 1000.
            const double undiscounted = r.templateUnitPrice / ((100 - r.templateDiscount) / 100);
            // In the same currency the template's own rate is used, so the line keeps the foreign
            // price agreed then, even if the rate has moved since: 1000 at a template rate of 400
            // gives 2.5. In another currency the document's rate applies.
            l.EgysegAr = RoundOnServer(
                s.UnitPriceDecimals,
                undiscounted / (r.templateCurrency == ctx.currency ? r.templateRate : ctx.documentRate));
            l.EngedmenySzazalek = r.templateDiscount;
            vatCode = r.templateVatCode;
        } else {
            double price = levelPrice(r, ctx.priceLevel);
            item.priceLevelIndex = ctx.priceLevel;
            // The second level is tried only when the first gives 0 and a second one is set. The
            // index is switched along with it, so the editor shows the level the price really came
            // from, even if that is 0 as well.
            if (price == 0 && ctx.priceLevel2 >= 0) {
                price = levelPrice(r, ctx.priceLevel2);
                item.priceLevelIndex = ctx.priceLevel2;
            }
            l.EgysegAr = RoundOnServer(s.UnitPriceDecimals, price);
            vatCode = r.productVatCode.isValid() ? r.productVatCode.toString() : QStringLiteral("4");
        }
        // Needs the unit price, the discount and the VAT code, so it comes after the three
        // branches and before the recalculation.
        PriceSourceLine(l, vatCode, ctx.withoutVat, lookups);
        l.HosszuMegjegyzes = r.longRemark;
        l.Megnevezes2 = GetProductNameInLanguage(r.product, ctx.language);
        l.OrderItemID = r.noteSerial;
        // Counts the lines already put out, so hidden rows leave no gap. The links refer to this
        // number.
        l.Tetelsorszam = int(out.size()) + 1;
        // Runs last of the calculations, once price, discount and VAT are in place; a value
        // changed after it would not be reflected in the line's totals.
        InvoiceLineMath::RecalculateItemLine(l, lineCtx, lookups);
        // The ledger row and the note's identifier travel next to the line, because the editor
        // needs them for the link rows and for adding up what was taken.
        item.konyvRow = r.row;
        item.noteId = r.noteId;
        item.originalUnitPrice = r.unitPrice;
        out << item;
    }
    return out;
}

// Replaces the maker set before, and an empty one switches difference notes off. The object has no
// lock, so set it before saves can run on other threads.
void SetDifferenceDeliveryNoteMaker(DifferenceDeliveryNoteMaker maker) {
    differenceMaker() = std::move(maker);
}

// Without a maker the result is an empty function rather than an error, and
// MakeDifferenceDeliveryNotes tests for that before keeping it.
DifferenceDeliveryNoteQueue CreateDifferenceDeliveryNote(int noteSerial, const InvoicedQuantities& invoiced) {
    return differenceMaker() ? differenceMaker()(noteSerial, invoiced) : DifferenceDeliveryNoteQueue();
}

} // namespace cv
