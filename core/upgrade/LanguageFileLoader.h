// SPDX-License-Identifier: LicenseRef-Corvantis
// Loads the installation's language file (Lang.csv: one LANGUAGE row per line, fields separated by
// ";", code page 1250) into the system schema's LANGUAGE table.
//
// The file's bytes travel to the server through the client connection (COPY FROM STDIN over libpq),
// so the server needs no access to the workstation's files and the login needs no superuser right.
// The server converts the text from WIN1250. The rows go through a staging table; emptying the
// table and filling it again is one transaction, so other workstations never see it empty, and a
// file that does not load leaves the old rows in place.
#pragma once

#include <QByteArray>
#include <QString>

namespace cv {

class DbConnection;

// Replaces the rows of LANGUAGE by the file's rows, numbering them anew; returns the number of rows.
// Raises EDbError when the file does not load (the table keeps its rows), ECorvantis when the file
// cannot be read.
qint64 LoadLanguageFile(DbConnection& systemConnection, const QString& filePath);
qint64 LoadLanguageData(DbConnection& systemConnection, const QByteArray& cp1250Data);

// COPY ... FROM STDIN on the connection's own session, sending the bytes as they are.
void CopyFromStdin(DbConnection& connection, const QString& copyStatement, const QByteArray& data);

} // namespace cv
