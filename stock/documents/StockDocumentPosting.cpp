// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/StockDocumentPosting.h"

#include "stock/documents/StatementQueue.h"

#include "common/Amounts.h"
#include "common/DocumentChecks.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/Prices.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "core/datamodule/KerekitRounding.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"

#include <QHash>
#include <QMap>
#include <cmath>

namespace cv {

namespace {

double r(int decimals, double value) {
    return RoundLikeKerekit(decimals, value);
}

// The product as the posting reads it under its lock: which table holds its totals and the figures
// the costs are computed from.
struct ProductState {
    bool recycleBin = false;
    bool found = false;
    bool service = false;
    double quantity = 0;
    double averageQuantity = 0; // MERLEGDB
    double averageValue = 0;    // MERLEGAR
    double settlementPrice = 0; // ELSZAMOLOAR
    QString name;
};

double num(const QString& text) {
    return text.isEmpty() ? 0 : text.toDouble();
}

// The products with the figures the posting computes from (locked in key order by productsSql).
const QString kProducts = QStringLiteral(
    "SELECT a1.kod, trim(coalesce(a1.hely, 'A')) = 'B', "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.kod ELSE a2.kod END IS NOT NULL, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.szolgaltatas ELSE a2.szolgaltatas END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.mennyiseg ELSE a2.mennyiseg END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.merlegdb ELSE a2.merlegdb END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.merlegar ELSE a2.merlegar END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.elszamoloar ELSE a2.elszamoloar END "
    "FROM aru1 a1 LEFT JOIN aru2 a2 ON a2.kod = a1.kod LEFT JOIN aru2p p ON p.kod = a1.kod "
    "WHERE a1.kod = ANY(CAST(? AS int[])) ORDER BY a1.kod");

QMap<int, ProductState> productStates(const QList<QStringList>& rows) {
    QMap<int, ProductState> products;
    for (const QStringList& row : rows) {
        ProductState p;
        p.recycleBin = row[1].toInt() != 0;
        p.found = row[2].toInt() != 0;
        p.service = row[3].toInt() != 0;
        p.quantity = num(row[4]);
        p.averageQuantity = num(row[5]);
        p.averageValue = num(row[6]);
        p.settlementPrice = num(row[7]);
        products.insert(row[0].toInt(), p);
    }
    return products;
}

// Unit cost and margin per unit of a line by the valuation method, rounded with the unit-price
// decimals; the running figures of the product follow the line.
struct LineCost {
    double unitCost = 0;
    double margin = 0;
};

} // namespace

int StockDocumentPosting::PostedEvent(StockKind kind) {
    switch (kind) {
    case StockKind::Receipt:
        return 10008;
    case StockKind::Issue:
        return 10009;
    case StockKind::Transfer:
        break;
    }
    return 10010;
}

namespace {

// The partner of the document: a receipt's supplier, an issue's customer (0: none).
int partnerOf(StockKind kind, int source, int target) {
    return kind == StockKind::Receipt ? source : kind == StockKind::Issue ? target : 0;
}

QList<int> warehousesOf(StockKind kind, int source, int target) {
    if (kind == StockKind::Receipt)
        return {target};
    if (kind == StockKind::Issue)
        return {source};
    return {source, target};
}

} // namespace

namespace {

QString partnerSql(bool lock) {
    // The posting raises the partner's row version: locked as it is changed.
    return QStringLiteral("SELECT coalesce(torolt, 0), nev FROM ugyfel1 WHERE kod = ?") +
           (lock ? QStringLiteral(" FOR NO KEY UPDATE") : QString());
}

// The posting only reads its warehouses (it never changes RAKTAR in its transaction): a shared lock keeps
// them from being hidden or removed meanwhile without making the postings of one warehouse wait for each
// other. A transaction that changes a warehouse takes it FOR NO KEY UPDATE when it first reads it.
QString warehousesSql(bool lock) {
    return QStringLiteral(
               "SELECT kod, aktiv, megnevezes FROM raktar WHERE kod = ANY(CAST(? AS int[])) ORDER BY kod") +
           (lock ? QStringLiteral(" FOR SHARE") : QString());
}

// The partner's name; a deleted or missing partner refuses.
QString partnerName(const QList<QStringList>& rows) {
    if (rows.isEmpty() || rows.first()[0].toInt() != 0)
        throw EStockDocumentRefused(Msg::MSG_KESZLETBIZ_UGYFEL_TOROLT);
    return rows.first()[1];
}

// The names of the source and the target; a missing or hidden warehouse refuses.
QPair<QString, QString> partyNames(StockKind kind, int source, int target, const QString& customerName,
                                   const QList<QStringList>& rows) {
    QHash<int, QString> names;
    bool hidden = false;
    for (const QStringList& row : rows) {
        names.insert(row[0].toInt(), row[2]);
        hidden = hidden || row[1].toInt() != 0;
    }
    for (int w : warehousesOf(kind, source, target))
        if (!names.contains(w))
            throw EStockDocumentRefused(Msg::MSG_KESZLETBIZ_RAKTAR_TOROLT);
    if (hidden)
        throw EStockDocumentRefused(Msg::MSG_RAKTAR_INAKTIV);
    switch (kind) {
    case StockKind::Receipt:
        return {customerName, names.value(target)};
    case StockKind::Issue:
        return {names.value(source), customerName};
    case StockKind::Transfer:
        break;
    }
    return {names.value(source), names.value(target)};
}

} // namespace

QPair<QString, QString> StockDocumentPosting::CheckParties(StockKind kind, int source, int target,
                                                           bool lock) {
    const int customer = partnerOf(kind, source, target);
    const QString customerName =
        customer == 0 ? QString() : partnerName(QueryRows(m_connection, partnerSql(lock), {customer}));
    return partyNames(
        kind, source, target, customerName,
        QueryRows(m_connection, warehousesSql(lock), {IntArrayText(warehousesOf(kind, source, target))}));
}

std::optional<MessageText> StockDocumentRefusal(const StockDocumentHeader& h,
                                                const QList<StockDocumentLine>& lines) {
    if (auto refused = RefuseUnstorable({h.net, h.gross}))
        return refused;
    if (auto refused = RefuseDocumentDate(h.date))
        return refused;
    for (const StockDocumentLine& l : lines) {
        if (auto refused =
                RefuseUnstorable({l.quantity, l.unitPrice, l.net, l.gross, l.otherCost, l.vatRate}))
            return refused;
        if (auto refused = RefuseLineGross(l.gross))
            return refused;
        if (auto refused = RefuseDocumentDate(l.date))
            return refused;
    }
    return std::nullopt;
}

namespace {

// The statements that read the partner, the warehouses and the products, with the locks of the
// lock order or as they stand.
QString productsSql(bool lock) {
    return kProducts + (lock ? QStringLiteral(" FOR NO KEY UPDATE OF a1") : QString());
}

// One posting: what the lines move, the figures read, the costs, the statements that write.
class PostingRun {
public:
    PostingRun(DbConnection& connection, const StockDocumentHeader& header,
               const QList<StockDocumentLine>& documentLines, const StockPostingRules& postingRules);

