// SPDX-License-Identifier: LicenseRef-Corvantis
// The multi-line address texts that the official forms read by position (an issuer profile's
// description, a document's own address text): line 1 the name, 2 the town, 3 the street, 4 the postal
// code, 7 the bank account; CR LF, LF and CR end a line alike, a missing line is empty.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cv {

class DbConnection;

// The description of the issuer profile that the company setting "Alapprofil" names.
QString ReadIssuerProfileText(DbConnection& connection);
// The SQL expression of line n (from 1) of a text column.
QString StoredTextLineSql(const QString& column, int n);
// The lines of a text.
QStringList TextLinesOf(const QString& text);
// The issuer's name, town, street, postal code and bank account of its description, trimmed, as the
// statement values :snev, :svaros, :sutca, :sirszam and :sbank.
void AddIssuerParams(QVariantMap& params, const QString& issuerText);

} // namespace cv
