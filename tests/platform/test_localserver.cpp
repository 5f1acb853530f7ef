// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/AppPaths.h"
#include "platform/DbConnection.h"
#include "platform/HeldFile.h"
#include "platform/LocalServer.h"
#include "support/ScopeCleanup.h"
#include "support/TestMain.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <unistd.h>

using namespace cv;
using cv::test::TestEnv;

namespace {

// A folder the server account reaches when the tests run as root.
void openToTheServerAccount(const QString& folder) {
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
}

// pg_ctl run as the cluster's owner, outside the program: another program's end, an administrator.
void runPgCtl(const LocalServer& server, const QStringList& args) {
    QStringList command{LocalServer::pgBinDir() + QStringLiteral("/pg_ctl"), QStringLiteral("-D"),
                        server.dataDir()};
    command << args;
    QProcess p;
    p.setWorkingDirectory(QStringLiteral("/"));
    if (::geteuid() == 0)
        p.start(QStringLiteral("runuser"),
                QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--")} +
                    command);
    else
        p.start(command.takeFirst(), command);
    QVERIFY(p.waitForFinished(60000));
}

// A setting of the running server, read over a connection of its own.
QString ServerSetting(const LocalServer& server, const QString& name) {
    QString value;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("cv_setting"));
        db.setHostName(server.socketDir());
        db.setPort(server.port());
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(LocalServer::superuser());
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SHOW ") + name) && q.next())
                value = q.value(0).toString();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cv_setting"));
    return value;
}

DbConnection& OpenOnTheEmbeddedServer(DbConnection& c) {
    c.setParams(ConnectionParams{QStringLiteral("(local)"), QStringLiteral("master"),
                                 LocalServer::superuser(), QString(), QStringLiteral("Szamlazo")});
    c.open();
    return c;
}

} // namespace

class TestLocalServer : public QObject {
    Q_OBJECT
private slots:
    void missingProgramsGiveTheirOwnMessage() {
        QTemporaryDir empty;
        qputenv("CORVANTIS_PG_BINDIR", empty.path().toLocal8Bit());
        LocalServer server(LocalServer::Options{empty.path() + QStringLiteral("/pgdata")});
        try {
            server.ensureRunning();
            QFAIL("no error");
        } catch (const ELocalServerError& e) {
            QCOMPARE(e.messageText().key(), QStringLiteral("MSG_PG_PROGRAMOK_HIANYOZNAK"));
        }
        qunsetenv("CORVANTIS_PG_BINDIR");
        // Nothing was created.
        QVERIFY(!QFileInfo::exists(empty.path() + QStringLiteral("/pgdata")));
    }

