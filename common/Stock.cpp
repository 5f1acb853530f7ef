// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Stock.h"
#include "common/OrderReservation.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ListFilters.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlHelpers.h"
#include "common/TProgressBarForm.h"
#include "platform/ExceptionLog.h"

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <cmath>

namespace cv {

namespace {

// Maintains and reads stock figures and puts a value on stock. Quantities on hand are in rakkesz,
// the order counters in rakkeszm, and the movements in konyv, with their running stock in konyv2.
// Order changes are spread over the components of assembled products by OrderCounterTargets and
// end in AdjustOrderQuantities. The running stock uses NULL as its mark for work to do:
// ClearRunningStockOfDocument sets it and RecalculateRunningStock fills the rows in ledger order.
// Costs come from FifoWalk or from averages, and ValueStockFifo reaches the FIFO result for many
// products by reading sums from the newest receipts backwards.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The column is spliced into the statement, so it has to be a literal of the program, as it is in
// the callers. A product without a counter row reads as 0.
double counter(const char* column, int productId, int warehouse) {
    return company()
        .scalar(QStringLiteral("SELECT %1 FROM rakkeszm WHERE arukod = ? AND rakkod = ?")
                    .arg(QLatin1String(column)),
                {productId, warehouse})
        .toDouble();
}

// A list of whole numbers given as text ("1, 2,3") as a server array literal; anything else raises.
QString idArray(const QString& ids) {
    QStringList numbers;
    // Empty parts are skipped, so "1,,2" gives {1,2}, but a part of blanks, as in "1, ,2", is not
    // empty and raises. The literal is built from the parsed numbers, so no other text reaches it.
    for (const QString& part : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok)
            throw ECorvantis(Msg::MSG_NEM_EGESZ_SZAM.arg(part.trimmed()));
        numbers << QString::number(id);
    }
    return QLatin1Char('{') + numbers.join(QLatin1Char(',')) + QLatin1Char('}');
}

// An existing row keeps its quantity. NOT EXISTS spares the insert in the usual case, and ON
// CONFLICT covers another session adding the row between the check and the insert.
void ensureStockRows(int warehouse, int productId) {
    const int decimals = Session().QuantityDecimals;
    DbConnection& db = company();
    db.exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) SELECT ?, ?, 0, ? "
                           "WHERE NOT EXISTS (SELECT 1 FROM rakkesz WHERE rakkod = ? AND arukod = ?) "
                           "ON CONFLICT DO NOTHING"),
            {warehouse, productId, decimals, warehouse, productId});
}

// AdjustOrderQuantities depends on this row: its UPDATE would otherwise match nothing and the
// change would be lost without an error.
void ensureCounterRow(int productId, int warehouse) {
    company().exec(
        QStringLiteral("INSERT INTO rakkeszm (arukod, rakkod, foglalt, beerkezo, megrendelt, kmennyiseg) "
                       "SELECT ?, ?, 0, 0, 0, ? "
                       "WHERE NOT EXISTS (SELECT 1 FROM rakkeszm WHERE arukod = ? AND rakkod = ?) "
                       "ON CONFLICT DO NOTHING"),
        {productId, warehouse, int(Session().QuantityDecimals), productId, warehouse});
}

// The signed quantity of a row in the running stock.
double signedQuantity(const QString& code, double quantity) {
    if (code == QLatin1String("B") || code == QLatin1String("Q") || code == QLatin1String("V"))
        return quantity;
    if (code == QLatin1String("K") || code == QLatin1String("P") || code == QLatin1String("S") ||
        code == QLatin1String("Z"))
        return -quantity;
    // Other codes, such as "R" and "M" of the order lines, leave the running stock as it is.
    return 0;
}

// The three figures are rounded independently in one server call, so the rounded unit cost times
// the quantity need not equal the rounded total.
void setCosts(TCostOfSale& result, double margin, double unit, double total) {
    const QList<double> r = RoundAllOnServer(Session().UnitPriceDecimals, {margin, unit, total});
    result.Margin = r.value(0);
    result.UnitCost = r.value(1);
    result.TotalCost = r.value(2);
}

// The non-voided goods-in rows of a product outside the given document.
const QString kGoodsIn =
    QStringLiteral("FROM konyv k JOIN mozgaskod m ON m.mozgas = k.mozgaskod "
                   "WHERE m.ertek = 'B' AND k.mozgaskod NOT IN ('V', 'I') AND k.rontott = 0 "
                   "AND k.arukod = ? AND NOT (coalesce(k.bizonylatszam, '') = ? "
                   "AND k.mozgaskod = ?) ");

// The products that are valued with their quantity on hand, as the first part of a WITH clause.
QString stockOnHand(const QList<int>& warehouses) {
    // Without warehouses the product's own total counts; with warehouses 1 and 3 the quantity is
    // the sum of its rakkesz rows in (1,3), or 0 where there are none. The codes are integers, so
    // they can be joined into the text.
    QString quantity = QStringLiteral("coalesce(a.mennyiseg, 0)");
    if (!warehouses.isEmpty()) {
        QStringList codes;
        for (int w : warehouses)
            codes << QString::number(w);
        quantity =
            QStringLiteral("(SELECT coalesce(sum(z.mennyiseg), 0) FROM rakkesz z WHERE z.arukod = a.kod "
                           "AND z.rakkod IN (%1))")
                .arg(codes.join(QLatin1Char(',')));
    }
    return QStringLiteral(
               "WITH h AS (SELECT a.kod, %1 AS qty FROM aru2 a WHERE coalesce(a.szolgaltatas, 0) = 0) ")
        .arg(quantity);
}

// The non-voided receipts (stock receipts and stock-moving incoming invoices) of a product in all
// warehouses, oldest first.
QList<FifoReceipt> receiptsOf(DbConnection& connection, int productId) {
    // The order by sorszam is a precondition of FifoWalk, which takes the last element as the
    // newest receipt.
    QList<FifoReceipt> receipts;
    QSqlQuery q =
        connection.exec(QStringLiteral("SELECT mennyiseg, beszerzesiar FROM konyv WHERE arukod = ? AND "
                                       "rontott = 0 AND mozgaskod IN ('B', 'Q') ORDER BY sorszam"),
                        {productId});
    while (q.next())
        receipts.append({q.value(0).toDouble(), q.value(1).toDouble()});
    return receipts;
}

