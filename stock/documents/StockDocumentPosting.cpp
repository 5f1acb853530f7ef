// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/documents/StockDocumentPosting.h"

#include "stock/documents/StatementQueue.h"

#include "common/Amounts.h"
#include "common/DocumentChecks.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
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

// The products, locked in key order, with the figures the posting computes from.
const QString kLockProducts = QStringLiteral(
    "SELECT a1.kod, trim(coalesce(a1.hely, 'A')) = 'B', "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.kod ELSE a2.kod END IS NOT NULL, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.szolgaltatas ELSE a2.szolgaltatas END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.mennyiseg ELSE a2.mennyiseg END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.merlegdb ELSE a2.merlegdb END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.merlegar ELSE a2.merlegar END, "
    "CASE WHEN trim(coalesce(a1.hely, 'A')) = 'B' THEN p.elszamoloar ELSE a2.elszamoloar END "
    "FROM aru1 a1 LEFT JOIN aru2 a2 ON a2.kod = a1.kod LEFT JOIN aru2p p ON p.kod = a1.kod "
    "WHERE a1.kod = ANY(CAST(? AS int[])) ORDER BY a1.kod FOR NO KEY UPDATE OF a1");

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

QString warehousesSql(bool lock) {
    return QStringLiteral(
               "SELECT kod, aktiv, megnevezes FROM raktar WHERE kod = ANY(CAST(? AS int[])) ORDER BY kod") +
           (lock ? QStringLiteral(" FOR SHARE") : QString());
}