    // "(local)" creates the private cluster in the data folder on first use and reaches it.
    void localServerNameStartsTheEmbeddedCluster() {
        QTemporaryDir dir(QStringLiteral("/tmp/cvls-XXXXXX"));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        AppPaths::setDataFolder(dir.path());
        qputenv("CORVANTIS_PGDATABASE", "corvantis");
        LocalServer& server = LocalServer::embedded();
        {
            DbConnection admin(QStringLiteral("admin"));
            admin.setParams(ConnectionParams{QStringLiteral("(local)"), QStringLiteral("master"),
                                             LocalServer::superuser(), QString(),
                                             QStringLiteral("Szamlazo")});
            admin.open();
            QVERIFY(server.isRunning());
            QCOMPARE(admin.scalar(QStringLiteral("SELECT current_database()")).toString(),
                     QStringLiteral("corvantis"));
            admin.exec(QStringLiteral("CREATE ROLE cv_ls_user LOGIN PASSWORD 'jó jelszó'"));
            admin.exec(QStringLiteral("CREATE SCHEMA cv_ls AUTHORIZATION cv_ls_user"));

            DbConnection user(QStringLiteral("user"));
            user.setParams(ConnectionParams{QStringLiteral("(local)"), QStringLiteral("cv_ls"),
                                            QStringLiteral("cv_ls_user"), QStringLiteral("rossz"),
                                            QStringLiteral("Szamlazo")});
            // Roles other than the owner log in by password only.
            QVERIFY_THROWS_EXCEPTION(EConnectError, user.open());
            user.setParams(ConnectionParams{QStringLiteral("(local)"), QStringLiteral("cv_ls"),
                                            QStringLiteral("cv_ls_user"), QStringLiteral("jó jelszó"),
                                            QStringLiteral("Szamlazo")});
            user.open();
            QCOMPARE(user.scalar(QStringLiteral("SELECT current_schema()")).toString(),
                     QStringLiteral("cv_ls"));
        }
        // Only the owner reaches the socket folder.
        QFileInfo socket(server.socketDir());
        QCOMPARE(socket.permissions() &
                     (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        server.stop();
        QVERIFY(!server.isRunning());
        server.destroy();
        qputenv("CORVANTIS_PGDATABASE", TestEnv::Instance().DatabaseName().toUtf8());
    }

    // The server runs while a program of the installation uses it; the last one to end stops it,
    // and the next program starts it again.
    void theLastProgramToEndStopsTheServer() {
        QTemporaryDir dir(QStringLiteral("/tmp/cvlu-XXXXXX"));
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                              QFileDevice::ExeOther);
        LocalServer::Options options;
        options.dataDir = dir.path() + QStringLiteral("/pgdata");
        options.database = QStringLiteral("corvantis");
        LocalServer server(options);
        server.ensureRunning();
        QVERIFY(server.isRunning());
        // Another program holds its use; one that ended without giving it up (a crash) does not count.
        HeldFile other;
        QVERIFY(other.create(server.useFolder() + QStringLiteral("/masik-gep-4242")));
        const QString crashed = server.useFolder() + QStringLiteral("/masik-gep-17");
        QFile stale(crashed);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.close();
        server.releaseUse();
        QVERIFY(server.isRunning());
        QVERIFY(!QFileInfo::exists(crashed));

        server.ensureRunning();
        other.release();
        server.releaseUse();
        QVERIFY(!server.isRunning());
        QVERIFY(QDir(server.useFolder()).isEmpty());
        // A later start brings it up again.
        server.ensureRunning();
        QVERIFY(server.isRunning());
        server.releaseUse();
        QVERIFY(!server.isRunning());
        server.destroy();
    }

    // The server is looked at once per process; a connection that finds it stopped since (by
    // another program's end or by hand) has it started and gets through.
    void aServerStoppedMeanwhileIsStartedByTheNextConnection() {
        LocalServer& server = embeddedServer();
        const test::Finally removed([this] { removeEmbeddedServer(); });
        {
            DbConnection first(QStringLiteral("first"));
            OpenOnTheEmbeddedServer(first);
        }
        runPgCtl(server, {QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                          QStringLiteral("stop")});
        QVERIFY(!server.isRunning());
        DbConnection next(QStringLiteral("next"));
        OpenOnTheEmbeddedServer(next);
        QVERIFY(server.isRunning());
        QCOMPARE(next.scalar(QStringLiteral("SELECT current_database()")).toString(),
                 QStringLiteral("corvantis"));
    }

    // A server that was made before, running or started by the connection, is taken to hold the
    // installation's database; a connection that finds it missing has it created and gets through.
    void aDatabaseRemovedMeanwhileIsCreatedByTheNextConnection_data() {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("running") << false;
        QTest::newRow("stopped since") << true;
    }
    void aDatabaseRemovedMeanwhileIsCreatedByTheNextConnection() {
        QFETCH(bool, stopped);
        LocalServer& server = embeddedServer();
        const test::Finally removed([this] { removeEmbeddedServer(); });
        {
            DbConnection first(QStringLiteral("first"));
            OpenOnTheEmbeddedServer(first);
        }
        {
            qputenv("CORVANTIS_PGDATABASE", "postgres");
            DbConnection other(QStringLiteral("other"));
            OpenOnTheEmbeddedServer(other);
            other.exec(QStringLiteral("DROP DATABASE corvantis WITH (FORCE)"));
            qputenv("CORVANTIS_PGDATABASE", "corvantis");
        }
        if (stopped) {
            runPgCtl(server, {QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                              QStringLiteral("stop")});
            LocalServer::forgetEmbeddedCheck();
        }
        DbConnection next(QStringLiteral("next"));
        OpenOnTheEmbeddedServer(next);
        QCOMPARE(next.scalar(QStringLiteral("SELECT current_database()")).toString(),
                 QStringLiteral("corvantis"));
    }

    // A cluster made by an older version lacks the shared memory reserved for the reports' parallel
    // passes: it gets it at its next start, also when it was running and no other program used it.
    void anOlderClusterGetsTheReservedSharedMemoryAtItsNextStart_data() {
        QTest::addColumn<bool>("running");
        QTest::newRow("stopped") << false;
        QTest::newRow("running, used by no other program") << true;
    }
    void anOlderClusterGetsTheReservedSharedMemoryAtItsNextStart() {
        QFETCH(bool, running);
        QTemporaryDir dir(QStringLiteral("/tmp/cvlm-XXXXXX"));
        openToTheServerAccount(dir.path());
        LocalServer::Options options;
        options.dataDir = dir.path() + QStringLiteral("/pgdata");
        options.database = QStringLiteral("corvantis");
        const test::Finally stopped([&options] {
            LocalServer left(options);
            if (left.isRunning())
                left.stop();
        });
        {
            LocalServer made(options);
            made.ensureRunning();
            made.releaseUse();
        }
        // The settings as an older version wrote them.
        QFile conf(options.dataDir + QStringLiteral("/postgresql.conf"));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        QByteArrayList lines = conf.readAll().split('\n');
        conf.close();
        lines.removeIf([](const QByteArray& line) { return line.startsWith("min_dynamic_shared_memory"); });
        QVERIFY(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
        conf.write(lines.join('\n'));
        conf.close();
        if (running) {
            LocalServer(options).start();
            QCOMPARE(ServerSetting(LocalServer(options), QStringLiteral("min_dynamic_shared_memory")),
                     QStringLiteral("0"));
        }
        LocalServer older(options);
        older.ensureRunning();
        QCOMPARE(ServerSetting(older, QStringLiteral("min_dynamic_shared_memory")), QStringLiteral("128MB"));
        older.releaseUse();
        QVERIFY(!older.isRunning());
        older.destroy();
    }

private:
    // The embedded server of this process, in a folder of the test's own.
    LocalServer& embeddedServer() {
        m_embeddedFolder = QStringLiteral("/tmp/cvle-%1").arg(QCoreApplication::applicationPid());
        openToTheServerAccount(m_embeddedFolder);
        AppPaths::setDataFolder(m_embeddedFolder);
        qputenv("CORVANTIS_PGDATABASE", "corvantis");
        LocalServer& server = LocalServer::embedded();
        // The process made it for the first test that used it: its folder holds this test's cluster.
        openToTheServerAccount(QFileInfo(server.dataDir()).absolutePath());
        return server;
    }
    void removeEmbeddedServer() {
        LocalServer& server = LocalServer::embedded();
        server.releaseUse();
        server.stop();
        server.destroy();
        QDir(QFileInfo(server.dataDir()).absolutePath()).removeRecursively();
        QDir(m_embeddedFolder).removeRecursively();
        qputenv("CORVANTIS_PGDATABASE", TestEnv::Instance().DatabaseName().toUtf8());
    }
    QString m_embeddedFolder;
};

CV_TEST_MAIN(TestLocalServer)
#include "test_localserver.moc"
