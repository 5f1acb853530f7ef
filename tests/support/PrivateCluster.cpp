// SPDX-License-Identifier: LicenseRef-Corvantis
#include "support/PrivateCluster.h"

#include "platform/LocalServer.h"

#include <QDir>
#include <QFile>

namespace cv::test {

namespace {
PrivateCluster* current = nullptr;
}

PrivateCluster::PrivateCluster(Durability durability)
    : m_temp(QDir::tempPath() + QStringLiteral("/cvpriv-XXXXXX")) {
    // The server account must reach the cluster's folders inside.
    QFile::setPermissions(m_temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::ExeOther);
    LocalServer::Options o;
    o.dataDir = m_temp.path() + QStringLiteral("/data");
    o.throwaway = durability == Durability::Throwaway;
    o.database = QStringLiteral("postgres");
    m_server = std::make_unique<LocalServer>(o);
    m_server->ensureRunning();
    qputenv("CV_TEST_PGHOST", m_server->socketDir().toUtf8());
    qputenv("CV_TEST_PGPORT", QByteArray::number(m_server->port()));
    current = this;
}

PrivateCluster::~PrivateCluster() {
    current = nullptr;
    try {
        m_server->stop();
        m_server->destroy();
    } catch (...) {
    }
}

PrivateCluster& PrivateCluster::Current() {
    return *current;
}

void PrivateCluster::Stop() {
    m_server->stop();
}

void PrivateCluster::Crash() {
    m_server->stop(LocalServer::StopMode::Immediate);
}

void PrivateCluster::Start() {
    m_server->start();
}

} // namespace cv::test
