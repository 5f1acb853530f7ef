// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/reports/InquiryResultQuery.h"

#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace cv {

namespace {

using Kind = InquiryResultColumn::Kind;

// Writes the checked codes as a PostgreSQL array literal such as "{2,5}", so that one text
// parameter carries the whole list and the SQL casts it to integer[]. An empty "{}" would match no
// row, so the criteria test NoneChecked before they use it.
QString codesOf(const TSzuresCsoportList& list) {
    QStringList codes;
    for (const TSzuresCsoport& g : list)
        if (g.Kijelolt)
            codes << QString::number(g.Kod);
    return QLatin1Char('{') + codes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// Gives the names of the same checked entries, in list order, for the description lines.
QString namesOf(const TSzuresCsoportList& list) {
    QStringList names;
    for (const TSzuresCsoport& g : list)
        if (g.Kijelolt)
            names << g.Megnevezes;
    return names.join(QLatin1Char(','));
}

// The report's criteria on the inquiry m (with its clerk ui), bound, with their description lines.
QStringList criteria(const InquiryResultFilter& f, QVariantMap& params, QStringList& description,
                     const CrmFormTexts& texts) {
    // Build and DrillDown both take their conditions from here, so the detail rows follow the same
    // criteria as the summary. The caller joins the conditions with AND and must have the inquiry
    // as m and its clerk as ui in its FROM part.
    QStringList where;
    // The column name also names the parameters: kezdoidopont gives :kezdoidopont_tol and
    // :kezdoidopont_ig. The column is cut to its day, so an inquiry at 16:00 on the last day is
    // still included; an invalid date leaves that end open.
    auto days = [&](const QDate& from, const QDate& to, const char* column, const char* label) {
        const QString day = QStringLiteral("CAST(m.%1 AS date)").arg(QLatin1String(column));
        const QString name = QLatin1String(column);
        if (from.isValid()) {
            where << QStringLiteral("%1 >= :%2_tol").arg(day, name);
            params.insert(name + QStringLiteral("_tol"), from);
        }
        if (to.isValid()) {
            where << QStringLiteral("%1 <= :%2_ig").arg(day, name);
            params.insert(name + QStringLiteral("_ig"), to);
        }
        const QString range = DescribeDateRange(from, to);
        if (!range.trimmed().isEmpty())
            description << texts.text(label) + QLatin1Char(' ') + range;
    };
    days(f.nyitoTol, f.nyitoIg, "kezdoidopont", "msgFrMegkerKezdoIdopont");
    days(f.zaroTol, f.zaroIg, "zaroidopont", "msgFrMegkerZaroIdopont");
    days(f.rogzitesTol, f.rogzitesIg, "rogzites_idopontja", "msgFrMegkerRogzitesIdopont");
    auto codes = [&](const TSzuresCsoportList& list, const char* column, const char* name,
                     const char* label) {
        // Nothing checked means that this criterion does not restrict the inquiries, and it gets
        // no description line.
        if (NoneChecked(list))
            return;
        where << QStringLiteral("%1 = ANY (CAST(:%2 AS integer[]))")
                     .arg(QLatin1String(column), QLatin1String(name));
        params.insert(QLatin1String(name), codesOf(list));
        description << texts.text(label) + QLatin1Char(' ') + namesOf(list);
    };
    // The department is the inquiry clerk's.
    codes(f.reszlegek, "ui.reszlegszam", "reszlegek", "msgFrReszlegek");
    codes(f.ugyintezok, "m.ugyintezo", "ugyintezok", "msgFrKapcsolattartok");
    codes(f.csoportok, "m.tipus", "csoportok", "msgFrMegkerTip");
    codes(f.projektek, "m.projekt", "projektek", "msgFrProjektek");
    codes(f.statuszok, "m.statusz", "statuszok", "msgFrStatuszok");
    codes(f.iranyok, "m.irany", "iranyok", "msgFrIranyok");
    codes(f.kozegek, "m.kozeg", "kozegek", "msgFrKozegek");
    // A result of NULL or 0 counts as no result, and such inquiries join the checked ones when
    // eredmenyNelkulIs is set. With no result checked there is no condition here, and the join
    // from resultJoin alone decides whether they appear.
    if (!NoneChecked(f.eredmenyek)) {
        where << (f.eredmenyNelkulIs ? QStringLiteral("(m.eredmeny = ANY (CAST(:eredmenyek AS integer[])) OR "
                                                      "coalesce(m.eredmeny, 0) = 0)")
                                     : QStringLiteral("m.eredmeny = ANY (CAST(:eredmenyek AS integer[]))"));
        params.insert(QStringLiteral("eredmenyek"), codesOf(f.eredmenyek));
        description << texts.text("msgFrEredmenyek") + QLatin1Char(' ') + namesOf(f.eredmenyek);
    }
    // A chosen customer is matched by code, otherwise the typed name is used; a customer marked as
    // chosen with code 0 restricts nothing. The name and the groups are tested through subqueries
    // on m.ugyfelkod, because the summary per clerk joins no customer table.
    if (f.ugyfelValasztva && f.ugyfelKod != 0) {
        where << QStringLiteral("m.ugyfelkod = :ugyfelkod");
        params.insert(QStringLiteral("ugyfelkod"), f.ugyfelKod);
        description << texts.text("msgFrUgyfelKod") + QLatin1Char(' ') + QString::number(f.ugyfelKod);
    } else if (!f.ugyfelValasztva && !f.ugyfelNev.isEmpty()) {
        where << QStringLiteral(
            "m.ugyfelkod IN (SELECT kod FROM ugyfel1 WHERE upper(nev) LIKE upper(:ugyfelnev))");
        params.insert(QStringLiteral("ugyfelnev"), SqlDataSet::PrefixPattern(f.ugyfelNev));
        description << texts.text("msgFrUgyfelNevben") + QLatin1Char(' ') + f.ugyfelNev;
    }
    // Codes within one group are alternatives, but each group with checked codes must match. Group
    // n is at index n - 1 and fills both the column and the parameter name, for example ucsop2 and
    // :ucsop2.
    for (int n = 1; n <= 3; ++n) {
        const TSzuresCsoportList& g = f.ugyfelCsoportok[size_t(n - 1)];
        if (NoneChecked(g))
            continue;
        where << QStringLiteral(
                     "m.ugyfelkod IN (SELECT kod FROM ugyfel2 WHERE ucsop%1 = ANY (CAST(:ucsop%1 AS "
                     "integer[])))")
                     .arg(n);
        params.insert(QStringLiteral("ucsop%1").arg(n), codesOf(g));
        description << texts.format("msgFrUgyfelCsop", {n}) + QLatin1Char(' ') + namesOf(g);
    }
    // A NULL in torolt counts as 0, so such inquiries stay in the list. When inactive ones are
    // wanted there is no condition, only a description line.
    if (f.inaktivakIs)
        description << texts.text("msgFrInaktivMegker");
    else
        where << QStringLiteral("coalesce(m.torolt, 0) = 0");
    return where;
}

// Whichever table is joined, its alias must be u and it must have kod and nev, since Build selects
// the row's code and name from there. The joins are inner, so an inquiry without a matching
// customer or clerk falls out of the summary.
QString entityJoin(InquiryResultMode mode) {
    return mode == InquiryResultMode::PerCustomer
               ? QStringLiteral("JOIN ugyfel1 u ON u.kod = m.ugyfelkod JOIN ugyfel2 u2 ON u2.kod = u.kod")
               : QStringLiteral("JOIN crm_ugyintezo u ON u.kod = m.ugyintezo");
}

// An inquiry without a matching result row survives only the LEFT JOIN, which is what lets it be
// counted in meegyeb; the inner join drops it. DrillDown also reads the result's name through the
// alias e.
QString resultJoin(const InquiryResultFilter& f) {
    return (f.eredmenyNelkulIs ? QStringLiteral("LEFT JOIN") : QStringLiteral("JOIN")) +
           QStringLiteral(" crm_megkereses_eredmeny e ON e.kod = m.eredmeny");
}

} // namespace

// The criteria, BuildColumns and the description lines look these texts up by key, so a key must
// be renamed in all of them together. The %s in a column title takes the result's name: "Sikeres"
// in msgGDLEredmenyX gives "Eredmény ( Sikeres )".
QList<CrmFormText> InquiryResultQuery::FormTexts() {
    return {
        {"msgCapKapcsMegker", "Kapcsolattartónkénti megkeresések - %d tétel listázva %s"},
        {"msgCapUgyfelMegker", "Ügyfelenkénti megkeresések - %d tétel listázva %s"},
        {"msgGDLKapcsKod", "Kapcsolattartó kód"},
        {"msgGDLUgyfelKod", "Ügyfél kód"},
        {"msgGDLKapcsolattarto", "Kapcsolattartó"},
        {"msgGDLUgyfel", "Ügyfél"},
        {"msgGDLEredmenyX", "Eredmény ( %s )"},
        {"msgGDLEredmenyEgyeb", "Eredmény (Egyéb)"},
        {"msgGDLEredmenyOssz", "Eredmény összesen"},
        {"msgGDLNettoBev", "Nettó bevétel"},
        {"msgGDLBruttoBev", "Bruttó bevétel"},
        {"msgFrMegkerKezdoIdopont", "megkeresés kezdő időpontja:"},
        {"msgFrMegkerZaroIdopont", "megkeresés záró időpontja:"},
        {"msgFrMegkerRogzitesIdopont", "megkeresés rögzítés időpontja:"},
        {"msgFrReszlegek", "részlegek:"},
        {"msgFrKapcsolattartok", "kapcsolattartók:"},
        {"msgFrMegkerTip", "megkeresés típusok:"},
        {"msgFrProjektek", "projektek:"},
        {"msgFrStatuszok", "státuszok:"},
        {"msgFrIranyok", "irányok:"},
        {"msgFrKozegek", "közegek:"},
        {"msgFrEredmenyek", "eredmények:"},
        {"msgFrUgyfelKod", "ügyfél kódja:"},
        {"msgFrUgyfelNevben", "ügyfél nevében szerepel:"},
        {"msgFrUgyfelCsop", "ügyfél csoport %s:"},
        {"msgFrInaktivMegker", "inaktív megkeresések is"},
    };
}

// The order is part of the contract: code first, name second and the gross income last, because
// WriteListLayout sets widths, alignment and the total mark by position. Only the result columns
// carry a result code; -1 marks the rest, which is how the other methods tell them apart.
QList<InquiryResultColumn> InquiryResultQuery::BuildColumns(InquiryResultMode mode,
                                                            const TSzuresCsoportList& results,
                                                            const CrmFormTexts& texts) {
    const bool customer = mode == InquiryResultMode::PerCustomer;
    QList<InquiryResultColumn> c;
    c.append({QStringLiteral("code"), texts.text(customer ? "msgGDLUgyfelKod" : "msgGDLKapcsKod"), Kind::Code,
              -1, true, 8});
    c.append({QStringLiteral("name"), texts.text(customer ? "msgGDLUgyfel" : "msgGDLKapcsolattarto"),
              Kind::String, -1, true, 30});
    // Each result gets a column whether it is checked or not; UpdateVisibility hides the unwanted
    // ones later. Result code 4 becomes the field me4, a name that Build uses as an SQL alias.
    for (const TSzuresCsoport& r : results)
        c.append({QStringLiteral("me%1").arg(r.Kod), texts.format("msgGDLEredmenyX", {r.Megnevezes}),
                  Kind::Count, int(r.Kod), true, 12});
    c.append({QStringLiteral("meegyeb"), texts.text("msgGDLEredmenyEgyeb"), Kind::Count, -1, true, 12});
    c.append({QStringLiteral("meossz"), texts.text("msgGDLEredmenyOssz"), Kind::Count, -1, true, 12});
    c.append({QStringLiteral("bevnetto"), texts.text("msgGDLNettoBev"), Kind::Float, -1, true, 15});
    c.append({QStringLiteral("bevbrutto"), texts.text("msgGDLBruttoBev"), Kind::Float, -1, true, 15});
    // Positions count from 0 in the order built above.
    for (int i = 0; i < c.size(); ++i)
        c[i].position = i;
    return c;
}

// Changes only the result columns and meegyeb; the others keep the visibility they have. Build
// does not look at visibility, so hidden columns are still computed by the statement.
void InquiryResultQuery::UpdateVisibility(QList<InquiryResultColumn>& columns, const InquiryResultFilter& f) {
    const bool none = NoneChecked(f.eredmenyek);
    for (InquiryResultColumn& c : columns) {
        if (c.resultCode >= 0) {
            // With no result checked, each result column is shown. With results 1, 2 and 3 and
            // only 2 checked, me2 stays and me1 and me3 are hidden.
            bool checked = none;
            for (const TSzuresCsoport& r : f.eredmenyek)
                checked = checked || (r.Kijelolt && r.Kod == c.resultCode);
            c.visible = checked;
        } else if (c.field == QLatin1String("meegyeb")) {
            c.visible = f.eredmenyNelkulIs;
        }
    }
}

// Works in two levels: the inner select turns each inquiry into a row of 0 and 1 flags and its
// incomes, and the outer one groups these rows by code and name and adds them up. The columns
// should come from BuildColumns, as their fields name the outputs and their result codes make the
// flags.
InquiryResultQuery::Statement InquiryResultQuery::Build(InquiryResultMode mode,
                                                        const QList<InquiryResultColumn>& columns,
                                                        const InquiryResultFilter& f,
                                                        const QString& sortField, const CrmFormTexts& texts) {
    Statement s;
    const QStringList where = criteria(f, s.params, s.description, texts);
    QStringList inner{QStringLiteral("u.kod AS code"), QStringLiteral("u.nev AS name")};
    QStringList outer{QStringLiteral("m.code"), QStringLiteral("m.name")};
    // The total counts the results checked now (every result when none is), and those without a
    // result when they count.
    QStringList total;
    const bool none = NoneChecked(f.eredmenyek);
    for (const InquiryResultColumn& c : columns) {
        if (c.resultCode >= 0) {
            // Result code 4 gives "CASE WHEN m.eredmeny = 4 THEN 1 ELSE 0 END AS me4". A NULL
            // result falls to ELSE and adds 0.
            inner << QStringLiteral("CASE WHEN m.eredmeny = %1 THEN 1 ELSE 0 END AS %2")
                         .arg(c.resultCode)
                         .arg(c.field);
            bool counted = none;
            for (const TSzuresCsoport& r : f.eredmenyek)
                counted = counted || (r.Kijelolt && r.Kod == c.resultCode);
            if (counted)
                total << QString::number(c.resultCode);
        }
        // This covers the result columns as well as meegyeb and meossz, so the inner select must
        // supply a flag for each of them. PostgreSQL sums integers into a bigint, which the cast
        // brings back to integer.
        if (c.kind == Kind::Count)
            outer << QStringLiteral("CAST(sum(m.%1) AS integer) AS %1").arg(c.field);
    }
    // The flag is needed even when inquiries without a result are left out, because the outer
    // select sums meegyeb in either case.
    inner << QStringLiteral("CASE WHEN coalesce(m.eredmeny, 0) = 0 THEN 1 ELSE 0 END AS meegyeb");
    // Comparing a NULL result with the array gives NULL and so 0; inquiries without a result
    // therefore need their own test to enter the total.
    inner << (f.eredmenyNelkulIs
                  ? QStringLiteral(
                        "CASE WHEN m.eredmeny = ANY (CAST(:osszes AS integer[])) OR coalesce(m.eredmeny, 0) "
                        "= 0 THEN 1 ELSE 0 END AS meossz")
                  : QStringLiteral(
                        "CASE WHEN m.eredmeny = ANY (CAST(:osszes AS integer[])) THEN 1 ELSE 0 END AS "
                        "meossz"));
    // With results 1 and 3 checked the parameter is "{1,3}". If there are no result columns it is
    // "{}", still a valid array that matches nothing.
    s.params.insert(QStringLiteral("osszes"),
                    QLatin1Char('{') + total.join(QLatin1Char(',')) + QLatin1Char('}'));
    // An inquiry without an invoice row adds 0 to the incomes instead of NULL.
    inner << QStringLiteral("coalesce(k.netto, 0) AS bevnetto")
          << QStringLiteral("coalesce(k.brutto, 0) AS bevbrutto");
    outer << QStringLiteral("sum(m.bevnetto) AS bevnetto") << QStringLiteral("sum(m.bevbrutto) AS bevbrutto");
    // The lateral subquery returns at most one invoice per inquiry, the one with the lowest net
    // amount. Without LIMIT 1, a second invoice row with the same number would duplicate the
    // inquiry and inflate its counts. "ON true" in a LEFT JOIN keeps inquiries that have no such
    // invoice. The clerk is joined again as ui in both modes, because the department criterion
    // refers to that alias.
    s.sql = QStringLiteral(
                "SELECT %1 FROM (SELECT %2 FROM crm_megkereses m %3 %4 "
                "LEFT JOIN crm_ugyintezo ui ON ui.kod = m.ugyintezo "
                "LEFT JOIN LATERAL (SELECT kk.netto, kk.brutto FROM kimeno kk WHERE m.bizonylattipus = 'S' "
                "AND kk.szamlaszam = m.bizonylatszam AND coalesce(kk.rontott, 0) = 0 ORDER BY kk.netto "
                "LIMIT 1) k ON true WHERE %5) m GROUP BY m.code, m.name")
                .arg(outer.join(QStringLiteral(", ")), inner.join(QStringLiteral(", ")), entityJoin(mode),
                     resultJoin(f),
                     where.isEmpty() ? QStringLiteral("true") : where.join(QStringLiteral(" AND ")));
    // The sort field reaches the SQL only when it equals a column's field; any other value leaves
    // the statement unsorted.
    for (const InquiryResultColumn& c : columns)
        if (c.field == sortField) {
            const bool incomes = c.kind == Kind::Float;
            // Incomes sort from the highest down, the rest ascending, and the code fixes the order
            // of equal rows: "ORDER BY bevnetto DESC, m.code". The field stands without m. because
            // it means the summed output column, not the value of a single inquiry.
            s.sql += QStringLiteral("\nORDER BY %1%2, m.code")
                         .arg(c.field, incomes ? QStringLiteral(" DESC") : QString());
        }
    return s;
}

// Lists the inquiries behind one row of the summary. The rowCode is the value of that row's code
// column, so the mode must be the one the summary was built with; otherwise a customer code would
// be compared with clerks.
InquiryResultQuery::Statement InquiryResultQuery::DrillDown(InquiryResultMode mode, int rowCode,
                                                            const InquiryResultFilter& f,
                                                            const QString& sortField,
                                                            const CrmFormTexts& texts) {
    Statement s;
    QStringList where = criteria(f, s.params, s.description, texts);
    // The lines that the criteria have just written are replaced by this list's own wording; the
    // conditions and parameters from that call stay in use.
    s.description = DrillDownDescription(f, texts);
    where.prepend(mode == InquiryResultMode::PerCustomer ? QStringLiteral("m.ugyfelkod = :sor")
                                                         : QStringLiteral("m.ugyintezo = :sor"));
    s.params.insert(QStringLiteral("sor"), rowCode);
    // Picks the name column of the current language from a lookup table. The alias must be one
    // that the FROM part below defines.
    auto name = [](const char* alias) {
        return QStringLiteral("%1.%2").arg(QLatin1String(alias),
                                           CurrentLanguageColumn(QStringLiteral("megnevezes")).toLower());
    };
    // The lookup tables are LEFT JOINed, so an inquiry with an unknown type, medium, direction,
    // project or status still appears, with an empty name. The result table follows resultJoin, as
    // in the summary, so both keep or drop inquiries without a result alike.
    s.sql =
        QStringLiteral(
            "SELECT m.kod, m.ugyfelkod, coalesce(u1.nev, '') AS ugyfelnev, m.kezdoidopont, m.zaroidopont, "
            "m.bizonylattipus, b.megnevezes AS bizonylattipusnev, m.bizonylatszam, %1 AS tipusnev, "
            "%2 AS kozegnev, %3 AS iranynev, %4 AS projektnev, %5 AS eredmenynev, %6 AS statusznev, "
            "m.ugyintezo, ui.nev AS ugyintezonev, ui.reszlegszam, m.rogzites_idopontja, m.rogzito, "
            "coalesce(m.torolt, 0) AS torolt, m.megjegyzes "
            "FROM crm_megkereses m %7 "
            "LEFT JOIN ugyfel1 u1 ON u1.kod = m.ugyfelkod LEFT JOIN crm_ugyintezo ui ON ui.kod = m.ugyintezo "
            "LEFT JOIN crm_megkeresestipus t ON t.kod = m.tipus LEFT JOIN crm_kozeg kz ON kz.kod = m.kozeg "
            "LEFT JOIN crm_irany ir ON ir.kod = m.irany LEFT JOIN crm_projekt p ON p.kod = m.projekt "
            "LEFT JOIN crm_statusz st ON st.kod = m.statusz "
            "LEFT JOIN crm_bizonylattipus b ON b.mozgas = m.bizonylattipus WHERE %8")
            .arg(name("t"), name("kz"), name("ir"), name("p"), name("e"), name("st"), resultJoin(f),
                 where.join(QStringLiteral(" AND ")));
    // The sort field becomes part of the SQL text, so only these output names are accepted;
    // anything else falls back to the inquiry's number.
    static const QStringList sortable{QStringLiteral("kod"),
                                      QStringLiteral("ugyfelnev"),
                                      QStringLiteral("kezdoidopont"),
                                      QStringLiteral("zaroidopont"),
                                      QStringLiteral("bizonylatszam"),
                                      QStringLiteral("ugyintezonev"),
                                      QStringLiteral("rogzites_idopontja")};
    const QString sort = sortField.toLower();
    // "Zaroidopont" gives "ORDER BY zaroidopont, kod". Several joined tables have a kod, but
    // PostgreSQL takes a bare name in ORDER BY as the output column first, which here is m.kod.
    s.sql += QStringLiteral("\nORDER BY %1")
                 .arg(sortable.contains(sort) ? sort + QStringLiteral(", kod") : QStringLiteral("kod"));
    return s;
}

// Describes the same filter fields as the criteria but with its own labels and order, and adds no
// conditions. A criterion added there needs a line here as well, or the detail list would be
// restricted without saying so.
QStringList InquiryResultQuery::DrillDownDescription(const InquiryResultFilter& f,
                                                     const CrmFormTexts& texts) {
    QStringList lines;
    const auto names = [&](const TSzuresCsoportList& list, const QString& label) {
        if (!NoneChecked(list))
            lines << label + QLatin1Char(' ') + namesOf(list);
    };
    const auto days = [&](const QDate& from, const QDate& to, const QString& label) {
        const QString range = DescribeDateRange(from, to);
        if (!range.trimmed().isEmpty())
            lines << label + QLatin1Char(' ') + range;
    };
    names(f.eredmenyek, Msg::frEredmenyek.text());
    names(f.iranyok, Msg::frIranyok.text());
    names(f.kozegek, Msg::frKozegek.text());
    names(f.projektek, Msg::frProjektek.text());
    days(f.rogzitesTol, f.rogzitesIg, texts.text("msgFrRogzitesIdopontja"));
    days(f.nyitoTol, f.nyitoIg, Msg::frMegkerKezdoIdopontja.text());
    days(f.zaroTol, f.zaroIg, Msg::frMegkerZaroIdopontja.text());
    names(f.statuszok, Msg::frStatuszok.text());
    names(f.csoportok, texts.text("msgTipusok"));
    const char* const groups[] = {"msgCsoport1", "msgCsoport2", "msgCsoport3"};
    for (int n = 0; n < 3; ++n)
        names(f.ugyfelCsoportok[size_t(n)], texts.text(groups[n]));
    names(f.ugyintezok, Msg::frKapcsolattartok.text());
    names(f.reszlegek, texts.text("msgUgyintReszelek"));
    // The test is the same as in the criteria, so a customer appears in the description just when
    // one restricts the rows.
    if (f.ugyfelValasztva && f.ugyfelKod != 0)
        lines << Msg::frUgyfelKodja.text() + QLatin1Char(' ') + QString::number(f.ugyfelKod);
    else if (!f.ugyfelValasztva && !f.ugyfelNev.isEmpty())
        lines << Msg::frUgyfelNeve.text() + QLatin1Char(' ') + f.ugyfelNev;
    if (f.inaktivakIs)
        lines << Msg::frInaktivMegkerIs.text();
    return lines;
}

// Replaces the column sections of a list layout file and keeps its other sections. The steps
// depend on their order: the scheme names are read first, because they form the headings of the
// sections to drop, and the new sections are added at the end. A file that cannot be read or
// written raises an exception.
void InquiryResultQuery::WriteListLayout(const QString& file, const QString& dataSetName,
                                         const QList<InquiryResultColumn>& columns) {
    // Runs parallel to the keys in the write step: entry k here is the section heading and entry k
    // there starts the lines inside it.
    static const char* const kinds[] = {"Adatok", "Megnevezés", "Cm", "Igazítás", "Összesen"};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error(qPrintable(file));
    const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    // Closed before the end of the method replaces the file, since Windows refuses to replace one
    // that is still open.
    in.close();
    // The schemes as the file names them.
    QStringList schemes;
    QString section;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        // A heading changes the current section; under [Sémák] the part before the first equals
        // sign is a scheme's name.
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
            section = t.mid(1, t.size() - 2);
        else if (section == QStringLiteral("Sémák") && t.contains(QLatin1Char('=')))
            schemes << t.section(QLatin1Char('='), 0, 0);
    }
    // The first scheme named in the file is taken as the simple one and the second as the full
    // one, with built-in names when they are missing. The trailing space makes headings such as
    // "Egyszerű Adatok".
    const QString simplePrefix = schemes.value(0, QStringLiteral("Egyszerű")) + QLatin1Char(' ');
    const QString fullPrefix = schemes.value(1, QStringLiteral("Teljes")) + QLatin1Char(' ');
    // Three prefixes with five kinds give the 15 headings whose sections are rewritten; the empty
    // prefix stands for the sections without a scheme.
    QStringList sections;
    for (const QString& prefix : {QString(), simplePrefix, fullPrefix})
        for (const char* kind : kinds)
            sections << prefix + QString::fromUtf8(kind);
    // The file without the column sections.
    QStringList kept;
    {
        // Each heading decides anew whether its lines are dropped, so a section is skipped up to
        // the next heading. Lines before the first heading are kept, and blank lines are removed
        // throughout.
        bool skipping = false;
        for (const QString& line : lines) {
            const QString t = line.trimmed();
            if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
                skipping = sections.contains(t.mid(1, t.size() - 2));
            if (!skipping && !t.isEmpty())
                kept << t;
        }
    }
    struct Entry {
        QString field, title, width, align, total;
        int number;
    };
    QList<Entry> full, simple;
    const int last = int(columns.size()) - 1;
    // The full layout takes the visible columns. An entry's number is its place among all columns,
    // so a hidden third column leaves a gap: 01, 02, 04.
    for (int i = 0; i < columns.size(); ++i) {
        const InquiryResultColumn& c = columns.at(i);
        if (c.visible)
            full.append({c.field, c.title,
                         i == 0   ? QStringLiteral("2")
                         : i == 1 ? QStringLiteral("7")
                                  : QStringLiteral("3"),
                         i == 1 ? QStringLiteral("bal") : QStringLiteral("jobb"),
                         i == last ? QStringLiteral("Y") : QStringLiteral("N"), i + 1});
        // The simple layout holds the name and the two incomes, whatever their visibility. The
        // name is put in front; the numbers given here are provisional.
        if (c.field == QLatin1String("name"))
            simple.prepend(
                {c.field, c.title, QStringLiteral("8"), QStringLiteral("bal"), QStringLiteral("N"), 1});
        else if (c.field == QLatin1String("bevnetto") || c.field == QLatin1String("bevbrutto"))
            simple.append(
                {c.field, c.title, QStringLiteral("4"), QStringLiteral("jobb"), QStringLiteral("Y"), 0});
    }
    // Numbers the simple entries without gaps: the name 1, the net income 2, the gross income 3.
    for (int i = 0; i < simple.size(); ++i)
        simple[i].number = i + 1;
    // The layout format keeps one property per section, so the entries are walked five times, once
    // for each kind, and a column's lines belong together by their common number.
    auto write = [&](const QString& prefix, const QList<Entry>& entries) {
        const char* keys[] = {"Adat", "Megnevezés", "Poz", "Ig", "Összesen"};
        for (int k = 0; k < 5; ++k) {
            kept << QLatin1Char('[') + prefix + QString::fromUtf8(kinds[k]) + QLatin1Char(']');
            for (const Entry& e : entries) {
                const QString value = k == 0   ? dataSetName + QLatin1Char('.') + e.field
                                      : k == 1 ? e.title
                                      : k == 2 ? e.width
                                      : k == 3 ? e.align
                                               : e.total;
                // Entry 3 with the field me4 and a data set called "ds" gives "Adat03=ds.me4". The
                // value goes in last because a title may contain text such as "%2", which a later
                // arg() would replace.
                kept << QStringLiteral("%1%2=%3")
                            .arg(QString::fromUtf8(keys[k]))
                            .arg(e.number, 2, 10, QLatin1Char('0'))
                            .arg(value);
            }
        }
    };
    // The full entries are written twice, once without a scheme and once under the full scheme, so
    // both show the same columns.
    write(QString(), full);
    write(simplePrefix, simple);
    write(fullPrefix, full);
    // QSaveFile writes to a temporary file and puts it in place of the old one at commit, so a
    // failure before that leaves the existing layout as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        throw std::runtime_error("layout file");
    // The kept lines were trimmed of their line ends, so all lines get CR LF again here.
    out.write(kept.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    // The commit also fails when an earlier write did, so the result of write need not be tested
    // separately.
    if (!out.commit())
        throw std::runtime_error("layout file");
}

} // namespace cv
