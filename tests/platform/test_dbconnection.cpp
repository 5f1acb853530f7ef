// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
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

    void severalStatementsAreFoundOutsideQuotesAndComments_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("several");
        QTest::newRow("one") << "SELECT 1" << false;
        QTest::newRow("one with a closing semicolon and comment") << "SELECT 1; -- done\n  " << false;
        QTest::newRow("two") << "SELECT 1; SELECT 2" << true;
        QTest::newRow("in a string") << "SELECT 'a;b', 'it''s; here'" << false;
        QTest::newRow("in an identifier") << "SELECT 1 AS \"x;y\"" << false;
        QTest::newRow("in an escape string") << "SELECT E'a\\';b'" << false;
        QTest::newRow("in a dollar quote")
            << "CREATE FUNCTION f() RETURNS int AS $f$ SELECT 1; $f$ LANGUAGE sql" << false;
        QTest::newRow("after a dollar quote") << "DO $$ BEGIN NULL; END $$; SELECT 1" << true;
        QTest::newRow("in comments") << "SELECT 1 /* a; /* b; */ c; */ -- d; e\n" << false;
        QTest::newRow("a parameter is no dollar quote") << "SELECT $1; SELECT 2" << true;
    }
    void severalStatementsAreFoundOutsideQuotesAndComments() {
        QFETCH(QString, sql);
        QFETCH(bool, several);
        QCOMPARE(DbConnection::HasSeveralStatements(sql), several);
    }

    void aFailureAfterTheFirstStatementIsRaised() {
        DbConnection c(QStringLiteral("c"));
        c.setParams(params(QStringLiteral("cv_ceg_a"), m_password));
        c.open();
        c.exec(QStringLiteral("CREATE TABLE tobb (x int)"));
        try {
            c.exec(QStringLiteral(
                "INSERT INTO tobb VALUES (1); INSERT INTO nincs VALUES (2); INSERT INTO tobb VALUES (3)"));
            QFAIL("the second statement's failure was not raised");
        } catch (const EDbError& e) {
            QCOMPARE(e.sqlState(), QStringLiteral("42P01"));
        }
        // The statements went as one: nothing of them stays.
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM tobb")).toInt(), 0);
        c.exec(QStringLiteral("INSERT INTO tobb VALUES (1); INSERT INTO tobb VALUES (2)"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM tobb")).toInt(), 2);
        c.exec(QStringLiteral("DROP TABLE tobb"));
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
