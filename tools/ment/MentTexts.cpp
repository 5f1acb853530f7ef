// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/MentTexts.h"

#include <QHash>
#include <QStringList>

namespace cv::ment {

namespace {

// Holds the tool's texts in three languages and builds finished messages from a key and its
// arguments. The rows are compiled in, and an index from key to row is built on first use and kept
// for the run. Lookups go through LookupMessage, which picks the column, and then through
// FillPlaceholders when there are arguments to put in. The current language is one shared
// variable, read at each lookup, so texts fetched earlier keep the language they were fetched in.
struct Row {
    const char* key;
    const char* texts[3];
};

const Row kRows[] = {
#include "tools/ment/MentTexts.inc"
};

int g_language = 1;

struct Table {
    QHash<QString, int> index;
    QStringList keys;
    Table() {
        for (int i = 0; i < int(std::size(kRows)); ++i) {
            const QString key = QString::fromLatin1(kRows[i].key);
            // Should a key occur twice, the later row wins in the index, while the key list holds
            // both.
            index.insert(key, i);
            keys << key;
        }
    }
};

const Table& table() {
    static const Table t;
    return t;
}

} // namespace

int Language() {
    return g_language;
}

void SetLanguage(int language) {
    // A number outside 1 to 6 falls back to Hungarian and raises no error.
    g_language = language >= 1 && language <= 6 ? language : 1;
}

QString LanguageCode() {
    return QStringLiteral("LAN") + QString::number(g_language);
}

void LookupMessage(const QString& key, int language, QString& text) {
    // The table has three languages; the further ones the switch accepts read the English texts.
    if (language < 1 || language > 6)
        return;
    // Languages 1, 2 and 3 map to columns 0, 1 and 2; 4 to 6 map to column 1.
    const int column = language <= 3 ? language - 1 : 1;
    const auto it = table().index.constFind(key);
    if (it == table().index.constEnd())
        return;
    text = QString::fromUtf8(kRows[*it].texts[column]);
}

QString Text(const QString& key) {
    QString text;
    LookupMessage(key, g_language, text);
    return text;
}

// Works in one pass and does not scan inserted arguments again, so a "%s" inside an argument stays
// as it is. "%s: %d%%" with "a" and 5 gives "a: 5%". A percent sign before another character, or
// at the very end, is copied unchanged.
QString FillPlaceholders(const QString& text, const QVariantList& args) {
    QString out;
    out.reserve(text.size() + 32);
    int next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < text.size()) {
            const QChar kind = text.at(i + 1);
            if (kind == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
            if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
                if (next < args.size())
                    out += args.at(next).toString();
                // Counts on even when the arguments have run out, so a surplus placeholder
                // vanishes from the text.
                ++next;
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString Format(const QString& key, const QVariantList& args) {
    return FillPlaceholders(Text(key), args);
}

MessageText Message(const QString& key, const QVariantList& args) {
    return MessageText::keyedText(key, Format(key, args));
}

MessageText MessageWith(const QString& key, const QString& tail, const QVariantList& args) {
    // The tail is added after the filling, so percent signs in a server's words or a file name are
    // kept literally.
    return MessageText::keyedText(key, Format(key, args) + tail);
}

QStringList Keys() {
    return table().keys;
}

QString ProgramDisplayName(const QString& programName) {
    QString hungarian;
    LookupMessage(QStringLiteral("rsProgramCorvantis"), 1, hungarian);
    // The comparison ignores surrounding spaces, but a name that does not match is returned with
    // its spaces.
    return programName.trimmed() == hungarian ? Text(QStringLiteral("rsProgramCorvantis")) : programName;
}

} // namespace cv::ment
