// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/list/DunningHandOver.h"

#include "invoicelists/list/InvoiceListQuery.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

int FillDunningInput(DbConnection& connection, const QString& inputTable, const QStringList& listSql,
                     const QVariantMap& listParams) {
    if (!DbConnection::IsValidSchemaName(inputTable))
        throw ECorvantis(QStringLiteral("Érvénytelen táblanév: %1").arg(inputTable));
    // The partner's name and address lines from the customer master, or the invoice's own address
    // text when the partner has none; the amounts in the invoice's currency.
    const QString sql =
        QStringLiteral(
            "INSERT INTO %1 (szamlaszam, kelt, teljesites, esedekesseg, osszeg, fennmarado, valutanem, "
            "kerekites, "
            "fizmod, ugyfel_kod, ugyfel_nev, ugyfel_cim, ugyfel_ugyintezo, ugyfel_email, kihagyva, szamlaev, "
            "szamlasorszam) "
            "SELECT l.szamlaszam, l.kelt, coalesce(l.teljesites, l.kelt), coalesce(l.esedekesseg, l.kelt), "
            "coalesce(l.valutabrutto, 0), coalesce(l.valutasfennmarado, 0), coalesce(trim(l.valutanem), ''), "
            "coalesce(k.kvbrutto, 0)::integer, left(l.fizetesimodszoveg, 30), l.ugyfelkod, "
            "left(coalesce(u.nev, split_part(replace(coalesce(k.egyedicim, ''), E'\\r', ''), E'\\n', 1)), "
            "50), "
            "left(CASE WHEN u.kod IS NULL THEN replace(replace(coalesce(k.egyedicim, ''), E'\\r\\n', "
            "E'\\n'), "
            "E'\\n', E'\\r\\n') ELSE concat_ws(E'\\r\\n', u.nev, nullif(trim(concat_ws(' ', u.irszam, "
            "u.varos)), ''), "
            "nullif(u.utca, '')) END, 250), "
            "left(u.ugyintezo, 45), left(u.email, 100), 0, l.szamlaev, l.szamlasorszam "
            "FROM (\n%2\n) l JOIN kimeno k ON k.szamlaszam = l.szamlaszam "
            "LEFT JOIN ugyfelview u ON u.kod = l.ugyfelkod")
            .arg(inputTable.toLower(), InvoiceListQuery::Unordered(listSql));
    return RunInTransaction(connection,
                            [&] { return connection.execNamed(sql, listParams).numRowsAffected(); });
}

} // namespace cv
