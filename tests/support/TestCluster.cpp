// SPDX-License-Identifier: LicenseRef-Corvantis
// Starts and stops the throwaway PostgreSQL cluster of one test run:
//   cv_testcluster start <folder>   (removes what an earlier run left, then creates and starts)
//   cv_testcluster stop <folder>    (stops and removes)
// The server runs in another time zone than the tests (Europe/Budapest when the tests run in UTC,
// UTC otherwise; $CV_TEST_SERVER_TZ names another), as a workstation and a shared
// server often do: a date or time that follows the server's zone instead of the workstation's shows.
#include "platform/Errors.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QTimeZone>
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
    options.timeZone = qEnvironmentVariable("CV_TEST_SERVER_TZ");
    if (options.timeZone.isEmpty()) {
        const QTimeZone tests = QTimeZone::systemTimeZone();
        const bool testsInUtc =
            !tests.hasDaylightTime() && tests.offsetFromUtc(QDateTime::currentDateTimeUtc()) == 0;
        options.timeZone = testsInUtc ? QStringLiteral("Europe/Budapest") : QStringLiteral("UTC");
    }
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
