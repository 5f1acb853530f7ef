// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/list/DunningHandOver.h"

#include "invoicelists/InvoiceListMessages.h"
#include "invoicelists/list/InvoiceListQuery.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

// The invoice lists' own part of the catalogue (invoicelists/InvoiceListMessages.h).
#define CV_FOLDER_MESSAGES "invoicelists/InvoiceListMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

namespace {

// What a reminder may name: overdue and unpaid by the server's date, neither voided nor a storno nor
// cancelled by one.
const char* const kRemindable =
    "k.kifizetes IS NULL AND coalesce(k.rontott, 0) = 0 AND coalesce(k.storno, 0) = 0 "
    "AND coalesce(k.stornoszam, '') = '' "
    "AND CAST(coalesce(l.esedekesseg, l.kelt) AS date) < CURRENT_DATE "
    "AND round(CAST(coalesce(l.valutasfennmarado, 0) AS numeric), greatest(coalesce(k.kvbrutto, 0), 0)) > 0";

} // namespace

// Both statements wrap the same list statement and carry the one `kRemindable` text, plain in the
// INSERT and negated in the SELECT, so a rule changed there moves invoices from the table to the
// left-out names in step. The rounding goes to the invoice's own decimals: 0.004 left at two
// decimals rounds to 0 and is no reminder.
DunningHandOver FillDunningInput(DbConnection& connection, const QString& inputTable,
                                 const QStringList& listSql, const QVariantMap& listParams) {
    // A table name cannot be a bound value and goes into the statement as text, so it is checked
    // before any SQL is composed.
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
            "LEFT JOIN ugyfelview u ON u.kod = l.ugyfelkod WHERE %3")
            .arg(inputTable.toLower(), InvoiceListQuery::Unordered(listSql), QLatin1String(kRemindable));
    // The list's own order is cut off by `Unordered`, so the issue order is set anew here: year,
    // then running number, with the invoice number to settle equal or empty ones.
    const QString leftOut =
        QStringLiteral("SELECT l.szamlaszam FROM (\n%1\n) l JOIN kimeno k ON k.szamlaszam = l.szamlaszam "
                       "WHERE NOT (%2) ORDER BY l.szamlaev, l.szamlasorszam, l.szamlaszam")
            .arg(InvoiceListQuery::Unordered(listSql), QLatin1String(kRemindable));
    // The two statements share one transaction, and in PostgreSQL CURRENT_DATE stays fixed for its
    // length. Both therefore judge the due dates by the same day, also when midnight passes
    // between them.
    return RunInTransaction(connection, [&] {
        DunningHandOver result;
        result.written = connection.execNamed(sql, listParams).numRowsAffected();
        // The left-out query holds the list's placeholders once more, so it needs the same bound
        // values as the INSERT.
        QSqlQuery q = connection.execNamed(leftOut, listParams);
        while (q.next())
            result.leftOut << q.value(0).toString();
        return result;
    });
}

// With 23 numbers and `shown` 20 the text holds the first 20, and the message counts the other 3.
// With 20 or fewer `mid` gives them all and no count follows; an empty list gives an empty text.
QString LeftOutInvoiceList(const QStringList& numbers, int shown) {
    QString text = numbers.mid(0, shown).join(QStringLiteral(", "));
    if (numbers.size() > shown)
        text += QLatin1Char(' ') + Msg::MSG_DUNNING_KIMARADT_TOBB.arg(int(numbers.size()) - shown).text();
    return text;
}

} // namespace cv
