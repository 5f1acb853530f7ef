// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/OrderConfirmationSource.h"

#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/OrderDifference.h"
#include "common/OrderReservation.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/Stock.h"
#include "common/Translation.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace cv {

namespace {

// Every query of this file goes through this one connection, so statements run during a save
// belong to the transaction opened on it.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The day splits orders from invoices: a confirmation received on 2011-12-20 and fulfilled on
// 2012-01-05 straddles it, while a fulfilment on 2011-12-31 does not.
const QDate kVatChangeDay(2012, 1, 1);

// The setting is read anew at each call, so SaveInTransaction keeps one answer in a local for both
// the reservations and the difference orders of a save.
bool differenceOrders() {
    return ReadCompanySettingBool(QStringLiteral("Kulonbozeti visszaigazolas keszitese"),
                                  QStringLiteral("1"));
}

// The date an order ranks by ("Visszaigazolas szamla rangsor").
QDate rankingDate(const OrderConfirmationRef& order) {
    // The setting holds the Hungarian caption of the date itself, so these texts must match the
    // stored ones letter for letter. A text that matches neither comparison below ranks by the
    // issue date.
    const QString ranking = ReadCompanySetting(QStringLiteral("Visszaigazolas szamla rangsor"),
                                               QStringLiteral("Visszaigazolás kiadásának dátuma"));
    if (ranking == QStringLiteral("Megrendelés beérkezésének dátuma"))
        return order.received;
    if (ranking == QStringLiteral("Szállítási határidő"))
        return order.delivery;
    return order.issued;
}

// Keeps the order of the list and does not remove repeats; ReadOrders has already done that for
// lists it built.
QList<int> codesOf(const QList<OrderConfirmationRef>& orders) {
    QList<int> codes;
    for (const OrderConfirmationRef& o : orders)
        codes << o.code;
    return codes;
}

} // namespace

// Reads the heads in one query and returns them in the order of `codes`, which later decides the
// order of the invoice lines and of the numbers in the note. Repeated codes count once and codes
// without a row are dropped silently: 7, 5, 7, 9 with no row for 9 gives 7, 5. When none is found
// the list is empty, which both refusal checks report.
QList<OrderConfirmationRef> OrderConfirmationSource::ReadOrders(const QList<int>& codes,
                                                                bool supplierOrders) {
    // The query has no ORDER BY, so the rows are collected by code first and put in the caller's
    // order afterwards.
    QHash<int, OrderConfirmationRef> found;
    // Both SELECTs must give the same 21 columns in the same positions, because the loop below
    // reads them by index. A column added to one needs a counterpart in the other, a constant if
    // the table has none.
    QSqlQuery q = company().exec(
        supplierOrders
            ? QStringLiteral(
                  "SELECT kod, azonosito, ugyfelkod, coalesce(ugyfelcimkod, 0), egyedicim, kelt, NULL, "
                  "szallitas, valutakod, valutanem, coalesce(afanelkul, 0), coalesce(reszlegszam, 0), "
                  "coalesce(munkaszam, 0), coalesce(csopkod, 0), rontott, coalesce(atvezetve, 0), "
                  "coalesce(szamlaszam, ''), aktivalas IS NOT NULL, "
                  "coalesce(lezart, 0) <> 0 OR coalesce(bizonylatszam, 0) <> 0, coalesce(raktarkod, 0), "
                  "coalesce(nyelv, 0) FROM szmegrendeles WHERE kod = ANY(CAST(? AS int[]))")
            : QStringLiteral(
                  "SELECT kod, azonosito, ugyfelkod, coalesce(ugyfelcimkod, 0), egyedicim, kkelt, bkelt, "
                  "szallitas, valutakod, valutanem, coalesce(afanelkul, 0), coalesce(reszlegszam, 0), "
                  "coalesce(munkaszam, 0), coalesce(csopkod, 0), rontott, coalesce(atvezetve, 0), "
                  "coalesce(szamlaszam, ''), true, false, 0, coalesce(nyelv, 0) FROM vmegrendeles "
                  "WHERE kod = ANY(CAST(? AS int[]))"),
        {SqlIntArray(codes)});
    while (q.next()) {
        OrderConfirmationRef o;
        o.code = q.value(0).toInt();
        o.identifier = q.value(1).toString();
        o.customer = q.value(2).toInt();
        o.addressCode = q.value(3).toInt();
        o.addressText = q.value(4).toString();
        o.issued = q.value(5).toDate();
        // NULL for supplier orders, which leaves an invalid date; code that uses it has to test
        // isValid() first.
        o.received = q.value(6).toDate();
        o.delivery = q.value(7).toDate();
        o.currencyCode = q.value(8).toInt();
        o.currencyName = q.value(9).toString();
        o.withoutVat = q.value(10).toInt() != 0;
        o.department = q.value(11).toInt();
        o.job = q.value(12).toInt();
        o.group = q.value(13).toInt();
        o.voided = q.value(14).toInt() != 0;
        o.carried = q.value(15).toInt() != 0;
        // Trimmed, so that a number made of blanks counts as not invoiced in the refusal checks.
        o.invoiceNumber = q.value(16).toString().trimmed();
        // For confirmations the query returns constants here: active, not closed, warehouse 0.
        // Only the supplier checks make use of these three.
        o.active = q.value(17).toBool();
        o.closed = q.value(18).toBool();
        o.warehouse = q.value(19).toInt();
        o.language = q.value(20).toInt();
        found.insert(o.code, o);
    }
    QList<OrderConfirmationRef> orders;
    // `found` alone would let a code that is listed twice through twice, and its order would then
    // be checked and named twice.
    QSet<int> seen;
    for (int code : codes)
        if (found.contains(code) && !seen.contains(code)) {
            seen.insert(code);
            orders << found.value(code);
        }
    return orders;
}

