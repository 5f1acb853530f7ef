// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/productfee/ProductFeeStatementQuery.h"

#include "common/ListFilters.h"
#include "common/Messages.h"

namespace cv {

namespace {

// Builds the SQL, bound values and description texts of the product-fee statement from the filter
// criteria. components() writes the shared inner query, which has one row per stock line and
// packaging component. Compose() wraps it in an outer grouping and ordering for the list, while
// RowSelection() wraps it in a filter that gives back the invoice numbers behind one list row.
// Since both use the same inner query, the invoices found for a row are those that were summed
// into it, as long as the criteria are unchanged. Values go through bind(), so each wrapper has to
// finish its text on the same ReportSql object.
const char* const kWindow = "frmKTKimutatas";

QString text(const char* key, const char* hungarian) {
    return ReportText(QString::fromLatin1(kWindow), QString::fromLatin1(key), QString::fromUtf8(hungarian));
}

// These are output names of the outer SELECT in Compose(), which is why they can stand in its
// ORDER BY. A renamed output column has to be renamed here and in the window's column table as
// well.
const QStringList& sortFields() {
    static const QStringList fields{QStringLiteral("ktkod"),
                                    QStringLiteral("megnevezes"),
                                    QStringLiteral("tipus"),
                                    QStringLiteral("kgdb"),
                                    QStringLiteral("csktmennyiseg_ho4"),
                                    QStringLiteral("visszaigeny"),
                                    QStringLiteral("csktdijtetel_h"),
                                    QStringLiteral("csktdijtetel_u"),
                                    QStringLiteral("csktdijtetel_k"),
                                    QStringLiteral("csktdijtetel_egyeb"),
                                    QStringLiteral("fizetendo_dij")};
    return fields;
}

// The document states of the outgoing invoices (of the incoming ones only normal and voided).
QString states(const KTKimutatasSzuro& f) {
    // An empty result means that the caller adds no state condition at all. Otherwise the
    // alternatives are joined with OR, so the caller has to put them in brackets before joining
    // them to other conditions with AND.
    QStringList any;
    // The four states together cover every invoice.
    if (!f.Bejovo && f.Normal && f.Rontott && f.Storno && f.Stornirozott)
        return {};
    // For incoming invoices only Normal and Rontott are looked at; whatever Storno and
    // Stornirozott hold has no effect.
    if (f.Bejovo) {
        if (f.Normal)
            any << QStringLiteral("(rontott = 0)");
        if (f.Rontott)
            any << QStringLiteral("(rontott = 1)");
        return any.join(QStringLiteral(" OR "));
    }
    // An invoice counts as cancelled or corrected when it carries the number of the other document
    // but is not itself flagged as the cancelling or correcting one. The coalesce makes a NULL
    // number count the same as an empty one.
    const QString stornoed = QStringLiteral(
        "((coalesce(stornoszam, '') <> '' AND storno = 0) OR (coalesce(helyesbitoszam, '') <> '' AND "
        "helyesbito = 0))");
    if (f.Normal)
        any << QStringLiteral(
            "(rontott = 0 AND storno = 0 AND coalesce(stornoszam, '') = '' AND helyesbito = 0 "
            "AND coalesce(helyesbitoszam, '') = '')");
    if (f.Rontott)
        any << QStringLiteral("(rontott = 1)");
    // A cancelling document may itself be voided. With Rontott ticked the voided ones are wanted
    // anyway, so no further test is needed; without it, rontott = 0 keeps them out. The
    // Stornirozott branch below works the same way.
    if (f.Storno)
        any << (f.Rontott ? QStringLiteral("(storno = 1 OR helyesbito = 1)")
                          : QStringLiteral("((storno = 1 OR helyesbito = 1) AND rontott = 0)"));
    if (f.Stornirozott)
        any << (f.Rontott ? stornoed : QStringLiteral("(%1 AND rontott = 0)").arg(stornoed));
    return any.join(QStringLiteral(" OR "));
}

} // namespace

bool ProductFeeStatementQuery::IsSortField(const QString& field) {
    return sortFields().contains(field, Qt::CaseInsensitive);
}

// Appends the inner SELECT to the statement without the surrounding brackets, which the callers
// write. It also fills the description, so the order of the describe() calls is the order in which
// the criteria are listed to the user.
void ProductFeeStatementQuery::components(ReportSql& q, const KTKimutatasSzuro& f) {
    QStringList& s = q.st.sql;
    const QString date = f.Kelte ? QStringLiteral("kelt") : QStringLiteral("teljesites");
    // A group holds the rate lines of one component of one stock line, and each CASE picks the
    // value of one rate kind. For example, a stock quantity of 10 with lines of kinds 1, 2 and 3
    // at 2 units each gives a quantity of 20, not 60, because only kinds 0 and 1 count. The fee is
    // summed over all three lines. A kind with no line gives the rate 0 rather than NULL, which
    // lets RowSelection() compare rates with a plain equals sign.
    s << QStringLiteral("SELECT min(ki.szamlaszam) AS szamlaszam, kk.ktkod, kk.megnevezes, ko.tipus,")
      << QStringLiteral("  coalesce(max(CASE WHEN kk.dijtetel_tipus IN (0, 1) THEN kod.dijtetel_tipus END), "
                        "max(kod.dijtetel_tipus)) AS kgdb,")
      << QStringLiteral(
             "  sum(CASE WHEN kk.dijtetel_tipus IN (0, 1) THEN k.mennyiseg * kk.mennyiseg ELSE 0 END) "
             "AS mennyiseg,")
      << QStringLiteral("  sum(CASE WHEN kk.dijtetel_tipus IN (0, 1) AND left(coalesce(kk.kt3, ''), 1) = '6' "
                        "THEN k.mennyiseg * kk.mennyiseg ELSE 0 END) AS visszaigeny,")
      << QStringLiteral(
             "  coalesce(max(CASE WHEN kk.dijtetel_tipus = 1 THEN kk.dijtetel END), 0) AS dijtetel_h,")
      << QStringLiteral(
             "  coalesce(max(CASE WHEN kk.dijtetel_tipus = 2 THEN kk.dijtetel END), 0) AS dijtetel_u,")
      << QStringLiteral(
             "  coalesce(max(CASE WHEN kk.dijtetel_tipus = 3 THEN kk.dijtetel END), 0) AS dijtetel_k,")
      << QStringLiteral("  coalesce(max(CASE WHEN kk.dijtetel_tipus = 0 THEN kk.dijtetel END), 0) AS "
                        "dijtetel_egyeb,")
      << QStringLiteral("  sum(kk.fizetendo_dij) AS fizetendo_dij");
    QStringList header;
    if (f.Bejovo) {
        // Incoming invoices are identified by their kod, cast to text so that it can be joined to
        // konyv.bizonylatszam and returned under the same column name as an outgoing invoice
        // number.
        s << QStringLiteral(
                 "FROM (SELECT CAST(kod AS varchar(20)) AS szamlaszam, %1 AS datum FROM bejovo WHERE 1 = 1")
                 .arg(date);
    } else {
        s << QStringLiteral("FROM (SELECT szamlaszam, %1 AS datum FROM kimeno WHERE 1 = 1").arg(date);
        // The type is restricted only when exactly one of the two boxes is ticked; equal values
        // leave both types in.
        if (f.SzNormal != f.SzKezi)
            s << QStringLiteral("  AND tipus = '%1'").arg(f.SzNormal ? 1 : 2);
    }
    const QString alternatives = states(f);
    if (!alternatives.isEmpty())
        s << QStringLiteral("  AND (%1)").arg(alternatives);
    s << QStringLiteral(") ki") << QStringLiteral("JOIN konyv k ON k.bizonylatszam = ki.szamlaszam")
      << QStringLiteral("JOIN konyv_ktkod kk ON kk.konyvsorszam = k.sorszam")
      << QStringLiteral("JOIN kt_osszetevo ko ON ko.kod = kk.kt_osszetevokod")
      << QStringLiteral("JOIN kt_osszetevo_dijtetel kod ON kod.kod = kk.kt_osszetevo_dijtetelkod")
      << QStringLiteral("WHERE");
    // This condition is added whatever the criteria are, so the WHERE written just before it is
    // never left without one.
    q.add(f.Bejovo ? QStringLiteral("k.mozgaskod IN ('Q', 'D')") : QStringLiteral("k.mozgaskod = 'S'"));
    const QString range = q.dateRange(QStringLiteral("ki.datum"), f.DatumTol, f.DatumIg);
    // The label is described only together with a period, so an empty range does not leave a label
    // standing alone.
    if (!range.isEmpty())
        q.describe((f.Kelte ? Msg::frSzamlaKelte.text() : Msg::frSzamlaTeljesitese.text()) +
                   QLatin1Char(' ') + range);
    if (f.Bejovo) {
        q.describe(text("msgFrSzamlaBejovo", "bejövő számlák"));
    } else {
        QStringList kinds;
        if (f.SzNormal)
            kinds << text("msgFrSzamlaNormal", "normál");
        if (f.SzKezi)
            kinds << text("msgFrSzamlaKezi", "kézi");
        q.describe(text("msgFrSzamlaKimeno", "kimenő számlák") + QStringLiteral(" (") +
                   kinds.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    QStringList ticked;
    if (f.Normal)
        ticked << Msg::frNormalTetelek.text();
    if (f.Rontott)
        ticked << Msg::frRontottTetelek.text();
    if (!f.Bejovo && f.Storno)
        ticked << Msg::msgFrHelyesbEsStornoSzamlak.text();
    if (!f.Bejovo && f.Stornirozott)
        ticked << Msg::msgFrHelyesbEsStornirozottTetelek.text();
    q.describe(ticked.join(QStringLiteral(", ")));
    const QString partner = f.Bejovo ? QStringLiteral("k.forras") : QStringLiteral("k.cel");
    // A customer picked from the list is matched by code, so others with a similar name stay out.
    // A typed name matches every customer whose name begins with it. The partner column depends on
    // the direction of the invoice.
    if (f.UgyfelValasztott && f.UgyfelKod > 0) {
        q.add(QStringLiteral("%1 = %2").arg(partner, q.bind(f.UgyfelKod)));
        q.describe(Msg::frVevoNeve.text() + QLatin1Char(' ') + f.Ugyfel);
    } else if (!f.Ugyfel.isEmpty()) {
        q.add(QStringLiteral("%1 IN (SELECT kod FROM ugyfel1 WHERE %2)")
                  .arg(partner, q.beginsWith(QStringLiteral("nev"), f.Ugyfel)));
        q.describe(DescribeBuyerStartsWith(f.Ugyfel));
    }
    if (!f.DijtetelTipus.isEmpty()) {
        q.add(QStringLiteral("upper(ko.tipus) = upper(%1)").arg(q.bind(f.DijtetelTipus)));
        q.describe(text("msgFrDijtetelTipus", "díjtétel típus:") + QLatin1Char(' ') + f.DijtetelTipus);
    }
    if (!f.KTKod.isEmpty()) {
        q.add(q.beginsWith(QStringLiteral("kk.ktkod"), f.KTKod));
        q.describe(text("msgFrKTkod", "KT kód:") + QLatin1Char(' ') + f.KTKod);
    }
    // The conditions end here; the GROUP BY has to follow them in the text.
    q.finish();
    s << QStringLiteral("GROUP BY k.sorszam, kk.kt_osszetevokod, kk.ktkod, kk.megnevezes, ko.tipus");
}

ReportStatement ProductFeeStatementQuery::Compose(const KTKimutatasSzuro& f, const QString& sortField,
                                                  const QString& weightUnit) {
    // The description collected by components() travels in the returned statement, and the window
    // uses it for printing and for the drill-down.
    ReportStatement st;
    ReportSql q(st);
    // The unit text is chosen from kgdb: 1 shows the weight unit, 2 the text of rsDb, anything
    // else an empty text. It depends only on a grouped column, so it needs no aggregate of its
    // own.
    st.sql << QStringLiteral("SELECT t.ktkod, t.megnevezes, t.tipus, t.kgdb,")
           << QStringLiteral("  sum(t.mennyiseg) AS csktmennyiseg_ho4, sum(t.visszaigeny) AS visszaigeny,")
           << QStringLiteral(
                  "  CASE t.kgdb WHEN 1 THEN CAST(%1 AS varchar(10)) WHEN 2 THEN CAST(%2 AS varchar(10)) "
                  "ELSE '' END AS calc_kgdb,")
                  .arg(q.bind(weightUnit), q.bind(Msg::rsDb.text()))
           << QStringLiteral("  t.dijtetel_h AS csktdijtetel_h, t.dijtetel_u AS csktdijtetel_u,")
           << QStringLiteral("  t.dijtetel_k AS csktdijtetel_k, t.dijtetel_egyeb AS csktdijtetel_egyeb,")
           << QStringLiteral("  sum(t.fizetendo_dij) AS fizetendo_dij") << QStringLiteral("FROM (");
    components(q, f);
    st.sql << QStringLiteral(") t")
           << QStringLiteral("GROUP BY t.ktkod, t.megnevezes, t.tipus, t.kgdb, t.dijtetel_h, t.dijtetel_u, "
                             "t.dijtetel_k, t.dijtetel_egyeb");
    QString order = QStringLiteral("ktkod");
    // A column name cannot be bound as a value, so the text put into the ORDER BY is taken from
    // the list and not from the argument. An unknown or empty field leaves ktkod in place.
    for (const QString& field : sortFields())
        if (field.compare(sortField, Qt::CaseInsensitive) == 0)
            order = field;
    st.sql << QStringLiteral("ORDER BY %1, ktkod, csktdijtetel_h, csktdijtetel_egyeb").arg(order);
    // The fee lines grouped per item and component: every worker joins and groups its share of them,
    // which more workers shorten, before the leader merges the groups alone.
    st.workers = ReportStatement::kItemPassWorkers;
    return st;
}

ReportStatement ProductFeeStatementQuery::RowSelection(const KTKimutatasSzuro& f, const KTKimutatasRow& row) {
    ReportStatement st;
    // This statement is embedded in the drill-down's own query, together with its params.
    ReportSql q(st, QStringLiteral("kt"));
    st.sql << QStringLiteral("SELECT t.szamlaszam FROM (");
    components(q, f);
    // Seventeen significant digits are enough to restore the same double, so the equality test
    // does not miss through rounding; 0.1 is bound as 0.10000000000000001.
    const auto rate = [&q](double value) {
        return QStringLiteral("CAST(%1 AS double precision)").arg(q.bind(QString::number(value, 'g', 17)));
    };
    // CurrentRow() reads a NULL text as empty and a NULL kgdb as 0, so the columns are coalesced
    // the same way here. Without that, a row with a NULL name would find no invoices. The tested
    // columns are the ones Compose() groups by, and all of them are needed to single out one row.
    st.sql << QStringLiteral(") t WHERE coalesce(t.ktkod, '') = %1 AND coalesce(t.megnevezes, '') = %2 AND "
                             "coalesce(t.tipus, '') = %3")
                  .arg(q.bind(row.ktkod), q.bind(row.megnevezes), q.bind(row.tipus))
           << QStringLiteral("  AND coalesce(t.kgdb, 0) = %1 AND t.dijtetel_h = %2 AND t.dijtetel_u = %3 AND "
                             "t.dijtetel_k = %4 AND t.dijtetel_egyeb = %5")
                  .arg(q.bind(row.kgdb), rate(row.h), rate(row.u), rate(row.k), rate(row.egyeb));
    return st;
}

} // namespace cv
