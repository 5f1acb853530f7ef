// SPDX-License-Identifier: LicenseRef-Corvantis
// An installation of the login library on a benchmark's cluster: the roles of the prefix, the system
// schema and the administrator, made on a superuser connection that stays open for the benchmark.
#pragma once

#include "BenchCluster.h"
#include "modules/gatekeeper/SystemSchema.h"

#include <memory>

namespace cv::bench {

inline std::unique_ptr<DbConnection> SetUpInstallation(BenchCluster& cluster, const QString& prefix,
                                                       const QString& sharedPassword) {
    auto su = std::make_unique<DbConnection>(QStringLiteral("BenchAdmin"));
    su->setParams({cluster.serverName(), QStringLiteral("master"), LocalServer::superuser(), QString(),
                   QStringLiteral("bench")});
    su->open();
    gatekeeper::SetupInstallation(*su, {prefix, QStringLiteral("_rendszer"), QStringLiteral("Rendszergazda"),
                                        QStringLiteral("rendszergazda-jelszo"), sharedPassword});
    return su;
}

} // namespace cv::bench