// Walks the orders in list order and returns the first reason met, so the message depends on
// position: if the second order has another customer and the third is voided, the customer message
// is shown. Within one order, voided comes before invoiced, and invoiced before carried over.
// nullopt means the orders may be invoiced.
std::optional<MessageText> OrderConfirmationSource::Refusal(const QList<OrderConfirmationRef>& orders) {
    if (orders.isEmpty())
        return Msg::MSG_NINCS_TETEL;
    // Comparing each order with the first is enough to prove that all agree. The reference is
    // valid only because an empty list has returned above.
    const OrderConfirmationRef& first = orders.first();
    for (const OrderConfirmationRef& o : orders) {
        if (o.voided)
            return Msg::MSG_RONTOTT_VISSZAIGAZOLAST_SZAMLAZNI.arg(QString::number(o.code));
        if (!o.invoiceNumber.isEmpty())
            return Msg::MSG_KISZAMLAZOTT_VISSZAIGAZOLAS.arg(QString::number(o.code), o.invoiceNumber);
        if (o.carried)
            return Msg::MSG_ATVEZETETT_VISSZAIGAZOLAST_SZAMLAZNI.arg(QString::number(o.code));
        if (o.customer != first.customer)
            return Msg::MSG_VISSZAIGAZOLAS_TOBB_UGYFEL;
        // Orders with and without VAT cannot share an invoice either, and are refused with the
        // currency message.
        if (o.currencyCode != first.currencyCode || o.withoutVat != first.withoutVat)
            return Msg::MSG_VISSZAIGAZOLAS_TOBB_VALUTA;
    }
    return std::nullopt;
}

