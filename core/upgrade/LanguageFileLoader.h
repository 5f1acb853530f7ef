// SPDX-License-Identifier: LicenseRef-Corvantis
// Loads the installation's language file (Lang.csv: one LANGUAGE row per line, fields separated by
// ";", code page 1250) into the system schema's LANGUAGE table.
//
// The file's bytes travel to the server through the client connection (COPY FROM STDIN over libpq),
// so the server needs no access to the workstation's files and the login needs no superuser right.
// The server converts the text from WIN1250. A field holding ";" or a line break is enclosed in the
// quote character 0x01, which no text holds. The file is checked first: it must hold at least one
// row, every row must have the table's ten fields (a ";" or line break between quote characters
// belongs to its field; a quote left open is refused), and it must be cp1250 (a file saved in
// UTF-8 is refused rather than loaded as mojibake). Only then is the table emptied and the rows
// copied straight into it (without the file's own ids: the table's identity numbers them in the order
// of the file), in one transaction that commits only when every row arrived: other workstations never
// see it empty, and a file that does not load leaves the old rows in place.
#pragma once

#include <QByteArray>
#include <QString>

namespace cv {

class DbConnection;

// Replaces the rows of LANGUAGE by the file's rows, numbering them anew; returns the number of rows.
// Raises ECorvantis with MSG_NYELVI_FAJL_HIBA naming the file and the reason when the file cannot be
// read or is refused, EDbError when the server refuses it; the table keeps its rows either way.
qint64 LoadLanguageFile(DbConnection& systemConnection, const QString& filePath);
qint64 LoadLanguageData(DbConnection& systemConnection, const QByteArray& cp1250Data);
// The checks before anything reaches the server: returns the rows to load (blank lines left out,
// each without its first field, the file's id) and their number; raises ECorvantis with the reason of
// a refusal.
QByteArray CheckLanguageData(const QByteArray& data, qint64& rows);

// COPY ... FROM STDIN on the connection's own session, sending the bytes as they are; returns the
// number of rows the server took.
qint64 CopyFromStdin(DbConnection& connection, const QString& copyStatement, const QByteArray& data);

} // namespace cv
