// SPDX-License-Identifier: LicenseRef-Corvantis
// The upgrade toolkit's catalogue probes: every answer after a change is the server's, whoever made
// the change and however it ended, and the probes stay prepared while the steps change definitions.
#include "core/upgrade/UpgradeToolkit.h"
#include "platform/RunInTransaction.h"
#include "support/CompanyFixture.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <functional>
#include <stdexcept>

using namespace cv;
using cv::test::CompanyFixture;

namespace {

// The table the cases change: a character column with an index, a number column under a view.
void createTables(DbConnection& db) {
    // The views go first, since PostgreSQL refuses to drop a table that a view still reads, and
    // all of them in one DROP, so it does not matter that cv_probe_w may read the others.
    // cv_probe_u has to go as well: after the rename case it is the old table and still carries
    // ix_cv_probe_t_nev, so creating that index again would collide. IF EXISTS lets the same
    // statement run when none of this is there.
    db.exec(QStringLiteral("DROP VIEW IF EXISTS cv_probe_w, cv_probe_v, cv_probe_v1, cv_probe_v2; DROP TABLE "
                           "IF EXISTS cv_probe_t, "
                           "cv_probe_u; "
                           "DROP FUNCTION IF EXISTS cv_probe_add()"));
    // The key has no name of its own here, so PostgreSQL calls its index cv_probe_t_pkey. The
    // width of 10 is the starting point the cases move away from, each to a width of its own.
    db.exec(QStringLiteral("CREATE TABLE cv_probe_t (kod int PRIMARY KEY, nev varchar(10), ertek int); "
                           "CREATE INDEX ix_cv_probe_t_nev ON cv_probe_t (nev)"));
}

// Every probe the cases look at, asked once so that the toolkit holds the answers.
void askAll(TUpgradeToolkit& kit) {
    // The answers are dropped on purpose; asking is the point. Right after createTables the table,
    // its column nev, its index and its key are there, while cv_probe_u, cv_probe_v and the column
    // uj are not, so a remembered "no" is put to the test as well as a remembered "yes".
    kit.TableExists(QStringLiteral("cv_probe_t"));
    kit.TableExists(QStringLiteral("cv_probe_u"));
    kit.ViewExists(QStringLiteral("cv_probe_v"));
    kit.Column(QStringLiteral("cv_probe_t"), QStringLiteral("nev"));
    kit.HasColumn(QStringLiteral("cv_probe_t"), QStringLiteral("uj"));
    kit.IndexExists(QStringLiteral("cv_probe_t"), QStringLiteral("ix_cv_probe_t_nev"));
    kit.PrimaryKeyColumns(QStringLiteral("cv_probe_t"));
}

// The type of a relation's column as the server holds it.
QString columnType(DbConnection& db, const char* relation, const char* column) {
    // This reads the catalogue over the connection and not through the toolkit, so it can
    // contradict the toolkit's answer. to_regclass gives NULL for a relation that does not exist,
    // so no row matches and no error is raised. format_type spells the type out in full: a
    // varchar(60) comes back as "character varying(60)", which is why the expected strings are
    // written that way.
    return db
        .scalar(QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = "
                               "to_regclass(?) AND attname = ?"),
                {QString::fromLatin1(relation), QString::fromLatin1(column)})
        .toString();
}

// One change and the check that follows it. The change gets the connection too, so that it can act
// past the toolkit; the check gets the toolkit alone and so judges by its probes. The text is
// shown when the check returns false.
struct Case {
    const char* what;
    std::function<void(DbConnection&, TUpgradeToolkit&)> change;
    std::function<bool(TUpgradeToolkit&)> holds;
};

} // namespace

