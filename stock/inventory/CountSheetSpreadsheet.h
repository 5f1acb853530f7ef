// SPDX-License-Identifier: LicenseRef-Corvantis
// The count sheet written into a workbook for counting elsewhere: a title row and one row per shown
// item (code, product code, article number, serial number when they are handled, name, book and
// counted quantity, difference, remark, unit price under the price kind's name). The whole file is
// written or none. The import reads such a workbook back: the counted quantity and the unit price of
// each row go to the shown item of the same product code and serial number; rows that match no item
// or hold a value outside 0 to 99,999,999 are reported line by line and change nothing.
#pragma once

#include "stock/inventory/CountSheet.h"

#include <QStringList>
#include <functional>

namespace cv {

// Steps a long exchange: the position reached of the maximum; false stops it (the user cancelled).
using CountSheetProgress = std::function<bool(int position, int maximum)>;

struct CountSheetImportResult {
    int loaded = 0;
    int failed = 0;
    // One line per row that was not taken, in the user's language.
    QStringList problems;
    // The user stopped the import: the rows before stay loaded, the rest were not read.
    bool cancelled = false;
};

// How an export ended. Only Written leaves a file; a refused cell stops the export at the title
// row or at the data rows, each named apart, with the library's reason.
struct CountSheetExportResult {
    enum class Outcome { Written, Cancelled, TitleFailed, RowsFailed };
    Outcome outcome = Outcome::Written;
    QString reason;
};

class CountSheetSpreadsheet {
public:
    // Reads the workbook into the items (only those `shown`). Raises ECorvantis when the file cannot
    // be read as a whole; then nothing changed. The texts of the problem lines come from `text`
    // (key, Hungarian default).
    static CountSheetImportResult Import(const QString& fileName, QList<CountSheetItem>& items,
                                         const QList<bool>& shown, bool serialNumbers,
                                         const std::function<QString(const char*, const QString&)>& text,
                                         const CountSheetProgress& progress = {});
    // The import log's file: "leltariv.log" in the user's local data folder under "Corvantis".
    static QString LogFileName();
    // Why the log cannot be opened for appending; empty when it can.
    static QString LogOpenError();
    // Appends one import's lines to the log, framed as the log is read.
    static void AppendLog(const CountSheetImportResult& result, const QString& error,
                          const std::function<QString(const char*, const QString&)>& text);

    // The progress steps after each title cell and each row, of the rows plus 10. Raises ECorvantis
    // when the file itself cannot be made or saved. Nothing is left behind unless it was written.
    static CountSheetExportResult Export(const QString& fileName, const QList<CountSheetItem>& items,
                                         const QString& priceKindName, bool serialNumbers,
                                         const CountSheetProgress& progress = {});
    // The name proposed for the sheet's workbook: the caption, a blank and the key, with the
    // characters a file name cannot hold replaced by "_" ("Leltári kitöltő ív 12_2024").
    static QString ProposedFileName(const QString& caption, const QString& key);
};

} // namespace cv
