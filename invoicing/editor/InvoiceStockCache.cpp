// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceStockCache.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Stock.h"

#include <algorithm>
#include <cmath>

namespace cv {

namespace {

// Keeps an in-memory copy of warehouse stock rows, so that a line is tested against a balance that
// already carries the other booked lines. CheckComponentStock loads missing rows,
// CheckStockAvailable tests and books a delta through checkItem, and ItemStockText and IsShortLine
// read the outcome. They share the data set's cursor: locateRow positions it, and AddToStockCache
// acts on whichever row is current. Rows must be loaded before a line is checked, because
// checkItem doesn't load them and takes a product it can't find as one without stock.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The stock row of the product in the warehouse; invalid when there is none.
QVariant stockRow(int warehouse, int productId) {
    // The coalesce turns an empty quantity into 0, so an invalid result means that the row itself
    // is absent. addRow and ItemStockText depend on that difference.
    return company().scalar(
        QStringLiteral("SELECT coalesce(mennyiseg, 0) FROM rakkesz WHERE rakkod = ? AND arukod = ?"),
        {warehouse, productId});
}

} // namespace

bool LineMovesStock(int productId, bool service) {
    return productId > 0 && (!service || IsAssembledProduct(productId));
}

InvoiceStockCache::InvoiceStockCache(MemDataSet& segedRakkesz)
    : m_stock(segedRakkesz) {}

bool InvoiceStockCache::isOpen() const {
    return m_stock.isActive();
}

QList<InvoiceStockCache::Component> InvoiceStockCache::componentsOf(int productId) const {
    QList<Component> components;
    // The left join keeps components that have no aru2 record; their service flag becomes 0, so
    // they are tested like goods.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT al.alkatreszkod, al.mennyiseg, coalesce(a2.szolgaltatas, 0) FROM alkatreszek al "
            "LEFT JOIN aru2 a2 ON a2.kod = al.alkatreszkod WHERE al.kesztermekkod = ? "
            "ORDER BY al.alkatreszkod"),
        {productId});
    while (q.next())
        components.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toInt() != 0});
    return components;
}

bool InvoiceStockCache::locateRow(int warehouse, int productId) {
    return m_stock.locate(QStringLiteral("RAKKOD;ARUKOD"), {warehouse, productId});
}

void InvoiceStockCache::addRow(int warehouse, int productId) {
    const QVariant onHand = stockRow(warehouse, productId);
    if (!onHand.isValid() && !rules.incoming)
        return; // fails later with "never received into the warehouse"
    m_stock.append();
    m_stock.fieldByName(QStringLiteral("RAKKOD")).setValue(warehouse);
    m_stock.fieldByName(QStringLiteral("ARUKOD")).setValue(productId);
    // Without a database row only an incoming invoice gets this far; it starts from zero because
    // its own lines bring the goods in.
    m_stock.fieldByName(QStringLiteral("MENNYISEG")).setValue(onHand.isValid() ? onHand.toDouble() : 0.0);
    m_stock.fieldByName(QStringLiteral("SZABAD"))
        .setValue(GetAvailableQuantity(productId, warehouse, true, true));
    m_stock.post();
}

void InvoiceStockCache::CheckComponentStock(int warehouse, int productId) {
    if (!isOpen() || productId < 1)
        return;
    if (IsAssembledProduct(productId)) {
        // Only missing rows are read. Reloading a row already held would overwrite the movements
        // that other lines have booked on it.
        for (const Component& c : componentsOf(productId))
            if (!locateRow(warehouse, c.productId))
                addRow(warehouse, c.productId);
        return;
    }
    if (!locateRow(warehouse, productId))
        addRow(warehouse, productId);
}

bool InvoiceStockCache::IsInStockCache(int warehouse, int productId) {
    if (!isOpen())
        return false;
    if (IsAssembledProduct(productId)) {
        const QList<Component> components = componentsOf(productId);
        for (const Component& c : components)
            if (!locateRow(warehouse, c.productId))
                return false;
        // A kit without components counts as not held; the loop above alone would let it pass.
        return !components.isEmpty();
    }
    return locateRow(warehouse, productId);
}

void InvoiceStockCache::AddToStockCache(double delta) {
    // The caller must have just located the row, since the edit goes to the current one.
    m_stock.edit();
    Field& quantity = m_stock.fieldByName(QStringLiteral("MENNYISEG"));
    quantity.setValue(quantity.asFloat() + delta);
    if (!rules.fromOrders) {
        Field& free = m_stock.fieldByName(QStringLiteral("SZABAD"));
        free.setValue(free.asFloat() + delta);
    }
    m_stock.post();
}

double InvoiceStockCache::sourceQuantity(int warehouse, int productId) const {
    // The callback is optional, and calling an empty std::function would throw.
    return rules.sourceQuantity ? rules.sourceQuantity(warehouse, productId) : 0.0;
}

