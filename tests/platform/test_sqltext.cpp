// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/SqlText.h"
#include "support/TestMain.h"

using namespace cv;

// Checks the SQL text helpers on literal strings: splitting a text into statements, rewriting
// placeholders to numbered ones, finding the bounds of a select list and splitting a list at its
// outer commas. Qt Test pairs each slot with the `_data` slot of the same name and runs it once
// per row, fetching the columns by name, so a column's name and type must match its QFETCH. No
// slot leaves state for another. The cases centre on signs that count in plain SQL but not inside
// quotes, comments, dollar bodies or brackets.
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
        // The SQL reads E'x\';y': the backslash keeps the quote from closing the text, so the
        // first semicolon belongs to it and only the second one splits.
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
        // A dollar sign before a digit opens no dollar body; otherwise the semicolon after $1
        // would be swallowed.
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
        // Names match without regard to case and a repeat reuses its number: :Ertek becomes $1
        // again. The list keeps the first spelling, in number order, so that entry 0 belongs to
        // $1.
        QTest::newRow("named, repeated, any case")
            << "UPDATE t SET a = :ertek WHERE b = :KOD OR c = :Ertek" << true
            << "UPDATE t SET a = $1 WHERE b = $2 OR c = $1" << QStringList{"ertek", "KOD"};
        QTest::newRow("casts and times stay")
            << "SELECT :d::date, '10:30'::time, x::text FROM t" << true
            << "SELECT $1::date, '10:30'::time, x::text FROM t" << QStringList{"d"};
        QTest::newRow("question mark when named")
            << "SELECT ? , :a" << true << "SELECT ? , $1" << QStringList{"a"};
        // Neither := nor :y counts within a dollar body, so the text comes back unchanged and no
        // name is reported.
        QTest::newRow("assignment in a body")
            << "DO $$ BEGIN x := :y; END $$" << true << "DO $$ BEGIN x := :y; END $$" << QStringList();
    }
    void placeholdersInTheServersForm() {
        QFETCH(QString, text);
        QFETCH(bool, named);
        QFETCH(QString, server);
        QFETCH(QStringList, names);
        QStringList found;
        // The call also fills `found`, which the next check reads; it must stay empty for
        // positional texts.
        QCOMPARE(ServerPlaceholders(text, named ? Placeholders::Named : Placeholders::Positional, &found),
                 server);
        QCOMPARE(found, names);
    }

    // Where a statement's select list stands, and whether its rows can be read as a subselect with
    // further columns in front: what a paged list needs to read its pages by their sort values.
    void selectShape_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("list");
        // The list runs from just after SELECT to just before FROM, blanks included: here offsets
        // 6 to 12, giving " a, b ".
        QTest::newRow("plain") << "SELECT a, b FROM t WHERE c = :x" << true << " a, b ";
        QTest::newRow("distinct") << "select distinct a FROM t" << true << " a ";
        // Only a FROM outside all brackets ends the list; the two inner ones are passed over.
        QTest::newRow("from inside a call and a subselect")
            << "SELECT extract(year FROM d), (SELECT max(x) FROM u) AS m FROM t" << true
            << " extract(year FROM d), (SELECT max(x) FROM u) AS m ";
        QTest::newRow("words in texts and comments") << "SELECT 'union' AS u, \"limit\" -- order by\nFROM t"
                                                     << true << " 'union' AS u, \"limit\" -- order by\n";
        // The LIMIT stands inside brackets, so the outer statement is still plain, unlike the "own
        // limit" row.
        QTest::newRow("a wrapped subselect")
            << "SELECT m.* FROM (SELECT a FROM t LIMIT 5) m WHERE 1 = 1" << true << " m.* ";
        // In the rows that are not plain the empty list is only a filler, since the bounds are not
        // compared there.
        QTest::newRow("union") << "SELECT a FROM t UNION SELECT a FROM u" << false << "";
        QTest::newRow("own limit") << "SELECT a FROM t LIMIT 10" << false << "";
        QTest::newRow("row locks") << "SELECT a FROM t FOR UPDATE" << false << "";
        QTest::newRow("distinct on") << "SELECT DISTINCT ON (a) a, b FROM t" << false << "";
        QTest::newRow("common table") << "WITH x AS (SELECT 1) SELECT * FROM x" << false << "";
        QTest::newRow("two statements") << "SELECT 1; SELECT 2" << false << "";
    }
    void selectShape() {
        QFETCH(QString, text);
        QFETCH(bool, plain);
        QFETCH(QString, list);
        const SelectShape shape = ReadSelectShape(text);
        QCOMPARE(shape.plain, plain);
        // `listEnd` is exclusive, hence the length is the plain difference.
        if (plain)
            QCOMPARE(text.mid(shape.listStart, shape.listEnd - shape.listStart), list);
    }

    void splitsAtTheTopLevel() {
        // Pieces come back trimmed, and commas in calls or quotes do not split. The expected list
        // stands in parentheses because the preprocessor would otherwise take its commas as
        // separating macro arguments.
        QCOMPARE(SplitTopLevel(QStringLiteral(" a.nev DESC , coalesce(b, ',') ,f(x, y)  ")),
                 (QStringList{QStringLiteral("a.nev DESC"), QStringLiteral("coalesce(b, ',')"),
                              QStringLiteral("f(x, y)")}));
        QCOMPARE(SplitTopLevel(QStringLiteral("\"a,b\", c[1,2]")),
                 (QStringList{QStringLiteral("\"a,b\""), QStringLiteral("c[1,2]")}));
    }
};

// The moc include must follow the class, as the Q_OBJECT class is declared in this source file and
// not in a header.
CV_TEST_MAIN(TestSqlText)
#include "test_sqltext.moc"