// One product of the FIFO valuation: what it still needs covered, and what it has taken.
struct FifoProduct {
    int id = 0;
    double quantity = 0;
    // Starts as the absolute quantity and falls as receipts are booked; at 0 the product is fully
    // covered.
    double remaining = 0;
    FifoTaken taken;
    bool exact = false; // a receipt of no or negative quantity: valued by the walk itself
};

// Unit costs rounded; the value is the rounded total where one is given and the quantity is not
// negative, else the quantity at the rounded unit cost, rounded.
QList<StockValue> roundedValues(DbConnection& connection, int decimals, const QList<int>& ids,
                                const QList<double>& quantities, const QList<double>& units,
                                const QList<double>& totals) {
    const QList<double> unit = RoundAllOnServer(connection, decimals, units);
    QList<double> values;
    // With quantity 3, total 10 and a unit cost rounded to 3.33, the value is 10 where totals are
    // given and 9.99 where the list is empty, as it is for the average valuation.
    for (qsizetype i = 0; i < ids.size(); ++i)
        values << (!totals.isEmpty() && quantities[i] >= 0 ? totals[i] : quantities[i] * unit.value(i));
    values = RoundAllOnServer(connection, decimals, values);
    QList<StockValue> result;
    for (qsizetype i = 0; i < ids.size(); ++i)
        result.append({ids[i], quantities[i], unit.value(i), values.value(i)});
    return result;
}

} // namespace

// Only one-character codes are told apart. "Q" and "I" count as "B", while an empty, longer or
// unknown code falls to "K". "V" keeps its own class, which CalcFifoCost leaves without a
// calculation.
QChar ClassifyMovementCode(const QString& code) {
    const QChar c = code.isEmpty() ? QChar() : code.at(0);
    if (code.size() == 1 && QStringLiteral("DEAYVJMR").contains(c))
        return c;
    if (code.size() == 1 && QStringLiteral("BQI").contains(c))
        return QLatin1Char('B');
    return QLatin1Char('K');
}

// The sum over no rows is NULL, which converts to 0, so a product never stocked in the warehouse
// needs no special case.
double GetStockQuantity(int productId, int warehouse) {
    return company()
        .scalar(
            QStringLiteral("SELECT sum(mennyiseg) AS mennyiseg FROM rakkesz WHERE arukod = ? AND rakkod = ?"),
            {productId, warehouse})
        .toDouble();
}

double GetReservedQuantity(int productId, int warehouse) {
    return counter("foglalt", productId, warehouse);
}

double GetIncomingOrOrderedQuantity(int productId, int warehouse, bool incoming) {
    return counter(incoming ? "beerkezo" : "megrendelt", productId, warehouse);
}

// With 10 in stock, 4 reserved and 3 pending the answer is 9, or 6 when withoutPending is set. The
// incoming flag picks which of the two pending counters is added. The result can be negative; a
// service product gives 0.
double GetAvailableQuantity(int productId, int warehouse, bool withoutPending, bool incoming) {
    if (IsServiceProduct(productId))
        return 0;
    double available = GetStockQuantity(productId, warehouse) - GetReservedQuantity(productId, warehouse);
    if (!withoutPending)
        available += GetIncomingOrOrderedQuantity(productId, warehouse, incoming);
    return available;
}

QList<StockShortage> FindStockShortages(int productId, int warehouse, double quantity) {
    QList<StockShortage> shortages;
    // When this setting is on, stock may go below zero, so no shortage is reported.
    if (ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0")))
        return shortages;
    QList<QPair<int, double>> items{{productId, quantity}};
    // An assembled product is replaced by its components, and its own stock is not looked at: 2
    // pieces with a component quantity of 3 need 6 of that component. The expansion goes one level
    // deep.
    if (IsAssembledProduct(productId)) {
        items.clear();
        QSqlQuery c = company().exec(QStringLiteral("SELECT alkatreszkod, mennyiseg FROM alkatreszek WHERE "
                                                    "kesztermekkod = ? ORDER BY alkatreszkod"),
                                     {productId});
        while (c.next())
            items.append({c.value(0).toInt(), quantity * c.value(1).toDouble()});
    }
    const int decimals = Session().QuantityDecimals;
    for (const auto& [item, needed] : items) {
        if (IsServiceProduct(item))
            continue;
        const double onHand = GetStockQuantity(item, warehouse);
        // Rounding comes before the comparison because binary fractions leave tiny remainders: 0.3
        // less 0.1 * 3 is slightly below zero and would otherwise count as a shortage.
        if (RoundOnServer(decimals, onHand - needed) < 0)
            shortages.append({item, needed, onHand});
    }
    return shortages;
}

// The arguments are changes, not new values; a negative one lowers its counter. The server adds
// them to the stored figures, so changes from several sessions add up. The bound values follow the
// statement's order, in which ordered comes before incoming, unlike the parameter list.
void AdjustOrderQuantities(int productId, int warehouse, double reserved, double incoming, double ordered) {
    ensureCounterRow(productId, warehouse);
    company().exec(QStringLiteral("UPDATE rakkeszm SET foglalt = foglalt + ?, megrendelt = megrendelt + ?, "
                                  "beerkezo = beerkezo + ? WHERE (arukod = ? AND rakkod = ?)"),
                   {reserved, ordered, incoming, productId, warehouse});
}

void ReverseOrderStockFigures(bool isCustomerOrder, const QString& orderIds) {
    // The list is parsed before anything is written, so a faulty id raises while the counters are
    // still untouched.
    const QString ids = idArray(orderIds);
    // Both statements return the same five columns, so one loop can read either. Customer orders
    // have no activation and supply a constant 0; for supplier orders a NULL aktivalas fails the
    // comparison and also gives 0.
    const QString sql =
        isCustomerOrder
            ? QStringLiteral("SELECT m.raktarkod, k.arukod, k.mennyiseg, a2.kesztermek, 0 AS aktivalt "
                             "FROM vmegrendeles m, konyv k, aru2 a2 "
                             "WHERE CAST(m.kod AS varchar(20)) = k.bizonylatszam AND k.mozgaskod = 'R' "
                             "AND k.arukod = a2.kod AND m.kod = ANY(CAST(? AS int[])) ORDER BY k.sorszam")
            : QStringLiteral("SELECT m.raktarkod, k.arukod, k.mennyiseg, a2.kesztermek, "
                             "CASE WHEN m.aktivalas > '1900-01-01' THEN 1 ELSE 0 END AS aktivalt "
                             "FROM szmegrendeles m, konyv k, aru2 a2 "
                             "WHERE CAST(m.kod AS varchar(20)) = k.bizonylatszam AND k.mozgaskod = 'M' "
                             "AND k.arukod = a2.kod AND m.kod = ANY(CAST(? AS int[])) ORDER BY k.sorszam");
    struct Line {
        int warehouse, product;
        double quantity;
        bool assembled, activated;
    };
    // The lines are copied out and the query ends with its block before the loop below sends
    // further statements over the same connection.
    QList<Line> lines;
    {
        QSqlQuery q = company().exec(sql, {ids});
        while (q.next())
            lines.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(),
                          q.value(3).toInt() != 0, q.value(4).toInt() != 0});
    }
    for (const Line& line : lines) {
        const QList<QPair<int, double>> targets = line.assembled
                                                      ? OrderCounterTargets(line.product)
                                                      : QList<QPair<int, double>>{{line.product, 1.0}};
        for (const auto& [target, factor] : targets) {
            ensureStockRows(line.warehouse, target);
            ensureCounterRow(target, line.warehouse);
            // A line of 2 pieces with a component factor of 3 takes 6 off the component's counter.
            // Which counter it is depends on where the order had booked its quantity: reserved for
            // customer orders, incoming for activated supplier orders, ordered for the others.
            const double q = line.quantity * factor;
            if (isCustomerOrder)
                AdjustOrderQuantities(target, line.warehouse, -q, 0, 0);
            else if (line.activated)
                AdjustOrderQuantities(target, line.warehouse, 0, -q, 0);
            else
                AdjustOrderQuantities(target, line.warehouse, 0, 0, -q);
        }
    }
}

