// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/drilldown/InvoiceDrillDownQuery.h"
#include "common/TextHelpers.h"

#include "platform/DbConnection.h"
#include "reports/products/ProductSalesQuery.h"
#include "reports/turnover/TurnoverQuery.h"

#include <QSqlQuery>

namespace cv {

namespace {

// The invoice list's statement of every invoice, with the conditions put in its WHERE.
InvoiceListStatement frame(DbConnection& db, bool incoming, const QString& sortField, const QDate& today,
                           bool further, const ReportStatement& conditions) {
    // The filter stays as constructed; what narrows the list to one report row comes in through
    // conditions alone.
    const TSzamlaSzuroAdatok all;
    const QString order = InvoiceDrillDownQuery::OrderKey(sortField);
    // The further columns exist only for outgoing invoices, so the flag has no effect on an
    // incoming list.
    InvoiceListStatement st = incoming ? InvoiceListQuery::Incoming(db, all, order, today)
                                       : InvoiceListQuery::Outgoing(db, all, order, further, today);
    st.description.clear();
    // Both sets of bound values share one map, so a name used twice would keep the value from the
    // conditions.
    for (auto it = conditions.params.cbegin(); it != conditions.params.cend(); ++it)
        st.params.insert(it.key(), it.value());
    QStringList lines = conditions.sql;
    // indexOf compares whole lines, so only a line that is exactly "WHERE" is found, not a longer
    // line that ends in it. The branch taken depends on the layout of the invoice list's
    // statement.
    const int where = st.sql.indexOf(QStringLiteral("WHERE"));
    // With "WHERE" at index 3, two conditions land at 4 and 5, in their own order and ahead of the
    // conditions already there.
    if (where >= 0) {
        // Outgoing: the conditions close with "AND" before the frame's own.
        for (int i = 0; i < lines.size(); ++i)
            st.sql.insert(where + 1 + i, lines[i]);
    } else {
        // Nothing follows the conditions here except the ORDER BY, so the last " AND" (4
        // characters) has to go. The earlier lines keep theirs as connectors.
        if (!lines.isEmpty() && lines.last().endsWith(QLatin1String(" AND")))
            lines.last().chop(4);
        lines.prepend(QStringLiteral("WHERE"));
        // Taken before the insertions: in a five-line statement last is 4, so "WHERE" goes to 4,
        // the first condition to 5, and the ORDER BY keeps moving down to stay last.
        const int last = st.sql.size() - 1; // the ORDER BY line
        for (int i = 0; i < lines.size(); ++i)
            st.sql.insert(last + i, lines[i]);
    }
    return st;
}

} // namespace

InvoiceDiscountTotals InvoiceDrillDownQuery::Discounts(DbConnection& db, const InvoiceListStatement& st,
                                                       int netDecimals, int grossDecimals) {
    // The statement's posting column is resolved as the list resolves it.
    QStringList inner = st.sql;
    // Works on a copy, so the caller's statement keeps its unresolved posting column.
    InvoiceListQuery::ResolvePostingLine(db, inner, false);
    // Each invoice is rounded before summing: with 0 decimals, two discounts of 0.4 give 0, not 1.
    // The decimals are filled in before the inner statement is appended, so a percent sign in that
    // SQL is never taken for a placeholder. The outer coalesce turns the NULL sum of an empty list
    // into 0.
    QSqlQuery q = db.execNamed(
        QStringLiteral("SELECT coalesce(sum(round(CAST(t.nettokedvezmeny AS numeric(28, 6)), %1)), 0), "
                       "coalesce(sum(round(CAST(t.bruttokedvezmeny AS numeric(28, 6)), %2)), 0) FROM (\n")
                .arg(netDecimals)
                .arg(grossDecimals) +
            InvoiceListQuery::Unordered(inner) + QStringLiteral("\n) t"),
        st.params);
    InvoiceDiscountTotals t;
    if (q.next()) {
        t.net = VariantToFloat(q.value(0));
        t.gross = VariantToFloat(q.value(1));
    }
    return t;
}

// The comparison is case-sensitive: "NEV" passes, "nev" falls back to "szamlaszam".
QString InvoiceDrillDownQuery::OrderKey(const QString& sortField) {
    if (sortField == QLatin1String("kelt") || sortField == QLatin1String("NEV"))
        return sortField;
    return QStringLiteral("szamlaszam");
}

// Builds only conditions and leaves the rest to frame(). Each path ends its last line in " AND",
// which frame() either needs or removes, so a new condition must keep that ending.
InvoiceListStatement InvoiceDrillDownQuery::Customer(DbConnection& db, int code, bool incoming,
                                                     const TVevoForgSzuroAdatok* f, const QString& sortField,
                                                     const QDate& today) {
    ReportStatement cond;
    ReportSql c(cond, QStringLiteral("dd"));
    if (incoming) {
        c.add(QStringLiteral("a.rontott = 0"));
        c.add(QStringLiteral("a.ugyfelkod = ") + c.bind(code));
        if (f)
            TurnoverQuery::AddInvoiceCriteria(c, *f, true, today);
    } else if (!f) {
        c.add(QStringLiteral("a.ugyfelkod = ") + c.bind(code));
        // EXISTS rather than a join keeps an invoice with several matching postings to a single
        // row.
        c.add(QStringLiteral(
            "EXISTS (SELECT 1 FROM konyv k WHERE k.bizonylatszam = a.szamlaszam AND k.mozgaskod IN "
            "('S', 'E'))"));
    } else {
        // The invoices the turnover row summed: the same items, the same criteria.
        cond.sql << QStringLiteral(
            "a.szamlaszam IN (SELECT a.szamlaszam FROM kimeno a JOIN ugyfel1 u1 ON u1.kod = "
            "a.ugyfelkod JOIN ugyfel2 u2 ON u2.kod = u1.kod JOIN konyv k ON k.bizonylatszam = "
            "a.szamlaszam JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE");
        c.add(QStringLiteral(
            "k.mozgaskod IN ('S', 'E') AND k2.rejtett = 0 AND u1.torolt = 0 AND a.rontott = 0"));
        c.add(QStringLiteral("a.ugyfelkod = ") + c.bind(code));
        TurnoverQuery::AddInvoiceCriteria(c, *f, false, today);
        // Closes the list of conditions before the bracket, which must not be preceded by an AND.
        // The "AND" after the bracket is for frame().
        c.finish();
        cond.sql << QStringLiteral(") AND");
    }
    return frame(db, incoming, sortField, today, false, cond);
}

// Selects the invoices through a subselect on their postings, so an invoice with several matching
// items is listed once. The bracket opened by the first line is closed after finish().
InvoiceListStatement InvoiceDrillDownQuery::Product(DbConnection& db, int productCode,
                                                    const QString& itemText, const QString& unit,
                                                    bool incoming, const TSzallitoSzuroAdatok& f,
                                                    const QString& sortField, const QDate& today,
                                                    bool further) {
    ReportStatement cond;
    ReportSql c(cond, QStringLiteral("dd"));
    // Unless the report groups by code, the product code is ignored and the item text decides,
    // even if a code was passed. A code of 0 or less also falls to the text.
    const int code = f.KodSzerint ? productCode : 0;
    // bizonylatszam holds the document number as text, so the numeric kod of an incoming invoice
    // is cast to match it.
    if (incoming)
        cond.sql << QStringLiteral(
            "CAST(a.kod AS varchar(20)) IN (SELECT k.bizonylatszam FROM konyv k JOIN konyv2 k2 ON "
            "k2.sorszam = k.sorszam JOIN bejovo ki ON k.bizonylatszam = CAST(ki.kod AS "
            "varchar(20)) WHERE");
    else
        cond.sql << QStringLiteral(
            "a.szamlaszam IN (SELECT k.bizonylatszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = "
            "k.sorszam JOIN kimeno ki ON ki.szamlaszam = k.bizonylatszam WHERE");
    if (incoming) {
        c.add(QStringLiteral("k.mozgaskod IN ('Q', 'D') AND ki.rontott = 0"));
    } else {
        c.add(QStringLiteral("k.mozgaskod IN ('S', 'E') AND ki.rontott = 0 AND k2.rejtett = 0"));
        // With the three kinds all switched on, no condition is needed. Otherwise the filter text
        // goes in as it comes, so it has to bring its own AND. An empty text becomes "1 = 0",
        // which lists nothing rather than everything.
        if (!(f.GepiSzamla && f.KeziSzamla && f.ElolegSzamla)) {
            const QString kinds =
                BuildInvoiceTypeFilter(QStringLiteral("ki"), f.GepiSzamla, f.KeziSzamla, f.ElolegSzamla);
            cond.sql << (kinds.isEmpty() ? QStringLiteral("1 = 0 AND") : kinds);
        }
    }
    if (code > 0)
        c.add(QStringLiteral("k.arukod = ") + c.bind(code));
    else
        c.add(QStringLiteral("k2.arumegnevezes = ") + c.bind(itemText));
    // A posting with a NULL unit is treated as having an empty one, so it matches a row whose unit
    // is empty.
    c.add(QStringLiteral("coalesce(k.mee, '') = ") + c.bind(unit));
    ProductSalesQuery::AddCriteria(
        c, f, incoming ? ProductSalesQuery::Source::Purchases : ProductSalesQuery::Source::Invoices,
        QStringLiteral("ki"), today, false);
    c.finish();
    cond.sql << QStringLiteral(") AND");
    return frame(db, incoming, sortField, today, further, cond);
}

InvoiceListStatement InvoiceDrillDownQuery::Selection(DbConnection& db, bool incoming,
                                                      const QString& numbersSql, const QVariantMap& params,
                                                      const QString& sortField, const QDate& today,
                                                      bool further) {
    // The caller's values are taken over under their own names, which must match the placeholders
    // in numbersSql; frame() then merges them with the list's values.
    ReportStatement cond;
    cond.params = params;
    cond.sql << (incoming ? QStringLiteral("CAST(a.kod AS varchar(20)) IN (")
                          : QStringLiteral("a.szamlaszam IN ("))
             << numbersSql << QStringLiteral(") AND");
    return frame(db, incoming, sortField, today, further, cond);
}

} // namespace cv
