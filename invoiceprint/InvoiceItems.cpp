// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoiceprint/InvoiceItems.h"

#include "common/DataSet.h"

namespace cv {

namespace {

// Builds the SQL that fetches a stored invoice's items and turns rows, either from that query or
// from a window's dataset, into InvoiceItem values for printing. InvoiceItemsSql does the discount
// and rounding arithmetic in the database under named aliases; ReadStoredItems finds these by name
// and then picks or derives the printed price, net, VAT and gross from the currency and the kind
// of invoice. ReadWindowItems copies the figures the window already holds. Both readers go through
// Columns, where an absent field reads as null and so as 0 or empty text.
QString twoLanguages(const QString& first, const QString& second) {
    // An empty or NULL second name gives the first alone, without a dangling slash; "db" and "pcs"
    // give "db / pcs".
    return QStringLiteral("CASE WHEN COALESCE(%2, '') = '' THEN %1 ELSE %1 || ' / ' || %2 END")
        .arg(first, second);
}

// Reads fields by name once per dataset, not once per row.
class Columns {
public:
    explicit Columns(const DataSet& ds)
        : m_ds(ds) {}
    // The field names are literals; each is looked up once.
    QVariant value(int row, const char* name) {
        // The hash compares the pointer, not the characters, so the argument must be a string
        // literal or live as long as this object. The same text at another address only costs one
        // more lookup.
        auto it = m_fields.find(name);
        if (it == m_fields.end())
            it = m_fields.insert(name, m_ds.findField(QLatin1String(name)));
        // A name the dataset lacks is cached as a null pointer too, so it is not searched again on
        // the next row.
        return *it ? m_ds.valueAt(row, **it) : QVariant();
    }
    double number(int row, const char* name) { return value(row, name).toDouble(); }
    QString text(int row, const char* name) { return value(row, name).toString(); }

private:
    // Held by reference along with pointers to its fields, so the dataset must outlive this object
    // and keep its field list while rows are read.
    const DataSet& m_ds;
    QHash<const char*, const Field*> m_fields;
};

} // namespace

QString InvoiceItemsSql(bool incoming, bool multi) {
    // An incoming invoice keeps single names even when two languages are asked for.
    const bool names = multi && !incoming;
    const QString mee =
        names ? twoLanguages(QStringLiteral("k.mee"), QStringLiteral("k.mee2")) : QStringLiteral("k.mee");
    const QString nev =
        names ? twoLanguages(QStringLiteral("k2.arumegnevezes"), QStringLiteral("k2.arumegnevezes2"))
              : QStringLiteral("k2.arumegnevezes");
    // The undiscounted unit prices: stored with the row on an outgoing invoice, worked back from the
    // discount on an incoming one.
    const QString undiscount = QStringLiteral("((100 - COALESCE(k2.engedmenyszazalek, 0)) / 100)");
    // The alias valutaegysegar ends up undiscounted in both cases, unlike the table column of that
    // name, which holds the discounted price and is printed as kedvezmenyesegysegar. With a 100
    // percent discount the divisor is 0; NULLIF makes the result NULL, read later as 0, where a
    // plain division would fail the whole statement.
    const QString valutaEgysegar = incoming
                                       ? QStringLiteral("(k.valutaegysegar / NULLIF(%1, 0))").arg(undiscount)
                                       : QStringLiteral("k.valutaeredetiegysegar");
    const QString origEgysegar = incoming ? QStringLiteral("(k.egysegar / NULLIF(%1, 0))").arg(undiscount)
                                          : QStringLiteral("k.eredetiegysegar");
    // PostgreSQL rounds to a given number of decimals only for numeric, hence the casts here and
    // below.
    const QString origVat =
        QStringLiteral("ROUND(CAST((%1 * k.afakulcs / 100) * k.mennyiseg AS numeric), k.kafa)")
            .arg(origEgysegar);
    const QString origGross =
        incoming ? QStringLiteral("(%1 + CAST(%2 * k.mennyiseg AS numeric))").arg(origVat, origEgysegar)
                 : QStringLiteral("ROUND(%1 + CAST(%2 * k.mennyiseg AS numeric), k.kbrutto)")
                       .arg(origVat, origEgysegar);
    // ROUND with a NULL number of decimals returns NULL, so a row without a stored value is
    // rounded to whole units instead of losing its net.
    const QString knetto = QStringLiteral("COALESCE(k.knetto, 0)");
    const QString discountedNet = QStringLiteral("ROUND(CAST(k.valutaertek AS numeric), %1)").arg(knetto);
    // An incoming invoice converts the stored VAT by the exchange rate, while an outgoing one
    // calculates it from the already rounded net. A value of 99.996 with two decimals becomes
    // 100.00, and at 25 percent the VAT is 25.00.
    const QString currencyVat =
        incoming
            ? QStringLiteral("ROUND(CAST(k.afaertek / NULLIF(k.arfolyam, 0) AS numeric), %1)").arg(knetto)
            : QStringLiteral("ROUND(%1 * CAST(k.afakulcs AS numeric) / 100, k.kafa)").arg(discountedNet);
    // The outgoing branch repeats the rounded VAT expression so that the gross is the sum of the
    // printed net and VAT: 100.00 and 25.00 give 125.00.
    const QString currencyGross =
        incoming
            ? QStringLiteral("ROUND(CAST(k.brutto / NULLIF(k.arfolyam, 0) AS numeric), k.kbrutto)")
            : QStringLiteral("ROUND(%1 + ROUND(%1 * CAST(k.afakulcs AS numeric) / 100, k.kafa), k.kbrutto)")
                  .arg(discountedNet);
    // The fee is divided by the exchange rate to bring it into the invoice's currency: 800 at a
    // rate of 400 adds 2. An item without fee lines, or with a zero rate, gets 0.
    const QString fee = QStringLiteral("COALESCE(kk.fizetendo_dij / NULLIF(k.arfolyam, 0), 0)");
    const QString feeNet = QStringLiteral("ROUND(CAST(k.valutaertek + %1 AS numeric), %2)").arg(fee, knetto);
    const QString feeVat =
        QStringLiteral("ROUND(%1 * CAST(k.afakulcs AS numeric) / 100, k.kafa)").arg(feeNet);
    // The aliases are what ReadStoredItems looks up. Renaming one here alone raises no error
    // there; the value just prints as 0 or blank.
    const QStringList lines{
        QStringLiteral("SELECT k2.sablonszam, k2.elolegszam, k2.gyariszam, k2.vtsz, k2.megjegyzes, "
                       "k2.engedmenyszazalek,"),
        QStringLiteral("  k.suly AS nettosuly, k.arukod, k.mennyiseg, k.afakod, k.afakulcs, k.valutakod,"),
        QStringLiteral("  a1.arukod AS arukodarukod, %1 AS mee, %2 AS arumegnevezes,").arg(mee, nev),
        QStringLiteral("  %1 AS valutaegysegar, (%1 * k.mennyiseg) AS valutaertek,").arg(valutaEgysegar),
        QStringLiteral("  %1 AS origegysegar, (%1 * k.mennyiseg) AS orignetto,").arg(origEgysegar),
        QStringLiteral("  COALESCE(k2.hosszumegjegyzes, k2.megjegyzes) AS hosszumegjegyzes,"),
        QStringLiteral("  ROUND(CAST(k.afaertek AS numeric), k.kafa) AS kedvezmenyesafaertek,"),
        QStringLiteral("  %1 AS origafaertek, %2 AS origbrutto,").arg(origVat, origGross),
        QStringLiteral(
            "  ROUND(CAST(k.valutaegysegar AS numeric), COALESCE(k.kegysegar, 0)) AS kedvezmenyesegysegar,"),
        QStringLiteral("  %1 AS kedvezmenyesnetto,").arg(discountedNet),
        QStringLiteral("  %1 AS kedvezmenyesvalafaertek, %2 AS kedvezmenyesvalbrutto,")
            .arg(currencyVat, currencyGross),
        QStringLiteral("  ROUND(CAST(k.brutto AS numeric), k.kbrutto) AS kedvezmenyesbrutto,"),
        QStringLiteral("  k.termekdij, k.termekdijszovegesen, k.afaertek,"),
        QStringLiteral("  ROUND(CAST(%1 AS numeric), %2) AS csktertek, k.sorszam AS ktid,").arg(fee, knetto),
        QStringLiteral("  %1 AS kedvescsknetto, %2 AS kedvescskafaertek,").arg(feeNet, feeVat),
        QStringLiteral("  ROUND(%1 + %2, k.kbrutto) AS kedvescskbrutto").arg(feeNet, feeVat),
        QStringLiteral("FROM konyv k"),
        QStringLiteral("JOIN konyv2 k2 ON k.sorszam = k2.sorszam"),
        QStringLiteral("LEFT JOIN aru1 a1 ON k.arukod = a1.kod"),
        // Only the fee lines of this invoice's items are summed, each item's found by its index.
        QStringLiteral("LEFT JOIN LATERAL (SELECT SUM(fizetendo_dij) AS fizetendo_dij FROM konyv_ktkod"),
        QStringLiteral("           WHERE konyvsorszam = k2.sorszam) kk ON true"),
        QStringLiteral("WHERE k2.rejtett = 0 AND k.mozgaskod %1 AND k.bizonylatszam = CAST(:bizonylatszam AS "
                       "varchar(20))")
            .arg(incoming ? QStringLiteral("IN ('Q', 'D')") : QStringLiteral("= 'S'")),
        QStringLiteral("ORDER BY k.sorszam"),
    };
    return lines.join(QLatin1Char('\n'));
}

// Copies the discounted figures straight from the query, then fills unitPrice, net, gross and vat
// by one of three routes: base currency, advance invoice in a foreign currency, or other foreign
// currency invoice. The query must be open with the aliases of InvoiceItemsSql, and row order is
// kept.
QVector<InvoiceItem> ReadStoredItems(const DataSet& query, const ItemCalcContext& c) {
    QVector<InvoiceItem> out;
    Columns col(query);
    const int rows = query.recordCount();
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        InvoiceItem it;
        it.ktid = col.value(r, "ktid").toInt();
        const int template_ = col.value(r, "sablonszam").toInt();
        // The template number counts only on a corrective invoice; on others a nonzero one still
        // gives group 0.
        it.group = c.corrective && template_ != 0 ? 1 : 0;
        it.productCode = col.text(r, "arukodarukod");
        it.name = col.text(r, "arumegnevezes");
        it.vtsz = col.text(r, "vtsz");
        it.serial = col.text(r, "gyariszam");
        it.unit = col.text(r, "mee");
        it.remark = col.text(r, "hosszumegjegyzes");
        it.feeText = col.text(r, "termekdijszovegesen");
        it.quantity = col.number(r, "mennyiseg");
        it.discountedUnitPrice = col.number(r, "kedvezmenyesegysegar");
        it.discountedNet = col.number(r, "kedvezmenyesnetto");
        // Read as text and trimmed, so a padded code such as "5 " becomes 5; text that is no
        // number becomes 0.
        it.vatCode = col.value(r, "afakod").toString().trimmed().toInt();
        it.vatRate = col.number(r, "afakulcs");
        it.discountedVat = col.number(r, "kedvezmenyesafaertek");
        it.discountedGross = col.number(r, "kedvezmenyesbrutto");
        it.discountedCurrencyGross = col.number(r, "kedvezmenyesvalbrutto");
        it.discountedCurrencyVat = col.number(r, "kedvezmenyesvalafaertek");
        it.storedVat = col.number(r, "afaertek");
        it.weight = col.number(r, "nettosuly");
        it.currencyCode = col.value(r, "valutakod").toInt();
        it.advanceNumber = col.value(r, "elolegszam").toInt();
        it.discountPercent = col.number(r, "engedmenyszazalek");
        it.productFee = col.number(r, "csktertek");
        // wwKonyvQueryCalcFields: the values the item line prints.
        if (it.currencyCode == c.baseCurrencyCode) {
            // Without a discount the discounted figures are reused, so both sets of values on the
            // item are identical. The recalculated orig columns serve only rows that carry a
            // discount.
            if (it.discountPercent != 0) {
                it.unitPrice = col.number(r, "origegysegar");
                it.net = col.number(r, "orignetto");
                it.gross = col.number(r, "origbrutto");
                it.vat = col.number(r, "origafaertek");
            } else {
                it.unitPrice = it.discountedUnitPrice;
                it.net = it.discountedNet;
                it.gross = it.discountedGross;
                it.vat = it.discountedVat;
            }
        } else if (c.advanceInvoice) {
            it.unitPrice = col.number(r, "valutaegysegar");
            // A missing or zero rate counts as 1, which leaves the amount unconverted and avoids
            // dividing by zero.
            const double rate = c.exchangeRate != 0 ? c.exchangeRate : 1;
            // An advance is worked from the gross down, so the order matters: the gross is
            // converted and rounded, the net is derived from it, and the VAT is the remainder. A
            // base gross of 50000 at a rate of 400 gives 125; with a net of 100 the VAT is 25.
            it.gross = c.rounding.round(c.rounding.decimals.gross, it.discountedGross / rate);
            it.net = c.rounding.netFromGrossExact(it.vatRate, it.gross);
            it.vat = it.gross - it.net;
        } else {
            // Other foreign currency invoices go the opposite way, from the net up. Price and net
            // are taken as the query delivers them, undiscounted and unrounded, and the VAT is
            // again the difference, so net plus VAT matches the gross.
            it.unitPrice = col.number(r, "valutaegysegar");
            it.net = col.number(r, "valutaertek");
            it.gross = c.rounding.grossFromNet(it.vatRate, it.net);
            it.vat = it.gross - it.net;
        }
        out << it;
    }
    return out;
}

