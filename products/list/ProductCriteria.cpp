// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/ProductCriteria.h"

#include "common/Messages.h"

namespace cv::products {

namespace {

// Resets the product filter's criteria and turns them into SQL conditions with a matching
// description. An empty text criterion adds neither condition nor description line. Conditions are
// appended as fragments ending in AND, so their order does not matter to the SQL, but whoever
// builds the statement has to trim the final AND. The goods, services and finished-product
// switches are combined into one bracketed condition, because a recipe product may count as a
// service.
QString literal(const QString& text) {
    return EscapeSqlText(text, true, true);
}

// The column begins with the typed text (without regard to case), "*" and "?" standing for any
// text and any one character.
void startsWith(QStringList& sql, const QString& column, const QString& text) {
    // Typed ab on A1.ARUKOD becomes UPPER(A1.ARUKOD) LIKE 'AB%' AND. Both values go in through one
    // arg call, so a percent sign followed by a digit in the text is not taken for a placeholder.
    sql << QStringLiteral("UPPER(%1) LIKE '%2%' AND").arg(column, literal(text.toUpper()));
}

// A number typed or chosen in the filter; anything else matches nothing.
QString whole(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    // The parsed number is written back, not the typed text: " 007 " gives 7 and "12x" gives NULL,
    // and a comparison with NULL is never true.
    return ok ? QString::number(n) : QStringLiteral("NULL");
}

} // namespace

void ResetProductCriteria(TAruSzuroAdatok& c) {
    // Groups and warehouses are copied out before the record is overwritten, so a reset clears
    // their check marks but keeps the loaded entries.
    TSzuresCsoportArray groups = c.Csoportok;
    TSzuresCsoportList warehouses = c.Raktarak;
    c = TAruSzuroAdatok{};
    for (TSzuresCsoportList& level : groups)
        for (TSzuresCsoport& g : level)
            g.Kijelolt = false;
    for (TSzuresCsoport& w : warehouses)
        w.Kijelolt = false;
    c.Csoportok = groups;
    c.Raktarak = warehouses;
    c.Szolgaltatas = QStringLiteral("True");
    c.Aru = true;
    c.Receptura = true;
    c.Gyartas = true;
    c.NullasKeszlet = true;
    c.Torolt = false;
    c.Osszetevo = QStringLiteral("True");
    c.ArlistaOszlopok = {1, 2, 3, 4};
}

void AppendProductConditions(const TAruSzuroAdatok& c, QStringList& sql, QStringList& description,
                             bool priceListLine) {
    if (!c.Arukod.isEmpty()) {
        startsWith(sql, QStringLiteral("A1.ARUKOD"), c.Arukod);
        AddFilterDescriptionLine(description, DescribeProductCodeStartsWith(c.Arukod));
    }
    if (!c.NullasKeszlet) {
        // Services stay listed at zero stock, since for them zero does not mean sold out; goods at
        // zero are dropped.
        sql << QStringLiteral("((A2.MENNYISEG <> 0) OR (A2.MENNYISEG = 0 AND A2.SZOLGALTATAS = 1)) AND");
        AddFilterDescriptionLine(description, Msg::MSG_NULLATOL_ELTERO_RAKKESZ.text());
    }
    if (!c.Cikkszam.isEmpty()) {
        startsWith(sql, QStringLiteral("A3.CIKKSZAM"), c.Cikkszam);
        AddFilterDescriptionLine(description, DescribeArticleNumberStartsWith(c.Cikkszam));
    }
    if (!c.Megnevezes.isEmpty()) {
        startsWith(sql, QStringLiteral("A3.MEGNEVEZES"), c.Megnevezes);
        AddFilterDescriptionLine(description, DescribeProductNameStartsWith(c.Megnevezes));
    }
    if (!c.Afa.isEmpty()) {
        sql << QStringLiteral("A2.AFAKOD = '%1' AND").arg(EscapeSqlText(c.Afa, true, false));
        AddFilterDescriptionLine(description, Msg::msgAfaAKovetkezo.text() + QLatin1Char(' ') + c.AfaNev);
    }
    if (!c.Mee.isEmpty()) {
        startsWith(sql, QStringLiteral("A2.MEE"), c.Mee);
        AddFilterDescriptionLine(description, DescribeUnitStartsWith(c.Mee));
    }
    if (!c.OsszetevoKod.isEmpty()) {
        sql << QStringLiteral("A2.KOD IN (SELECT KESZTERMEKKOD FROM ALKATRESZEK WHERE ALKATRESZKOD = %1) AND")
                   .arg(whole(c.OsszetevoKod));
        AddFilterDescriptionLine(description, Msg::frOsszetevo.text() + QLatin1Char(' ') + c.OsszetevoNev);
    }
    if (!c.ArlistaKod.isEmpty() && priceListLine)
        AddFilterDescriptionLine(description, Msg::frArArlistahoz.text() + QLatin1Char(' ') + c.ArlistaNev);
    if (!c.Vamtarifa.isEmpty()) {
        startsWith(sql, QStringLiteral("A2.VTSZ"), c.Vamtarifa);
        AddFilterDescriptionLine(description, DescribeTariffNumberStartsWith(c.Vamtarifa));
    }
    // These two exclusions stand on their own because no goods-or-services condition is added
    // further down when both of those are chosen.
    if (!c.Gyartas)
        sql << QStringLiteral("A2.AUTOGYART = 0 AND");
    if (!c.Receptura)
        sql << QStringLiteral("A2.KESZTERMEK = 0 AND");
    if (c.Osszetevo == QLatin1String("False"))
        sql << QStringLiteral("A2.KOD NOT IN (SELECT ALKATRESZKOD FROM ALKATRESZEK) AND");
    else if (c.Osszetevo == QLatin1String("Csak"))
        sql << QStringLiteral("A2.KOD IN (SELECT ALKATRESZKOD FROM ALKATRESZEK) AND");

    // Goods and services. Recipe products are services with KESZTERMEK 1, so the outer part is what
    // lets them (and the manufactured products) into a goods-only list.
    QString inner, outer;
    // The inner text narrows the goods-or-services test, the outer text adds products beside it;
    // each switch feeds exactly one of the two.
    if (!c.Gyartas)
        inner += QStringLiteral(" AND A2.AUTOGYART = 0");
    if (!c.Receptura)
        inner += QStringLiteral(" AND A2.KESZTERMEK = 0");
    if (c.Gyartas)
        outer += QStringLiteral(" OR (A2.AUTOGYART = 1)");
    if (c.Receptura)
        outer += QStringLiteral(" OR (A2.KESZTERMEK = 1)");
    const bool services = c.Szolgaltatas == QLatin1String("True");
    const bool finished = c.Receptura || c.Gyartas;
    if (c.Aru && !services) {
        // With recipes on and manufacture off this gives ((A2.SZOLGALTATAS = 0 AND A2.AUTOGYART =
        // 0) OR (A2.KESZTERMEK = 1)) AND. The outer brackets keep the OR from reaching into the
        // conditions before and after it.
        sql << QStringLiteral("((A2.SZOLGALTATAS = 0%1)%2) AND").arg(inner, outer);
        AddFilterDescriptionLine(description, Msg::frMindenAru.text());
    } else if (!c.Aru && services) {
        sql << QStringLiteral("((A2.SZOLGALTATAS = 1%1)%2) AND").arg(inner, outer);
        AddFilterDescriptionLine(description, Msg::frMindenSzolgaltatas.text());
    } else if (c.Aru && services) {
        AddFilterDescriptionLine(description, Msg::frMindenAru.text());
        AddFilterDescriptionLine(description, Msg::frMindenSzolgaltatas.text());
    } else {
        // For a SZOLGALTATAS of 0 or 1 the first part is false, so rows come in through the outer
        // part alone; with both finished kinds off as well, such rows are all excluded.
        sql << QStringLiteral("((A2.SZOLGALTATAS <> 1 AND A2.SZOLGALTATAS <> 0%1)%2) AND").arg(inner, outer);
        // Only what the outer part admits is listed: the finished products of the chosen kinds.
        if (finished && c.Osszetevo != QLatin1String("False"))
            AddFilterDescriptionLine(description, Msg::msgCsakKesztermek.text());
    }

    // The branch above adds the same finished-products line only when Osszetevo is not "False", so
    // the description does not get it twice.
    if (finished && c.Osszetevo == QLatin1String("False"))
        AddFilterDescriptionLine(description, Msg::msgCsakKesztermek.text());
    else if (!finished && c.Osszetevo == QLatin1String("True"))
        AddFilterDescriptionLine(description, Msg::msgCsakOsszetevok.text());
    else if (finished && c.Osszetevo == QLatin1String("True"))
        AddFilterDescriptionLine(description, Msg::msgKesztermekekEsOsszetevok.text());
    else if (c.Osszetevo == QLatin1String("Csak"))
        AddFilterDescriptionLine(description, Msg::msgCsakOsszetevok.text());

    AddWordsLikeCondition(c.Megjegyzes, description, sql, QStringLiteral("A2.MEGJEGYZES"));
    AddGroupsCondition(c.Csoportok, sql, QStringLiteral("A2.ACSOP"), false);
    AddCheckedGroupsDescription(c.Csoportok, description, Msg::frCsoportok.text());
}

} // namespace cv::products