// Unlike Refusal, this gathers the findings over the list and then reports the most important one.
// An inactive first order followed by a voided second one gives the voided message, not the
// inactive one.
std::optional<MessageText>
OrderConfirmationSource::SupplierRefusal(const QList<OrderConfirmationRef>& orders) {
    // Takes the text from the order list form's own translations and falls back to the Hungarian
    // wording when there is none. The key travels with the text in either case.
    auto listText = [](const char* key, const char* hungarian) {
        const QString text = GetFormText(QStringLiteral("Megrendeleslekerdform"), QLatin1String(key));
        return MessageText::keyedText(QLatin1String(key),
                                      text.isEmpty() ? QString::fromUtf8(hungarian) : text);
    };
    if (orders.isEmpty())
        return Msg::MSG_NINCS_TETEL;
    // The walk stops at the first voided or taken-over order (invoiced, received, closed or carried
    // over); the rules are then told in their order.
    const OrderConfirmationRef& first = orders.first();
    // Each flag once set stays set, so the tests after the loop see a finding from any order that
    // was walked.
    bool voided = false, takenOver = false, inactive = false;
    bool suppliers = false, warehouses = false, currencies = false;
    for (const OrderConfirmationRef& o : orders) {
        if (o.voided || o.closed || o.carried || !o.invoiceNumber.isEmpty()) {
            // The two exclude each other: an order that is both voided and closed is reported as
            // voided.
            voided = o.voided;
            takenOver = !o.voided;
            break;
        }
        inactive = inactive || !o.active;
        suppliers = suppliers || o.customer != first.customer;
        warehouses = warehouses || o.warehouse != first.warehouse;
        currencies = currencies || o.currencyCode != first.currencyCode || o.withoutVat != first.withoutVat;
    }
    if (voided)
        return listText("msgListabanNemLehetRontottMegrend",
                        "A lista nem tartalmazhat rontott megrendelést!");
    if (takenOver)
        return listText("msgListabanNemLehetLezartMegrend", "A lista nem tartalmazhat lezárt megrendelést!");
    if (inactive)
        return listText("msgListabanNemLehetInaktivMegrend",
                        "A lista nem tartalmazhat inaktív megrendelést!");
    if (suppliers)
        return listText("msgListabanCsakEgySzallitoAdataiLehetnek",
                        "A listában csak egy szállító megrendelései szerepelhetnek!");
    if (warehouses)
        return listText("msgListabanCsakEgyRaktarMozgasaiLehetnek",
                        "A listában csak egy raktár mozgásai szerepelhetnek!");
    if (currencies)
        return Msg::MSG_SZURNI_VALUTA_SZERINT;
    return std::nullopt;
}

