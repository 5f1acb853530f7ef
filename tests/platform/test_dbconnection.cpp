// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/MessageLoader.h"
#include "platform/BuildConstants.h"
#include "platform/ConnectionLoss.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/ExceptionLog.h"
#include "platform/Registry.h"
#include "support/TestMain.h"

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace cv;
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
        QTest::newRow("require") << QStringLiteral("require") << 1 << 0
                                 << QStringLiteral("server does not support SSL, but SSL was required");
        QTest::newRow("verify-full") << QStringLiteral("Verify-Full") << 1 << 0
                                     << QStringLiteral("server does not support SSL, but SSL was required");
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
                QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        Registry::removeValue(Hive::LocalMachine, build::RegistryRoot(), name);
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
