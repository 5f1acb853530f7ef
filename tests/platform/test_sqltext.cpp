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

    // Parameters in the server's form; signs inside texts, names, comments and casts stay.
    void placeholdersInTheServersForm_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("positional") << "SELECT a FROM t WHERE b = ? AND c > ?" << false
                                    << "SELECT a FROM t WHERE b = $1 AND c > $2" << QStringList();
        QTest::newRow("signs in texts, names and comments")
            << "SELECT '?', \"a?\", E'\\'?' -- ?\n, ? /* ? */" << false
            << "SELECT '?', \"a?\", E'\\'?' -- ?\n, $1 /* ? */" << QStringList();
        QTest::newRow("named, repeated, any case")
            << "UPDATE t SET a = :ertek WHERE b = :KOD OR c = :Ertek" << true
            << "UPDATE t SET a = $1 WHERE b = $2 OR c = $1" << QStringList{"ertek", "KOD"};
        QTest::newRow("casts and times stay")
            << "SELECT :d::date, '10:30'::time, x::text FROM t" << true
            << "SELECT $1::date, '10:30'::time, x::text FROM t" << QStringList{"d"};
        QTest::newRow("question mark when named")
            << "SELECT ? , :a" << true << "SELECT ? , $1" << QStringList{"a"};
        QTest::newRow("assignment in a body")
            << "DO $$ BEGIN x := :y; END $$" << true << "DO $$ BEGIN x := :y; END $$" << QStringList();
    }
    void placeholdersInTheServersForm() {
        QFETCH(QString, text);
        QFETCH(bool, named);
        QFETCH(QString, server);
        QFETCH(QStringList, names);
        QStringList found;
        QCOMPARE(ServerPlaceholders(text, named ? Placeholders::Named : Placeholders::Positional, &found),
                 server);
        QCOMPARE(found, names);
    }
};

CV_TEST_MAIN(TestSqlText)
#include "test_sqltext.moc"