    // Whether everything up to the commit can go in one round trip after an unlocked read: no source
    // documents to lock first, nothing run inside the transaction, no repricing, and no cost that
    // walks the receipts of the ledger (a FIFO issue or transfer).
    bool inOneRoundTrip(bool own) const {
        return own && !rules.lockDocuments && !rules.insideTransaction && !repricing && !(fifo && !receipt);
    }
    // The locked posting, in the round trips the reads need. `commit`: the commit goes with the
    // rows, in their round trip.
    int postStepByStep(bool commit);
    // The event whose row goes with the rows and the commit when the commit goes in their round
    // trip, its number read on the server (ServerNumberedEventLog); 0: none. eventSent() tells
    // whether it went.
    void sendEventWithCommit(int event) { serverEvent = event; }
    bool eventSent() const { return eventWent; }
    // The posting from figures read without a lock: the locks, a check that the figures stand as
    // read and the rows in one round trip, with the commit when `commit` says so. Nothing when the
    // figures changed meanwhile (nothing is written then, and no number used).
    std::optional<int> postAtOnce(bool commit);

private:
    void readFigures(bool lock);
    void takeParties(const QList<QStringList>* partnerRows, const QList<QStringList>& warehouseRows);
    void takeProducts(const QList<QStringList>& rows);
    // The warehouses whose stock falls, with their products in key order.
    QMap<int, QList<int>> fallingStock() const;
    void checkStock();
    void computeCosts(const QHash<int, QList<FifoReceipt>>& receipts);
    int queueStockLocks(StatementQueue& q) const;
    int queueCheck(StatementQueue& q) const;
    // The rows of the document with the numbering before them; gives the statement of the number.
    int queueRows(StatementQueue& q) const;
    // The event row after the rows, when the commit goes with them.
    void queueEvent(StatementQueue& q);

