// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/BatchInvoicing.h"

#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceTexts.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "platform/DbConnection.h"

#include <QHash>
#include <QSqlQuery>

namespace cv {

namespace {

// Turns one invoice template into a separate invoice for each customer and saves them one by one.
// StockRefusal belongs before the run, as it weighs the needs of the whole list. ForCustomer then
// copies the template and fills in the customer's address, prices, discounts and payment terms,
// with the header totals last, and Save stores the result together with its delivery note. Run
// chains these two for a list, while a caller that needs steps in between can call them itself.
// The template is never changed, so nothing of one customer carries over to the next.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// indexOf gives -1 for a missing code, and qMax turns that into the first position. With codes 1,
// 2, 15, an own level 7 is not found; a second level 15 then gives position 2, and a second level
// 9 gives 0.
int BatchPriceLevels::PositionFor(int customer) const {
    const int own = codes.indexOf(GetCustomerPriceKind(customer));
    if (own >= 0)
        return own;
    return qMax(0, codes.indexOf(GetCustomerPriceKind2(customer)));
}

double BatchPriceLevels::PriceAt(int position, int product, int warehouse) const {
    // No level or no product means a price of 0. The check also keeps the upper bound below from
    // becoming -1.
    if (codes.isEmpty() || product <= 0)
        return 0;
    PriceLevelInput in = base;
    // A position outside the list is moved to its nearest end: 5 in a list of three becomes 2.
    in.levelIndex = qBound(0, position, int(codes.size()) - 1);
    in.levelCode = codes.value(in.levelIndex);
    in.warehouse = warehouse;
    // The last entry of the fixed kinds is the last purchase price.
    in.lastPurchase = in.levelIndex == codes.size() - 1 && in.levelCode <= 10;
    // With codes 1, 2, 3 the last position has code 3 and takes the last purchase price. With
    // codes 1, 2, 15 the last entry is a price list, since 15 is above 10, and goes through
    // PriceOfLevel like the others.
    if (in.lastPurchase)
        return LastPurchaseUnitPrice(product, in.documentCurrency, in.documentRate);
    return PriceOfLevel(ProductPrices::Read(product), in).unitPrice;
}

int BatchInvoicing::MandatoryPaymentModeConflicts(const QList<int>& customers, int paymentMode) {
    if (customers.isEmpty())
        return 0;
    // In SQL a comparison with null is not true, so a customer with a mandatory flag but no
    // payment mode stored is not counted.
    return company()
        .scalar(QStringLiteral("SELECT count(*) FROM ugyfel2 WHERE kod = ANY(CAST(? AS int[])) AND "
                               "kfizetesimod = 1 AND fizetesimod <> ?"),
                {SqlIntArray(customers), paymentMode})
        .toInt();
}

MessageText BatchInvoicing::MandatoryPaymentModeWarning(int count) {
    // Two messages are joined into one text with a blank line between them, under the key of the
    // first; the count goes into the first.
    return MessageText::keyedText(QStringLiteral("MSG_KOTEGELTSZAMLA_FIZMOD1"),
                                  Msg::MSG_KOTEGELTSZAMLA_FIZMOD1.arg(count).text() +
                                      QStringLiteral("\r\n\r\n") + Msg::MSG_KOTEGELTSZAMLA_FIZMOD2.text());
}

std::optional<MessageText> BatchInvoicing::StockRefusal(const InvoiceDocument& t, int customers) {
    if (t.settings.negativeStockAllowed || customers <= 0)
        return std::nullopt;
    // What every customer takes, summed per warehouse and product.
    QHash<QPair<int, int>, double> needed;
    QHash<QPair<int, int>, QString> names;
    for (const InvoiceLine& l : t.lines) {
        // Lines without a product, services and advance deductions take nothing from stock. Their
        // keys stay out of the map, which is how the second loop recognises them.
        if (l.Arukod <= 0 || l.Szolgaltatas || l.isAdvanceDeduction())
            continue;
        // Lines with the same warehouse and product add up: quantities 3 and 2 for 4 customers
        // need 20. Checked line by line, a stock of 15 would wrongly pass for both.
        needed[{l.Raktar, l.Arukod}] += l.Mennyiseg * customers;
        names.insert({l.Raktar, l.Arukod}, l.AruMegnevezes);
    }
    const int decimals = Session().QuantityDecimals;
    // The second pass follows the lines and not the hash, whose order is arbitrary, so the refusal
    // names the first short product in invoice order.
    for (const InvoiceLine& l : t.lines) {
        const QPair<int, int> key{l.Raktar, l.Arukod};
        if (!needed.contains(key))
            continue;
        const double onHand =
            company()
                .scalar(
                    QStringLiteral(
                        "SELECT coalesce(sum(mennyiseg), 0) FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
                    {l.Raktar, l.Arukod})
                .toDouble();
        // Stock equal to the need passes. Rounding the difference keeps a tiny floating-point
        // remainder, such as 0.3 less three times 0.1, from counting as a shortage.
        if (RoundOnServer(decimals, onHand - needed.value(key)) < 0)
            return Msg::MSG_KOTEGELT_KESZLET_KEVES.arg(names.value(key), FormatAmountPlain(decimals, onHand),
                                                       QString::number(customers),
                                                       FormatAmountPlain(decimals, needed.value(key)));
        // A pair that passed is dropped, so a later line with the same product and warehouse does
        // not query the stock again.
        needed.remove(key);
    }
    return std::nullopt;
}

InvoiceDocument BatchInvoicing::ForCustomer(const InvoiceDocument& t, int customer,
                                            const BatchOptions& options) {
    // All changes go into this copy; t stays as it was for the next customer.
    InvoiceDocument doc = t;
    doc.kind.BatchMode = true;
    doc.header.insert(QStringLiteral("UGYFELKOD"), customer);
    // The customer block: the invoicing address, or the customer's own address.
    const CustomerData data = CustomerData::Read(customer);
    doc.header.insert(QStringLiteral("UGYFELTERMEKKOD"), data.UGYFELTERMEKKOD);
    const CustomerBlockSettings settings = CustomerBlockSettings::Read(doc.value("NYELV").toInt());
    // Of several invoicing addresses the one with the lowest sorszam is taken, so repeated runs
    // choose the same one.
    QSqlQuery a = company().exec(
        QStringLiteral(
            "SELECT sorszam, nev1, nev2, irszam, varos, utca, orszag, ugyintezo FROM ugyfel3 WHERE kod = ? "
            "AND cimkod = 1 ORDER BY sorszam LIMIT 1"),
        {customer});
    CustomerBlock block;
    if (a.next()) {
        const CustomerAddress address{a.value(1).toString(), a.value(2).toString(), a.value(3).toString(),
                                      a.value(4).toString(), a.value(5).toString(), a.value(6).toString(),
                                      a.value(7).toString()};
        block = BuildCustomerBlock(address, data, settings);
        // The address row's sorszam is kept in the header because Save hands it on to the delivery
        // note; 0 in the other branch means no such row was found.
        doc.header.insert(QStringLiteral("UGYFELCIMKOD"), a.value(0).toInt());
    } else {
        block = BuildCustomerBlockFromLookup(data, settings);
        doc.header.insert(QStringLiteral("UGYFELCIMKOD"), 0);
    }
    doc.domesticCustomer = block.domestic;
    // The block has to end in a line break. One is added where it is missing, so an empty block
    // becomes a single line break.
    doc.header.insert(QStringLiteral("EGYEDICIM"), block.text.endsWith(QStringLiteral("\r\n"))
                                                       ? block.text
                                                       : block.text + QStringLiteral("\r\n"));
    // The template's texts keep their placeholders; each invoice names its own customer's addresses.
    const auto address = [customer](int kind) { return CustomerAddressOfKind(customer, kind); };
    // An empty text is left alone; the others are resolved from the template, where the
    // placeholders are still in place.
    for (const QString& field : {QStringLiteral("FELSOSZOVEG"), QStringLiteral("ALSOSZOVEG")})
        if (const QString text = t.header.value(field).toString(); !text.isEmpty())
            doc.header.insert(field, ResolveAddressPlaceholderText(text, address));

    QSqlQuery terms = company().exec(
        QStringLiteral(
            "SELECT fizetesimod, coalesce(fizetesesedekesseg, 0), arszazalek FROM ugyfel2 WHERE kod = ?"),
        {customer});
    const bool hasTerms = terms.next();
    if (options.discount || options.priceLevel) {
        // A customer with no terms row or no ratio is treated like one with a stored ratio of 100.
        const double ratio = hasTerms && !terms.value(2).isNull() ? terms.value(2).toDouble() : 100;
        const QDate issued = doc.value("KELT").toDateTime().date();
        const int position = options.priceLevel ? options.levels.PositionFor(customer) : 0;
        LineEntryContext ctx;
        ctx.withoutVat = doc.kind.IsWithoutVat();
        ctx.documentRate = doc.documentRate;
        const LineLookups lookups = LineLookups::Cached();
        for (InvoiceLine& l : doc.lines) {
            // Advance deductions and lines with a Sablonszam keep the template's price and
            // discount.
            if (l.isAdvanceDeduction() || l.Sablonszam != 0)
                continue;
            if (options.priceLevel && l.Arukod > 0) {
                // The position is stored on the line along with its price, so the line shows which
                // level the price came from.
                l.HasznalandoAr = position;
                const double price = options.levels.PriceAt(position, l.Arukod, l.Raktar);
                InvoiceLineMath::UnitPriceLeft(l, ctx, price);
            }
            if (options.discount) {
                // A special discount replaces the general one and is not added to it: 10 general
                // and 15 special give 15, while a special of 0 leaves 10.
                double discount = DiscountFromPriceRatio(ratio);
                if (l.Arukod > 0)
                    if (const double special = GetCustomerSpecialDiscount(customer, l.Arukod, issued);
                        special != 0)
                        discount = special;
                // Overwrites the template's line discount even when the customer's own is 0.
                l.EngedmenySzazalek = discount;
            }
            // Runs after both the price and the discount are set, so the line's amounts follow
            // from the two together.
            InvoiceLineMath::RecalculateItemLine(l, ctx, lookups);
        }
    }
    // Without a terms row or a payment mode of its own, the customer keeps the template's mode,
    // due date and settlement date.
    if (options.paymentMode && hasTerms && !terms.value(0).isNull()) {
        QSqlQuery mode = company().exec(
            QStringLiteral(
                "SELECT kod, coalesce(szoveg1, ''), coalesce(kiegyenlitheto, 0), coalesce(kerekit05, 0) "
                "FROM fizmod WHERE kod = ?"),
            {terms.value(0).toInt()});
        if (mode.next()) {
            // The days also decide KIFIZETES below: the issue date is written for a mode that can
            // be settled at once with 0 days, and otherwise a null date, which clears the
            // template's value.
            const int days = terms.value(1).toInt();
            doc.header.insert(QStringLiteral("FIZETESIMOD"), mode.value(0).toInt());
            doc.header.insert(QStringLiteral("FIZETESIMODSZOVEG"), mode.value(1).toString().left(15));
            doc.header.insert(QStringLiteral("KEREKIT05"), mode.value(3).toInt() != 0);
            const bool fromPerformance =
                ReadCompanySetting(QStringLiteral("Esedekesseg szamitasa"),
                                   QStringLiteral("Teljesítéshez")) == QStringLiteral("Teljesítéshez");
            // The term is counted from the performance date when the setting has its default
            // value, and from the issue date with any other value.
            const QDateTime base = doc.value(fromPerformance ? "TELJESITES" : "KELT").toDateTime();
            doc.header.insert(QStringLiteral("ESEDEKESSEG"), QDateTime(DueDate(base, days), QTime(0, 0)));
            // Settled at issue: a mode settled at once with nothing left to wait for.
            doc.header.insert(QStringLiteral("KIFIZETES"), mode.value(2).toInt() != 0 && days == 0
                                                               ? doc.value("KELT")
                                                               : QVariant(QMetaType(QMetaType::QDateTime)));
        }
    }
    // The header discount is kept as the share the customer pays.
    doc.header.insert(QStringLiteral("ENGEDMENYSZAZALEK"), 100 - t.value("ENGEDMENYSZAZALEK").toDouble());
    // Comes last because the totals depend on the lines and header fields set above. The discount
    // was converted just before, 10 becoming 90, and is read from t so that it is converted once.
    OutgoingInvoiceSave::PrepareHeaderTotals(doc);
    return doc;
}

BatchInvoiceSaved BatchInvoicing::Save(InvoiceDocument doc, const BatchOptions& options) {
    // Shared with the delivery-note step attached to the document, which fills it in while the
    // invoice is being saved.
    auto note = std::make_shared<DeliveryNoteWithInvoiceResult>();
    if (options.deliveryNote)
        AttachDeliveryNoteWithInvoice(doc, doc.value("UGYFELCIMKOD").toInt(), *options.deliveryNote, note);
    BatchInvoiceSaved saved;
    // The cast assigns the invoice part of the result alone. The note is copied after the save, as
    // it has no content before; without a delivery note it keeps its default values.
    static_cast<InvoiceSaveResult&>(saved) = OutgoingInvoiceSave::Save(doc);
    saved.deliveryNote = *note;
    return saved;
}

QList<BatchInvoiceSaved> BatchInvoicing::Run(const InvoiceDocument& t, const QList<int>& customers,
                                             const BatchOptions& options,
                                             const std::function<void(int done)>& progress) {
    QList<BatchInvoiceSaved> saved;
    for (int customer : customers) {
        // An exception from either call leaves the loop, and the customers after it are not
        // reached.
        saved << Save(ForCustomer(t, customer, options), options);
        // The callback is optional, and calling an empty std::function would throw.
        if (progress)
            progress(int(saved.size()));
    }
    return saved;
}

} // namespace cv
