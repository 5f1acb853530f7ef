// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/IniText.h"

#include "platform/Cp1250.h"

#include <QFile>
#include <QSaveFile>

namespace cv::ment {

namespace {

// Each comparison of section and key names in this class goes through here, so "Set" and "SET" are
// one name for reading and for writing.
bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value or key never spans lines.
QString oneLine(QString text) {
    // A break left in a value would be read back as a line of its own, perhaps as another key or
    // section. A CR LF pair becomes two spaces.
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

// The pointer leads into m_sections and holds only until that list changes; null when no section
// matches.
const IniText::Section* IniText::find(const QString& section) const {
    for (const Section& s : m_sections)
        if (same(s.name, section))
            return &s;
    return nullptr;
}

// A later call that appends a section may move the list, so the reference must not be kept across
// it. A section found keeps the spelling it was first given.
IniText::Section& IniText::findOrAdd(const QString& section) {
    for (Section& s : m_sections)
        if (same(s.name, section))
            return s;
    m_sections.append(Section{section, {}});
    return m_sections.last();
}

void IniText::setValue(const QString& section, const QString& key, const QString& value) {
    Section& s = findOrAdd(section);
    for (auto& entry : s.entries)
        if (same(entry.first, key)) {
            // Only the value changes: the key keeps its place and its first spelling.
            entry.second = value;
            return;
        }
    s.entries.append({key, value});
}

// A key that stands there with an empty value returns that empty value, not the fallback.
QString IniText::value(const QString& section, const QString& key, const QString& fallback) const {
    if (const Section* s = find(section))
        for (const auto& entry : s->entries)
            if (same(entry.first, key))
                return entry.second;
    return fallback;
}

bool IniText::contains(const QString& section, const QString& key) const {
    if (const Section* s = find(section))
        for (const auto& entry : s->entries)
            if (same(entry.first, key))
                return true;
    return false;
}

bool IniText::hasSection(const QString& section) const {
    return find(section) != nullptr;
}

QStringList IniText::sections() const {
    QStringList names;
    for (const Section& s : m_sections)
        names << s.name;
    return names;
}

// The list is empty both for a missing section and for one without keys; hasSection() tells them
// apart.
QStringList IniText::keys(const QString& section) const {
    QStringList names;
    if (const Section* s = find(section))
        for (const auto& entry : s->entries)
            names << entry.first;
    return names;
}

// A section S with the key A set to 1 becomes "[S]", "A=1" and a blank line, each ended by CR LF.
// fromBytes() skips the blank line.
QByteArray IniText::toBytes(Encoding encoding) const {
    QString text;
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + oneLine(s.name) + QStringLiteral("]\r\n");
        for (const auto& entry : s.entries)
            text += oneLine(entry.first) + QLatin1Char('=') + oneLine(entry.second) + QStringLiteral("\r\n");
        text += QStringLiteral("\r\n");
    }
    return encoding == Encoding::Cp1250 ? EncodeCp1250(text) : text.toUtf8();
}

IniText IniText::fromBytes(const QByteArray& bytes) {
    IniText ini;
    QString text = DecodeUtf8OrCp1250(bytes);
    // With the byte order mark left in place, a header on the first line would not begin with "["
    // and its keys would be lost.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Pairs go first, so that a CR LF counts as one break and not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Section* current = nullptr;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A header seen again continues the earlier section. The pointer stays good because
            // sections are added only here, where it is set anew.
            current = &ini.findOrAdd(line.mid(1, line.size() - 2).trimmed());
            continue;
        }
        // Lines before the first header and lines without "=" are dropped. "a = b=c" gives the key
        // "a" and the value "b=c".
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (!current || eq < 0)
            continue;
        const QString key = raw.left(eq).trimmed();
        bool known = false;
        for (const auto& entry : current->entries)
            known = known || same(entry.first, key);
        // The first of two equal keys is the one a reader finds.
        if (!known)
            current->entries.append({key, raw.mid(eq + 1).trimmed()});
    }
    return ini;
}

// QSaveFile writes to a temporary file and replaces the target only at commit, so a failure at any
// step leaves an existing file as it was. The permissions are set before the first byte is
// written.
bool IniText::save(const QString& path, Encoding encoding, QString* error) const {
    QSaveFile file(path);
    const QByteArray bytes = toBytes(encoding);
    // Its files describe a backup or hold its set list: readable by their owner alone, whatever the umask.
    if (file.open(QIODevice::WriteOnly) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool IniText::load(const QString& path, IniText& ini, QString* error, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.read(maxBytes);
    // Anything left after maxBytes means the file is too large; one of exactly maxBytes passes.
    // `ini` is assigned only on success, so a failed load leaves it unchanged.
    if (!file.atEnd()) {
        if (error)
            *error = QStringLiteral("%1: too large").arg(path);
        return false;
    }
    ini = fromBytes(bytes);
    return true;
}

} // namespace cv::ment
