// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferListQuery.h"

#include "orders/DepartmentJobColumns.h"
#include "orders/OrderItemLabels.h"

#include "common/Messages.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// The customer is the first line of the address, whichever line break the address uses.
const QString kCustomer =
    QStringLiteral("split_part(replace(COALESCE(AA.EGYEDICIM, ''), chr(13), ''), chr(10), 1)");

// Language 1 uses the column without a suffix; language 3, for instance, gives
// AAMRCSOP.MEGNEVEZES3.
QString groupColumn(int language) {
    return language > 1 ? QStringLiteral("AAMRCSOP.MEGNEVEZES%1").arg(language)
                        : QStringLiteral("AAMRCSOP.MEGNEVEZES");
}

// A LIKE pattern of the beginning the user typed: "*" any text, "?" one character, the rest literal.
QString prefixPattern(const QString& text) {
    // Typed " abc " becomes "ABC%". The text is upper-cased here because the conditions compare it
    // with UPPER(...) of the column; the closing percent sign is added after escaping so that it
    // stays a wildcard.
    return EscapeSqlText(text.trimmed(), false, true).toUpper() + QLatin1Char('%');
}

// Checked codes 3 and 7 give "3,7". The codes are integers, so the result can go into the SQL text
// without binding. With nothing checked it is empty, and the caller must then leave the condition
// out, since "IN ()" is not valid SQL.
QString checkedCodes(const TSzuresCsoportList& list) {
    QStringList codes;
    for (const TSzuresCsoport& g : list)
        if (g.Kijelolt)
            codes << QString::number(g.Kod);
    return codes.join(QLatin1Char(','));
}