    DbConnection& c;
    const StockDocumentHeader& h;
    const QList<StockDocumentLine>& lines;
    const StockPostingRules& rules;
    const QString code;
    const bool receipt;
    const bool issue;
    const bool fifo;
    const bool average;
    const bool settlement;
    bool repricing = false;
    const int customer;
    QList<int> productIds;
    QMap<QPair<int, int>, double> stockDelta;
    QString customerName;
    QPair<QString, QString> parties;
    QMap<int, ProductState> products;
    QMap<int, ProductState> productsRead; // as read, before the lines' costs moved them on
    QList<LineCost> costs;
    int serverEvent = 0;
    bool eventWent = false;
};

PostingRun::PostingRun(DbConnection& connection, const StockDocumentHeader& header,
                       const QList<StockDocumentLine>& documentLines, const StockPostingRules& postingRules)
    : c(connection)
    , h(header)
    , lines(documentLines)
    , rules(postingRules)
    , code(MovementCode(header.kind))
    , receipt(header.kind == StockKind::Receipt)
    , issue(header.kind == StockKind::Issue)
    , fifo(postingRules.valuationMethod == QStringLiteral("FIFO"))
    , average(postingRules.valuationMethod == QStringLiteral("Mérlegelt átlagár"))
    , settlement(postingRules.valuationMethod == QStringLiteral("Elszámoló ár"))
    , customer(partnerOf(header.kind, header.source, header.target)) {
    for (const StockDocumentLine& line : lines)
        if (!productIds.contains(line.product))
            productIds << line.product;
    std::sort(productIds.begin(), productIds.end());
    // The stock each line takes from or adds to, per warehouse and product.
    for (const StockDocumentLine& line : lines) {
        if (receipt || h.kind == StockKind::Transfer)
            stockDelta[{h.target, line.product}] += line.quantity;
        if (!receipt)
            stockDelta[{h.source, line.product}] -= line.quantity;
    }
    if (receipt)
        for (const StockDocumentLine& line : lines)
            repricing = repricing || rules.repricedProducts.contains(line.product);
}

void PostingRun::takeParties(const QList<QStringList>* partnerRows, const QList<QStringList>& warehouseRows) {
    if (partnerRows)
        customerName = partnerName(*partnerRows);
    parties = partyNames(h.kind, h.source, h.target, customerName, warehouseRows);
}

void PostingRun::takeProducts(const QList<QStringList>& rows) {
    products = productStates(rows);
    for (int id : productIds) {
        const ProductState p = products.value(id);
        if (!p.found || p.service)
            throw EStockDocumentRefused(Msg::MSG_BIZONYLAT_ARU_NEM_FRISSITHETO);
    }
    productsRead = products;
}

QMap<int, QList<int>> PostingRun::fallingStock() const {
    QMap<int, QList<int>> falling;
    if (rules.negativeStockAllowed)
        return falling;
    for (auto it = stockDelta.cbegin(); it != stockDelta.cend(); ++it)
        if (r(h.quantityDecimals, it.value()) < 0)
            falling[it.key().first] << it.key().second;
    return falling;
}

const QString kStockRowLocks =
    QStringLiteral("SELECT arukod, coalesce(mennyiseg, 0) FROM rakkesz WHERE rakkod = ? AND "
                   "arukod = ANY(CAST(? AS int[])) ORDER BY arukod FOR UPDATE");

// The falling stock rows locked and checked: two workstations cannot both issue the last unit.
void PostingRun::checkStock() {
    const QMap<int, QList<int>> falling = fallingStock();
    for (auto it = falling.cbegin(); it != falling.cend(); ++it) {
        QHash<int, double> stock;
        for (const QStringList& row : QueryRows(c, kStockRowLocks, {it.key(), IntArrayText(it.value())}))
            stock.insert(row[0].toInt(), num(row[1]));
        for (int product : it.value()) {
            const double onHand = stock.value(product);
            if (r(h.quantityDecimals, onHand + stockDelta.value({it.key(), product})) < 0) {
                const QString name =
                    c.scalar(QStringLiteral("SELECT megnevezes FROM aru3 WHERE kod = ? "
                                            "UNION ALL SELECT megnevezes FROM aru3p WHERE kod = ? "
                                            "LIMIT 1"),
                             {product, product})
                        .toString();
                throw EStockDocumentRefused(
                    Msg::MSG_RAKTARKESZLET_VALTOZOTT.arg(name, FormatAmount(h.quantityDecimals, onHand)));
            }
        }
    }
}

int PostingRun::queueStockLocks(StatementQueue& q) const {
    const QMap<int, QList<int>> falling = fallingStock();
    int last = -1;
    for (auto it = falling.cbegin(); it != falling.cend(); ++it)
        last = q.add(kStockRowLocks, {it.key(), IntArrayText(it.value())});
    return last;
}

// A name as the check compares it: a null one as the empty text.
QString nonNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

// Under the locks, the figures the posting was computed from as they were read: the partner and the
// warehouses with their names, each product in its table, no service, with the averages or the
// settlement price its costs took, and the falling stock still enough. Divides by zero when anything
// differs, which ends the round trip before the numbering.
int PostingRun::queueCheck(StatementQueue& q) const {
    QList<int> warehouses, ids, bins, falls, fallProducts;
    QStringList warehouseNames;
    QList<double> averageQuantities, averageValues, settlementPrices, fallDeltas;
    const QList<int> heldWarehouses = LockKeys(warehousesOf(h.kind, h.source, h.target));
    for (int w : heldWarehouses) {
        warehouses << w;
        warehouseNames << nonNull(w == h.source && !receipt ? parties.first : parties.second);
    }
    for (int id : productIds) {
        const ProductState& p = productsRead[id];
        ids << id;
        bins << (p.recycleBin ? 1 : 0);
        averageQuantities << p.averageQuantity;
        averageValues << p.averageValue;
        settlementPrices << p.settlementPrice;
    }
    const QMap<int, QList<int>> falling = fallingStock();
    for (auto it = falling.cbegin(); it != falling.cend(); ++it)
        for (int product : it.value()) {
            falls << it.key();
            fallProducts << product;
            fallDeltas << stockDelta.value({it.key(), product});
        }
    return q.add(
        QStringLiteral(
            "SELECT 1 / CAST("
            "(CAST(? AS int) = 0 OR EXISTS (SELECT 1 FROM ugyfel1 WHERE kod = CAST(? AS int) AND "
            "coalesce(torolt, 0) = 0 AND coalesce(nev, '') = ?)) "
            "AND (SELECT count(*) FROM raktar w JOIN unnest(CAST(? AS int[]), CAST(? AS text[])) AS "
            "e(kod, nev) ON w.kod = e.kod WHERE coalesce(w.aktiv, 0) = 0 AND coalesce(w.megnevezes, '') "
            "= e.nev) = CAST(? AS int) "
            "AND (SELECT count(*) FROM unnest(CAST(? AS int[]), CAST(? AS int[]), CAST(? AS float8[]), "
            "CAST(? AS float8[]), CAST(? AS float8[])) AS e(kod, bin, dq, dv, sp) JOIN aru1 a1 ON a1.kod "
            "= e.kod LEFT JOIN aru2 a2 ON a2.kod = a1.kod AND e.bin = 0 LEFT JOIN aru2p p ON p.kod = "
            "a1.kod AND e.bin = 1 WHERE CAST(trim(coalesce(a1.hely, 'A')) = 'B' AS int) = e.bin AND "
            "coalesce(p.kod, a2.kod) IS NOT NULL AND coalesce(p.szolgaltatas, a2.szolgaltatas, 0) = 0 "
            "AND (NOT CAST(? AS boolean) OR (coalesce(p.merlegdb, a2.merlegdb, 0) = e.dq AND "
            "coalesce(p.merlegar, a2.merlegar, 0) = e.dv)) AND (NOT CAST(? AS boolean) OR "
            "coalesce(p.elszamoloar, a2.elszamoloar, 0) = e.sp)) = CAST(? AS int) "
            "AND NOT EXISTS (SELECT 1 FROM unnest(CAST(? AS int[]), CAST(? AS int[]), CAST(? AS "
            "float8[])) AS f(w, p, d) LEFT JOIN rakkesz k ON k.rakkod = f.w AND k.arukod = f.p WHERE "
            "coalesce(k.mennyiseg, 0) + f.d < 0) AS int)"),
        {customer, customer, nonNull(customerName), IntArrayText(warehouses), TextArrayText(warehouseNames),
         int(warehouses.size()), IntArrayText(ids), IntArrayText(bins), FloatArrayText(averageQuantities),
         FloatArrayText(averageValues), FloatArrayText(settlementPrices), average && issue, settlement,
         int(ids.size()), IntArrayText(falls), IntArrayText(fallProducts), FloatArrayText(fallDeltas)});
}

// Cost and margin of each line.
void PostingRun::computeCosts(const QHash<int, QList<FifoReceipt>>& receipts) {
    const int upd = h.unitPriceDecimals;
    for (const StockDocumentLine& line : lines) {
        ProductState& p = products[line.product];
        LineCost cost;
        const double price = r(upd, line.unitPrice);
        if (fifo) {
            if (receipt) {
                cost.unitCost = price;
            } else {
                const FifoTaken taken = FifoWalk(receipts.value(line.product), p.quantity, line.quantity);
                if (taken.quantity != 0) {
                    cost.unitCost = r(upd, taken.value / taken.quantity);
                    cost.margin = r(upd, line.unitPrice - taken.value / taken.quantity);
                } else {
                    cost.margin = price;
                }
            }
        } else if (average) {
            if (issue) {
                if (p.averageQuantity != 0) {
                    cost.unitCost = r(upd, p.averageValue / p.averageQuantity);
                    cost.margin = r(upd, line.unitPrice - p.averageValue / p.averageQuantity);
                } else {
                    cost.margin = price;
                }
            } else {
                cost.unitCost = price;
            }
        } else if (settlement) {
            cost.unitCost = r(upd, p.settlementPrice);
            cost.margin = r(upd, line.unitPrice - p.settlementPrice);
        }
        costs << cost;
        // The totals as the next line of the product sees them.
        if (receipt) {
            p.quantity += line.quantity;
            p.averageQuantity += line.quantity;
            p.averageValue += line.quantity * price;
        } else if (issue) {
            p.quantity -= line.quantity;
        }
    }
}

int PostingRun::queueRows(StatementQueue& q) const {
    const int upd = h.unitPriceDecimals;
    // Stock per warehouse and product: one row each, added to on the server.
    QList<int> stockWarehouses, stockProducts;
    QList<double> stockQuantities;
    for (auto it = stockDelta.cbegin(); it != stockDelta.cend(); ++it) {
        stockWarehouses << it.key().first;
        stockProducts << it.key().second;
        stockQuantities << it.value();
    }
    q.add(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) SELECT w, p, d, "
                         "CAST(? AS smallint) FROM unnest(CAST(? AS smallint[]), CAST(? AS int[]), "
                         "CAST(? AS float8[])) AS t(w, p, d) ON CONFLICT (rakkod, arukod) DO UPDATE SET "
                         "mennyiseg = coalesce(rakkesz.mennyiseg, 0) + excluded.mennyiseg, "
                         "kmennyiseg = excluded.kmennyiseg"),
          {h.quantityDecimals, IntArrayText(stockWarehouses), IntArrayText(stockProducts),
           FloatArrayText(stockQuantities)});

