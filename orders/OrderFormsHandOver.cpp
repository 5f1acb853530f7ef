// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderFormsHandOver.h"

#include "common/FormDocumentText.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Copies the listed documents into the forms module's table with a single INSERT from a SELECT.
// The two source functions name the header table and its date columns; the "h." in those columns
// is the alias that the statement in FillOrderFormDocuments gives to the header table, so they
// have to change together. An empty delivery column becomes NULL in the statement. The list's own
// SQL goes in as a subquery and keeps its named values, to which the issuer's are added.
OrderFormSource OfferFormSource() {
    return {QStringLiteral("arajanlat"), QStringLiteral("h.kelt"), QString()};
}

OrderFormSource OrderListFormSource(bool confirmations) {
    return {confirmations ? QStringLiteral("vmegrendeles") : QStringLiteral("szmegrendeles"),
            confirmations ? QStringLiteral("h.kkelt") : QStringLiteral("h.kelt"),
            QStringLiteral("h.szallitas")};
}

int FillOrderFormDocuments(DbConnection& connection, const QString& table, const QStringList& listSql,
                           const QVariantMap& listParams, const OrderFormSource& source,
                           const QString& issuerText) {
    // The table name becomes part of the SQL text, as a name cannot be bound as a value, so it is
    // checked before the statement is built.
    if (!DbConnection::IsValidSchemaName(table))
        throw ECorvantis(QStringLiteral("Érvénytelen táblanév: %1").arg(table));
    const QString own = QStringLiteral("h.egyedicim");
    // A customer found has its mailing address or master record; otherwise the document's own text.
    const QString customer = QStringLiteral("CASE WHEN d.kod IS NOT NULL THEN d.%1 WHEN u.kod IS NOT NULL "
                                            "THEN u.%2 ELSE %3 END");
    // The list must give a column kod; DISTINCT makes one row per document, so codes 4, 4 and 7
    // give two. Customer code 0 joins nothing and leaves the document's own text, and LIMIT 1
    // keeps several mailing addresses from repeating a document. All nine markers are replaced in
    // one pass, so a "%1" inside the list's SQL stays untouched. The last marker fills two
    // columns, the issue and the delivery date: "h.kelt, NULL" for offers.
    const QString sql =
        QStringLiteral(
            "INSERT INTO %1 (ugyfel_kod, ugyfel_nev, ugyfel_irszam, ugyfel_varos, ugyfel_utca, szallito_nev, "
            "szallito_irszam, szallito_varos, szallito_utca, szamlaszam, kelt, teljesites, esedekesseg, "
            "fizmod, feladobankszamlaszam, cimzettbankszamlaszam, brutto1, brutto2, brutto3, kihagyva) "
            "SELECT h.ugyfelkod, left(%4, 50), left(%5, 10), left(%6, 100), left(%7, 250), "
            "left(:snev, 50), left(:sirszam, 10), left(:svaros, 100), left(:sutca, 250), "
            "h.azonosito, %9, NULL, '', replace(left(:sbank, 30), '-', ''), "
            "replace(left(CASE WHEN d.kod IS NOT NULL OR u.kod IS NOT NULL THEN coalesce(u2.bankszamla, '') "
            "ELSE %8 END, 30), '-', ''), coalesce(h.brutto, 0), 0, 0, 0 "
            "FROM (SELECT DISTINCT l.kod FROM (\n%3\n) l) l JOIN %2 h ON h.kod = l.kod "
            "LEFT JOIN ugyfel1 u ON h.ugyfelkod <> 0 AND u.kod = h.ugyfelkod "
            "LEFT JOIN ugyfel2 u2 ON h.ugyfelkod <> 0 AND u2.kod = h.ugyfelkod "
            "LEFT JOIN LATERAL (SELECT * FROM ugyfel3 a3 WHERE h.ugyfelkod <> 0 AND a3.kod = h.ugyfelkod AND "
            "a3.cimkod = 3 ORDER BY a3.sorszam LIMIT 1) d ON true")
            .arg(table.toLower(), source.headerTable, listSql.join(QLatin1Char('\n')),
                 customer.arg(QStringLiteral("nev1"), QStringLiteral("nev"), StoredTextLineSql(own, 1)),
                 customer.arg(QStringLiteral("irszam"), QStringLiteral("irszam"), StoredTextLineSql(own, 4)),
                 customer.arg(QStringLiteral("varos"), QStringLiteral("varos"), StoredTextLineSql(own, 2)),
                 customer.arg(QStringLiteral("utca"), QStringLiteral("utca"), StoredTextLineSql(own, 3)),
                 StoredTextLineSql(own, 7),
                 source.issuedColumn + QStringLiteral(", ") +
                     (source.deliveryColumn.isEmpty() ? QStringLiteral("NULL") : source.deliveryColumn));
    // A copy, so the caller's values stay as they were. The list must not use the statement's own
    // names: snev, sirszam, svaros, sutca and sbank.
    QVariantMap params = listParams;
    AddIssuerParams(params, issuerText);
    // The count is that of the inserted rows, one per document; an empty list gives 0.
    return RunInTransaction(connection, [&] { return connection.execNamed(sql, params).numRowsAffected(); });
}

} // namespace cv
