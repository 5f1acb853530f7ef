// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/ConnectionLoss.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/ExceptionLog.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::TestEnv;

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
        m_role = TestEnv::Instance().DatabaseName() + QStringLiteral("_u");
        TestEnv::Instance().CreateSchema(QStringLiteral("cv_ceg_a"), m_role, m_password);
        TestEnv::Instance().CreateSchema(QStringLiteral("cv_ceg_b"), m_role, m_password);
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
