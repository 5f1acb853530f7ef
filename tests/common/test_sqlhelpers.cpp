// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/Language.h"
#include "common/SqlHelpers.h"
#include "platform/AppPaths.h"
#include "support/CompanyFixture.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

using namespace cv;
using cv::test::CompanyFixture;
using cv::test::ScriptedDialogs;

// Checks the helpers that run SQL scripts in batches, probe for tables and columns, alter them,
// look up values and edit connection strings. One company fixture serves the whole run, while
// init() gives each test and data row a new, empty table s with one text column. Scripts run
// through the fixture's EmptyCommand, and values() then reads s to show which batches took effect.
// Failures show up in several ways, as an exception, a false result, a dialog or a new log file,
// and the tests fix which helper uses which. Other tables made along the way are not dropped.
class TestSqlHelpers : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyFixture> fx;

    DbConnection& db() { return fx->dm().ADOConnection1; }
    // Sorted, so that the expected lists do not depend on the order in which the server returns
    // the rows.
    QStringList values() {
        QStringList out;
        QSqlQuery q = db().exec(QStringLiteral("SELECT v FROM s ORDER BY v"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Log files add up over the run, so tests take the count first and compare the growth. A
    // folder that does not exist yet counts as 0.
    int exceptionLogs() const {
        return int(QDir(AppPaths::exceptionLogFolder()).entryList(QDir::Files).size());
    }

private slots:
    void initTestCase() { fx = std::make_unique<CompanyFixture>(); }
    void cleanupTestCase() { fx.reset(); }
    // CASCADE is needed because countersAndProbes() builds a view on s; without it the server
    // would refuse to drop the table while the view exists.
    void init() { db().exec(QStringLiteral("DROP TABLE IF EXISTS s CASCADE; CREATE TABLE s (v text)")); }

    void stringScriptBatches_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("expected");
        const QString a = QStringLiteral("INSERT INTO s VALUES ('a')");
        const QString b = QStringLiteral("INSERT INTO s VALUES ('b')");
        const QString go = QStringLiteral("GO");
        QTest::newRow("GO after each") << QStringList{a, go, b, go} << QStringList{"a", "b"};
        QTest::newRow("no last GO") << QStringList{a, go, b} << QStringList{"a", "b"};
        // With no GO both lines go to the server together, so the first needs its own semicolon.
        QTest::newRow("no GO: one batch of two statements")
            << QStringList{a + ";", b} << QStringList{"a", "b"};
        // What follows the last GO is blank, and such a batch must not cause an error.
        QTest::newRow("blank lines after last GO")
            << QStringList{a, go, QString(), QStringLiteral("  ")} << QStringList{"a"};
    }
    void stringScriptBatches() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, expected);
        RunSqlScript(lines, fx->dm().EmptyCommand, true);
        QCOMPARE(values(), expected);
        // The command object is shared, so no text of the last batch may be left in it.
        QVERIFY(fx->dm().EmptyCommand.commandText.isEmpty());
    }

    void failingBatchStopsAndRaises() {
        const int logsBefore = exceptionLogs();
        // Three batches, of which the second fails because there is no table nincs.
        const QStringList lines{QStringLiteral("INSERT INTO s VALUES ('a')"),   QStringLiteral("GO"),
                                QStringLiteral("INSERT INTO nincs VALUES (1)"), QStringLiteral("GO"),
                                QStringLiteral("INSERT INTO s VALUES ('c')"),   QStringLiteral("GO")};
        QVERIFY_THROWS_EXCEPTION(EDbError, RunSqlScript(lines, fx->dm().EmptyCommand, true));
        // The batch before the failure keeps its effect and the one after it never runs: 'a' is
        // there, 'c' is not.
        QCOMPARE(values(), QStringList{"a"});
        QCOMPARE(exceptionLogs(), logsBefore + 1);
        QVERIFY(!db().inTransaction());

        // The CRM upgrade script logs its failing batch and goes on.
        db().exec(QStringLiteral("DELETE FROM s"));
        // The behaviour hangs on the script's name: the same lines raised above, but under this
        // name the run goes past the failure and 'c' is inserted too.
        RunSqlScript(SqlScript(QStringLiteral("CRMUpgrade"), lines), fx->dm().EmptyCommand, true);
        QCOMPARE(values(), (QStringList{"a", "c"}));
        // Counted from the start of the test: one log from the first run and one from this.
        QCOMPARE(exceptionLogs(), logsBefore + 2);
    }

    void failingBatchShownWhenAsked() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        // The dialog does not replace the exception: the error is shown and still raised.
        QVERIFY_THROWS_EXCEPTION(EDbError, RunSqlScriptEx(QStringList{QStringLiteral("SELEC 1")},
                                                          fx->dm().EmptyCommand, true, true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void memoScriptInOneTransactionRollsBackAll() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        const SqlScript memo{QStringList{QStringLiteral("INSERT INTO s VALUES ('a')"), QStringLiteral("GO"),
                                         QString(), QStringLiteral("INSERT INTO s VALUES ('b')"),
                                         QStringLiteral("GO"), QStringLiteral("INSERT INTO nincs VALUES (1)"),
                                         QStringLiteral("GO")}};
        // The memo variant reports failure by returning false. Its batches share one transaction,
        // so the rows 'a' and 'b' inserted before the failure are gone as well, whereas
        // RunSqlScript keeps them.
        QVERIFY(!RunMemoSqlScript(memo, fx->dm().EmptyCommand));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(values(), QStringList());
        QVERIFY(!db().inTransaction());
    }

    void memoScriptVariants() {
        // No separator: the whole text as one statement.
        QVERIFY(RunMemoSqlScriptEx(SqlScript{QStringList{QStringLiteral("INSERT INTO s VALUES ('a');"),
                                                         QStringLiteral("INSERT INTO s VALUES ('b')")}},
                                   fx->dm().EmptyCommand, false, false));
        QCOMPARE(values(), (QStringList{"a", "b"}));
        // A lower-case separator is found but ends no batch: the text, "go" included, goes as one batch.
        const int logsBefore = exceptionLogs();
        // The server cannot parse "go" between the two inserts, so the whole batch is refused: the
        // call returns false, one log is written and neither 'c' nor 'd' appears.
        QVERIFY(!RunMemoSqlScriptEx(
            SqlScript{QStringList{QStringLiteral("INSERT INTO s VALUES ('c')"), QStringLiteral("go"),
                                  QStringLiteral("INSERT INTO s VALUES ('d')")}},
            fx->dm().EmptyCommand, true, false));
        QCOMPARE(values(), (QStringList{"a", "b"}));
        QCOMPARE(exceptionLogs(), logsBefore + 1);
        // The last line ends its batch.
        QVERIFY(RunReportMemoSqlScriptTx(
            SqlScript{QStringList{QStringLiteral("INSERT INTO s VALUES ('e')"), QStringLiteral("GO"),
                                  QStringLiteral("INSERT INTO s VALUES ('f')")}},
            fx->dm().EmptyCommand, true));
        // 'f' had no GO after it and was still run. The rows 'a' and 'b' come from the first call
        // of this test.
        QCOMPARE(values(), (QStringList{"a", "b", "e", "f"}));
    }

    void countersAndProbes() {
        db().exec(
            QStringLiteral("INSERT INTO s VALUES ('x'), ('y'); CREATE OR REPLACE VIEW vs AS SELECT v FROM s;"
                           "CREATE OR REPLACE FUNCTION fs() RETURNS int LANGUAGE sql AS 'SELECT 1'"));
        QCOMPARE(CountEmptyQueryRows(QStringLiteral("SELECT * FROM s")), 2);
        // A query that fails gives -1, which keeps it apart from a query that finds no rows.
        QCOMPARE(CountEmptyQueryRows(QStringLiteral("SELECT * FROM nincs")), -1);
        // The name is matched without regard to case. The second text picks the kind of object:
        // "U" finds a table, "V" a view and "P" a function.
        QVERIFY(DatabaseObjectExists(QStringLiteral("S"), QStringLiteral("U"), db()));
        // The kind must fit too: vs exists, but as a view.
        QVERIFY(!DatabaseObjectExists(QStringLiteral("vs"), QStringLiteral("U"), db()));
        QVERIFY(DatabaseObjectExists(QStringLiteral("VS"), QStringLiteral("V"), db()));
        QVERIFY(DatabaseObjectExists(QStringLiteral("fs"), QStringLiteral("P"), db()));
        QVERIFY(ColumnExists(db(), QStringLiteral("S"), QStringLiteral("V")));
        QVERIFY(!ColumnExists(db(), QStringLiteral("s"), QStringLiteral("w")));
        // A probe never sees another company's table of the same name.
        fx->dm().RendszerConnection.exec(QStringLiteral("CREATE TABLE csak_rendszer (a int)"));
        QVERIFY(!DatabaseObjectExists(QStringLiteral("csak_rendszer"), QStringLiteral("U"), db()));
        QVERIFY(!ColumnExists(db(), QStringLiteral("csak_rendszer"), QStringLiteral("a")));
        // The counterpart to the two checks above: the table does exist when asked for on its own
        // connection, so their negative answers are not due to a failed CREATE.
        QVERIFY(DatabaseObjectExists(QStringLiteral("csak_rendszer"), QStringLiteral("U"),
                                     fx->dm().RendszerConnection));
    }

    void addColumnsAndReseed() {
        db().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS nyelvek (megnevezes varchar(40), "
                                 "kod int GENERATED BY DEFAULT AS IDENTITY)"));
        // Each number is added to the base name, so {2, 3} makes megnevezes2 and megnevezes3.
        AlterTableAddColumns(db(), QStringLiteral("nyelvek"), QStringLiteral("megnevezes"), {2, 3},
                             QStringLiteral("varchar(40)"));
        QVERIFY(ColumnExists(db(), QStringLiteral("nyelvek"), QStringLiteral("megnevezes2")));
        QVERIFY(ColumnExists(db(), QStringLiteral("nyelvek"), QStringLiteral("megnevezes3")));
        // Deleting rows does not turn an identity back: in a new table these two use 1 and 2, and
        // the next row would get 3.
        db().exec(
            QStringLiteral("INSERT INTO nyelvek (megnevezes) VALUES ('a'), ('b'); DELETE FROM nyelvek"));
        // After this the empty table starts again at 1, which the next insert shows.
        ReseedIdentity(fx->dm().EmptyQuery, QStringLiteral("nyelvek"));
        db().exec(QStringLiteral("INSERT INTO nyelvek (megnevezes) VALUES ('c')"));
        QCOMPARE(db().scalar(QStringLiteral("SELECT kod FROM nyelvek")).toInt(), 1);

        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        // Column 3 is already there, so the change fails. The error is shown in a dialog and not
        // raised, and column 4 is not added either.
        AlterTableAddColumns(db(), QStringLiteral("nyelvek"), QStringLiteral("megnevezes"), {3, 4},
                             QStringLiteral("varchar(40)"));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!ColumnExists(db(), QStringLiteral("nyelvek"), QStringLiteral("megnevezes4")));
    }

    // Values enter as text and never change the statement.
    void recordExistsTakesAnyText_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("apostrophe") << QStringLiteral("4'66");
        // Pasted into the statement, this text would make the condition true for each row, and the
        // search for a value that is not stored would succeed.
        QTest::newRow("comment") << QStringLiteral("x' OR 1=1 --");
        QTest::newRow("semicolon") << QStringLiteral("a'; DROP TABLE s; --");
        QTest::newRow("wildcards") << QStringLiteral("%_[");
    }
    void recordExistsTakesAnyText() {
        QFETCH(QString, value);
        // The value is bound as a parameter here too, so s holds exactly this text.
        db().exec(QStringLiteral("INSERT INTO s VALUES (?)"), {value});
        QVERIFY(RecordExists(QStringLiteral("s"), QStringLiteral("v"), value));
        // One character more and nothing is found: the whole value is compared.
        QVERIFY(!RecordExists(QStringLiteral("s"), QStringLiteral("v"), value + QStringLiteral("x")));
        // Still one row with the same text, so none of the values ran as SQL and s was not
        // dropped.
        QCOMPARE(values(), QStringList{value});
        // A table name cannot be bound as a parameter; one that is more than a plain name must
        // raise.
        QVERIFY_THROWS_EXCEPTION(EDbError,
                                 RecordExists(QStringLiteral("s; drop table s"), QStringLiteral("v"), value));
    }

    void lookupFieldValue() {
        db().exec(QStringLiteral("CREATE TABLE IF NOT EXISTS lk (kod int, megnevezes text, megnevezes2 text);"
                                 "DELETE FROM lk; INSERT INTO lk VALUES (7, 'alma', 'apple')"));
        // Starts with a value, so the check below shows that a null key clears the result instead
        // of leaving the 5.
        QVariant v = 5;
        LookupFieldValue(QStringLiteral("lk"), QStringLiteral("kod"), QStringLiteral("megnevezes"), v, true,
                         QVariant());
        QVERIFY(!v.isValid());
        LookupFieldValue(QStringLiteral("lk"), QStringLiteral("kod"), QStringLiteral("megnevezes"), v, true,
                         7);
        QCOMPARE(v.toString(), QStringLiteral("alma"));
        {
            SetCurrentLanguage(QStringLiteral("LAN2"));
            const test::Finally language([] { SetCurrentLanguage(QStringLiteral("LAN1")); });
            // The caller names the base column; under LAN2 the value comes from megnevezes2, which
            // gives "apple" for the same key 7.
            LookupFieldValue(QStringLiteral("lk"), QStringLiteral("kod"), QStringLiteral("megnevezes"), v,
                             true, 7);
        }
        QCOMPARE(v.toString(), QStringLiteral("apple"));
        // No row has key 8: the result is cleared and does not keep "apple" from the lookup
        // before.
        LookupFieldValue(QStringLiteral("lk"), QStringLiteral("kod"), QStringLiteral("megnevezes"), v, false,
                         8);
        QVERIFY(!v.isValid());
    }

    void setConnectionStringValue() {
        const QString cs = QStringLiteral("Provider=QPSQL;Initial Catalog=old;Data Source=srv");
        // Just the text between the equals sign and the next semicolon changes; the other parts
        // and their order stay.
        QCOMPARE(SetConnectionStringValue(cs, QStringLiteral("Initial Catalog"), QStringLiteral("new")),
                 QStringLiteral("Provider=QPSQL;Initial Catalog=new;Data Source=srv"));
        // The last part has no semicolon after it, so its value runs to the end of the string.
        QCOMPARE(SetConnectionStringValue(cs, QStringLiteral("Data Source"), QStringLiteral("x")),
                 QStringLiteral("Provider=QPSQL;Initial Catalog=old;Data Source=x"));
        // A key that is not there is not added: the result is empty, so a caller must check it
        // before connecting with it.
        QCOMPARE(SetConnectionStringValue(cs, QStringLiteral("User ID"), QStringLiteral("x")), QString());
    }
};

CV_TEST_MAIN(TestSqlHelpers)
#include "test_sqlhelpers.moc"
