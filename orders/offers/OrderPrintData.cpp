// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OrderPrintData.h"

#include "common/Amounts.h"
#include "common/DataSet.h"
#include "common/Field.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "orders/editor/OrderDocument.h"
#include "platform/DbConnection.h"
#include "printing/PrintTemplateTexts.h"

#include <QSqlQuery>
#include <QTextDocument>

namespace cv {

namespace {

// Gathers what an order document prints: its header, items, template captions and totals. The same
// print structures are filled from three sources: the stored tables, an open data set, or a
// document still in the editor, so code that prints need not know where the data came from. The
// three paths follow the same conventions: rich texts become plain lines, codes are trimmed, and a
// VAT code without an entry prints "n/a". A field added to the structures must be filled in each
// path. SumOrderItems then works on the items from any of them.
constexpr int kCaptionLength = 30;

// A rich text of the document (Qt rich text or plain lines) as plain lines.
QString plainText(const QString& text) {
    // Plain text only has its Windows line ends changed to "\n", which is also what toPlainText
    // gives, so both branches return the same kind of line break.
    if (!Qt::mightBeRichText(text))
        return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

QString defaultHeaderCaptions(OrderKind kind) {
    switch (kind) {
    case OrderKind::Confirmation:
        return ConfirmationHeaderCaptions();
    case OrderKind::SupplierOrder:
        return SupplierOrderHeaderCaptions();
    case OrderKind::Offer:
        break;
    }
    return OfferHeaderCaptions();
}

// The letter of each VAT code, as the items print it.
QHash<QString, QString> vatLetters(DbConnection& company) {
    // The table is read once for a whole document instead of once per item. Keys are trimmed
    // because the items look up with a trimmed code; an untrimmed key would not be found.
    QHash<QString, QString> letters;
    QSqlQuery q = company.exec(QStringLiteral("SELECT KOD, BETUKOD FROM AFAKULCS"));
    while (q.next())
        letters.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    return letters;
}

QVariant value(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    // A column the data set lacks gives an invalid QVariant, which converts to 0, an empty string
    // or an invalid date. Callers rely on this to read data sets with different columns without
    // testing each one.
    return f ? f->value() : QVariant();
}

QString text(const DataSet& ds, const char* name) {
    return value(ds, name).toString();
}

// The item statement: every amount rounded by the server to the decimals stored with the item.
const char* kItemsSql =
    "SELECT CASE WHEN ARU1.HELY = 'A' THEN (SELECT A3.CIKKSZAM FROM ARU3 A3 WHERE A3.KOD = ARU1.KOD) "
    "WHEN ARU1.HELY = 'B' THEN (SELECT A3P.CIKKSZAM FROM ARU3P A3P WHERE A3P.KOD = ARU1.KOD LIMIT 1) END "
    "AS CIKKSZAM, "
    "ARU1.ARUKOD AS TERMEKKOD, K2.ARUMEGNEVEZES, COALESCE(K2.ARUMEGNEVEZES2, '') AS MEGNEVEZES2, K2.VTSZ, "
    "K2.GYARISZAM, K.MENNYISEG, K.MEE, COALESCE(K.MEE2, '') AS MEE2, K.AFAKOD, "
    "COALESCE(AK.KULCS, K.AFAKULCS, 0) AS AFAKULCS, COALESCE(AK.BETUKOD, 'n/a') AS AFANEV, "
    "ROUND(CAST(K.VALUTAEREDETIEGYSEGAR AS numeric), COALESCE(K.KEGYSEGAR, 0)) AS EGYSEGAR, "
    "ROUND(CAST(K.VALUTAEREDETIEGYSEGAR AS numeric(28, 6)) * CAST(K.MENNYISEG AS numeric(28, 6)), "
    "COALESCE(K.KNETTO, 0)) AS NETTO, "
    "ROUND(ROUND(CAST(K.VALUTAEREDETIEGYSEGAR AS numeric(28, 6)) * CAST(K.MENNYISEG AS numeric(28, 6)), "
    "COALESCE(K.KNETTO, 0)) * CAST(COALESCE(AK.KULCS, K.AFAKULCS, 0) / 100.0 AS numeric), K.KAFA) AS "
    "AFAERTEK, "
    "ROUND(ROUND(CAST(K.VALUTAEREDETIEGYSEGAR AS numeric(28, 6)) * CAST(K.MENNYISEG AS numeric(28, 6)), "
    "COALESCE(K.KNETTO, 0)) * CAST(1 + COALESCE(AK.KULCS, K.AFAKULCS, 0) / 100.0 AS numeric), K.KBRUTTO) "
    "AS BRUTTO, "
    "ROUND(CAST(K.VALUTAEGYSEGAR AS numeric), COALESCE(K.KEGYSEGAR, 0)) AS KEDVEZMENYESEGYSEGAR, "
    "K.VALUTAERTEK AS KEDVEZMENYESNETTO, "
    "ROUND(CAST(K.VALUTAERTEK AS numeric) * CAST(COALESCE(AK.KULCS, K.AFAKULCS, 0) / 100.0 AS numeric), "
    "K.KAFA) AS KEDVEZMENYESAFAERTEK, "
    "ROUND(ROUND(CAST(K.VALUTAERTEK AS numeric), COALESCE(K.KNETTO, 0)) * "
    "CAST(1 + COALESCE(AK.KULCS, K.AFAKULCS, 0) / 100.0 AS numeric), K.KBRUTTO) AS KEDVEZMENYESBRUTTO, "
    "COALESCE(K2.ENGEDMENYSZAZALEK, 0) AS ENGEDMENYSZAZALEK, K2.MEGJEGYZES, "
    "COALESCE(K2.HOSSZUMEGJEGYZES, K2.MEGJEGYZES) AS HOSSZUMEGJEGYZES, K.VALUTAKOD, "
    "COALESCE(K.KEGYSEGAR, 0), COALESCE(K.KMENNYISEG, 0), COALESCE(K.KNETTO, 0), K.KAFA, K.KBRUTTO "
    "FROM KONYV K JOIN KONYV2 K2 ON K2.SORSZAM = K.SORSZAM "
    "LEFT JOIN ARU1 ON K.ARUKOD = ARU1.KOD LEFT JOIN AFAKULCS AK ON AK.KOD = K.AFAKOD "
    "WHERE K.MOZGASKOD = ? AND K.BIZONYLATSZAM = ? AND K2.REJTETT = 0 ORDER BY K.SORSZAM";

} // namespace

// For example, azonosito "A12 " and evszam 2024 give "A12/2024".
QString OrderPrintHeader::identifier() const {
    return azonosito.trimmed() + QLatin1Char('/') + QString::number(evszam);
}

QString OrderPrintItem::printedName(int language) const {
    // The second name is used only when a foreign language is set and the name is more than
    // spaces; otherwise the line falls back to the first name, so it does not print blank for want
    // of a translation.
    return language > 0 && !name2.trimmed().isEmpty() ? name2 : name;
}

QString OrderPrintItem::printedUnit(int language) const {
    return language > 0 && !unit2.trimmed().isEmpty() ? unit2 : unit;
}

bool OrderPrintTemplate::headerOn(int index) const {
    // Flags are one character per column, and a column past the end of the text counts as on. With
    // "10", column 0 is on, column 1 off, and column 2 on without a flag being read.
    return index >= headerFlags.size() || FlagTextToBool(headerFlags.mid(index, 1));
}

bool OrderPrintTemplate::itemOn(int index) const {
    return index >= itemFlags.size() || FlagTextToBool(itemFlags.mid(index, 1));
}

QStringList SplitTemplateCaptions(const QString& text, int count) {
    // Each caption ends in "|"; a last caption without its "|" is taken whole.
    QStringList parts = text.split(QLatin1Char('|'));
    // Splitting "A|B|" gives "A", "B" and an empty tail, which is dropped here; "A|B" has no such
    // tail and keeps both. An empty text splits into one empty part, so it yields no captions at
    // all. Empty captions in the middle stay, because a caption belongs to its column by position:
    // "A||C|" gives three.
    if (text.isEmpty() || text.endsWith(QLatin1Char('|')))
        parts.removeLast();
    QStringList out;
    for (const QString& p : std::as_const(parts)) {
        if (out.size() >= count)
            break;
        // Longer captions are cut to 30 characters.
        out << p.left(kCaptionLength);
    }
    return out;
}

OrderPrintTemplate ReadOrderPrintTemplate(DbConnection& company, OrderKind kind, int number) {
    OrderPrintTemplate t;
    QSqlQuery q = company.exec(QStringLiteral("SELECT TETELOSZLOPOK, TETELLATHATOSAG, FEJLECOSZLOPOK, "
                                              "FEJLECLATHATOSAG, BETUTIPUS FROM NYOMTATASISABLONOK "
                                              "WHERE SORSZAM = ?"),
                               {number});
    if (q.next()) {
        t.found = true;
        // The limits, 15 item columns and 14 header captions, are used again for the defaults
        // below; the two places must agree for the filling by position to work.
        t.itemCaptions = SplitTemplateCaptions(q.value(0).toString(), 15);
        t.itemFlags = q.value(1).toString();
        t.headerCaptions = SplitTemplateCaptions(q.value(2).toString(), 14);
        t.headerFlags = q.value(3).toString();
        t.fontName = q.value(4).toString().trimmed();
    }
    // Captions a template does not give come from the kind's defaults.
    const QStringList headers = SplitTemplateCaptions(defaultHeaderCaptions(kind), 14);
    const QStringList items = SplitTemplateCaptions(TemplateItemCaptions(), 15);
    // Without a stored template the defaults are taken whole. All header fields are on, and of the
    // item columns the first is off and the rest are on, so the flag text is "0111..." with one
    // character per caption.
    if (!t.found) {
        t.headerCaptions = headers;
        t.itemCaptions = items;
        t.headerFlags = QString(headers.size(), QLatin1Char('1'));
        t.itemFlags = QStringLiteral("0") + QString(items.size() - 1, QLatin1Char('1'));
    }
    // Filling starts where the template's own captions stop. If it gives two, the defaults from
    // the third onwards are added and the first two stay. An empty caption inside the template
    // counts as given and is not replaced. Flags need no filling, since headerOn and itemOn take a
    // missing one as on.
    for (int i = int(t.headerCaptions.size()); i < headers.size(); ++i)
        t.headerCaptions << headers[i];
    for (int i = int(t.itemCaptions.size()); i < items.size(); ++i)
        t.itemCaptions << items[i];
    return t;
}

// Returns nullopt when no row has this KOD, so the caller must test the result before using it.
std::optional<OrderPrintHeader> ReadStoredOrderHeader(DbConnection& company, OrderKind kind, int kod) {
    const bool offer = kind == OrderKind::Offer;
    const bool confirmation = kind == OrderKind::Confirmation;
    // The kinds keep their dates in different columns: a confirmation is issued on KKELT, the
    // others on KELT, and an offer has ERVENYES where the orders have SZALLITAS. Only a
    // confirmation has an arrival date; for the others the statement selects NULL, which keeps the
    // column positions the same and becomes an invalid date.
    const QString issued = offer          ? QStringLiteral("H.KELT")
                           : confirmation ? QStringLiteral("H.KKELT")
                                          : QStringLiteral("H.KELT");
    const QString deadline = offer ? QStringLiteral("H.ERVENYES") : QStringLiteral("H.SZALLITAS");
    const QString arrival = confirmation ? QStringLiteral("H.BKELT") : QStringLiteral("NULL");
    // Names of columns and the table are filled in as text, while the KOD is bound. The LEFT JOIN
    // keeps a document whose supplier profile is missing; its issuer text is then empty.
    QSqlQuery q = company.exec(
        QStringLiteral("SELECT H.KOD, H.AZONOSITO, H.EVSZAM, %1, %2, %3, H.RONTOTT, SZT.LEIRAS, H.EGYEDICIM, "
                       "H.FELSOSZOVEG, H.ALSOSZOVEG, H.SABLONKOD, H.AFANELKUL, H.KVBRUTTO, "
                       "COALESCE(H.NYELV, 0) FROM %4 H LEFT JOIN SZALLITOTORZS SZT ON SZT.SORSZAM = "
                       "H.SZALLITOKOD WHERE H.KOD = ?")
            .arg(issued, deadline, arrival, OrderHeaderTable(kind)),
        {kod});
    if (!q.next())
        return std::nullopt;
    OrderPrintHeader h;
    h.kod = q.value(0).toInt();
    h.azonosito = q.value(1).toString().trimmed();
    h.evszam = q.value(2).toInt();
    h.issued = q.value(3).toDate();
    h.deadline = q.value(4).toDate();
    h.arrival = q.value(5).toDate();
    h.voided = q.value(6).toInt() != 0;
    h.issuer = plainText(q.value(7).toString());
    h.partner = plainText(q.value(8).toString());
    h.upperText = plainText(q.value(9).toString());
    h.lowerText = plainText(q.value(10).toString());
    h.templateNo = q.value(11).toInt();
    h.noVat = q.value(12).toInt() != 0;
    h.grandTotalDecimals = q.value(13).toInt();
    h.language = q.value(14).toInt();
    return h;
}

QVector<OrderPrintItem> ReadStoredOrderItems(DbConnection& company, OrderKind kind, int kod) {
    QVector<OrderPrintItem> items;
    QSqlQuery q =
        company.exec(QString::fromLatin1(kItemsSql), {OrderMovementCode(kind), QString::number(kod)});
    // Values are taken strictly by position, c moving on by one per line, so these lines must stay
    // in the order of the SELECT list in kItemsSql. A column added or moved there without the same
    // change here would shift all the values after it, with no error. Hidden items are already
    // left out by the statement.
    while (q.next()) {
        OrderPrintItem i;
        int c = 0;
        i.articleNumber = q.value(c++).toString().trimmed();
        i.productCode = q.value(c++).toString().trimmed();
        i.name = q.value(c++).toString();
        i.name2 = q.value(c++).toString();
        i.tariffNumber = q.value(c++).toString().trimmed();
        i.serialNumber = q.value(c++).toString().trimmed();
        i.quantity = q.value(c++).toDouble();
        i.unit = q.value(c++).toString().trimmed();
        i.unit2 = q.value(c++).toString().trimmed();
        i.vatCode = q.value(c++).toString().trimmed();
        i.vatRate = q.value(c++).toDouble();
        i.vatLetter = q.value(c++).toString().trimmed();
        i.unitPrice = q.value(c++).toDouble();
        i.net = q.value(c++).toDouble();
        i.vat = q.value(c++).toDouble();
        i.gross = q.value(c++).toDouble();
        i.discountedUnitPrice = q.value(c++).toDouble();
        i.discountedNet = q.value(c++).toDouble();
        i.discountedVat = q.value(c++).toDouble();
        i.discountedGross = q.value(c++).toDouble();
        i.discountPercent = q.value(c++).toDouble();
        i.remark = q.value(c++).toString().trimmed();
        // The statement itself puts the short remark here when the long one is NULL. Unlike the
        // short remark it is not trimmed, so its own line layout stays.
        i.longRemark = q.value(c++).toString();
        i.currencyCode = q.value(c++).toInt();
        i.unitPriceDecimals = q.value(c++).toInt();
        i.quantityDecimals = q.value(c++).toInt();
        i.netDecimals = q.value(c++).toInt();
        i.vatDecimals = q.value(c++).toInt();
        i.grossDecimals = q.value(c++).toInt();
        items << i;
    }
    return items;
}

// Reads the header from the data set's current record, so the caller must have it on the wanted
// document. Only the issuer may need a query of its own.
OrderPrintHeader OrderHeaderFromDataSet(DbConnection& company, const DataSet& ds, OrderKind kind) {
    const bool offer = kind == OrderKind::Offer;
    OrderPrintHeader h;
    h.kod = value(ds, "KOD").toInt();
    h.azonosito = text(ds, "AZONOSITO").trimmed();
    h.evszam = value(ds, "EVSZAM").toInt();
    h.issued = value(ds, offer ? "KELT" : kind == OrderKind::Confirmation ? "KKELT" : "KELT").toDate();
    // A data set may offer the date only as KKELT, so that column is tried when the first gives no
    // valid date.
    if (!h.issued.isValid())
        h.issued = value(ds, "KKELT").toDate();
    h.deadline = value(ds, offer ? "ERVENYES" : "SZALLITAS").toDate();
    h.arrival = value(ds, "BKELT").toDate();
    h.voided = value(ds, "RONTOTT").toInt() != 0;
    h.issuer =
        ds.findField(QStringLiteral("LEIRAS"))
            ? plainText(text(ds, "LEIRAS"))
            : plainText(company
                            .scalar(QStringLiteral("SELECT LEIRAS FROM SZALLITOTORZS WHERE SORSZAM = ?"),
                                    {value(ds, "SZALLITOKOD").toInt()})
                            .toString());
    h.partner = plainText(text(ds, "EGYEDICIM"));
    h.upperText = plainText(text(ds, "FELSOSZOVEG"));
    h.lowerText = plainText(text(ds, "ALSOSZOVEG"));
    h.templateNo =
        value(ds, ds.findField(QStringLiteral("NYOMTATASISABLON")) ? "NYOMTATASISABLON" : "SABLONKOD")
            .toInt();
    h.noVat = value(ds, "AFANELKUL").toInt() != 0;
    h.grandTotalDecimals = value(ds, "KVBRUTTO").toInt();
    h.language = value(ds, "NYELV").toInt();
    return h;
}

QVector<OrderPrintItem> OrderItemsFromDataSet(DbConnection& company, const DataSet& ds) {
    QVector<OrderPrintItem> items;
    const QHash<QString, QString> letters = vatLetters(company);
    const int rows = ds.recordCount();
    for (int r = 0; r < rows; ++r) {
        // Reads a column of row r, not of the current record as the header reader does. A missing
        // column again gives an empty value.
        auto v = [&](const char* name) {
            const Field* f = ds.findField(QString::fromLatin1(name));
            return f ? ds.valueAt(r, *f) : QVariant();
        };
        // Hidden items are skipped here as the stored statement does with K2.REJTETT = 0. A data
        // set without the column shows all its rows.
        if (v("REJTETT").toInt() != 0)
            continue;
        OrderPrintItem i;
        i.productCode = v("TERMEKKOD").toString().trimmed();
        i.articleNumber = v("CIKKSZAM").toString().trimmed();
        i.name = v("ARUMEGNEVEZES").toString();
        i.name2 = v("MEGNEVEZES2").toString();
        i.tariffNumber = v("VTSZ").toString().trimmed();
        i.serialNumber = v("GYARISZAM").toString().trimmed();
        i.quantity = v("MENNYISEG").toDouble();
        i.unit = v("MEE").toString().trimmed();
        i.unit2 = v("MEE2").toString().trimmed();
        i.vatCode = v("AFAKOD").toString().trimmed();
        i.vatRate = v("AFAKULCS").toDouble();
        i.vatLetter = letters.value(i.vatCode, QStringLiteral("n/a"));
        i.unitPrice = v("EGYSEGAR").toDouble();
        i.net = v("NETTO").toDouble();
        i.vat = v("AFAERTEK").toDouble();
        i.gross = v("BRUTTO").toDouble();
        i.discountedUnitPrice = v("KEDVEZMENYESEGYSEGAR").toDouble();
        i.discountedNet = v("KEDVEZMENYESNETTO").toDouble();
        i.discountedVat = v("KEDVEZMENYESAFAERTEK").toDouble();
        i.discountedGross = v("KEDVEZMENYESBRUTTO").toDouble();
        i.discountPercent = v("ENGEDMENYSZAZALEK").toDouble();
        i.remark = v("MEGJEGYZES").toString().trimmed();
        // Only NULL falls back to the short remark; a long remark that is stored but empty stays
        // empty.
        i.longRemark = v("HOSSZUMEGJEGYZES").isNull() ? i.remark : v("HOSSZUMEGJEGYZES").toString();
        i.currencyCode = v("VALUTAKOD").toInt();
        // The numbers of decimals travel with each item, so that an older document prints with the
        // precision it was stored with, whatever the session uses now.
        i.unitPriceDecimals = v("KEGYSEGAR").toInt();
        i.quantityDecimals = v("KMENNYISEG").toInt();
        i.netDecimals = v("KNETTO").toInt();
        i.vatDecimals = v("KAFA").toInt();
        i.grossDecimals = v("KBRUTTO").toInt();
        items << i;
    }
    return items;
}

OrderPrintHeader OrderHeaderFromDocument(DbConnection& company, const OrderDocument& doc) {
    const OrderHeader& d = doc.header;
    OrderPrintHeader h;
    h.kod = doc.existingCode;
    // A new document has no code yet and so no identifier; the query is made only for one that is
    // already stored, because the number and year are taken from its header row.
    if (doc.existingCode) {
        QSqlQuery q = company.exec(
            QStringLiteral("SELECT azonosito, evszam FROM %1 WHERE kod = ?").arg(OrderHeaderTable(doc.kind)),
            {doc.existingCode});
        if (q.next()) {
            h.azonosito = q.value(0).toString().trimmed();
            h.evszam = q.value(1).toInt();
        }
    }
    h.issued = d.issued;
    h.deadline = d.deadline;
    // For the other kinds the date is left invalid even if the editor's header holds one, to match
    // the NULL of the stored header.
    h.arrival = doc.kind == OrderKind::Confirmation ? d.received : QDate();
    h.issuer = plainText(
        company
            .scalar(QStringLiteral("SELECT LEIRAS FROM SZALLITOTORZS WHERE SORSZAM = ?"), {d.supplierProfile})
            .toString());
    h.partner = plainText(d.address);
    h.upperText = plainText(d.upperText);
    h.lowerText = plainText(d.lowerText);
    h.templateNo = d.templateCode;
    h.noVat = d.noVat;
    // The document being edited takes its decimals from the session, while a stored one brings its
    // own in KVBRUTTO.
    h.grandTotalDecimals = Session().GrandTotalDecimals;
    h.language = d.language;
    return h;
}

QVector<OrderPrintItem> OrderItemsFromDocument(DbConnection& company, const OrderDocument& doc) {
    const QHash<QString, QString> letters = vatLetters(company);
    const SessionState& s = Session();
    QVector<OrderPrintItem> items;
    for (const InvoiceLine& l : doc.lines) {
        OrderPrintItem i;
        i.productCode = l.AruArukod.trimmed();
        i.name = l.AruMegnevezes;
        i.name2 = l.Megnevezes2;
        i.tariffNumber = l.Vtsz.trimmed();
        i.serialNumber = l.Gyariszam.trimmed();
        i.quantity = l.Mennyiseg;
        i.unit = l.Mee.trimmed();
        i.unit2 = l.MEE2.trimmed();
        i.vatCode = l.Afakod.trimmed();
        i.vatRate = l.Afakulcs;
        // The lookup uses the code trimmed just above, so i.vatCode must be set before this line.
        // The same holds for i.remark, which the long remark may copy further down.
        i.vatLetter = letters.value(i.vatCode, QStringLiteral("n/a"));
        i.unitPrice = l.EgysegAr;
        i.net = l.Netto;
        i.vat = l.Afaertek;
        i.gross = l.Brutto;
        i.discountedUnitPrice = l.KedvezmenyesEgysegar;
        i.discountedNet = l.KedvezmenyesNetto;
        i.discountedVat = l.KedvezmenyesAfaErtek;
        i.discountedGross = l.KedvezmenyesBrutto;
        i.discountPercent = l.EngedmenySzazalek;
        i.remark = l.Megjegyzes.trimmed();
        // Here an empty long remark already falls back to the short one, since a plain string
        // cannot tell empty from not given.
        i.longRemark = l.HosszuMegjegyzes.isEmpty() ? i.remark : l.HosszuMegjegyzes;
        i.currencyCode = l.ValutaKod;
        // The lines carry no decimals here, so all items of the document get the session's
        // settings.
        i.unitPriceDecimals = s.UnitPriceDecimals;
        i.quantityDecimals = s.QuantityDecimals;
        i.netDecimals = s.NetDecimals;
        i.vatDecimals = s.VatDecimals;
        i.grossDecimals = s.GrossDecimals;
        items << i;
    }
    return items;
}

OrderPrintTotals SumOrderItems(const QVector<OrderPrintItem>& items, int grandTotalDecimals) {
    OrderPrintTotals t;
    for (const OrderPrintItem& i : items) {
        // The totals add up the discounted amounts, not the original ones, and net, VAT and gross
        // are summed separately from the item values. VAT is not worked out again from the net
        // total, so the totals agree with the printed lines.
        t.net += i.discountedNet;
        t.vat += i.discountedVat;
        t.gross += i.discountedGross;
    }
    // Only the final gross is rounded, after adding: grosses of 100.40 and 200.40 pass 300.80 to
    // the rounding. Rounding each line to whole units first would give 100 + 200 = 300. The
    // unrounded sum stays in t.gross beside it.
    t.rounded = RoundOnServer(grandTotalDecimals, t.gross);
    return t;
}

} // namespace cv