// True when the VAT-change question has to be put to the user: the invoice has VAT and is
// fulfilled on or after the change day, at least one order was received before it, and such an
// order has a row at the 25 percent rate. The cheap tests come first, so the database is asked
// only when the dates call for it.
bool OrderConfirmationSource::AsksVatChange(const QDate& fulfilment, bool withoutVat) const {
    // The question is asked of order confirmations only.
    if (SupplierOrders || withoutVat || fulfilment < kVatChangeDay)
        return false;
    // An order without a valid received date is not counted as early.
    QList<int> early;
    for (const OrderConfirmationRef& o : Orders)
        if (o.received.isValid() && o.received < kVatChangeDay)
            early << o.code;
    if (early.isEmpty())
        return false;
    QStringList numbers;
    for (int code : early)
        numbers << QString::number(code);
    // The document number is compared as text, hence the varchar array. Only the early orders are
    // passed, so a 25 percent row of a later order does not raise the question.
    return company()
               .scalar(
                   QStringLiteral("SELECT count(*) FROM konyv WHERE mozgaskod = 'R' AND afakulcs = 25 AND "
                                  "bizonylatszam = ANY(CAST(? AS varchar[]))"),
                   {QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}')})
               .toInt() > 0;
}

// Turns the visible rows of all the orders into invoice lines. The query supplies quantity, price
// and gross as the order had them; the loop then settles the VAT code from `withoutVat` and
// `answer`, derives the unit price, and lets InvoiceLineMath compute the remaining amounts at
// `documentRate`. Nothing is written to the database.
QList<OrderSourceLine> OrderConfirmationSource::Lines(VatChangeAnswer answer, bool withoutVat,
                                                      double documentRate) const {
    QList<OrderSourceLine> lines;
    if (Orders.isEmpty())
        return lines;
    // The numbers go into the query twice: once to select the rows and once in array_position,
    // which keeps the lines in the order of Orders instead of by number. Within an order the rows
    // follow sorszam.
    QStringList numbers;
    for (const OrderConfirmationRef& o : Orders)
        numbers << QString::number(o.code);
    // The amounts are rounded per row by the row's own decimals, as the order stored them.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT k.bizonylatszam, k.sorszam, coalesce(k.arukod, 0), k2.arumegnevezes, "
            "coalesce(k2.arumegnevezes2, ''), coalesce(k2.vtsz, ''), coalesce(k2.gyariszam, ''), "
            "coalesce(k.mennyiseg, 0), coalesce(k.mee, ''), coalesce(k.mee2, ''), coalesce(k.forras, 0), "
            "k.afakod, coalesce(k.afakulcs, 0), coalesce(k.valutakod, 1), coalesce(k.egyebkoltseg, 0), "
            "coalesce(k2.engedmenyszazalek, 0), coalesce(k2.megjegyzes, ''), coalesce(k2.hosszumegjegyzes, "
            "''), "
            "k2.idoszaktol, k2.idoszakig, "
            "kerekit(CAST(k.valutaeredetiegysegar AS numeric), coalesce(k.kegysegar, 0)), "
            "coalesce(k.valutaertek, 0), "
            "kerekit(kerekit(CAST(k.valutaeredetiegysegar AS numeric), coalesce(k.kegysegar, 0)) * "
            "CAST(coalesce(k.mennyiseg, 0) AS numeric), coalesce(k.knetto, 0)) + "
            "kerekit(kerekit(round(CAST(k.valutaeredetiegysegar * coalesce(k.afakulcs, 0) / 100 AS numeric), "
            "2) * "
            "CAST(coalesce(k.mennyiseg, 0) AS numeric), coalesce(k.knetto, 0)), coalesce(k.kafa, 0)), "
            "coalesce(a2.szolgaltatas, 0), coalesce(a1.arukod, ''), coalesce(a2.suly, 0) "
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
            "LEFT JOIN aru2 a2 ON a2.kod = k.arukod LEFT JOIN aru1 a1 ON a1.kod = k.arukod "
            "WHERE k.mozgaskod = ? AND k2.rejtett = 0 AND k.bizonylatszam = ANY(CAST(? AS varchar[])) "
            "ORDER BY array_position(CAST(? AS varchar[]), CAST(k.bizonylatszam AS varchar)), k.sorszam"),
        {SupplierOrders ? QStringLiteral("M") : QStringLiteral("R"),
         QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}'),
         QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}')});
    const SessionState& s = Session();
    const QString noVatCode = build::IsHungarianBuild() ? QStringLiteral("4") : QStringLiteral("1");
    LineEntryContext ctx;
    ctx.incoming = SupplierOrders;
    ctx.withoutVat = withoutVat;
    ctx.documentRate = documentRate;
    // Fetched once before the loop and shared by all the lines.
    const LineLookups lookups = LineLookups::FromDatabase();
    const QString newCode = QStringLiteral("27");
    while (q.next()) {
        OrderSourceLine source;
        // An alias into `source`: filling `l` fills the element that is appended at the end of the
        // pass.
        InvoiceLine& l = source.line;
        // The row's own key in the order, as opposed to OrderItemID below, which is the same for
        // all rows of one order.
        source.orderRow = q.value(1).toInt();
        // Despite its name this holds the number of the order, not of the item. Ranking, note,
        // save and difference order all find a line's order by comparing it with
        // OrderConfirmationRef::code; a null value marks a line that came from no order.
        l.OrderItemID = q.value(0).toInt();
        l.Arukod = q.value(2).toInt();
        l.AruMegnevezes = q.value(3).toString();
        l.Megnevezes2 = q.value(4).toString();
        l.Vtsz = q.value(5).toString();
        l.Gyariszam = q.value(6).toString();
        l.Mennyiseg = q.value(7).toDouble();
        l.Mee = q.value(8).toString();
        l.MEE2 = q.value(9).toString();
        l.Raktar = q.value(10).toInt();
        const QString orderVatCode = q.value(11).toString();
        l.ValutaKod = q.value(13).toInt();
        l.EgyebKoltseg = q.value(14).toDouble();
        l.EngedmenySzazalek = q.value(15).toDouble();
        l.Megjegyzes = q.value(16).toString();
        l.HosszuMegjegyzes = q.value(17).toString();
        l.Datumtol = q.value(18).toDate();
        l.Datumig = q.value(19).toDate();
        const double unitPrice = q.value(20).toDouble();
        // Net plus VAT of the whole row, each rounded before they are added. A unit price of 100,
        // quantity 3 and 25 percent VAT give 300 + 3 × 25 = 375. Used only when the gross is to be
        // kept.
        const double gross = q.value(22).toDouble();
        l.Szolgaltatas = q.value(23).toInt() != 0;
        l.AruArukod = q.value(24).toString();
        l.ARFOLYAM = documentRate;
        l.AFAARFOLYAM = documentRate;
        // Only rows with VAT code "1" are moved to the new code. Rows with other codes keep theirs
        // whatever the answer was.
        const bool changed = answer != VatChangeAnswer::NoChange && orderVatCode == QLatin1String("1");
        if (withoutVat)
            l.Afakod = noVatCode;
        else if (changed)
            l.Afakod = newCode;
        else
            l.Afakod = orderVatCode;
        // The quantity test keeps the division below from a zero divisor; such a line takes the
        // order's unit price instead.
        if (!withoutVat && changed && answer == VatChangeAnswer::KeepGross && l.Mennyiseg != 0) {
            // The gross of the order stays: the net is computed back at the new rate.
            const double net = CalcNetFromGross(gross, GetVatRate(newCode));
            // If the new rate is 27 percent, a gross of 12700 for quantity 10 goes back to a net
            // of 10000 and a unit price of 1000. Rounding the unit price can move the recalculated
            // gross slightly away from the order's.
            l.EgysegAr = RoundLikeKerekit(s.UnitPriceDecimals, CalcUnitPrice(net, l.Mennyiseg));
        } else {
            // The order's net unit price stays, so under a changed VAT code it is the gross that
            // moves.
            l.EgysegAr = RoundLikeKerekit(s.UnitPriceDecimals, unitPrice);
        }
        const double weight = q.value(25).toDouble();
        // The unit weight is rounded before it is multiplied, so that the net weight agrees with
        // the unit weight on the line: with two decimals 0.126 becomes 0.13, and ten pieces weigh
        // 1.30, not 1.26.
        l.EgysegSuly = RoundLikeKerekit(s.WeightDecimals, weight);
        l.NettoSuly = RoundLikeKerekit(s.WeightDecimals, l.EgysegSuly * l.Mennyiseg);
        // Looked up from the code chosen above, not copied from the order row, because the code
        // may have just changed. It has to be set before the line is recalculated.
        if (lookups.vat)
            l.Afakulcs = lookups.vat(l.Afakod).first;
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, lookups);
        // Numbered from 1 across all the orders, not restarted for each.
        l.Tetelsorszam = int(lines.size()) + 1;
        lines << source;
    }
    return lines;
}