// Qt Test runs each private slot as a test of its own. Those that use the probe tables call
// createTables first, so none of them depends on what an earlier one left behind.
class TestUpgradeToolkit : public QObject {
    Q_OBJECT

private slots:
    // After any change the probes answer as the server does: a change by the toolkit, by a statement
    // it did not send, by a routine, and one undone by a rollback.
    void probesAnswerAsTheServerAfterEveryChange() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        const QString t = QStringLiteral("cv_probe_t");
        const QList<Case> cases = {
            {"a column added by the toolkit's statement",
             [](DbConnection&, TUpgradeToolkit& kit) {
                 // askAll has already had "no" for uj, so the check fails if that answer outlives
                 // the statement.
                 kit.Exec(QStringLiteral("ALTER TABLE cv_probe_t ADD uj int"));
             },
             [&](TUpgradeToolkit& kit) { return kit.HasColumn(t, QStringLiteral("uj")); }},
            {"a column added by the toolkit, then asked for its type",
             [](DbConnection&, TUpgradeToolkit& kit) {
                 // The table is empty here, and only then does PostgreSQL accept a new NOT NULL
                 // column that has no default. The check wants the default to be empty afterwards
                 // too.
                 kit.AddColumn(QStringLiteral("cv_probe_t"), QStringLiteral("uj"),
                               QStringLiteral("numeric(19,4) NOT NULL"));
             },
             [&](TUpgradeToolkit& kit) {
                 const ColumnInfo uj = kit.Column(t, QStringLiteral("uj"));
                 return kit.HasColumn(t, QStringLiteral("uj")) &&
                        uj.formatType == QLatin1String("numeric(19,4)") && uj.notNull &&
                        uj.defaultExpr.isEmpty();
             }},
            {"a table with its key and an index created by the toolkit",
             [](DbConnection&, TUpgradeToolkit& kit) {
                 // cv_probe_u was asked for and found missing before this, so the table, its
                 // column and both its indexes have to turn up after a "no".
                 kit.CreateTableIfMissing(QStringLiteral("cv_probe_u"),
                                          QStringLiteral("kod int PRIMARY KEY, nev varchar(10)"));
                 kit.CreateIndex(QStringLiteral("cv_probe_u"), QStringLiteral("ix_cv_probe_u_nev"),
                                 QStringLiteral("nev"));
             },
             [&](TUpgradeToolkit& kit) {
                 // The key is declared without a name, so its index is called cv_probe_u_pkey. The
                 // last condition asks for the new index under the other table: an index counts
                 // only for the table it belongs to, not by its name alone.
                 const QString u = QStringLiteral("cv_probe_u");
                 return kit.TableExists(u) && kit.HasColumn(u, QStringLiteral("nev")) &&
                        kit.IndexExists(u, QStringLiteral("cv_probe_u_pkey")) &&
                        kit.IndexExists(u, QStringLiteral("ix_cv_probe_u_nev")) &&
                        !kit.IndexExists(t, QStringLiteral("ix_cv_probe_u_nev"));
             }},
            {"a type and a default changed by the toolkit, with a view that reads the column",
             [](DbConnection& c, TUpgradeToolkit& kit) {
                 // The view is made after the first askAll, so the probes are asked again below.
                 // Otherwise the toolkit would go into the type change with only the answer that
                 // there is no cv_probe_v.
                 c.exec(QStringLiteral("CREATE VIEW cv_probe_v AS SELECT kod, nev FROM cv_probe_t"));
                 askAll(kit);
                 // The view's own column is asked for as well, so that an answer about a relation
                 // the change does not name is out of date afterwards.
                 kit.Column(QStringLiteral("cv_probe_v"), QStringLiteral("nev"));
                 kit.Column(QStringLiteral("cv_probe_t"), QStringLiteral("ertek"));
                 kit.AlterColumn(QStringLiteral("cv_probe_t"), QStringLiteral("nev"),
                                 QStringLiteral("varchar(40)"));
                 kit.SetDefault(QStringLiteral("cv_probe_t"), QStringLiteral("ertek"), QStringLiteral("7"));
             },
             [&](TUpgradeToolkit& kit) {
                 // Both columns started as character varying(10). The view's column follows only
                 // if the view is made again, because a view fixes its column types when it is
                 // created.
                 const QString wider = QStringLiteral("character varying(40)");
                 return kit.Column(t, QStringLiteral("nev")).formatType == wider &&
                        kit.Column(QStringLiteral("cv_probe_v"), QStringLiteral("nev")).formatType == wider &&
                        kit.ViewExists(QStringLiteral("cv_probe_v")) &&
                        kit.Column(t, QStringLiteral("ertek")).defaultExpr == QLatin1String("7");
             }},
            {"a type changed by a statement the toolkit did not send",
             [](DbConnection& c, TUpgradeToolkit&) {
                 // This goes over the connection directly and no method of the toolkit takes part,
                 // yet the width of 10 it was told before must not come back.
                 c.exec(QStringLiteral("ALTER TABLE cv_probe_t ALTER COLUMN nev TYPE varchar(30)"));
             },
             [&](TUpgradeToolkit& kit) {
                 return kit.Column(t, QStringLiteral("nev")).formatType ==
                        QLatin1String("character varying(30)");
             }},
            {"a table brought to its shape by the toolkit",
             [](DbConnection&, TUpgradeToolkit& kit) {
                 // The table that exists differs from this shape in three ways: nev is 10 wide and
                 // not 20, uj is missing, and the key's constraint has the server's name and not
                 // pk_cv_probe_t.
                 kit.EnsureTable(
                     QStringLiteral("cv_probe_t"),
                     QStringLiteral("kod int NOT NULL, nev varchar(20), ertek int, uj int DEFAULT 3, "
                                    "CONSTRAINT pk_cv_probe_t PRIMARY KEY (kod)"));
             },
             [&](TUpgradeToolkit& kit) {
                 return kit.Column(t, QStringLiteral("nev")).formatType ==
                            QLatin1String("character varying(20)") &&
                        kit.Column(t, QStringLiteral("uj")).defaultExpr == QLatin1String("3") &&
                        !kit.TableExists(QStringLiteral("cv_shape_cv_probe_t"));
             }},
            {"an index dropped by a statement that names only the index",
             [](DbConnection&, TUpgradeToolkit& kit) {
                 // The statement does not say which table the index belongs to, while IndexExists
                 // is asked by table and index, so the text alone does not tell which answer has
                 // gone out of date.
                 kit.Exec(QStringLiteral("DROP INDEX ix_cv_probe_t_nev"));
             },
             [&](TUpgradeToolkit& kit) { return !kit.IndexExists(t, QStringLiteral("ix_cv_probe_t_nev")); }},
            {"a table renamed",
             [](DbConnection&, TUpgradeToolkit& kit) {
                 kit.Exec(QStringLiteral("ALTER TABLE cv_probe_t RENAME TO cv_probe_u"));
             },
             [&](TUpgradeToolkit& kit) {
                 // Two answers change places: cv_probe_t goes from present to missing and
                 // cv_probe_u from missing to present. The key moves along with the table and is
                 // still kod.
                 return !kit.TableExists(t) && kit.TableExists(QStringLiteral("cv_probe_u")) &&
                        kit.PrimaryKeyColumns(QStringLiteral("cv_probe_u")) ==
                            QStringList{QStringLiteral("kod")};
             }},
            {"a column added by a routine the toolkit's statement calls",
             [](DbConnection& c, TUpgradeToolkit& kit) {
                 // The routine puts its ALTER TABLE together from pieces at run time. The
                 // statement sent later is only a SELECT of the function, and its text names
                 // neither the table nor the column.
                 c.exec(
                     QStringLiteral("CREATE FUNCTION cv_probe_add() RETURNS int LANGUAGE plpgsql AS $$ BEGIN "
                                    "EXECUTE 'ALTER TABLE cv_probe_t ADD ' || 'uj int'; RETURN 1; END $$"));
                 // Creating the function changes the catalogue too, so the probes are asked again
                 // to have fresh answers in place just before the call.
                 askAll(kit);
                 kit.HasColumn(QStringLiteral("cv_probe_t"), QStringLiteral("uj"));
                 kit.Scalar(QStringLiteral("SELECT cv_probe_add()"));
             },
             [&](TUpgradeToolkit& kit) { return kit.HasColumn(t, QStringLiteral("uj")); }},
            {"a column added inside a savepoint rolled back",
             [](DbConnection& c, TUpgradeToolkit& kit) {
                 c.beginTrans();
                 {
                     Savepoint sp(c);
                     kit.AddColumn(QStringLiteral("cv_probe_t"), QStringLiteral("uj"), QStringLiteral("int"));
                     // Asked while uj exists, so the toolkit has "yes" for a column that the
                     // rollback on the next line takes away. The commit further down then ends a
                     // transaction in which nothing of the column is left.
                     askAll(kit);
                     sp.rollback();
                 }
                 c.commitTrans();
             },
             [&](TUpgradeToolkit& kit) { return !kit.HasColumn(t, QStringLiteral("uj")); }},
            {"a column added by a step that failed",
             [](DbConnection& c, TUpgradeToolkit& kit) {
                 kit.StepStarted();
                 try {
                     RunInTransaction(c, [&] {
                         kit.AddColumn(QStringLiteral("cv_probe_t"), QStringLiteral("uj"),
                                       QStringLiteral("int"));
                         // As in the savepoint case, the answers are taken while uj is there. The
                         // exception then ends the transaction, and StepEnded(false) is called
                         // only after that.
                         askAll(kit);
                         throw std::runtime_error("the step fails");
                     });
                 } catch (const std::runtime_error&) {
                 }
                 kit.StepEnded(false);
             },
             [&](TUpgradeToolkit& kit) { return !kit.HasColumn(t, QStringLiteral("uj")); }},
        };
        // Each case starts from new tables and a new toolkit, so no answer carries over. The
        // askAll before the change is what gives a case its force: without it the toolkit would be
        // asked for the first time afterwards and could hardly be wrong. QVERIFY2 leaves the
        // function at the first failure, so the cases after it do not run.
        for (const Case& c : cases) {
            createTables(db);
            TUpgradeToolkit kit(db);
            askAll(kit);
            c.change(db, kit);
            QVERIFY2(c.holds(kit), c.what);
        }
    }

    // A type change re-creates the views that read the column as they stand then: one made after the
    // toolkit last looked comes back, one dropped meanwhile stays away.
    void aTypeChangeFindsTheViewsAsTheyStand() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        const QString t = QStringLiteral("cv_probe_t");
        const QString v = QStringLiteral("cv_probe_v");
        createTables(db);
        TUpgradeToolkit kit(db);
        // No view reads the column yet, so this first change lets the toolkit look and find none.
        kit.AlterColumn(t, QStringLiteral("ertek"), QStringLiteral("bigint"));
        db.exec(QStringLiteral("CREATE VIEW cv_probe_v AS SELECT kod, ertek FROM cv_probe_t"));
        // PostgreSQL refuses to change the type of a column that a view reads. Going by the
        // earlier look, which found no view, would make this statement fail.
        kit.AlterColumn(t, QStringLiteral("ertek"), QStringLiteral("numeric(19,4)"));
        QVERIFY(kit.ViewExists(v));
        QCOMPARE(columnType(db, "cv_probe_v", "ertek"), QStringLiteral("numeric(19,4)"));
        kit.Exec(QStringLiteral("DROP VIEW cv_probe_v"));
        kit.AlterColumn(t, QStringLiteral("ertek"), QStringLiteral("double precision"));
        QVERIFY(!kit.ViewExists(v));
        // The server is asked as well, because the toolkit's "no" above would also be given if it
        // had brought the view back without knowing it.
        QCOMPARE(
            db.scalar(QStringLiteral("SELECT count(*) FROM pg_class WHERE relname = 'cv_probe_v'")).toInt(),
            0);
        // A view made by a statement the toolkit sent for a step, over a view of the table, after
        // the toolkit last looked: both come back over the wider column.
        kit.AlterColumn(t, QStringLiteral("nev"), QStringLiteral("varchar(50)"));
        // cv_probe_w reads nev only by way of cv_probe_v, so it does not depend on the table
        // directly. It has to be dropped before cv_probe_v and created after it.
        kit.Exec(QStringLiteral("CREATE VIEW cv_probe_v AS SELECT kod, nev FROM cv_probe_t; "
                                "CREATE VIEW cv_probe_w AS SELECT nev FROM cv_probe_v"));
        kit.AlterColumn(t, QStringLiteral("nev"), QStringLiteral("varchar(60)"));
        QVERIFY(kit.ViewExists(v));
        QCOMPARE(columnType(db, "cv_probe_w", "nev"), QStringLiteral("character varying(60)"));
    }

    // Several columns given one type at once: each that has another type takes it with its values as
    // a change of that column alone gives them, one that has it already or that the table lacks is
    // passed over, and the views that read them come back over the new type.
    void severalColumnsTakeOneType() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        createTables(db);
        // The three columns differ in what the change has to keep: ar1 may be NULL, ar2 is NOT
        // NULL with a default, and ar3 already has the target type. Each of the two altered
        // columns is read by a view of its own.
        db.exec(QStringLiteral(
            "ALTER TABLE cv_probe_t ADD ar1 real, ADD ar2 real NOT NULL DEFAULT 0, ADD ar3 double precision; "
            "INSERT INTO cv_probe_t (kod, ar1, ar2, ar3) VALUES (1, 1.1, 2.7, 3.3), (2, NULL, 0.1, NULL); "
            "CREATE VIEW cv_probe_v AS SELECT kod, ar1, ar3 FROM cv_probe_t; "
            "CREATE VIEW cv_probe_w AS SELECT ar2 FROM cv_probe_t"));
        TUpgradeToolkit kit(db);
        // Asked before the change so that the toolkit has "real" for ar1, which the loop below
        // must no longer get.
        QCOMPARE(kit.Column(QStringLiteral("cv_probe_t"), QStringLiteral("ar1")).formatType,
                 QStringLiteral("real"));
        kit.AlterColumnTypes(
            QStringLiteral("cv_probe_t"),
            {QStringLiteral("ar1"), QStringLiteral("ar2"), QStringLiteral("ar3"), QStringLiteral("nincs")},
            QStringLiteral("double precision"));
        for (const char* column : {"ar1", "ar2", "ar3"}) {
            QCOMPARE(columnType(db, "cv_probe_t", column), QStringLiteral("double precision"));
            QCOMPARE(kit.Column(QStringLiteral("cv_probe_t"), QString::fromLatin1(column)).formatType,
                     QStringLiteral("double precision"));
        }
        QCOMPARE(columnType(db, "cv_probe_v", "ar1"), QStringLiteral("double precision"));
        QCOMPARE(columnType(db, "cv_probe_w", "ar2"), QStringLiteral("double precision"));
        QVERIFY(kit.ViewExists(QStringLiteral("cv_probe_v")));
        // The expected values pass through real first, because a stored real is widened as it is:
        // 1.1 becomes about 1.10000002384 in double precision, not 1.1. ar3 was double precision
        // all along and must still be 3.3. IS NOT DISTINCT FROM lets the NULLs of the second row
        // count as equal; ar2 cannot be NULL, so a plain comparison will do. With no rows joined,
        // bool_and gives NULL and the check fails.
        QVERIFY(
            db.scalar(QStringLiteral(
                          "SELECT bool_and(t.ar1 IS NOT DISTINCT FROM CAST(CAST(o.ar1 AS real) AS double "
                          "precision) AND t.ar2 = CAST(CAST(o.ar2 AS real) AS double precision) AND t.ar3 IS "
                          "NOT DISTINCT FROM o.ar3) FROM cv_probe_t t JOIN (VALUES (1, 1.1, 2.7, "
                          "3.3::double precision), (2, NULL, 0.1, NULL)) AS o(kod, ar1, ar2, ar3) ON o.kod = "
                          "t.kod"))
                .toBool());
        QVERIFY(!kit.HasColumn(QStringLiteral("cv_probe_t"), QStringLiteral("nincs")));
    }

    // Columns read by views of their own and by a view over both of those: every view is made again,
    // the one over both after both.
    void severalColumnsTakeOneTypeUnderAViewOverTheirViews() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        createTables(db);
        db.exec(QStringLiteral(
            "ALTER TABLE cv_probe_t ADD ar1 real, ADD ar2 real; "
            "INSERT INTO cv_probe_t (kod, ar1, ar2) VALUES (1, 1.5, 2.5); "
            "CREATE VIEW cv_probe_v1 AS SELECT kod, ar1 FROM cv_probe_t; "
            "CREATE VIEW cv_probe_v2 AS SELECT kod, ar2 FROM cv_probe_t; "
            "CREATE VIEW cv_probe_w AS SELECT v1.kod, v1.ar1, v2.ar2 FROM cv_probe_v1 v1 JOIN cv_probe_v2 v2 "
            "ON v2.kod = v1.kod"));
        TUpgradeToolkit kit(db);
        // cv_probe_w is reached through ar1 and again through ar2, yet it can be created only
        // once, and only when both views under it are back.
        kit.AlterColumnTypes(QStringLiteral("cv_probe_t"), {QStringLiteral("ar1"), QStringLiteral("ar2")},
                             QStringLiteral("double precision"));
        for (const char* view : {"cv_probe_v1", "cv_probe_v2", "cv_probe_w"})
            QVERIFY(kit.ViewExists(QString::fromLatin1(view)));
        QCOMPARE(columnType(db, "cv_probe_w", "ar1"), QStringLiteral("double precision"));
        QCOMPARE(columnType(db, "cv_probe_w", "ar2"), QStringLiteral("double precision"));
        // 1.5 and 2.5 are exact in real and in double precision alike, so the widening adds
        // nothing to the sum.
        QCOMPARE(db.scalar(QStringLiteral("SELECT ar1 + ar2 FROM cv_probe_w WHERE kod = 1")).toDouble(), 4.0);
    }

    // The column probe is prepared once and serves on after a change of the table, with the
    // table's new form.
    void theColumnProbeStaysPreparedAcrossChanges() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        createTables(db);
        TUpgradeToolkit kit(db);
        const QString t = QStringLiteral("cv_probe_t");
        // pg_prepared_statements shows only the statements of its own session, so this must run on
        // the toolkit's connection. The pattern is the beginning of the column probe's text, and
        // the two have to be changed together. This query starts with other words, so it cannot
        // find itself.
        const QString probe =
            QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE "
                           "'SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull%'");
        QCOMPARE(kit.Column(t, QStringLiteral("nev")).formatType, QStringLiteral("character varying(10)"));
        const QString prepared = db.scalar(probe).toString();
        // Without this, two empty names would compare equal at the end and the test would pass
        // with nothing prepared.
        QVERIFY(!prepared.isEmpty());
        kit.AlterColumn(t, QStringLiteral("nev"), QStringLiteral("varchar(40)"));
        kit.Exec(QStringLiteral("ALTER TABLE cv_probe_t ADD uj int"));
        QCOMPARE(kit.Column(t, QStringLiteral("nev")).formatType, QStringLiteral("character varying(40)"));
        QVERIFY(kit.HasColumn(t, QStringLiteral("uj")));
        QCOMPARE(db.scalar(probe).toString(), prepared);
    }

    // A fill that waits in a fold runs before a statement that names the column it writes, however
    // the statement writes the name: each statement reads the filled rows.
    void aStatementNamingAWaitingFillSeesTheFilledRows() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        // Each statement sums the filled column, but writes its name differently: in capitals,
        // which the server folds to lower case; behind an alias; in quotes with no space after
        // them; after the longer name ertek2, where a search that stops at the first hit goes
        // wrong; and inside a subquery with a comment at the end. In the fourth the other terms
        // cancel out, so the sum is the same.
        const QStringList statements = {
            QStringLiteral("SELECT sum(ERTEK) FROM cv_probe_t"),
            QStringLiteral("SELECT sum(t.ertek) FROM cv_probe_t t"),
            QStringLiteral("SELECT sum(\"ertek\")FROM cv_probe_t"),
            QStringLiteral(
                "SELECT sum(kod) + 0 * sum(ertek2) + sum(ertek) - sum(kod) FROM (SELECT kod, ertek, "
                "ertek AS ertek2 FROM cv_probe_t) q"),
            QStringLiteral("SELECT sum(v) FROM (SELECT ertek AS v FROM cv_probe_t) q -- ertek"),
        };
        // The limit is static, so it holds for every toolkit in the process and has to be put
        // back. A guard does it because QVERIFY2 returns from the middle of the loop on a failure.
        TUpgradeToolkit::SetBulkRows(100);
        const auto restore = qScopeGuard([] { TUpgradeToolkit::SetBulkRows(20000); });
        for (const QString& statement : statements) {
            createTables(db);
            // ertek is 0 in all 500 rows, so the fill's condition takes every row. ANALYZE puts
            // the row count into the catalogue, where a table just filled would not have it yet.
            db.exec(QStringLiteral("INSERT INTO cv_probe_t (kod, nev, ertek) SELECT n, 'N' || n, 0 FROM "
                                   "generate_series(1, 500) AS n; ANALYZE cv_probe_t"));
            TUpgradeToolkit kit(db);
            QVariant sum;
            RunInTransaction(db, [&] {
                kit.BeginFold();
                kit.Fill(QStringLiteral("cv_probe_t"), {{QStringLiteral("ertek"), QStringLiteral("kod * 2")}},
                         QStringLiteral("ertek = 0"));
                // Read before EndFold, so closing the fold cannot be what makes it right. If the
                // fill were still waiting, the sum would be 0.
                sum = kit.Scalar(statement);
                kit.EndFold();
            });
            // The fill writes kod * 2, so the sum is 2 * (1 + ... + 500) = 2 * 125250 = 250500. It
            // is checked out here because inside the lambda a failing QVERIFY2 would return from
            // the lambda only.
            QVERIFY2(sum.toLongLong() == 250500, qPrintable(statement));
        }
    }

    // An update of a table given room runs as the step wrote it, also with a comment at its end, and
    // leaves the transaction's settings as they were.
    void anUpdateOfATableGivenRoomRunsAsWritten() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        createTables(db);
        db.exec(QStringLiteral("INSERT INTO cv_probe_t (kod, nev, ertek) SELECT n, 'N' || n, 0 FROM "
                               "generate_series(1, 500) AS n; ANALYZE cv_probe_t"));
        TUpgradeToolkit::SetBulkRows(100);
        QString jit;
        try {
            TUpgradeToolkit kit(db);
            RunInTransaction(db, [&] {
                // Anything added to this text on the same line would become part of the comment.
                // The next update carries a bound value instead, and each row goes through both:
                // the row with kod 1 goes from 0 to 1 and then to 2.
                kit.Exec(QStringLiteral("UPDATE cv_probe_t SET ertek = kod -- the row's own number"));
                kit.Exec(QStringLiteral("UPDATE cv_probe_t SET ertek = ertek + ?"), {1});
                // Read inside the transaction, since a setting made for the transaction alone
                // would be gone once it ends.
                jit = db.scalar(QStringLiteral("SHOW jit")).toString();
            });
        } catch (...) {
            TUpgradeToolkit::SetBulkRows(20000);
            throw;
        }
        // Put back before the checks, because a failing QCOMPARE returns at once. The catch block
        // does the same for an exception.
        TUpgradeToolkit::SetBulkRows(20000);
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM cv_probe_t WHERE ertek = kod + 1")).toInt(),
                 500);
        // createTables sets no storage options, so this one comes from the updates. A fillfactor
        // of 40 leaves the rest of each page free for new versions of its rows.
        QCOMPARE(db.scalar(QStringLiteral("SELECT array_to_string(reloptions, ',') FROM pg_class WHERE oid = "
                                          "'cv_probe_t'::regclass"))
                     .toString(),
                 QStringLiteral("fillfactor=40"));
        // The expected value is fixed and not read beforehand, so the test relies on a connection
        // that runs with jit off.
        QCOMPARE(jit, QStringLiteral("off"));
    }

    // A value rounded in double precision comes out as the server's own rounding through a decimal
    // number gives it, to the bit: the values a double cannot hold exactly, halves, zero of either
    // sign, the largest and smallest values, those that are not finite or missing, decimals outside
    // the quick way's range, and a sweep of quotients and products, also one unit of the last place
    // beside them, at 0-6 decimals.
    void aValueRoundedInDoublePrecisionIsTheServersRounding() {
        CompanyFixture fx;
        DbConnection& db = fx.dm().ADOConnection1;
        // Builds an SQL condition that sets the toolkit's expression against the server's
        // rounding. Both are compared as text because = takes -0 and 0 for equal and the text does
        // not; a numeric has no negative zero, so '-0' must come out as 0. IS NOT DISTINCT FROM
        // makes two NULLs agree. An example: the double nearest 1.005 lies a little below it, but
        // its cast to numeric gives 1.005, so two decimals give 1.01 and not 1.
        const auto same = [](const QString& value, const QString& decimals) {
            return QStringLiteral("(%1)::text IS NOT DISTINCT FROM (round((%2)::numeric, %3)::double "
                                  "precision)::text")
                .arg(TUpgradeToolkit::RoundedTo(value, decimals), value, decimals);
        };
        // clang-format off
        const QList<QPair<QString, QString>> cases = {
            {"1.005", "2"}, {"2.675", "2"}, {"0.285", "2"}, {"2.5", "0"}, {"-2.5", "0"}, {"0.5", "0"},
            {"0.1 + 0.2", "2"}, {"'-0'", "2"}, {"0", "NULL"}, {"3.25", "NULL"}, {"NULL", "2"},
            {"'NaN'", "2"}, {"'Infinity'", "0"}, {"'-Infinity'", "3"}, {"1e305", "6"}, {"1e15", "0"},
            {"123456789012345678", "0"}, {"999999999.995", "2"}, {"999999999.9999999", "6"},
            {"123456789.125", "2"}, {"5e-324", "2"}, {"12.345", "-1"}, {"12.34", "7"},
            {"1.23456789", "6"}, {"0.1", "1"}, {"7", "0"}};
        // clang-format on
        for (const auto& [value, decimals] : cases) {
            // The casts matter: a bare 1.005 is a numeric in SQL and would never be a double, and
            // a bare NULL has no type. '-0' is quoted in the list because an unquoted -0 is the
            // integer 0 and loses its sign.
            const QString v = QStringLiteral("CAST(%1 AS double precision)").arg(value);
            const QString d = QStringLiteral("CAST(%1 AS integer)").arg(decimals);
            QVERIFY2(db.scalar(QStringLiteral("SELECT ") + same(v, d)).toBool(),
                     qPrintable(value + QStringLiteral(" to ") + decimals));
        }
        // The query counts the disagreements over 2000 numbers, 7 quotients and products, 5
        // factors and 7 counts of decimals, 490000 values in all. The second and third factors are
        // the doubles next to 1 on either side, which shift a value by about its last bit, where a
        // rounding by halves is most easily wrong.
        const QString sweep = QStringLiteral(
            "SELECT count(*) FILTER (WHERE NOT (%1)) FROM generate_series(1, 2000) n, LATERAL (VALUES "
            "(n::float8 / 100), (n::float8 / 1000), (n::float8 * 0.01), (n::float8 / 7), (n::float8 * 1.1), "
            "(n::float8 * 0.05), (-n::float8 / 100)) a(q), (VALUES (1::float8), (1 + 2.220446049250313e-16), "
            "(1 - 1.1102230246251565e-16), (1e6), (1e9 + 0.5)) b(f), LATERAL (VALUES (q * f)) v(x), "
            "generate_series(0, 6) d");
        QCOMPARE(db.scalar(sweep.arg(same(QStringLiteral("v.x"), QStringLiteral("d")))).toInt(), 0);
    }
};

// The class with Q_OBJECT is declared in this source file, so moc's output has to be included
// here, after the class.
CV_TEST_MAIN(TestUpgradeToolkit)
#include "test_upgradetoolkit.moc"
