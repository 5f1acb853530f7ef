// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/production/ProductionListQuery.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "platform/DbConnection.h"
#include "products/ProductCommon.h"
#include "products/production/ProductionTexts.h"

#include <QSqlQuery>
#include <QVariant>

namespace cv::products {

namespace {

// Builds the SELECT behind the production list from a filter and a sort key, and derives the
// footer sums and label counts from that same statement. BuildProductionListStatement collects
// conditions, bound parameters and description lines side by side, so each condition is explained
// to the user in the same step that adds it or its absence. The two aggregates wrap the statement
// as a subquery with the same parameters, after dropping its last line if that is the ORDER BY.
// The sort therefore has to stay the last entry of the list, on a line of its own.
QString withoutOrder(const QStringList& sql) {
    QStringList lines = sql;
    if (!lines.isEmpty() && lines.last().startsWith(QLatin1String("ORDER BY")))
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

// Fetches the caption in the user's language and puts the value in place of every "%s" in it.
QString quoted(const char* key, const char* hungarian, const QString& value) {
    return ListText(key, hungarian).replace(QLatin1String("%s"), value);
}

} // namespace

// Ends with a database read through ReloadGroups, so the company connection has to be usable when
// this is called.
void ProductionFilter::Reset() {
    normal = spoiled = true;
    product = 0;
    code.clear();
    name.clear();
    department = job = warehouse = 0;
    departmentName.clear();
    jobName.clear();
    warehouseName.clear();
    from = to = QDate();
    ReloadGroups();
}

// Rebuilds the list from the table, so earlier ticks are lost. A group with no name in the current
// language shows its base name; the order follows the base name in every language, with the code
// deciding between equal names.
void ProductionFilter::ReloadGroups() {
    groups.clear();
    const QString column = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    QSqlQuery q = CompanyDb().exec(
        QStringLiteral(
            "SELECT kod, coalesce(nullif(%1, ''), megnevezes) FROM gyartascsop ORDER BY megnevezes, kod")
            .arg(column));
    while (q.next())
        groups.append({q.value(0).toInt(), q.value(1).toString(), false});
}

ProductionFilter& KeptProductionFilter() {
    // One shared object, created at the first call and handed out by reference: what a caller
    // changes is seen by the next one. Its group list is empty until ReloadGroups or Reset has
    // run.
    static ProductionFilter filter;
    return filter;
}

QStringList ProductionSortKeys() {
    return {QStringLiteral("rvBizonylatszam"), QStringLiteral("rvMennyiseg"),
            QStringLiteral("rvZarodatum"),     QStringLiteral("rvCelraktar"),
            QStringLiteral("rvTermekkod"),     QStringLiteral("rvMegnevezes"),
            QStringLiteral("rvBizCsoport"),    QStringLiteral("rvReszlegszam"),
            QStringLiteral("rvMunkaszam"),     QStringLiteral("rvOnkoltseg")};
}

QString ProductionListOrderBy(const QString& sortKey) {
    // Matched by position with ProductionSortKeys, so both lists have to change together.
    // "rvCelraktar" is at index 3 and gives "ORDER BY raktarnev, id". The document number sorts by
    // its numeric parts, because as text 10 would come before 9.
    static const QStringList orders{QStringLiteral("iktatoszam, ev"), QStringLiteral("mennyiseg"),
                                    QStringLiteral("zarodatum"),      QStringLiteral("raktarnev"),
                                    QStringLiteral("arukod"),         QStringLiteral("arunev"),
                                    QStringLiteral("csoportnev"),     QStringLiteral("resznev"),
                                    QStringLiteral("munmegnev"),      QStringLiteral("onkoltseg")};
    const qsizetype i = ProductionSortKeys().indexOf(sortKey);
    // An unknown key falls back to the first entry, the document number.
    return QStringLiteral("ORDER BY ") + orders.value(i < 0 ? 0 : i) + QStringLiteral(", id");
}

ProductionListStatement BuildProductionListStatement(const ProductionFilter& f, const QString& sortKey) {
    ProductionListStatement s;
    const QString raktar = CurrentLanguageColumn(QStringLiteral("megnevezes"));
    const QString aru = CurrentForeignTextColumn(QStringLiteral("megnevezes"));
    const QString resz = CurrentLanguageColumn(QStringLiteral("resznev"));
    const QString mun = CurrentLanguageColumn(QStringLiteral("munmegnev"));
    // The inner SELECT is wrapped as "lista" so that the ORDER BY can use the output names, while
    // the conditions inside still reach the table aliases. The cost is a subquery per document
    // rather than a join, which would repeat the document once per component. The columns after
    // onkoltseg are needed too: the sort uses iktatoszam, ev and id, and ProductionLabelCounts
    // reads id, kesztermek and tipus.
    s.sql
        << QStringLiteral(
               "SELECT * FROM (SELECT gy.iktatoszam || '/' || gy.ev AS bizonylatszam, gy.mennyiseg, "
               "coalesce(a2.mee, a2p.mee) AS mee, gy.zarodatum, coalesce(nullif(r.%1, ''), r.megnevezes) "
               "AS raktarnev, a1.arukod, coalesce(nullif(a3.%2, ''), a3.megnevezes, nullif(a3p.%2, ''), "
               "a3p.megnevezes) AS arunev, coalesce(nullif(cs.%1, ''), cs.megnevezes) AS csoportnev, "
               "coalesce(nullif(rl.%3, ''), rl.resznev) AS resznev, coalesce(nullif(m.%4, ''), m.munmegnev) "
               "AS munmegnev, coalesce((SELECT sum(t.egysegar * t.mennyiseg) FROM gyartas_tetel t "
               "WHERE t.fejid = gy.id), 0) AS onkoltseg, gy.iktatoszam, gy.ev, gy.id, gy.celraktar, "
               "gy.kesztermek, gy.csoportkod, gy.reszlegszam, gy.munkaszam, gy.rontott, gy.torolt, "
               "gy.tipus, gy.bizoszam")
               .arg(raktar, aru, resz, mun)
        << QStringLiteral(
               "FROM gyartas_fejlec gy LEFT JOIN raktar r ON r.kod = gy.celraktar "
               "LEFT JOIN aru1 a1 ON a1.kod = gy.kesztermek LEFT JOIN aru2 a2 ON a2.kod = gy.kesztermek "
               "LEFT JOIN aru3 a3 ON a3.kod = gy.kesztermek LEFT JOIN aru2p a2p ON a2p.kod = gy.kesztermek "
               "LEFT JOIN aru3p a3p ON a3p.kod = gy.kesztermek LEFT JOIN gyartascsop cs ON cs.kod = "
               "gy.csoportkod LEFT JOIN reszleg rl ON rl.reszkod = gy.reszlegszam "
               "LEFT JOIN munkaszam m ON m.munkod = gy.munkaszam");
    // The kind is always a condition, so the WHERE clause is never empty. It does not set the
    // filtered flag, as it chooses the list rather than narrowing it.
    QStringList where{QStringLiteral("gy.tipus = :tipus")};
    s.params.insert(QStringLiteral("tipus"), QString::number(int(f.kind)));
    AddFilterDescriptionLine(s.description, f.kind == ProductionKind::Production
                                                ? ListText("msgFrGyartasiBiz", "gyártási bizonylatok")
                                                : ListText("msgFrSzetszerBiz", "szétszerelési bizonylatok"));
    if (f.department != 0) {
        where << QStringLiteral("gy.reszlegszam = :reszleg");
        s.params.insert(QStringLiteral("reszleg"), f.department);
        AddFilterDescriptionLine(s.description,
                                 Msg::frReszlegszam.text() + QLatin1Char(' ') + f.departmentName);
        s.filtered = true;
    }
    // Unticking normal documents leaves only the spoiled ones, and the other way round below. With
    // both ticked neither condition is added; with both unticked the two exclude each other and
    // the list is empty.
    if (!f.normal) {
        where << QStringLiteral("gy.rontott = 1");
        s.filtered = true;
    } else {
        AddFilterDescriptionLine(s.description, Msg::frNormalTetelek.text());
    }
    if (!f.spoiled) {
        where << QStringLiteral("gy.rontott = 0");
        s.filtered = true;
    } else {
        AddFilterDescriptionLine(s.description, Msg::frRontottTetelek.text());
    }
    if (f.job != 0) {
        where << QStringLiteral("gy.munkaszam = :munka");
        s.params.insert(QStringLiteral("munka"), f.job);
        AddFilterDescriptionLine(s.description, Msg::frMunkaszam.text() + QLatin1Char(' ') + f.jobName);
        s.filtered = true;
    }
    // Both bounds compare whole days and are inclusive: a document closed at 14:30 on the last day
    // of the range is still listed, which a comparison with the bare timestamp would miss.
    if (f.from.isValid()) {
        where << QStringLiteral("CAST(gy.zarodatum AS date) >= CAST(:tol AS date)");
        s.params.insert(QStringLiteral("tol"), f.from.toString(Qt::ISODate));
        AddFilterDescriptionLine(s.description,
                                 quoted("msgFrZaroDatumNagyobbEgyenlo",
                                        "a záró dátum nagyobb vagy egyenlő, mint \"%s\"", DateText(f.from)));
        s.filtered = true;
    }
    if (f.to.isValid()) {
        where << QStringLiteral("CAST(gy.zarodatum AS date) <= CAST(:ig AS date)");
        s.params.insert(QStringLiteral("ig"), f.to.toString(Qt::ISODate));
        AddFilterDescriptionLine(s.description,
                                 quoted("msgFrZaroDatumKissebbEgyenlo",
                                        "a záró dátum kisebb vagy egyenlő, mint \"%s\"", DateText(f.to)));
        s.filtered = true;
    }
    if (f.warehouse != 0) {
        where << QStringLiteral("gy.celraktar = :raktar");
        s.params.insert(QStringLiteral("raktar"), f.warehouse);
        AddFilterDescriptionLine(s.description, quoted("msgFrCelraktar", "a célraktár kódja: \"%s\"",
                                                       QString::number(f.warehouse)));
        s.filtered = true;
    }
    // No ticked group means no condition, that is, documents of every group and of none.
    QStringList groups;
    for (const TSzuresCsoport& g : f.groups)
        if (g.Kijelolt)
            groups << QString::number(g.Kod);
    if (!groups.isEmpty()) {
        // The codes are the program's own numbers, never typed text.
        where << QStringLiteral("gy.csoportkod IN (") + groups.join(QStringLiteral(", ")) + QLatin1Char(')');
        QStringList names;
        for (const TSzuresCsoport& g : f.groups)
            if (g.Kijelolt)
                names << g.Megnevezes;
        AddFilterDescriptionLine(s.description, Msg::frCsoportok.text() + QLatin1Char(' ') +
                                                    names.join(QStringLiteral(", ")));
        s.filtered = true;
    }
    // Only one of the three product conditions applies: a browsed product wins over a typed code,
    // and a code over a typed name. Text of blanks only counts as not given.
    if (f.product >= 1) {
        where << QStringLiteral("gy.kesztermek = :termek");
        s.params.insert(QStringLiteral("termek"), f.product);
        AddFilterDescriptionLine(
            s.description,
            quoted("msgFrAruBelsoSorszama", "az áru belső sorszáma \"%s\"", QString::number(f.product)));
        s.filtered = true;
    } else if (!f.code.trimmed().isEmpty()) {
        where << QStringLiteral("upper(a1.arukod) LIKE upper(:kod)");
        s.params.insert(QStringLiteral("kod"), SqlDataSet::PrefixPattern(f.code.trimmed()));
        AddFilterDescriptionLine(s.description, DescribeProductCodeStartsWith(f.code.trimmed()));
        s.filtered = true;
    } else if (!f.name.trimmed().isEmpty()) {
        where << QStringLiteral("upper(coalesce(a3.megnevezes, a3p.megnevezes)) LIKE upper(:nev)");
        s.params.insert(QStringLiteral("nev"), SqlDataSet::PrefixPattern(f.name.trimmed()));
        AddFilterDescriptionLine(s.description, DescribeProductNameStartsWith(f.name.trimmed()));
        s.filtered = true;
    }
    FinishFilterDescription(s.description);
    // Closes the subquery opened in the first entry; the ORDER BY then follows outside it.
    s.sql << QStringLiteral("WHERE ") + where.join(QStringLiteral(" AND ")) + QStringLiteral(") lista");
    s.sql << ProductionListOrderBy(sortKey);
    return s;
}

// The sums cover every row that matches the filter, not just the rows on display. Without rows
// both are 0, through coalesce.
ProductionListSums SumProductionList(const ProductionListStatement& s) {
    ProductionListSums sums;
    QSqlQuery q = CompanyDb().execNamed(
        QStringLiteral("SELECT coalesce(sum(mennyiseg), 0), coalesce(sum(onkoltseg), 0) "
                       "FROM (") +
            withoutOrder(s.sql) + QStringLiteral(") osszeg"),
        s.params);
    if (q.next()) {
        sums.quantity = q.value(0).toDouble();
        sums.cost = q.value(1).toDouble();
    }
    return sums;
}

// Each quantity is cut to whole pieces before the sum: 1.5 and 2.7 of one product give 1 + 2 = 3
// labels, not 4. UNION ALL matters here, as a plain UNION would merge two equal rows and lose
// labels. A product whose quantities are all below 1 is still returned, with a count of 0.
QList<LabelCount> ProductionLabelCounts(const ProductionListStatement& s) {
    QList<LabelCount> counts;
    QSqlQuery q = CompanyDb().execNamed(
        QStringLiteral("WITH lista AS (") + withoutOrder(s.sql) +
            QStringLiteral(
                "), cimkek AS (SELECT kesztermek AS kod, trunc(mennyiseg) AS db FROM lista WHERE tipus = '1' "
                "UNION ALL SELECT t.aruid, trunc(t.mennyiseg) FROM gyartas_tetel t JOIN lista l ON l.id = "
                "t.fejid WHERE l.tipus = '2') SELECT kod, CAST(sum(db) AS integer) FROM cimkek GROUP BY kod "
                "ORDER BY kod"),
        s.params);
    while (q.next())
        counts.append({q.value(0).toInt(), q.value(1).toInt()});
    return counts;
}

} // namespace cv::products