// Returns indexes into `lines`, in ascending order, of the lines whose product and warehouse an
// earlier open confirmation also claims. A caller that removes them should go from the last to the
// first, since each removal shifts the indexes behind it.
QList<int> OrderConfirmationSource::LinesRankedBehind(const QList<InvoiceLine>& lines) const {
    QList<int> held;
    if (SupplierOrders || OfferCode > 0)
        return held;
    QHash<int, OrderConfirmationRef> byCode;
    for (const OrderConfirmationRef& o : Orders)
        byCode.insert(o.code, o);
    // The orders being invoiced together must not hold each other back, so all of them are
    // excluded from the search.
    QStringList own;
    for (const OrderConfirmationRef& o : Orders)
        own << QString::number(o.code);
    const QString excluded = own.join(QLatin1Char(','));
    for (int i = 0; i < lines.size(); ++i) {
        const InvoiceLine& l = lines[i];
        // Services, lines without a product and lines that came from no order have nothing to
        // rank.
        if (l.Szolgaltatas || l.Arukod <= 0 || l.OrderItemID.isNull())
            continue;
        const auto order = byCode.constFind(l.OrderItemID.toInt());
        if (order == byCode.constEnd())
            continue;
        // The routine compares by the ranking setting's column: every date is the order's own. It
        // gives the confirmations dated before the day after; of those of the same day only the
        // lower numbers rank before.
        const QDate date = rankingDate(*order);
        // An order without the date chosen in the setting cannot be ranked, so its lines are not
        // held.
        if (!date.isValid())
            continue;
        // The day after is passed so that confirmations of the same day come back too; the number
        // then decides. For order 125 dated 10 May the limit is 11 May: order 120 of 10 May ranks
        // before it, order 130 of that day does not.
        const QDate next = date.addDays(1);
        const QList<EarlierConfirmation> earlier =
            OpenEarlierConfirmations(l.Arukod, l.Raktar, excluded, {next, next, next});
        if (std::any_of(earlier.cbegin(), earlier.cend(), [&](const EarlierConfirmation& e) {
                return e.date < date || (e.date == date && e.id < order->code);
            }))
            held << i;
    }
    return held;
}

