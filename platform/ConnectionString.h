// SPDX-License-Identifier: LicenseRef-Corvantis
// The connection-string text ("Provider=...;Password="...";...;Initial Catalog=...;Data Source=...")
// built from its template and parsed back into the values a connection needs.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace cv {

struct ConnectionParams {
    QString server;          // "Data Source": "(local)", "host", "host:port", "host,port" or a socket folder
    QString database;        // "Initial Catalog": the schema of the system's database
    QString userName;        // "User ID"
    QString password;        // "Password"
    QString applicationName; // "Application Name": the program identifier
};

// The template's parts in order; placeholders are replaced without regard to case.
QString ConnectionStringTemplate();

// Fills the template: the password goes between double quotes (a double quote inside it is doubled,
// so that ';' and '"' survive), the other values as they are.
QString BuildConnectionString(const QString& server, const QString& database, const QString& userName,
                              const QString& password, const QString& applicationName);
QString BuildConnectionString(const ConnectionParams& params);
QString FillConnectionTemplate(const QString& templ, const ConnectionParams& params);

// The items of a connection string in order: name and unquoted value. A value between double or
// single quotes may hold ';'; a doubled quote inside stands for one. Returns false on an item without
// "=" or an unterminated quote.
bool ParseConnectionItems(const QString& text, QList<QPair<QString, QString>>& items);
// Names compare without regard to case. Returns false on a malformed text.
bool ParseConnectionString(const QString& text, ConnectionParams& params);

} // namespace cv