// Returns the products on the order lines together with the components of those that are
// assembled. UNION removes duplicates, so a product occurs once even if it stands on several
// lines. No orders give an empty array, which matches nothing.
QList<int> OrderItemProducts(DbConnection& db, const QList<int>& orders, bool supplierOrders) {
    QStringList codes;
    for (int code : orders)
        codes << QString::number(code);
    const QString list = QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}');
    const QString movement = supplierOrders ? QStringLiteral("M") : QStringLiteral("R");
    QSqlQuery q =
        db.exec(QStringLiteral(
                    "SELECT k.arukod FROM konyv k WHERE k.mozgaskod = ? AND k.bizonylatszam = ANY(CAST(? AS "
                    "varchar[])) AND k.arukod IS NOT NULL UNION SELECT al.alkatreszkod FROM konyv k JOIN "
                    "alkatreszek al ON al.kesztermekkod = k.arukod WHERE k.mozgaskod = ? AND "
                    "k.bizonylatszam = ANY(CAST(? AS varchar[]))"),
                {movement, list, movement, list});
    QList<int> products;
    while (q.next())
        products << q.value(0).toInt();
    return products;
}

// Pairs each product whose counters are affected with its quantity per piece. A plain product
// stands for itself with factor 1; an assembled one is left out in favour of its components, and
// without component rows the list is empty and no counter moves.
QList<QPair<int, double>> OrderCounterTargets(int productId) {
    if (!IsAssembledProduct(productId))
        return {{productId, 1.0}};
    QList<QPair<int, double>> targets;
    QSqlQuery c = company().exec(
        QStringLiteral("SELECT alkatreszkod, mennyiseg FROM alkatreszek WHERE kesztermekkod = ?"),
        {productId});
    while (c.next())
        targets.append({c.value(0).toInt(), c.value(1).toDouble()});
    return targets;
}

// Takes the quantity back off the reserved counters, component by component for an assembled
// product. Product numbers of 0 or below are passed over.
void ReleaseConfirmationReservation(int productId, int warehouse, double quantity) {
    if (productId <= 0)
        return;
    for (const auto& [target, factor] : OrderCounterTargets(productId))
        AdjustOrderQuantities(target, warehouse, -quantity * factor, 0, 0);
}

// Adds the stored quantities to the reserved counters, taking forras as the warehouse. The rows
// are booked as they stand, without expanding assembled products.
void UpdateOrderCountersForDocument(const QString& movementCode, const QString& invoiceNumber) {
    QList<std::pair<int, std::pair<int, double>>> rows;
    {
        QSqlQuery q = company().exec(
            QStringLiteral("SELECT forras, arukod, mennyiseg, bizonylatszam FROM konyv WHERE mozgaskod = ? "
                           "AND bizonylatszam IN (SELECT CAST(kod AS varchar) AS kod FROM vmegrendeles "
                           "WHERE szamlaszam = ?) ORDER BY sorszam"),
            {movementCode, invoiceNumber});
        while (q.next())
            rows.append({q.value(0).toInt(), {q.value(1).toInt(), q.value(2).toDouble()}});
    }
    for (const auto& [warehouse, item] : rows) {
        if (item.second == 0)
            continue;
        // In PostgreSQL a failed statement blocks the rest of its transaction. Going back to the
        // savepoint undoes this row alone, so the loop can go on with the next one after the
        // warning.
        Savepoint savepoint(company());
        try {
            AdjustOrderQuantities(item.first, warehouse, item.second, 0, 0);
            savepoint.release();
        } catch (const std::exception&) {
            savepoint.rollback();
            ShowWarning(Msg::MSG_HIBA_A_FOGLALT_KESZLET_FRISSIT);
        }
    }
}

QVariant GetCustomerOrderDate(int orderId, const QString& column) {
    RequirePlainIdentifier(column);
    return company().scalar(QStringLiteral("SELECT %1 FROM vmegrendeles WHERE kod = ?").arg(column),
                            {orderId});
}

