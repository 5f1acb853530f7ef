// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/programs/SupportAccrual.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"

#include <QLocale>

namespace cv {

// Builds the query that splits each support fee at a cutoff date, along with the lines describing
// the filter. BuildAccrualQuery nests its selects: the innermost one picks the invoice rows and
// counts days, the next limits the days and finds the daily amount, and the outer ones work out
// the two parts. The filter's conditions are appended to the innermost select while it is still
// open, so they must come before the closing brackets. Reset leaves the list entries in place and
// only unticks them.
void AccrualFilter::Reset() {
    auto untick = [](TSzuresCsoportList& list) {
        for (TSzuresCsoport& e : list)
            e.Kijelolt = false;
    };
    for (TSzuresCsoportArray* a : {&CustomerGroups, &ProductGroups})
        for (TSzuresCsoportList& l : *a)
            untick(l);
    for (TSzuresCsoportList* l :
         {&PaymentModes, &InvoiceTypes, &Departments, &DepartmentNumbers, &WorkNumbers})
        untick(*l);
    InvoiceFrom = InvoiceTo = PerformanceFrom = PerformanceTo = QDate();
    CustomerText.clear();
    CustomerCode = 0;
    ProductName.clear();
    ProductId = 0;
    Settlement = 0;
    Cutoff = QDate(QDate::currentDate().year(), 7, 1).addDays(-1);
    Filtered = false;
}

// Also guards the ORDER BY, where the field name is put in as text: only a name found here is
// used. The names are in lower case, so a caller has to lower its field name before looking it up.
const QStringList& AccrualColumns() {
    static const QStringList columns = {
        QStringLiteral("kelt"),          QStringLiteral("esedekesseg"),     QStringLiteral("teljesites"),
        QStringLiteral("idoszaktol"),    QStringLiteral("idoszakig"),       QStringLiteral("sorszam"),
        QStringLiteral("bizonylatszam"), QStringLiteral("ugyfel"),          QStringLiteral("arumegnevezes"),
        QStringLiteral("szolg_idoszak"), QStringLiteral("napok_forduloig"), QStringLiteral("napi"),
        QStringLiteral("netto"),         QStringLiteral("idoszak1"),        QStringLiteral("idoszak2")};
    return columns;
}

ComposedQuery BuildAccrualQuery(const AccrualFilter& f, const QString& orderField) {
    ComposedQuery q;
    auto bind = [&q](const QVariant& v) { return q.Bind(v, "cv_a"); };
    // The cutoff has a fixed parameter name because the SQL below spells it out; the other values
    // get their names from Bind.
    q.params.insert(QStringLiteral("DateFordulo"), f.Cutoff);
    // One line per criterion in force.
    auto describe = [&q](const QString& line) { q.description << line; };
    // D: the days of the period (at least 1); B: the days from its start to the cutoff, within [0, D].
    q.sql << QStringLiteral("SELECT m.* FROM (")
          << QStringLiteral(
                 "SELECT t.*, CASE WHEN t.szolg_idoszak < t.napok_nyers THEN t.netto ELSE t.napi * "
                 "t.napok_forduloig END AS idoszak1,")
          << QStringLiteral(
                 "  t.netto - CASE WHEN t.szolg_idoszak < t.napok_nyers THEN t.netto ELSE t.napi * "
                 "t.napok_forduloig END AS idoszak2")
          << QStringLiteral(
                 "FROM (SELECT s.*, LEAST(GREATEST(s.napok_nyers, 0), s.szolg_idoszak) AS napok_forduloig,")
          << QStringLiteral(
                 "  CAST(round(CAST(s.netto / s.szolg_idoszak AS numeric), 4) AS double precision) AS napi")
          << QStringLiteral(
                 "FROM (SELECT m.kelt, m.esedekesseg, m.teljesites, k2.idoszaktol, k2.idoszakig, k.sorszam,")
          << QStringLiteral("  k.bizonylatszam, CAST(k.celnev AS varchar(50)) AS ugyfel, k2.arumegnevezes,")
          << QStringLiteral(
                 "  GREATEST(CAST(k2.idoszakig AS date) - CAST(k2.idoszaktol AS date), 1) AS szolg_idoszak,")
          << QStringLiteral(
                 "  CAST(:DateFordulo AS date) - CAST(k2.idoszaktol AS date) AS napok_nyers, k.netto")
          << QStringLiteral("FROM konyv k") << QStringLiteral("JOIN konyv2 k2 ON k2.sorszam = k.sorszam")
          << QStringLiteral("JOIN kimeno m ON m.szamlaszam = k.bizonylatszam")
          << QStringLiteral(
                 "WHERE k.mozgaskod = 'S' AND k.rontott = 0 AND upper(k2.arumegnevezes) LIKE '%SUP%'")
          << QStringLiteral(
                 "  AND (date_part('year', k2.idoszakig) * 12 + date_part('month', k2.idoszakig)) <>")
          << QStringLiteral(
                 "      (date_part('year', k2.idoszaktol) * 12 + date_part('month', k2.idoszaktol))");
    // Either end may be missing. The upper limit is the day after the last one, so times during
    // the last day are included, and both ends share one description line.
    auto range = [&](const QString& column, const QDate& from, const QDate& to,
                     const MessageConstant& caption) {
        if (from.isValid())
            q.sql << QStringLiteral("  AND %1 >= %2").arg(column, bind(from));
        if (to.isValid())
            q.sql << QStringLiteral("  AND %1 < %2").arg(column, bind(to.addDays(1)));
        if (from.isValid() || to.isValid())
            AddFilterDescriptionLine(q.description,
                                     caption.text() + QLatin1Char(' ') + DescribeDateRange(from, to));
    };
    range(QStringLiteral("m.kelt"), f.InvoiceFrom, f.InvoiceTo, Msg::frSzamlaKelte);
    range(QStringLiteral("m.teljesites"), f.PerformanceFrom, f.PerformanceTo, Msg::frSzamlaTeljesitese);
    // A chosen customer code takes precedence over the text, which then serves only for the
    // description. Without a code the text is matched against the start of the name, ignoring
    // case. The closing percent sign is added after the escaping so that it still works as a
    // wildcard.
    if (f.CustomerCode > 0) {
        q.sql << QStringLiteral("  AND k.cel = %1").arg(bind(f.CustomerCode));
        describe(Msg::frVevoNeve.text() + QLatin1Char(' ') + f.CustomerText);
    } else if (!f.CustomerText.isEmpty()) {
        q.sql << QStringLiteral("  AND k.cel IN (SELECT kod FROM ugyfel1 WHERE upper(nev) LIKE upper(%1))")
                     .arg(bind(EscapeSqlText(f.CustomerText, false, false) + QLatin1Char('%')));
        describe(DescribeBuyerStartsWith(f.CustomerText));
    }
    // The groups belong to the customer or product and not to the invoice, so they are reached
    // through a subselect. Level 2 of the customer groups gives k.cel IN (SELECT kod FROM ugyfel2
    // WHERE ucsop2 IN (...)). The first arg call fills four places at once, and the next two fill
    // the level and the codes, so their order matters.
    auto groups = [&](const TSzuresCsoportArray& lists, const QString& table, const QString& key,
                      const QString& prefix, const QString& column, const MessageConstant& caption) {
        for (int level = 1; level <= 3; ++level) {
            const SelectedIdsAndNames picked = JoinSelectedIdsAndNames(lists[size_t(level - 1)]);
            if (picked.ids.isEmpty())
                continue;
            q.sql << QStringLiteral("  AND %1 IN (SELECT %2 FROM %3 WHERE %4%5 IN (%6))")
                         .arg(column, key, table, prefix)
                         .arg(level)
                         .arg(picked.ids);
            describe(caption.text() + QString::number(level) + QStringLiteral(": ") + picked.names);
        }
    };
    groups(f.CustomerGroups, QStringLiteral("ugyfel2"), QStringLiteral("kod"), QStringLiteral("ucsop"),
           QStringLiteral("k.cel"), Msg::msgFrUgyfelCsoport);
    groups(f.ProductGroups, QStringLiteral("aru2"), QStringLiteral("kod"), QStringLiteral("acsop"),
           QStringLiteral("k.arukod"), Msg::msgFrTermekCsoport);
    // As with the customer, a chosen product id overrules the typed name.
    if (f.ProductId > 0) {
        q.sql << QStringLiteral("  AND k.arukod = %1").arg(bind(f.ProductId));
        AddFilterDescriptionLine(q.description,
                                 Msg::frAruSorszam.text() + QLatin1Char(' ') + QString::number(f.ProductId));
    } else if (!f.ProductName.isEmpty()) {
        q.sql << QStringLiteral(
                     "  AND k.arukod IN (SELECT kod FROM aru3 WHERE upper(megnevezes) LIKE upper(%1))")
                     .arg(bind(EscapeSqlText(f.ProductName, false, true) + QLatin1Char('%')));
        describe(DescribeProductNameStartsWith(f.ProductName));
    }
    // The formatted flag tells how the caption takes the names: inserted into its text, or added
    // after it with a space.
    auto list = [&](const TSzuresCsoportList& items, const QString& column, const MessageConstant& caption,
                    bool formatted) {
        const SelectedIdsAndNames picked = JoinSelectedIdsAndNames(items);
        if (picked.ids.isEmpty())
            return;
        q.sql << QStringLiteral("  AND %1 IN (%2)").arg(column, picked.ids);
        describe(formatted ? caption.format(picked.names) : caption.text() + QLatin1Char(' ') + picked.names);
    };
    list(f.PaymentModes, QStringLiteral("m.fizetesimod"), Msg::frFizModok, false);
    list(f.InvoiceTypes, QStringLiteral("m.csopkod"), Msg::frSzamlaTipusok, false);
    list(f.Departments, QStringLiteral("m.csopkod2"), Msg::msgFrSzamlaTipReszlSzerint, true);
    list(f.DepartmentNumbers, QStringLiteral("m.reszlegszam"), Msg::msgFrSzamlaReszlSzamok, true);
    list(f.WorkNumbers, QStringLiteral("m.munkaszam"), Msg::msgFrSzamlaMunSzamok, true);
    // The position is the Settlement value less one, so the entries must stay in the order of
    // those values. The fourth covers overdue invoices still unpaid and those paid late; the fifth
    // only those paid late. The fourth needs its outer brackets because it is appended after an
    // AND.
    const struct {
        const char* condition;
        const MessageConstant& text;
    } settlements[] = {
        {"m.kifizetes IS NOT NULL", Msg::msgFrKiegyenlitettTetelek},
        {"m.kifizetes IS NULL", Msg::msgFrKintlevosegek},
        {"m.kifizetes IS NULL AND m.esedekesseg < CURRENT_DATE", Msg::msgFrKesedelmesKintlevosegek},
        {"((m.kifizetes IS NULL AND m.esedekesseg < CURRENT_DATE) OR m.esedekesseg < m.kifizetes)",
         Msg::msgFrKesedelmesFizetesek},
        {"m.kifizetes IS NOT NULL AND m.esedekesseg < m.kifizetes", Msg::msgFrKesedelmesTeljesitesek}};
    // Zero, like a number outside the table, adds neither a condition nor a description line.
    if (f.Settlement >= 1 && f.Settlement <= 5) {
        q.sql << QStringLiteral("  AND ") + QString::fromLatin1(settlements[f.Settlement - 1].condition);
        describe(settlements[f.Settlement - 1].text.text());
    }
    describe(Msg::msgFrFordulonap.text() + QLatin1Char(' ') + DateText(f.Cutoff));
    // Closes the three nested selects. From here on m means the finished result, whereas inside
    // the innermost select it was the kimeno table.
    q.sql << QStringLiteral(") s) t) m");
    // An unknown field leaves the rows unordered. Otherwise sorszam settles ties, so NETTO becomes
    // ORDER BY m.netto, m.sorszam.
    if (AccrualColumns().contains(orderField.toLower()))
        q.sql << QStringLiteral("ORDER BY m.%1, m.sorszam").arg(orderField.toLower());
    return q;
}

} // namespace cv
