// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/receivables/ReceivablesQuery.h"

#include "invoicelists/list/InvoiceListQuery.h"

#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

// Reads the open invoices of a list in one statement and sums them into delay bands while
// fetching, so rows and band totals come from the same read. Read copies these bounds into the
// result first, then adds a fetched row to the band whose range holds its delay. Both ends are
// inclusive and whole days leave no gap: 30 falls in the first band, 31 in the second.
constexpr int kBandBounds[4][2] = {{0, 30}, {31, 60}, {61, 90}, {91, 1000000}};

// The unpaid invoices among the listed ones; the delay counts whole days from the due date.
QString receivablesFrom(const QStringList& listSql) {
    // The list's statement is embedded as a subselect, so its bound values must be passed along
    // with it. The coalesce calls let a null flag count as unset.
    return QStringLiteral(
               "FROM (SELECT k.*, (CAST(:cvtoday AS date) - CAST(k.esedekesseg AS date)) AS cvkesedelem "
               "FROM kimeno k WHERE k.kifizetes IS NULL AND coalesce(k.rontott, 0) = 0 "
               "AND coalesce(k.storno, 0) = 0 AND coalesce(k.stornoszam, '') = '' "
               "AND k.szamlaszam IN (%1)) r")
        .arg(InvoiceListQuery::ListedNumbersSql(listSql, false));
}

} // namespace

Receivables ReceivablesQuery::Read(DbConnection& connection, const QStringList& listSql,
                                   const QVariantMap& listParams, const QDate& today) {
    Receivables out;
    for (int b = 0; b < 4; ++b) {
        out.bands[b].fromDays = kBandBounds[b][0];
        out.bands[b].toDays = kBandBounds[b][1];
    }
    QVariantMap params = listParams;
    params.insert(QStringLiteral("cvtoday"), today);
    // Values are fetched by position, so the SELECT order and the indexes below must change
    // together. With 40000 gross, 10000 settled and a rate of 400 the currency debt is 75; a zero
    // rate yields null, which reads as 0.
    QSqlQuery rows = connection.execNamed(
        QStringLiteral(
            "SELECT split_part(coalesce(r.egyedicim, ''), E'\\r', 1), r.szamlaszam, r.teljesites, "
            "r.esedekesseg, r.kifizetes, r.cvkesedelem, r.valutanem, "
            "(coalesce(r.brutto, 0) - coalesce(r.kiegyenlitve, 0)) / nullif(r.arfolyam, 0), r.arfolyam, "
            "coalesce(r.brutto, 0) - coalesce(r.kiegyenlitve, 0) ") +
            receivablesFrom(listSql) + QStringLiteral(" ORDER BY 1, r.szamlaszam"),
        params);
    while (rows.next()) {
        ReceivableRow r;
        r.partner = rows.value(0).toString();
        r.number = rows.value(1).toString();
        r.fulfilment = rows.value(2).toDate();
        r.due = rows.value(3).toDate();
        r.paid = rows.value(4).toDate();
        // A null delay reads as 0 too, hence the separate `dated` test below.
        r.delay = rows.value(5).toInt();
        r.currency = rows.value(6).toString().trimmed();
        r.currencyDebt = rows.value(7).toDouble();
        r.rate = rows.value(8).toDouble();
        r.baseDebt = rows.value(9).toDouble();
        // The delay bands add the row up; a delay before the due date (negative) or an invoice
        // without a due date falls in none.
        const bool dated = !rows.value(5).isNull();
        for (ReceivableBand& band : out.bands)
            if (dated && r.delay >= band.fromDays && r.delay <= band.toDays) {
                band.currencyDebt += r.currencyDebt;
                band.baseDebt += r.baseDebt;
            }
        out.rows << r;
    }
    return out;
}

} // namespace cv
