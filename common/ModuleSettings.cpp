// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ModuleSettings.h"

#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QSqlQuery>
#include <QVariant>

namespace cv {

namespace {

// The schema and table enter the statement as names: both must be plain identifiers.
QString qualifiedTable(const QString& companySchema, const QString& settingsTable) {
    // This throws before any statement is sent, because names cannot be bound as parameters the
    // way values can.
    if (!DbConnection::IsValidSchemaName(companySchema) || !DbConnection::IsValidSchemaName(settingsTable))
        throw ECorvantis(QStringLiteral("Érvénytelen adatbázisnév: %1.%2").arg(companySchema, settingsTable));
    // Lower case matches the way PostgreSQL folds unquoted names.
    return companySchema.toLower() + QLatin1Char('.') + settingsTable.toLower();
}

bool usable(DbConnection* connection, const QString& companySchema) {
    // Reading and writing share this test, so a module without a company never reaches the name
    // check and gets no exception from it.
    return connection && !companySchema.isEmpty();
}

} // namespace

QString ReadModuleSetting(DbConnection* connection, const QString& companySchema, const QString& key,
                          const QString& defaultValue, const QString& settingsTable) {
    if (!usable(connection, companySchema))
        return defaultValue;
    QSqlQuery q = connection->exec(QStringLiteral("SELECT ertek FROM %1 WHERE lower(cim) = lower(?)")
                                       .arg(qualifiedTable(companySchema, settingsTable)),
                                   {key});
    // Only a missing row or a NULL gives the default; a stored empty text is returned as it is.
    if (!q.next() || q.value(0).isNull())
        return defaultValue;
    return q.value(0).toString();
}

void WriteModuleSetting(DbConnection* connection, const QString& companySchema, const QString& key,
                        const QString& value, const QString& settingsTable) {
    if (!usable(connection, companySchema))
        return;
    // The UPDATE returns one row for each setting it changed, and the INSERT runs only when it
    // returned none. For an existing "Nyelv" written as "NYELV", the row is updated and keeps its
    // spelling; a new key is inserted as given.
    connection->execNamed(
        QStringLiteral(
            "WITH upd AS (UPDATE %1 SET ertek = :ertek WHERE lower(cim) = lower(:cim) RETURNING 1) "
            "INSERT INTO %1 (cim, ertek) SELECT :cim, :ertek WHERE NOT EXISTS (SELECT 1 FROM upd)")
            .arg(qualifiedTable(companySchema, settingsTable)),
        {{QStringLiteral(":cim"), key}, {QStringLiteral(":ertek"), value}});
}

QString BoolToModuleFlagText(bool flag) {
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

bool ModuleFlagTextToBool(const QString& text) {
    // The comparison is exact and case-sensitive: "i", "y", "true" and an empty text all read as
    // false.
    return text == QLatin1String("1") || text == QLatin1String("I") || text == QLatin1String("Y");
}

} // namespace cv