// The orders the invoice really takes: those that still have a line, in the order of Orders. An
// order whose lines were all removed is neither named in the note nor marked as invoiced. After a
// merge every order counts, whatever the lines carry.
QList<OrderConfirmationRef> OrderConfirmationSource::OrdersOnInvoice(const QList<InvoiceLine>& lines) const {
    if (Merged)
        return Orders;
    QSet<int> used;
    for (const InvoiceLine& l : lines)
        if (!l.OrderItemID.isNull())
            used.insert(l.OrderItemID.toInt());
    QList<OrderConfirmationRef> orders;
    for (const OrderConfirmationRef& o : Orders)
        if (used.contains(o.code))
            orders << o;
    return orders;
}

// An invoice made from an offer names the offer and not the confirmation between them. Otherwise
// the first line lists the order numbers and the second their identifiers; without any order left
// there is no note.
QStringList OrderConfirmationSource::NoteLines(const QList<InvoiceLine>& lines) const {
    if (OfferCode > 0)
        return {Msg::msgSzamlaArajanlatbolX.arg(QString::number(OfferCode)).text(),
                Msg::msgAzonositoszamX.arg(OfferIdentifier.trimmed()).text()};
    const QList<OrderConfirmationRef> orders = OrdersOnInvoice(lines);
    if (orders.isEmpty())
        return {};
    QStringList codes, identifiers;
    for (const OrderConfirmationRef& o : orders) {
        codes << QString::number(o.code);
        // Orders without an identifier are skipped, so the second list can be shorter than the
        // first and the two do not pair up by position.
        if (!o.identifier.trimmed().isEmpty())
            identifiers << o.identifier.trimmed();
    }
    const MessageConstant& origin = SupplierOrders ? Msg::msgSzamlaMegrendbolX : Msg::msgSzamlaVisszaigbolX;
    return {origin.arg(codes.join(QStringLiteral(", "))).text(),
            Msg::msgAzonositoszamOKX.arg(identifiers.join(QStringLiteral(", "))).text()};
}