    // The product totals: a receipt adds to the stock and the weighted-average figures and sets the
    // purchase price, an issue takes from the stock, a transfer leaves them.
    if (receipt || issue) {
        for (const bool bin : {false, true}) {
            QList<int> kods;
            QList<double> dq, dv, price;
            for (int id : productIds) {
                if (products.value(id).recycleBin != bin)
                    continue;
                double quantity = 0, value = 0, last = 0;
                for (const StockDocumentLine& line : lines)
                    if (line.product == id) {
                        quantity += line.quantity;
                        value += line.quantity * r(upd, line.unitPrice);
                        last = line.unitPrice;
                    }
                kods << id;
                dq << quantity;
                dv << value;
                price << last;
            }
            if (kods.isEmpty())
                continue;
            const QString table = bin ? QStringLiteral("aru2p") : QStringLiteral("aru2");
            if (receipt)
                q.add(QStringLiteral(
                          "UPDATE %1 a SET mennyiseg = coalesce(a.mennyiseg, 0) + t.q, merlegdb = "
                          "coalesce(a.merlegdb, 0) + t.q, merlegar = coalesce(a.merlegar, 0) + t.v, "
                          "beszerzesiar = t.p FROM unnest(CAST(? AS int[]), CAST(? AS float8[]), "
                          "CAST(? AS float8[]), CAST(? AS float8[])) AS t(kod, q, v, p) WHERE a.kod = "
                          "t.kod")
                          .arg(table),
                      {IntArrayText(kods), FloatArrayText(dq), FloatArrayText(dv), FloatArrayText(price)});
            else
                q.add(QStringLiteral(
                          "UPDATE %1 a SET mennyiseg = coalesce(a.mennyiseg, 0) - t.q FROM "
                          "unnest(CAST(? AS int[]), CAST(? AS float8[])) AS t(kod, q) WHERE a.kod = t.kod")
                          .arg(table),
                      {IntArrayText(kods), FloatArrayText(dq)});
        }
    }
    q.add(QStringLiteral(
              "UPDATE aru1 SET buildno = coalesce(buildno, 0) + 1 WHERE kod = ANY(CAST(? AS int[]))"),
          {IntArrayText(productIds)});
    if (customer != 0)
        q.add(QStringLiteral(
                  "UPDATE ugyfel1 SET buildno = coalesce(buildno, 0) + 1 WHERE kod = CAST(? AS int)"),
              {customer});