QList<EarlierConfirmation> OpenEarlierConfirmations(int productId, int warehouse, const QString& excluded,
                                                    const ConfirmationDates& current) {
    const QString ranking = ReadCompanySetting(QStringLiteral("Visszaigazolas szamla rangsor"),
                                               QStringLiteral("Visszaigazolás kiadásának dátuma"));
    // The column and the date it is compared with have to be changed together. The name is one of
    // three literals, which is why it can be spliced into the statement; an unknown setting keeps
    // the first pair.
    QString column = QStringLiteral("kkelt");
    QDate compared = current.received;
    if (ranking == QStringLiteral("Megrendelés beérkezésének dátuma")) {
        column = QStringLiteral("bkelt");
        compared = current.issued;
    } else if (ranking == QStringLiteral("Szállítási határidő")) {
        column = QStringLiteral("szallitas");
        compared = current.delivery;
    }
    // Finds orders that are not voided and have neither an invoice nor a document number. The
    // comparison is strict, so an order of the same date is not an earlier one. DISTINCT is needed
    // because the product can stand on several lines of one order.
    QString sql =
        QStringLiteral("SELECT DISTINCT vm.kod, vm.%1 FROM vmegrendeles vm, konyv k "
                       "WHERE vm.rontott = 0 AND (vm.szamlaszam = '' OR vm.szamlaszam IS NULL) "
                       "AND (vm.bizonylatszam = 0 OR vm.bizonylatszam IS NULL) AND k.mozgaskod = 'R' "
                       "AND k.bizonylatszam = CAST(vm.kod AS varchar(20)) AND k.arukod = ? "
                       "AND k.forras = ? AND vm.%1 < ? ")
            .arg(column);
    QVariantList params{productId, warehouse, compared.toString(Qt::ISODate)};
    // The extra condition and its value are both appended last, which keeps the positional
    // parameters in step with the placeholders.
    if (!excluded.trimmed().isEmpty()) {
        sql += QStringLiteral("AND NOT vm.kod = ANY(CAST(? AS int[])) ");
        params << idArray(excluded);
    }
    sql += QStringLiteral("ORDER BY vm.%1, vm.kod").arg(column);
    QList<EarlierConfirmation> found;
    QSqlQuery q = company().exec(sql, params);
    while (q.next())
        found.append({q.value(0).toInt(), q.value(1).toDate()});
    return found;
}

// NULL makes the rows eligible for the next RecalculateRunningStock. A failure is not passed on,
// so the caller can't tell that the figures were left as they were.
void ClearRunningStockOfDocument(const QString& documentNumber, const QString& movementCode) {
    DbConnection& db = company();
    Savepoint savepoint(db);
    try {
        db.exec(QStringLiteral(
                    "UPDATE konyv2 SET aktmennyiseg = NULL FROM konyv WHERE konyv.sorszam = konyv2.sorszam "
                    "AND konyv.bizonylatszam = ? AND konyv.mozgaskod = ?"),
                {documentNumber, movementCode});
        savepoint.release();
    } catch (const std::exception&) {
        // The running stock of a voided document is recomputed later anyway.
    }
}

// Starts from the nearest earlier non-voided row of the product, over all warehouses, or from 0 if
// there is none. With 10 before it, a "K" row of 3 gives 7; when voided it repeats the 10. The
// earlier row must already be computed, since a NULL there reads as 0.
double CalcRunningStock(int itemRow, const QString& code, int productId, bool voided, double quantity) {
    const double previous =
        company()
            .scalar(QStringLiteral(
                        "SELECT konyv2.aktmennyiseg FROM konyv2 JOIN konyv ON konyv.sorszam = konyv2.sorszam "
                        "WHERE konyv.sorszam < ? AND arukod = ? AND rontott = 0 "
                        "ORDER BY konyv.sorszam DESC LIMIT 1"),
                    {itemRow, productId})
            .toDouble();
    return voided ? previous : previous + signedQuantity(code, quantity);
}

void RecalculateRunningStock() {
    if (ReadCompanySetting(QStringLiteral("Aktmennyiseg"), QStringLiteral("0")) != QLatin1String("1"))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Always: the arrow cursor back and the progress window gone.
    auto restoreCursor = [] {
        QApplication::restoreOverrideCursor();
        ProgressBarForm().KeepOpen = false;
        ProgressBarForm().hide();
    };
    DbConnection& db = company();
    const QString select =
        QStringLiteral("SELECT konyv.sorszam, mozgaskod, rontott, arukod, mennyiseg, aktmennyiseg "
                       "FROM konyv JOIN konyv2 ON konyv2.sorszam = konyv.sorszam "
                       "WHERE (aktmennyiseg IS NULL) %1 ORDER BY konyv.sorszam");
    // One pass: every row of the query in order, with the window's bar, cancel button and messages.
    TProgressBarForm& progress = ProgressBarForm();
    progress.KeepOpen = true;
    // A cancel left over from an earlier run would otherwise stop this one after its first row.
    progress.Cancelled = false;
    progress.show();
    // Returns false when the user cancels, which takes effect after the current row. Rows not
    // reached keep their NULL and are found again by the next run.
    auto pass = [&](const QString& step, const QString& condition,
                    const std::function<void(const QSqlQuery&)>& row) {
        progress.SetPosition(0);
        progress.setWindowTitle(Msg::MSG_AKT_MENNYISEG_KISZAM_X_FOLYAMATBAN.format(step));
        QSqlQuery q = db.exec(select.arg(condition));
        progress.SetMax(q.size());
        for (int position = 1; q.next(); ++position) {
            row(q);
            progress.StepIt();
            if (progress.Cancelled)
                return false;
            // Handling events now and then lets the window repaint and a click on its cancel
            // button arrive while the loop holds the thread.
            if (position % 100 == 0)
                QCoreApplication::processEvents();
        }
        return true;
    };
    try {
        // This pass has to finish first. The totals of later rows may still include the voided
        // quantity, and setting them to NULL brings them into the second pass, whose query runs
        // only afterwards.
        bool done = pass(QStringLiteral("1/2"), QStringLiteral("AND rontott = 1"), [&](const QSqlQuery& q) {
            // Every later row of a product with a freshly voided row is recomputed.
            db.exec(
                QStringLiteral(
                    "UPDATE konyv2 SET aktmennyiseg = NULL FROM konyv WHERE konyv.sorszam = konyv2.sorszam "
                    "AND konyv.sorszam > ? AND konyv.arukod = ?"),
                {q.value(0), q.value(3)});
        });
        // The ascending row order is essential, because each result is the starting point of the
        // next: receipts of 10 followed by issues of 3 and 2 are stored as 10, 7 and 5.
        if (done)
            done = pass(QStringLiteral("2/2"), QString(), [&](const QSqlQuery& q) {
                const double value =
                    CalcRunningStock(q.value(0).toInt(), q.value(1).toString(), q.value(3).toInt(),
                                     q.value(2).toInt() != 0, q.value(4).toDouble());
                db.exec(
                    QStringLiteral("UPDATE konyv2 SET aktmennyiseg = CAST(? AS float8) WHERE sorszam = ?"),
                    {FloatToSqlText(Session().QuantityDecimals, value), q.value(0)});
            });
        // The cursor and window are put back before a message appears, so the dialog does not open
        // under the wait cursor.
        restoreCursor();
        if (!done)
            ShowInformation(Msg::MSG_AKT_MENNYISEG_KISZAM_MEGSZAKITVA);
    } catch (const std::exception& e) {
        restoreCursor();
        ShowError(MessageText(Msg::MSG_AKT_MENNYISEG_KISZAM_HIBA.text() + QStringLiteral("\r\n") +
                              LoggedUserMessageText(e)));
    }
}

