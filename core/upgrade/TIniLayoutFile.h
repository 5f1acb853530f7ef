// SPDX-License-Identifier: LicenseRef-Corvantis
// A list-layout INI file held in memory with its sections and keys in file order, because the
// layout sections are aligned by the position of their keys. Read in UTF-8, or in code page 1250
// when the file is not valid UTF-8 (files left by older installations); written back in the
// encoding it was read in.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace cv {

class TIniLayoutFile {
public:
    // Raises ECorvantis when the file cannot be read.
    static TIniLayoutFile Load(const QString& path);
    // Raises ECorvantis when the file cannot be written.
    void Save(const QString& path) const;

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

// Code page 1250 at the file edges.
QString DecodeCp1250(const QByteArray& bytes);
QByteArray EncodeCp1250(const QString& text);

} // namespace cv
