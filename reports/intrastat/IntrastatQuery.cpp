// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/intrastat/IntrastatQuery.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

const QString kWindow = QStringLiteral("IStermekenkentlekerdform");

// The sources and conditions shared by the list, the drill-down and the rate check.
void sources(ReportSql& c, const IntrastatFilter& f, bool arrivals) {
    QStringList& sql = c.st.sql;
    sql << QStringLiteral(
        "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam JOIN aru1 a1 ON a1.kod = k.arukod "
        "JOIN nomenklatura nk ON nk.kod = a1.knkod");
    if (arrivals)
        sql << QStringLiteral("JOIN bejovo ki ON k.bizonylatszam = CAST(ki.kod AS varchar(20))");
    else
        sql << QStringLiteral("JOIN kimeno ki ON ki.szamlaszam = k.bizonylatszam");
    sql << QStringLiteral("WHERE");
    if (arrivals) {
        c.add(QStringLiteral("k.mozgaskod IN ('Q', 'D')"));
    } else {
        // The template number tested as a column the server has statistics of (a coalesce of it it
        // can only guess, and it guessed so few lines that it read the items one by one).
        c.add(QStringLiteral("k.mozgaskod IN ('S', 'E') AND (k2.sablonszam IS NULL OR k2.sablonszam = 0)"));
        c.add(QStringLiteral(
            "(ki.helyesbito = 1 OR (ki.storno = 0 AND (ki.stornoszam IS NULL OR ki.stornoszam = '')))"));
    }
    // The member state and the storno number tested as the columns, which the server has statistics
    // of: of a coalesce it guessed a few dozen invoices of a year where thousands carry a member state,
    // and read their items one by one through the document index.
    c.add(QStringLiteral("ki.is_orszag <> '' AND ki.rontott = 0 AND k2.rejtett = 0"));
    c.dateRange(QStringLiteral("ki.teljesites"), f.from, f.to);
}

} // namespace

IntrastatStatement IntrastatQuery::Compose(DbConnection& db, const IntrastatFilter& f, bool arrivals) {
    IntrastatStatement out;
    // The rate check: foreign-currency invoices of the list without a rate on their fulfilment day.
    {
        ReportStatement check;
        ReportSql c(check, QStringLiteral("r"));
        check.sql << QStringLiteral("SELECT DISTINCT ki.valutanem, CAST(ki.teljesites AS date)");
        sources(c, f, arrivals);
        QStringList base{Session().BaseCurrencyName.trimmed()};
        if (base[0] == QLatin1String("HUF") || base[0] == QLatin1String("Ft"))
            base = {QStringLiteral("HUF"), QStringLiteral("Ft")};
        c.add(QStringLiteral("trim(coalesce(ki.valutanem, '')) NOT IN (%1, %2)")
                  .arg(c.bind(base.value(0)), c.bind(base.value(base.size() - 1))));
        c.add(QStringLiteral(
            "NOT EXISTS (SELECT 1 FROM arfolyam af WHERE af.valutakod = ki.valutakod AND CAST(af.datum AS "
            "date) = CAST(ki.teljesites AS date))"));
        c.finish();
        check.sql << QStringLiteral("ORDER BY 1, 2");
        QSqlQuery q = db.execNamed(check.text(), check.params);
        while (q.next())
            out.gaps << IntrastatGap{q.value(0).toString().trimmed(), q.value(1).toDate()};
    }
    ReportSql c(out.list);
    QStringList& sql = out.list.sql;
    sql << QStringLiteral(
               "SELECT nk.megnevezes, a1.knkod, nk.mee, ki.is_orszag AS orszag, ki.is_ugyletkod, "
               "ki.is_szallmod, "
               "ki.is_szallfelt, coalesce(ki.is_neuorszag, '') AS is_neuorszag, ki.is_neuorszag AS "
               "is_neuorszag_str,")
        << QStringLiteral("  CASE WHEN sum(k.suly) < 1 THEN round(CAST(sum(k.suly) AS numeric), 3) ELSE "
                          "round(CAST(sum(k.suly) AS numeric), 0) END AS szummasuly,")
        << QStringLiteral("  CASE WHEN coalesce(nk.mee, '') = '' THEN 0 ELSE ceil(sum(k.mennyiseg)) END AS "
                          "szummamennyiseg,")
        << QStringLiteral("  sum(k.valutaertek * coalesce(nullif(k.arfolyam, 0), 1)) AS szummanetto");
    const int from = sql.size();
    sources(c, f, arrivals);
    if (!out.gaps.isEmpty())
        c.add(QStringLiteral("0 <> 0"));
    c.finish();
    // The drill-down's subselect: the same sources and conditions.
    out.selection.sql << (arrivals ? QStringLiteral("SELECT CAST(ki.kod AS varchar(20))")
                                   : QStringLiteral("SELECT ki.szamlaszam"));
    out.selection.sql << sql.mid(from);
    out.selection.params = out.list.params;
    sql << QStringLiteral(
               "GROUP BY a1.knkod, nk.megnevezes, nk.mee, ki.is_orszag, ki.is_ugyletkod, ki.is_szallmod, "
               "ki.is_szallfelt, ki.is_neuorszag")
        << QStringLiteral("ORDER BY a1.knkod, ki.is_orszag, ki.is_ugyletkod, ki.is_szallmod, "
                          "ki.is_szallfelt, ki.is_neuorszag");
    if (f.from.isValid() || f.to.isValid())
        AddFilterDescriptionLine(out.list.description, Msg::frTeljesitesDatuma.text() + QLatin1Char(' ') +
                                                           DescribeDateRange(f.from, f.to));
    out.list.workers = ReportStatement::kLedgerPassWorkers;
    return out;
}

