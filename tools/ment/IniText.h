// SPDX-License-Identifier: LicenseRef-Corvantis
// An INI text as the backup tool's files hold it: sections and keys in the order written, looked up
// without regard to case as the system that first read them did, written with CR LF in code page
// 1250 (the information file and the backup script) or UTF-8 (the tool's own set list). A key holds
// everything up to its line's first "="; a value keeps the rest of the line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace cv::ment {

class IniText {
public:
    enum class Encoding { Cp1250, Utf8 };

    // Appends the key to the section (the section is made at the end when missing); a key that is
    // there already gets the value.
    void setValue(const QString& section, const QString& key, const QString& value);
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& section, const QString& key) const;
    bool hasSection(const QString& section) const;
    QStringList sections() const;
    // The keys of the section in their order.
    QStringList keys(const QString& section) const;

    QByteArray toBytes(Encoding encoding) const;
    // Reads UTF-8 when the bytes are UTF-8, otherwise code page 1250; line breaks of any kind.
    static IniText fromBytes(const QByteArray& bytes);

    // Written whole (a full disk leaves no half file); false with the reason.
    bool save(const QString& path, Encoding encoding, QString* error = nullptr) const;
    // False with the reason when the file cannot be read.
    static bool load(const QString& path, IniText& ini, QString* error = nullptr, qint64 maxBytes = 1 << 20);

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    const Section* find(const QString& section) const;
    Section& findOrAdd(const QString& section);
    QList<Section> m_sections;
};

} // namespace cv::ment
