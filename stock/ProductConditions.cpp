// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/ProductConditions.h"

#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/Messages.h"

namespace cv {

namespace {

// Turns product filter criteria into SQL conditions, their bound parameters and description lines.
// A criterion left empty is skipped, so it does not narrow the list. The pattern and language
// column helpers above the main function build the pieces that conditions and name columns are
// made of.
QString prefix(const QString& text) {
    return BeginsWithPattern(text);
}

} // namespace

// "*" and "?" stand for any text and any one character.
QString BeginsWithPattern(const QString& text) {
    // The percent sign is added after the escaping, so it stays a wildcard: "ab" becomes "AB%".
    // The upper case matches the upper() around the columns compared with it.
    return EscapeSqlText(text.toUpper(), false, true) + QLatin1Char('%');
}

QString LanguageColumn(const QString& column) {
    const int n = CurrentLanguageNumber();
    // For language number 2, "rs.resznev" becomes coalesce(nullif(rs.resznev2, ''), rs.resznev):
    // nullif makes an empty translation null, so coalesce falls back to the plain column. Number 1
    // or lower needs no fallback.
    return n <= 1 ? column : QStringLiteral("coalesce(nullif(%1%2, ''), %1)").arg(column).arg(n);
}

QString LanguageNameColumn(const QString& alias) {
    return LanguageColumn(alias + QStringLiteral(".MEGNEVEZES"));
}

void AppendBoundProductConditions(const products::TAruSzuroAdatok& c, QStringList& sql, QVariantMap& params,
                                  QStringList& description) {
    if (!c.Arukod.isEmpty()) {
        sql << QStringLiteral("upper(A1.ARUKOD) LIKE :arukodminta AND");
        // Unlike prefix(), this adds no percent sign: "ab1" finds just the code AB1 in either
        // case, and a longer code needs a typed "*".
        params.insert(QStringLiteral("arukodminta"), EscapeSqlText(c.Arukod.toUpper(), false, true));
        const bool wildcards = c.Arukod.contains(QLatin1Char('*')) || c.Arukod.contains(QLatin1Char('?'));
        AddFilterDescriptionLine(description, wildcards
                                                  ? DescribeProductCodeStartsWith(c.Arukod)
                                                  : Msg::frTermekKod.text() + QLatin1Char(' ') + c.Arukod);
    }
    if (!c.Cikkszam.isEmpty()) {
        sql << QStringLiteral("upper(A3.CIKKSZAM) LIKE :cikkszam AND");
        params.insert(QStringLiteral("cikkszam"), prefix(c.Cikkszam));
        AddFilterDescriptionLine(description, DescribeArticleNumberStartsWith(c.Cikkszam));
    }
    if (!c.Megnevezes.isEmpty()) {
        sql << QStringLiteral("upper(A3.MEGNEVEZES) LIKE :megnevezes AND");
        params.insert(QStringLiteral("megnevezes"), prefix(c.Megnevezes));
        AddFilterDescriptionLine(description, DescribeDescriptionStartsWith(c.Megnevezes));
    }
    if (!c.Afa.isEmpty()) {
        sql << QStringLiteral("A2.AFAKOD = :afakod AND");
        params.insert(QStringLiteral("afakod"), c.Afa);
        AddFilterDescriptionLine(description, DescribeVatFilter(c.AfaNev));
    }
    if (!c.Mee.isEmpty()) {
        sql << QStringLiteral("upper(A2.MEE) LIKE :mee AND");
        params.insert(QStringLiteral("mee"), prefix(c.Mee));
        AddFilterDescriptionLine(description, DescribeUnitStartsWith(c.Mee));
    }
    if (!c.OsszetevoKod.isEmpty()) {
        // Keeps a product when ALKATRESZEK has a row that pairs it with the chosen component; IN
        // avoids repeating a product that has several such rows.
        sql << QStringLiteral("A2.KOD IN (SELECT KESZTERMEKKOD FROM ALKATRESZEK WHERE ALKATRESZKOD = "
                              ":osszetevo) AND");
        params.insert(QStringLiteral("osszetevo"), c.OsszetevoKod.toInt());
        AddFilterDescriptionLine(description, Msg::frOsszetevo.text() + QLatin1Char(' ') + c.OsszetevoNev);
    }
    if (!c.Vamtarifa.isEmpty()) {
        sql << QStringLiteral("upper(A2.VTSZ) LIKE :vtsz AND");
        params.insert(QStringLiteral("vtsz"), prefix(c.Vamtarifa));
        AddFilterDescriptionLine(description, DescribeTariffNumberStartsWith(c.Vamtarifa));
    }
    const struct {
        const char* column;
        const MessageConstant* caption;
    } accounts[] = {{"FOKSZAMKIBELFOLD", &Msg::frBelfoldiErtFokSzam},
                    {"FOKSZAMKIKULFOLD", &Msg::frKulfoldiErtFokSzam},
                    {"FOKSZAMBE", &Msg::frBeszerzFokSzam}};
    for (int i = 0; i < 3; ++i) {
        // The bounds lie in pairs, from before to: entries 0 and 1 belong to the first account
        // column, 2 and 3 to the second, 4 and 5 to the third.
        const QString& from = c.Fokszamok[size_t(2 * i)];
        const QString& to = c.Fokszamok[size_t(2 * i + 1)];
        const QString column = QLatin1String(accounts[i].column);
        if (!from.isEmpty()) {
            // The placeholder and the parameter key are both built from the lower-case column name
            // and must stay alike: FOKSZAMBE gives :fokszambetol here and :fokszambeig for the
            // upper bound. Both bounds are inclusive, and either may stand alone.
            sql << QStringLiteral("A2.%1 >= :%2tol AND").arg(column, column.toLower());
            params.insert(column.toLower() + QStringLiteral("tol"), from);
        }
        if (!to.isEmpty()) {
            sql << QStringLiteral("A2.%1 <= :%2ig AND").arg(column, column.toLower());
            params.insert(column.toLower() + QStringLiteral("ig"), to);
        }
        if (!from.isEmpty() || !to.isEmpty())
            AddFilterDescriptionLine(description, accounts[i].caption->text() + QLatin1Char(' ') +
                                                      DescribeFromToRange(from, to));
    }
    // This helper takes the description before the SQL, the reverse of this function's own order;
    // both are string lists, so swapped arguments would still compile.
    AddWordsLikeCondition(c.Megjegyzes, description, sql, QStringLiteral("A2.MEGJEGYZES"));
}

} // namespace cv
