// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/DunningRoutines.h"

#include "common/Amounts.h"
#include "common/ModuleHelp.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/TKonfig.h"
#include "modules/journal/INaplozas.h"

#include <QFont>
#include <QLocale>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVector>
#include <cmath>

namespace dunning {

namespace {

// The line counts from 0, as findBlockByNumber does; the size is in points.
struct LineFormat {
    int line;
    int pointSize;
    bool bold;
};

// Plain text (lines split at CR LF, LF or CR) as rich text: the whole text in the first format's
// font, then each listed line in its own.
QString richTextFromLines(const QString& text, const QVector<LineFormat>& formats) {
    QString plain = text;
    // CR LF has to be replaced first. With the single CR first, each CR LF would turn into two
    // line feeds and double the lines, shifting every line number in the formats.
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QTextDocument document;
    document.setPlainText(plain);
    auto apply = [&](QTextCursor cursor, const LineFormat& f) {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(f.pointSize);
        format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
        cursor.mergeCharFormat(format);
    };
    // The base format covers lines that the list does not name. It takes the size of the first
    // entry but never its bold, so a bold first line does not make the whole letter bold.
    if (!formats.isEmpty()) {
        QTextCursor all(&document);
        all.select(QTextCursor::Document);
        apply(all, LineFormat{0, formats.first().pointSize, false});
    }
    for (const LineFormat& f : formats) {
        const QTextBlock block = document.findBlockByNumber(f.line);
        // The host's default text may have fewer lines than the formats list; surplus entries are
        // skipped.
        if (!block.isValid())
            continue;
        QTextCursor cursor(block);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        apply(cursor, f);
    }
    return document.toHtml();
}

// The host's text wins; the built-in one, a UTF-8 literal, steps in only when the host has none
// for the key.
QString defaultOr(const QString& key, const char* builtin) {
    const QString text = DefaultText(key);
    return text.isEmpty() ? QString::fromUtf8(builtin) : text;
}

} // namespace

// Scales, rounds to a whole number and scales back. With 2 decimals 1.125 becomes 112.5, then 113,
// then 1.13; -1.125 gives -1.13. Decimals outside 0 to 9 are moved to the nearer limit instead of
// being refused.
double RoundModuleAmount(int decimals, double value) {
    decimals = std::clamp(decimals, 0, 9);
    // long double can carry more digits than double, which keeps the scaling from adding an error
    // that could tip a half the wrong way.
    const long double scale = std::pow(10.0L, decimals);
    return double(cv::RoundHalfAwayFromZero(static_cast<long double>(value) * scale) / scale);
}

// The locales are named explicitly, so the month names follow the letter's language and not the
// workstation's settings.
QString LetterDate(const QDate& date, int language) {
    if (language == 2)
        return QLocale(QLocale::English, QLocale::UnitedKingdom)
            .toString(date, QStringLiteral("d MMMM yyyy"));
    if (language == 3)
        return QLocale(QLocale::German, QLocale::Germany).toString(date, QStringLiteral("d. MMMM yyyy"));
    return QLocale(QLocale::Hungarian).toString(date, QStringLiteral("yyyy. MMMM d."));
}

// Works on a QTextDocument instead of the raw HTML, where markup could split a token. Each
// paragraph gets at most one replacement, and the result is HTML even for plain input.
QString ReplaceLetterPlaceholders(const QString& richText, const QStringList& tokens,
                                  const QString& replacement) {
    QTextDocument document;
    if (Qt::mightBeRichText(richText))
        document.setHtml(richText);
    else {
        QString plain = richText;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        document.setPlainText(plain);
    }
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString line = block.text();
        const int open = line.indexOf(QLatin1Char('['));
        const int close = line.indexOf(QLatin1Char(']'));
        // In "Budapest, [dátum]" the brackets stand at 10 and 16, so seven characters are cut out
        // and compared as "[DÁTUM]"; tokens must therefore be given in upper case. "[]", a missing
        // bracket or a "]" before the first "[" leaves the paragraph as it is.
        if (open < 0 || close < open + 2 || !tokens.contains(line.mid(open, close - open + 1).toUpper()))
            continue;
        QTextCursor cursor(block);
        // Block text counts from the paragraph's start, the cursor from the document's, hence the
        // added block position. The selection includes both brackets, and insertText replaces it.
        cursor.setPosition(block.position() + open);
        cursor.setPosition(block.position() + close + 1, QTextCursor::KeepAnchor);
        cursor.insertText(replacement);
    }
    return document.toHtml();
}

QString ReplaceLetterDatePlaceholders(const QString& richText, const QDate& date, int language) {
    return ReplaceLetterPlaceholders(
        richText, {QStringLiteral("[DATUM]"), QStringLiteral("[DÁTUM]"), QStringLiteral("[DATE]")},
        LetterDate(date, language));
}

// The built-in text has three lines: the greeting, bold at 12 points, an empty line and the
// paragraph at 11. A text from the host gets the same formats by line number, whatever it says.
QString BuildDefaultLetterHeadText() {
    return richTextFromLines(
        defaultOr(QStringLiteral("MSG_DUNNING_FELSOMEGJ"),
                  "Tisztelt Ügyvezető!\r\n\r\nNyilvántartásaink átvizsgálása során megállapítottuk, hogy az "
                  "alábbi számláink a mai napig nem kerültek kiegyenlítésre."),
        {{0, 12, true}, {1, 12, false}, {2, 11, false}});
}

QString BuildDefaultLetterFootText() {
    QVector<LineFormat> formats;
    for (int line = 0; line <= 9; ++line)
        formats.append({line, 11, false});
    formats.append({10, 12, false});
    return richTextFromLines(
        defaultOr(
            QStringLiteral("MSG_DUNNING_ALSOMEGJ"),
            "Amennyiben a fenti számla(k) időközben kiegyenlítésre került(ek), úgy levelünket tekintse "
            "tárgytalannak.\r\n\r\nHa kintlevőségi kimutatásunk megegyezik az Önök nyilvántartásával, "
            "kérjük T. ügyfelünket, hogy azt ... napon belül a .......................... sz. számlánkra "
            "átutalni szíveskedjenek.\r\n\r\nEgyeztetés céljából készségesen állunk rendelkezésükre a "
            ".............. telefonszámon, vagy személyesen Budapest, .............................sz. "
            "alatti Irodáinkban.\r\n\r\nAmennyiben 15 napon belül felszólító levelünkre nem érkezik "
            "válasz, úgy azt elfogadottnak tekintjük.\r\n\r\n\r\nBudapest, [dátum]\r\n\r\n\t\t\t\t\t\t\t\t"
            "      Gazdasági vezető"),
        formats);
}

// The journal is looked up on every call, so one handed over later is used from then on.
void LogModuleEvent(int eventId, const QString& documentNumber, const QString& remark, int type) {
    if (INaplozas* journal = Konfig().Naplozas)
        journal->EsemenyRogzit(nullptr, eventId, documentNumber, remark, type);
}

// "drk32e" matches, but "DRK32" does not: only the second name is compared without regard to case.
bool IsLedgerHost(const QString& programId) {
    return programId == QLatin1String("Drk32") || programId.toUpper() == QLatin1String("DRK32E");
}

// The help folder is passed as a function, which lets the helper read it when it is needed and not
// just now.
void InstallHelpTopic(QWidget* window, const QString& topic) {
    cv::InstallModuleHelpTopic(
        window, [] { return Konfig().ProgramHelp; }, topic);
}

} // namespace dunning