// Supplier branch of SaveInTransaction; `key` is written to the orders as their invoice number.
// The expected quantity drops by what was invoiced, so a line of 6 passes -6. Services and lines
// that came from no order leave the figures alone.
void OrderConfirmationSource::saveSupplierOrders(const QString& key, const QList<InvoiceLine>& lines) const {
    // What the invoice received is no longer expected in from the supplier.
    if (ReadCompanySettingBool(QStringLiteral("Kulonbozeti megrendeles keszitese"), QStringLiteral("1")))
        for (const InvoiceLine& l : lines)
            if (!l.OrderItemID.isNull() && l.Arukod > 0 && !l.Szolgaltatas)
                AdjustOrderQuantities(l.Arukod, l.Raktar, 0, -l.Mennyiseg, 0);
    for (const OrderConfirmationRef& o : OrdersOnInvoice(lines)) {
        // Taken only while it is not voided and has no incoming invoice yet.
        QSqlQuery taken =
            company().exec(QStringLiteral("UPDATE szmegrendeles SET szamlaszam = ? WHERE kod = ? AND "
                                          "coalesce(szamlaszam, '') = '' AND rontott = 0 RETURNING kod"),
                           {key, o.code});
        // No returned row means the WHERE clause no longer matched. The exception abandons the
        // save, and the changes already made rely on the surrounding transaction being rolled
        // back.
        if (!taken.next())
            throw EInvoiceSaveRefused(EInvoiceSaveRefused::SourceTaken,
                                      Msg::MSG_IDOKOZBEN_SZAMLAZOTT_MEGRENDELES.arg(QString::number(o.code)));
    }
}

// Names all the orders of the source, including those with no line left on the invoice, unlike
// OrdersOnInvoice.
QString OrderConfirmationSource::KeyList() const {
    QStringList keys;
    for (const OrderConfirmationRef& o : Orders)
        keys << QString::number(o.code);
    return keys.join(QStringLiteral(", "));
}

// Copies the invoice lines of one order into an in-memory data set, the form in which
// CreateDifferenceOrder takes what was invoiced. Lines of other orders and lines added by hand are
// left out.
void CreateDifferenceOrderOfLines(int orderCode, const QString& documentNumber, const QString& movementCode,
                                  const QList<InvoiceLine>& lines) {
    MemDataSet items(QStringLiteral("TakenOrderItems"));
    // The number is the length of a text field and is 0 for the numeric ones. The names must match
    // those used in the filling loop below.
    for (const auto& [name, type, size] :
         {std::tuple{"ARUKOD", FieldType::Integer, 0}, std::tuple{"MENNYISEG", FieldType::Float, 0},
          std::tuple{"MEE", FieldType::String, 11}, std::tuple{"VTSZ", FieldType::String, 15},
          std::tuple{"ARUMEGNEVEZES", FieldType::String, 283}, std::tuple{"GYARISZAM", FieldType::String, 20},
          std::tuple{"ENGEDMENYSZAZALEK", FieldType::Float, 0}, std::tuple{"RAKTAR", FieldType::Integer, 0}})
        items.addField(QLatin1String(name), type, size);
    items.open();
    for (const InvoiceLine& l : lines) {
        if (l.OrderItemID.isNull() || l.OrderItemID.toInt() != orderCode)
            continue;
        items.append();
        items.fieldByName(QStringLiteral("ARUKOD")).setValue(l.Arukod);
        items.fieldByName(QStringLiteral("MENNYISEG")).setValue(l.Mennyiseg);
        items.fieldByName(QStringLiteral("MEE")).setValue(l.Mee);
        items.fieldByName(QStringLiteral("VTSZ")).setValue(l.Vtsz);
        items.fieldByName(QStringLiteral("ARUMEGNEVEZES")).setValue(l.AruMegnevezes);
        items.fieldByName(QStringLiteral("GYARISZAM")).setValue(l.Gyariszam);
        items.fieldByName(QStringLiteral("ENGEDMENYSZAZALEK")).setValue(l.EngedmenySzazalek);
        items.fieldByName(QStringLiteral("RAKTAR")).setValue(l.Raktar);
        items.post();
    }
    CreateDifferenceOrder(orderCode, QStringLiteral("R"), documentNumber, movementCode, items);
}

