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

// A value as an item of a connection string: between double quotes (a double quote inside doubled)
// when it holds ';', '=', a quote or blanks at either end, otherwise as it is.
QString QuoteConnectionValue(const QString& value);

// Fills the template in one pass: the password, which the template puts between double quotes, gets
// its double quotes doubled; every other value is quoted when it must be (QuoteConnectionValue), so
// that no value can add or change an item.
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
// The text with the value of the item `name` (without regard to case) replaced, the value quoted
// when it must be and every other item left as it stands; empty when the text has no such item or
// is malformed. Items are found by parsing, never by searching the text.
QString SetConnectionItem(const QString& text, const QString& name, const QString& value);

} // namespace cv