// Takes receipts oldest first. With 10 at price 1, 5 at 2 and 4 at 3, 7 on hand and 6 leaving, the
// walk back stops in the middle receipt, of which 2 are gone. The walk forward takes 3 at 2 and 3
// at 3: quantity 6, value 15. Signs are ignored. With nothing on hand it starts at the newest
// receipt, and with no receipts both results stay 0.
FifoTaken FifoWalk(const QList<FifoReceipt>& receipts, double onHand, double leaving) {
    double h = std::fabs(onHand), q = std::fabs(leaving), offset = 0;
    FifoTaken taken;
    // Walk back from the newest receipt to the oldest one still (partly) on hand.
    qsizetype i = receipts.size() - 1;
    while (i >= 0 && h > 0) {
        h -= receipts[i].quantity;
        if (h > 0) {
            --i;
        } else {
            // h has gone to zero or below, and the excess is the part of this receipt that has
            // already left stock; 0 means that the whole receipt is still there.
            offset = -h;
            break;
        }
    }
    if (i < 0)
        i = 0; // all receipts used up: the oldest row, nothing of it gone
    // Walk forward taking the quantity leaving stock.
    for (; i < receipts.size() && q > 0; ++i) {
        const double available = receipts[i].quantity - offset;
        double take;
        if (available >= q) {
            take = q;
            q = 0;
        } else {
            // When the receipts run out, the loop ends with q above 0, and taken.quantity is then
            // smaller than the quantity asked for.
            take = available;
            q -= available;
        }
        // Only the first receipt of the walk can be partly gone; later ones are available in full.
        offset = 0;
        taken.quantity += take;
        taken.value += receipts[i].price * take;
    }
    return taken;
}

// Receipts cost their own price with no margin, and class "V" leaves the caller's result
// unchanged. Otherwise the walk gives the cost: with price 20, 6 pieces taken and a value of 15,
// the unit cost is 2.5 and the margin 17.5.
void CalcFifoCost(const QString& code, int productId, TCostOfSale& result, double onHand, double price,
                  double leaving) {
    const QChar kind = ClassifyMovementCode(code);
    if (kind == QLatin1Char('B')) {
        setCosts(result, 0, price, price);
        return;
    }
    if (kind == QLatin1Char('V'))
        return;
    const FifoTaken taken = FifoWalk(receiptsOf(company(), productId), onHand, leaving);
    // Without receipts there is nothing to divide by, so the cost is 0 and the whole price counts
    // as margin.
    if (taken.quantity != 0)
        setCosts(result, price - taken.value / taken.quantity, taken.value / taken.quantity, taken.value);
    else
        setCosts(result, price, 0, 0);
}

// Only the exact code "K" uses the average; other codes take the price as cost. A stock value of
// 100 over 8 pieces gives a unit cost of 12.5 and, at price 20, a margin of 7.5. An empty stock
// avoids the division and leaves the price as margin.
void CalcAverageCost(const QString& code, TCostOfSale& result, double stockValue, double stockQuantity,
                     double price) {
    if (code != QLatin1String("K"))
        setCosts(result, 0, price, price);
    else if (stockQuantity != 0)
        setCosts(result, price - stockValue / stockQuantity, stockValue / stockQuantity, stockValue);
    else
        setCosts(result, price, 0, 0);
}

// The latest row by sorszam wins, whichever of the two movement codes it has. "Q" rows with an
// engedmenyszazalek of 100 are passed over, and a NULL there counts as 0. Without a matching row
// the price is 0.
double GetLastPurchasePrice(int productId) {
    if (productId == 0)
        return 0;
    const QVariant price = company().scalar(
        QStringLiteral("SELECT kerekit(CAST(u.egysegar AS numeric), ?) FROM ("
                       "SELECT k.sorszam, k.egysegar FROM konyv k WHERE k.arukod = ? AND k.rontott = 0 "
                       "AND k.mozgaskod = 'B' UNION ALL "
                       "SELECT k.sorszam, k.egysegar FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                       "WHERE k.arukod = ? AND k.rontott = 0 AND k.mozgaskod = 'Q' "
                       "AND coalesce(k2.engedmenyszazalek, 0) <> 100) u ORDER BY u.sorszam DESC LIMIT 1"),
        {int(Session().UnitPriceDecimals), productId, productId});
    return price.toDouble();
}

// Asks for a single row and reads a missing result as "none". A later receipt must satisfy both
// conditions: dated on or after the given day and numbered above itemRow. The first three bound
// values belong to the placeholders in kGoodsIn.
bool HasNoLaterReceipts(int productId, const QString& documentNumber, const QString& code, const QDate& date,
                        int itemRow) {
    return !company()
                .scalar(QStringLiteral("SELECT 1 ") + kGoodsIn +
                            QStringLiteral("AND CAST(k.datum AS date) >= ? AND k.sorszam > ? LIMIT 1"),
                        {productId, documentNumber, code, date.toString(Qt::ISODate), itemRow})
                .isValid();
}

