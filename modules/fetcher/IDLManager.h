// SPDX-License-Identifier: LicenseRef-Corvantis
// The download manager "fetcher": downloads a list of URLs over HTTP, one after another, into a
// folder, showing a small progress window with a cancel button, and tells whether every download
// arrived. A download that fails or is cancelled leaves no file behind. The host may give the
// language and its system connection for the window's texts; without them the texts are Hungarian.
#pragma once

#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"

#include <QStringList>
#include <QtPlugin>
#include <memory>

namespace cv {
class DbConnection;
}

class IDLManager {
public:
    virtual ~IDLManager() = default;
    // True when every URL was downloaded (also for an empty list); the loop stops at the first failure.
    virtual bool Download(const QStringList& urlList, const QString& dlDir) = 0;
    virtual void SetProgramLanguage(const QString& code) = 0;
    virtual void SetRendszerConnection(cv::DbConnection* connection) = 0;
};

class IDLManagerFactory {
public:
    virtual ~IDLManagerFactory() = default;
    virtual std::unique_ptr<IDLManager> CreateDLManager() = 0;
};

#define IDLManagerFactory_iid "hu.corvantis.fetcher.DLManager/1.0"
Q_DECLARE_INTERFACE(IDLManagerFactory, IDLManagerFactory_iid)

namespace fetcher {

inline constexpr const char* kDLManagerClassId = "{CD2006CC-833C-4147-8F66-494AF065BFE3}";

inline std::unique_ptr<IDLManager> CreateDLManager(const cv::ProgramVersion& minVersion,
                                                   const cv::ProgramVersion& maxVersion) {
    return cv::ModuleRegistry::create<IDLManagerFactory>(QString::fromLatin1(kDLManagerClassId), minVersion,
                                                         maxVersion)
        ->CreateDLManager();
}

} // namespace fetcher
