// SPDX-License-Identifier: LicenseRef-Corvantis
// The module-information module "sysinfo": a list of the program's modules (programs, libraries,
// module plugins), registered by file or by module class id, and a window that shows them with their
// descriptions, file names, versions and paths. The list is kept for the whole process, shared by
// every object of the module. Members raise ECorvantis on failure (the host catches).
#pragma once

#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QString>
#include <QUuid>
#include <QtPlugin>
#include <memory>

class QWidget;

namespace cv {
class DbConnection;
}

class Icv_systeminfo {
public:
    virtual ~Icv_systeminfo() = default;
    virtual void AddModulFileName(const QString& filename) = 0;
    // The plugin file the machine settings register for the class id; an unregistered class adds
    // nothing.
    virtual void AddModulCOMClass(const QUuid& classid) = 0;
    // Empties the list; it then holds the module's own file again.
    virtual void ClearModulInfo() = 0;
    virtual void ShowModulWindow(QWidget* hWnd) = 0;
    virtual void SetProgramLanguage(const QString& code) = 0;
    // The host's system-schema connection, through which the window's texts are read.
    virtual void SetRendszerConnection(cv::DbConnection* connection) = 0;
};

class Icv_systeminfoFactory {
public:
    virtual ~Icv_systeminfoFactory() = default;
    virtual std::unique_ptr<Icv_systeminfo> Createcv_systeminfo() = 0;
};

#define Icv_systeminfoFactory_iid "hu.corvantis.sysinfo.cv_systeminfo/1.0"
Q_DECLARE_INTERFACE(Icv_systeminfoFactory, Icv_systeminfoFactory_iid)

namespace sysinfo {

inline constexpr const char* kSysinfoClassId = "{41C155DD-6895-462E-8D7B-1922C9FD7355}";

inline std::unique_ptr<Icv_systeminfo> CreateSysinfo(const cv::ProgramVersion& minVersion,
                                                     const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<Icv_systeminfoFactory>(QString::fromLatin1(kSysinfoClassId), minVersion,
                                                             maxVersion)
        ->Createcv_systeminfo();
}

} // namespace sysinfo
