// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/list/DeliveryNoteListQuery.h"

#include "common/LanguageFormats.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// A word matched literally inside a bound LIKE pattern (the server's escape is the backslash).
QString likeWord(QString word) {
    // The backslash is doubled first, because the next two replacements add backslashes of their
    // own that must stay single. The input 50%_a becomes %50\%\_a%, which finds the text 50%_a
    // anywhere in the column and treats neither sign as a wildcard.
    word.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    word.replace(QLatin1Char('%'), QLatin1String("\\%"));
    word.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + word + QLatin1Char('%');
}

QString isoDate(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// The WHERE conditions (after "WHERE 1=1"), every value bound by name.
QString conditions(const DeliveryNoteCriteria& c, QVariantMap& params, QStringList* description) {
    QString where;
    // Either end may be missing. The column and parameter names are spliced into the text because
    // identifiers cannot be bound, so they must stay literals from the calls below; "datum" yields
    // the parameters :datumtol and :datumig.
    auto range = [&](const char* column, const QDate& from, const QDate& to, const char* name,
                     const MessageConstant& caption) {
        if (from.isValid()) {
            where += QStringLiteral(" AND k.%1 >= CAST(:%2tol AS date)")
                         .arg(QLatin1String(column), QLatin1String(name));
            params.insert(QLatin1String(name) + QStringLiteral("tol"), isoDate(from));
        }
        // The upper end is exclusive at the following day, so a value with a time of day on the
        // last day still matches: up to the 31st keeps everything before midnight of the 1st.
        if (to.isValid()) {
            where += QStringLiteral(" AND k.%1 < CAST(:%2ig AS date) + 1")
                         .arg(QLatin1String(column), QLatin1String(name));
            params.insert(QLatin1String(name) + QStringLiteral("ig"), isoDate(to));
        }
        if (description && (from.isValid() || to.isValid()))
            AddFilterDescriptionLine(*description, caption.text() + QLatin1Char(' ') + DateText(from) +
                                                       QStringLiteral(" - ") + DateText(to));
    };
    range("datum", c.issuedFrom, c.issuedTo, "datum", Msg::rvDatum);
    range("atvet", c.handoverFrom, c.handoverTo, "atvet", Msg::rvAtvetel);
    // While customerFilter is off, a leftover code or name has no effect. When it is on, a
    // positive code wins and the name then serves only the description.
    if (c.customerFilter) {
        if (c.customerCode > 0) {
            where += QStringLiteral(" AND k.celkod = :ugyfelkod");
            params.insert(QStringLiteral("ugyfelkod"), c.customerCode);
        } else if (!c.customerName.trimmed().isEmpty()) {
            int n = 0;
            // Each word gets its own placeholder and all must match, in any order: "kis bt" binds
            // nev0 to %kis% and nev1 to %bt%. A note with no customer row has a NULL name and
            // drops out here in spite of the left join.
            for (const QString& word : c.customerName.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString name = QStringLiteral("nev%1").arg(n++);
                where += QStringLiteral(" AND u.nev ILIKE :%1").arg(name);
                params.insert(name, likeWord(word));
            }
        }
        if (description && (c.customerCode > 0 || !c.customerName.trimmed().isEmpty()))
            AddFilterDescriptionLine(*description,
                                     Msg::rvUgyfel.text() + QStringLiteral(": ") + c.customerName.trimmed());
    }
    // Zero leaves that end of the serial range open.
    if (c.serialFrom > 0) {
        where += QStringLiteral(" AND k.sorszam >= :sorszamtol");
        params.insert(QStringLiteral("sorszamtol"), c.serialFrom);
    }
    if (c.serialTo > 0) {
        where += QStringLiteral(" AND k.sorszam <= :sorszamig");
        params.insert(QStringLiteral("sorszamig"), c.serialTo);
    }
    // A NULL flag counts as not voided, just as a NULL or empty invoice number below counts as not
    // invoiced.
    if (!c.includeVoided)
        where += QStringLiteral(" AND coalesce(k.rontott, 0) = 0");
    if (!c.includeInvoiced)
        where += QStringLiteral(" AND coalesce(k.szamla, '') = ''");
    return where;
}

} // namespace