// The WHERE lines of the criteria (each line a condition joined by AND).
QStringList conditions(const TAjanlatSzuroadatok& k, const QDate& today, QVariantMap& params, QStringList* d,
                       const OfferListTexts& t) {
    QStringList where;
    // Adds up to two conditions for one date column; either end may be open. The name prefix keeps
    // the parameters of the three date filters apart (keltTol, ervenyesTol, aktivalasTol). A range
    // of 1 to 31 March becomes ">= 1 March" and "< 1 April", so a time of day on the 31st still
    // matches.
    auto dates = [&](const QDate& from, const QDate& to, const char* column, const char* name,
                     const QString& label) {
        const QString c = QString::fromLatin1(column);
        const QString n = QString::fromLatin1(name);
        if (from.isValid()) {
            where << QStringLiteral("%1 >= CAST(:%2Tol AS date)").arg(c, n);
            params.insert(n + QStringLiteral("Tol"), from.toString(Qt::ISODate));
        }
        if (to.isValid()) {
            // The last day counts whole.
            where << QStringLiteral("%1 < CAST(:%2Ig AS date) + 1").arg(c, n);
            params.insert(n + QStringLiteral("Ig"), to.toString(Qt::ISODate));
        }
        if (d && (from.isValid() || to.isValid()))
            AddFilterDescriptionLine(*d, label.trimmed() + QLatin1Char(' ') + DescribeDateRange(from, to));
    };
    dates(k.IssuedFrom, k.IssuedTo, "AA.KELT", "kelt", t.issued);
    dates(k.ValidFrom, k.ValidTo, "AA.ERVENYES", "ervenyes", t.valid);
    dates(k.ActivatedFrom, k.ActivatedTo, "AA.AKTIVALAS", "aktivalas", t.activated);
    // Zero means no limit, and each end works alone: from 100 with no upper number lists KOD 100
    // and everything above it.
    if (k.RegNumberFrom != 0) {
        where << QStringLiteral("AA.KOD >= :iktatotol");
        params.insert(QStringLiteral("iktatotol"), k.RegNumberFrom);
    }
    if (k.RegNumberTo != 0) {
        where << QStringLiteral("AA.KOD <= :iktatoig");
        params.insert(QStringLiteral("iktatoig"), k.RegNumberTo);
    }
    if (d && (k.RegNumberFrom != 0 || k.RegNumberTo != 0))
        AddFilterDescriptionLine(*d, t.number + QLatin1Char(' ') +
                                         DescribeNumberRange(k.RegNumberFrom, k.RegNumberTo));
    // The prefix is compared with identifier and year joined by a slash, so "ab12/20" finds
    // identifier AB12 of the year 2024.
    if (!k.IdentifierPrefix.trimmed().isEmpty()) {
        where << QStringLiteral(
            "UPPER(TRIM(AA.AZONOSITO) || '/' || CAST(AA.EVSZAM AS varchar)) LIKE :azonosito");
        params.insert(QStringLiteral("azonosito"), prefixPattern(k.IdentifierPrefix));
        if (d)
            AddFilterDescriptionLine(*d, DescribeIdNumberStartsWith(k.IdentifierPrefix.trimmed()));
    }
    // The offer's lines are the KONYV rows with MOZGASKOD 'J' whose BIZONYLATSZAM is the offer's
    // KOD, hence the cast to text. IN keeps one row per offer however many of its lines match; a
    // join would repeat the offer and inflate the totals.
    if (k.ProductId != 0) {
        where << QStringLiteral(
            "CAST(AA.KOD AS varchar) IN (SELECT BIZONYLATSZAM FROM KONYV WHERE MOZGASKOD = 'J' AND "
            "KONYV.ARUKOD = :arusorszam)");
        params.insert(QStringLiteral("arusorszam"), k.ProductId);
        if (d)
            AddFilterDescriptionLine(*d, Msg::frAruSorszam.text() + QLatin1Char(' ') +
                                             QString::number(k.ProductId));
    }
    // The name and code prefixes count only while no product is chosen; once ProductChosen is set,
    // both are ignored and only ProductId can narrow the list by a single product.
    if (!k.ProductNamePrefix.trimmed().isEmpty() && !k.ProductChosen) {
        where << QStringLiteral(
            "CAST(AA.KOD AS varchar) IN (SELECT KONYV.BIZONYLATSZAM FROM KONYV JOIN KONYV2 ON "
            "KONYV.SORSZAM = KONYV2.SORSZAM WHERE KONYV.MOZGASKOD = 'J' AND "
            "UPPER(KONYV2.ARUMEGNEVEZES) LIKE :arunev)");
        params.insert(QStringLiteral("arunev"), prefixPattern(k.ProductNamePrefix));
        if (d)
            AddFilterDescriptionLine(*d, DescribeProductNameStartsWith(k.ProductNamePrefix.trimmed()));
    }
    if (!k.ProductCodePrefix.trimmed().isEmpty() && !k.ProductChosen) {
        where << QStringLiteral(
            "CAST(AA.KOD AS varchar) IN (SELECT KONYV.BIZONYLATSZAM FROM KONYV JOIN ARU1 ON "
            "KONYV.ARUKOD = ARU1.KOD WHERE KONYV.MOZGASKOD = 'J' AND UPPER(ARU1.ARUKOD) LIKE "
            ":arukod)");
        params.insert(QStringLiteral("arukod"), prefixPattern(k.ProductCodePrefix));
        if (d)
            AddFilterDescriptionLine(*d, DescribeProductCodeStartsWith(k.ProductCodePrefix.trimmed()));
    }
    // A chosen customer is matched by code, and the name then serves the description only. The
    // name prefix filters when no customer is chosen. A chosen customer with code 0 adds no
    // condition.
    if (k.CustomerChosen && k.CustomerCode != 0) {
        where << QStringLiteral("AA.UGYFELKOD = :ugyfelkod");
        params.insert(QStringLiteral("ugyfelkod"), k.CustomerCode);
        if (d) {
            AddFilterDescriptionLine(*d, Msg::frUgyfelKod.text() + QLatin1Char(' ') +
                                             QString::number(k.CustomerCode));
            AddFilterDescriptionLine(*d, DescribeCustomerNameStartsWith(k.CustomerNamePrefix.trimmed()));
        }
    } else if (!k.CustomerChosen && !k.CustomerNamePrefix.trimmed().isEmpty()) {
        where << QStringLiteral("UPPER(%1) LIKE :ugyfelnev").arg(kCustomer);
        params.insert(QStringLiteral("ugyfelnev"), prefixPattern(k.CustomerNamePrefix));
        if (d)
            AddFilterDescriptionLine(*d, DescribeCustomerNameStartsWith(k.CustomerNamePrefix.trimmed()));
    }
    // The pair filters only when exactly one flag is set; both on and both off list the same
    // offers. An offer whose ERVENYES is today still counts as valid, and one without that date
    // matches neither half.
    if (k.ShowValid != k.ShowExpired) {
        where << (k.ShowValid ? QStringLiteral("AA.ERVENYES >= CAST(:ma AS date)")
                              : QStringLiteral("AA.ERVENYES < CAST(:ma AS date)"));
        params.insert(QStringLiteral("ma"), today.toString(Qt::ISODate));
        if (d)
            AddFilterDescriptionLine(*d, k.ShowValid ? t.active : t.expired);
    }
    if (k.DepartmentCode != 0) {
        where << QStringLiteral("AA.RESZLEGSZAM = :reszlegszam");
        params.insert(QStringLiteral("reszlegszam"), k.DepartmentCode);
        if (d)
            AddFilterDescriptionLine(*d, Msg::frReszlegszam.text() + QLatin1Char(' ') + k.DepartmentName);
    }
    if (k.JobNumberCode != 0) {
        where << QStringLiteral("AA.MUNKASZAM = :munkaszam");
        params.insert(QStringLiteral("munkaszam"), k.JobNumberCode);
        if (d)
            AddFilterDescriptionLine(*d, Msg::frMunkaszam.text() + QLatin1Char(' ') + k.JobNumberName);
    }
    if (k.ShowVoided != k.ShowNormal) {
        where << (k.ShowVoided ? QStringLiteral("AA.RONTOTT = 1") : QStringLiteral("AA.RONTOTT = 0"));
        if (d)
            AddFilterDescriptionLine(*d, k.ShowVoided ? t.voided : t.normal);
    }
    // A MEGRENDELES of NULL counts like 0, so such an offer is open; any other value makes it
    // closed.
    if (k.ShowClosed != k.ShowOpen) {
        where << (k.ShowClosed ? QStringLiteral("COALESCE(AA.MEGRENDELES, 0) <> 0")
                               : QStringLiteral("COALESCE(AA.MEGRENDELES, 0) = 0"));
        if (d)
            AddFilterDescriptionLine(*d, k.ShowClosed ? t.closed : t.open);
    }
    const QString offerGroups = checkedCodes(k.OfferGroups);
    if (!offerGroups.isEmpty()) {
        where << QStringLiteral("AA.CSOPKOD IN (%1)").arg(offerGroups);
        if (d)
            AddCheckedItemsDescription(k.OfferGroups, *d, t.groups + QLatin1Char(' '));
    }
    // Lines with a nonzero REJTETT do not bring their offer into the list here, unlike in the
    // product name and code filters above, which don't look at that column.
    if (!NoneCheckedInGroups(k.ProductGroups)) {
        QStringList groups;
        AddGroupsConditionToList(k.ProductGroups, groups, QStringLiteral("ARU2.ACSOP"));
        where << QStringLiteral(
                     "CAST(AA.KOD AS varchar) IN (SELECT KONYV.BIZONYLATSZAM FROM KONYV JOIN KONYV2 ON "
                     "KONYV.SORSZAM = KONYV2.SORSZAM WHERE KONYV2.REJTETT = 0 AND KONYV.MOZGASKOD = 'J' AND "
                     "KONYV.ARUKOD IN (SELECT ARU2.KOD FROM ARU2 WHERE %1))")
                     .arg(groups.join(QLatin1Char(' ')));
        if (d)
            AddCheckedGroupsDescription(k.ProductGroups, *d, Msg::frTermekcsoportok.text());
    }
    // The customer is taken from CEL of the offer's KONYV lines, not from AA.UGYFELKOD, so an
    // offer without such lines drops out as soon as a customer group is checked.
    if (!NoneCheckedInGroups(k.CustomerGroups)) {
        QStringList groups;
        AddGroupsConditionToList(k.CustomerGroups, groups, QStringLiteral("UGYFEL2.UCSOP"));
        where << QStringLiteral(
                     "CAST(AA.KOD AS varchar) IN (SELECT KONYV.BIZONYLATSZAM FROM KONYV WHERE "
                     "KONYV.MOZGASKOD = 'J' AND KONYV.CEL IN (SELECT UGYFEL2.KOD FROM UGYFEL2 WHERE %1))")
                     .arg(groups.join(QLatin1Char(' ')));
        if (d)
            AddCheckedGroupsDescription(k.CustomerGroups, *d, Msg::frUgyfelcsoportok.text());
    }
    // Currencies are matched by name, not by the list item's code; the subquery turns each name
    // into every VALUTAKOD that carries it in VALUTA.
    QStringList currencies;
    for (const TSzuresCsoport& c : k.Currencies)
        if (c.Kijelolt)
            currencies << c.Megnevezes;
    if (!currencies.isEmpty()) {
        where << QStringLiteral(
            "AA.VALUTAKOD IN (SELECT VALUTAKOD FROM VALUTA WHERE VALUTANEM = ANY (CAST(:valutak "
            "AS varchar[])))");
        // All names travel in one bound parameter as a PostgreSQL array literal: EUR and HUF give
        // {"EUR","HUF"}. Backslashes must be doubled before the quotes are escaped; in the other
        // order the backslash put before a quote would be doubled too and the quote would end the
        // element early.
        QStringList quoted;
        for (QString c : std::as_const(currencies))
            quoted << QLatin1Char('"') +
                          c.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
                              .replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
                          QLatin1Char('"');
        params.insert(QStringLiteral("valutak"),
                      QLatin1Char('{') + quoted.join(QLatin1Char(',')) + QLatin1Char('}'));
        if (d)
            AddCheckedItemsDescription(k.Currencies, *d, Msg::frValutanemek.text() + QLatin1Char(' '));
    }
    return where;
}