// Has to run inside an open transaction, as the row locks last only until it ends. Locking in
// ascending code order keeps two workstations that picked the same orders as 5, 7 and 7, 5 from
// waiting for each other. Returns the products of the orders' items.
QList<int> OrderConfirmationSource::LockInTransaction() const {
    DbConnection& db = company();
    const QString table = SupplierOrders ? QStringLiteral("szmegrendeles") : QStringLiteral("vmegrendeles");
    db.exec(QStringLiteral("SELECT kod FROM %1 WHERE kod = ANY(CAST(? AS integer[])) ORDER BY kod FOR UPDATE")
                .arg(table),
            {invoicesave::intArray(codesOf(Orders))});
    return OrderItemProducts(db, codesOf(Orders), SupplierOrders);
}

// Corrects the stock figures first, then marks each order as invoiced, then makes its difference
// order. These steps hold together only within the caller's transaction: a refusal at a later
// order must also undo what was done for the earlier ones.
void OrderConfirmationSource::SaveInTransaction(const QString& invoiceNumber,
                                                const QList<InvoiceLine>& lines) const {
    DbConnection& db = company();
    if (SupplierOrders) {
        saveSupplierOrders(invoiceNumber, lines);
        return;
    }
    const bool differences = differenceOrders();
    // The reserved figures: what each line invoiced, while a difference order keeps the rest;
    // otherwise (and after merging, when no difference order is made) the orders' whole quantities.
    if (differences && !Merged) {
        // With 10 ordered and 6 invoiced, 6 are released here, and the remaining 4 are left to the
        // difference order.
        for (const InvoiceLine& l : lines)
            if (!l.OrderItemID.isNull())
                ReleaseConfirmationReservation(l.Arukod, l.Raktar, l.Mennyiseg);
    } else {
        QStringList keys;
        // Whole orders are reversed here, so the quantities on the invoice lines play no part in
        // this branch.
        for (int code : codesOf(Orders))
            keys << QString::number(code);
        ReverseOrderStockFigures(true, keys.join(QLatin1Char(',')));
    }
    for (const OrderConfirmationRef& o : OrdersOnInvoice(lines)) {
        // The order is taken only while it is neither invoiced nor voided: a second workstation
        // invoicing it meanwhile refuses this save.
        QSqlQuery taken =
            db.exec(QStringLiteral("UPDATE vmegrendeles SET szamlaszam = ? WHERE kod = ? AND "
                                   "coalesce(szamlaszam, '') = '' AND rontott = 0 RETURNING kod"),
                    {invoiceNumber, o.code});
        // An empty result means the order was invoiced or voided meanwhile, or is gone. The
        // message names the order, so the user knows which one to drop.
        if (!taken.next())
            throw EInvoiceSaveRefused(
                EInvoiceSaveRefused::SourceTaken,
                Msg::MSG_IDOKOZBEN_SZAMLAZOTT_VISSZAIGAZOLAS.arg(QString::number(o.code)));
        // The order has been marked by this point; only the difference order is skipped.
        if (Merged || !differences)
            continue;
        // Gets all the lines and picks those of this order itself. OrdersOnInvoice guarantees at
        // least one, since merged invoices have been skipped above.
        CreateDifferenceOrderOfLines(o.code, invoiceNumber, QStringLiteral("S"), lines);
    }
}

} // namespace cv