QString DeliveryNoteListQuery::OrderExpression(const QString& order) {
    // The sort text goes into the statement unbound, so only expressions from this table can reach
    // it; an unknown key falls back to the serial. The customer name uses the Hungarian ICU
    // collation so that accented letters sort in alphabet order.
    static const QHash<QString, QString> expressions{
        {QStringLiteral("SORSZAM"), QStringLiteral("k.sorszam")},
        {QStringLiteral("AZONOSITO"), QStringLiteral("k.evszam, k.szsorszam")},
        {QStringLiteral("DATUM"), QStringLiteral("k.datum")},
        {QStringLiteral("ATVET"), QStringLiteral("k.atvet")},
        {QStringLiteral("NEV"), QStringLiteral("u.nev COLLATE \"hu-HU-x-icu\"")},
        {QStringLiteral("NETTO"), QStringLiteral("k.netto")},
        {QStringLiteral("BRUTTO"), QStringLiteral("k.brutto")},
        {QStringLiteral("SZAMLA"), QStringLiteral("k.szamla")},
    };
    return expressions.value(order.toUpper(), QStringLiteral("k.sorszam"));
}

QStringList DeliveryNoteListQuery::Sql(const DeliveryNoteCriteria& criteria, const QString& order,
                                       QVariantMap& params, QStringList* description) {
    // "WHERE 1=1" lets every condition start with AND, even when there is none. Neither params nor
    // description is emptied here, so the caller passes them in clean.
    return {
        QStringLiteral("SELECT k.*, u.nev FROM kszallito k LEFT OUTER JOIN ugyfel1 u ON u.kod = k.celkod"),
        QStringLiteral("WHERE 1=1") + conditions(criteria, params, description),
        QStringLiteral("ORDER BY ") + OrderExpression(order)};
}

DeliveryNoteListQuery::Totals DeliveryNoteListQuery::ReadTotals(DbConnection& connection,
                                                                const DeliveryNoteCriteria& criteria) {
    QVariantMap params;
    const QString where = conditions(criteria, params, nullptr);
    // The customer join stays because a name condition refers to u.nev. The CASE has no ELSE, so a
    // voided note gives NULL, which sum skips: nets of 100, 200 (voided) and 50 give count 3 and
    // net 150. The outer coalesce turns the sum of no rows into 0.
    QSqlQuery q = connection.execNamed(
        QStringLiteral(
            "SELECT count(*), coalesce(sum(CASE WHEN coalesce(k.rontott, 0) = 0 THEN k.netto END), 0), "
            "coalesce(sum(CASE WHEN coalesce(k.rontott, 0) = 0 THEN k.brutto END), 0) FROM kszallito k "
            "LEFT OUTER JOIN ugyfel1 u ON u.kod = k.celkod WHERE 1=1") +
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

QList<int> DeliveryNoteListQuery::Serials(DbConnection& connection, const DeliveryNoteCriteria& criteria) {
    QVariantMap params;
    const QString where = conditions(criteria, params, nullptr);
    // Uses the same conditions as the list, so the serials cover the whole filter result and not
    // just the rows a grid has loaded.
    QSqlQuery q =
        connection.execNamed(QStringLiteral("SELECT k.sorszam FROM kszallito k LEFT OUTER JOIN ugyfel1 u "
                                            "ON u.kod = k.celkod WHERE 1=1") +
                                 where + QStringLiteral(" ORDER BY k.sorszam"),
                             params);
    QList<int> serials;
    while (q.next())
        serials << q.value(0).toInt();
    return serials;
}

QString DeliveryNoteListQuery::LabelSql() {
    // Quantities are summed over all the notes before rounding down: 2.5 and 0.7 of a product give
    // 3 labels, while a total of 0.8 gives none and HAVING drops it. The serials are one array
    // parameter, so the text is the same for any number of notes.
    return QStringLiteral(
        "SELECT k.arukod AS kod, CAST(floor(sum(k.mennyiseg)) AS integer) AS etikettpeldanyszam FROM konyv k "
        "JOIN konyv2 k2 ON k2.sorszam = k.sorszam JOIN kszallito n ON n.azonosito = k.bizonylatszam "
        "WHERE k.mozgaskod IN ('Z', 'Y') AND k2.rejtett = 0 AND n.sorszam = ANY(CAST(:sorszamok AS "
        "integer[])) "
        "GROUP BY k.arukod HAVING floor(sum(k.mennyiseg)) > 0 ORDER BY k.arukod");
}

} // namespace cv