// Shared by the list, the totals and the labels, so the aliases used in the conditions and the
// sort expressions hold in each. The TIPUS test belongs in the ON clause: in WHERE it would drop
// the offers that have no group.
const char* kFrom =
    "FROM ARAJANLAT AA LEFT JOIN AAMRCSOP ON AA.CSOPKOD = AAMRCSOP.KOD AND AAMRCSOP.TIPUS = 0 "
    "LEFT JOIN SZALLITOTORZS SZT ON AA.SZALLITOKOD = SZT.SORSZAM";

} // namespace

// The lists are copied first because assigning a default object empties them; the copies then go
// back with their checks removed.
void TAjanlatSzuroadatok::Reset() {
    const TSzuresCsoportArray products = ProductGroups;
    const TSzuresCsoportArray customers = CustomerGroups;
    const TSzuresCsoportList currencies = Currencies;
    const TSzuresCsoportList offers = OfferGroups;
    *this = TAjanlatSzuroadatok{};
    // Takes the list by value, so it unchecks and returns its own copy; codes and names stay as
    // they were.
    auto clear = [](TSzuresCsoportList list) {
        for (TSzuresCsoport& g : list)
            g.Kijelolt = false;
        return list;
    };
    for (int i = 0; i < 3; ++i) {
        ProductGroups[i] = clear(products[i]);
        CustomerGroups[i] = clear(customers[i]);
    }
    Currencies = clear(currencies);
    OfferGroups = clear(offers);
}

