// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/minimum/MinimumStockQuery.h"

#include "common/Messages.h"

namespace cv {

namespace {

// Builds the SELECT of the minimum-stock list as a list of lines: fixed columns and joins, a WHERE
// narrowed by the criteria that are filled in, and the ORDER BY last. For a criterion, Sql adds
// the condition and its line in the filter description together, so the printed description
// matches what was asked. orderBy and range supply the sort expression and the text of a number
// range. Nothing is kept between calls. Tminkeszletform relies on the ORDER BY being the last
// line, because it drops that line to total the whole list.
QString orderBy(const QString& order) {
    if (order == QLatin1String("Megnevezes"))
        return QStringLiteral("ARU3.MEGNEVEZES");
    if (order == QLatin1String("Mennyiseg"))
        return QStringLiteral("ARU2.MENNYISEG DESC");
    if (order == QLatin1String("Minmennyiseg") || order == QLatin1String("MinMennyiseg"))
        return QStringLiteral("ARU2.MINMENNYISEG DESC");
    if (order == QLatin1String("Kulon"))
        return QStringLiteral("ARU2.MINMENNYISEG - ARU2.MENNYISEG DESC");
    if (order == QLatin1String("Mee"))
        return QStringLiteral("ARU2.MEE");
    return QStringLiteral("ARU1.ARUKOD");
}

// Either end may be empty: the parts are collected first and joined afterwards, so an open end
// leaves no stray space.
QString range(const QString& from, const QString& to) {
    QStringList parts;
    if (!from.isEmpty())
        parts << Msg::frTol.format(from);
    if (!to.isEmpty())
        parts << Msg::frIg.format(to);
    return parts.join(QLatin1Char(' '));
}

} // namespace

// params is emptied first, so a map can be used again; description may be null. An order name that
// orderBy does not know sorts by ARU1.ARUKOD.
QStringList MinimumStockQuery::Sql(const MinimumStockCriteria& k, const QString& order, QVariantMap& params,
                                   QStringList* description) {
    params.clear();
    QStringList d;
    QStringList sql{
        QStringLiteral(
            "SELECT ARU1.KOD AS Kod, ARU1.ARUKOD AS AruKod, ARU3.MEGNEVEZES AS Megnevezes, ARU2.MENNYISEG AS "
            "Mennyiseg, ARU2.MINMENNYISEG AS MinMennyiseg, ARU2.MINMENNYISEG - ARU2.MENNYISEG AS Kulon, "
            "ARU2.OPTMENNYISEG AS optmennyiseg, ARU2.MEE AS Mee"),
        QStringLiteral("FROM ARU2 JOIN ARU3 ON ARU3.KOD = ARU2.KOD JOIN ARU1 ON ARU1.KOD = ARU2.KOD"),
        QStringLiteral("WHERE ARU2.SZOLGALTATAS = 0 AND ARU2.MENNYISEG < ARU2.MINMENNYISEG AND")};
    // A condition goes in with a trailing AND, so the next can follow without knowing whether it
    // is the first. name has to be the placeholder without its colon: ":mee" goes with "mee".
    const auto add = [&](const QString& condition, const char* name, const QVariant& value) {
        sql << condition + QStringLiteral(" AND");
        params.insert(QString::fromLatin1(name), value);
    };
    // The product code is bound without an added %, unlike the article number, name, unit and
    // tariff number, which match beginnings: the name "csavar" is bound as CSAVAR%. Column and
    // value are both upper-cased, so case does not matter.
    if (!k.productCode.isEmpty()) {
        add(QStringLiteral("upper(ARU1.ARUKOD) LIKE :arukod"), "arukod",
            EscapeSqlText(k.productCode, false, true).toUpper());
        AddFilterDescriptionLine(d, DescribeProductCodeStartsWith(k.productCode));
    }
    if (!k.articleNumber.isEmpty()) {
        add(QStringLiteral("upper(ARU3.CIKKSZAM) LIKE :cikkszam"), "cikkszam",
            EscapeSqlText(k.articleNumber, false, true).toUpper() + QLatin1Char('%'));
        AddFilterDescriptionLine(d, DescribeArticleNumberStartsWith(k.articleNumber));
    }
    if (!k.name.isEmpty()) {
        add(QStringLiteral("upper(ARU3.MEGNEVEZES) LIKE :megnevezes"), "megnevezes",
            EscapeSqlText(k.name, false, true).toUpper() + QLatin1Char('%'));
        AddFilterDescriptionLine(d, DescribeDescriptionStartsWith(k.name));
    }
    if (!k.vatCode.isEmpty()) {
        add(QStringLiteral("ARU2.AFAKOD = :afakod"), "afakod", k.vatCode);
        AddFilterDescriptionLine(d, DescribeVatFilter(k.vatName));
    }
    if (!k.unit.isEmpty()) {
        add(QStringLiteral("upper(ARU2.MEE) LIKE :mee"), "mee",
            EscapeSqlText(k.unit, false, true).toUpper() + QLatin1Char('%'));
        AddFilterDescriptionLine(d, DescribeUnitStartsWith(k.unit));
    }
    // A key of 0, the default, means that no component was chosen.
    if (k.componentKey > 0) {
        add(QStringLiteral("ARU2.KOD IN (SELECT KESZTERMEKKOD FROM ALKATRESZEK WHERE ALKATRESZKOD = "
                           "CAST(:osszetevo AS int))"),
            "osszetevo", k.componentKey);
        AddFilterDescriptionLine(d, Msg::frOsszetevo.text() + QLatin1Char(' ') + k.componentName);
    }
    if (!k.customsCode.isEmpty()) {
        add(QStringLiteral("upper(ARU2.VTSZ) LIKE :vtsz"), "vtsz",
            EscapeSqlText(k.customsCode, false, true).toUpper() + QLatin1Char('%'));
        AddFilterDescriptionLine(d, DescribeTariffNumberStartsWith(k.customsCode));
    }
    // from and to refer to the strings of the criteria instead of copying them, so an entry is
    // good only while k lives.
    struct Ledger {
        const char* column;
        const QString& from;
        const QString& to;
        const MessageConstant* label;
    };
    const Ledger ledgers[] = {{"fokszamkibelfold", k.domesticFrom, k.domesticTo, &Msg::frBelfoldiErtFokSzam},
                              {"fokszamkikulfold", k.foreignFrom, k.foreignTo, &Msg::frKulfoldiErtFokSzam},
                              {"fokszambe", k.purchaseFrom, k.purchaseTo, &Msg::frBeszerzFokSzam}};
    // The ends are independent: only a lower end on fokszambe gives ARU2.fokszambe >=
    // :fokszambe_tol and no upper condition. The suffixes _tol and _ig keep the two placeholders
    // of a column apart.
    for (const Ledger& l : ledgers) {
        const QString column = QString::fromLatin1(l.column);
        if (!l.from.isEmpty())
            add(QStringLiteral("ARU2.%1 >= :%1_tol").arg(column),
                (column + QStringLiteral("_tol")).toLatin1().constData(), l.from);
        if (!l.to.isEmpty())
            add(QStringLiteral("ARU2.%1 <= :%1_ig").arg(column),
                (column + QStringLiteral("_ig")).toLatin1().constData(), l.to);
        if (!l.from.isEmpty() || !l.to.isEmpty())
            AddFilterDescriptionLine(d, l.label->text() + QLatin1Char(' ') + range(l.from, l.to));
    }
    if (!k.remarkWords.isEmpty())
        AddWordsLikeCondition(k.remarkWords, d, sql, QStringLiteral("ARU2.MEGJEGYZES"));
    if (!NoneCheckedInGroups(k.groups)) {
        AddGroupsCondition(k.groups, sql, QStringLiteral("ARU2.ACSOP"), false);
        AddCheckedGroupsDescription(k.groups, d, Msg::frCsoportok.text());
    }
    // The last condition's AND goes.
    QString& last = sql.last();
    // Without criteria this cuts the AND that closes the fixed WHERE line. The ending with the
    // space is tested first, since such a string also ends in plain AND.
    if (last.endsWith(QStringLiteral(" AND")))
        last.chop(4);
    else if (last.endsWith(QStringLiteral("AND")))
        last.chop(3);
    sql << QStringLiteral("ORDER BY ") + orderBy(order);
    FinishFilterDescription(d);
    if (description)
        *description = d;
    return sql;
}

} // namespace cv
