// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/serials/SerialsInStockQuery.h"

#include "stock/ProductConditions.h"

#include "common/Language.h"
#include "common/Messages.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Builds the SQL that lists the serial numbers in stock, together with its bound parameters and a
// readable description of the filters, from one set of criteria. The conditions add their SQL,
// parameters and description lines side by side, and Sql wraps them in a sorted query.
// TotalQuantity reuses that SQL, so its sum covers the same rows as the list for the same
// criteria. Conditions are collected with a trailing " AND", which Sql cuts from the last one.
QString languageName(const QString& alias) {
    return LanguageNameColumn(alias);
}

QString prefix(const QString& text) {
    return BeginsWithPattern(text);
}

void beginsWith(QStringList& where, QVariantMap& params, const QString& column, const QString& param,
                const QString& text) {
    where << QStringLiteral("upper(%1) LIKE :%2 AND").arg(column, param);
    // The pattern is bound, not written into the SQL. The column is compared in upper case, so the
    // pattern has to be in upper case too. Parameter names must differ between filters, because a
    // second insert under the same name replaces the first value.
    params.insert(param, prefix(text));
}

// A criterion that is empty, 0 or an invalid date adds nothing, so it doesn't narrow the list. A
// new filter needs its condition, its parameter and its description line together, or the printed
// description no longer tells what was filtered.
void conditions(const SerialsInStockCriteria& c, QStringList& where, QVariantMap& params,
                QStringList& lines) {
    if (c.PriceListKod != 0) {
        where << QStringLiteral(
            "a2.kod IN (SELECT al.arukod FROM aruarlista al WHERE al.arlistakod = :arlista) AND");
        params.insert(QStringLiteral("arlista"), c.PriceListKod);
        AddFilterDescriptionLine(lines, Msg::frArArlistahoz.text() + QLatin1Char(' ') + c.PriceListName);
    }
    if (!c.ProductCodePrefix.isEmpty()) {
        beginsWith(where, params, QStringLiteral("a1.arukod"), QStringLiteral("arukod"), c.ProductCodePrefix);
        AddFilterDescriptionLine(lines, DescribeProductCodeStartsWith(c.ProductCodePrefix));
    }
    if (!c.ArticleNumberPrefix.isEmpty()) {
        beginsWith(where, params, QStringLiteral("a3.cikkszam"), QStringLiteral("cikkszam"),
                   c.ArticleNumberPrefix);
        AddFilterDescriptionLine(lines, DescribeArticleNumberStartsWith(c.ArticleNumberPrefix));
    }
    if (!c.SerialNumberPrefix.isEmpty()) {
        beginsWith(where, params, QStringLiteral("g.gyariszam"), QStringLiteral("gyariszam"),
                   c.SerialNumberPrefix);
        const MessageConstant& pattern = IsSingleHungarianLetter(c.SerialNumberPrefix)
                                             ? Msg::frGyariSzamBetuvel
                                             : Msg::frGyariSzamBetukkel;
        AddFilterDescriptionLine(lines, pattern.format(c.SerialNumberPrefix));
    }
    if (!c.NamePrefix.isEmpty()) {
        beginsWith(where, params, QStringLiteral("a3.megnevezes"), QStringLiteral("megnevezes"),
                   c.NamePrefix);
        AddFilterDescriptionLine(lines, DescribeDescriptionStartsWith(c.NamePrefix));
    }
    // Unlike the prefix filters around it, this one compares the whole code; the name serves only
    // the description.
    if (!c.VatCode.isEmpty()) {
        where << QStringLiteral("a2.afakod = :afakod AND");
        params.insert(QStringLiteral("afakod"), c.VatCode);
        AddFilterDescriptionLine(lines, DescribeVatFilter(c.VatName));
    }
    if (!c.UnitPrefix.isEmpty()) {
        beginsWith(where, params, QStringLiteral("a2.mee"), QStringLiteral("mee"), c.UnitPrefix);
        AddFilterDescriptionLine(lines, DescribeUnitStartsWith(c.UnitPrefix));
    }
    // Selects the finished products that have this component in alkatreszek, not the component
    // itself.
    if (c.ComponentKod != 0) {
        where << QStringLiteral(
            "a2.kod IN (SELECT kesztermekkod FROM alkatreszek WHERE alkatreszkod = :osszetevo) AND");
        params.insert(QStringLiteral("osszetevo"), c.ComponentKod);
        AddFilterDescriptionLine(lines, Msg::frOsszetevo.text() + QLatin1Char(' ') + c.ComponentName);
    }
    if (!c.TariffNumberPrefix.isEmpty()) {
        beginsWith(where, params, QStringLiteral("a2.vtsz"), QStringLiteral("vtsz"), c.TariffNumberPrefix);
        AddFilterDescriptionLine(lines, DescribeTariffNumberStartsWith(c.TariffNumberPrefix));
    }
    AddWordsLikeCondition(c.RemarkWords, lines, where, QStringLiteral("a2.megjegyzes"));
    // With no warehouse ticked the condition is left out, so every warehouse is listed; this also
    // avoids an empty IN (), which is not valid SQL. The codes are numbers and go straight into
    // the text: ticking 2 and 5 gives r.kod IN (2, 5).
    if (!NoneChecked(c.Warehouses)) {
        QStringList codes, names;
        for (const TSzuresCsoport& w : c.Warehouses)
            if (w.Kijelolt) {
                codes << QString::number(w.Kod);
                names << w.Megnevezes;
            }
        where << QStringLiteral("r.kod IN (%1) AND").arg(codes.join(QStringLiteral(", ")));
        AddFilterDescriptionLine(lines,
                                 Msg::frRaktarak.text() + QLatin1Char(' ') + names.join(QLatin1Char(',')));
    }
    AddGroupsCondition(c.ProductGroups, where, QStringLiteral("a2.acsop"), false);
    AddCheckedGroupsDescription(c.ProductGroups, lines, Msg::frCsoportok.text());
    // The table holds references to the criteria and to the captions, so it copies nothing and
    // must not outlive this call.
    const struct {
        const char* column;
        const QString& from;
        const QString& to;
        const MessageConstant& caption;
    } accounts[] = {
        {"fokszamkibelfold", c.DomesticSalesAccountFrom, c.DomesticSalesAccountTo, Msg::frBelfoldiErtFokSzam},
        {"fokszamkikulfold", c.ForeignSalesAccountFrom, c.ForeignSalesAccountTo, Msg::frKulfoldiErtFokSzam},
        {"fokszambe", c.PurchaseAccountFrom, c.PurchaseAccountTo, Msg::frBeszerzFokSzam}};
    for (const auto& a : accounts) {
        const QString column = QLatin1String(a.column);
        if (!a.from.isEmpty()) {
            where << QStringLiteral("a2.%1 >= :%1tol AND").arg(column);
            // The parameter name is the column name with "tol" or "ig" added, which keeps the
            // three accounts apart. For fokszambe the lower bound reads a2.fokszambe >=
            // :fokszambetol. Each bound works alone, and both are inclusive.
            params.insert(column + QStringLiteral("tol"), a.from);
        }
        if (!a.to.isEmpty()) {
            where << QStringLiteral("a2.%1 <= :%1ig AND").arg(column);
            params.insert(column + QStringLiteral("ig"), a.to);
        }
        if (!a.from.isEmpty() || !a.to.isEmpty())
            AddFilterDescriptionLine(lines,
                                     a.caption.text() + QLatin1Char(' ') + DescribeFromToRange(a.from, a.to));
    }
    if (c.PostingDateFrom.isValid() || c.PostingDateTo.isValid()) {
        // This picks products, not single serial numbers: a product with a matching posting in the
        // period brings in all its serial numbers in stock. The bracket stays open until both
        // bounds have been added, so one and the same posting has to meet both.
        QString received =
            QStringLiteral("a3.kod IN (SELECT k.arukod FROM konyv k WHERE k.mozgaskod IN ('Q', 'B')");
        if (c.PostingDateFrom.isValid()) {
            // The cast to date drops the time of day, so postings made at any hour of the first
            // and last day count.
            received += QStringLiteral(" AND CAST(k.datum AS date) >= CAST(:datumtol AS date)");
            params.insert(QStringLiteral("datumtol"), c.PostingDateFrom.toString(Qt::ISODate));
        }
        if (c.PostingDateTo.isValid()) {
            received += QStringLiteral(" AND CAST(k.datum AS date) <= CAST(:datumig AS date)");
            params.insert(QStringLiteral("datumig"), c.PostingDateTo.toString(Qt::ISODate));
        }
        where << received + QStringLiteral(") AND");
        AddFilterDescriptionLine(lines, Msg::frKonyvelesIdopontja.text() + QLatin1Char(' ') +
                                            DescribeDateRange(c.PostingDateFrom, c.PostingDateTo));
    }
}

} // namespace

