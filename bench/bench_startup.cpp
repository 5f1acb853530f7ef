// SPDX-License-Identifier: LicenseRef-Corvantis
// The start of the program up to its main window, as the administrator's second start meets it: the
// installer's part and the first run made the installation and its first company on a throwaway
// cluster of the benchmark's own; each measured start loads the login library and the module plugins,
// logs in, enters the company and shows the main window. Counted for the whole process (the login
// library and the plugins count into the same figures): the connections opened, each a password
// exchange of its own, and the round trips of the statements, from the start to the main window shown;
// and by the server's log, which also sees the connections the program opens outside its statement
// path and the statements the Qt driver sends on its own when it opens one (counted into the round
// trips). Measured twice: an installation that names its server (the socket folder and port of the
// benchmark's cluster, as an office names host:port) and one on the embedded default server
// "(local)", whose private cluster the installer creates in the data folder, once with that server
// running and once stopped before each start (every start of a single workstation).
//   bench_startup [starts]   (default 5)
#include "BenchTargets.h"
#include "StartupFixture.h"
#include "platform/AppPaths.h"
#include "platform/DbStatementTrace.h"
#include "platform/LocalServer.h"
#include "platform/PgSession.h"
#include "shell/TMainFormStartup.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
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
    // The statements the Qt driver sends on its own when it opens a connection, each a round trip
    // the program's count does not see.
    int driverStatements = 0;
};

struct LoggedStart {
    int connections = 0, statements = 0, driverStatements = 0;
};

