// SPDX-License-Identifier: LicenseRef-Corvantis
// Company settings of a module plugin: the host's settings table (key CIM, value ERTEK) in the
// company schema the host named, read and written over the connection the host lent. A module that
// was told no company reads every setting as its default and writes nothing.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// The value stored under the key (keys compare without regard to case), or the default when there
// is no row, no value, no company or no connection. Database errors go to the caller.
QString ReadModuleSetting(DbConnection* connection, const QString& companySchema, const QString& key,
                          const QString& defaultValue,
                          const QString& settingsTable = QStringLiteral("beallit"));
// Stores the value unchanged under the key (one statement, key and value bound). Nothing happens
// without a company or a connection.
void WriteModuleSetting(DbConnection* connection, const QString& companySchema, const QString& key,
                        const QString& value, const QString& settingsTable = QStringLiteral("beallit"));

// Flags are stored as "1" and "0"; "1", "I" and "Y" read as true.
QString BoolToModuleFlagText(bool flag);
bool ModuleFlagTextToBool(const QString& text);

} // namespace cv