const QStringList& SerialsInStockQuery::Fields() {
    static const QStringList fields{
        QStringLiteral("kod"),       QStringLiteral("Arukod"), QStringLiteral("Megnevezes"),
        QStringLiteral("Cikkszam"),  QStringLiteral("raktar"), QStringLiteral("gyariszam"),
        QStringLiteral("mennyiseg"), QStringLiteral("mee"),    QStringLiteral("csop1"),
        QStringLiteral("csop2"),     QStringLiteral("csop3")};
    return fields;
}

// Clears the criteria but keeps the lists of product groups and warehouses, only without their
// ticks. They are copied first because assigning the empty criteria would lose them.
void SerialsInStockQuery::Reset(SerialsInStockCriteria& c) {
    TSzuresCsoportArray groups = c.ProductGroups;
    TSzuresCsoportList warehouses = c.Warehouses;
    c = SerialsInStockCriteria{};
    for (TSzuresCsoportList& level : groups)
        for (TSzuresCsoport& g : level)
            g.Kijelolt = false;
    for (TSzuresCsoport& w : warehouses)
        w.Kijelolt = false;
    c.ProductGroups = groups;
    c.Warehouses = warehouses;
}

QString SerialsInStockQuery::Sql(const SerialsInStockCriteria& criteria, const QString& sortField, bool empty,
                                 QVariantMap& params, QStringList* description) {
    // This condition is always present, so where is never empty when last() is called below. It
    // also limits the list to serial numbers with a quantity other than zero.
    QStringList where{QStringLiteral("g.mennyiseg <> 0 AND")};
    QStringList lines;
    // 1 = 2 gives a result with all the columns but no rows. The criteria are then ignored, and
    // params gets nothing added.
    if (empty)
        where << QStringLiteral("1 = 2 AND");
    else
        conditions(criteria, where, params, lines);
    where.last().chop(4);
    // arg fills the lowest marker first: the name column goes into %1, then the number into all
    // the %2 places. For 1 this gives c.csoport = 1 AND c.kod = a2.acsop1, named csop1. LIMIT 1
    // keeps the subquery to a single value.
    const QString group =
        QStringLiteral("(SELECT %1 FROM arucsop c WHERE c.csoport = %2 AND c.kod = a2.acsop%2 "
                       "LIMIT 1) AS csop%2");
    // The conditions are joined on after arg has run, so a percent sign in them can't be taken for
    // a marker.
    const QString inner =
        QStringLiteral(
            "SELECT a1.kod, a1.arukod, a3.cikkszam, a3.megnevezes, %1 AS raktar, g.gyariszam, "
            "g.mennyiseg, a2.mee, %2, %3, %4 FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod JOIN aru3 a3 "
            "ON a3.kod = a1.kod JOIN gyariszam g ON g.arukod = a3.kod JOIN raktar r ON r.kod = "
            "g.raktarkod WHERE ")
            .arg(languageName(QStringLiteral("r")), group.arg(languageName(QStringLiteral("c"))).arg(1),
                 group.arg(languageName(QStringLiteral("c"))).arg(2),
                 group.arg(languageName(QStringLiteral("c"))).arg(3)) +
        where.join(QLatin1Char('\n'));
    if (description) {
        FinishFilterDescription(lines);
        *description = lines;
    }
    // sortField goes into the SQL as text, so only a name found in Fields is used; an empty or
    // unknown one sorts by megnevezes. The case is ignored, so "ARUKOD" sorts by m.arukod.
    QString order = QStringLiteral("megnevezes");
    for (const QString& f : Fields())
        if (f.compare(sortField, Qt::CaseInsensitive) == 0)
            order = f.toLower();
    // The outer SELECT lets the sort use computed columns such as raktar and csop1 by name. The
    // further sort columns give rows with equal values a steady order.
    return QStringLiteral("SELECT * FROM (%1) m\nORDER BY m.%2, m.kod, m.raktar, m.gyariszam")
        .arg(inner, order);
}

double SerialsInStockQuery::TotalQuantity(DbConnection& connection, const SerialsInStockCriteria& criteria) {
    QVariantMap params;
    QString list = Sql(criteria, {}, false, params);
    // Cuts off the sorting, which a sum doesn't need. The text searched for must stay the same as
    // the one Sql writes, line break included.
    list.truncate(list.lastIndexOf(QStringLiteral("\nORDER BY")));
    QSqlQuery q = connection.execNamed(
        QStringLiteral("SELECT coalesce(sum(a.mennyiseg), 0) FROM (%1) a").arg(list), params);
    // coalesce turns the NULL sum of an empty list into 0.
    return q.next() ? q.value(0).toDouble() : 0;
}

} // namespace cv
