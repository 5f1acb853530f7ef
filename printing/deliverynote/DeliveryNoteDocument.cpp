// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/deliverynote/DeliveryNoteDocument.h"

#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QVariant>

namespace cv {

// Reads a stored note in two steps: the header row by its number, then the item rows by the
// identifier found in that header. The decimals come from both, as the VAT and gross ones are
// stored with the items. Columns are fetched by position, so the SELECT lists and the value()
// indexes must change together. Hidden item rows are left out.
std::optional<DeliveryNoteDocument> ReadStoredDeliveryNote(DbConnection& c, int sorszam) {
    QSqlQuery h = c.exec(
        QStringLiteral("SELECT sorszam, azonosito, CAST(datum AS date), CAST(atvet AS date), "
                       "coalesce(celkod, 0), coalesce(ugyfelcimkod, 0), coalesce(valutanem, ''), "
                       "coalesce(arral, 0), coalesce(afanelkul, 0), szallitokod, coalesce(rontott, 0), "
                       "coalesce(megjegyzes, ''), coalesce(kmennyiseg, 2), coalesce(kegysegar, 2), "
                       "coalesce(knetto, 0), coalesce(nyelv, -1) FROM kszallito WHERE sorszam = ?"),
        {sorszam});
    if (!h.next())
        return std::nullopt;
    DeliveryNoteDocument d;
    DeliveryNoteHeader& n = d.header;
    n.sorszam = h.value(0).toInt();
    n.identifier = h.value(1).toString();
    n.date = h.value(2).toDate();
    n.receipt = h.value(3).toDate();
    n.customer = h.value(4).toInt();
    n.deliveryAddress = h.value(5).toInt();
    n.currency = h.value(6).toString();
    n.withPrices = h.value(7).toInt() != 0;
    n.withoutVat = h.value(8).toInt() != 0;
    n.sellerProfile = h.value(9).toInt();
    n.voided = h.value(10).toInt() != 0;
    n.remark = h.value(11).toString();
    n.quantityDecimals = h.value(12).toInt();
    n.unitPriceDecimals = h.value(13).toInt();
    n.netDecimals = h.value(14).toInt();
    // A starting value that stands when the note has no item row to print; otherwise the first row
    // replaces the VAT and gross decimals below.
    n.vatDecimals = n.grossDecimals = n.netDecimals;
    n.language = h.value(15).toInt();

    // The values before the discount are worked from the original unit price with the row's own
    // decimals; those after it are the row's stored ones.
    QSqlQuery q = c.exec(
        QStringLiteral(
            "SELECT coalesce(a.arukod, ''), k2.arumegnevezes, coalesce(k2.vtsz, ''), "
            "coalesce(k2.gyariszam, ''), coalesce(k.mennyiseg, 0), coalesce(k.mee, ''), k.afakod, "
            "coalesce(k.afakulcs, 0), "
            "round(CAST(k.eredetiegysegar AS numeric), coalesce(k.kegysegar, 0)), "
            "round(CAST(coalesce(k.egysegar, 0) AS numeric), coalesce(k.kegysegar, 0)), "
            "round(CAST(k.eredetiegysegar * coalesce(k.mennyiseg, 0) AS numeric), coalesce(k.knetto, 0)), "
            "round(CAST(coalesce(k.netto, 0) AS numeric), coalesce(k.knetto, 0)), "
            "round(CAST(k.eredetiegysegar * coalesce(k.mennyiseg, 0) * coalesce(k.afakulcs, 0) / 100.0 AS "
            "numeric), k.kafa), "
            "k.afaertek, "
            "round(round(CAST(k.eredetiegysegar * coalesce(k.mennyiseg, 0) AS numeric), "
            "coalesce(k.knetto, 0)) * (1 + CAST(coalesce(k.afakulcs, 0) AS numeric) / 100), k.kbrutto), "
            "round(CAST(coalesce(k.brutto, 0) AS numeric), k.kbrutto), "
            "coalesce(k2.orderitemid, 0), coalesce(k2.hosszumegjegyzes, k2.megjegyzes, ''), "
            "coalesce(k2.engedmenyszazalek, 0), k.kafa, k.kbrutto "
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a ON a.kod = k.arukod "
            "WHERE k.mozgaskod IN ('Z', 'Y') AND k2.rejtett = 0 AND k.bizonylatszam = ? "
            "ORDER BY k.sorszam"),
        {n.identifier});
    bool first = true;
    while (q.next()) {
        DeliveryNoteItem it;
        it.productCode = q.value(0).toString();
        it.name = q.value(1).toString();
        it.vtsz = q.value(2).toString();
        it.serial = q.value(3).toString();
        it.quantity = q.value(4).toDouble();
        it.unit = q.value(5).toString();
        // The print looks the code up as an exact key among its VAT letters, so padding from the
        // database must not stay on it.
        it.vatCode = q.value(6).toString().trimmed();
        it.vatRate = q.value(7).toDouble();
        it.unitPrice = q.value(8).toDouble();
        it.discountedUnitPrice = q.value(9).toDouble();
        // At a unit price of 10.4, quantity 1, 27% VAT and no decimals, the query gives a net of
        // 10, a VAT of 3 (from 2.808) and a gross of 13 (from 12.7). The VAT is worked from the
        // unrounded net, the gross from the rounded one.
        it.net = q.value(10).toDouble();
        it.discountedNet = q.value(11).toDouble();
        it.vat = q.value(12).toDouble();
        it.discountedVat = q.value(13).toDouble();
        it.gross = q.value(14).toDouble();
        it.discountedGross = q.value(15).toDouble();
        it.orderItemId = q.value(16).toInt();
        it.remark = q.value(17).toString();
        it.discountPercent = q.value(18).toDouble();
        // The note has one set of decimals, taken from the item with the lowest sorszam because
        // the query sorts by it. The decimals of later rows don't affect the header.
        if (first) {
            n.vatDecimals = q.value(19).toInt();
            n.grossDecimals = q.value(20).toInt();
            first = false;
        }
        d.items << it;
    }
    return d;
}

} // namespace cv
