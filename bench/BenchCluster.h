// SPDX-License-Identifier: LicenseRef-Corvantis
// The throwaway PostgreSQL cluster of one benchmark run, in a temporary folder of its own with the
// settings redirected there; started on construction, stopped and removed with the object.
#pragma once

#include "platform/LocalServer.h"

#include <QTemporaryDir>
#include <memory>

namespace cv::bench {

class BenchCluster {
public:
    BenchCluster();
    ~BenchCluster();
    BenchCluster(const BenchCluster&) = delete;
    BenchCluster& operator=(const BenchCluster&) = delete;

    // A server name that reaches the cluster.
    QString serverName() const { return m_server->serverName(); }

private:
    QTemporaryDir m_temp;
    std::unique_ptr<LocalServer> m_server;
};

} // namespace cv::bench
