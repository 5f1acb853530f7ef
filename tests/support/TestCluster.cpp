// SPDX-License-Identifier: LicenseRef-Corvantis
// Starts and stops the throwaway PostgreSQL cluster of one test run:
//   cv_testcluster start <folder>   (removes what an earlier run left, then creates and starts)
//   cv_testcluster stop <folder>    (stops and removes)
#include "platform/Errors.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // An empty folder would name the current directory, which the tool removes.
    if (args.size() != 3 || (args[1] != QLatin1String("start") && args[1] != QLatin1String("stop")) ||
        args[2].trimmed().isEmpty()) {
        std::fprintf(stderr, "usage: cv_testcluster start|stop <folder>\n");
        return 2;
    }
    const QString folder = args[2];
    cv::LocalServer::Options options;
    options.dataDir = folder + QStringLiteral("/data");
    options.socketDir = folder + QStringLiteral("/socket");
    options.throwaway = true;
    options.database = QStringLiteral("postgres");
    cv::LocalServer server(options);
    try {
        server.stop();
        server.destroy();
        QDir(folder).removeRecursively();
        if (args[1] == QLatin1String("stop"))
            return 0;
        QDir().mkpath(folder);
        server.ensureRunning();
        std::printf("test cluster running on %s\n", qPrintable(server.serverName()));
    } catch (const cv::ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
