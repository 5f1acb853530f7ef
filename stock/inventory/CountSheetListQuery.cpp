// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetListQuery.h"

#include "common/LanguageFormats.h"
#include "stock/ProductConditions.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "common/Translation.h"

#include <QLocale>

namespace cv {

namespace {

// The sortable columns: the header's own, and the names the statement computes.
const QStringList kOwnColumns{QStringLiteral("kelt"), QStringLiteral("fordulonap"), QStringLiteral("lezarva"),
                              QStringLiteral("rontott"), QStringLiteral("megjegyzes")};
// These are aliases from the SELECT list and not columns of the header table, so finish() must use
// them without the "fejlec." prefix.
const QStringList kComputed{QStringLiteral("raktarnev"), QStringLiteral("lfreszlegszam"),
                            QStringLiteral("lfmunkaszam")};

QString dateText(const QDate& d) {
    return DateText(d);
}

// The remark fragment matched literally anywhere in the remark.
QString likeAnywhere(const QString& fragment) {
    QString s = fragment;
    // The backslash has to be doubled first; done last, it would also double the backslashes set
    // before % and _. The fragment "50%_a" becomes "%50\%\_a%".
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    s.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + s + QLatin1Char('%');
}

} // namespace

namespace {

// Each "?" of a condition becomes the next named parameter of the statement.
QString bind(CountSheetListStatement& st, QString condition, const QVariantList& values) {
    // The names count on from the parameters already in the statement: with two bound, the next is
    // :p3. Every part of a statement must therefore be bound through the same `st`. Since
    // parameters are found by name, a part may be bound later than one that stands behind it in
    // the SQL.
    for (const QVariant& v : values) {
        const QString name = QStringLiteral("p%1").arg(st.params.size() + 1);
        // Replaces the first "?" still left, so the values must come in the order of the marks and
        // in the same number. A value needed twice is passed twice.
        condition.replace(condition.indexOf(QLatin1Char('?')), 1, QLatin1Char(':') + name);
        st.params.insert(name, v);
    }
    return condition;
}

// The conditions of the criteria on the header alias "fejlec", each with its description line; a
// summary has no warehouse and no closing.
QStringList conditions(const TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok& c,
                       CountSheetListStatement& st, const QObject* form, bool summaries) {
    // The key is looked up among the form's texts, with the Hungarian text as the fallback;
    // without a form the Hungarian text is used directly.
    const auto text = [form](const char* key, const QString& hungarian) {
        return form ? GetComponentFormTextOr(QString::fromLatin1(key), form, hungarian) : hungarian;
    };
    QStringList where;
    const auto add = [&](const QString& condition, const QVariantList& values, const QString& line) {
        where << bind(st, condition, values);
        st.criteriaLines << line;
    };
    // The state has three cases: 1 asks for voided sheets, 0 for those not voided, and any other
    // value adds neither a condition nor a description line. LezarvaState below works the same
    // way.
    if (c.RontottState == 1)
        add(QStringLiteral("fejlec.rontott = 1"), {}, Msg::frRontottIvek.text());
    else if (c.RontottState == 0)
        add(QStringLiteral("fejlec.rontott = 0"), {}, Msg::frNemRontottIvek.text());
    if (c.LezarvaState == 1 && !summaries) {
        add(QStringLiteral("fejlec.lezarva IS NOT NULL"), {},
            text("msgFrLezartIvek", QStringLiteral("lezárt ívek")));
        // The closing-date range counts only for the closed sheets.
        if (c.LezarvaNyito.isValid())
            add(QStringLiteral("fejlec.lezarva >= CAST(? AS date)"), {c.LezarvaNyito.toString(Qt::ISODate)},
                text("msgFrLezarvaLegkorabban", QStringLiteral("lezárva legkorábban:")) + QLatin1Char(' ') +
                    dateText(c.LezarvaNyito));
        // Comparing with the start of the next day keeps the whole last day in the range, even
        // where the column carries a time: an end of 2024-03-31 becomes "< 2024-04-01", so 15:00
        // on the 31st still matches. The other end dates follow the same pattern.
        if (c.LezarvaZaro.isValid())
            add(QStringLiteral("fejlec.lezarva < CAST(? AS date) + 1"), {c.LezarvaZaro.toString(Qt::ISODate)},
                text("msgFrLezarvaLegkesobb", QStringLiteral("lezárva legkésőbb:")) + QLatin1Char(' ') +
                    dateText(c.LezarvaZaro));
    } else if (c.LezarvaState == 0 && !summaries) {
        add(QStringLiteral("fejlec.lezarva IS NULL"), {},
            text("msgFrNyitottIvek", QStringLiteral("nyitott ívek")));
    }
    if (c.KeltNyito.isValid())
        add(QStringLiteral("fejlec.kelt >= CAST(? AS date)"), {c.KeltNyito.toString(Qt::ISODate)},
            Msg::frKeltNyito.text() + QLatin1Char(' ') + dateText(c.KeltNyito));
    if (c.KeltZaro.isValid())
        add(QStringLiteral("fejlec.kelt < CAST(? AS date) + 1"), {c.KeltZaro.toString(Qt::ISODate)},
            Msg::frKeltZaro.text() + QLatin1Char(' ') + dateText(c.KeltZaro));
    if (c.ForduloNyito.isValid())
        add(QStringLiteral("fejlec.fordulonap >= CAST(? AS date)"), {c.ForduloNyito.toString(Qt::ISODate)},
            Msg::frFordulonapNyito.text() + QLatin1Char(' ') + dateText(c.ForduloNyito));
    if (c.ForduloZaro.isValid())
        add(QStringLiteral("fejlec.fordulonap < CAST(? AS date) + 1"), {c.ForduloZaro.toString(Qt::ISODate)},
            Msg::frFordulonapZaro.text() + QLatin1Char(' ') + dateText(c.ForduloZaro));
    // Numbers restart their meaning with the year, so the year decides first: from 5/2023 on,
    // 3/2024 matches although 3 is less than 5. The limit applies only when both number and year
    // are given. The outer parentheses are needed because the conditions are joined with AND,
    // which binds tighter than OR.
    if (c.SorszamNyito > 0 && c.EvszamNyito > 0)
        add(QStringLiteral("((fejlec.sorszam >= ? AND fejlec.evszam = ?) OR fejlec.evszam > ?)"),
            {c.SorszamNyito, c.EvszamNyito, c.EvszamNyito},
            Msg::frNyitoSorszam.text() + QStringLiteral(" %1/%2").arg(c.SorszamNyito).arg(c.EvszamNyito));
    // The mirror image of the lower limit: up to 10/2024, both 12/2023 and 3/2024 match, but
    // 12/2024 does not.
    if (c.SorszamZaro > 0 && c.EvszamZaro > 0)
        add(QStringLiteral("((fejlec.sorszam <= ? AND fejlec.evszam = ?) OR fejlec.evszam < ?)"),
            {c.SorszamZaro, c.EvszamZaro, c.EvszamZaro},
            Msg::frZaroSorszam.text() + QStringLiteral(" %1/%2").arg(c.SorszamZaro).arg(c.EvszamZaro));
    // The condition compares the code, while the description line shows the name. The code arrives
    // as text and is cast to match the integer column; an empty one means no restriction.
    if (!c.RaktarKod.isEmpty() && !summaries)
        add(QStringLiteral("fejlec.raktarkod = CAST(? AS integer)"), {c.RaktarKod},
            Msg::frRaktar.text() + QLatin1Char(' ') + c.RaktarNev);
    if (!c.ReszlegszamKod.isEmpty())
        add(QStringLiteral("fejlec.reszlegszam = CAST(? AS integer)"), {c.ReszlegszamKod},
            Msg::frReszlegszam.text() + QLatin1Char(' ') + c.ReszlegszamNev);
    if (!c.MunkaszamKod.isEmpty())
        add(QStringLiteral("fejlec.munkaszam = CAST(? AS integer)"), {c.MunkaszamKod},
            Msg::frMunkaszam.text() + QLatin1Char(' ') + c.MunkaszamNev);
    // ILIKE ignores case. The description line shows the fragment as entered, without the escapes.
    if (!c.Megjegyzes.isEmpty())
        add(QStringLiteral("fejlec.megjegyzes ILIKE ? ESCAPE '\\'"), {likeAnywhere(c.Megjegyzes)},
            Msg::frMegjegyzes.text() + QLatin1Char(' ') + c.Megjegyzes);
    return where;
}

// The translated words are bound as parameters, so a quote in a translation cannot break the
// statement. The casts give the two parameters a definite type, which the CASE could not infer
// from them alone.
QString voidedText(CountSheetListStatement& st) {
    return bind(st,
                QStringLiteral("CASE WHEN fejlec.rontott <> 0 THEN CAST(? AS text) ELSE CAST(? AS text) END"),
                {Msg::rsIgen.text(), Msg::rsNem.text()});
}

// Where and order: by a column of the list, then by number; "calcsorszam" orders by year and number.
void finish(CountSheetListStatement& st, const QStringList& where, const QStringList& own,
            const QStringList& computed, const QString& sortField, bool descending) {
    // True only when at least one condition was added; otherwise the statement goes without a
    // WHERE.
    st.filtered = !where.isEmpty();
    if (st.filtered)
        st.sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    const QString dir = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    const QString field = sortField.toLower();
    // Year before number, both in the chosen direction, so ascending order puts 10/2023 before
    // 2/2024. It also follows every other sort column, which gives rows with equal values a fixed
    // order.
    const QString number = QStringLiteral("fejlec.evszam") + dir + QStringLiteral(", fejlec.sorszam") + dir;
    // A column name cannot be bound as a parameter, so the field goes into the SQL text only if it
    // is found in one of the two lists. The lists must be in lower case, because the field was
    // lowered above. Any other name, "calcsorszam" included, sorts by year and number.
    if (own.contains(field))
        st.sql += QStringLiteral("\nORDER BY fejlec.") + field + dir + QStringLiteral(", ") + number;
    else if (computed.contains(field))
        st.sql += QStringLiteral("\nORDER BY ") + field + dir + QStringLiteral(", ") + number;
    else
        st.sql += QStringLiteral("\nORDER BY ") + number;
}

} // namespace

// Assembles the statement in steps that share one `st`: conditions() returns the WHERE parts while
// adding their parameters and description lines, voidedText() adds two more parameters, and
// finish() appends the filter and the order.
CountSheetListStatement CountSheetListQuery::Build(const TLeltarmodul_LeltarivekListaSzuresFormSzuroAdatok& c,
                                                   const QString& sortField, bool descending,
                                                   const QObject* form) {
    CountSheetListStatement st;
    const QStringList where = conditions(c, st, form, false);
    const QString voided = voidedText(st);
    // The LEFT JOINs keep sheets that have no matching warehouse, department or job; those names
    // are then NULL. All four placeholders are filled in a single arg() call, so a "%" sequence
    // inside one inserted text is not taken for another placeholder.
    st.sql =
        QStringLiteral(
            "SELECT CAST(fejlec.sorszam AS varchar) || '/' || CAST(fejlec.evszam AS varchar) AS calcsorszam, "
            "fejlec.kelt, fejlec.fordulonap, fejlec.lezarva, fejlec.rontott, %2 AS rontottszoveg, "
            "fejlec.megjegyzes, fejlec.sorszam, fejlec.evszam, fejlec.raktarkod, fejlec.reszlegszam, "
            "fejlec.munkaszam, %1 AS raktarnev, %3 AS lfreszlegszam, %4 AS lfmunkaszam "
            "FROM leltariv_fejlec fejlec LEFT JOIN raktar r ON r.kod = fejlec.raktarkod "
            "LEFT JOIN reszleg rs ON rs.reszkod = fejlec.reszlegszam "
            "LEFT JOIN munkaszam mu ON mu.munkod = fejlec.munkaszam")
            .arg(LanguageColumn(QStringLiteral("r.megnevezes")), voided,
                 LanguageColumn(QStringLiteral("rs.resznev")),
                 LanguageColumn(QStringLiteral("mu.munmegnev")));
    finish(st, where, kOwnColumns, kComputed, sortField, descending);
    return st;
}

// Reads the summary headers under the same alias "fejlec" as the sheets, which is what lets
// conditions() and finish() serve both lists.
CountSheetListStatement
CountSheetListQuery::BuildSummaries(const TLeltarmodul_osszesitoivekListaSzuresFormSzuroAdatok& c,
                                    const QString& sortField, bool descending, const QObject* form) {
    CountSheetListStatement st;
    // The last argument leaves out the warehouse and closing conditions, whose columns this list
    // does not have.
    const QStringList where = conditions(c, st, form, true);
    const QString voided = voidedText(st);
    st.sql =
        QStringLiteral(
            "SELECT CAST(fejlec.sorszam AS varchar) || '/' || CAST(fejlec.evszam AS varchar) AS calcsorszam, "
            "fejlec.kelt, fejlec.fordulonap, fejlec.rontott, %1 AS rontottszoveg, fejlec.megjegyzes, "
            "%2 AS lfreszlegszam, %3 AS lfmunkaszam, fejlec.keszletertek, fejlec.kulkeszletertek, "
            "fejlec.kulnettoertek, fejlec.sorszam, fejlec.evszam FROM leltarosszesito_fejlec fejlec "
            "LEFT JOIN reszleg rs ON rs.reszkod = fejlec.reszlegszam "
            "LEFT JOIN munkaszam mu ON mu.munkod = fejlec.munkaszam")
            .arg(voided, LanguageColumn(QStringLiteral("rs.resznev")),
                 LanguageColumn(QStringLiteral("mu.munmegnev")));
    // The summaries bring their own sort lists: the value columns are added, and lezarva and
    // raktarnev are left out because this statement does not select them.
    finish(st, where,
           {QStringLiteral("kelt"), QStringLiteral("fordulonap"), QStringLiteral("rontott"),
            QStringLiteral("megjegyzes"), QStringLiteral("keszletertek"), QStringLiteral("kulkeszletertek"),
            QStringLiteral("kulnettoertek")},
           {QStringLiteral("rontottszoveg"), QStringLiteral("lfreszlegszam"), QStringLiteral("lfmunkaszam")},
           sortField, descending);
    return st;
}

} // namespace cv
