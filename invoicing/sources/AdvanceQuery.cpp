// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/AdvanceQuery.h"

#include "common/DataModule.h"
#include "common/SqlHelpers.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

// Finds the advance items of a customer that an invoice can still settle. Sql writes the statement
// in an ordinary or a corrective form; Load turns away an unset customer, binds the parameters and
// copies each row into an AdvanceItem. The two are tied by the parameter names and by the order of
// the selected columns, so a change in one has to be matched in the other.
QString AdvanceQuery::Sql(bool corrective) {
    // What the corrected invoice settled of each advance item, in the base and the invoice currency.
    const QString corrected = QStringLiteral(
        "LEFT JOIN (SELECT kk2.elolegszam, sum(kk.brutto) AS brutto, "
        "sum(round(CAST(kk.valutaertek * (100 + coalesce(kk.afakulcs, 0)) / 100 AS numeric), "
        "coalesce(kk.kbrutto, 0))) AS valutabrutto FROM konyv kk JOIN konyv2 kk2 ON kk2.sorszam = kk.sorszam "
        "WHERE kk.bizonylatszam = CAST(:corrected AS varchar) GROUP BY kk2.elolegszam) c "
        "ON c.elolegszam = k.sorszam ");
    // The four-argument arg() fills %1 to %4 in one pass. %2 and %4 run straight into the next
    // keyword, so a non-empty replacement has to end in a space.
    QString sql = QStringLiteral(
        "SELECT ki.szamlaszam, ki.valutanem, ki.arfolyam, k.brutto / k.arfolyam AS brutto, k.sorszam, "
        "k.arukod, k.afakod, k2.arumegnevezes, k2.arumegnevezes2, %1 AS fennmarado "
        "FROM kimeno ki JOIN konyv k ON k.bizonylatszam = ki.szamlaszam AND k.mozgaskod = 'S' "
        "JOIN konyv2 k2 ON k2.sorszam = k.sorszam %2"
        "WHERE ki.ugyfelkod = CAST(:customer AS integer) AND k.valutakod = CAST(:currency AS integer) "
        "AND %3 AND k2.rejtett = 0 AND ki.rontott = 0 AND length(coalesce(ki.stornoszam, '')) = 0 %4"
        // Taken over by another invoice, unless that take-over was cancelled since.
        "AND NOT EXISTS (SELECT 1 FROM bizonylat_kapcsolat bk WHERE bk.s_bizonylatszam = ki.szamlaszam "
        "AND bk.s_sorszam = k.sorszam AND NOT EXISTS (SELECT 1 FROM bizonylat_kapcsolat bs WHERE "
        "bs.s_bizonylatszam = bk.d_bizonylatszam AND bs.s_sorszam = bk.d_sorszam AND bs.stornozott = 1)) "
        // Itself taken over from another invoice.
        "AND NOT EXISTS (SELECT 1 FROM bizonylat_kapcsolat bd WHERE bd.d_bizonylatszam = ki.szamlaszam "
        "AND bd.d_sorszam = k.sorszam) "
        "AND NOT (k.sorszam = ANY(CAST(:excluded AS integer[]))) "
        "ORDER BY ki.szamlaszam, k.sorszam");
    // The sum is subtracted, so a settlement booked as a negative amount raises the remainder: 0
    // left and -500 settled gives 500. The left join and coalesce keep items the corrected invoice
    // never touched.
    if (corrective)
        return sql.arg(QStringLiteral("k2.fennmarado - coalesce(c.valutabrutto, 0)"), corrected,
                       QStringLiteral("k2.fennmarado - coalesce(c.brutto, 0) > 0"),
                       QStringLiteral("AND ki.tipus = '4' "));
    return sql.arg(QStringLiteral("k2.fennmarado"), QString(), QStringLiteral("k2.fennmarado > 0"),
                   QString());
}

QList<AdvanceItem> AdvanceQuery::Load(const AdvanceQueryInput& input) {
    QList<AdvanceItem> items;
    // Without a customer the list is empty and no query runs.
    if (input.customer <= 0)
        return items;
    QVariantMap params{{QStringLiteral("customer"), input.customer},
                       {QStringLiteral("currency"), input.currencyCode},
                       {QStringLiteral("excluded"), SqlIntArray(input.settledItems)}};
    // The :corrected placeholder exists in the corrective statement alone, so it is bound under
    // the same flag that is passed to Sql.
    if (input.corrective)
        params.insert(QStringLiteral("corrected"), input.correctedNumber);
    QSqlQuery q = DataModule().CompanyConnection().execNamed(Sql(input.corrective), params);
    while (q.next()) {
        // Values are read by position in the select list; a column inserted there shifts the
        // numbers below it.
        AdvanceItem a;
        a.invoiceNumber = q.value(0).toString();
        a.currencyName = q.value(1).toString();
        a.rate = q.value(2).toDouble();
        a.gross = q.value(3).toDouble();
        a.itemRow = q.value(4).toInt();
        a.product = q.value(5).toInt();
        a.vatCode = q.value(6).toString();
        a.name = q.value(7).toString();
        a.name2 = q.value(8).toString();
        a.remainder = q.value(9).toDouble();
        items << a;
    }
    return items;
}

} // namespace cv
