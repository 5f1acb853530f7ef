// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/sysinfo/TModulInfo.h"

#include "modules/sysinfo/Icv_systeminfo.h"
#include "platform/FileVersion.h"
#include "platform/ModuleRegistry.h"

#include <QFileInfo>

namespace sysinfo {

// Holds the single module list of the process, made by the first call and never empty of purpose:
// its constructor runs Clear, which registers the module's own file when the registry knows one. A
// class id is first turned into a file, so both ways of registering end in AddFileName, where
// duplicates are dropped.
TModulInfo& TModulInfo::Instance() {
    static TModulInfo info;
    return info;
}

TModulInfo::TModulInfo() {
    Clear();
}

void TModulInfo::Clear() {
    m_entries.clear();
    // The list always begins with the module's own file.
    AddComClass(QUuid::fromString(QLatin1String(kSysinfoClassId)));
}

void TModulInfo::AddComClass(const QUuid& classId) {
    // QUuid writes its digits in lower case; upper case with braces gives the spelling used by
    // kSysinfoClassId.
    const QString file = cv::ModuleRegistry::moduleFile(classId.toString(QUuid::WithBraces).toUpper());
    if (!file.isEmpty())
        AddFileName(file);
}

QString TModulInfo::GetLongFileName(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return path;
    // Empty if the file disappears after the check above; the given path is then kept.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

void TModulInfo::AddFileName(const QString& path) {
    // Resolved before the comparison, so a file registered again through a link keeps its first
    // entry and place.
    const QString full = GetLongFileName(path);
    for (const TModulEntry& e : m_entries)
        if (e.fullPath == full)
            return;
    TModulEntry entry;
    entry.fullPath = full;
    entry.fileName = QFileInfo(full).fileName();
    entry.description = cv::ReadFileDescription(full);
    if (const auto version = cv::ReadFileVersion(full))
        entry.version = version->toString();
    m_entries.append(entry);
}

} // namespace sysinfo
