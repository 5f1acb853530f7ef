// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TIniLayoutFile.h"

#include "platform/Errors.h"

#include <QFile>
#include <QStringDecoder>
#include <iconv.h>

namespace cv {

namespace {

QByteArray convert(const char* to, const char* from, const QByteArray& input) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // Four bytes of room for each input byte and 16 more: 10 bytes get 56. A CP1250 byte takes at
    // most three in UTF-8 (the euro sign does) and the way back does not grow, so the room is
    // enough.
    QByteArray out(input.size() * 4 + 16, '\0');
    // iconv takes a pointer to non-const input although it only reads it; the cast avoids a copy.
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = size_t(input.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
            // A character the target cannot hold becomes "?"; the rest goes on.
            if (outLeft == 0)
                break;
            ++in;
            --inLeft;
            *outPtr++ = '?';
            --outLeft;
        }
    }
    iconv_close(cd);
    // outLeft is the room not used: of 56 bytes with 45 left, the 11 written stay.
    out.resize(out.size() - int(outLeft));
    return out;
}

} // namespace

QString DecodeCp1250(const QByteArray& bytes) {
    return QString::fromUtf8(convert("UTF-8", "CP1250", bytes));
}

QByteArray EncodeCp1250(const QString& text) {
    return convert("CP1250", "UTF-8", text.toUtf8());
}

// Keeps only sections and their key=value lines. Blank lines, lines starting with ";", lines
// without "=" and whatever stands before the first section are dropped, so a later Save does not
// write them back.
TIniLayoutFile TIniLayoutFile::Load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw ECorvantis(
            MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_OLVASHATO"), {path, f.errorString()}));
    const QByteArray raw = f.readAll();
    TIniLayoutFile ini;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(raw);
    // UTF-8 has to be tried first, because it is the one that reports bytes it cannot accept. One
    // invalid sequence sends the whole file through code page 1250.
    if (utf8.hasError()) {
        text = DecodeCp1250(raw);
        ini.m_cp1250 = true;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // One CRLF anywhere makes the whole file CRLF when saved, and so does a file without any line
    // break; only a file whose breaks are all bare LF keeps LF.
    ini.m_crlf = raw.contains("\r\n") || !raw.contains('\n');
    Section* current = nullptr;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // The name is everything between the first "[" and the last "]", so that a section
            // whose name itself begins with a bracket survives.
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            // A section name met again, in whatever case, continues the first one, so its keys
            // land behind those already read.
            current = ini.find(name);
            if (!current) {
                ini.m_sections.append(Section{name, {}});
                // The pointer leads into the list and an append may move the sections; it is
                // therefore set anew at each header.
                current = &ini.m_sections.last();
            }
            continue;
        }
        if (!current)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // The split is at the first "=", and only the key is trimmed: "Width = a=b" gives the key
        // "Width" and the value " a=b". A repeated key is kept as a further entry, since positions
        // count.
        current->entries.append({line.left(eq).trimmed(), line.mid(eq + 1)});
    }
    return ini;
}

void TIniLayoutFile::Save(const QString& path) const {
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString text;
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QLatin1Char(']') + eol;
        for (const auto& [key, value] : s.entries)
            text += key + QLatin1Char('=') + value + eol;
        // The blank line between sections is skipped again by Load.
        text += eol;
    }
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(m_cp1250 ? EncodeCp1250(text) : text.toUtf8()) < 0)
        throw ECorvantis(MessageText::keyed(QStringLiteral("MSG_FAJL_NEM_IRHATO"), {path, f.errorString()}));
}

// Names match without regard to case and the first match wins. The pointer holds only until a
// section is added or removed.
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

// Keys and Values walk the same entries in the same order, so index i of one list belongs to index
// i of the other.
QStringList TIniLayoutFile::Keys(const QString& section) const {
    QStringList keys;
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            keys << e.first;
    return keys;
}

QStringList TIniLayoutFile::Values(const QString& section) const {
    QStringList values;
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            values << e.second;
    return values;
}

// With a repeated key the first entry answers. An entry with an empty value counts as found, so
// the default does not replace it.
QString TIniLayoutFile::Value(const QString& section, const QString& key, const QString& defaultValue) const {
    if (const Section* s = find(section))
        for (const auto& e : s->entries)
            if (e.first.compare(key, Qt::CaseInsensitive) == 0)
                return e.second;
    return defaultValue;
}

// An existing key is changed in place and keeps its position, on which the aligned layout sections
// depend; of repeated keys only the first changes.
void TIniLayoutFile::Write(const QString& section, const QString& key, const QString& value) {
    Section* s = find(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        s = &m_sections.last();
    }
    for (auto& e : s->entries)
        if (e.first.compare(key, Qt::CaseInsensitive) == 0) {
            e.second = value;
            return;
        }
    s->entries.append({key, value});
}

// Removes every entry of that name, repeated ones too. The index steps back after a removal
// because the next entry has moved into the freed place. The keys behind it move up by one, so a
// section aligned with this one needs the same deletion.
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
