// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SqlText.h"
#include "support/TestMain.h"

using namespace cv;

class TestSqlText : public QObject {
    Q_OBJECT
private slots:
    void splitsWhereTheServerDoes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("statements");
        QTest::newRow("one") << "SELECT 1" << QStringList{"SELECT 1"};
        QTest::newRow("two, last without semicolon")
            << "SELECT 1; SELECT 2" << QStringList{"SELECT 1", "SELECT 2"};
        QTest::newRow("trailing semicolon and blanks") << "SELECT 1;\n  \n" << QStringList{"SELECT 1"};
        QTest::newRow("semicolon in a text")
            << "INSERT INTO t VALUES ('a;b'); SELECT 'it''s;'"
            << QStringList{"INSERT INTO t VALUES ('a;b')", "SELECT 'it''s;'"};
        QTest::newRow("escape string")
            << "SELECT E'x\\';y'; SELECT 2" << QStringList{"SELECT E'x\\';y'", "SELECT 2"};
        QTest::newRow("quoted name") << "SELECT 1 AS \"a;b\"; SELECT 2"
                                     << QStringList{"SELECT 1 AS \"a;b\"", "SELECT 2"};
        QTest::newRow("comments") << "-- x; y\nSELECT 1; /* a; /* nested; */ b */ SELECT 2; -- only a comment"
                                  << QStringList{"-- x; y\nSELECT 1", "/* a; /* nested; */ b */ SELECT 2"};
        QTest::newRow("dollar body")
            << "CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END $body$ "
               "LANGUAGE plpgsql; SELECT f()"
            << QStringList{"CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END "
                           "$body$ LANGUAGE plpgsql",
                           "SELECT f()"};
        QTest::newRow("empty dollar tag")
            << "DO $$ BEGIN NULL; END $$; SELECT 1" << QStringList{"DO $$ BEGIN NULL; END $$", "SELECT 1"};
        QTest::newRow("positional parameter")
            << "SELECT $1; SELECT 2" << QStringList{"SELECT $1", "SELECT 2"};
    }
    void splitsWhereTheServerDoes() {
        QFETCH(QString, text);
        QFETCH(QStringList, statements);
        QCOMPARE(SplitSqlStatements(text), statements);
    }
};

CV_TEST_MAIN(TestSqlText)
#include "test_sqltext.moc"
