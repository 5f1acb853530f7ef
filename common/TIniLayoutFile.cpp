// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TIniLayoutFile.h"

#include "platform/Errors.h"

#include <QFile>
#include <QSaveFile>

namespace cv {

// Keeps an INI file in memory as an ordered list of sections, each with an ordered list of key and
// value pairs. Load decodes the bytes line by line and remembers the line ending and the encoding,
// which Save uses again when it writes the text built from the sections. The editing methods
// change only the memory until Save is called. Section and key names are compared without regard
// to case, and the lookups by section go through find. Blank lines, comment lines and lines before
// the first section are not kept.
QStringList TIniLayoutFile::DecodeLines(const QByteArray& raw, bool& cp1250) {
    // Line by line, so that one cp1250 line of an older program does not turn the accents of the
    // other (UTF-8) lines into mojibake. The file stays cp1250 only when no line was UTF-8 with
    // accents.
    bool utf8Accents = false;
    bool cp1250Lines = false;
    QStringList lines;
    // CR LF, LF and a lone CR (files saved on older systems) all end a line.
    QByteArray unified = raw;
    // CR LF has to be replaced first; otherwise its CR would become a second line break and add an
    // empty line after each line.
    unified.replace("\r\n", "\n");
    unified.replace('\r', '\n');
    for (QByteArray bytes : unified.split('\n')) {
        // Only the first line can carry the byte order mark. It counts as proof of UTF-8, so a
        // marked file is written back in UTF-8 even if another line had to be read as cp1250.
        if (lines.isEmpty() && bytes.startsWith("\xEF\xBB\xBF")) {
            bytes.remove(0, 3);
            utf8Accents = true;
        }
        if (IsValidUtf8(bytes)) {
            utf8Accents = utf8Accents || HasNonAsciiBytes(bytes);
            lines << QString::fromUtf8(bytes);
        } else {
            cp1250Lines = true;
            lines << DecodeCp1250(bytes);
        }
    }
    // A line of plain ASCII speaks for neither encoding. With "é" stored as E9 in one line and as
    // C3 A9 in another, both flags are set and the result is UTF-8; a file of ASCII alone gives
    // UTF-8 too.
    cp1250 = cp1250Lines && !utf8Accents;
    return lines;
}

void TIniLayoutFile::WriteText(const QString& path, const QString& text, bool cp1250) {
    // A character that cp1250 cannot hold (copied from a UTF-8 template) makes the file UTF-8
    // rather than a question mark.
    std::optional<QByteArray> bytes;
    if (cp1250)
        bytes = EncodeCp1250Exact(text);
    if (!bytes)
        bytes = text.toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // open, a short write or a failed commit leaves the old file in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit())
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_IRHATO"), {path, f.errorString()}));
}

TIniLayoutFile TIniLayoutFile::Load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ECorvantis(
            MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_OLVASHATO"), {path, f.errorString()}));
    const QByteArray raw = f.readAll();
    TIniLayoutFile ini;
    // One CR LF is enough to choose CR LF for the whole file. A file without any LF, such as an
    // empty one, gets it as well; only bare LF endings give LF.
    ini.m_crlf = raw.contains("\r\n") || !raw.contains('\n');
    Section* current = nullptr;
    for (const QString& line : DecodeLines(raw, ini.m_cp1250)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // The name is everything between the first "[" and the last "]", so that a section
            // whose name itself begins with a bracket survives.
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            // A section name that comes again continues the first section of that name, so its
            // keys are added after the earlier ones.
            current = ini.find(name);
            if (!current) {
                ini.m_sections.append(Section{name, {}});
                // The pointer is taken anew after the append, because growing the list may move
                // its sections.
                current = &ini.m_sections.last();
            }
            continue;
        }
        if (!current)
            continue;
        const int eq = int(line.indexOf(QLatin1Char('=')));
        if (eq < 0)
            continue;
        // Only the first "=" splits the line, and the value keeps its spaces: "Name = a=b" gives
        // the key "Name" and the value " a=b". Repeated keys are all kept, since positions matter.
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return ini;
}

QString TIniLayoutFile::text() const {
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QLatin1Char(']') + eol;
        for (const auto& [key, value] : s.entries)
            text += key + QLatin1Char('=') + value + eol;
        text += eol;
    }
    return text;
}

// Builds and encodes the whole text to find out, since one character written after loading can
// rule cp1250 out.
bool TIniLayoutFile::WritesCp1250() const {
    return m_cp1250 && EncodeCp1250Exact(text()).has_value();
}

void TIniLayoutFile::Save(const QString& path) const {
    // Nothing to write never empties a file that held lines (the user's schemes stay).
    const QString content = text();
    if (content.trimmed().isEmpty()) {
        QFile existing(path);
        if (existing.open(QIODevice::ReadOnly) && !existing.readAll().trimmed().isEmpty())
            return;
    }
    WriteText(path, content, m_cp1250);
}

// The pointer returned holds only until a section is added or removed.
TIniLayoutFile::Section* TIniLayoutFile::find(const QString& name) {
    for (Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const TIniLayoutFile::Section* TIniLayoutFile::find(const QString& name) const {
    for (const Section& s : m_sections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

bool TIniLayoutFile::SectionExists(const QString& section) const {
    return find(section) != nullptr;
}

QStringList TIniLayoutFile::Sections() const {
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

QStringList TIniLayoutFile::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            keys << e.first;
    return keys;
}

// Runs parallel to Keys: the same index in both lists belongs to the same entry, repeated keys
// included.
QStringList TIniLayoutFile::Values(const QString& section) const {
    QStringList values;
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            values << e.second;
    return values;
}

// The first of several equal keys wins. The default stands in only for a missing key; a key with
// an empty value returns the empty value.
QString TIniLayoutFile::Value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (e.first.compare(key, Qt::CaseInsensitive) == 0)
                return e.second;
    return defaultValue;
}

void TIniLayoutFile::Write(const QString& section, const QString& key, const QString& value) {
    Section* s = find(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    // Only the first matching key is changed, the same one that Value reads, and it keeps its
    // position.
    for (auto& e : s->entries)
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    s->entries.append({key, value});
}

// Removes every entry with this key. Stepping the index back after a removal makes the loop look
// at the entry that moved into the freed place.
void TIniLayoutFile::DeleteKey(const QString& section, const QString& key) {
    if (Section* s = find(section))
        for (int i = 0; i < s->entries.size(); ++i)
            if (s->entries[i].first.compare(key, Qt::CaseInsensitive) == 0)
                s->entries.removeAt(i--);
}

void TIniLayoutFile::ClearSection(const QString& section) {
    if (Section* s = find(section))
        s->entries.clear();
}

void TIniLayoutFile::EraseSection(const QString& section) {
    for (int i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].name.compare(section, Qt::CaseInsensitive) == 0)
            m_sections.removeAt(i--);
}

} // namespace cv