    // The serial-number register, one row per product, warehouse and number: added in the warehouse
    // the goods go to, taken off where they come from, a row that comes to 0 removed.
    if (h.serialsManaged) {
        QMap<std::tuple<int, int, QString>, double> serialDelta;
        for (const StockDocumentLine& line : lines) {
            if (line.serial.isEmpty())
                continue;
            if (receipt || h.kind == StockKind::Transfer)
                serialDelta[{line.product, h.target, line.serial}] += line.quantity;
            if (!receipt)
                serialDelta[{line.product, h.source, line.serial}] -= line.quantity;
        }
        if (!serialDelta.isEmpty()) {
            QList<int> sp, sw;
            QStringList sn;
            QList<double> sd;
            QList<int> locked;
            for (auto it = serialDelta.cbegin(); it != serialDelta.cend(); ++it) {
                sp << std::get<0>(it.key());
                sw << std::get<1>(it.key());
                sn << std::get<2>(it.key());
                sd << r(h.quantityDecimals, it.value());
                if (!locked.contains(std::get<0>(it.key())))
                    locked << std::get<0>(it.key());
            }
            std::sort(locked.begin(), locked.end());
            q.add(QStringLiteral(
                      "SELECT count(pg_advisory_xact_lock(hashtext(current_schema() || '.gyariszam'), "
                      "p)) FROM unnest(CAST(? AS int[])) AS t(p)"),
                  {IntArrayText(locked)});
            const QString source = QStringLiteral("unnest(CAST(? AS int[]), CAST(? AS smallint[]), CAST(? AS "
                                                  "text[]), CAST(? AS float8[])) AS d(p, w, s, q)");
            const QVariantList values{IntArrayText(sp), IntArrayText(sw), TextArrayText(sn),
                                      FloatArrayText(sd)};
            q.add(QStringLiteral(
                      "WITH d AS (SELECT * FROM %1), u AS (UPDATE gyariszam g SET mennyiseg = "
                      "g.mennyiseg + d.q FROM d WHERE g.arukod = d.p AND g.raktarkod = d.w AND "
                      "g.gyariszam = d.s RETURNING g.id) INSERT INTO gyariszam (arukod, raktarkod, "
                      "gyariszam, mennyiseg) SELECT p, w, s, q FROM d WHERE NOT EXISTS (SELECT 1 FROM "
                      "gyariszam g WHERE g.arukod = d.p AND g.raktarkod = d.w AND g.gyariszam = d.s)")
                      .arg(source),
                  values);
            q.add(QStringLiteral(
                      "DELETE FROM gyariszam g USING %1 WHERE g.arukod = d.p AND g.raktarkod = d.w AND "
                      "g.gyariszam = d.s AND abs(g.mennyiseg) < 0.0000005")
                      .arg(source),
                  values);
        }
    }
    // The row numbers of KONYV and KONYV2, one per line in line order, taken before the numbering so
    // that the numbering lock is held for the writing of the rows alone.
    q.add(
        QStringLiteral("SELECT set_config('cv.konyv_sorok', CAST(coalesce(array_agg(n ORDER BY g), '{}') AS "
                       "text), true) FROM (SELECT g, nextval(CAST((SELECT pg_get_serial_sequence('konyv', "
                       "'sorszam')) AS regclass)) AS n FROM generate_series(1, CAST(? AS int)) AS g) t"),
        {int(lines.size())});
    // The item texts (KONYV2) carry no document number: written before the numbering, so that the
    // numbering lock is held for the header and the ledger rows alone.
    QStringList dates, units, names, customs, serials, remarks, vatCodes;
    QList<int> ids, orderItems;
    QList<double> quantities, nets, vats, grosses, rates, others, prices, unitCosts, margins;
    for (int i = 0; i < lines.size(); ++i) {
        const StockDocumentLine& line = lines[i];
        dates << (line.date.isValid() ? line.date : h.date).toString(Qt::ISODate);
        ids << line.product;
        quantities << line.quantity;
        units << line.unit;
        nets << r(h.netDecimals, line.net);
        vats << r(h.vatDecimals, line.gross - line.net);
        grosses << r(h.grossDecimals, line.gross);
        vatCodes << line.vatCode;
        rates << line.vatRate;
        others << r(h.netDecimals, line.otherCost);
        prices << r(upd, line.unitPrice);
        unitCosts << costs[i].unitCost;
        margins << line.quantity * costs[i].margin;
        names << line.name;
        customs << line.customs;
        serials << line.serial;
        remarks << line.remark;
        orderItems << line.orderItemId;
    }
    q.add(QStringLiteral(
              "INSERT INTO konyv2 (sorszam, arumegnevezes, vtsz, gyariszam, engedmenyszazalek, engedmenyar, "
              "megjegyzes, hosszumegjegyzes, knetto, orderitemid, reszlegszam, munkaszam) SELECT sorszam, "
              "arumegnevezes, vtsz, nullif(gyariszam, ''), 100, 0, megjegyzes, megjegyzes, CAST(? AS "
              "smallint), orderitemid, CAST(? AS smallint), CAST(? AS smallint) FROM "
              "unnest(CAST(current_setting('cv.konyv_sorok') AS int[]), CAST(? AS text[]), CAST(? AS "
              "text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS int[])) AS t(sorszam, "
              "arumegnevezes, vtsz, gyariszam, megjegyzes, orderitemid)"),
          {h.netDecimals, h.department, h.job, TextArrayText(names), TextArrayText(customs),
           TextArrayText(serials), TextArrayText(remarks), IntArrayText(orderItems)});

