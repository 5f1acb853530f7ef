// SPDX-License-Identifier: LicenseRef-Corvantis
// The version items of a program, library or plugin file (company, description, file version,
// internal name, copyright, original file name, product name, product version), read from the version
// block that every binary of the suite carries. Shared by the programs of the suite.
#pragma once

#include <QObject>
#include <QStringList>

namespace cv {

class TGetVersionInfoFromFile : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName WRITE setFileName)
    Q_PROPERTY(QStringList VersionStrings READ VersionStrings WRITE setVersionStrings)
    Q_PROPERTY(QStringList VersionCategories READ VersionCategories)
public:
    explicit TGetVersionInfoFromFile(QObject* owner = nullptr);

    // The items in the order they are read; reading stops at the first item the file lacks.
    static const QStringList& ItemNames();

    const QString& fileName() const { return m_fileName; }
    // Empties both lists; for an existing file keeps the name and reads its items, otherwise the name
    // becomes empty.
    void setFileName(const QString& path);
    const QStringList& VersionStrings() const { return m_strings; }
    // The values cannot be set from outside.
    void setVersionStrings(const QStringList&) {}
    const QStringList& VersionCategories() const { return m_categories; }

    // The value of the first item whose name equals the given one without regard to case; empty
    // when there is none.
    QString GetValue(const QString& itemName) const;

private:
    void read(const QString& path);

    QString m_fileName;
    QStringList m_strings;
    QStringList m_categories;
};

} // namespace cv