// Gives an SQL expression over the table aliases, to be used after ORDER BY; SortColumn gives the
// matching result column name. Number leaves the switch and gets AA.KOD from the last line.
QString OfferListQuery::OrderExpression(OfferSort sort, int language) {
    switch (sort) {
    case OfferSort::Number:
        break;
    case OfferSort::Identifier:
        return QStringLiteral("AA.AZONOSITO");
    case OfferSort::Issued:
        return QStringLiteral("AA.KELT");
    case OfferSort::Valid:
        return QStringLiteral("AA.ERVENYES");
    case OfferSort::Activated:
        return QStringLiteral("AA.AKTIVALAS");
    case OfferSort::Customer:
        // The same expression that the select list names UGYFEL, so the rows are ordered by the
        // customer text they show.
        return kCustomer;
    case OfferSort::Net:
        return QStringLiteral("AA.NETTO");
    case OfferSort::Vat:
        // The table holds no VAT column: the list's own VAT, gross minus net.
        return QStringLiteral("(AA.BRUTTO - AA.NETTO)");
    case OfferSort::Gross:
        return QStringLiteral("AA.BRUTTO");
    case OfferSort::Group:
        return groupColumn(language);
    }
    return QStringLiteral("AA.KOD");
}

// The enum value is the index, so this array must keep the order of OfferSort: Vat is 7 and gives
// AFAERTEK. A new sort has to be inserted at the same position in both.
QString OfferListQuery::SortColumn(OfferSort sort) {
    static const char* columns[] = {"KOD",    "AZONOSITO", "KELT",     "ERVENYES", "AKTIVALAS",
                                    "UGYFEL", "NETTO",     "AFAERTEK", "BRUTTO",   "CSOPORT"};
    return QString::fromLatin1(columns[int(sort)]);
}