// Needs no ItemCalcContext, because the currency and discount cases are not worked out again here.
// An inactive dataset gives an empty list, and the dataset's row order is kept.
QVector<InvoiceItem> ReadWindowItems(const DataSet& items) {
    QVector<InvoiceItem> out;
    if (!items.isActive())
        return out;
    Columns col(items);
    const int rows = items.recordCount();
    out.reserve(rows);
    for (int r = 0; r < rows; ++r) {
        InvoiceItem it;
        it.ktid = col.value(r, "KTID").toInt();
        // Unlike for stored rows, any nonzero template number sets the group, with no check that
        // the invoice is corrective.
        it.group = col.value(r, "ssablonszam").toInt() != 0 ? 1 : 0;
        it.productCode = col.text(r, "AruARukod");
        it.name = col.text(r, "arumegnevezes");
        it.vtsz = col.text(r, "vtsz");
        it.serial = col.text(r, "Gyariszam");
        it.unit = col.text(r, "mee");
        it.remark = col.text(r, "hosszumegjegyzes");
        it.feeText = col.text(r, "termekdijszovegesen");
        it.quantity = col.number(r, "mennyiseg");
        it.unitPrice = col.number(r, "EgysegAr");
        it.discountedUnitPrice = col.number(r, "kedvezmenyesegysegar");
        it.net = col.number(r, "Netto");
        it.discountedNet = col.number(r, "kedvezmenyesNetto");
        it.vatCode = col.value(r, "afakod").toString().trimmed().toInt();
        it.vatRate = col.number(r, "afakulcs");
        it.vat = col.number(r, "Afaertek");
        it.storedVat = col.number(r, "afaertek");
        it.discountedVat = col.number(r, "kedvezmenyesAfaertek");
        it.gross = col.number(r, "Brutto");
        it.discountedGross = col.number(r, "kedvezmenyesBrutto");
        it.discountedCurrencyGross = col.number(r, "KedvezmenyesValBrutto");
        it.discountedCurrencyVat = col.number(r, "kedvezmenyesvalafaertek");
        it.weight = col.number(r, "NettoSuly");
        it.currencyCode = col.value(r, "VALUTAKOD").toInt();
        it.advanceNumber = col.value(r, "elolegszam").toInt();
        it.discountPercent = col.number(r, "EngedmenySzazalek");
        it.productFee = col.number(r, "CSKTERTEK");
        out << it;
    }
    return out;
}

} // namespace cv
