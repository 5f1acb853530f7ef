// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ModuleTempTable.h"

#include "platform/DbConnection.h"
#include "platform/Errors.h"

#include <QRandomGenerator>

namespace cv {

// Creates a temporary table under a random name and relies on the database to refuse a name
// already in use. Any database error leads to another draw until the attempts run out.
QString CreateModuleTempTable(DbConnection& connection, const QString& prefix, const QString& columns,
                              int attempts) {
    // The prefix is checked together with the longest number it can get, 999, so every name drawn
    // later has a form already covered.
    if (!DbConnection::IsValidSchemaName(prefix + QStringLiteral("999")))
        throw ECorvantis(QStringLiteral("Érvénytelen táblanév: %1").arg(prefix));
    const bool inHostTransaction = connection.inTransaction();
    for (int attempt = 1;; ++attempt) {
        const QString name = prefix + QString::number(QRandomGenerator::global()->bounded(1000));
        const QString create = QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(name, columns);
        try {
            // PostgreSQL refuses further statements in a transaction after an error, so without
            // the savepoint a retry would fail as well.
            if (inHostTransaction) {
                connection.exec(QStringLiteral("SAVEPOINT cv_module_temp_table"));
                try {
                    connection.exec(create);
                } catch (...) {
                    connection.exec(QStringLiteral("ROLLBACK TO SAVEPOINT cv_module_temp_table"));
                    throw;
                }
                connection.exec(QStringLiteral("RELEASE SAVEPOINT cv_module_temp_table"));
            } else {
                connection.exec(create);
            }
            return name;
        } catch (const EDbError&) {
            // With 100 attempts the hundredth failure is rethrown; the first try is made whatever
            // the limit.
            if (attempt >= attempts)
                throw;
        }
    }
}

} // namespace cv
