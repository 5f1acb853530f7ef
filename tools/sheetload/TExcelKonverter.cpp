// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/TExcelKonverter.h"

#include "tools/sheetload/ImportRuns.h"
#include "tools/sheetload/RowRules.h"
#include "tools/sheetload/SheetloadMessages.h"

#include "common/LanguageFormats.h"
#include "platform/DbConnection.h"
#include "platform/MsgDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>
#include <cmath>

namespace cv::sheetload {

// Carries one import run from the mapping file and the workbook to the routine of the chosen mode.
// ImportInditas loads the mapping, stages the sheet in m_staging and ends in checkMapping, which
// resolves the mapped keys to column numbers in m_sources; Run then hands this object to the
// mode's routine. The row methods build on those results, so they need an ImportInditas that
// returned true. The connection and the log are held by reference and must outlive the object. The
// free functions at the end turn cell text into the value a server column takes.
TExcelKonverter::TExcelKonverter(DbConnection& company, QString programFolder, ImportLog& log)
    : m_db(company)
    , m_folder(std::move(programFolder))
    , m_log(log) {}

TExcelKonverter::~TExcelKonverter() = default;

void TExcelKonverter::Log(const QString& line) {
    m_lines << line;
    m_log.write(line);
}

void TExcelKonverter::Log(const QStringList& lines) {
    m_lines << lines;
    m_log.write(lines);
}

void TExcelKonverter::Progress(const QString& activity, int done) {
    // Reports at every hundredth row and at the last one: 250 rows give reports at 100, 200 and
    // 250. The row count comes from m_staging, so a caller needs staged rows once onProgress is
    // set.
    if (!onProgress || (done % 100 != 0 && done != m_staging->rowCount()))
        return;
    onProgress(Msg::MSG_SL_ALLAPOT.format(activity, m_staging->rowCount(), done));
    // Lets the window repaint during the import, which runs in the same event loop. Other pending
    // events are handled here too, so window code can run between two rows.
    QCoreApplication::processEvents();
}

bool TExcelKonverter::ImportInditas(const ModeSpec& mode, const QString& workbook) {
    // The results of an earlier run are cleared before anything can fail. With m_staging empty and
    // Befejezve false, a refused start makes Run do nothing and ClosingText report a failure. Only
    // the address of the mode is kept, so the ModeSpec must outlive the run.
    Befejezve = false;
    MindenRogzitve = false;
    m_mode = &mode;
    m_lines.clear();
    m_staging.reset();
    if (!m_log.isOpen()) {
        if (!m_log.open([] {
                ShowMsgDlg(Msg::MSG_SL_NAPLO_ZARJA_BE, DialogKind::Warning, MsgButton::OK);
                return true;
            }))
            return false;
        Log(QString());
        Log(Msg::msgSlLogInditas);
        Log(Msg::msgSlLogDatum.format(DateTimeText(QDateTime::currentDateTime())));
        Log(Msg::msgSlLogFelhasznalo.format(userName));
        Log(Msg::msgSlLogAdatbazis.format(companyName, year));
    }
    // The mapping first: a faulty file is refused before the workbook is read.
    try {
        m_mapping = std::make_unique<ImportMapping>(ImportMapping::Load(mode, m_folder));
    } catch (const ECorvantis& e) {
        ShowMsgDlg(e.messageText(), DialogKind::Warning, MsgButton::OK);
        Log(e.message());
        return false;
    }
    if (onCaption && !m_mapping->caption().isEmpty())
        onCaption(m_mapping->caption());
    SpreadsheetSheet sheet;
    if (!readWorkbook(workbook, sheet))
        return false;
    Log(Msg::msgSlLogMegnyitas.format(QDir::toNativeSeparators(workbook)));
    if (onProgress)
        onProgress(Msg::MSG_SL_FOLYAMATBAN.text());
    // If FromSheet leaves a name in duplicate before it raises, the log gets a line built from
    // that name; otherwise it gets the exception's own message. The user sees the exception's
    // message in both cases.
    QString duplicate;
    try {
        m_staging = std::make_unique<SheetStaging>(SheetStaging::FromSheet(sheet, &duplicate));
    } catch (const ECorvantis& e) {
        ShowMsgDlg(e.messageText(), DialogKind::Warning, MsgButton::OK);
        Log(duplicate.isEmpty() ? e.message() : Msg::msgSlLogIsmetlodo.format(duplicate));
        return false;
    }
    // A stop row does not refuse the workbook: it is logged here, the staged rows go on, and
    // ClosingText names it again at the end. Zero means there was none.
    if (m_staging->stopRow() > 0)
        Log(Msg::MSG_SL_URES_SOR.format(m_staging->stopRow()));
    return checkMapping();
}

bool TExcelKonverter::readWorkbook(const QString& workbook, SpreadsheetSheet& sheet) {
    const QString shown = QDir::toNativeSeparators(workbook);
    MessageText message;
    try {
        sheet = SpreadsheetReader::Read(workbook);
        return true;
    } catch (const ESpreadsheet& e) {
        message = RefusalOf(e, shown);
    } catch (const std::bad_alloc&) {
        sheet = SpreadsheetSheet();
        message = Msg::MSG_SL_NINCS_MEMORIA.arg(shown);
    }
    // Both failures meet here, so the box and the log carry the same sentence.
    ShowMsgDlg(message, DialogKind::Warning, MsgButton::OK);
    Log(message.text());
    return false;
}

QString TExcelKonverter::ClosingText(const QString& named, bool& warning) const {
    // The warning is set first and cleared only in the last case: the run finished, every row was
    // written and no stop row was met. The order matters, as an unfinished run outranks failed
    // rows, and these outrank a stop row. With everything written but a stop row at 120, the text
    // is the sentence for the rows read plus the one naming row 120, and the warning stays.
    warning = true;
    if (!Befejezve)
        return Msg::MSG_SL_HIBA_NAPLO.text();
    const int stop = m_staging ? m_staging->stopRow() : 0;
    if (!MindenRogzitve)
        return stop ? Msg::MSG_SL_BEFEJEZVE_RESZBEN.format(named) + QLatin1Char(' ') +
                          Msg::MSG_SL_URES_SOR.format(stop)
                    : Msg::MSG_SL_BEFEJEZVE_RESZBEN.format(named);
    if (stop)
        return Msg::MSG_SL_BEFEJEZVE_BEOLVASOTT.format(named) + QLatin1Char(' ') +
               Msg::MSG_SL_URES_SOR.format(stop);
    warning = false;
    return Msg::MSG_SL_BEFEJEZVE_MIND.format(named);
}

MessageText TExcelKonverter::RefusalOf(const ESpreadsheet& e, const QString& shown) {
    switch (e.reason()) {
    case ESpreadsheet::Reason::Unreadable:
        return Msg::MSG_SL_NEM_OLVASHATO.arg(shown, e.detail());
    case ESpreadsheet::Reason::Encrypted:
        return Msg::MSG_SL_TITKOSITOTT.arg(shown);
    case ESpreadsheet::Reason::TooLarge:
        return Msg::MSG_SL_TUL_NAGY.arg(shown);
    case ESpreadsheet::Reason::PartTooLarge:
        return Msg::MSG_SL_KICSOMAGOLVA_TUL_NAGY.arg(shown);
    case ESpreadsheet::Reason::TooManyCells:
        return Msg::MSG_SL_TUL_SOK_CELLA.arg(shown);
    case ESpreadsheet::Reason::CellTooLong:
        return Msg::MSG_SL_CELLA_TUL_HOSSZU.arg(shown, e.sheet(), e.cell());
    case ESpreadsheet::Reason::Formula:
        // A formula whose cell is not known gets the sentence without sheet and cell.
        return e.cell().isEmpty() ? Msg::MSG_SL_KEPLET_LAP_NELKUL.arg(shown, e.function())
                                  : Msg::MSG_SL_KEPLET.arg(shown, e.sheet(), e.cell(), e.function());
    case ESpreadsheet::Reason::Damaged:
        // Names the most exact place known: the cell, then the sheet, and with neither the same
        // sentence as for a file that is not a workbook.
        if (!e.cell().isEmpty())
            return Msg::MSG_SL_SERULT_CELLA.arg(shown, e.sheet(), e.cell());
        if (!e.sheet().isEmpty())
            return Msg::MSG_SL_SERULT_LAP.arg(shown, e.sheet());
        return Msg::MSG_SL_NEM_MUNKAFUZET.arg(shown);
    case ESpreadsheet::Reason::NotAWorkbook:
        break;
    }
    return Msg::MSG_SL_NEM_MUNKAFUZET.arg(shown);
}

// Every plain source the sheet lacks is listed and marked; a mandatory one stops the import, the
// others are asked about. A combined source is checked for both parts: without its first part the
// entry is marked like a plain one, without its second part the column takes the first alone (said
// once here, not for every row).
bool TExcelKonverter::checkMapping() {
    QStringList missing, mandatory, second;
    for (MappingEntry& e : m_mapping->entries()) {
        const QStringList parts = e.source.split(QLatin1Char('+'));
        const QString first = parts.value(0).trimmed();
        if (!m_staging->hasColumn(first)) {
            // The lists take the source text before it is overwritten below, and each text once,
            // even when several entries share it.
            if (!missing.contains(e.source))
                missing << e.source;
            if (ImportMapping::isMandatory(*m_mode, e.column) && !mandatory.contains(e.source))
                mandatory << e.source;
            // Marks the entry in the mapping itself, so that the loop over the keys further down
            // and SourceValue both see it as absent.
            e.source = ImportMapping::kMissing;
        } else if (parts.size() > 1 && !m_staging->hasColumn(parts.value(1).trimmed())) {
            second << parts.value(1).trimmed();
        }
    }
    if (!mandatory.isEmpty()) {
        const QString list = mandatory.join(QStringLiteral(", "));
        ShowMsgDlg(Msg::MSG_SL_KOTELEZO_HIANYZIK.arg(list), DialogKind::Warning, MsgButton::OK);
        Log(Msg::msgSlLogKotelezo.format(list));
        // Without staged rows a later Run returns at once.
        m_staging.reset();
        return false;
    }
    for (const QString& b : std::as_const(second)) {
        ShowMsgDlg(Msg::msgSlLogHianyzoMasodik.arg(b), DialogKind::Warning, MsgButton::OK);
        Log(Msg::msgSlLogHianyzoMasodik.format(b));
    }
    if (!missing.isEmpty()) {
        const QString list = missing.join(QStringLiteral(", "));
        // Any answer but Yes, closing the box included, ends the run.
        if (ShowMsgDlg(Msg::MSG_SL_MEZO_HIANYZIK_KERDES.arg(list), DialogKind::Confirmation,
                       MsgButton::Yes | MsgButton::No) != mrYes) {
            Log(Msg::msgSlLogSikertelenHianyzo.format(list));
            m_staging.reset();
            return false;
        }
        Log(Msg::msgSlLogHianyzo.format(list));
        Log(Msg::msgSlLogFolytatodik);
    }
    // The first entry of a key wins, as the look-up by key does.
    m_sources.clear();
    for (const MappingEntry& e : m_mapping->entries()) {
        const QString key = e.target.toUpper();
        if (m_sources.contains(key))
            continue;
        // A missing source is stored too, with -1 for both parts, so it still keeps a later entry
        // of the same key out. If the first entry for key K lacks its column and a second one
        // names an existing column, K stays without a value.
        Source s;
        if (e.source != ImportMapping::kMissing) {
            // For "A+B" plus is 1, so left(1) gives "A" and mid(2) gives "B". Without a plus sign
            // the whole text is one column and second is -1.
            const qsizetype plus = e.source.indexOf(QLatin1Char('+'));
            s.first = m_staging->column(plus < 0 ? e.source : e.source.left(plus));
            s.second = plus < 0 ? -1 : m_staging->column(e.source.mid(plus + 1));
        }
        m_sources.insert(key, s);
    }
    m_mappedColumns.clear();
    for (const Source& s : std::as_const(m_sources))
        for (int c : {s.first, s.second})
            if (c >= 0)
                m_mappedColumns.insert(c);
    // The identifier's column is added so that ErrorLine also refuses a row with an error value
    // there, even if no key maps it.
    if (const int id = m_staging->column(m_mapping->idSource()); !m_mapping->idSource().isEmpty() && id >= 0)
        m_mappedColumns.insert(id);
    return true;
}

std::optional<QString> TExcelKonverter::SourceValue(const StagedRow& row, const QString& source) const {
    if (source == ImportMapping::kMissing)
        return std::nullopt;
    // Looks the columns up by name on each call, for source texts that are not held as a key in
    // m_sources.
    const qsizetype plus = source.indexOf(QLatin1Char('+'));
    const int a = m_staging->column(plus < 0 ? source : source.left(plus));
    if (a < 0)
        return std::nullopt;
    if (plus < 0)
        return row.cells[a];
    const int b = m_staging->column(source.mid(plus + 1));
    return b < 0 ? row.cells[a] : row.cells[a] + QLatin1Char(' ') + row.cells[b];
}

QString TExcelKonverter::ErrorLine(const StagedRow& row) const {
    // An error value in a column the mapping does not read is passed over. The first mapped one
    // found gives the line, so a row is refused with a single reason.
    for (int c : row.errors)
        if (m_mappedColumns.contains(c))
            return Msg::msgSlLogHibaErtek.format(m_staging->columns()[c], row.cells[c]);
    return {};
}

std::optional<QString> TExcelKonverter::KeyValue(const StagedRow& row, const QString& key) const {
    return UpperKeyValue(row, key.toUpper());
}

std::optional<QString> TExcelKonverter::UpperKeyValue(const StagedRow& row, const QString& upperKey) const {
    // An unknown key yields a default Source with first at -1, which ValueOf turns into no value.
    // That differs from an empty cell, which gives an empty text.
    return ValueOf(row, SourceOfKey(upperKey));
}

std::optional<QString> TExcelKonverter::ValueOf(const StagedRow& row, const Source& source, bool shown) {
    if (source.first < 0)
        return std::nullopt;
    auto text = [&](int column) {
        // Only cells staged as truth values are reworded; a plain "1" typed as a number stays "1"
        // even with shown set.
        if (!shown || !row.truths.contains(column))
            return row.cells[column];
        return row.cells[column] == QLatin1String("1") ? Msg::MSG_SL_IGAZ.text() : Msg::MSG_SL_HAMIS.text();
    };
    if (source.second < 0)
        return text(source.first);
    // The blank is added even when one of the parts is empty.
    return text(source.first) + QLatin1Char(' ') + text(source.second);
}

void TExcelKonverter::Run() {
    if (!m_staging)
        return;
    switch (m_mode->mode) {
    case ImportMode::Customers:
        UgyfelImport(*this);
        break;
    case ImportMode::Products:
        TermekImport(*this);
        break;
    case ImportMode::Addresses:
        CimImport(*this);
        break;
    case ImportMode::PriceLists:
        ArlistaImport(*this);
        break;
    case ImportMode::Inquiries:
        MegkeresesImport(*this);
        break;
    case ImportMode::Contacts:
        UgyintezoImport(*this);
        break;
    }
}

// Whether the text holds more characters than the column takes, each counted once as the server
// counts it (a letter outside the basic plane is two UTF-16 units).
static bool longerThan(const QString& text, int width) {
    // A width of zero or less means no limit. The UTF-16 length is never below the character
    // count, so the costlier conversion runs only when that length exceeds the width. Nine letters
    // and one emoji at width 10 make 11 units but 10 characters, and fit.
    return width > 0 && text.size() > width && QStringView(text).toUcs4().size() > width;
}

QString TooLongLine(const ServerColumn& column, const QString& source, const QString& text) {
    // Uses the same test as ConvertValue, so the line appears exactly for the texts refused there
    // as too long.
    if (!longerThan(text, column.width))
        return {};
    return Msg::msgSlLogTulHosszu.format(source, column.width, text);
}

bool ConvertValue(const ServerColumn& column, ColumnKind kind, const QString& text,
                  std::optional<QString>& out) {
    // There are three outcomes: false for a value that does not convert, true with a value, and
    // true with out empty for a blank cell. On false out is left as it was, so the caller must not
    // use it.
    switch (kind) {
    case ColumnKind::Text:
    case ColumnKind::Memo:
        if (longerThan(text, column.width))
            return false;
        // An empty text stays an empty text here; it does not become a missing value as in the
        // number, date and identifier kinds.
        out = text;
        return true;
    case ColumnKind::Flag:
        out = IgazErtek(text) ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    case ColumnKind::Identity:
    case ColumnKind::Integer: {
        if (text.trimmed().isEmpty()) {
            out.reset();
            return true;
        }
        // The lower bound is -limit - 1, since the negative range reaches one further: int2 takes
        // -32768 to 32767. A text of 40000 is refused for int2 but passes for a type not named
        // here, which gets the 32-bit range.
        const qint64 limit = column.type == QLatin1String("int2")   ? 32767
                             : column.type == QLatin1String("int8") ? std::numeric_limits<qint64>::max() / 2
                                                                    : 2147483647;
        const std::optional<qint64> n = SheetInteger(text, -limit - 1, limit);
        if (!n)
            return false;
        out = QString::number(*n);
        return true;
    }
    case ColumnKind::Float:
    case ColumnKind::Decimal: {
        if (text.trimmed().isEmpty()) {
            out.reset();
            return true;
        }
        const std::optional<double> n = SheetNumber(text);
        if (!n)
            return false;
        // The range is tested after rounding, because rounding can add a digit. With precision 5
        // and scale 2 the bound is 1000: 999.994 becomes 999.99 and passes, while 999.996 becomes
        // 1000.00 and is refused. Without a precision the number goes on unrounded and untested.
        if (column.precision > 0) {
            const double rounded = Kerekit(column.scale, *n);
            if (std::fabs(rounded) >= std::pow(10.0, column.precision - column.scale))
                return false;
            out = NumberValue(rounded);
        } else {
            out = NumberValue(*n);
        }
        return true;
    }
    case ColumnKind::DateTime: {
        if (text.trimmed().isEmpty()) {
            out.reset();
            return true;
        }
        const std::optional<QDateTime> d = SheetDate(text);
        if (!d)
            return false;
        out = DateTimeValue(*d);
        return true;
    }
    case ColumnKind::Uuid: {
        if (text.trimmed().isEmpty()) {
            out.reset();
            return true;
        }
        // QUuid does not raise on text it cannot parse but gives a null id, hence the test. Braces
        // are accepted on input and dropped on output.
        const QUuid id(text.trimmed());
        if (id.isNull())
            return false;
        out = id.toString(QUuid::WithoutBraces);
        return true;
    }
    }
    // Reached only by a kind without a case above, which counts as not convertible.
    return false;
}

} // namespace cv::sheetload