// The partner's name; a deleted or missing partner refuses.
QString partnerName(const QList<QStringList>& rows) {
    if (rows.isEmpty() || rows.first()[0].toInt() != 0)
        throw EStockDocumentRefused(Msg::MSG_BIZONYLAT_UGYFEL_TOROLT);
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
            throw EStockDocumentRefused(Msg::MSG_BIZONYLAT_RAKTAR_TOROLT);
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

int StockDocumentPosting::Post(const StockDocumentHeader& h, const QList<StockDocumentLine>& lines,
                               const StockPostingRules& rules) {
    // A figure or a date beyond what a document may hold is refused before anything is written.
    if (std::optional<MessageText> refused = StockDocumentRefusal(h, lines))
        throw EStockDocumentRefused(*refused);
    DbConnection& c = m_connection;
    const QString code = MovementCode(h.kind);
    const bool receipt = h.kind == StockKind::Receipt;
    const bool issue = h.kind == StockKind::Issue;
    QList<int> productIds;
    for (const StockDocumentLine& line : lines)
        if (!productIds.contains(line.product))
            productIds << line.product;
    std::sort(productIds.begin(), productIds.end());

    // A caller that holds a transaction open (the closing of a count sheet) posts inside it: its
    // commit or rollback decides, and it records the events after its commit.
    const bool own = !c.inTransaction();
    if (own)
        c.beginTrans();
    try {
        // The lock order: the partner, the source documents, the warehouses, the products, the
        // numbering last; without source documents in one round trip.
        const int customer = partnerOf(h.kind, h.source, h.target);
        const QString warehouses = IntArrayText(warehousesOf(h.kind, h.source, h.target));
        QString customerName;
        QPair<QString, QString> parties;
        QMap<int, ProductState> products;
        if (rules.lockDocuments) {
            if (customer != 0)
                customerName = partnerName(QueryRows(c, partnerSql(true), {customer}));
            const QList<int> held = productIds + rules.lockDocuments();
            parties = partyNames(h.kind, h.source, h.target, customerName,
                                 QueryRows(c, warehousesSql(true), {warehouses}));
            products = productStates(QueryRows(c, kLockProducts, {IntArrayText(LockKeys(held))}));
        } else {
            DbBatch batch(c);
            const int partnerRow = customer != 0 ? batch.add(partnerSql(true), {customer}) : -1;
            const int warehouseRows = batch.add(warehousesSql(true), {warehouses});
            const int productRows = batch.add(kLockProducts, {IntArrayText(productIds)});
            batch.run();
            if (partnerRow >= 0) {
                QSqlQuery q = batch.result(partnerRow);
                customerName = partnerName(RowsOf(q));
            }
            QSqlQuery w = batch.result(warehouseRows);
            parties = partyNames(h.kind, h.source, h.target, customerName, RowsOf(w));
            QSqlQuery a = batch.result(productRows);
            products = productStates(RowsOf(a));
        }
        const QPair<QString, QString>& partyNames = parties;
        for (int id : productIds) {
            const ProductState p = products.value(id);
            if (!p.found || p.service)
                throw EStockDocumentRefused(Msg::MSG_BIZONYLAT_ARU_NEM_FRISSITHETO);
        }

        // The stock each line takes from, per warehouse and product; a warehouse whose stock falls is
        // locked and checked unless negative stock is allowed.
        QMap<QPair<int, int>, double> stockDelta;
        for (const StockDocumentLine& line : lines) {
            if (receipt || h.kind == StockKind::Transfer)
                stockDelta[{h.target, line.product}] += line.quantity;
            if (!receipt)
                stockDelta[{h.source, line.product}] -= line.quantity;
        }
        if (!rules.negativeStockAllowed) {
            QMap<int, QList<int>> falling;
            for (auto it = stockDelta.cbegin(); it != stockDelta.cend(); ++it)
                if (r(h.quantityDecimals, it.value()) < 0)
                    falling[it.key().first] << it.key().second;
            for (auto it = falling.cbegin(); it != falling.cend(); ++it) {
                QHash<int, double> stock;
                for (const QStringList& row :
                     QueryRows(c,
                               QStringLiteral(
                                   "SELECT arukod, coalesce(mennyiseg, 0) FROM rakkesz WHERE rakkod = ? AND "
                                   "arukod = ANY(CAST(? AS int[])) ORDER BY arukod FOR UPDATE"),
                               {it.key(), IntArrayText(it.value())}))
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
                        throw EStockDocumentRefused(Msg::MSG_RAKTARKESZLET_VALTOZOTT.arg(
                            name, FormatAmount(h.quantityDecimals, onHand)));
                    }
                }
            }
        }

        // Cost and margin of each line.
        QHash<int, QList<FifoReceipt>> receipts;
        const bool fifo = rules.valuationMethod == QStringLiteral("FIFO");
        const bool average = rules.valuationMethod == QStringLiteral("Mérlegelt átlagár");
        const bool settlement = rules.valuationMethod == QStringLiteral("Elszámoló ár");
        if (fifo && !receipt) {
            for (const QStringList& row :
                 QueryRows(c,
                           QStringLiteral("SELECT arukod, mennyiseg, beszerzesiar FROM konyv WHERE arukod = "
                                          "ANY(CAST(? AS int[])) AND rontott = 0 AND mozgaskod IN ('B', 'Q') "
                                          "ORDER BY arukod, sorszam"),
                           {IntArrayText(productIds)}))
                receipts[row[0].toInt()].append({num(row[1]), num(row[2])});
        }
        QList<LineCost> costs;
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

        StatementQueue q(c);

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
                    q.add(
                        QStringLiteral(
                            "UPDATE %1 a SET mennyiseg = coalesce(a.mennyiseg, 0) + t.q, merlegdb = "
                            "coalesce(a.merlegdb, 0) + t.q, merlegar = coalesce(a.merlegar, 0) + t.v, "
                            "beszerzesiar = t.p FROM unnest(CAST(? AS int[]), CAST(? AS float8[]), "
                            "CAST(? AS float8[]), CAST(? AS float8[])) AS t(kod, q, v, p) WHERE a.kod = "
                            "t.kod")
                            .arg(table),
                        {IntArrayText(kods), FloatArrayText(dq), FloatArrayText(dv), FloatArrayText(price)});
                else
                    q.add(
                        QStringLiteral(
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
                const QString source =
                    QStringLiteral("unnest(CAST(? AS int[]), CAST(? AS smallint[]), CAST(? AS "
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
        // The numbering last, in the same round trip: after it only the document's rows, so that the
        // numbering lock is held while the server writes them.
        const QStringList numbering = StockDocumentNumberStatements();
        q.add(numbering[0]);
        const int numberRow = q.add(numbering[1]);
        const QString numberValue = StockDocumentNumberValue();
        q.add(QStringLiteral(
                  "INSERT INTO bizonylat (sorszam, datum, netto, brutto, mozgasnem, kegysegar, knetto, "
                  "kmennyiseg, forras, cel, reszlegszam, munkaszam, arnelkul, megjegyzes) VALUES (") +
                  numberValue +
                  QStringLiteral(
                      ", CAST(? AS date), CAST(? AS float8), CAST(? AS float8), ?, CAST(? AS smallint), "
                      "CAST(? AS smallint), CAST(? AS smallint), CAST(? AS int), CAST(? AS int), CAST(? "
                      "AS smallint), CAST(? AS smallint), CAST(? AS smallint), ?)"),
              {h.date, h.net, h.gross, code, h.unitPriceDecimals, h.netDecimals, h.quantityDecimals, h.source,
               h.target, h.department, h.job, h.priceless ? 1 : 0, h.remark});

        // Every line in one statement: KONYV and KONYV2 take the same row numbers, in line order.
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
        q.add(
            QStringLiteral(
                "WITH src AS (SELECT u.*, nextval(pg_get_serial_sequence('konyv', 'sorszam')) AS sorszam "
                "FROM ("
                "SELECT * FROM unnest(CAST(? AS date[]), CAST(? AS int[]), CAST(? AS float8[]), CAST(? AS "
                "text[]), "
                "CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS text[]), "
                "CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS float8[]), CAST(? AS float8[]), "
                "CAST(? AS float8[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS text[]), CAST(? AS "
                "text[]), "
                "CAST(? AS int[])) WITH ORDINALITY AS t(datum, arukod, mennyiseg, mee, netto, afaertek, "
                "brutto, "
                "afakod, afakulcs, egyebkoltseg, egysegar, beszerzesiar, arres, arumegnevezes, vtsz, "
                "gyariszam, "
                "megjegyzes, orderitemid, ord) ORDER BY ord) u), "
                "k AS (INSERT INTO konyv (sorszam, datum, arukod, forras, cel, mennyiseg, mee, netto, "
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
                "CAST(? AS smallint), CAST(? AS smallint), ?, ? FROM src), "
                "k2 AS (INSERT INTO konyv2 (sorszam, arumegnevezes, vtsz, gyariszam, engedmenyszazalek, "
                "engedmenyar, "
                "megjegyzes, hosszumegjegyzes, knetto, orderitemid, reszlegszam, munkaszam) SELECT sorszam, "
                "arumegnevezes, vtsz, nullif(gyariszam, ''), 100, 0, megjegyzes, megjegyzes, CAST(? AS "
                "smallint), "
                "orderitemid, CAST(? AS smallint), CAST(? AS smallint) FROM src) "
                "SELECT count(*) FROM src")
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
             TextArrayText(names),
             TextArrayText(customs),
             TextArrayText(serials),
             TextArrayText(remarks),
             IntArrayText(orderItems),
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
             partyNames.first.isEmpty() ? QVariant() : QVariant(partyNames.first),
             partyNames.second.isEmpty() ? QVariant() : QVariant(partyNames.second),
             h.netDecimals,
             h.department,
             h.job});

        // Nothing after the rows: the commit goes in their round trip, and the numbering lock with it.
        bool repricing = false;
        if (receipt)
            for (const StockDocumentLine& line : lines)
                repricing = repricing || rules.repricedProducts.contains(line.product);
        const bool commitWithRows = own && !repricing && !rules.insideTransaction;
        if (commitWithRows) {
            q.runAndCommit();
        } else {
            q.run();
            c.locksReleasedAtCommit();
        }
        const int number = q.firstRow(numberRow).value(0).toInt();

        if (receipt) {
            for (const StockDocumentLine& line : lines)
                if (rules.repricedProducts.contains(line.product))
                    ApplyPricesFromMargin(MarginPriceSource::StockReceipt, line.product,
                                          QString::number(number), line.unitPrice);
        }
        if (rules.insideTransaction)
            rules.insideTransaction(number);
        if (!own)
            return number;
        // After a commit with the rows this only clears the connection's mark of it.
        c.commitTrans();
        if (Session().LogEvent)
            Session().LogEvent(PostedEvent(h.kind), 0, QString(), QString::number(number));
        return number;
    } catch (...) {
        if (own && c.isOpen() && c.inTransaction())
            c.rollbackTrans();
        throw;
    }
}

} // namespace cv
