// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/PettyCashLogin.h"

#include "common/KeptPassword.h"
#include "common/SettingsStore.h"
#include "platform/DbConnection.h"

namespace cv {

// Opens a connection to a petty-cash schema by trying up to three passwords and keeping only a
// connection that passes the caller's check. The caller supplies the password of each attempt and
// may take it from FallbackPassword; HasCashDeskTable can serve as the check.
const QString PettyCashLogin::ProgramIdentifier = QStringLiteral("Pettix32");
const QString PettyCashLogin::SystemDatabase = QStringLiteral("pettix32_rendszer");
const QString PettyCashLogin::Login = QStringLiteral("pettix32_felhasznalo");
const QString PettyCashLogin::ApplicationName = QStringLiteral("Tarvix32");
const QString PettyCashLogin::FallbackPasswordName = QStringLiteral("HázikapcsolatÜresjelszó");

QString PettyCashLogin::FallbackPassword(const QString& companySchema) {
    // The second reader covers the older place of the value; it takes no schema, so what it finds
    // is the same for every company.
    return ReadKeptPassword(companySchema, FallbackPasswordName,
                            [] { return ReadRegistryString(QString(), FallbackPasswordName, QString()); });
}

bool PettyCashLogin::HasCashDeskTable(DbConnection& connection) {
    return connection
               .scalar(
                   QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = ? AND "
                                  "lower(table_name) = 'penztaraktorzs' AND table_type = 'BASE TABLE'"),
                   {connection.schema()})
               .toInt() > 0;
}

bool PettyCashLogin::Connect(DbConnection& connection, const QString& server, const QString& database,
                             const QString& login, const std::function<QString(int)>& password,
                             const std::function<bool(DbConnection&)>& check) {
    // The loop runs only while the connection is closed, so one left open from before would
    // otherwise count as a success without login or check.
    connection.close();
    for (int attempt = 1; attempt <= Attempts && !connection.isOpen(); ++attempt) {
        // The password callback and the check run inside the try too: an exception from either
        // costs one attempt and does not reach the caller. A check that fails on attempt 1 closes
        // the connection, and attempt 2 asks for password(2).
        try {
            connection.setParams(
                {server, database, login, password ? password(attempt) : QString(), ApplicationName});
            connection.open();
            if (check && !check(connection))
                connection.close();
        } catch (const std::exception&) {
            connection.close();
        }
    }
    return connection.isOpen();
}

} // namespace cv