bool InvoiceStockCache::checkItem(int warehouse, const Component& item, bool withMessage, double delta,
                                  const StockCheckLine& line, int kitOf) {
    // These cases need no test, but a row that is held still takes the delta, so that the balance
    // stays right for later lines. The negated comparison covers zero and negative quantities.
    if (rules.negativeStockAllowed || item.service || item.productId < 1 || rules.incoming ||
        !(line.quantity > 0)) {
        if (item.productId > 0 && isOpen() && locateRow(warehouse, item.productId))
            AddToStockCache(delta);
        return true;
    }
    if (isOpen() && locateRow(warehouse, item.productId)) {
        // The source quantity counts as available but is not written to the row. With 10 in the
        // row and 2 from the source, a delta of -12 passes and leaves the row at -2.
        const double available = m_stock.fieldByName(QStringLiteral("MENNYISEG")).asFloat() +
                                 sourceQuantity(warehouse, item.productId);
        // Rounding before the comparison keeps binary residue from failing an exact match: 0.3 in
        // stock less 0.1 + 0.2 gives about -5.6e-17, which rounds to 0.
        if (RoundOnServer(Session().QuantityDecimals, delta + available) >= 0) {
            AddToStockCache(delta);
            return true;
        }
        // With 7 available and 2 per kit, 3.5 is floored to 3 whole kits. The added 1e-9 keeps 0.3
        // / 0.1, which computes as 2.9999999999999996, from dropping to 2. A negative balance
        // gives 0 kits, and the test on perUnit prevents a division by zero.
        if (withMessage && kitOf > 0 && item.perUnit > 0) {
            // A component short of a kit: which one, and how many whole kits its stock still covers.
            const double kits = std::max(0.0, std::floor(available / item.perUnit + 1e-9));
            ShowWarning(Msg::MSG_KONYVELHETO_OSSZETEVO.arg(
                GetProductName(item.productId), FormatAmountPlain(Session().QuantityDecimals, available),
                FormatAmountPlain(0, kits)));
        } else if (withMessage)
            ShowWarning(MessageText::keyedText(QStringLiteral("MSG_KONYVELHETO_MENNYISEG"),
                                               Msg::MSG_KONYVELHETO_MENNYISEG.text() + QLatin1Char(' ') +
                                                   FormatAmountPlain(Session().QuantityDecimals, available)));
        else
            AddToStockCache(delta);
        // After a warning the row stays as it was. Without a message the delta is booked despite
        // the shortage, so the row can go below zero, which IsShortLine looks for.
        return false;
    }
    const bool fromOrderLine = !line.orderItemId.isNull() && line.orderItemId.toInt() != 0;
    // From here on there is no cached row. A line linked to an order item passes on an invoice
    // made from orders.
    if (fromOrderLine && rules.fromOrders)
        return true;
    // These cases fail as well, but silently, even when a message was asked for.
    if ((fromOrderLine && (rules.fromDeliveryNotes || rules.fromReceipts)) || rules.loadingInvoiceListCopy)
        return false;
    if (withMessage)
        ShowWarning(Msg::MSG_NEM_LETT_BEVETELEZVE);
    return false;
}

bool InvoiceStockCache::CheckStockAvailable(int warehouse, int productId, bool withMessage, double delta,
                                            const StockCheckLine& line) {
    // Callers pass the delta as for an outgoing invoice, so storing 5 pieces arrives as -5 and
    // becomes +5 here.
    if (rules.incoming)
        delta = -delta;
    // Storing 5 pieces for 3 customers books -15. The lower limit of 1 keeps a count of 0 from
    // wiping out the delta.
    delta *= qMax(1, rules.batchCustomers);
    QList<Component> items;
    const bool kit = productId > 0 && IsAssembledProduct(productId);
    if (kit) {
        // Each component brings its own service flag in place of the line's, otherwise a kit
        // stored as a service would skip the test for its goods.
        for (const Component& c : componentsOf(productId))
            items.append({c.productId, c.perUnit, c.service});
    } else {
        items.append({productId, 1, line.service});
    }
    bool all = true;
    // A delta of -4 kits with 3 pieces per kit tests and books -12 for that component.
    for (const Component& item : items)
        if (!checkItem(warehouse, item, withMessage, delta * item.perUnit, line, kit ? productId : 0))
            all = false;
    return all;
}

QString InvoiceStockCache::ItemStockText(int warehouse, int productId, bool service, const QString& unit,
                                         double pending) {
    const int d = Session().QuantityDecimals;
    auto withUnit = [&unit](const QString& number) { return number + QLatin1Char(' ') + unit; };
    if (productId > 0 && IsAssembledProduct(productId)) {
        // A kit's figure comes straight from the database, because CheckComponentStock loads rows
        // for its components. Booked lines and the pending quantity therefore don't change it.
        const QVariant onHand = stockRow(warehouse, productId);
        if (!onHand.isValid())
            return QString();
        QString text = withUnit(FormatAmountPlain(d, onHand.toDouble()));
        if (rules.freeStockShown)
            text += QStringLiteral(" / ") +
                    withUnit(FormatAmountPlain(d, GetAvailableQuantity(productId, warehouse, true, true)));
        return text;
    }
    if (!service && productId > 0 && isOpen() && locateRow(warehouse, productId)) {
        // With 10 in the row, no source quantity and 3 pending, an outgoing invoice shows 7 and an
        // incoming one 13.
        const double source = sourceQuantity(warehouse, productId) - (rules.incoming ? -pending : pending);
        QString text = withUnit(
            FormatAmountPlain(d, m_stock.fieldByName(QStringLiteral("MENNYISEG")).asFloat() + source));
        if (rules.freeStockShown)
            text += QStringLiteral(" / ") +
                    withUnit(FormatAmountPlain(d, m_stock.fieldByName(QStringLiteral("SZABAD")).asFloat() +
                                                      source));
        return text;
    }
    return QStringLiteral("0 ") + unit;
}

bool InvoiceStockCache::IsShortLine(int warehouse, int productId, bool service) {
    if (rules.incoming || rules.negativeStockAllowed || service || productId < 1 || !isOpen())
        return false;
    if (!locateRow(warehouse, productId))
        return false;
    // The source quantity is added as in checkItem, so a row at -2 covered by 2 from the source is
    // not short.
    return m_stock.fieldByName(QStringLiteral("MENNYISEG")).asFloat() + sourceQuantity(warehouse, productId) <
           0;
}

} // namespace cv