// Builds the select list, joins, conditions and order as separate lines. Values are added to
// params without clearing it first, so the caller should pass an empty map.
QStringList OfferListQuery::Sql(const TAjanlatSzuroadatok& criteria, OfferSort sort, int language,
                                const QDate& today, QVariantMap& params, QStringList* description,
                                const OfferListTexts& texts) {
    QStringList sql;
    sql << QStringLiteral("SELECT AA.KOD, AA.AZONOSITO, AA.EVSZAM, AA.KELT, AA.VALUTANEM,")
        << kCustomer + QStringLiteral(" AS UGYFEL, AA.FELSOSZOVEG, AA.ALSOSZOVEG,")
        << QStringLiteral(
               "AA.ERVENYES, AA.AKTIVALAS, AA.NETTO, AA.BRUTTO, AA.VALUTANETTO, AA.BRUTTO - AA.NETTO AS "
               "AFAERTEK, AA.VALUTABRUTTO, AA.VALUTAKOD, AA.VALUTABRUTTO - AA.VALUTANETTO AS VALUTAAFAERTEK,")
        << QStringLiteral(
               "AA.RONTOTT, AA.MEGRENDELES, AA.EGYEDICIM, SZT.LEIRAS, AA.KBRUTTO, AA.KVBRUTTO, AA.KAFA,")
        << groupColumn(language) + QStringLiteral(" AS CSOPORT,")
        << QStringLiteral(
               "AA.KNETTO, AA.KEGYSEGAR, AA.KMENNYISEG, AA.UGYFELKOD, AA.ATVEZETVE, AA.SABLONKOD AS "
               "NYOMTATASISABLON, AA.RAKTARKOD, AA.AFANELKUL, AA.RESZLEGSZAM, AA.MUNKASZAM,")
        << DepartmentJobNameColumns(QStringLiteral("AA.RESZLEGSZAM"), QStringLiteral("AA.MUNKASZAM"),
                                    language)
        << QString::fromLatin1(kFrom);
    // Fills the parameters and, when asked for, the description in the same pass, so the printed
    // filter text comes from the same tests as the conditions.
    const QStringList where = conditions(criteria, today, params, description, texts);
    if (!where.isEmpty())
        sql << QStringLiteral("WHERE ") + where.join(QStringLiteral("\nAND "));
    if (description)
        FinishFilterDescription(*description);
    // The ORDER BY must remain one single line at the end: OfferSourceChecks::CanMakeConfirmation
    // removes the last line to use the rest as a subquery.
    sql << QStringLiteral("ORDER BY ") + OrderExpression(sort, language);
    return sql;
}

// Uses the same conditions and joins as the list, so with equal criteria and the same day the
// figures cover the offers listed. No description is built, so the empty texts are not used.
OfferListQuery::Totals OfferListQuery::ReadTotals(DbConnection& connection,
                                                  const TAjanlatSzuroadatok& criteria, const QDate& today) {
    QVariantMap params;
    const QStringList where = conditions(criteria, today, params, nullptr, {});
    // A sum over no rows is NULL in SQL; COALESCE makes it 0, so an empty list gives zero totals.
    QString sql =
        QStringLiteral("SELECT count(*), COALESCE(sum(AA.NETTO), 0), COALESCE(sum(AA.BRUTTO - AA.NETTO), 0), "
                       "COALESCE(sum(AA.BRUTTO), 0) ") +
        QString::fromLatin1(kFrom);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    QSqlQuery q = connection.execNamed(sql, params);
    Totals t;
    // Without a result row the defaults stay and all four totals are 0.
    if (q.next()) {
        t.count = q.value(0).toInt();
        t.net = q.value(1).toDouble();
        t.vat = q.value(2).toDouble();
        t.gross = q.value(3).toDouble();
    }
    return t;
}

QStringList OfferListQuery::LabelSql(const TAjanlatSzuroadatok& criteria, const QDate& today,
                                     QVariantMap& params) {
    params.clear();
    const QStringList where = conditions(criteria, today, params, nullptr, {});
    // Selects the offer numbers as text, the form in which the conditions above compare them with
    // BIZONYLATSZAM.
    QString offers = QStringLiteral("SELECT CAST(AA.KOD AS varchar) ") + QString::fromLatin1(kFrom);
    if (!where.isEmpty())
        offers += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return OrderItemLabelsSql(OrderKind::Offer, offers);
}

} // namespace cv
