// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/AppPaths.h"
#include "platform/DbConnection.h"
#include "platform/HeldFile.h"
#include "platform/LocalServer.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::TestEnv;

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
};

CV_TEST_MAIN(TestLocalServer)
#include "test_localserver.moc"
