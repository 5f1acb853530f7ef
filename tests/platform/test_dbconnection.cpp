// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Dialogs.h"
#include "common/MessageLoader.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionLoss.h"
#include "platform/DbAsync.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/DbDeferred.h"
#include "platform/DbQuery.h"
#include "platform/DbStatementTrace.h"
#include "platform/ExceptionLog.h"
#include "platform/LostCommit.h"
#include "platform/PgParams.h"
#include "platform/PgSession.h"
#include "platform/Registry.h"
#include "platform/RunInTransaction.h"
#include "support/ScopeCleanup.h"
#include "support/StatementLog.h"
#include "support/TestMain.h"

#include <arpa/inet.h>
#include <atomic>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <QScopeGuard>
#include <QSqlField>
#include <QSqlRecord>
#include <QThread>
#include <QUuid>

using namespace cv;
using cv::test::StatementLog;
using cv::test::TestEnv;

namespace {

// A TCP peer that speaks the first words of a server without TLS: it notes whether a client asks for
// TLS first (and answers no) and whether the client then goes on with its start-up message, then
// hangs up. Each accepted connection is one attempt.
class PlainServer {
public:
    PlainServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 4);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~PlainServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    int port = 0;
    std::atomic<int> tlsRequests{0};
    std::atomic<int> startups{0};

private:
    static bool readPacket(int fd, quint32& code) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 3000) <= 0)
            return false;
        unsigned char head[8];
        qsizetype got = 0;
        while (got < 8) {
            const ssize_t n = ::read(fd, head + got, size_t(8 - got));
            if (n <= 0)
                return false;
            got += n;
        }
        code = quint32(head[4]) << 24 | quint32(head[5]) << 16 | quint32(head[6]) << 8 | quint32(head[7]);
        return true;
    }
    void serve() {
        while (!m_stop) {
            pollfd p{m_listen, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int fd = ::accept(m_listen, nullptr, nullptr);
            quint32 code = 0;
            // 80877103 asks for TLS, 80877104 for GSS encryption: both are refused with 'N'.
            while (readPacket(fd, code) && (code == 80877103u || code == 80877104u)) {
                if (code == 80877103u)
                    ++tlsRequests;
                const char no = 'N';
                if (::write(fd, &no, 1) != 1)
                    break;
                code = 0;
            }
            if (code != 0 && code != 80877103u && code != 80877104u)
                ++startups;
            ::close(fd);
        }
    }
    int m_listen = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

class TestDbConnection : public QObject {
    Q_OBJECT

    QString m_role;
    const QString m_password = QStringLiteral("pa;ss\"wo'rd ő");

    ConnectionParams params(const QString& schema, const QString& password) const {
        return ConnectionParams{TestEnv::Instance().ServerName(), schema, m_role, password,
                                QStringLiteral("Szamlazo")};
    }
    // A superuser's connection to the first schema, whose statements the server can log.
    void openAsSuperuser(DbConnection& c) {
        c.setParams({TestEnv::Instance().ServerName(), QStringLiteral("cv_ceg_a"), TestEnv::Superuser(),
                     QString(), QStringLiteral("Szamlazo")});
        c.open();
    }

private slots:
    void initTestCase() {
        // The catalogue's texts, as a program has them before it reaches the system schema.
        LoadBuiltInMessages();
        m_role = TestEnv::Instance().DatabaseName() + QStringLiteral("_u");
        TestEnv::Instance().CreateSchema(QStringLiteral("cv_ceg_a"), m_role, m_password);
        TestEnv::Instance().CreateSchema(QStringLiteral("cv_ceg_b"), m_role, m_password);
    }

    // The escaping of literals doubles apostrophes only: the connection makes the server read strings
    // as standard-conforming, whatever the role or the database was set to.
    void stringsAreStandardConformingWhateverTheServerSays() {
        DbConnection& su = TestEnv::Instance().Admin();
        su.exec(QStringLiteral("ALTER ROLE %1 SET standard_conforming_strings = off").arg(m_role));
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        su.exec(QStringLiteral("ALTER ROLE %1 RESET standard_conforming_strings").arg(m_role));
        QCOMPARE(c.scalar(QStringLiteral("SHOW standard_conforming_strings")).toString(),
                 QStringLiteral("on"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT length('a\\'' OR ''1''=''1')")).toInt(), 13);
    }

    // The program's statements are compiled by no JIT, whatever the server, its database or the role
    // say: a plan the server costs high (a correlated subquery it thinks could run per row) took a
    // second to compile where the statement needed milliseconds. A long report may switch it on for
    // its own session.
    void statementsRunWithoutJitWhateverTheServerSays() {
        DbConnection& su = TestEnv::Instance().Admin();
        const QString database = TestEnv::Instance().DatabaseName();
        su.exec(QStringLiteral("ALTER DATABASE %1 SET jit = on").arg(database));
        su.exec(QStringLiteral("ALTER ROLE %1 SET jit_above_cost = 0").arg(m_role));
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        su.exec(QStringLiteral("ALTER DATABASE %1 RESET jit").arg(database));
        su.exec(QStringLiteral("ALTER ROLE %1 RESET jit_above_cost").arg(m_role));
        QCOMPARE(c.scalar(QStringLiteral("SHOW jit")).toString(), QStringLiteral("off"));
        const QString plan =
            QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) SELECT sum(g) FROM generate_series(1, "
                           "1000) g WHERE g % 7 = ?");
        QVERIFY(!c.scalar(plan, {3}).toString().contains(QLatin1String("\"JIT\"")));
        c.exec(QStringLiteral("SET jit = on"));
        QVERIFY(c.scalar(plan, {3}).toString().contains(QLatin1String("\"JIT\"")));
    }

    // What the shared login could set for itself (ALTER ROLE ... SET) changes no workstation's
    // session: it still writes, row security stays the server's default, and a date and time keep
    // the workstation's zone, whatever zone the role or the server names, also the server's own
    // time of day.
    void aRolesOwnSettingsChangeNoSession() {
        DbConnection& su = TestEnv::Instance().Admin();
        const QStringList settings{QStringLiteral("default_transaction_read_only = on"),
                                   QStringLiteral("row_security = off"),
                                   QStringLiteral("TimeZone = 'Pacific/Kiritimati'")};
        for (const QString& setting : settings)
            su.exec(QStringLiteral("ALTER ROLE %1 SET %2").arg(m_role, setting));
        const test::Finally reset([&su, this] {
            su.exec(QStringLiteral("ALTER ROLE %1 RESET ALL").arg(m_role));
            su.exec(QStringLiteral("DROP TABLE IF EXISTS cv_ceg_a.pinned"));
        });
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        su.exec(QStringLiteral("ALTER ROLE %1 RESET ALL").arg(m_role));
        QCOMPARE(c.scalar(QStringLiteral("SHOW default_transaction_read_only")).toString(),
                 QStringLiteral("off"));
        QCOMPARE(c.scalar(QStringLiteral("SHOW row_security")).toString(), QStringLiteral("on"));
        c.exec(QStringLiteral("CREATE TABLE pinned (nap timestamp(0), datum date)"));
        const QDateTime typed(QDate(2026, 3, 2), QTime(0, 0));
        c.exec(QStringLiteral("INSERT INTO pinned VALUES (?, ?)"), {typed, typed});
        QCOMPARE(c.scalar(QStringLiteral("SELECT to_char(nap, 'YYYY.MM.DD. HH24:MI') || ' ' || "
                                         "to_char(datum, 'YYYY.MM.DD.') FROM pinned"))
                     .toString(),
                 QStringLiteral("2026.03.02. 00:00 2026.03.02."));
        QCOMPARE(c.scalar(QStringLiteral("SELECT nap FROM pinned")).toDateTime(), typed);
        // The server's own clock tells the workstation's time of day.
        const QDateTime serverNow = c.scalar(QStringLiteral("SELECT localtimestamp")).toDateTime();
        QVERIFY2(qAbs(serverNow.secsTo(QDateTime::currentDateTime())) < 60, qPrintable(serverNow.toString()));
    }

    // A workstation whose zone is a rule or a path, no name the server reads, works in the zone the
    // server or the shared login names (here one fourteen hours east): a date and a time typed there
    // are still the ones stored and read back, in winter and in summer alike.
    void aZoneTheServerCannotNameKeepsTheDateTyped_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("POSIX rule") << QByteArray("CET-1CEST,M3.5.0,M10.5.0/3");
        QTest::newRow("fixed rule") << QByteArray("<+01>-1");
        QTest::newRow("zone file") << QByteArray("/usr/share/zoneinfo/Europe/Budapest");
    }
    void aZoneTheServerCannotNameKeepsTheDateTyped() {
        QFETCH(QByteArray, zone);
        const QByteArray before = qgetenv("TZ");
        const auto restore = qScopeGuard([&] {
            qputenv("TZ", before);
            tzset();
        });
        qputenv("TZ", zone);
        tzset();
        DbConnection& su = TestEnv::Instance().Admin();
        su.exec(QStringLiteral("ALTER ROLE %1 SET TimeZone = 'Pacific/Kiritimati'").arg(m_role));
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        su.exec(QStringLiteral("ALTER ROLE %1 RESET ALL").arg(m_role));
        c.exec(QStringLiteral("CREATE TABLE typed (nap timestamp(0), datum date)"));
        const test::Finally dropTable([&] { c.exec(QStringLiteral("DROP TABLE typed")); });
        const QList<QDateTime> typed{QDateTime(QDate(2026, 3, 2), QTime(0, 0)),
                                     QDateTime(QDate(2026, 7, 1), QTime(10, 0))};
        for (const QDateTime& t : typed)
            c.exec(QStringLiteral("INSERT INTO typed VALUES (?, ?)"), {t, t});
        QCOMPARE(c.scalar(QStringLiteral("SELECT string_agg(to_char(nap, 'YYYY.MM.DD. HH24:MI') || ' ' || "
                                         "to_char(datum, 'YYYY.MM.DD.'), ', ' ORDER BY nap) FROM typed"))
                     .toString(),
                 QStringLiteral("2026.03.02. 00:00 2026.03.02., 2026.07.01. 10:00 2026.07.01."));
        QCOMPARE(c.scalar(QStringLiteral("SELECT max(nap) FROM typed")).toDateTime(), typed[1]);
    }

    // Every commit of the program waits until the server has flushed it, whatever the database or
    // the role were set to: a save the user is told of is on disk. A transaction that handed its
    // locks back at its commit leaves the next one waiting again.
    void commitsWaitForTheDiskWhateverTheServerSays() {
        DbConnection& su = TestEnv::Instance().Admin();
        const QString database = TestEnv::Instance().DatabaseName();
        su.exec(QStringLiteral("ALTER DATABASE %1 SET synchronous_commit = off").arg(database));
        su.exec(QStringLiteral("ALTER ROLE %1 SET synchronous_commit = local").arg(m_role));
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        su.exec(QStringLiteral("ALTER DATABASE %1 RESET synchronous_commit").arg(database));
        su.exec(QStringLiteral("ALTER ROLE %1 RESET synchronous_commit").arg(m_role));
        QCOMPARE(c.scalar(QStringLiteral("SHOW synchronous_commit")).toString(), QStringLiteral("on"));
        c.beginTrans();
        c.releaseLocksAtCommit();
        c.exec(QStringLiteral("SELECT pg_current_xact_id()"));
        c.commitTrans();
        QCOMPARE(c.scalar(QStringLiteral("SHOW synchronous_commit")).toString(), QStringLiteral("on"));
    }

    // A statement planned for its values is never prepared: every run goes unnamed, so that the
    // server never switches it to a plan made for any value (a list's typed filter picks its index).
    void statementsPlannedForTheirValuesAreNeverPrepared() {
        DbConnection c(QStringLiteral("c"));
        openAsSuperuser(c);
        c.exec(QStringLiteral("CREATE TABLE nevsor (kod int, nev text)"));
        StatementLog log(c);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(ExecNamedForValues(c,
                                        QStringLiteral("SELECT count(*) FROM nevsor WHERE nev LIKE :minta"),
                                        {{QStringLiteral("minta"), QStringLiteral("A%")}})
                         .size(),
                     1);
        const QStringList statements = log.statements();
        QCOMPARE(statements.size(), 7);
        for (const QString& statement : statements)
            QVERIFY2(statement.startsWith(QLatin1String("execute <unnamed>: SELECT count(*) FROM nevsor")),
                     qPrintable(statement));
        QCOMPARE(c.session().preparedCount(), 0);
    }

    // The machine setting of the TLS mode reaches every connection to a server over the network:
    // "prefer" (also when not set) asks for TLS and goes on without it, "require" and "verify-full"
    // never talk to a server that offers none, and any other value connects to nothing.
    void theTlsModeComesFromTheMachineSettings_data() {
        QTest::addColumn<QString>("setting"); // empty: not set
        QTest::addColumn<int>("tlsRequests");
        QTest::addColumn<int>("startups");
        QTest::addColumn<QString>("message");
        QTest::newRow("not set") << QString() << 1 << 1 << QString();
        QTest::newRow("prefer") << QStringLiteral("prefer") << 1 << 1 << QString();
        // The refusal gets its own sentence: the server is asked for TLS once more to tell why, and
        // libpq's words stay beside the sentence for the exception log.
        const QString withoutTls =
            QStringLiteral("A(z) %1 kiszolgáló nem fogad titkosított (TLS) kapcsolatot");
        QTest::newRow("require") << QStringLiteral("require") << 2 << 0 << withoutTls;
        QTest::newRow("verify-full") << QStringLiteral("Verify-Full") << 2 << 0 << withoutTls;
        QTest::newRow("disable is not allowed")
            << QStringLiteral("disable") << 0 << 0
            << QStringLiteral("A kiszolgálóhoz kapcsolódás titkosítási módja (\"disable\") nem megengedett. "
                              "Megengedett értékek: prefer, require, verify-full.");
    }
    void theTlsModeComesFromTheMachineSettings() {
        QFETCH(QString, setting);
        QFETCH(int, tlsRequests);
        QFETCH(int, startups);
        QFETCH(QString, message);
        const QString name = QStringLiteral("PostgreSQL titkosítás");
        if (setting.isEmpty())
            Registry::removeValue(Hive::LocalMachine, build::RegistryRoot(), name);
        else
            Registry::write(Hive::LocalMachine, build::RegistryRoot(), name, setting);
        const test::Finally removed(
            [name] { Registry::removeValue(Hive::LocalMachine, build::RegistryRoot(), name); });
        PlainServer server;
        DbConnection c(QStringLiteral("c"));
        ConnectionParams p = params(QStringLiteral("cv_ceg_a"), m_password);
        p.server = QStringLiteral("127.0.0.1:%1").arg(server.port);
        c.setParams(p);
        try {
            c.open();
            QFAIL("a server without TLS that hangs up was taken for a connection");
        } catch (const EConnectError& e) {
            if (!message.isEmpty())
                QVERIFY2(e.message().contains(message.contains(QLatin1String("%1")) ? message.arg(p.server)
                                                                                    : message),
                         qPrintable(e.message()));
            if (startups == 0 && tlsRequests > 0)
                QVERIFY2(e.nativeText().contains(
                             QLatin1String("server does not support SSL, but SSL was required")),
                         qPrintable(e.nativeText()));
        }
        QTRY_COMPARE(server.startups.load(), startups);
        QCOMPARE(server.tlsRequests.load(), tlsRequests);
    }

    void opensWithPasswordHoldingSeparatorsAndQuotes() {
        DbConnection c(QStringLiteral("c"));
        c.setConnectionString(BuildConnectionString(params(QStringLiteral("cv_ceg_a"), m_password)));
        c.open();
        QVERIFY(c.isOpen());
        QCOMPARE(c.scalar(QStringLiteral("SELECT current_schema()")).toString(), QStringLiteral("cv_ceg_a"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT current_setting('application_name')")).toString(),
                 QStringLiteral("Szamlazo"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT pg_client_encoding()")).toString(), QStringLiteral("UTF8"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT current_setting('statement_timeout')")).toString(),
                 QStringLiteral("30s"));
    }

    void schemaNamesAreCaseInsensitive() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("CV_Ceg_B"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE T1 (A int)"));
        // The table lands in the connection's own schema, not in the other company's.
        QCOMPARE(c.scalar(QStringLiteral(
                              "SELECT table_schema FROM information_schema.tables WHERE table_name='t1'"))
                     .toString(),
                 QStringLiteral("cv_ceg_b"));
    }

    // A session the server ended is known by libpq's state and the SQLSTATE, whatever language its
    // message is in: the failure counts as a lost connection, the connection is no longer open, every
    // later statement is refused the same way, and opening again works.
    void aLostConnectionIsKnownByItsState_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("withParameters");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("plain statement") << QStringLiteral("SELECT 1") << false << false;
        QTest::newRow("bound statement") << QStringLiteral("SELECT ?::int") << true << false;
        QTest::newRow("inside a transaction") << QStringLiteral("SELECT 1") << false << true;
        QTest::newRow("a script") << QStringLiteral("SELECT 1; SELECT 2") << false << false;
    }
    void aLostConnectionIsKnownByItsState() {
        QFETCH(QString, statement);
        QFETCH(bool, withParameters);
        QFETCH(bool, inTransaction);
        DbConnection c(QStringLiteral("ADOConnection1"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        if (inTransaction)
            c.beginTrans();
        const int pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        TestEnv::Instance().Admin().exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        auto failure = [&]() -> QString {
            try {
                c.exec(statement, withParameters ? QVariantList{1} : QVariantList{});
            } catch (const std::exception& e) {
                return IsConnectionLost(e) ? QStringLiteral("lost")
                                           : QStringLiteral("other: ") + ExceptionMessage(e);
            }
            return QStringLiteral("no failure");
        };
        // The server may need a moment to end the session.
        QTRY_COMPARE(failure(), QStringLiteral("lost"));
        QVERIFY(!c.isOpen());
        QCOMPARE(failure(), QStringLiteral("lost"));
        c.open();
        QCOMPARE(c.scalar(QStringLiteral("SELECT 41 + 1")).toInt(), 42);
    }

    void failedOpensRaiseAndReport_data() {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("sqlState");
        const QString server = TestEnv::Instance().ServerName();
        QTest::newRow("wrong password")
            << server << QStringLiteral("cv_ceg_a") << QStringLiteral("rossz") << QStringLiteral("28P01");
        QTest::newRow("missing schema")
            << server << QStringLiteral("cv_nincs_ilyen") << m_password << QStringLiteral("3D000");
        QTest::newRow("schema name with SQL")
            << server << QStringLiteral("a; drop table x") << m_password << QStringLiteral("3D000");
        QTest::newRow("unreachable server") << QStringLiteral("/nonexistent/socket:5999")
                                            << QStringLiteral("cv_ceg_a") << m_password << QString();
        QTest::newRow("malformed server name")
            << QStringLiteral("host:notaport") << QStringLiteral("cv_ceg_a") << m_password
            << QStringLiteral("08001");
    }
    void failedOpensRaiseAndReport() {
        QFETCH(QString, server);
        QFETCH(QString, schema);
        QFETCH(QString, password);
        QFETCH(QString, sqlState);
        DbConnection c(QStringLiteral("c"));
        ConnectionParams p = params(schema, password);
        p.server = server;
        c.setParams(p);
        int reported = 0;
        QString reportedText;
        c.onConnectComplete = [&](DbConnection&, const EConnectError* e) {
            ++reported;
            if (e)
                reportedText = e->message();
        };
        bool afterConnect = false;
        c.onAfterConnect = [&](DbConnection&) { afterConnect = true; };
        try {
            c.open();
            QFAIL("open succeeded");
        } catch (const EConnectError& e) {
            if (!sqlState.isEmpty())
                QCOMPARE(e.sqlState(), sqlState);
            QVERIFY(!e.message().isEmpty());
            QCOMPARE(reportedText, e.message());
        }
        QCOMPARE(reported, 1);
        QVERIFY(!afterConnect);
        QVERIFY(!c.isOpen());
    }

    void malformedConnectionStringKeepsValues() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        QVERIFY_THROWS_EXCEPTION(EConnectError, c.setConnectionString(QStringLiteral("Password=\"open")));
        QCOMPARE(c.params().database, QStringLiteral("cv_ceg_a"));
        c.open();
        QVERIFY(c.isOpen());
    }

    void transactionsAndSavepoints() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE tx (A int)"));
        c.beginTrans();
        c.exec(QStringLiteral("INSERT INTO tx VALUES (1)"));
        {
            Savepoint sp(c);
            QVERIFY_THROWS_EXCEPTION(EDbError, c.exec(QStringLiteral("INSERT INTO tx VALUES ('x')")));
            sp.rollback();
        }
        c.exec(QStringLiteral("INSERT INTO tx VALUES (2)"));
        c.commitTrans();
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM tx")).toInt(), 3);

        c.beginTrans();
        c.exec(QStringLiteral("INSERT INTO tx VALUES (10)"));
        c.rollbackTrans();
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM tx")).toInt(), 3);

        // A commit after a failure inside the transaction is a rollback, reported as a failure.
        c.beginTrans();
        c.exec(QStringLiteral("INSERT INTO tx VALUES (100)"));
        QVERIFY_THROWS_EXCEPTION(EDbError, c.exec(QStringLiteral("SELECT nonexistent FROM tx")));
        QVERIFY_THROWS_EXCEPTION(EDbError, c.commitTrans());
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM tx")).toInt(), 3);
    }

    // The BEGIN, a savepoint and its release travel with the statements after them: a transaction
    // of one statement is two round trips (the statement, the commit), one that sends nothing none.
    void transactionControlTravelsWithTheStatements() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE tt (a int)"));
        auto trips = [] { return ProcessDbTraffic().roundTrips; };
        qint64 before = trips();
        RunInTransaction(c, [&] { c.exec(QStringLiteral("INSERT INTO tt VALUES (?)"), {1}); });
        QCOMPARE(trips() - before, 2);
        before = trips();
        RunInTransaction(c, [&] {
            Savepoint sp(c);
            sp.release();
        });
        QCOMPARE(trips() - before, 0);
        // A savepoint released, then one rolled back: the second one's row goes, the first one's stays.
        before = trips();
        RunInTransaction(c, [&] {
            {
                Savepoint sp(c);
                c.exec(QStringLiteral("INSERT INTO tt VALUES (?)"), {2});
                sp.release();
            }
            Savepoint sp(c);
            c.exec(QStringLiteral("INSERT INTO tt VALUES (?)"), {40});
            sp.rollback();
        });
        QCOMPARE(trips() - before, 4);
        QCOMPARE(c.scalar(QStringLiteral("SELECT string_agg(a::text, ',' ORDER BY a) FROM tt")).toString(),
                 QStringLiteral("1,2"));
        QVERIFY(!ServerInTransaction(c));
    }

    // A guarded statement travels with the next statement inside its own savepoint: when it fails, the
    // transaction goes on without it, its failure is heard, and the statements that came with it run
    // once; rolled back with a savepoint before it travelled, it never runs.
    void aGuardedStatementFailsAlone() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE gs (a int, b text)"));
        QStringList heard;
        auto guarded = [&](const QVariant& a, const QString& b) {
            c.session().sendWithNextGuarded("INSERT INTO gs (a, b) VALUES (CAST($1 AS integer), $2)",
                                            PgParams(QVariantList{a, b}),
                                            [&](const EDbError& e) { heard << e.sqlState(); });
        };
        RunInTransaction(c, [&] {
            c.exec(QStringLiteral("INSERT INTO gs (a, b) VALUES (?, ?)"), {1, QStringLiteral("elso")});
            guarded(QStringLiteral("nem szam"), QStringLiteral("hibas"));
            guarded(3, QStringLiteral("harmadik"));
            DbBatch batch(c);
            batch.add(QStringLiteral("INSERT INTO gs (a, b) VALUES (?, ?)"), {4, QStringLiteral("negyedik")});
            batch.add(QStringLiteral("UPDATE gs SET b = upper(b) WHERE a = ?"), {1});
            batch.run();
            QCOMPARE(batch.rowsAffected(1), 1);
            guarded(5, QStringLiteral("otodik"));
        });
        QCOMPARE(heard, QStringList{QStringLiteral("22P02")});
        QCOMPARE(
            c.scalar(QStringLiteral("SELECT string_agg(a || ' ' || b, ', ' ORDER BY a) FROM gs")).toString(),
            QStringLiteral("1 ELSO, 3 harmadik, 4 negyedik, 5 otodik"));
        RunInTransaction(c, [&] {
            c.exec(QStringLiteral("INSERT INTO gs (a, b) VALUES (?, ?)"), {6, QStringLiteral("hatodik")});
            Savepoint sp(c);
            guarded(7, QStringLiteral("hetedik"));
            sp.rollback();
        });
        QCOMPARE(c.scalar(QStringLiteral("SELECT max(a) FROM gs")).toInt(), 6);
        QCOMPARE(heard.size(), 1);
    }

    // A work that returns is committed, and what it returns comes back.
    void runInTransactionCommitsTheWork() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE rit_ok (a int)"));
        const int count = RunInTransaction(c, [&] {
            c.exec(QStringLiteral("INSERT INTO rit_ok VALUES (1), (2)"));
            return c.scalar(QStringLiteral("SELECT count(*) FROM rit_ok")).toInt();
        });
        QCOMPARE(count, 2);
        QVERIFY(!c.inTransaction());
        DbConnection other(QStringLiteral("other"));
        other.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        other.open();
        QCOMPARE(other.scalar(QStringLiteral("SELECT sum(a) FROM rit_ok")).toInt(), 3);
    }

    // A work that throws is rolled back and its own error reaches the caller.
    void runInTransactionRollsBackAndPassesTheErrorOn() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE rit_fail (a int)"));
        try {
            RunInTransaction(c, [&] {
                c.exec(QStringLiteral("INSERT INTO rit_fail VALUES (1)"));
                throw ECorvantis(MessageText(QStringLiteral("A raktár zárolva van.")));
            });
            QFAIL("no error");
        } catch (const ECorvantis& e) {
            QCOMPARE(e.message(), QStringLiteral("A raktár zárolva van."));
        }
        QVERIFY(!c.inTransaction());
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM rit_fail")).toInt(), 0);
        // The connection goes on outside a transaction.
        c.exec(QStringLiteral("INSERT INTO rit_fail VALUES (5)"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM rit_fail")).toInt(), 5);
    }

    // When the connection is lost inside the work, nothing is rolled back on it and the loss itself
    // reaches the caller, not the "no connection" of a rollback that could not run.
    void runInTransactionKeepsTheErrorOfALostConnection() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        const int pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        try {
            RunInTransaction(c, [&] {
                TestEnv::Instance().Admin().exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
                c.exec(QStringLiteral("SELECT 1"));
            });
            QFAIL("no error");
        } catch (const EDbError& e) {
            QVERIFY2(IsConnectionLost(e), qPrintable(e.sqlState()));
            QVERIFY(e.sqlState() != QLatin1String("08003"));
        }
        QVERIFY(!c.isOpen());
    }

    // A transaction left standing longer than its connection's limit: the server ends the session,
    // and the next statement meets a lost connection (the program's reconnection takes it), never a
    // server error the user cannot act on; nothing of the transaction stays.
    void aTransactionLeftIdleBeyondTheLimitEndsItsSession() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.setIdleInTransactionLimit(1);
        c.open();
        c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS idle_left (a int)"));
        c.beginTrans();
        c.exec(QStringLiteral("INSERT INTO idle_left VALUES (?)"), {1});
        QThread::msleep(2500);
        QString read;
        try {
            c.exec(QStringLiteral("INSERT INTO idle_left VALUES (?)"), {2});
            c.commitTrans();
        } catch (const std::exception& e) {
            read = (IsConnectionLost(e) ? QStringLiteral("lost: ") : QStringLiteral("other: ")) +
                   UserMessage(e).text();
        }
        QCOMPARE(read, QStringLiteral("lost: Nem sikerült kapcsolódni az adatbázis-kiszolgálóhoz. A hiba "
                                      "részleteit a program a hibanaplóba írta."));
        c.close();
        c.setIdleInTransactionLimit(0);
        c.open();
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM idle_left")).toInt(), 0);
    }

    // A commit on a session the server has ended fails as a lost connection on every commit path,
    // the plain one and the one confirmed on disk after the locks went at commit: the user reads
    // that the server could not be reached, and nothing of the transaction was stored.
    void aCommitOnAnEndedSessionFails_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("locksGoAtCommit");
        QTest::newRow("commitTrans") << "commitTrans" << false;
        QTest::newRow("commitTrans, locks released at commit") << "commitTrans" << true;
        QTest::newRow("RunInTransaction") << "RunInTransaction" << false;
        QTest::newRow("RunInTransaction, locks released at commit") << "RunInTransaction" << true;
        QTest::newRow("batch commit") << "batch" << false;
        QTest::newRow("batch commit, locks released at commit") << "batch" << true;
    }
    void aCommitOnAnEndedSessionFails() {
        QFETCH(QString, path);
        QFETCH(bool, locksGoAtCommit);
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS lost_commit (tag text)"));
        const int pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        const auto endSession = [pid] {
            DbConnection& admin = TestEnv::Instance().Admin();
            admin.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
            QTRY_COMPARE(
                admin.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = ?"), {pid})
                    .toInt(),
                0);
        };
        // The transaction's statement reaches the server, then the session ends before the commit.
        const auto work = [&] {
            c.exec(QStringLiteral("INSERT INTO lost_commit VALUES (?)"), {tag});
            if (locksGoAtCommit)
                c.releaseLocksAtCommit();
            endSession();
        };
        QString read = QStringLiteral("(committed)");
        try {
            if (path == QLatin1String("RunInTransaction")) {
                RunInTransaction(c, work);
            } else if (path == QLatin1String("batch")) {
                c.beginTrans();
                c.exec(QStringLiteral("SELECT 1"));
                endSession();
                DbBatch batch(c);
                batch.add(QStringLiteral("INSERT INTO lost_commit VALUES (?)"), {tag});
                if (locksGoAtCommit)
                    batch.releaseLocksAtCommit();
                batch.runAndCommit();
            } else {
                c.beginTrans();
                work();
                c.commitTrans();
            }
        } catch (const std::exception& e) {
            read = (IsConnectionLost(e) ? QStringLiteral("lost: ") : QStringLiteral("other: ")) +
                   UserMessage(e).text();
        }
        QCOMPARE(read, QStringLiteral("lost: Nem sikerült kapcsolódni az adatbázis-kiszolgálóhoz. A hiba "
                                      "részleteit a program a hibanaplóba írta."));
        QVERIFY(!c.inTransaction());
        c.open();
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM lost_commit WHERE tag = ?"), {tag}).toInt(),
                 0);
    }

    // A text of several statements stops at the first failure, reports it, and leaves nothing behind.
    void scriptsReportTheirFailure() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE sc (a int); INSERT INTO sc VALUES (1)"));
        try {
            c.exec(QStringLiteral(
                "INSERT INTO sc VALUES (2); INSERT INTO sc VALUES ('x'); INSERT INTO sc VALUES (3)"));
            QFAIL("no error");
        } catch (const EDbError& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("22P02"));
        }
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM sc")).toInt(), 1);
        // The rows of a reading last statement come back; the statements before it ran.
        QSqlQuery q = c.exec(QStringLiteral("INSERT INTO sc VALUES (5); SELECT sum(a) FROM sc"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 6);
        QVERIFY_THROWS_EXCEPTION(EDbError,
                                 c.exec(QStringLiteral("INSERT INTO sc VALUES (7); SELECT nincs FROM sc")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM sc")).toInt(), 6);
        // Inside an open transaction the caller decides.
        c.beginTrans();
        c.exec(QStringLiteral("INSERT INTO sc VALUES (10); INSERT INTO sc VALUES (20)"));
        c.rollbackTrans();
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM sc")).toInt(), 6);
    }

    // Each statement with values reaches the server once: no PREPARE, EXECUTE and DEALLOCATE of its
    // own; a text that repeats is prepared once and run by its name afterwards.
    void boundStatementTakesOneRoundTrip() {
        DbConnection c(QStringLiteral("c"));
        openAsSuperuser(c);
        c.exec(QStringLiteral("CREATE TABLE rt (a int, b text)"));
        StatementLog log(c);
        for (int i = 1; i <= 5; ++i)
            c.exec(QStringLiteral("INSERT INTO rt (a, b) VALUES (?, ?)"),
                   {i, QStringLiteral("sor %1").arg(i)});
        DbQuery q(QStringLiteral("q"), &c);
        q.setSql(QStringLiteral("SELECT b FROM rt WHERE a >= :tol AND a <= :ig ORDER BY a"));
        q.setParam(QStringLiteral("tol"), 2);
        q.setParam(QStringLiteral("ig"), 3);
        q.open();
        QCOMPARE(q.value(QStringLiteral("b")).toString(), QStringLiteral("sor 2"));

        const QStringList statements = log.statements();
        QCOMPARE(statements.size(), 6);
        QVERIFY2(statements[0].startsWith(QLatin1String("execute <unnamed>: INSERT INTO rt")),
                 qPrintable(statements[0]));
        // From the second run on, the same prepared statement.
        const QString name = statements[1].section(QLatin1Char(':'), 0, 0);
        QVERIFY2(name.startsWith(QLatin1String("execute cv_s")), qPrintable(statements[1]));
        for (int i = 2; i < 5; ++i)
            QCOMPARE(statements[i].section(QLatin1Char(':'), 0, 0), name);
        QVERIFY2(
            statements[5].startsWith(QLatin1String("execute <unnamed>: SELECT b FROM rt WHERE a >= $1 AND "
                                                   "a <= $2")),
            qPrintable(statements[5]));
        for (const QString& e : log.entries())
            QVERIFY2(!e.contains(QLatin1String("PREPARE")) && !e.contains(QLatin1String("DEALLOCATE")),
                     qPrintable(e));
        QCOMPARE(c.scalar(QStringLiteral("SELECT string_agg(b, ',' ORDER BY a) FROM rt")).toString(),
                 QStringLiteral("sor 1,sor 2,sor 3,sor 4,sor 5"));
    }

    // Bound and read back, values keep what the program gave them, in the types the driver used.
    void valuesKeepTheirTypes_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("type");
        const QDateTime local(QDate(2026, 3, 28), QTime(14, 30, 15, 250), Qt::LocalTime);
        QTest::newRow("integer") << "int" << QVariant(-42) << QVariant(-42) << int(QMetaType::Int);
        QTest::newRow("bigint") << "bigint" << QVariant(qlonglong(1) << 40) << QVariant(qulonglong(1) << 40)
                                << int(QMetaType::ULongLong);
        QTest::newRow("negative bigint")
            << "bigint" << QVariant(qlonglong(-5)) << QVariant(qlonglong(-5)) << int(QMetaType::LongLong);
        QTest::newRow("money") << "numeric(19,4)" << QVariant(1234.5678) << QVariant(1234.5678)
                               << int(QMetaType::Double);
        QTest::newRow("double") << "double precision" << QVariant(0.1) << QVariant(0.1)
                                << int(QMetaType::Double);
        QTest::newRow("quotes and accents")
            << "varchar(40)" << QVariant(QStringLiteral("O'Brien; ő \"x\" \\"))
            << QVariant(QStringLiteral("O'Brien; ő \"x\" \\")) << int(QMetaType::QString);
        QTest::newRow("empty text") << "text" << QVariant(QString(QLatin1String("")))
                                    << QVariant(QString(QLatin1String(""))) << int(QMetaType::QString);
        QTest::newRow("null text") << "text" << QVariant(QString()) << QVariant() << int(QMetaType::QString);
        QTest::newRow("padded char") << "char(5)" << QVariant(QStringLiteral("ab"))
                                     << QVariant(QStringLiteral("ab   ")) << int(QMetaType::QString);
        QTest::newRow("flag") << "smallint" << QVariant(1) << QVariant(1) << int(QMetaType::Int);
        QTest::newRow("boolean") << "boolean" << QVariant(true) << QVariant(true) << int(QMetaType::Bool);
        QTest::newRow("date") << "date" << QVariant(QDate(2008, 2, 29)) << QVariant(QDate(2008, 2, 29))
                              << int(QMetaType::QDate);
        QTest::newRow("local date and time")
            << "timestamp(3)" << QVariant(local) << QVariant(local) << int(QMetaType::QDateTime);
        QTest::newRow("bytes") << "bytea" << QVariant(QByteArray("\0\x01\xff'\\", 5))
                               << QVariant(QByteArray("\0\x01\xff'\\", 5)) << int(QMetaType::QByteArray);
        const QUuid id = QUuid::createUuid();
        QTest::newRow("uuid") << "uuid" << QVariant(id) << QVariant(id.toString(QUuid::WithoutBraces))
                              << int(QMetaType::QString);
    }
    void valuesKeepTheirTypes() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        QFETCH(int, type);
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TEMP TABLE ertekek (ertek %1)").arg(column));
        c.exec(QStringLiteral("INSERT INTO ertekek (ertek) VALUES (?)"), {value});
        QSqlQuery q = c.exec(QStringLiteral("SELECT ertek FROM ertekek WHERE ? = 1"), {1});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).metaType().id(), type);
        QCOMPARE(q.value(0).isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(q.value(0), expected);
    }

    // A closed connection's session serves the next connection of the same login. For one whose work
    // follows at once: taken and handed back without work it costs no round trip, taken for work its
    // mark travels with the first statement. Any other is marked as it opens, before any statement.
    // What a use left in the session (a temp table, a setting) is gone for the next; one the server
    // ended meanwhile gives way to a new session.
    void aKeptSessionServesAgainWithoutRoundTripsOfItsOwn() {
        DbConnection& admin = TestEnv::Instance().Admin();
        const auto marks = [&admin](int pid) {
            return admin
                .scalar(
                    QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND locktype = 'advisory' "
                                   "AND classid = CAST(? AS oid) AND granted"),
                    {pid, DbConnection::kSchemaUseLockClass})
                .toInt();
        };
        ForgetKeptSessions();
        DbConnection c(QStringLiteral("Kept"));
        c.setParams(params(QStringLiteral("cv_ceg_b"), m_password));
        c.setMarkWithFirstStatement(true);
        c.open();
        const int pid = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        const QString workMem = c.scalar(QStringLiteral("SHOW work_mem")).toString();
        QCOMPARE(marks(pid), 1);
        c.close();
        QCOMPARE(marks(pid), 0);

        DbTraffic before = ProcessDbTraffic();
        c.open();
        c.close();
        QCOMPARE(ProcessDbTraffic().connections - before.connections, 0);
        QCOMPARE(ProcessDbTraffic().roundTrips - before.roundTrips, 0);
        QCOMPARE(marks(pid), 0);

        before = ProcessDbTraffic();
        c.open();
        QCOMPARE(c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(), pid);
        QCOMPARE(ProcessDbTraffic().roundTrips - before.roundTrips, 1);
        QCOMPARE(marks(pid), 1);
        c.exec(QStringLiteral("CREATE TEMP TABLE scratch (a int)"));
        c.exec(QStringLiteral("SET work_mem = '7MB'"));
        c.close();
        QCOMPARE(marks(pid), 0);

        DbConnection workstation(QStringLiteral("Kept"));
        workstation.setParams(params(QStringLiteral("cv_ceg_b"), m_password));
        workstation.open();
        QCOMPARE(marks(pid), 1);
        QCOMPARE(workstation.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(), pid);
        QVERIFY(workstation.scalar(QStringLiteral("SELECT to_regclass('pg_temp.scratch') IS NULL")).toBool());
        QCOMPARE(workstation.scalar(QStringLiteral("SHOW work_mem")).toString(), workMem);
        workstation.close();
        QCOMPARE(marks(pid), 0);

        QVERIFY(admin.scalar(QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {pid}).toBool());
        before = ProcessDbTraffic();
        c.open();
        const int next = c.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        QCOMPARE(ProcessDbTraffic().connections - before.connections, 1);
        QVERIFY(next != pid);
        QCOMPARE(marks(next), 1);
        c.close();
    }

    // A connection opened from the text of a lent one works on the lender's session: no connection
    // of its own, nothing prepared under the lender's names, the lender's mark kept, and a transaction
    // it left open undone when it closes. Without the loan it opens a session of its own.
    void aConnectionOfTheSameTextWorksOnALentSession() {
        ForgetKeptSessions();
        DbConnection lender(QStringLiteral("ADOConnection1"));
        lender.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        lender.setCommandTimeout(180);
        lender.open();
        const int pid = lender.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(lender.scalar(QStringLiteral("SELECT CAST(? AS int) + 1"), {i}).toInt(), i + 1);
        const int prepared = lender.session().preparedCount();
        {
            const DbConnection::SessionLoan loan(lender);
            DbConnection module(QStringLiteral("CegConn"));
            module.setConnectionString(lender.connectionString());
            const DbTraffic before = ProcessDbTraffic();
            module.open();
            QCOMPARE(ProcessDbTraffic().connections - before.connections, 0);
            QCOMPARE(module.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt(), pid);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(module.scalar(QStringLiteral("SELECT CAST(? AS int) + 1"), {i}).toInt(), i + 1);
            QCOMPARE(module.session().preparedCount(), 0);
            module.beginTrans();
            module.exec(QStringLiteral("CREATE TEMP TABLE lent (a int)"));
            module.close();
            QVERIFY(!module.isOpen());
        }
        QVERIFY(lender.isOpen());
        QCOMPARE(lender.session().preparedCount(), prepared);
        QCOMPARE(lender.scalar(QStringLiteral("SELECT CAST(? AS int) + 1"), {9}).toInt(), 10);
        QVERIFY(lender.scalar(QStringLiteral("SELECT to_regclass('pg_temp.lent') IS NULL")).toBool());
        QCOMPARE(TestEnv::Instance()
                     .Admin()
                     .scalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = ? AND locktype = "
                                            "'advisory' AND classid = CAST(? AS oid) AND granted"),
                             {pid, DbConnection::kSchemaUseLockClass})
                     .toInt(),
                 1);
        DbConnection alone(QStringLiteral("CegConn"));
        alone.setConnectionString(lender.connectionString());
        alone.open();
        QVERIFY(alone.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt() != pid);
    }

    // A table that changes under a prepared statement: the statement follows it, inside a
    // transaction too, and also when another session changed the table.
    void preparedStatementsFollowChangedTables() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE valtozo (a int)"));
        c.exec(QStringLiteral("INSERT INTO valtozo VALUES (1)"));
        const QString read = QStringLiteral("SELECT * FROM valtozo WHERE a = ?");
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c.exec(read, {1}).record().count(), 1);
        c.beginTrans();
        c.exec(QStringLiteral("ALTER TABLE valtozo ADD COLUMN b int DEFAULT 7"));
        QSqlQuery q = c.exec(read, {1});
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toInt(), 7);
        c.commitTrans();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(c.exec(read, {1}).record().count(), 2);
        DbConnection other(QStringLiteral("other"));
        other.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        other.open();
        other.exec(QStringLiteral("ALTER TABLE valtozo ADD COLUMN c int DEFAULT 9"));
        q = c.exec(read, {1});
        QVERIFY(q.next());
        QCOMPARE(q.value(QStringLiteral("c")).toInt(), 9);
    }

    // A deferred statement answers later: the window's event loop reads the answer, a statement that
    // comes first waits for it, and a cancel stops it on the server.
    void deferredStatementAnswersLater() {
        DbConnection c(QStringLiteral("c"));
        openAsSuperuser(c);
        std::shared_ptr<DbDeferred> d = c.sendDeferred(QStringLiteral("SELECT 42 FROM pg_sleep(0.2)"));
        bool told = false;
        d->onReady = [&] { told = true; };
        QVERIFY(!d->isReady());
        QCOMPARE(c.scalar(QStringLiteral("SELECT ?::int + 1"), {1}).toInt(), 2);
        QVERIFY(d->isReady());
        QCOMPARE(d->value().toInt(), 42);
        QTRY_VERIFY(told);

        std::shared_ptr<DbDeferred> later =
            c.sendDeferred(QStringLiteral("SELECT count(*) FROM generate_series(1, ?)"), {5});
        QTRY_VERIFY(later->isReady());
        QCOMPARE(later->value().toInt(), 5);

        // A cancel sent at once may reach the server before the statement does; every one of several
        // in a row still stops its statement.
        StatementLog log(c);
        for (int i = 0; i < 5; ++i) {
            std::shared_ptr<DbDeferred> slow = c.sendDeferred(QStringLiteral("SELECT 1 FROM pg_sleep(60)"));
            slow->cancel();
            QVERIFY(slow->isCancelled());
            QVERIFY(!slow->value().isValid());
        }
        QCOMPARE(log.entries().count(QStringLiteral("canceling statement due to user request")), 5);

        // Inside a transaction the statement runs to its end, and the transaction goes on.
        c.exec(QStringLiteral("CREATE TEMP TABLE halasztott (a int)"));
        c.beginTrans();
        c.exec(QStringLiteral("INSERT INTO halasztott VALUES (1)"));
        std::shared_ptr<DbDeferred> inside =
            c.sendDeferred(QStringLiteral("SELECT count(*) FROM halasztott"));
        inside->cancel();
        c.exec(QStringLiteral("INSERT INTO halasztott VALUES (2)"));
        c.commitTrans();
        QCOMPARE(c.scalar(QStringLiteral("SELECT sum(a) FROM halasztott")).toInt(), 3);
    }

    // What became of a commit lost on one connection goes to the witness of that connection, the
    // innermost: a witness of another connection, or an outer one, hears nothing. The server is asked
    // after the loss: a committed transaction is found, one whose id never came back is unknown.
    void aLostCommitIsToldToTheWitnessOfItsConnectionOnly() {
        DbConnection document(QStringLiteral("document")), other(QStringLiteral("other"));
        for (DbConnection* c : {&document, &other}) {
            c->setParams(params(QStringLiteral("cv_ceg_a"), m_password));
            c->open();
        }
        document.exec(QStringLiteral("CREATE TEMP TABLE tanu (a int)"));
        document.beginTrans();
        document.exec(QStringLiteral("INSERT INTO tanu VALUES (1)"));
        const QByteArray id = document.scalar(QStringLiteral("SELECT pg_current_xact_id()")).toByteArray();
        document.commitTrans();
        SetReconnectionAfterLoss([](const std::exception&) { return true; });
        auto reset = qScopeGuard([] { SetReconnectionAfterLoss(nullptr); });
        const EDbError loss(MessageText(QStringLiteral("lost")), QStringLiteral("08006"));

        {
            const LostCommitWitness elsewhere(other);
            const LostCommitWitness outer(document);
            {
                const LostCommitWitness inner(document);
                SettleLostCommit(document, loss, {id, 0});
                QVERIFY(inner.foundCommitted());
                try {
                    SettleLostCommit(document, loss, {std::nullopt, 0});
                    QFAIL("settled without an id");
                } catch (const ELostCommit& e) {
                    QCOMPARE(int(e.outcome()), int(ELostCommit::Outcome::Unknown));
                    QVERIFY(e.witnessed());
                }
                QVERIFY(inner.unsettled().has_value());
            }
            QVERIFY(!outer.foundCommitted());
            QVERIFY(!outer.unsettled().has_value());
            QVERIFY(!elsewhere.foundCommitted());
            QVERIFY(!elsewhere.unsettled().has_value());
        }
        // Without a witness nobody heard it.
        try {
            SettleLostCommit(other, loss, {std::nullopt, 0});
            QFAIL("settled without an id");
        } catch (const ELostCommit& e) {
            QVERIFY(!e.witnessed());
        }
    }

    void errorsCarrySqlState() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        try {
            c.exec(QStringLiteral("SELECT * FROM missing_table"));
            QFAIL("no error");
        } catch (const EDbError& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("42P01"));
        }
    }

    void queryStandsOnFirstRow() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        DbQuery q(QStringLiteral("q"), &c);
        q.setSql(QStringLiteral("SELECT x AS ertek FROM generate_series(1, 3) x WHERE x >= :min ORDER BY x"));
        q.setParam(QStringLiteral("min"), 2);
        q.open();
        QCOMPARE(q.recordCount(), 2);
        QCOMPARE(q.value(QStringLiteral("ERTEK")).toInt(), 2);
        q.next();
        QCOMPARE(q.value(QStringLiteral("ertek")).toInt(), 3);
        q.next();
        QVERIFY(q.eof());
        QVERIFY(!q.value(QStringLiteral("ertek")).isValid());
        q.setSql(QStringLiteral("SELECT 1 WHERE false"));
        q.open();
        QVERIFY(q.eof());
    }
};

CV_TEST_MAIN(TestDbConnection)
#include "test_dbconnection.moc"