// Converts the price by arfolyam and adds the row's other costs per piece: 10 * 1.5 + 20 / 4 gives
// 20. A quantity of 0 skips that share to avoid dividing by zero. Rounding uses the row's own
// kegysegar. The latest date up to and including the given one wins, then the highest row number.
double GetLastPurchaseUnitPrice(int productId, const QString& documentNumber, const QString& code,
                                const QDate& date) {
    return company()
        .scalar(
            QStringLiteral("SELECT kerekit(CAST(k.egysegar * k.arfolyam + CASE WHEN k.mennyiseg = 0 THEN 0 "
                           "ELSE coalesce(k.egyebkoltseg, 0) / k.mennyiseg END AS numeric), "
                           "coalesce(k.kegysegar, 0)) ") +
                kGoodsIn +
                QStringLiteral(
                    "AND CAST(k.datum AS date) <= ? ORDER BY k.datum DESC, k.sorszam DESC LIMIT 1"),
            {productId, documentNumber, code, date.toString(Qt::ISODate)})
        .toDouble();
}

// The row version decides the table: products deleted or in the recycle bin are updated in aru2p,
// the others in aru2. Both names are literals, so they can be spliced in.
void SetProductPurchasePrice(int productId, double price) {
    const QString table = ReadProductRowVersion(productId) == rvDeletedOrInRecycleBin
                              ? QStringLiteral("aru2p")
                              : QStringLiteral("aru2");
    company().exec(QStringLiteral("UPDATE %1 SET beszerzesiar = CAST(? AS float8) WHERE kod = ?").arg(table),
                   {FloatToSqlText(Session().NetDecimals, price), productId});
}

void SetStockLineValueByDocument(const QString& movementCodes, const QString& documentNumber,
                                 const QString& column, int value) {
    RequirePlainIdentifier(column);
    QStringList codes;
    // Accepts the codes bare or in quotes: "'K', 'P'" and "K,P" both give K and P. They are bound
    // one by one, with a placeholder for each.
    for (QString code : movementCodes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        code = code.trimmed();
        code.remove(QLatin1Char('\''));
        if (!code.isEmpty())
            codes << code;
    }
    // An empty IN list is a syntax error in PostgreSQL, so without codes nothing is sent.
    if (codes.isEmpty())
        return;
    QString placeholders = QStringLiteral("?");
    for (int i = 1; i < codes.size(); ++i)
        placeholders += QStringLiteral(", ?");
    QVariantList params{value, documentNumber};
    for (const QString& code : codes)
        params << code;
    company().exec(QStringLiteral("UPDATE konyv2 SET %1 = CAST(? AS smallint) FROM konyv "
                                  "WHERE konyv2.sorszam = konyv.sorszam AND konyv.bizonylatszam = ? "
                                  "AND konyv.mozgaskod IN (%2)")
                       .arg(column, placeholders),
                   params);
}

// The first "Q" or "D" row of the document decides; a document with neither answers false. The
// number is passed as text because bizonylatszam holds text.
bool IsStockReceivingDocument(int documentNumber) {
    return company()
               .scalar(QStringLiteral("SELECT mozgaskod FROM konyv WHERE bizonylatszam = CAST(? AS varchar) "
                                      "AND mozgaskod IN ('Q', 'D') ORDER BY sorszam LIMIT 1"),
                       {QString::number(documentNumber)})
               .toString() == QLatin1String("Q");
}

