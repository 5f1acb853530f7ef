// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/list/StockDocumentListQuery.h"

#include "stock/documents/StatementQueue.h"

#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"

namespace cv {

namespace {

// Composes the SQL of the stock document list, of its totals and of its product labels from one
// criteria record. The list, ReadTotals and LabelSql all take their WHERE line from conditions, so
// they select the same documents for the same criteria. That line refers only to the alias B,
// which lets the totals and labels leave out the partner and warehouse joins. The aliases U, UC,
// RF and RC exist only in kFrom, and the source and target texts depend on them.
QString warehouseColumn(const QString& alias) {
    const int n = CurrentLanguageNumber();
    // From language 2 on, the numbered name column is read, and an empty or NULL name falls back
    // to the base one. Alias RF in language 3 gives coalesce(nullif(RF.megnevezes3, ''),
    // RF.megnevezes).
    return n <= 1 ? alias + QStringLiteral(".megnevezes")
                  : QStringLiteral("coalesce(nullif(%1.megnevezes%2, ''), %1.megnevezes)").arg(alias).arg(n);
}

// Only a receipt comes from a partner; issues and transfers show the source warehouse. The same
// expression serves the SELECT list and the ORDER BY, so sorting follows the text that is
// displayed.
QString sourceText() {
    return QStringLiteral("CASE B.MOZGASNEM WHEN 'B' THEN U.NEV ELSE %1 END")
        .arg(warehouseColumn(QStringLiteral("RF")));
}

// The mirror of sourceText: an issue goes to a partner, receipts and transfers to a warehouse.
QString targetText() {
    return QStringLiteral("CASE B.MOZGASNEM WHEN 'K' THEN UC.NEV ELSE %1 END")
        .arg(warehouseColumn(QStringLiteral("RC")));
}

// FORRAS and CEL hold partner or warehouse codes depending on the movement, so each join also
// tests MOZGASNEM. FORRAS 12 of a receipt is partner 12, while on an issue it is warehouse 12. The
// LEFT JOINs keep documents whose code has no match.
const QString kFrom =
    QStringLiteral("FROM BIZONYLAT B\n"
                   "LEFT JOIN UGYFEL1 U ON B.MOZGASNEM = 'B' AND U.KOD = B.FORRAS\n"
                   "LEFT JOIN UGYFEL1 UC ON B.MOZGASNEM = 'K' AND UC.KOD = B.CEL\n"
                   "LEFT JOIN RAKTAR RF ON B.MOZGASNEM IN ('K', 'A') AND RF.KOD = B.FORRAS\n"
                   "LEFT JOIN RAKTAR RC ON B.MOZGASNEM IN ('B', 'A') AND RC.KOD = B.CEL");

// The WHERE line of the criteria.
QString conditions(DbConnection& c, const StockListCriteria& k, QVariantMap& params, QStringList* d,
                   const StockListTexts& texts) {
    // This fixed first condition keeps the list from being empty, so the joined text after WHERE
    // is valid even without criteria.
    QStringList where{QStringLiteral("B.MOZGASNEM IN ('B', 'K', 'A')")};
    // 2 keeps only rows marked RONTOTT, 1 the others with NULL counted as unmarked, and any other
    // value keeps both.
    if (k.FTipus == 2)
        where << QStringLiteral("B.RONTOTT = 1");
    else if (k.FTipus == 1)
        where << QStringLiteral("(B.RONTOTT = 0 OR B.RONTOTT IS NULL)");
    // The description is optional: ReadTotals and LabelSql pass a null pointer and empty texts, so
    // each use of d needs its test.
    if (d) {
        if (k.FTipus == 1)
            AddFilterDescriptionLine(*d, Msg::frNormalTetelek.text());
        else if (k.FTipus == 2)
            AddFilterDescriptionLine(*d, Msg::frRontottTetelek.text());
        else
            AddFilterDescriptionLine(*d, Msg::frNormalTetelek.text() + QStringLiteral(", ") +
                                             Msg::frRontottTetelek.text());
    }
    if (k.FDatumTol.isValid()) {
        where << QStringLiteral("B.DATUM >= CAST(:datumtol AS date)");
        params.insert(QStringLiteral("datumtol"), k.FDatumTol.toString(Qt::ISODate));
    }
    // The end day counts in full even if DATUM carries a time. For 31 March the bound is before 1
    // April, so a document of 17:30 on the 31st is still listed.
    if (k.FDatumIg.isValid()) {
        where << QStringLiteral("B.DATUM < CAST(:datumig AS date) + 1");
        params.insert(QStringLiteral("datumig"), k.FDatumIg.toString(Qt::ISODate));
    }
    if (d && (k.FDatumTol.isValid() || k.FDatumIg.isValid()))
        AddFilterDescriptionLine(*d, Msg::rvDatum.text() + QStringLiteral(": ") +
                                         DescribeDateRange(k.FDatumTol, k.FDatumIg));
    // Finds the text anywhere in the remark regardless of case, within the first 1000 characters
    // that the cast keeps.
    if (!k.FMegjegyzes.isEmpty()) {
        where << QStringLiteral("upper(CAST(B.MEGJEGYZES AS varchar(1000))) LIKE :megjegyzes");
        params.insert(QStringLiteral("megjegyzes"), QLatin1Char('%') +
                                                        EscapeSqlText(k.FMegjegyzes, false, true).toUpper() +
                                                        QLatin1Char('%'));
        if (d)
            AddFilterDescriptionLine(
                *d, QString(texts.remarkContains).replace(QStringLiteral("%s"), k.FMegjegyzes));
    }
    // The criterion is text but is compared as a number; toInt turns text that is not a whole
    // number into 0.
    if (!k.FReszlegszam.isEmpty()) {
        where << QStringLiteral("B.RESZLEGSZAM = CAST(:reszlegszam AS int)");
        params.insert(QStringLiteral("reszlegszam"), k.FReszlegszam.toInt());
    }
    if (!k.FMunkaszam.isEmpty()) {
        where << QStringLiteral("B.MUNKASZAM = CAST(:munkaszam AS int)");
        params.insert(QStringLiteral("munkaszam"), k.FMunkaszam.toInt());
    }
    QStringList kinds, kindNames;
    if (k.FBevet) {
        kinds << QStringLiteral("B");
        kindNames << texts.receipts;
    }
    if (k.FKiadas) {
        kinds << QStringLiteral("K");
        kindNames << texts.issues;
    }
    if (k.FAtadas) {
        kinds << QStringLiteral("A");
        kindNames << texts.transfers;
    }
    // All three kinds need no condition, as the first one already covers them. With none ticked
    // the array is empty and no document matches.
    if (kinds.size() < 3) {
        where << QStringLiteral("B.MOZGASNEM = ANY(CAST(:mozgasnemek AS text[]))");
        params.insert(QStringLiteral("mozgasnemek"), TextArrayText(kinds));
    }
    // Which side holds the warehouse depends on the movement: the target of a receipt, the source
    // of an issue, either side of a transfer. One named parameter serves all four comparisons.
    if (!k.FRaktar.isEmpty()) {
        QList<int> codes;
        // A picked warehouse is matched by its code alone; typed text can stand for several. The
        // search looks at the base name, not at the translated name that the list may display.
        if (k.FRaktarValasztva) {
            codes << k.FRaktarKod;
        } else {
            // The warehouses whose name begins with the text; none found lists nothing.
            for (const QStringList& row : QueryRows(
                     c, QStringLiteral("SELECT kod FROM raktar WHERE upper(megnevezes) LIKE ? ORDER BY kod"),
                     {EscapeSqlText(k.FRaktar, false, true).toUpper() + QLatin1Char('%')}))
                codes << row[0].toInt();
        }
        where << QStringLiteral("((B.MOZGASNEM = 'B' AND B.CEL = ANY(CAST(:raktarak AS int[]))) OR "
                                "(B.MOZGASNEM = 'K' AND B.FORRAS = ANY(CAST(:raktarak AS int[]))) OR "
                                "(B.MOZGASNEM = 'A' AND (B.FORRAS = ANY(CAST(:raktarak AS int[])) OR "
                                "B.CEL = ANY(CAST(:raktarak AS int[])))))");
        params.insert(QStringLiteral("raktarak"), IntArrayText(codes));
        if (d)
            AddFilterDescriptionLine(*d,
                                     Msg::frRaktar.text() + QLatin1Char(' ') + k.FRaktar + QLatin1Char(' '));
    }
    if (d && kinds.size() < 3)
        AddFilterDescriptionLine(*d, texts.kinds + QLatin1Char(' ') + kindNames.join(QStringLiteral(", ")) +
                                         QLatin1Char(' '));
    return QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

// Maps a column name to a fixed expression. The name itself never enters the statement, and an
// unknown or empty one sorts by SORSZAM.
QString StockDocumentListQuery::OrderExpression(const QString& order) {
    if (order == QLatin1String("ForrasSzoveg"))
        return sourceText();
    if (order == QLatin1String("CelSzoveg"))
        return targetText();
    if (order == QLatin1String("Datum"))
        return QStringLiteral("B.DATUM");
    if (order == QLatin1String("Netto"))
        return QStringLiteral("B.NETTO");
    if (order == QLatin1String("Brutto"))
        return QStringLiteral("B.BRUTTO");
    if (order == QLatin1String("Mozgasnem"))
        return QStringLiteral("B.MOZGASNEM");
    return QStringLiteral("B.SORSZAM");
}

QStringList StockDocumentListQuery::Sql(DbConnection& c, const StockListCriteria& criteria,
                                        const QString& order, QVariantMap& params, QStringList* description,
                                        const StockListTexts& texts) {
    // Cleared here because conditions only inserts: a value left from earlier criteria would have
    // no placeholder in the new statement. The description is not cleared, its lines are added to
    // what the caller has.
    params.clear();
    return {QStringLiteral(
                "SELECT %1 AS ForrasSzoveg, %2 AS CelSzoveg, B.SORSZAM AS Sorszam, B.MOZGASNEM AS "
                "Mozgasnem, coalesce(B.RONTOTT, 0) AS Rontott, B.RESZLEGSZAM AS Reszlegszam, B.MUNKASZAM AS "
                "Munkaszam, B.KEGYSEGAR AS Kegysegar, B.KMENNYISEG AS KMennyiseg, B.KNETTO AS KNetto, "
                "B.DATUM AS Datum, B.NETTO AS Netto, B.BRUTTO AS Brutto, coalesce(B.ARNELKUL, 0) AS "
                "Arnelkul, CAST(B.MEGJEGYZES AS varchar(1000)) AS Megjegyzes")
                .arg(sourceText(), targetText()),
            kFrom, conditions(c, criteria, params, description, texts),
            QStringLiteral("ORDER BY ") + OrderExpression(order)};
}

// Without matching rows sum gives NULL, which coalesce turns into 0.
StockDocumentListQuery::Totals StockDocumentListQuery::ReadTotals(DbConnection& c,
                                                                  const StockListCriteria& criteria) {
    QVariantMap params;
    const QString where = conditions(c, criteria, params, nullptr, {});
    QSqlQuery q = c.execNamed(
        QStringLiteral(
            "SELECT count(*), coalesce(sum(B.NETTO), 0), coalesce(sum(B.BRUTTO), 0) FROM BIZONYLAT B\n") +
            where,
        params);
    Totals t;
    if (q.next()) {
        t.count = q.value(0).toInt();
        t.net = q.value(1).toDouble();
        t.gross = q.value(2).toDouble();
    }
    return t;
}

QStringList StockDocumentListQuery::LabelSql(DbConnection& c, const StockListCriteria& criteria,
                                             QVariantMap& params) {
    params.clear();
    const QString where = conditions(c, criteria, params, nullptr, {});
    // The WHERE line, keyword included, goes into a subquery that picks the documents, and their
    // ledger rows are then summed by product. SORSZAM is cast because BIZONYLATSZAM is compared as
    // text. Each quantity loses its fraction before the sum: rows of 2.7 and 1.6 give 2 + 1 = 3
    // labels, not 4.
    return {
        QStringLiteral("SELECT K.ARUKOD AS kod, sum(CAST(trunc(K.MENNYISEG) AS int)) AS etikettpeldanyszam"),
        QStringLiteral("FROM KONYV K"),
        QStringLiteral(
            "WHERE K.MOZGASKOD IN ('B', 'K', 'A') AND K.BIZONYLATSZAM IN (SELECT CAST(B.SORSZAM AS "
            "varchar(20)) FROM BIZONYLAT B ") +
            where + QLatin1Char(')'),
        QStringLiteral("GROUP BY K.ARUKOD ORDER BY K.ARUKOD")};
}

} // namespace cv
