// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/CountSheetSpreadsheet.h"

#include "common/LanguageFormats.h"
#include "common/Messages.h"
#include "platform/Errors.h"
#include "platform/SpreadsheetReader.h"
#include "platform/XlsxWorkbook.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include <cmath>

namespace cv {

// Writes a count sheet to a workbook, reads such a workbook back into the items, and keeps the log
// of the imports. Export and Import share no constants for the layout: the column order Export
// writes is the one Import expects, shifted by one from the fourth column on when serial numbers
// are handled, so both must change together. Import changes the caller's items in place and
// collects its failures in the result, which AppendLog then turns into text. The progress callback
// may be empty; its false answer ends either run.
CountSheetExportResult CountSheetSpreadsheet::Export(const QString& fileName,
                                                     const QList<CountSheetItem>& items,
                                                     const QString& priceKindName, bool serialNumbers,
                                                     const CountSheetProgress& progress) {
    using Outcome = CountSheetExportResult::Outcome;
    XlsxWorkbook book(fileName);
    book.setLandscape();
    QStringList titles{Msg::rvKod.text(), Msg::rvArukod.text(), Msg::rvCikkszam.text()};
    if (serialNumbers)
        titles << Msg::rvGyariszam.text();
    titles << Msg::rvMegnevezes.text() << Msg::rvRaktariMenny.text() << Msg::rvFelleltMenny.text()
           << Msg::rvKulombseg.text() << Msg::rvMegjegyzes.text() << priceKindName;
    // There are nine titles, or ten with serial numbers, then one step per row. With 20 items the
    // maximum is 30; without serial numbers the last position reached is 29.
    const int maximum = int(items.size()) + 10;
    int position = 0;
    const auto step = [&] { return !progress || progress(++position, maximum); };
    // The title row: bold on a grey ground inside thin lines.
    XlsxFormat title;
    title.bold = true;
    title.borderTop = title.borderBottom = title.borderLeft = title.borderRight = true;
    title.background = 0xC0C0C0;
    bool going = true;
    try {
        for (int c = 0; c < titles.size(); ++c) {
            book.writeText(0, c, titles[c], title);
            // A title of 4 characters gets the width 10, one of 12 characters gets 14.
            book.setColumnWidth(c, std::max<qsizetype>(10, titles[c].size() + 2));
            // step() stands left of && so that the callback is still called for the remaining
            // titles after a cancel, while going, once false, stays false and keeps the row loop
            // from starting.
            going = step() && going;
        }
    } catch (const ECorvantis& e) {
        return {Outcome::TitleFailed, e.message()};
    }
    // Codes and names are text cells, so that leading zeros stay.
    XlsxFormat text;
    text.numberFormat = QStringLiteral("@");
    try {
        for (int r = 0; going && r < items.size(); ++r) {
            const CountSheetItem& i = items[r];
            int c = 0;
            const int row = r + 1;
            book.writeNumber(row, c++, i.termekkod);
            book.writeText(row, c++, i.arukod, text);
            book.writeText(row, c++, i.cikkszam, text);
            if (serialNumbers)
                book.writeText(row, c++, i.gyariszam, text);
            book.writeText(row, c++, i.megnevezes, text);
            book.writeNumber(row, c++, i.mennyisegRaktar);
            book.writeNumber(row, c++, i.mennyisegTalalt);
            book.writeNumber(row, c++, i.difference());
            book.writeText(row, c++, i.megjegyzes, text);
            book.writeNumber(row, c++, i.egysegar);
            // A false answer after the very last row still counts as a cancel, although all rows
            // were written by then.
            going = step();
        }
    } catch (const ECorvantis& e) {
        return {Outcome::RowsFailed, e.message()};
    }
    // This must come before close(), which is the step that finishes the workbook.
    if (!going)
        return {Outcome::Cancelled, {}};
    // The call lies outside both try blocks, so an error here reaches the caller as an exception
    // and not as an outcome.
    book.close();
    return {};
}

CountSheetImportResult CountSheetSpreadsheet::Import(
    const QString& fileName, QList<CountSheetItem>& items, const QList<bool>& shown, bool serialNumbers,
    const std::function<QString(const char*, const QString&)>& text, const CountSheetProgress& progress) {
    SpreadsheetSheet sheet;
    try {
        // The sheet is read in full before any item is touched, so a failure here leaves the items
        // as they were.
        sheet = SpreadsheetReader::Read(fileName);
    } catch (const ESpreadsheet& e) {
        throw ECorvantis(MessageText::keyedText(
            QStringLiteral("msgLogHibaAzImportalasKozben"),
            text("msgLogHibaAzImportalasKozben",
                 QStringLiteral("Hiba történt az importálás közben! Eredeti hibaüzenet:\r\n%s"))
                .replace(QStringLiteral("%s"), e.detail())));
    }
    // Zero-based columns as Export writes them. Without serial numbers the counted quantity is in
    // column 5 and the price in 8; the serial number in column 3 pushes them to 6 and 9.
    const int serialColumn = serialNumbers ? 3 : -1;
    const int foundColumn = serialNumbers ? 6 : 5;
    const int priceColumn = serialNumbers ? 9 : 8;
    CountSheetImportResult result;
    const int maximum = sheet.rowCount() - 1;
    // Row 0 holds the titles. The progress is asked before each row, with positions from 0, so a
    // cancelled row is not loaded.
    for (int r = 1; r < sheet.rowCount(); ++r) {
        if (progress && !progress(r - 1, maximum)) {
            result.cancelled = true;
            break;
        }
        const QStringList& row = sheet.row(r);
        const QString line = QString::number(r + 1);
        // Blank rows count neither as loaded nor as failed.
        if (row.join(QString()).trimmed().isEmpty())
            continue;
        bool okCode = false, okFound = false, okPrice = false;
        const int code = row.value(0).trimmed().toDouble(&okCode);
        const double found = row.value(foundColumn).trimmed().toDouble(&okFound);
        const double price = row.value(priceColumn).trimmed().toDouble(&okPrice);
        // Without a serial column the text is empty, so only items with an empty serial number can
        // match.
        const QString serial = serialColumn >= 0 ? row.value(serialColumn).trimmed() : QString();
        qsizetype match = -1;
        // The first shown match wins. A code that is no number skips the search and is reported as
        // not found. shown.value(n) gives false past the end of the list, so items without a flag
        // count as hidden.
        for (qsizetype n = 0; okCode && n < items.size() && match < 0; ++n)
            if (shown.value(n) && items[n].termekkod == code && items[n].gyariszam == serial)
                match = n;
        if (match < 0) {
            result.problems
                << text(
                       "msgLogAdatNemTalalhato",
                       QStringLiteral("A %s sor adatai nem találhatóak az aktuális leltárív tételei között."))
                       .replace(QStringLiteral("%s"), line);
            ++result.failed;
            continue;
        }
        // A cell reading "nan" converts, and NaN compares false with every limit: finite numbers only.
        if (!okFound || !okPrice || !std::isfinite(found) || !std::isfinite(price) || found < 0 ||
            price < 0 || found > CountSheet::kMaxAmount || price > CountSheet::kMaxAmount) {
            QString problem =
                text("msgLogImportHiba",
                     QStringLiteral("Hiba történt a %s sor importálása közben. Eredeti hibaüzenet:\r\n%s"));
            // The text has two "%s" places. Replacing one at a time puts the line number in the
            // first and the reason in the second; a plain replace would put the line number in
            // both.
            for (const QString& value : {line, Msg::MSG_LELTARMODUL_OSSZEGHATAR.text()})
                if (const qsizetype at = problem.indexOf(QStringLiteral("%s")); at >= 0)
                    problem.replace(at, 2, value);
            result.problems << problem;
            ++result.failed;
            continue;
        }
        // Both values were checked before either is stored, so a refused row never leaves an item
        // half changed. If two rows name the same item, the later one overwrites the earlier and
        // both count as loaded.
        items[match].mennyisegTalalt = found;
        items[match].egysegar = price;
        ++result.loaded;
    }
    return result;
}

QString CountSheetSpreadsheet::LogFileName() {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Corvantis");
    // Opening a file for appending does not create its folder, so the folder is made first.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/leltariv.log");
}

QString CountSheetSpreadsheet::LogOpenError() {
    QFile file(LogFileName());
    // Opening for appending creates the log when it does not exist yet, so this check can leave an
    // empty file behind.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return file.errorString();
    return QString();
}

void CountSheetSpreadsheet::AppendLog(const CountSheetImportResult& result, const QString& error,
                                      const std::function<QString(const char*, const QString&)>& text) {
    QFile file(LogFileName());
    // A log that cannot be opened is skipped silently; LogOpenError gives the reason to a caller
    // who wants to report it.
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    const QString rule(51, QLatin1Char('-'));
    const QString now = DateTimeText(QDateTime::currentDateTime());
    const auto filled = [&text](const char* key, const QString& hungarian, const QString& value) {
        return text(key, hungarian).replace(QStringLiteral("%s"), value);
    };
    out << rule << '\n'
        << text("msgLogImportInditas", QStringLiteral("Importálás indítása")) << '\n'
        << filled("msgLogDatum", QStringLiteral("Dátum: %s"), now) << '\n';
    for (const QString& p : result.problems)
        out << p << '\n';
    if (result.cancelled)
        out << text("msgLogFelhasznaloiMegszakitas", QStringLiteral("Felhasználói megszakítás")) << '\n';
    if (!error.isEmpty())
        out << error << '\n';
    out << rule << '\n'
        << filled("msgLogSikeres", QStringLiteral("Sikeres betöltések: %s"), QString::number(result.loaded))
        << '\n'
        << filled("msgLogSikertelen", QStringLiteral("Sikertelen betöltések: %s"),
                  QString::number(result.failed))
        << '\n'
        << filled("msgLogBefejezve", QStringLiteral("Befejezve: %s"), now) << "\n\n\n";
}

QString CountSheetSpreadsheet::ProposedFileName(const QString& caption, const QString& key) {
    QString name = caption + QLatin1Char(' ') + key;
    // Dots are replaced too, so a file extension has to be added after this call. The key
    // "12/2024" becomes "12_2024".
    for (const QChar c : QStringLiteral("/\\;:,.*+\"'"))
        name.replace(c, QLatin1Char('_'));
    return name;
}

} // namespace cv
