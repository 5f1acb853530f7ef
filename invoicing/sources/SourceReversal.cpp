// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/SourceReversal.h"

#include "common/SerialNumbers.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbConnection.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <map>

namespace cv {

using namespace invoicesave;

// Carries out the database side of taking source documents back into an invoice: locking them,
// copying their ledger rows, returning their goods and marking them. The functions are meant for
// one transaction of the caller, because the row locks last only until its end and some refusals
// come after rows were already updated. A refusal is an exception, EInvoiceSaveRefused with
// SourceChanged, and undoing the earlier steps is left to the rollback. GiveBackSourceLines sums
// the lines and passes them to ReturnStockToWarehouses, while CopyLedgerPairs takes its column
// lists from the catalogue.
QStringList TableColumnsExcept(DbConnection& db, const QString& table, const QStringList& without) {
    // to_regclass gives null for an unknown table, so the result is then an empty list and not an
    // error. Positive attnum leaves out the system columns, and dropped columns have to be skipped
    // because the catalogue keeps their entries.
    QSqlQuery q = db.exec(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) "
                                         "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                          {table});
    QStringList columns;
    while (q.next()) {
        const QString c = q.value(0).toString();
        if (!without.contains(c))
            columns << c;
    }
    return columns;
}

QString PrefixedColumns(const QStringList& columns, const QString& alias) {
    QStringList out;
    for (const QString& c : columns)
        out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// RAKKESZ and ARU2 grow by the quantities per (warehouse, product); a pair without a stock row calls
// `missing`, which raises the refusal.
void ReturnStockToWarehouses(DbConnection& db, const std::map<std::pair<int, int>, double>& back,
                             const std::function<void(int warehouse, int product)>& missing) {
    if (back.empty())
        return;
    QList<int> warehouses, products;
    QList<double> quantities;
    // One product may come back to several warehouses, and UPDATE ... FROM applies only one
    // matching row per target. So 3 pieces to warehouse 1 and 2 to warehouse 2 change two rakkesz
    // rows but reach aru2 as a single sum of 5.
    std::map<int, double> perProduct;
    for (const auto& [key, quantity] : back) {
        warehouses << key.first;
        products << key.second;
        quantities << quantity;
        perProduct[key.second] += quantity;
    }
    // The three arrays run in parallel, one position per pair. RETURNING names the stock rows that
    // were really found, and a null quantity counts as 0.
    QSqlQuery up = db.exec(
        QStringLiteral("UPDATE rakkesz r SET mennyiseg = coalesce(r.mennyiseg, 0) + t.q FROM (SELECT * "
                       "FROM unnest(CAST(? AS integer[]), CAST(? AS integer[]), CAST(? AS double "
                       "precision[])) AS u(w, p, q) ORDER BY u.w, u.p) AS t WHERE r.rakkod = t.w AND "
                       "r.arukod = t.p RETURNING r.rakkod, r.arukod"),
        {intArray(warehouses), intArray(products), numberArray(quantities)});
    QSet<QPair<int, int>> updated;
    while (up.next())
        updated.insert({up.value(0).toInt(), up.value(1).toInt()});
    // The rows that do exist are already increased here, so `missing` has to throw: if it
    // returned, the product total below would grow without its warehouse row.
    for (const auto& [key, quantity] : back)
        if (!updated.contains({key.first, key.second}))
            missing(key.first, key.second);
    QList<int> ids;
    QList<double> productQuantities;
    for (const auto& [id, quantity] : perProduct) {
        ids << id;
        productQuantities << quantity;
    }
    db.exec(QStringLiteral("UPDATE aru2 SET mennyiseg = coalesce(aru2.mennyiseg, 0) + t.q FROM (SELECT * "
                           "FROM unnest(CAST(? AS integer[]), CAST(? AS double precision[])) AS u(p, q) "
                           "ORDER BY u.p) AS t WHERE aru2.kod = t.p"),
            {intArray(ids), numberArray(productQuantities)});
}

void CopyLedgerPairs(DbConnection& db, const QList<int>& rows, const QString& code, const QDate& day,
                     const QString& remarkPattern, const QString& linkFrom) {
    if (rows.isEmpty())
        return;
    // The columns left out are the ones the insert fills itself; a column named twice would make
    // the statement fail.
    const QStringList k =
        TableColumnsExcept(db, QStringLiteral("konyv"),
                           {QStringLiteral("sorszam"), QStringLiteral("mozgaskod"), QStringLiteral("datum")});
    const QStringList k2 = TableColumnsExcept(
        db, QStringLiteral("konyv2"),
        {QStringLiteral("sorszam"), QStringLiteral("megjegyzes"), QStringLiteral("hosszumegjegyzes")});
    // One statement does it all: src draws a new number for each old one, and both inserts use
    // that same number, so a konyv copy and its konyv2 copy stay together. PostgreSQL runs the
    // inserting parts to the end even when the final query does not read them. Column names cannot
    // be bound, so they go in through arg, which leaves the %s marks alone.
    QString sql =
        QStringLiteral(
            "WITH src AS (SELECT s.regi, nextval(pg_get_serial_sequence('konyv', 'sorszam')) AS uj "
            "FROM unnest(CAST(? AS integer[])) AS s(regi)), "
            "ik AS (INSERT INTO konyv (sorszam, %1, mozgaskod, datum) SELECT s.uj, %2, ?, CAST(? AS "
            "timestamp) FROM src s JOIN konyv k ON k.sorszam = s.regi), "
            "ik2 AS (INSERT INTO konyv2 (sorszam, %3, megjegyzes, hosszumegjegyzes) SELECT s.uj, %4, "
            "left(replace(?, '%s', k.bizonylatszam), 30), replace(?, '%s', k.bizonylatszam) "
            "FROM src s JOIN konyv2 k2 ON k2.sorszam = s.regi JOIN konyv k ON k.sorszam = s.regi "
            "RETURNING sorszam) ")
            .arg(k.join(QStringLiteral(", ")), PrefixedColumns(k, QStringLiteral("k")),
                 k2.join(QStringLiteral(", ")), PrefixedColumns(k2, QStringLiteral("k2")));
    // The values follow the question marks in the text: rows, code, day, then the pattern once for
    // the short and once for the long remark.
    QVariantList params{intArray(rows), code, timestampParam(QDateTime(day, QTime(0, 0))), remarkPattern,
                        remarkPattern};
    // A WITH needs a closing statement, so without a link a plain count ends it.
    if (linkFrom.isEmpty()) {
        sql += QStringLiteral("SELECT count(*) FROM ik2");
    } else {
        // The document number stands on both sides because the copy keeps it; only the row number
        // and the movement code differ.
        sql += QStringLiteral(
            "INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, s_sorszam, "
            "d_sorszam, s_mozgaskod, d_mozgaskod, helyesbitett, stornozott) SELECT "
            "k.bizonylatszam, k.bizonylatszam, s.regi, s.uj, ?, ?, 0, 0 FROM src s JOIN konyv k "
            "ON k.sorszam = s.regi");
        params << linkFrom << code;
    }
    db.exec(sql, params);
}

void RefuseChangedSource(const MessageText& message) {
    throw EInvoiceSaveRefused(EInvoiceSaveRefused::SourceChanged, message);
}

void LockSourceDocuments(DbConnection& db, const QString& table, const QString& invoiceColumn,
                         const QList<int>& numbers, const MessageText& voided, const MessageText& invoiced) {
    // Taking the rows in number order keeps two saves with overlapping documents from waiting for
    // each other in a circle. Null flags and null invoice numbers read as not voided and not
    // invoiced.
    QSqlQuery locked =
        db.exec(QStringLiteral("SELECT coalesce(rontott, 0), coalesce(%1, '') FROM %2 WHERE "
                               "sorszam = ANY(CAST(? AS integer[])) ORDER BY sorszam FOR UPDATE")
                    .arg(invoiceColumn, table),
                {intArray(numbers)});
    int found = 0;
    while (locked.next()) {
        ++found;
        if (locked.value(0).toInt() != 0)
            RefuseChangedSource(voided);
        if (!locked.value(1).toString().trimmed().isEmpty())
            RefuseChangedSource(invoiced);
    }
    // A missing row shows only as a smaller count. The numbers must be distinct, since a row is
    // returned once: 12 given twice finds 1 of 2 and is refused.
    if (found != numbers.size())
        RefuseChangedSource(voided);
}

void MarkSourcesInvoiced(DbConnection& db, const QString& update, const QVariantList& params,
                         qsizetype expected, const MessageText& invoiced) {
    // The statement has to return one row per document it marked, as these rows are what is
    // counted.
    QSqlQuery marked = db.exec(update, params);
    qsizetype count = 0;
    while (marked.next())
        ++count;
    if (count != expected)
        RefuseChangedSource(invoiced);
}

void GiveBackSourceLines(
    DbConnection& db, const QList<ReturnedLine>& lines, bool serialNumbersHandled,
    const std::function<MessageText(int warehouse, const QString& productCode)>& missingStock) {
    std::map<std::pair<int, int>, double> back;
    QHash<int, QString> codes;
    for (const ReturnedLine& l : lines)
        if (l.quantity != 0 && l.product != 0 && l.movesStock) {
            // Lines of the same pair are added up: 2 and 3 pieces of one product from one
            // warehouse become one entry of 5. The code is kept beside it because the stock step
            // knows only the product's number, while the refusal names the code.
            back[{l.warehouse, l.product}] += l.quantity;
            codes.insert(l.product, l.productCode);
        }
    ReturnStockToWarehouses(db, back, [&](int warehouse, int product) {
        RefuseChangedSource(missingStock(warehouse, codes.value(product)));
    });
    // Runs after the stock step, so a missing stock row refuses before any serial number is
    // posted.
    if (serialNumbersHandled)
        for (const ReturnedLine& l : lines)
            if (!l.serialNumber.isEmpty() && l.quantity != 0 && l.product != 0)
                PostSerialNumberQuantity(l.product, l.warehouse, l.serialNumber, l.quantity, false);
}

} // namespace cv
