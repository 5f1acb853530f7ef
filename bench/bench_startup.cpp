// SPDX-License-Identifier: LicenseRef-Corvantis
// The start of the program up to its main window, as the administrator's second start meets it: the
// installer's part and the first run made the installation and its first company on a throwaway
// cluster of the benchmark's own; each measured start loads the login library and the module plugins,
// logs in, enters the company and shows the main window. Counted for the whole process (the login
// library and the plugins count into the same figures): the connections opened, each a password
// exchange of its own, and the round trips of the statements, from the start to the main window shown.
//   bench_startup [starts]   (default 5)
#include "BenchTargets.h"
#include "StartupFixture.h"
#include "platform/DbStatementTrace.h"
#include "platform/LocalServer.h"
#include "platform/PgSession.h"
#include "shell/TMainFormStartup.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QtTest>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace cv;
using namespace cv::test;

constexpr int kConnectionTarget = 4;
constexpr int kRoundTripTarget = 60;

struct Figure {
    double ms = 0;
    qint64 connections = 0, roundTrips = 0;
    int serverConnections = 0, serverStatements = 0;
};

// The server's own account of a start, from its log (log_connections and log_statement): with
// CV_BENCH_DETAIL set, every connection and statement of the start is listed.
class ServerLog {
public:
    explicit ServerLog(QString path)
        : m_path(std::move(path)) {}
    void mark() { m_offset = QFileInfo(m_path).size(); }
    // The connections authorized and the statements run since the mark.
    QPair<int, int> since(bool list) const {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return {0, 0};
        f.seek(m_offset);
        int connections = 0, statements = 0;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const bool connection = line.contains("connection authorized:");
            const bool statement = line.contains("LOG:  statement:") || line.contains("LOG:  execute ");
            connections += connection ? 1 : 0;
            statements += statement ? 1 : 0;
            // The values of a statement and a refused login are listed with it.
            const bool detail = line.contains("DETAIL:  parameters:") || line.contains("FATAL:");
            if (list && (connection || statement || detail))
                std::printf("  %s\n", line.left(220).constData());
        }
        return {connections, statements};
    }

private:
    QString m_path;
    qint64 m_offset = 0;
};

// One start: the login answered; the first showing of a new company offers its initial-data wizard,
// postponed here.
Figure OneStart(StartupFixture& fx, bool firstShowing = false) {
    ScriptedDialogs dialogs;
    fx.ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx.adminPassword);
    if (firstShowing)
        dialogs.whenShown(QStringLiteral("Alapadatok"), [](QDialog& d) { ClickButton(d, "btnMegsem"); });
    // A start is a new process: nothing is kept from the run before.
    ForgetKeptSessions();
    const DbTraffic before = ProcessDbTraffic();
    QElapsedTimer t;
    t.start();
    fx.Start();
    fx.form->show();
    if (!QTest::qWaitForWindowExposed(fx.form.get()))
        std::fprintf(stderr, "the main window was not shown\n");
    QCoreApplication::processEvents();
    Figure f;
    f.ms = double(t.nsecsElapsed()) / 1e6;
    const DbTraffic after = ProcessDbTraffic();
    f.connections = after.connections - before.connections;
    f.roundTrips = after.roundTrips - before.roundTrips;
    if (!fx.form->Startup()->SessionStarted())
        f.connections = -1;
    fx.Stop();
    return f;
}

// The starts run inside a Qt Test function, as the start-up's own tests run, so that the fixture's
// checks report where a start went wrong.
class Starts : public QObject {
    Q_OBJECT
public:
    Starts(LocalServer::Options options, int starts)
        : m_options(std::move(options))
        , m_starts(starts) {}
    QList<Figure> figures;

private slots:
    void startToTheMainWindow() {
        TestEnv::Instance().Setup(QStringLiteral("bench_startup"));
        {
            StartupFixture fx;
            fx.SetUpInstallation(QStringLiteral("s"));
            // The first start after the first run creates the company's layouts and settings.
            OneStart(fx, true);
            DbConnection& admin = TestEnv::Instance().Admin();
            admin.exec(QStringLiteral("ALTER SYSTEM SET log_connections = on"));
            admin.exec(QStringLiteral("ALTER SYSTEM SET log_statement = 'all'"));
            admin.exec(QStringLiteral("ALTER SYSTEM SET log_line_prefix = '%p %u %a '"));
            admin.exec(QStringLiteral("SELECT pg_reload_conf()"));
            QThread::msleep(200);
            ServerLog log(m_options.dataDir + QStringLiteral("/server.log"));
            for (int i = 0; i < m_starts; ++i) {
                log.mark();
                Figure f = OneStart(fx);
                const auto [connections, statements] =
                    log.since(i == 0 && qEnvironmentVariableIsSet("CV_BENCH_DETAIL"));
                f.serverConnections = connections;
                f.serverStatements = statements;
                figures << f;
            }
        }
        TestEnv::Instance().Teardown();
    }

private:
    LocalServer::Options m_options;
    int m_starts;
};

} // namespace

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    QApplication app(argc, argv);
    const int starts = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    const QString folder = QDir::tempPath() + QStringLiteral("/cvbs-%1").arg(::getpid());
    LocalServer::Options options;
    options.dataDir = folder + QStringLiteral("/data");
    options.socketDir = folder + QStringLiteral("/s");
    options.throwaway = true;
    options.database = QStringLiteral("postgres");
    LocalServer server(options);
    Starts run(options, starts);
    int failed = 0;
    try {
        QDir().mkpath(folder);
        server.ensureRunning();
        qputenv("CV_TEST_PGHOST", options.socketDir.toUtf8());
        qputenv("CV_TEST_PGPORT", QByteArray::number(server.port()));
        const char* testArgs[] = {argv[0], "-silent"};
        failed = QTest::qExec(&run, 2, const_cast<char**>(testArgs));
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        failed = 1;
    }
    server.stop();
    QDir(folder).removeRecursively();
    const QList<Figure>& figures = run.figures;
    if (failed || figures.isEmpty())
        return 1;
    QList<double> times;
    qint64 connections = 0, roundTrips = 0;
    int serverConnections = 0, serverStatements = 0;
    for (const Figure& f : figures) {
        times << f.ms;
        connections = std::max(connections, f.connections);
        roundTrips = std::max(roundTrips, f.roundTrips);
        serverConnections = std::max(serverConnections, f.serverConnections);
        serverStatements = std::max(serverStatements, f.serverStatements);
        if (f.connections < 0) {
            std::fprintf(stderr, "a start did not reach the main window\n");
            return 1;
        }
    }
    std::sort(times.begin(), times.end());
    std::printf("starts to the main window: %lld, median %.0f ms\n", qint64(figures.size()),
                times[times.size() / 2]);
    std::printf("the server's log: %d connections authorized, %d statements run\n", serverConnections,
                serverStatements);
    bench::Targets targets;
    targets.atMost(QStringLiteral("connections opened from the start to the main window"),
                   double(connections), kConnectionTarget);
    targets.atMost(QStringLiteral("round trips from the start to the main window"), double(roundTrips),
                   kRoundTripTarget);
    return targets.report();
}

#include "bench_startup.moc"