// Works in stages: read the quantities, cover them with sums of receipts from the newest
// backwards, split the one part where a sum exceeds the need, walk the irregular products singly,
// then round everything together. The result has one entry for each product read, in order of kod,
// including those with no stock.
QList<StockValue> ValueStockFifo(DbConnection& connection, int decimals, const QList<int>& warehouses) {
    QList<FifoProduct> products;
    // Maps a product to its position in the list. Looking up an unknown id gives 0, the position
    // of the first product, so ids have to be known before they are looked up.
    QHash<int, qsizetype> byId;
    {
        QSqlQuery q =
            connection.exec(stockOnHand(warehouses) + QStringLiteral("SELECT kod, qty FROM h ORDER BY kod"));
        while (q.next()) {
            FifoProduct p;
            p.id = q.value(0).toInt();
            p.quantity = q.value(1).toDouble();
            p.remaining = std::fabs(p.quantity);
            byId.insert(p.id, products.size());
            products.append(p);
        }
    }
    // The newest receipts cover the quantity on hand. The ledger is read newest first in ranges of row
    // numbers that double in size; in each range a product still short takes the sums of its receipts
    // when they fit into what it needs, else the range holds its oldest receipt on hand, whose rows
    // are walked one by one afterwards. Only the ranges up to the oldest receipt still on hand are read.
    QList<int> pending;
    // A product with nothing on hand needs no receipts and ends with unit cost and value 0. A
    // negative quantity is covered by its absolute amount.
    for (const FifoProduct& p : products)
        if (p.remaining > 0)
            pending << p.id;
    // One row with the lowest and highest row number, the share of pages marked all-visible and
    // the estimated row count. For an empty ledger the highest number is NULL, which keeps the
    // sampling and the range loop from running.
    const QSqlRecord bounds = [&] {
        QSqlQuery q = connection.exec(QStringLiteral(
            "SELECT min(sorszam), max(sorszam), (SELECT relallvisible::float8 / greatest(relpages, 1) "
            "FROM pg_class WHERE oid = to_regclass('konyv')), (SELECT reltuples::float8 FROM pg_class "
            "WHERE oid = to_regclass('konyv')) FROM konyv"));
        return q.next() ? q.record() : QSqlRecord();
    }();
    const qint64 oldest = bounds.value(0).toLongLong();
    qint64 hi = bounds.value(1).toLongLong();
    // Where the server's vacuum has marked the ledger's pages all-visible, the receipts index alone
    // answers, product by product. A ledger just written (after a rollover or an import) is not
    // marked yet, and each index entry would cost a visit of the table: each part of the range is then
    // read from the table in the order of its rows, the parts shared among the server's workers.
    const bool fromIndex = bounds.value(2).toDouble() >= 0.9;
    constexpr int partsPerRange = 16;
    // The first range: the row numbers that the quantities still needed take at the rate at which a
    // sample of the ledger's pages receives them (a second range is then seldom read; the rate is per
    // row, the range in row numbers, which the table's statistics relate), at least a sixteenth of
    // the ledger and 65,536 numbers.
    qint64 span = qMax<qint64>(65536, (hi - oldest + 1) / 16);
    if (!pending.isEmpty() && !bounds.value(1).isNull()) {
        // The sum counts only receipts of the products still short, while the count covers every
        // sampled row; their quotient is therefore what an average ledger row contributes.
        // REPEATABLE picks the same pages again as long as the table is unchanged.
        QSqlQuery q = connection.exec(
            QStringLiteral("SELECT coalesce(sum(mennyiseg) FILTER (WHERE rontott = 0 AND mozgaskod IN "
                           "('B', 'Q') AND arukod = ANY(CAST(? AS int[]))), 0), count(*) FROM konyv "
                           "TABLESAMPLE SYSTEM (1) REPEATABLE (0)"),
            {SqlIntArray(pending)});
        // A sample of fewer than 1,000 rows, or one without matching receipts, gives no usable
        // rate, and the minimum range stays.
        if (q.next() && q.value(1).toLongLong() >= 1000 && q.value(0).toDouble() > 0) {
            double needed = 0;
            for (const int id : std::as_const(pending))
                needed += products[byId.value(id)].remaining;
            const double numbers = double(hi - oldest + 1);
            const double tuples = bounds.value(3).toDouble();
            const double perRow = tuples > 0 ? qMax(1.0, numbers / tuples) : 1.0;
            // If 500,000 are needed and 2,000 sampled rows received 10,000, each row brings 5, so
            // 100,000 rows are needed and 115,000 with the reserve of 15 percent. At two row
            // numbers per row the range becomes 230,000 numbers, limited to the length of the
            // ledger.
            const double rows = needed * q.value(1).toDouble() / q.value(0).toDouble() * 1.15;
            span = qMax(span, qint64(qMin(rows * perRow, numbers)));
        }
    }
    // These four lists run in parallel, one position for each product, and are unnested side by
    // side by the statement after the loop.
    QList<int> boundaryIds, boundaryLo, boundaryHi;
    QList<double> boundaryNeed;
    // Ends when no product is short or the ledger is exhausted. A product still short then keeps
    // what it has taken, which is less than its quantity.
    while (!pending.isEmpty() && !bounds.value(1).isNull() && hi >= oldest) {
        // Both ends belong to the range: with hi 1000 and span 400 it covers 601 to 1000.
        const qint64 lo = qMax(oldest, hi - span + 1);
        // The range in parts, so that the rows walked one by one are those of one part.
        const qint64 part = qMax<qint64>(1, (hi - lo + partsPerRange) / partsPerRange);
        // The receipts of one product within one part. Index 0 holds the lowest row numbers, so a
        // higher index is newer. The part length is rounded up: 100 numbers are cut into parts of
        // 7, which makes 15 parts and never more than partsPerRange.
        struct Part {
            int product;
            qint64 index;
            double quantity, value, smallest;
        };
        QList<Part> parts;
        if (fromIndex) {
            // The receipts of each product still short in the range, read from the receipts index
            // product by product (the ids are the program's own numbers).
            QSqlQuery q = connection.exec(
                QStringLiteral(
                    "SELECT p.id, r.part, r.q, r.v, r.smallest FROM unnest(CAST(? AS int[])) AS p(id) "
                    "CROSS JOIN LATERAL (SELECT (k.sorszam - ?) / ? AS part, sum(k.mennyiseg) AS q, "
                    "sum(k.mennyiseg * k.beszerzesiar) AS v, min(k.mennyiseg) AS smallest FROM konyv k "
                    "WHERE k.arukod = p.id AND k.rontott = 0 AND k.mozgaskod IN ('B', 'Q') "
                    "AND k.sorszam BETWEEN ? AND ? GROUP BY 1) r"),
                {SqlIntArray(pending), lo, part, lo, hi});
            while (q.next())
                parts.append({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toDouble(),
                              q.value(3).toDouble(), q.value(4).toDouble()});
        } else {
            // One statement per part of the range, grouped by the product alone, joined by UNION
            // ALL: the server hands the parts to its parallel workers whole, each part read from the
            // table in the order of the row numbers.
            // While nine in ten of the products valued are still short, the rows of all products
            // are read (the others are passed over below), which spares the server weighing the
            // list in each part.
            const bool every = pending.size() * 10 >= products.size() * 9;
            QStringList branches;
            QVariantList params;
            const QString ids = SqlIntArray(pending);
            // The index has the same meaning as the division by the part length in the other
            // branch, so the code below can treat both results alike. The last part may be shorter
            // and is cut off at hi.
            for (qint64 first = lo, index = 0; first <= hi; first += part, ++index) {
                branches << QStringLiteral(
                                "(SELECT k.arukod, %1, sum(k.mennyiseg), sum(k.mennyiseg * k.beszerzesiar), "
                                "min(k.mennyiseg) FROM konyv k WHERE k.sorszam BETWEEN ? AND ? "
                                "AND k.rontott = 0 AND k.mozgaskod IN ('B', 'Q')%2 GROUP BY k.arukod)")
                                .arg(index)
                                .arg(every ? QString()
                                           : QStringLiteral(" AND k.arukod = ANY(CAST(? AS int[]))"));
                params << first << qMin(hi, first + part - 1);
                // The list is bound only where the branch has a placeholder for it; the two
                // conditions must stay in step.
                if (!every)
                    params << ids;
            }
            QSqlQuery q = connection.exec(branches.join(QStringLiteral(" UNION ALL ")), params);
            while (q.next())
                parts.append({q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toDouble(),
                              q.value(3).toDouble(), q.value(4).toDouble()});
        }
        // Rows of other products can appear when the list was left out of the statement. They must
        // go before the look-ups in byId, which would book an unknown id on the first product.
        const QSet<int> stillShort(pending.cbegin(), pending.cend());
        parts.removeIf([&](const Part& r) { return !stillShort.contains(r.product); });
        // Within a product the newest part has to come first, because the quantity on hand is
        // covered from the newest receipt backwards.
        std::sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
            return a.product != b.product ? a.product < b.product : a.index > b.index;
        });
        QSet<int> settled;
        QHash<int, double> received; // the receipts of each product in the range
        for (const Part& r : parts)
            received[r.product] += r.quantity;
        // With 7 needed and parts of 4 and 5, newest first, the 4 is taken whole and 3 remain; the
        // 5 no longer fits, so that part is noted as the boundary with a need of 3. Once settled,
        // a product ignores its older parts.
        for (const Part& r : parts) {
            if (settled.contains(r.product))
                continue;
            FifoProduct& p = products[byId.value(r.product)];
            // Sums can't show where the quantity is reached if a receipt is zero or negative. The
            // product leaves the loop here, and its result is replaced later by FifoWalk.
            if (r.smallest <= 0) {
                p.exact = true;
            } else if (r.quantity <= p.remaining) {
                p.taken.quantity += r.quantity;
                p.taken.value += r.value;
                p.remaining -= r.quantity;
                // Still short: the product goes on to its next older part or stays pending for the
                // next range. At exactly 0 it falls through and is settled without a boundary.
                if (p.remaining > 0)
                    continue;
            } else {
                // Turns the part's index back into row numbers, so that the later statement reads
                // only the rows of this part.
                const qint64 first = lo + r.index * part;
                boundaryIds << r.product;
                boundaryLo << int(first);
                boundaryHi << int(qMin(hi, first + part - 1));
                boundaryNeed << p.remaining;
            }
            settled.insert(r.product);
        }
        pending.removeIf([&](int id) { return settled.contains(id); });
        // The next range is as long as most of the products still short need by what this one gave
        // them (nine in ten of them; the rest go on to further ranges), at least twice this one.
        QList<double> wanted;
        for (const int id : std::as_const(pending))
            if (const double got = received.value(id); got > 0)
                wanted << double(hi - lo + 1) * products[byId.value(id)].remaining / got;
        std::sort(wanted.begin(), wanted.end());
        const double likely =
            wanted.isEmpty() ? 0 : wanted[qsizetype(double(wanted.size() - 1) * 0.9)] * 1.15;
        // If a range of 100,000 numbers gave a product 20 and it still needs 50, it wants 250,000
        // more, or 287,500 with the reserve. The upper limit of eight times the span keeps a few
        // slow-moving products from stretching the next range too far.
        span = std::clamp(qint64(likely), 2 * span, 8 * span);
        // The next range ends just below this one, so no receipt is counted twice.
        hi = lo - 1;
    }
    // Splits the boundary parts row by row. The window sum holds what newer rows of the part have
    // covered: with a need of 3 and rows of 2, 5 and 4, newest first, they give 2, 1 and 0. The
    // lower limit of 0 keeps rows beyond the need from being subtracted.
    if (!boundaryIds.isEmpty()) {
        QSqlQuery q = connection.exec(
            QStringLiteral(
                "SELECT b.arukod, sum(r.p * greatest(0, least(r.q, b.need - r.newer))), "
                "sum(greatest(0, least(r.q, b.need - r.newer))) "
                "FROM unnest(CAST(? AS int[]), CAST(? AS int[]), CAST(? AS int[]), CAST(? AS float8[])) "
                "AS b(arukod, lo, hi, need) CROSS JOIN LATERAL (SELECT k.mennyiseg AS q, "
                "k.beszerzesiar AS p, coalesce(sum(k.mennyiseg) OVER (ORDER BY k.sorszam DESC "
                "ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) AS newer FROM konyv k "
                "WHERE k.arukod = b.arukod AND k.rontott = 0 AND k.mozgaskod IN ('B', 'Q') "
                "AND k.sorszam BETWEEN b.lo AND b.hi) r GROUP BY b.arukod"),
            {SqlIntArray(boundaryIds), SqlIntArray(boundaryLo), SqlIntArray(boundaryHi),
             SqlFloatArray(boundaryNeed)});
        // Adds to the sums already taken from newer parts; assigning here would lose them.
        while (q.next()) {
            FifoProduct& p = products[byId.value(q.value(0).toInt())];
            p.taken.value += q.value(1).toDouble();
            p.taken.quantity += q.value(2).toDouble();
        }
    }
    // Passing the quantity both as on hand and as leaving makes the walk value the whole stock.
    // The assignment discards any sums booked before the irregular receipt was met.
    for (FifoProduct& p : products)
        if (p.exact)
            p.taken = FifoWalk(receiptsOf(connection, p.id), p.quantity, p.quantity);

    QList<int> ids;
    QList<double> quantities, units, totals;
    for (const FifoProduct& p : products) {
        ids << p.id;
        quantities << p.quantity;
        // A product for which no receipt was found would divide by zero; its unit cost is 0.
        units << (p.taken.quantity != 0 ? p.taken.value / p.taken.quantity : 0);
        totals << p.taken.value;
    }
    return roundedValues(connection, decimals, ids, quantities, units, totals);
}

