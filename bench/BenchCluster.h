// SPDX-License-Identifier: LicenseRef-Corvantis
// The throwaway cluster a benchmark runs on: a private temporary folder, settings redirected into
// it, the cluster started on creation and stopped when the object goes. A durable one writes to disk
// as an office's server does (fsync and synchronous commits on), for the figures that depend on it.
#pragma once

#include "platform/LocalServer.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace cv::bench {

class BenchCluster {
public:
    enum class Durability { Throwaway, Durable };
    explicit BenchCluster(Durability durability = Durability::Throwaway)
        : m_temp(QDir::tempPath() + QStringLiteral("/cvbench-XXXXXX"))
        , m_server(options(m_temp.path(), durability)) {
        Registry::setSettingsRoot(m_temp.path() + QStringLiteral("/settings"));
        qputenv("CORVANTIS_PGDATABASE", QByteArrayLiteral("corvantis"));
        m_server.ensureRunning();
    }
    ~BenchCluster() {
        try {
            m_server.stop();
        } catch (...) {
        }
    }
    BenchCluster(const BenchCluster&) = delete;
    BenchCluster& operator=(const BenchCluster&) = delete;

    LocalServer& server() { return m_server; }
    QString serverName() const { return m_server.serverName(); }
    // The server's log (what pg_ctl writes, the server's own messages after it).
    QString logFile() const { return m_temp.path() + QStringLiteral("/data/server.log"); }

private:
    static LocalServer::Options options(const QString& folder, Durability durability) {
        // The server account must reach the cluster's folders inside.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
        LocalServer::Options o;
        o.dataDir = folder + QStringLiteral("/data");
        o.throwaway = durability == Durability::Throwaway;
        o.database = QStringLiteral("corvantis");
        return o;
    }

    QTemporaryDir m_temp;
    LocalServer m_server;
};

} // namespace cv::bench
