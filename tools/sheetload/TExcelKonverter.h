// SPDX-License-Identifier: LicenseRef-Corvantis
// One import run: the mapping file read and checked, the workbook read into the staging rows, the
// mapping checked against the sheet's columns, then the mode: every row decided (its conversions,
// widths and look-ups in code lists read once per run, its identifier matched in sheet order, so
// that a later row with the same identifier edits what an earlier one made), a failed row logged and
// left out, and the rows that pass written in one transaction (ImportWriter). The success lines are
// logged after the commit; a server refusal rolls the whole write back and names the sheet row.
#pragma once

#include "tools/sheetload/ImportLog.h"
#include "tools/sheetload/ImportMapping.h"
#include "tools/sheetload/ImportModes.h"
#include "tools/sheetload/ImportWriter.h"
#include "tools/sheetload/SheetStaging.h"

#include <QDateTime>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>

namespace cv {
class DbConnection;
}

namespace cv::sheetload {

class TExcelKonverter {
public:
    TExcelKonverter(DbConnection& company, QString programFolder, ImportLog& log);
    ~TExcelKonverter();

    // The texts the log's header names.
    QString userName;
    QString companyName;
    QString year;
    // The main window's caption and instruction while the run goes (may be unset).
    std::function<void(const QString&)> onCaption;
    std::function<void(const QString&)> onProgress;
    // The moment the run counts as "now" (dates of empty cells); the current time when unset.
    QDateTime now;

    // The first half of a run: the log's header, the mapping, the workbook and the staging rows with
    // the mapping checked. False when the mode may not run; its boxes have been shown and its lines
    // logged.
    bool ImportInditas(const ModeSpec& mode, const QString& workbook);
    // The mode on the staged rows.
    void Run();

    bool Befejezve = false;
    bool MindenRogzitve = false;

    const ImportMapping& mapping() const { return *m_mapping; }
    const SheetStaging& staging() const { return *m_staging; }
    // The lines written into the log in this run, for the window's tests.
    const QStringList& lines() const { return m_lines; }

    // Shared by the modes.
    void Log(const QString& line);
    void Log(const QStringList& lines);
    void Progress(const QString& activity, int done);
    // The text of a source for a row: one sheet column, or "A B" of a combined one; nothing when the
    // sheet lacks the (first) column.
    std::optional<QString> SourceValue(const StagedRow& row, const QString& source) const;
    // The text of the key's source for a row; nothing when the key is unmapped or the sheet lacks it.
    std::optional<QString> KeyValue(const StagedRow& row, const QString& key) const;
    // The same for a key already in upper case.
    std::optional<QString> UpperKeyValue(const StagedRow& row, const QString& upperKey) const;
    // The staging columns of a mapped key (upper case), resolved once the mapping is checked: the
    // first part and the second of a combined source (-1 for none).
    struct Source {
        int first = -1;
        int second = -1;
    };
    Source SourceOfKey(const QString& upperKey) const { return m_sources.value(upperKey); }
    // The log line that refuses a row whose mapped cell (a source or the identifier) holds an error
    // value, naming the column and the error; empty when the row has none.
    QString ErrorLine(const StagedRow& row) const;
    // The text of a resolved source for a row; nothing when the first part is missing. With `shown` a
    // truth value is the word a spreadsheet program shows for it in the user's language ("IGAZ",
    // "HAMIS"), as a text column takes it; else "1" or "0".
    static std::optional<QString> ValueOf(const StagedRow& row, const Source& source, bool shown = false);
    QDateTime Now() const { return now.isValid() ? now : QDateTime::currentDateTime(); }
    DbConnection& db() { return m_db; }
    const ModeSpec& mode() const { return *m_mode; }

    // The outcome sentence of the run that the window shows, `named` being the mode's title as the
    // sentence names it; a failure, a row that failed and rows left unread below an empty row set
    // `warning`.
    QString ClosingText(const QString& named, bool& warning) const;

    // The sentence that refuses a workbook the reader did not take (`shown`: its path as shown).
    static MessageText RefusalOf(const ESpreadsheet& e, const QString& shown);

private:
    // Reads the workbook, or shows and logs why not: nothing the reader raises, not even running out
    // of memory, goes further.
    bool readWorkbook(const QString& workbook, SpreadsheetSheet& sheet);
    bool checkMapping();
    QHash<QString, Source> m_sources; // each mapped key (upper case)
    QSet<int> m_mappedColumns;        // the staging columns the mapping reads

    DbConnection& m_db;
    QString m_folder;
    ImportLog& m_log;
    const ModeSpec* m_mode = nullptr;
    std::unique_ptr<ImportMapping> m_mapping;
    std::unique_ptr<SheetStaging> m_staging;
    QStringList m_lines;
};

// The conversion of the generic rule: a text as it stands (one longer than the column's width does not
// convert: nothing is cut), a flag through IgazErtek, any other value converted to the column's type
// (an empty text gives no value). False when the value does not convert (the caller logs it).
bool ConvertValue(const ServerColumn& column, ColumnKind kind, const QString& text,
                  std::optional<QString>& out);

// The log line that refuses a text longer than its column (`source` names the column as the mapping
// does); empty when the text fits.
QString TooLongLine(const ServerColumn& column, const QString& source, const QString& text);

} // namespace cv::sheetload