QList<StockValue> ValueStockAverage(DbConnection& connection, int decimals, const QList<int>& warehouses) {
    // The product's own average (MERLEGAR over MERLEGDB, which the receipts raise and the invoices'
    // margins read), as CalcAverageCost gives it; the rounding after it, for all products at once.
    QList<int> ids;
    QList<double> quantities, units;
    {
        // The warehouses affect only the quantity, while the average is the same for the whole
        // product: a merlegar of 1200 over a merlegdb of 48 gives 25. A merlegdb of 0 gives a unit
        // cost of 0.
        QSqlQuery q = connection.exec(
            stockOnHand(warehouses) +
            QStringLiteral("SELECT h.kod, h.qty, coalesce(a.merlegar, 0), coalesce(a.merlegdb, 0) FROM h "
                           "JOIN aru2 a ON a.kod = h.kod ORDER BY h.kod"));
        while (q.next()) {
            ids << q.value(0).toInt();
            quantities << q.value(1).toDouble();
            const double n = q.value(3).toDouble();
            units << (n != 0 ? q.value(2).toDouble() / n : 0);
        }
    }
    // The empty list of totals makes roundedValues multiply the quantity by the rounded unit cost
    // for every product.
    return roundedValues(connection, decimals, ids, quantities, units, {});
}

} // namespace cv
