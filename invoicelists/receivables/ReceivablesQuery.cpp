// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/receivables/ReceivablesQuery.h"

#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

namespace {

constexpr int kBandBounds[4][2] = {{0, 30}, {31, 60}, {61, 90}, {91, 1000000}};

// The unpaid invoices among the listed ones; the delay counts whole days from the due date.
QString receivablesFrom(const QStringList& listSql) {
    QStringList inner = listSql;
    while (!inner.isEmpty() &&
           inner.last().trimmed().startsWith(QLatin1String("ORDER BY"), Qt::CaseInsensitive))
        inner.removeLast();
    return QStringLiteral(
               "FROM (SELECT k.*, (CAST(:cvtoday AS date) - CAST(k.esedekesseg AS date)) AS cvkesedelem "
               "FROM kimeno k WHERE k.kifizetes IS NULL AND coalesce(k.rontott, 0) = 0 "
               "AND coalesce(k.storno, 0) = 0 AND coalesce(k.stornoszam, '') = '' "
               "AND k.szamlaszam IN (SELECT cv_lista.szamlaszam FROM (\n%1\n) cv_lista)) r")
        .arg(inner.join(QLatin1Char('\n')));
}

} // namespace

Receivables ReceivablesQuery::Read(DbConnection& connection, const QStringList& listSql,
                                   const QVariantMap& listParams, const QDate& today) {
    Receivables out;
    QVariantMap params = listParams;
    params.insert(QStringLiteral("cvtoday"), today);
    const QString from = receivablesFrom(listSql);
    QSqlQuery rows = connection.execNamed(
        QStringLiteral(
            "SELECT split_part(coalesce(r.egyedicim, ''), E'\\r', 1), r.szamlaszam, r.teljesites, "
            "r.esedekesseg, r.kifizetes, r.cvkesedelem, r.valutanem, "
            "(coalesce(r.brutto, 0) - coalesce(r.kiegyenlitve, 0)) / nullif(r.arfolyam, 0), r.arfolyam, "
            "coalesce(r.brutto, 0) - coalesce(r.kiegyenlitve, 0) ") +
            from + QStringLiteral(" ORDER BY 1, r.szamlaszam"),
        params);
    while (rows.next()) {
        ReceivableRow r;
        r.partner = rows.value(0).toString();
        r.number = rows.value(1).toString();
        r.fulfilment = rows.value(2).toDate();
        r.due = rows.value(3).toDate();
        r.paid = rows.value(4).toDate();
        r.delay = rows.value(5).toInt();
        r.currency = rows.value(6).toString().trimmed();
        r.currencyDebt = rows.value(7).toDouble();
        r.rate = rows.value(8).toDouble();
        r.baseDebt = rows.value(9).toDouble();
        out.rows << r;
    }
    // The four bands in one aggregate; a delay before the due date (negative) falls in none.
    QStringList sums;
    for (int b = 0; b < 4; ++b) {
        const QString band =
            QStringLiteral("r.cvkesedelem BETWEEN %1 AND %2").arg(kBandBounds[b][0]).arg(kBandBounds[b][1]);
        sums << QStringLiteral("coalesce(sum((coalesce(r.brutto, 0) - coalesce(r.kiegyenlitve, 0)) / "
                               "nullif(r.arfolyam, 0)) FILTER (WHERE %1), 0)")
                    .arg(band)
             << QStringLiteral(
                    "coalesce(sum(coalesce(r.brutto, 0) - coalesce(r.kiegyenlitve, 0)) FILTER (WHERE %1), 0)")
                    .arg(band);
    }
    QSqlQuery totals = connection.execNamed(
        QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) + QLatin1Char(' ') + from, params);
    const bool any = totals.next();
    for (int b = 0; b < 4; ++b) {
        out.bands[b].fromDays = kBandBounds[b][0];
        out.bands[b].toDays = kBandBounds[b][1];
        if (any) {
            out.bands[b].currencyDebt = totals.value(2 * b).toDouble();
            out.bands[b].baseDebt = totals.value(2 * b + 1).toDouble();
        }
    }
    return out;
}

} // namespace cv
