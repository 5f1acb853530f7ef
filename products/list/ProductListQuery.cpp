// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/ProductListQuery.h"

#include "platform/DbConnection.h"
#include "products/ProductCommon.h"

namespace cv::products {

namespace {

// Builds the product list's statement line by line and derives further queries from it. The totals
// and the finished-product condition wrap the finished statement as a subquery, so they follow the
// same filters as the list and depend on the column aliases given here. Two layout rules hold this
// together: this column block ends in a comma because two price-list columns follow it, and the
// ORDER BY is a single last line that can be taken off again.
const char* const kColumns =
    "SELECT A1.KOD AS Kod, A1.ARUKOD AS Arukod, A1.KNKOD, A1.HELY, A3.MEGNEVEZES AS Megnevezes,\n"
    "  A3.CIKKSZAM AS Cikkszam, A3.MEGNEVEZES1, A3.MEGNEVEZES2, A3.MEGNEVEZES3, A3.MEGNEVEZES4, "
    "A3.MEGNEVEZES5,\n"
    "  A3.MEE1, A3.MEE2, A3.MEE3, A3.MEE4, A3.MEE5,\n"
    "  A2.MENNYISEG AS Mennyiseg, A2.MEE AS Mee, A2.VTSZ, A2.AFAKOD AS Afakod, A2.SULY, A2.ACSOP1, "
    "A2.ACSOP2,\n"
    "  A2.ACSOP3, A2.SZOLGALTATAS AS Szolgaltatas, A2.KESZTERMEK, A2.AUTOGYART, A2.NETTO1, A2.NETTO2,\n"
    "  A2.NETTO3, A2.NETTO4, A2.BRUTTO1, A2.BRUTTO2, A2.BRUTTO3, A2.BRUTTO4, A2.BESZERZESIAR AS "
    "Ubeszerzesiar,\n"
    "  A2.VALUTAKOD1, A2.VNETTO1, A2.VALUTAKOD2, A2.VNETTO2, A2.VALUTAKOD3, A2.VNETTO3, A2.VALUTAKOD4,\n"
    "  A2.VNETTO4, A2.MENNYISEG * A2.NETTO1 AS ossznetto1, A2.MENNYISEG * A2.NETTO2 AS ossznetto2,\n"
    "  A2.MENNYISEG * A2.NETTO3 AS ossznetto3, A2.MENNYISEG * A2.NETTO4 AS ossznetto4,\n"
    "  A2.MINMENNYISEG AS Minmennyiseg, A2.OPTMENNYISEG,\n"
    "  CASE WHEN A2.HASZONKULCS > -1 THEN A2.HASZONKULCS ELSE 0 END AS HASZONKULCS, A2.ELSZAMOLOAR,\n"
    "  A2.MERLEGDB, A2.MERLEGAR, A2.FIXARAS, A2.MEGJEGYZES, A2.FOKSZAMKIBELFOLD, A2.FOKSZAMKIKULFOLD,\n"
    "  A2.FOKSZAMBE, A2.SUPPORTDIJTERMEKKOD,";

} // namespace

// Maps known names to fixed expressions, so the sort text itself does not enter the SQL. The match
// is case-sensitive: "Arukod" sorts by code, while "ARUKOD" falls through to the product id, as
// does an empty name.
QString ProductListOrderBy(const QString& sort) {
    if (sort == QLatin1String("Arukod"))
        return QStringLiteral("A1.ARUKOD");
    if (sort == QLatin1String("Mennyiseg"))
        return QStringLiteral("A2.MENNYISEG DESC");
    if (sort == QLatin1String("Kod"))
        return QStringLiteral("A3.KOD");
    if (sort == QLatin1String("Megnevezes"))
        return QStringLiteral("A3.MEGNEVEZES");
    if (sort == QLatin1String("Cikkszam"))
        return QStringLiteral("A3.CIKKSZAM");
    return QStringLiteral("A1.KOD");
}

ProductListStatement BuildProductListStatement(const TAruSzuroAdatok& c, const QString& sortColumn,
                                               int grossDecimals) {
    ProductListStatement s;
    bool ok = false;
    // Empty or non-numeric text leaves ok false, and the statement is then built without a price
    // list instead of failing.
    const int priceList = c.ArlistaKod.trimmed().toInt(&ok);
    s.withPriceList = ok && !c.ArlistaKod.trimmed().isEmpty();
    s.sql << QString::fromLatin1(kColumns);
    // Both branches produce arlistaar and arlistaarbrutto, so readers of the result find the same
    // columns with or without a price list.
    if (s.withPriceList)
        s.sql << QStringLiteral("  AL.EGYSEGAR AS arlistaar,\n  CAST(Kerekit(CAST(AL.EGYSEGAR * (1 + "
                                "COALESCE(AK.KULCS, 0) / 100) AS numeric), %1) AS double precision) AS "
                                "arlistaarbrutto")
                     .arg(grossDecimals);
    else
        s.sql << QStringLiteral("  CAST(0 AS double precision) AS arlistaar, CAST(0 AS double precision) AS "
                                "arlistaarbrutto");
    s.sql << QStringLiteral("FROM ARU1 A1 JOIN ARU2 A2 ON A2.KOD = A1.KOD JOIN ARU3 A3 ON A3.KOD = A1.KOD");
    // An inner join: choosing a price list also limits the list to the products on it. The VAT
    // join is an outer one, so a product without a matching rate stays and is priced at rate 0. It
    // is needed here only for the gross list price.
    if (s.withPriceList)
        s.sql << QStringLiteral("JOIN ARUARLISTA AL ON AL.ARUKOD = A2.KOD AND AL.ARLISTAKOD = %1")
                     .arg(priceList)
              << QStringLiteral("LEFT OUTER JOIN AFAKULCS AK ON AK.KOD = A2.AFAKOD");
    QStringList conditions;
    AppendProductConditions(c, conditions, s.description);
    FinishFilterDescription(s.description);
    // Unlike the price-list print, nothing is seeded here, so there may be no condition at all and
    // WHERE has to be left out. The trailing AND is cut before the lines are copied into the
    // statement.
    if (!conditions.isEmpty()) {
        QString& last = conditions.last();
        if (last.endsWith(QLatin1String(" AND")))
            last.chop(4);
        s.sql << QStringLiteral("WHERE") << conditions;
    }
    s.sql << QStringLiteral("ORDER BY ") + ProductListOrderBy(sortColumn);
    return s;
}

QString ProductListSelect(const QStringList& sql) {
    // Works on a copy, so the caller's statement keeps its order. Only the last line is looked at;
    // an ORDER BY placed earlier would stay.
    QStringList lines = sql;
    if (!lines.isEmpty() && lines.last().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

std::array<double, 4> ProductListStockValueTotals(const QStringList& sql) {
    return ProductListStockValueTotals(sql, CompanyDb());
}

std::array<double, 4> ProductListStockValueTotals(const QStringList& sql, DbConnection& db) {
    // The sums read ossznetto1 to ossznetto4 from the column block, so renaming those aliases
    // breaks this query. COALESCE turns the NULL sum of an empty list into 0.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT COALESCE(sum(ossznetto1), 0), COALESCE(sum(ossznetto2), 0), "
                               "COALESCE(sum(ossznetto3), 0), COALESCE(sum(ossznetto4), 0) FROM (%1) l")
                    .arg(ProductListSelect(sql)));
    std::array<double, 4> totals{0, 0, 0, 0};
    if (q.next())
        for (int i = 0; i < 4; ++i)
            totals[size_t(i)] = q.value(i).toDouble();
    return totals;
}

// The caller has to bind :nincs. The warehouse join is an outer one, so components without a
// warehouse are kept, while the inner joins drop a recipe line when either product has no ARU3
// row, as after a move to the recycle bin.
QStringList ComponentListStatement(const QString& finishedProductCondition) {
    return {
        QStringLiteral("SELECT ak.KESZTERMEKKOD AS KESZTERMEKSORSZAM, k1.ARUKOD AS KESZTERMEKTERMEKKOD, "
                       "k3.MEGNEVEZES AS KESZTERMEKMEGNEVEZES, ak.ALKATRESZKOD AS ALKATRESZSORSZAM,"),
        QStringLiteral(
            "  a1.ARUKOD AS ALKATRESZTERMEKKOD, a3.MEGNEVEZES AS ALKATRESZMEGNEVEZES, ak.MENNYISEG, "
            "COALESCE(r.MEGNEVEZES, :nincs) AS RAKTAR"),
        QStringLiteral("FROM ALKATRESZEK ak LEFT JOIN RAKTAR r ON r.KOD = ak.RAKTAR"),
        QStringLiteral(
            "  JOIN ARU1 k1 ON k1.KOD = ak.KESZTERMEKKOD JOIN ARU3 k3 ON k3.KOD = ak.KESZTERMEKKOD"),
        QStringLiteral("  JOIN ARU1 a1 ON a1.KOD = ak.ALKATRESZKOD JOIN ARU3 a3 ON a3.KOD = ak.ALKATRESZKOD"),
        QStringLiteral("WHERE ") + finishedProductCondition,
        QStringLiteral("ORDER BY ak.KESZTERMEKKOD, ak.ALKATRESZKOD")};
}

QString FinishedProductsOfList(const QStringList& listSql) {
    // Refers to the alias ak, so the result fits ComponentListStatement as its condition. The
    // list's text goes in as an argument and is not scanned again, so percent signs in its LIKE
    // patterns survive.
    return QStringLiteral(
               "ak.KESZTERMEKKOD IN (SELECT l.kod FROM (%1) l WHERE l.kesztermek <> 0 OR l.autogyart <> 0)")
        .arg(ProductListSelect(listSql));
}

} // namespace cv::products
