// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/list/FormsHandOver.h"

#include "common/FormDocumentText.h"
#include "common/SettingsStore.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

// Reads what `FillFormDocuments` needs beyond the list, so that the filling itself depends on its
// arguments and the database alone.
FormsHandOverSettings ReadFormsHandOverSettings(DbConnection& connection) {
    FormsHandOverSettings s;
    s.postageProduct =
        ReadCompanySetting(QStringLiteral("Nyomtatvany postakoltseg termekkod"), QStringLiteral("POSTAKTG"));
    s.senderText = ReadIssuerProfileText(connection);
    return s;
}

// One INSERT from a SELECT does the work. The kimeno and partner tables are joined with LEFT JOIN,
// so a listed invoice without a partner record still gets its row, and partner code 0 is kept from
// matching a record. The delivery address is cut to the first by LIMIT 1 because a second one
// would double the invoice.
int FillFormDocuments(DbConnection& connection, const QString& table, const QStringList& listSql,
                      const QVariantMap& listParams, const FormsHandOverSettings& settings) {
    if (!DbConnection::IsValidSchemaName(table))
        throw ECorvantis(QStringLiteral("Érvénytelen táblanév: %1").arg(table));
    // The partner: its first delivery address, else its master record, else the invoice's own
    // address text; the amounts as whole numbers.
    const QString partner =
        QStringLiteral("CASE WHEN d.kod IS NOT NULL THEN d.%1 WHEN u.kod IS NOT NULL THEN u.%2 "
                       "ELSE %3 END");
    // `brutto1` is the gross plus `joteljesites`, and plus `garancialis` while its deadline lies
    // after today; `brutto2` is the same less the postage items; `brutto3` is what remains to pay.
    // A gross of 10000 with postage of 1500 and no retained sums gives 10000 and 8500. The seven
    // texts go in by a single `arg` call, which fills them in one pass, so a percent sign inside
    // the list's statement is not taken for a place marker.
    const QString sql =
        QStringLiteral(
            "INSERT INTO %1 (ugyfel_kod, ugyfel_nev, ugyfel_irszam, ugyfel_varos, ugyfel_utca, szallito_nev, "
            "szallito_irszam, szallito_varos, szallito_utca, szamlaszam, kelt, teljesites, esedekesseg, "
            "fizmod, "
            "feladobankszamlaszam, cimzettbankszamlaszam, brutto1, brutto2, brutto3, kihagyva) "
            "SELECT l.ugyfelkod, left(%3, 50), left(%4, 10), left(%5, 100), left(%6, 250), "
            "left(:snev, 50), left(:sirszam, 10), left(:svaros, 100), left(:sutca, 250), "
            "l.szamlaszam, l.kelt, l.teljesites, l.esedekesseg, left(l.fizetesimodszoveg, 30), "
            "left(replace(:sbank, '-', ''), 30), "
            "left(replace(CASE WHEN d.kod IS NOT NULL OR u.kod IS NOT NULL THEN coalesce(u2.bankszamla, '') "
            "ELSE %7 END, '-', ''), 30), "
            "round(b.brutto1), round(b.brutto1 - p.postage), round(coalesce(l.fennmarado, 0)), 0 "
            "FROM (\n%2\n) l "
            "LEFT JOIN kimeno k ON k.szamlaszam = l.szamlaszam AND k.tipus = l.tipus "
            "LEFT JOIN ugyfel1 u ON l.ugyfelkod <> 0 AND u.kod = l.ugyfelkod "
            "LEFT JOIN ugyfel2 u2 ON l.ugyfelkod <> 0 AND u2.kod = l.ugyfelkod "
            "LEFT JOIN LATERAL (SELECT * FROM ugyfel3 a3 WHERE l.ugyfelkod <> 0 AND a3.kod = l.ugyfelkod AND "
            "a3.cimkod = 3 ORDER BY a3.sorszam LIMIT 1) d ON true "
            "CROSS JOIN LATERAL (SELECT coalesce(l.brutto, 0) + coalesce(l.joteljesites, 0) + CASE WHEN "
            "l.garancialis_hatarido IS NOT NULL AND current_date < CAST(l.garancialis_hatarido AS date) THEN "
            "coalesce(l.garancialis, 0) ELSE 0 END AS brutto1) b "
            "CROSS JOIN LATERAL (SELECT coalesce(sum(kv.brutto), 0) AS postage FROM konyv kv WHERE "
            "kv.bizonylatszam = l.szamlaszam AND kv.mozgaskod IN ('S', 'E') AND kv.arukod IN "
            "(SELECT a1.kod FROM aru1 a1 WHERE a1.arukod = :postakod)) p")
            .arg(table.toLower(), InvoiceListQuery::Unordered(listSql),
                 partner.arg(QStringLiteral("nev1"), QStringLiteral("nev"),
                             StoredTextLineSql(QStringLiteral("k.egyedicim"), 1)),
                 partner.arg(QStringLiteral("irszam"), QStringLiteral("irszam"),
                             StoredTextLineSql(QStringLiteral("k.egyedicim"), 4)),
                 partner.arg(QStringLiteral("varos"), QStringLiteral("varos"),
                             StoredTextLineSql(QStringLiteral("k.egyedicim"), 2)),
                 partner.arg(QStringLiteral("utca"), QStringLiteral("utca"),
                             StoredTextLineSql(QStringLiteral("k.egyedicim"), 3)),
                 StoredTextLineSql(QStringLiteral("k.egyedicim"), 7));
    // The list's values are copied first because the list statement stands inside this one with
    // its own placeholders. The sender's values and the postage code join the copy, and the
    // caller's map stays as it was. A new placeholder here must not reuse a list name such as
    // `f1`.
    QVariantMap params = listParams;
    AddIssuerParams(params, settings.senderText);
    params.insert(QStringLiteral(":postakod"), settings.postageProduct);
    return RunInTransaction(connection, [&] { return connection.execNamed(sql, params).numRowsAffected(); });
}

} // namespace cv
