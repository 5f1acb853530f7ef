// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/PriceListQuery.h"

#include "common/SessionState.h"

namespace cv::products {

namespace {

// Builds the price-list print's statement as a list of SQL lines. One pass per column pair
// collects its price columns and the joins they need; the column block, the joins, the filter
// conditions and an optional order then follow in that sequence. Prices are SQL expressions
// wrapped in a rounding call, so amounts are worked out row by row on the server. Aliases carry
// the pair number, which lets two pairs show the same kind without a clash.
QString rounded(const QString& value, const QString& decimals) {
    return QStringLiteral("CAST(Kerekit(CAST(%1 AS numeric), %2) AS double precision)").arg(value, decimals);
}

} // namespace

QStringList BuildPriceListSql(const TAruSzuroAdatok& criteria, const std::array<PriceColumnChoice, 4>& pairs,
                              const QString& sortColumn, QStringList& description) {
    const SessionState& s = Session();
    const QString baseDecimals = QString::number(s.UnitPriceDecimals);
    const QString baseName = EscapeSqlText(s.BaseCurrencyName, true, false);
    const QString vat = QStringLiteral("(1 + COALESCE(AK.KULCS, 0) / 100)");
    QStringList columns, joins;
    for (int n = 1; n <= 4; ++n) {
        const PriceColumnChoice& p = pairs[size_t(n - 1)];
        // A pair of kind 0 keeps these defaults, so its NAR, BAR, CUR and DEC columns exist too
        // and the result has the same shape whatever was picked.
        QString net = QStringLiteral("CAST(0 AS double precision)");
        QString gross = net;
        QString currency = QStringLiteral("CAST('' AS varchar(4))");
        QString decimals = QStringLiteral("0");
        if (p.kind >= 1 && p.kind <= 4) {
            net = rounded(QStringLiteral("COALESCE(A2.NETTO%1, 0)").arg(p.kind), baseDecimals);
            gross = rounded(QStringLiteral("COALESCE(A2.BRUTTO%1, 0)").arg(p.kind), baseDecimals);
            currency = QStringLiteral("CAST('%1' AS varchar(4))").arg(baseName);
            decimals = baseDecimals;
        } else if (p.kind >= 5 && p.kind <= 8) {
            // The slot picks the product's currency price, while n names the join: kind 6 in pair
            // 1 gives slot 2, so V1 is joined on A2.VALUTAKOD2 and the net comes from A2.VNETTO2.
            const int slot = p.kind - 4;
            joins << QStringLiteral("LEFT OUTER JOIN VALUTA V%1 ON V%1.VALUTAKOD = A2.VALUTAKOD%2")
                         .arg(n)
                         .arg(slot);
            decimals = QStringLiteral("COALESCE(V%1.KEGYSEGAR, 0)").arg(n);
            net = rounded(QStringLiteral("COALESCE(A2.VNETTO%1, 0)").arg(slot), decimals);
            // Gross starts from the unrounded net. At 0 decimals and a factor of 1.27, a net of
            // 100.4 shows as 100 and its gross as 128, while 100 * 1.27 would give 127.
            gross = rounded(QStringLiteral("COALESCE(A2.VNETTO%1, 0) * %2").arg(slot).arg(vat), decimals);
            currency = QStringLiteral("V%1.VALUTANEM").arg(n);
        } else if (p.kind >= 9) {
            // The list id stands in the ON clause, so a product missing from the price list stays
            // in the print with price 0. L has to come before LV, whose join refers to it.
            joins << QStringLiteral(
                         "LEFT OUTER JOIN ARUARLISTA AL%1 ON AL%1.ARUKOD = A1.KOD AND AL%1.ARLISTAKOD = %2")
                         .arg(n)
                         .arg(p.priceListId)
                  << QStringLiteral("LEFT OUTER JOIN ARLISTA L%1 ON L%1.KOD = %2").arg(n).arg(p.priceListId)
                  << QStringLiteral("LEFT OUTER JOIN VALUTA LV%1 ON LV%1.VALUTAKOD = L%1.VALUTAKOD").arg(n);
            decimals = QStringLiteral("COALESCE(LV%1.KEGYSEGAR, 0)").arg(n);
            net = rounded(QStringLiteral("COALESCE(AL%1.EGYSEGAR, 0)").arg(n), decimals);
            gross = rounded(QStringLiteral("COALESCE(AL%1.EGYSEGAR, 0) * %2").arg(n).arg(vat), decimals);
            currency = QStringLiteral("LV%1.VALUTANEM").arg(n);
        }
        columns << QStringLiteral("  %1 AS NAR%2, %3 AS BAR%2, %4 AS CUR%2, %5 AS DEC%2")
                       .arg(net)
                       .arg(n)
                       .arg(gross, currency, decimals);
    }
    QStringList sql{
        QStringLiteral("SELECT A1.KOD, A1.ARUKOD, A3.MEGNEVEZES, A3.MEGNEVEZES1, A3.MEGNEVEZES2, "
                       "A3.MEGNEVEZES3, A3.MEGNEVEZES4, A3.MEGNEVEZES5, A3.CIKKSZAM, A2.MENNYISEG, A2.MEE, "
                       "A3.MEE1, A3.MEE2, A3.MEE3, A3.MEE4, A3.MEE5, A2.VTSZ, AK.BETUKOD, A2.SULY, "
                       "A2.SZOLGALTATAS, A2.KESZTERMEK, A2.AUTOGYART, AK.KULCS,")};
    sql << columns.join(QStringLiteral(",\n"));
    sql << QStringLiteral("FROM ARU1 A1 LEFT OUTER JOIN ARU2 A2 ON A2.KOD = A1.KOD "
                          "LEFT OUTER JOIN ARU3 A3 ON A3.KOD = A1.KOD "
                          "LEFT OUTER JOIN AFAKULCS AK ON AK.KOD = A2.AFAKOD")
        << joins;
    // This first condition keeps the list from being empty, so last() below needs no check; with
    // no other filter the chop leaves A1.HELY = 'A'.
    QStringList conditions{QStringLiteral("A1.HELY = 'A' AND")};
    AppendProductConditions(criteria, conditions, description, false);
    FinishFilterDescription(description);
    conditions.last().chop(4);
    sql << QStringLiteral("WHERE") << conditions;
    // Comparing with fixed names keeps other text out of the statement; an unknown column leaves
    // the result unordered.
    if (sortColumn == QLatin1String("KOD") || sortColumn == QLatin1String("ARUKOD"))
        sql << QStringLiteral("ORDER BY A1.") + sortColumn;
    else if (sortColumn == QLatin1String("MEGNEVEZES") || sortColumn == QLatin1String("CIKKSZAM"))
        sql << QStringLiteral("ORDER BY A3.") + sortColumn;
    else if (sortColumn == QLatin1String("MENNYISEG"))
        sql << QStringLiteral("ORDER BY A2.MENNYISEG");
    return sql;
}

} // namespace cv::products