    // The numbering last, in the same round trip: after it only the header and the ledger rows, so
    // that the numbering lock is held while the server writes them.
    const QStringList numbering = StockDocumentNumberStatements();
    q.add(numbering[0]);
    const int numberRow = q.add(numbering[1]);
    const QString numberValue = StockDocumentNumberValue();
    q.add(
        QStringLiteral("INSERT INTO bizonylat (sorszam, datum, netto, brutto, mozgasnem, kegysegar, knetto, "
                       "kmennyiseg, forras, cel, reszlegszam, munkaszam, arnelkul, megjegyzes) VALUES (") +
            numberValue +
            QStringLiteral(", CAST(? AS date), CAST(? AS float8), CAST(? AS float8), ?, CAST(? AS smallint), "
                           "CAST(? AS smallint), CAST(? AS smallint), CAST(? AS int), CAST(? AS int), CAST(? "
                           "AS smallint), CAST(? AS smallint), CAST(? AS smallint), ?)"),
        {h.date, h.net, h.gross, code, h.unitPriceDecimals, h.netDecimals, h.quantityDecimals, h.source,
         h.target, h.department, h.job, h.priceless ? 1 : 0, h.remark});

    q.add(QStringLiteral(
              "WITH src AS (SELECT * FROM unnest(CAST(current_setting('cv.konyv_sorok') AS int[]), "
              "CAST(? AS date[]), CAST(? AS int[]), CAST(? AS float8[]), CAST(? AS text[]), "
              "CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS text[]), "
              "CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS float8[]), "
              "CAST(? AS float8[])) AS t(sorszam, datum, arukod, mennyiseg, mee, netto, afaertek, "
              "brutto, afakod, afakulcs, egyebkoltseg, egysegar, beszerzesiar, arres)) "
              "INSERT INTO konyv (sorszam, datum, arukod, forras, cel, mennyiseg, mee, netto, "
              "afaertek, brutto, "
              "afakod, afakulcs, mozgaskod, bizonylatszam, valutanem, valutaertek, egyebkoltseg, egysegar, "
              "eredetiegysegar, beszerzesiar, arres, rontott, valutakod, valutaegysegar, "
              "valutaeredetiegysegar, "
              "ksuly, kmennyiseg, kegysegar, knetto, kafa, kbrutto, forrasnev, celnev) "
              "SELECT sorszam, datum, arukod, CAST(? AS int), CAST(? AS int), mennyiseg, mee, netto, "
              "afaertek, "
              "brutto, afakod, afakulcs, ?, CAST(%1 AS text), "
              "?, netto, egyebkoltseg, egysegar, egysegar, beszerzesiar, arres, 0, CAST(? AS int), "
              "egysegar, "
              "egysegar, CAST(? AS int), CAST(? AS smallint), CAST(? AS smallint), CAST(? AS smallint), "
              "CAST(? AS smallint), CAST(? AS smallint), ?, ? FROM src")
              .arg(numberValue),
          {TextArrayText(dates),
           IntArrayText(ids),
           FloatArrayText(quantities),
           TextArrayText(units),
           FloatArrayText(nets),
           FloatArrayText(vats),
           FloatArrayText(grosses),
           TextArrayText(vatCodes),
           FloatArrayText(rates),
           FloatArrayText(others),
           FloatArrayText(prices),
           FloatArrayText(unitCosts),
           FloatArrayText(margins),
           h.source,
           h.target,
           code,
           h.baseCurrencyName,
           h.baseCurrencyCode,
           h.weightDecimals,
           h.quantityDecimals,
           h.unitPriceDecimals,
           h.netDecimals,
           h.vatDecimals,
           h.grossDecimals,
           parties.first.isEmpty() ? QVariant() : QVariant(parties.first),
           parties.second.isEmpty() ? QVariant() : QVariant(parties.second)});
    return numberRow;
}