ReportStatement IntrastatQuery::RowSelection(const IntrastatStatement& st, const IntrastatRow& row) {
    ReportStatement sel = st.selection;
    ReportSql c(sel, QStringLiteral("is"));
    if (!sel.sql.isEmpty() && !sel.sql.last().endsWith(QLatin1String(" AND")))
        sel.sql.last() += QStringLiteral(" AND");
    c.add(QStringLiteral("a1.knkod = ") + c.bind(row.commodityCode));
    c.add(QStringLiteral("ki.is_orszag = ") + c.bind(row.memberState));
    // An empty value matches a null or empty field (a null never equals '').
    for (const auto& [column, value] :
         {std::pair{QStringLiteral("ki.is_neuorszag"), row.nonEuCountry.trimmed()},
          std::pair{QStringLiteral("ki.is_szallfelt"), row.deliveryTerms.trimmed()}})
        c.add(value.isEmpty() ? QStringLiteral("coalesce(%1, '') = ''").arg(column)
                              : QStringLiteral("%1 = %2").arg(column, c.bind(value)));
    for (const auto& [column, value] : {std::pair{QStringLiteral("ki.is_ugyletkod"), row.transactionCode},
                                        std::pair{QStringLiteral("ki.is_szallmod"), row.transportMode}})
        c.add(value.isNull() || value.toInt() == 0
                  ? QStringLiteral("coalesce(%1, 0) = 0").arg(column)
                  : QStringLiteral("%1 = %2").arg(column, c.bind(value.toInt())));
    c.finish();
    return sel;
}

QString IntrastatQuery::GapText(const QList<IntrastatGap>& gaps) {
    QString text = ReportText(kWindow, QStringLiteral("msgHianyzoArfojam"),
                              QStringLiteral("Az intrastat jelentés nem kérhető le hiányzó árfolyam miatt!"));
    for (const IntrastatGap& g : gaps)
        text += QStringLiteral("\n\r") +
                ReportText(kWindow, QStringLiteral("msgValutanem"), QStringLiteral("Valutanem:")) +
                QLatin1Char(' ') + g.currency + QStringLiteral(", ") +
                ReportText(kWindow, QStringLiteral("msgDatum"), QStringLiteral("dátum:")) + QLatin1Char(' ') +
                DateText(g.date);
    return text;
}

} // namespace cv
