// SPDX-License-Identifier: LicenseRef-Corvantis
// A list-layout INI file held in memory with its sections and keys in file order, because the
// layout sections are aligned by the position of their keys. Lines end with CR LF, LF or a lone CR
// alike. Each line is read in UTF-8, or in code
// page 1250 when it is not valid UTF-8 (files left by older installations, or a line an older program
// added to a UTF-8 file). The whole file is written in one encoding: code page 1250 when every line
// with accents was cp1250 and cp1250 holds every character, UTF-8 otherwise. Writing replaces the
// file whole or not at all.
#pragma once

#include "platform/Cp1250.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace cv {

class TIniLayoutFile {
public:
    // Raises ECorvantis when the file cannot be read.
    static TIniLayoutFile Load(const QString& path);
    // Raises ECorvantis when the file cannot be written (a full disk included); the file on disk
    // then stays as it was. A layout without any section is not written over a file that holds lines.
    void Save(const QString& path) const;
    // The encoding the next Save writes in.
    bool WritesCp1250() const;

    // The lines of a file's bytes, each decoded as described above; `cp1250` tells whether the file
    // is to be written back in code page 1250.
    static QStringList DecodeLines(const QByteArray& raw, bool& cp1250);
    // Replaces the file whole or not at all; in cp1250 when asked and cp1250 holds every character.
    static void WriteText(const QString& path, const QString& text, bool cp1250);

    bool SectionExists(const QString& section) const;
    QStringList Sections() const;
    // Keys in file order; empty for a missing section.
    QStringList Keys(const QString& section) const;
    QStringList Values(const QString& section) const;
    QString Value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Writes the value, adding the section and the key at their ends when missing.
    void Write(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    // Deletes the keys and keeps the (empty) section.
    void ClearSection(const QString& section);
    void EraseSection(const QString& section);

private:
    QString text() const;
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    Section* find(const QString& name);
    const Section* find(const QString& name) const;

    QList<Section> m_sections;
    bool m_cp1250 = false;
    bool m_crlf = true;
};

} // namespace cv