// The server's own account of a start, from its log (log_connections and log_statement): with
// CV_BENCH_DETAIL set, every connection and statement of the start is listed.
class ServerLog {
public:
    explicit ServerLog(QString path)
        : m_path(std::move(path)) {}
    void mark() { m_offset = QFileInfo(m_path).size(); }
    // The connections authorized and the statements run since the mark.
    LoggedStart since(bool list) const {
        QFile f(m_path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        f.seek(m_offset);
        LoggedStart logged;
        static const QByteArrayList driverSetUp{
            "statement: SELECT version()", "statement: SELECT '\\\\' x", "statement: SET CLIENT_ENCODING TO",
            "statement: SET DATESTYLE TO", "statement: SET bytea_output TO"};
        for (const QByteArray& line : f.readAll().split('\n')) {
            const bool connection = line.contains("connection authorized:");
            const bool statement = line.contains("LOG:  statement:") || line.contains("LOG:  execute ");
            logged.connections += connection ? 1 : 0;
            logged.statements += statement ? 1 : 0;
            for (const QByteArray& setUp : driverSetUp)
                logged.driverStatements += line.contains(setUp) ? 1 : 0;
            // The values of a statement and a refused login are listed with it.
            const bool detail = line.contains("DETAIL:  parameters:") || line.contains("FATAL:");
            if (list && (connection || statement || detail))
                std::printf("  %s\n", line.left(220).constData());
        }
        return logged;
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
    // A start is a new process: nothing is kept from the run before, and the embedded server is
    // looked at again.
    ForgetKeptSessions();
    LocalServer::forgetEmbeddedCheck();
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

// The starts run inside Qt Test functions, as the start-up's own tests run, so that the fixture's
// checks report where a start went wrong.
class Starts : public QObject {
    Q_OBJECT
public:
    Starts(LocalServer::Options options, int starts)
        : m_options(std::move(options))
        , m_starts(starts) {}
    QList<Figure> named, embedded, cold;

private slots:
    void initTestCase() { TestEnv::Instance().Setup(QStringLiteral("bench_startup")); }
    void cleanupTestCase() { TestEnv::Instance().Teardown(); }

    void startsOnANamedServer() {
        StartupFixture fx;
        fx.SetUpInstallation(QStringLiteral("s"));
        measure(fx, TestEnv::Instance().Admin(), m_options.dataDir + QStringLiteral("/server.log"), named);
    }

    void startsOnTheEmbeddedServer() {
        // The cluster runs under the postgres account when the benchmark runs as root: its folder
        // must be reachable for that account.
        QTemporaryDir data(QStringLiteral("/tmp/cvbse-XXXXXX"));
        QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                               QFileDevice::ExeOther);
        const QString previous = AppPaths::dataFolder();
        AppPaths::setDataFolder(data.path());
        qputenv("CORVANTIS_DATA_FOLDER", data.path().toUtf8());
        {
            StartupFixture fx;
            fx.UseInstallation(QStringLiteral("e"), QStringLiteral("(local)"));
            ScriptedDialogs dialogs;
            fx.ExpectFirstRun(dialogs, QStringLiteral("Helyi Bt"));
            fx.ExpectLogin(dialogs, QStringLiteral("Rendszergazda"), fx.adminPassword);
            fx.Start();
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QVERIFY(fx.form->Startup()->SessionStarted());
            fx.Stop();
            DbConnection admin(QStringLiteral("BenchEmbeddedAdmin"));
            admin.setParams(ConnectionParams{QStringLiteral("(local)"), QStringLiteral("master"),
                                             LocalServer::superuser(), QString(), QStringLiteral("bench")});
            admin.open();
            measure(fx, admin, LocalServer::embedded().dataDir() + QStringLiteral("/server.log"), embedded);
            admin.close();
            // Every start of a single workstation: the server stopped, as after the last program ended.
            ServerLog log(LocalServer::embedded().dataDir() + QStringLiteral("/server.log"));
            for (int i = 0; i < m_starts; ++i) {
                LocalServer::embedded().stop();
                log.mark();
                Figure f = OneStart(fx);
                const LoggedStart logged = log.since(i == 0 && qEnvironmentVariableIsSet("CV_BENCH_DETAIL"));
                f.serverConnections = logged.connections;
                f.serverStatements = logged.statements;
                f.driverStatements = logged.driverStatements;
                cold << f;
            }
        }
        LocalServer::releaseEmbeddedUse();
        AppPaths::setDataFolder(previous);
        qputenv("CORVANTIS_DATA_FOLDER", previous.toUtf8());
    }

private:
    // The first start after the first run creates the company's layouts and settings; the server
    // logs the connections and statements of the measured ones.
    void measure(StartupFixture& fx, DbConnection& admin, const QString& serverLog, QList<Figure>& figures) {
        OneStart(fx, true);
        admin.exec(QStringLiteral("ALTER SYSTEM SET log_connections = on"));
        admin.exec(QStringLiteral("ALTER SYSTEM SET log_statement = 'all'"));
        admin.exec(QStringLiteral("ALTER SYSTEM SET log_line_prefix = '%p %u %a '"));
        admin.exec(QStringLiteral("SELECT pg_reload_conf()"));
        QThread::msleep(200);
        ServerLog log(serverLog);
        for (int i = 0; i < m_starts; ++i) {
            log.mark();
            Figure f = OneStart(fx);
            const LoggedStart logged = log.since(i == 0 && qEnvironmentVariableIsSet("CV_BENCH_DETAIL"));
            f.serverConnections = logged.connections;
            f.serverStatements = logged.statements;
            f.driverStatements = logged.driverStatements;
            figures << f;
        }
    }

    LocalServer::Options m_options;
    int m_starts;
};

// The worst of the starts; false when one did not reach the main window.
bool Summarise(const char* server, const QList<Figure>& figures, bench::Targets& targets) {
    if (figures.isEmpty())
        return false;
    QList<double> times;
    Figure worst;
    for (const Figure& f : figures) {
        if (f.connections < 0) {
            std::fprintf(stderr, "a start on %s did not reach the main window\n", server);
            return false;
        }
        times << f.ms;
        worst.connections = std::max(worst.connections, f.connections);
        worst.roundTrips = std::max(worst.roundTrips, f.roundTrips + f.driverStatements);
        worst.driverStatements = std::max(worst.driverStatements, f.driverStatements);
        worst.serverConnections = std::max(worst.serverConnections, f.serverConnections);
        worst.serverStatements = std::max(worst.serverStatements, f.serverStatements);
    }
    std::sort(times.begin(), times.end());
    std::printf("%s: %lld starts to the main window, median %.0f ms\n", server, qint64(figures.size()),
                times[times.size() / 2]);
    std::printf("  the process: %lld connections opened, %lld round trips (%d of them the driver's set-up)\n",
                worst.connections, worst.roundTrips, worst.driverStatements);
    std::printf("  the server's log: %d connections authorized, %d statements run\n", worst.serverConnections,
                worst.serverStatements);
    const QString on = QStringLiteral(" (%1)").arg(QString::fromLatin1(server));
    targets.atMost(QStringLiteral("connections opened from the start to the main window") + on,
                   double(worst.connections), kConnectionTarget);
    targets.atMost(QStringLiteral("connections the server authorized") + on, double(worst.serverConnections),
                   kConnectionTarget);
    targets.atMost(QStringLiteral("round trips from the start to the main window") + on,
                   double(worst.roundTrips), kRoundTripTarget);
    return true;
}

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
    if (failed)
        return 1;
    bench::Targets targets;
    if (!Summarise("a named server", run.named, targets) ||
        !Summarise("the embedded server, running", run.embedded, targets) ||
        !Summarise("the embedded server, stopped before the start", run.cold, targets))
        return 1;
    return targets.report();
}

#include "bench_startup.moc"
