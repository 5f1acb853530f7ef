// SPDX-License-Identifier: LicenseRef-Corvantis
#include "BenchCluster.h"

#include "platform/Registry.h"

#include <QDir>
#include <QFile>

namespace cv::bench {

// Builds a private database server under a new temporary folder and stops it again on destruction.
// The settings root is redirected before the server object is made, so settings it reaches through
// Registry already resolve inside that folder.
BenchCluster::BenchCluster()
    : m_temp(QDir::tempPath() + QStringLiteral("/cvbench-XXXXXX")) {
    // The server account must reach the cluster's folders inside.
    QFile::setPermissions(m_temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther);
    Registry::setSettingsRoot(m_temp.path() + QStringLiteral("/settings"));
    LocalServer::Options options;
    options.dataDir = m_temp.path() + QStringLiteral("/data");
    options.throwaway = true;
    options.database = QStringLiteral("corvantis");
    // Process-wide, and taken from options.database so that both name the same database.
    qputenv("CORVANTIS_PGDATABASE", options.database.toUtf8());
    m_server = std::make_unique<LocalServer>(options);
    m_server->ensureRunning();
}

BenchCluster::~BenchCluster() {
    // A destructor is noexcept by default, so an exception leaving stop() would terminate the
    // benchmark.
    try {
        m_server->stop();
    } catch (...) {
        // The folder goes with the temporary directory anyway.
    }
}

} // namespace cv::bench
