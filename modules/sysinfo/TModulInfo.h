// SPDX-License-Identifier: LicenseRef-Corvantis
// The module list of the process: one entry per file, in the order of registration, identified by
// its full path (compared exactly, case included).
#pragma once

#include <QList>
#include <QString>
#include <QUuid>

namespace sysinfo {

struct TModulEntry {
    QString fileName;    // the name part of the path
    QString fullPath;    // the long form of the path as registered
    QString description; // the file's description, empty when it has none
    QString version;     // the file's version, empty when it has none
};

class TModulInfo {
public:
    // The list of the process; made (holding the module's own file) on first use.
    static TModulInfo& Instance();

    void Clear();
    void AddComClass(const QUuid& classId);
    void AddFileName(const QString& path);
    const QList<TModulEntry>& Entries() const { return m_entries; }

    // The path with links resolved when the file exists, else as given.
    static QString GetLongFileName(const QString& path);

private:
    TModulInfo();
    QList<TModulEntry> m_entries;
};

} // namespace sysinfo
