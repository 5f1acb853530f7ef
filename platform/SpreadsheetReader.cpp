// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SpreadsheetReader.h"

#include "platform/OdsSheetReader.h"
#include "platform/XlsSheetReader.h"
#include "platform/XlsxSheetReader.h"

#include <QFile>

#include <charconv>
#include <cmath>

namespace cv {

SpreadsheetReader::Format SpreadsheetReader::Detect(const QByteArray& head) {
    if (head.startsWith("PK\x03\x04")) {
        // An OpenDocument file begins with its uncompressed "mimetype" entry.
        if (head.mid(30, 8) == "mimetype")
            return head.mid(38).startsWith("application/vnd.oasis.opendocument.spreadsheet")
                       ? Format::Ods
                       : Format::Unknown;
        return Format::Xlsx;
    }
    if (head.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        return Format::Xls;
    return Format::Unknown;
}

QString SpreadsheetReader::NumberText(double value) {
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return QString::fromLatin1(buffer, int(end - buffer));
}

namespace {

// Rows after the last one that holds a text are left out.
void trimTrailingEmpty(QList<QStringList>& rows) {
    while (!rows.isEmpty()) {
        QStringList& last = rows.last();
        while (!last.isEmpty() && last.last().isEmpty())
            last.removeLast();
        if (!last.isEmpty())
            break;
        rows.removeLast();
    }
}

} // namespace

SpreadsheetSheet SpreadsheetReader::Read(const QString& fileName, const Limits& limits) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ESpreadsheet(ESpreadsheet::Reason::Unreadable, file.errorString());
    const Format format = Detect(file.read(512));
    file.close();
    spreadsheet::SheetContent content;
    switch (format) {
    case Format::Xlsx:
        content = spreadsheet::XlsxSheetReader::Read(fileName, limits);
        break;
    case Format::Ods:
        content = spreadsheet::OdsSheetReader::Read(fileName, limits);
        break;
    case Format::Xls:
        content = spreadsheet::XlsSheetReader::Read(fileName, limits);
        break;
    case Format::Unknown:
        throw ESpreadsheet(ESpreadsheet::Reason::NotAWorkbook, fileName);
    }
    trimTrailingEmpty(content.rows);
    SpreadsheetSheet sheet;
    sheet.m_name = std::move(content.name);
    sheet.m_errors = std::move(content.errors);
    sheet.m_truths = std::move(content.truths);
    for (const QStringList& row : content.rows)
        sheet.m_columns = std::max(sheet.m_columns, int(row.size()));
    sheet.m_rows = std::move(content.rows);
    return sheet;
}

} // namespace cv