void PostingRun::queueEvent(StatementQueue& q) {
    if (serverEvent == 0)
        return;
    q.addSentWithNext([this] { ServerNumberedEventLog()(c, serverEvent, StockDocumentNumberSetting()); });
    eventWent = true;
}

// The partner, the warehouses and the products in one round trip, locked or as they stand; a
// refusal they call for raises.
void PostingRun::readFigures(bool lock) {
    DbBatch batch(c);
    const int partnerRow = customer != 0 ? batch.add(partnerSql(lock), {customer}) : -1;
    const int warehouseRows =
        batch.add(warehousesSql(lock), {IntArrayText(warehousesOf(h.kind, h.source, h.target))});
    const int productRows = batch.add(productsSql(lock), {IntArrayText(productIds)});
    batch.run();
    QList<QStringList> partnerRows;
    if (partnerRow >= 0) {
        QSqlQuery p = batch.result(partnerRow);
        partnerRows = RowsOf(p);
    }
    QSqlQuery w = batch.result(warehouseRows);
    takeParties(partnerRow >= 0 ? &partnerRows : nullptr, RowsOf(w));
    QSqlQuery a = batch.result(productRows);
    takeProducts(RowsOf(a));
}

int PostingRun::postStepByStep(bool commit) {
    // The lock order: the partner, the source documents, the warehouses, the products, the
    // numbering last; without source documents in one round trip.
    if (rules.lockDocuments) {
        const QString warehouses = IntArrayText(warehousesOf(h.kind, h.source, h.target));
        const QList<QStringList> partnerRows =
            customer != 0 ? QueryRows(c, partnerSql(true), {customer}) : QList<QStringList>();
        if (customer != 0)
            customerName = partnerName(partnerRows);
        const QList<int> held = productIds + rules.lockDocuments();
        takeParties(nullptr, QueryRows(c, warehousesSql(true), {warehouses}));
        takeProducts(QueryRows(c, productsSql(true), {IntArrayText(LockKeys(held))}));
    } else {
        readFigures(true);
    }
    checkStock();

    QHash<int, QList<FifoReceipt>> receipts;
    if (fifo && !receipt) {
        for (const QStringList& row :
             QueryRows(c,
                       QStringLiteral("SELECT arukod, mennyiseg, beszerzesiar FROM konyv WHERE arukod = "
                                      "ANY(CAST(? AS int[])) AND rontott = 0 AND mozgaskod IN ('B', 'Q') "
                                      "ORDER BY arukod, sorszam"),
                       {IntArrayText(productIds)}))
            receipts[row[0].toInt()].append({num(row[1]), num(row[2])});
    }
    computeCosts(receipts);

    StatementQueue q(c);
    const int numberRow = queueRows(q);
    // Nothing after the rows: the commit goes in their round trip, and the numbering lock with it.
    if (commit && !repricing && !rules.insideTransaction) {
        queueEvent(q);
        q.runAndCommit();
    } else {
        q.run();
        c.locksReleasedAtCommit();
    }
    const int number = q.firstRow(numberRow).value(0).toInt();
    if (receipt)
        for (const StockDocumentLine& line : lines)
            if (rules.repricedProducts.contains(line.product))
                ApplyPricesFromMargin(MarginPriceSource::StockReceipt, line.product, QString::number(number),
                                      line.unitPrice);
    if (rules.insideTransaction)
        rules.insideTransaction(number);
    return number;
}

