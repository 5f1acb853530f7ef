// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/XlsSheetReader.h"

#include "platform/BiffWorkbook.h"
#include "platform/CompoundFile.h"

#include <QFile>

#include <freexl.h>

#include <memory>

namespace cv::spreadsheet {

namespace {

// The workbook stream of an .xls file; empty when the container is not as expected.
QByteArray workbookStream(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return CompoundFile::Stream(file.readAll(), {QStringLiteral("Workbook"), QStringLiteral("Book")});
}

} // namespace

// An .xls through FreeXL: the sheet the workbook was left on (FreeXL does not tell it: the workbook's
// own records do), the first when it names none.
SheetContent XlsSheetReader::Read(const QString& fileName, const SpreadsheetReader::Limits& limits) {
    SheetContent read;
    QList<QStringList>& rows = read.rows;
    QString& name = read.name;
    const void* handle = nullptr;
    const int opened = freexl_open(QFile::encodeName(fileName).constData(), &handle);
    const std::unique_ptr<const void, int (*)(const void*)> closer(
        handle, [](const void* h) { return h ? freexl_close(h) : 0; });
    if (opened != FREEXL_OK) {
        // An encrypted .xlsx is a compound file holding the encrypted package, which FreeXL takes for
        // a damaged .xls.
        QFile file(fileName);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.read(1 << 20) : QByteArray();
        if (content.contains(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e", 31)))
            throw ESpreadsheet(Reason::Encrypted, QStringLiteral("EncryptedPackage"));
        throw ESpreadsheet(opened == FREEXL_BIFF_WORKBOOK_NOT_FOUND || opened == FREEXL_INVALID_CFBF_HEADER
                               ? Reason::NotAWorkbook
                               : Reason::Damaged,
                           QStringLiteral("FreeXL %1").arg(opened));
    }
    unsigned int password = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        throw ESpreadsheet(Reason::Encrypted, QStringLiteral("BIFF password"));
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"));
    const BiffWorkbook records(workbookStream(fileName));
    const QString active = records.activeSheet();
    unsigned short chosen = 0;
    for (unsigned short i = 0; i < sheets && !active.isEmpty(); ++i) {
        const char* sheetName = nullptr;
        if (freexl_get_worksheet_name(handle, i, &sheetName) == FREEXL_OK && sheetName &&
            QString::fromUtf8(sheetName) == active) {
            chosen = i;
            break;
        }
    }
    if (freexl_select_active_worksheet(handle, chosen) != FREEXL_OK)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("no sheet"));
    const char* sheetName = nullptr;
    if (freexl_get_worksheet_name(handle, chosen, &sheetName) == FREEXL_OK && sheetName)
        name = QString::fromUtf8(sheetName);
    unsigned int lastRow = 0;
    unsigned short lastColumn = 0;
    if (freexl_worksheet_dimensions(handle, &lastRow, &lastColumn) != FREEXL_OK)
        throw ESpreadsheet(Reason::Damaged, QStringLiteral("dimensions"));
    // The dimensions count rows and columns, not the last index, despite what the header says.
    RefuseSize(long(lastRow), long(lastColumn), limits);
    // FreeXL gives a formula cell no value and a truth or error value none it tells apart: those come
    // from the sheet's own records.
    const QHash<QPair<int, int>, BiffWorkbook::Value> own = records.cells(name, limits);
    for (unsigned int r = 0; r < lastRow; ++r) {
        QStringList row;
        for (unsigned short c = 0; c < lastColumn; ++c) {
            if (const auto found = own.constFind({int(r), int(c)}); found != own.cend()) {
                row << found->text;
                if (found->error)
                    read.errors.insert({int(r), int(c)});
                if (found->boolean)
                    read.truths.insert({int(r), int(c)});
                continue;
            }
            FreeXL_CellValue value;
            const int got = freexl_get_cell_value(handle, r, c, &value);
            if (got != FREEXL_OK)
                throw ESpreadsheet(Reason::Damaged, QStringLiteral("FreeXL %1").arg(got));
            switch (value.type) {
            case FREEXL_CELL_INT:
                row << QString::number(value.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                row << SpreadsheetReader::NumberText(value.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                row << QString::fromUtf8(value.value.text_value ? value.value.text_value : "");
                break;
            default:
                row << QString();
            }
        }
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        rows << row;
    }
    return read;
}

} // namespace cv::spreadsheet
