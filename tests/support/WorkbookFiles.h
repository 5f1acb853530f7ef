// SPDX-License-Identifier: LicenseRef-Corvantis
// Workbooks the reader's and the import's tests open, made at test time: written by another program
// (a Python script with openpyxl), changed part by part, or built byte by byte where a writer would
// not write them (a part that unpacks to gigabytes from a small file).
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace cv::test {

// Runs `script` with the system's Python 3 and the file name as its first argument; false (its
// errors printed) when it does not end well.
bool RunPython(const QString& script, const QString& fileName);
// The same, giving what the script printed (UTF-8); a null string when it does not end well.
QString PythonOutput(const QString& script, const QString& fileName);

// A one-sheet workbook written by openpyxl, each value as its kind: a text (a text that is the name
// of an error, "#DIV/0!", becomes that error), a number, a truth value, a date or a date with its time.
bool WriteWithOpenpyxl(const QString& fileName, const QList<QVariantList>& rows,
                       const QString& sheet = QStringLiteral("Ügyfelek"));

// Replaces (or adds) the named parts of the zip package `fileName`.
bool ReplaceParts(const QString& fileName, const QMap<QString, QByteArray>& parts);

// The zip package's part; empty when there is none.
QByteArray ReadPart(const QString& fileName, const QString& part);

// Every relationship target of the package's relationships parts named by its absolute path, as
// some writers name them ("worksheets/sheet1.xml" of "xl/_rels/workbook.xml.rels" becomes
// "/xl/worksheets/sheet1.xml").
bool MakeTargetsAbsolute(const QString& fileName);

// A one-sheet .xlsx whose header A1 reads "Név" and whose A2 is a shared text of `characters` times
// "x", deflated in pieces that repeat, so that the file stays small however large the text.
void WriteLongSharedString(const QString& fileName, qint64 characters);

// A one-table .ods (table "Ügyfelek") whose rows are the given table rows' XML, written by hand as a
// writer that leaves out what the tests do not need.
bool WriteOds(const QString& fileName, const QByteArray& rows);

// A one-table .ods whose A1 reads "Név" and whose A2 is a text of `characters` times "x", deflated in
// pieces that repeat, so that the file stays small however large the text.
void WriteLongOdsText(const QString& fileName, qint64 characters);

} // namespace cv::test