std::optional<int> PostingRun::postAtOnce(bool commit) {
    // The figures as they stand, without a lock; a refusal they show is left to the locked posting,
    // which tells it. The transaction begins with them and has the server give it its id there: the
    // commit's round trip, which carries its first writes, is settled by that id should the link go
    // in it.
    c.beginTrans();
    c.assignTransactionIdWithNext();
    try {
        readFigures(false);
    } catch (const EStockDocumentRefused&) {
        c.rollbackTrans();
        return std::nullopt;
    }
    computeCosts({});

    // The locks in their order, the check, the rows with the numbering and the commit: the locks
    // are held for the server's work alone, never over a round trip.
    StatementQueue q(c);
    if (customer != 0)
        q.add(partnerSql(true), {customer});
    q.add(warehousesSql(true), {IntArrayText(warehousesOf(h.kind, h.source, h.target))});
    q.add(productsSql(true), {IntArrayText(productIds)});
    queueStockLocks(q);
    const int check = queueCheck(q);
    const int numberRow = queueRows(q);
    try {
        if (commit) {
            queueEvent(q);
            q.runAndCommit();
        } else {
            q.run();
            c.locksReleasedAtCommit();
        }
    } catch (const EDbBatchError& e) {
        // The batch rolled the transaction back.
        if (e.statement() == check && e.sqlState() == QLatin1String("22012"))
            return std::nullopt;
        throw;
    }
    return q.firstRow(numberRow).value(0).toInt();
}

} // namespace

int StockDocumentPosting::Post(const StockDocumentHeader& h, const QList<StockDocumentLine>& lines,
                               const StockPostingRules& rules) {
    // A figure or a date beyond what a document may hold is refused before anything is written.
    if (std::optional<MessageText> refused = StockDocumentRefusal(h, lines))
        throw EStockDocumentRefused(*refused);
    DbConnection& c = m_connection;
    // A caller that holds a transaction open (the closing of a count sheet) posts inside it: its
    // commit or rollback decides, and it records the events after its commit.
    const bool own = !c.inTransaction();
    // The event row belongs to the posting's transaction. With an event log that reads the number
    // on the server it goes with the rows and the commit, in their round trip; otherwise, once the
    // rows told the number, with the commit, in a round trip of its own. Without an event log the
    // commit goes with the rows.
    const bool logged = own && Session().LogEvent;
    const int serverEvent = logged && ServerNumberedEventLog() ? PostedEvent(h.kind) : 0;
    const bool commitWithRows = own && (!logged || serverEvent != 0);
    std::optional<int> posted;
    bool eventSent = false;
    if (PostingRun atOnce(c, h, lines, rules); atOnce.inOneRoundTrip(own)) {
        atOnce.sendEventWithCommit(serverEvent);
        try {
            posted = atOnce.postAtOnce(commitWithRows);
        } catch (...) {
            if (c.isOpen() && c.inTransaction())
                c.rollbackTrans();
            throw;
        }
        eventSent = atOnce.eventSent();
    }
    if (!posted) {
        // Step by step under the locks: the figures changed between the read and the locks, or the
        // posting needs what it reads under them.
        if (own)
            c.beginTrans();
        try {
            PostingRun stepByStep(c, h, lines, rules);
            stepByStep.sendEventWithCommit(serverEvent);
            posted = stepByStep.postStepByStep(commitWithRows);
            eventSent = stepByStep.eventSent();
        } catch (...) {
            if (own && c.isOpen() && c.inTransaction())
                c.rollbackTrans();
            throw;
        }
    }
    if (!own)
        return *posted;
    try {
        if (logged && !eventSent)
            Session().LogEvent(PostedEvent(h.kind), 0, QString(), QString::number(*posted));
        // After a commit with the rows this only clears the connection's mark of it.
        c.commitTrans();
    } catch (...) {
        if (c.isOpen() && c.inTransaction())
            c.rollbackTrans();
        throw;
    }
    return *posted;
}

} // namespace cv
