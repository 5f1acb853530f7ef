// SPDX-License-Identifier: LicenseRef-Corvantis
// The company-database upgrade driver: who may upgrade, when it runs, the attempts and what a failing
// step leaves behind.
#include "UpgradeFixture.h"

#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TCompanyUpgradeDriver.h"
#include "core/upgrade/UpgradeHost.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "platform/MessageService.h"
#include "support/ScopeCleanup.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QScopeGuard>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;
using cv::test::UpgradeFixture;

namespace {

int g_runs = 0;
int g_failures = 0; // attempts that still fail

void countingStep(TUpgradeContext&) {
    ++g_runs;
}

void createsThenFails(TUpgradeContext& c) {
    c.db.Exec(QStringLiteral("CREATE TABLE felig_kesz (a int)"));
    c.db.Exec(QStringLiteral("UPDATE beallit SET ertek = 'elrontva' WHERE cim = 'Proba'"));
    if (g_failures > 0) {
        --g_failures;
        c.db.Exec(QStringLiteral("SELECT nincs_ilyen_oszlop FROM beallit"));
    }
}

// The name of the index whose build fails: the first of the two by name is built on the upgrade's
// own connection, the other on a connection opened beside it.
QString g_failingIndex = QStringLiteral("ix_tartott_hanyados");

// A table large enough to be given room for its update, and two indexes held back for the end of the
// run, the build of one failing on a row (a division by zero).
void holdsAnIndexThatFails(TUpgradeContext& c) {
    c.db.Exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS cv_tartott (kod int PRIMARY KEY, ertek int NOT NULL)"));
    c.db.Exec(
        QStringLiteral("INSERT INTO cv_tartott SELECT n, n FROM generate_series(1, 600) AS n ON CONFLICT "
                       "DO NOTHING; ANALYZE cv_tartott"));
    c.db.Exec(QStringLiteral("UPDATE cv_tartott SET ertek = kod + 1"));
    c.db.CreateIndexAs(QStringLiteral("cv_tartott"), QStringLiteral("ix_tartott_ertek"),
                       QStringLiteral("ON cv_tartott (ertek)"));
    c.db.CreateIndexAs(QStringLiteral("cv_tartott"), g_failingIndex,
                       QStringLiteral("ON cv_tartott ((1000 / (ertek - 301)))"));
}

// A table large enough to be given room for its update, and two indexes held back for the end of the
// run whose builds take more than a second each (their expression waits 3 ms a row).
void holdsSlowIndexes(TUpgradeContext& c) {
    c.db.Exec(
        QStringLiteral("CREATE TABLE IF NOT EXISTS cv_lassu (kod int PRIMARY KEY, ertek int NOT NULL)"));
    c.db.Exec(QStringLiteral("INSERT INTO cv_lassu SELECT n, n FROM generate_series(1, 500) AS n ON CONFLICT "
                             "DO NOTHING; ANALYZE cv_lassu"));
    c.db.Exec(QStringLiteral("UPDATE cv_lassu SET ertek = kod + 1"));
    for (const QString& name : {QStringLiteral("ix_lassu_egy"), QStringLiteral("ix_lassu_ketto")})
        c.db.CreateIndexAs(QStringLiteral("cv_lassu"), name,
                           QStringLiteral("ON cv_lassu ((cv_lassan(ertek)))"));
}

// A table large enough to be given room for its update, and two indexes held back for the end of the
// run; the step after drops the table and makes it anew with statements of its own.
QString g_tableChange;

void holdsIndexesOfATable(TUpgradeContext& c) {
    c.db.Exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS cv_eldobott (kod int PRIMARY KEY, ertek int NOT NULL); INSERT INTO "
        "cv_eldobott SELECT n, n FROM generate_series(1, 600) AS n ON CONFLICT DO NOTHING; ANALYZE "
        "cv_eldobott"));
    c.db.Exec(QStringLiteral("UPDATE cv_eldobott SET ertek = kod + 1"));
    c.db.CreateIndexAs(QStringLiteral("cv_eldobott"), QStringLiteral("ix_eldobott_ertek"),
                       QStringLiteral("ON cv_eldobott (ertek)"));
    c.db.CreateIndex(QStringLiteral("cv_eldobott"), QStringLiteral("ix_eldobott_kod_ertek"),
                     QStringLiteral("kod, ertek"));
}

void changesTheTable(TUpgradeContext& c) {
    c.db.Exec(g_tableChange);
}

// The upgrade's own step that adds the finite-number checks of the document and stock tables.
TUpgradeStep finiteNumberStep() {
    for (const TUpgradeStep& step : CompanyUpgradeSteps())
        if (step.number == 207)
            return step;
    return {207, countingStep};
}

// The ledger's tables without their finite-number checks, the ledger large enough for its tables to
// be read side by side (the ledger on the upgrade's connection, the item table beside it), and the
// server acting on the item table's checks as told (a statement of PL/pgSQL) while this lives.
class LedgerChecksBeside {
public:
    LedgerChecksBeside(DbConnection& company, const QString& action)
        : m_company(company) {
        TUpgradeToolkit::SetBulkRows(0);
        for (const QString& table : {QStringLiteral("konyv"), QStringLiteral("konyv2")}) {
            const QString drops =
                company
                    .scalar(QStringLiteral("SELECT string_agg('DROP CONSTRAINT ' || conname, ', ') FROM "
                                           "pg_constraint WHERE conrelid = ?::regclass AND conname LIKE "
                                           "'ck_veges_%'"),
                            {table})
                    .toString();
            if (!drops.isEmpty())
                company.exec(QStringLiteral("ALTER TABLE %1 %2").arg(table, drops));
        }
        TestEnv::Instance().Admin().exec(
            QStringLiteral("CREATE OR REPLACE FUNCTION public.cv_tetelek_ellenorzese() RETURNS event_trigger "
                           "LANGUAGE plpgsql AS $f$ BEGIN IF current_query() ~* 'alter table konyv2 add "
                           "constraint ck_veges_' THEN %1; END IF; END $f$; DROP EVENT TRIGGER IF EXISTS "
                           "cv_tetelek_ellenorzese; CREATE EVENT TRIGGER cv_tetelek_ellenorzese ON "
                           "ddl_command_start EXECUTE FUNCTION public.cv_tetelek_ellenorzese()")
                .arg(action));
    }
    ~LedgerChecksBeside() {
        TUpgradeToolkit::SetBulkRows(20000);
        TestEnv::Instance().Admin().exec(
            QStringLiteral("DROP EVENT TRIGGER IF EXISTS cv_tetelek_ellenorzese; DROP FUNCTION IF EXISTS "
                           "public.cv_tetelek_ellenorzese()"));
    }
    // The ledger's tables' finite-number checks, each with whether it is validated.
    QString checks() const {
        return m_company
            .scalar(QStringLiteral("SELECT string_agg(conrelid::regclass::text || '.' || conname || ' ' || "
                                   "convalidated, ', ' ORDER BY 1) FROM pg_constraint WHERE conrelid IN "
                                   "('konyv'::regclass, 'konyv2'::regclass) AND conname IN "
                                   "('ck_veges_netto', 'ck_veges_engedmenyszazalek')"))
            .toString();
    }

private:
    DbConnection& m_company;
};

// The sessions that hold the schema's in-use mark: the open connections working in it.
int sessionsInSchema(DbConnection& c) {
    return c
        .scalar(
            QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND "
                           "classid = CAST(? AS oid) AND objid = CAST(hashtext(?) AS oid) AND objsubid = 2"),
            {DbConnection::kSchemaUseLockClass, c.schema()})
        .toInt();
}

const int kProgramBuild = 1000;
QString g_buildDuringUpgrade;

// What step 27 does after its procedures: the company connection is opened again without the check.
void reopens(TUpgradeContext& c) {
    c.dm.UpgradeOnConnect = false;
    c.dm.SetCompanyConnected(false);
    c.dm.SetCompanyConnected(true);
}

void readsTheBuild(TUpgradeContext& c) {
    g_buildDuringUpgrade =
        c.db.Scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'")).toString();
}

// Whether another session could take the company's upgrade lock while the steps run.
bool g_lockFree = true;
void triesTheLock(TUpgradeContext& c) {
    DbConnection other(QStringLiteral("MasikMunkaallomas"));
    other.setParams(c.dm.ADOConnection1.params());
    other.open();
    g_lockFree = other
                     .scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"),
                             {TCompanyUpgradeDriver::kUpgradeLockClass, c.dm.ADOConnection1.schema()})
                     .toBool();
}

// A step that leaves the system connection inside a transaction a statement of it failed.
void breaksTheSystemSession(TUpgradeContext& c) {
    DbConnection& system = c.dm.RendszerConnection;
    system.beginTrans();
    try {
        system.exec(QStringLiteral("SELECT nincs_ilyen_oszlop FROM beallit"));
    } catch (const EDbError&) {
    }
}

// A step whose one statement runs long on the server.
void waitsOnTheServer(TUpgradeContext& c) {
    c.db.Exec(QStringLiteral("SELECT pg_sleep(0.7)"));
}

// The same long statement among others with values, which travel together as one pipeline.
void waitsOnTheServerInAPipeline(TUpgradeContext& c) {
    c.db.ExecAll({{QStringLiteral("SELECT pg_sleep(?)"), {0.7}}, {QStringLiteral("SELECT ?::int"), {1}}});
}

// The progress display of the upgrade; a handler may act on a text when it is shown.
class RecordingProgress : public IUpgradeProgress {
public:
    QStringList captions;
    std::function<void(const QString&)> onCaption;
    void SetSplashCaption(const QString& text) override {
        captions << text;
        if (onCaption)
            onCaption(text);
    }
    QString SplashCaption() const override { return captions.value(captions.size() - 1); }
    QStringList stepLines;
    // The longest time between two step lines shown.
    qint64 longestPauseMs = 0;
    void SetStepProgress(const QString& text, int step, int steps) override {
        stepLines << QStringLiteral("%1 [%2/%3]").arg(text).arg(step).arg(steps);
        if (m_sinceLast.isValid())
            longestPauseMs = std::max(longestPauseMs, m_sinceLast.elapsed());
        m_sinceLast.start();
    }
    void SetPanelText(const QString&) override {}
    void ShowBulkPanel(const QString&, const QString&, const QString&, const QString&) override {}
    bool IsBulkPanelVisible() const override { return false; }
    void ShowWindow() override {}
    void HideWindow() override {}

private:
    QElapsedTimer m_sinceLast;
};

} // namespace

class TestUpgradeDriver : public QObject {
    Q_OBJECT
    std::unique_ptr<UpgradeFixture> fx;

    void useSteps(QList<TUpgradeStep> steps) { fx->upgrade().Company.Steps = std::move(steps); }
    // The upgrade of the next connect with its progress shown on the display; the time it took.
    qint64 upgradeShowing(RecordingProgress& progress) {
        fx->upgrade().Host.Progress = &progress;
        ScriptedDialogs dialogs;
        QElapsedTimer upgrade;
        upgrade.start();
        fx->Reconnect();
        fx->upgrade().Host.Progress = nullptr;
        return upgrade.elapsed();
    }
    // The upgrade of the next connect fails in each of its six attempts, the failing step's number
    // and the server's reason logged each time; the user is told once that the upgrade failed, and
    // the program ends.
    void upgradeFailsEveryAttempt(const QString& step, const QString& reason) {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Az adatbázis frissítése során hiba lépett fel!"));
        QVERIFY(TerminateRequested());
        QVERIFY(!fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->exceptionLog.size(), 6);
        for (const QString& logged : std::as_const(fx->exceptionLog)) {
            QVERIFY2(logged.contains(step), qPrintable(logged));
            QVERIFY2(logged.contains(reason), qPrintable(logged));
        }
    }
    // Step 2 fails in every attempt of an old company's upgrade, which gives up after the sixth.
    void failsStepTwoEveryAttempt() {
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, {2, createsThenFails}});
        g_failures = 100;
        upgradeFailsEveryAttempt(QStringLiteral("2. frissítési lépés"), QStringLiteral("nincs_ilyen_oszlop"));
    }
    // The company in its current form, with its tables, instead of the bare one.
    void useCurrentForm() {
        fx.reset();
        fx = std::make_unique<UpgradeFixture>(QStringLiteral("cv_szamla_teszt_2026"), true);
        fx->upgrade().Host.ProgramBuildNo = [] { return kProgramBuild; };
    }

private slots:
    void init() {
        fx = std::make_unique<UpgradeFixture>();
        fx->upgrade().Host.ProgramBuildNo = [] { return kProgramBuild; };
        g_runs = 0;
        g_failures = 0;
        useSteps({{1, countingStep}});
        fx->dm().ADOConnection1.exec(QStringLiteral("DROP TABLE IF EXISTS felig_kesz"));
        fx->dm().ADOConnection1.exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'Proba'"));
        // A run of a test before that failed in every attempt left where it stood; each test's run
        // begins at the first step.
        fx->dm().ADOConnection1.exec(QStringLiteral("DELETE FROM beallit WHERE cim = ?"),
                                     {TUpgradeResumePoint::Key()});
        fx->dm().ADOConnection1.exec(
            QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Proba', 'eredeti')"));
    }
    void cleanup() { fx.reset(); }

    void refusesAnyOtherUserOnAnOlderDatabase_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("missing") << QString();
        QTest::newRow("zero") << QStringLiteral("0");
        QTest::newRow("older") << QStringLiteral("999");
    }
    void refusesAnyOtherUserOnAnOlderDatabase() {
        QFETCH(QString, stored);
        fx->SetStoredBuild(stored);
        fx->user = QStringLiteral("kovacs");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgCsakRendGazdaFrissithet"));
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("Az adatbázis frissítését csak rendszergazda végezheti el!"));
        QVERIFY(TerminateRequested());
        QVERIFY(!fx->dm().UpgradeSucceeded);
        QCOMPARE(g_runs, 0);
        QCOMPARE(fx->StoredBuild(), stored);
    }

    void leavesCurrentAndNewerDatabasesAlone_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("user");
        QTest::newRow("current, administrator")
            << QString::number(kProgramBuild) << QStringLiteral("RENDSZERGAZDA");
        QTest::newRow("newer, administrator")
            << QString::number(kProgramBuild + 7) << QStringLiteral("rendszergazda");
        QTest::newRow("current, other user") << QString::number(kProgramBuild) << QStringLiteral("kovacs");
        QTest::newRow("newer, other user") << QString::number(kProgramBuild + 7) << QStringLiteral("kovacs");
    }
    void leavesCurrentAndNewerDatabasesAlone() {
        QFETCH(QString, stored);
        QFETCH(QString, user);
        fx->SetStoredBuild(stored);
        fx->user = user;
        ScriptedDialogs dialogs;
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(fx->dm().UpgradeSucceeded);
        QVERIFY(!TerminateRequested());
        QCOMPARE(g_runs, 0);
        QCOMPARE(fx->StoredBuild(), stored);
    }

    void administratorUpgradesAndRecordsTheBuild() {
        fx->SetStoredBuild(QString());
        ScriptedDialogs dialogs;
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(g_runs, 1);
        QVERIFY(fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        QCOMPARE(fx->events, QList<int>{9001});
        QCOMPARE(fx->upgradeRan, 1);
        QVERIFY(fx->exceptionLog.isEmpty());
        // The system schema carries the program's build too.
        QCOMPARE(fx->dm()
                     .RendszerConnection
                     .scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'"))
                     .toString(),
                 QString::number(kProgramBuild));
    }

    // Two administrators open an old company at the same moment: the second one's driver waits while
    // the first one's upgrade holds the company, says why, then finds the build current and changes
    // nothing.
    void aSecondUpgradeWaitsForTheFirstAndThenChangesNothing() {
        fx->SetStoredBuild(QStringLiteral("999"));
        const QString waiting =
            QStringLiteral("Egy másik munkaállomás éppen frissíti az adatbázist. Kérem, várjon...");
        DbConnection first(QStringLiteral("ElsoMunkaallomas"));
        first.setParams(fx->dm().ADOConnection1.params());
        first.open();
        QVERIFY(first
                    .scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"),
                            {TCompanyUpgradeDriver::kUpgradeLockClass, fx->dm().ADOConnection1.schema()})
                    .toBool());
        RecordingProgress progress;
        bool finished = false;
        progress.onCaption = [&](const QString& text) {
            if (text != waiting || finished)
                return;
            // The first workstation ends its upgrade.
            finished = true;
            first.exec(QStringLiteral("UPDATE beallit SET ertek = ? WHERE cim = 'DBBuildNo'"),
                       {QString::number(kProgramBuild)});
            first.close();
        };
        fx->upgrade().Host.Progress = &progress;
        const test::Finally unwatched([this] { fx->upgrade().Host.Progress = nullptr; });
        ScriptedDialogs dialogs;
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(finished);
        QCOMPARE(g_runs, 0);
        QVERIFY(fx->events.isEmpty());
        QVERIFY(fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
    }

    // The user sees the company, the year, the step of the steps with its bar and the time, and sees
    // it again while a long statement of a step runs.
    void theProgressNamesTheStepAndMovesWhileAStatementRuns_data() {
        QTest::addColumn<bool>("pipelined");
        QTest::newRow("one statement") << false;
        QTest::newRow("in a pipeline") << true;
    }
    void theProgressNamesTheStepAndMovesWhileAStatementRuns() {
        QFETCH(bool, pipelined);
        fx->SetStoredBuild(QStringLiteral("999"));
        fx->dm().RendszerConnection.exec(
            QStringLiteral("INSERT INTO evek (cegnev, ev, adatbazis) VALUES ('Próba Kft.', 2026, ?)"),
            {fx->dm().ADOConnection1.schema()});
        const test::Finally removeYear([this] {
            fx->dm().RendszerConnection.exec(QStringLiteral("DELETE FROM evek WHERE cegnev = 'Próba Kft.'"));
        });
        useSteps({{1, countingStep},
                  {5, pipelined ? waitsOnTheServerInAPipeline : waitsOnTheServer},
                  {9, countingStep}});
        RecordingProgress progress;
        fx->upgrade().Host.Progress = &progress;
        ScriptedDialogs dialogs;
        fx->Reconnect();
        fx->upgrade().Host.Progress = nullptr;
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        QVERIFY2(progress.stepLines.contains(
                     QStringLiteral("Próba Kft. (2026): 1. lépés, összesen 3, eltelt idő: 0:00 [1/3]")),
                 qPrintable(progress.stepLines.join(QLatin1Char('\n'))));
        QVERIFY(progress.stepLines.contains(
            QStringLiteral("Próba Kft. (2026): 3. lépés, összesen 3, eltelt idő: 0:00 [3/3]")));
        // The long statement: shown when it began and again while the server ran it.
        QVERIFY2(progress.stepLines.count(
                     QStringLiteral("Próba Kft. (2026): 2. lépés, összesen 3, eltelt idő: 0:00 [2/3]")) >= 3,
                 qPrintable(progress.stepLines.join(QLatin1Char('\n'))));
    }

    // The indexes held back for the end of the run are built side by side: the progress is shown
    // again while they are built, as it is while a step's statement runs.
    void theProgressMovesWhileHeldBackIndexesAreBuilt() {
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, {2, holdsSlowIndexes}});
        TUpgradeToolkit::SetBulkRows(100);
        DbConnection& c = fx->dm().ADOConnection1;
        const test::Finally restore([&] {
            TUpgradeToolkit::SetBulkRows(20000);
            c.exec(QStringLiteral("DROP TABLE IF EXISTS cv_lassu; DROP FUNCTION IF EXISTS cv_lassan(int)"));
        });
        c.exec(QStringLiteral(
            "DROP TABLE IF EXISTS cv_lassu; CREATE OR REPLACE FUNCTION cv_lassan(v int) RETURNS int LANGUAGE "
            "plpgsql IMMUTABLE AS $$BEGIN PERFORM pg_sleep(0.003); RETURN v; END$$"));
        RecordingProgress progress;
        const qint64 elapsed = upgradeShowing(progress);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        // Each build took more than a second; the progress came again within less than one.
        QVERIFY2(elapsed > 1500, qPrintable(QString::number(elapsed)));
        QVERIFY2(progress.longestPauseMs < 800, qPrintable(QString::number(progress.longestPauseMs)));
        QCOMPARE(c.scalar(QStringLiteral("SELECT count(*) FROM pg_index x JOIN pg_class i ON i.oid = "
                                         "x.indexrelid WHERE x.indrelid = 'cv_lassu'::regclass AND "
                                         "i.relname LIKE 'ix_lassu_%' AND x.indpred IS NULL"))
                     .toInt(),
                 2);
    }

    // A later step drops the table whose indexes were held back for the end of the run and makes it
    // anew, with statements of its own: the held-back indexes go with the old table, and the upgrade
    // ends without a failure and without them, the new table keeping its own key alone.
    void indexesHeldBackForATableMadeAnewGoWithTheOldTable() {
        g_tableChange = QStringLiteral(
            "DROP TABLE cv_eldobott; CREATE TABLE cv_eldobott (kod int PRIMARY KEY, ertek int NOT NULL)");
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, {2, holdsIndexesOfATable}, {3, changesTheTable}});
        TUpgradeToolkit::SetBulkRows(100);
        DbConnection& c = fx->dm().ADOConnection1;
        const test::Finally restore([&] {
            TUpgradeToolkit::SetBulkRows(20000);
            c.exec(QStringLiteral("DROP TABLE IF EXISTS cv_eldobott"));
        });
        c.exec(QStringLiteral("DROP TABLE IF EXISTS cv_eldobott"));
        ScriptedDialogs dialogs;
        fx->Reconnect();
        QVERIFY2(fx->dm().UpgradeSucceeded, qPrintable(fx->exceptionLog.join(QLatin1Char('\n'))));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        QCOMPARE(
            c.scalar(QStringLiteral("SELECT coalesce(string_agg(c.relname, ', ' ORDER BY c.relname), '') "
                                    "FROM pg_class c WHERE c.relnamespace = "
                                    "to_regnamespace(current_schema()) AND c.relkind = 'i' AND "
                                    "(c.relname LIKE '%eldobott%' OR c.relname LIKE 'cv\\_built\\_%')"))
                .toString(),
            QStringLiteral("cv_eldobott_pkey"));
    }

    void theUpgradeHoldsTheCompanyWhileItsStepsRun() {
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, triesTheLock}});
        g_lockFree = true;
        ScriptedDialogs dialogs;
        fx->Reconnect();
        QVERIFY(!g_lockFree);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        // Afterwards the company is free again.
        TUpgradeContext ctx(fx->dm(), fx->upgrade().Memok, fx->upgrade().Host);
        triesTheLock(ctx);
        QVERIFY(g_lockFree);
    }

    // Step 27 opens the company connection again in the middle of the upgrade: the company stays held
    // by the upgrade through it, for every step after it.
    void theUpgradeHoldsTheCompanyAcrossTheReopening() {
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, reopens}, {2, triesTheLock}});
        g_lockFree = true;
        ScriptedDialogs dialogs;
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!g_lockFree);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
    }

    // Six failed attempts end the upgrade: another workstation may upgrade the company at once, and
    // the program, still connected, holds nothing of it.
    void aFailedUpgradeLeavesTheCompanyFree() {
        failsStepTwoEveryAttempt();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fx->dm().RendszerConnection.isOpen());
        TUpgradeContext ctx(fx->dm(), fx->upgrade().Memok, fx->upgrade().Host);
        g_lockFree = false;
        triesTheLock(ctx);
        QVERIFY(g_lockFree);
    }

    // A step leaves the system connection in a failed transaction, and the upgrade fails with it: the
    // company is free again after it, and the system connection works.
    void theCompanyIsFreeAlsoAfterTheSystemSessionFailed() {
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, breaksTheSystemSession}});
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QString());
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(dialogs.last().text, QStringLiteral("Az adatbázis frissítése során hiba lépett fel!"));
        QCOMPARE(fx->StoredBuild(), QStringLiteral("999"));
        // The failed upgrade stays failed: the company is not entered.
        QVERIFY(!fx->dm().UpgradeSucceeded);
        TUpgradeContext ctx(fx->dm(), fx->upgrade().Memok, fx->upgrade().Host);
        g_lockFree = false;
        triesTheLock(ctx);
        QVERIFY(g_lockFree);
        QCOMPARE(fx->dm().RendszerConnection.scalar(QStringLiteral("SELECT 'kész'")).toString(),
                 QStringLiteral("kész"));
    }

    void buildNumberThatIsNoNumberFailsTheConnect() {
        fx->SetStoredBuild(QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(ECorvantis, fx->Reconnect());
        QCOMPARE(g_runs, 0);
    }

    void failingStepIsRolledBackAndRetried() {
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, {2, createsThenFails}});
        g_failures = 5;
        ScriptedDialogs dialogs;
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(g_runs, 6);
        QCOMPARE(fx->exceptionLog.size(), 5);
        QVERIFY(fx->exceptionLog.first().contains(QStringLiteral("2. frissítési lépés")));
        QVERIFY(fx->exceptionLog.first().contains(QStringLiteral("nincs_ilyen_oszlop")));
        QVERIFY(fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        QCOMPARE(fx->events, QList<int>{9001});
    }

    void sixFailedAttemptsLeaveTheDatabaseAsItWas() {
        failsStepTwoEveryAttempt();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(fx->events.isEmpty());
        // The failing step's changes are gone and the connection still works.
        DbConnection& c = fx->dm().ADOConnection1;
        QCOMPARE(fx->StoredBuild(), QStringLiteral("999"));
        QCOMPARE(
            c.scalar(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema() AND "
                                    "tablename = 'felig_kesz'"))
                .toInt(),
            0);
        QCOMPARE(c.scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'Proba'")).toString(),
                 QStringLiteral("eredeti"));
        QVERIFY(!c.inTransaction());
    }

    void failingSystemUpgradeLeavesTheCompanyAtItsBuild() {
        fx->SetStoredBuild(QStringLiteral("999"));
        // The system schema is older than the program too, so its upgrade runs; the event-log
        // module's part of it fails.
        fx->dm().RendszerConnection.exec(QStringLiteral("DELETE FROM beallit WHERE cim = 'DBBuildNo'"));
        TUpgradeHost& h = fx->upgrade().Host;
        h.EventLogCreated = [] { return true; };
        h.EventLogRendszerDbKellUpgrade = [](DbConnection&) { return true; };
        h.EventLogUpgradeRendszerDb = [](DbConnection&) {
            throw ECorvantis(MessageText(QStringLiteral("az eseménynapló táblái nem hozhatók létre")));
        };
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_RENDSZER_FRISSITES_HIBA"));
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The administrator learns why the company was not entered.
        QCOMPARE(dialogs.last().text,
                 QStringLiteral("A rendszeradatbázis frissítése nem sikerült, ezért a cég adatbázisa nem "
                                "nyitható meg.\r\n\r\naz eseménynapló táblái nem hozhatók létre"));
        QVERIFY(!fx->dm().UpgradeSucceeded);
        QCOMPARE(g_runs, 0);
        QCOMPARE(fx->StoredBuild(), QStringLiteral("999"));
        QCOMPARE(fx->exceptionLog.size(), 1);
        QVERIFY(fx->dm()
                    .RendszerConnection
                    .scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'"))
                    .isNull());
    }

    void reopeningInTheUpgradeMarksTheDatabaseNotUpgraded() {
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, {27, reopens, true}, {28, readsTheBuild}});
        ScriptedDialogs dialogs;
        fx->Reconnect();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(g_buildDuringUpgrade, QString());
        QVERIFY(fx->dm().UpgradeOnConnect);
        QVERIFY(fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
    }

    void allDatabasesUpgradeConnectsEveryYear() {
        cv::test::TestEnv& env = cv::test::TestEnv::Instance();
        const QString other = QStringLiteral("cv_szamla_alfa_2025");
        env.CreateSchema(other, fx->company().login(), fx->company().password());
        env.Admin().exec(
            QStringLiteral(
                "CREATE TABLE IF NOT EXISTS %1.beallit (cim varchar(50) NOT NULL, ertek varchar(255)); "
                "ALTER TABLE %1.beallit OWNER TO %2")
                .arg(other, fx->company().login()));
        DbConnection& sys = fx->dm().RendszerConnection;
        sys.exec(QStringLiteral("DELETE FROM evek; DELETE FROM cegek"));
        const test::Finally emptied(
            [&sys] { sys.exec(QStringLiteral("DELETE FROM evek; DELETE FROM cegek")); });
        sys.exec(QStringLiteral("INSERT INTO cegek (cegnev) VALUES ('Alfa Kft')"));
        sys.exec(QStringLiteral("INSERT INTO evek (cegnev, ev, adatbazis) VALUES ('Alfa Kft', 2025, ?)"),
                 {other});
        fx->SetStoredBuild(QString::number(kProgramBuild));
        // Hidden companies and years are left out: connecting these would fail.
        sys.exec(QStringLiteral("INSERT INTO cegek (cegnev, lathato) VALUES ('Rejtett Bt', 0)"));
        sys.exec(QStringLiteral(
            "INSERT INTO evek (cegnev, ev, adatbazis, lathato) VALUES "
            "('Rejtett Bt', 2025, 'nincs_ilyen_1', 1), ('Alfa Kft', 2024, 'nincs_ilyen_2', 0)"));
        ScriptedDialogs dialogs;
        // Only the administrator may run it.
        fx->user = QStringLiteral("kovacs");
        dialogs.expect(DialogKind::Error, QStringLiteral("msgCsakRendGazdaFrissithet"));
        fx->upgrade().Company.RunAllDatabasesUpgrade();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        fx->user = QStringLiteral("Rendszergazda");
        // One visible year of a visible company: nothing to ask.
        sys.exec(QStringLiteral("UPDATE evek SET lathato = 0 WHERE cegnev = 'Rejtett Bt'"));
        fx->upgrade().Company.RunAllDatabasesUpgrade();
        QCOMPARE(dialogs.shown().size(), 1);
        sys.exec(QStringLiteral("UPDATE evek SET lathato = 1 WHERE cegnev = 'Rejtett Bt'"));

        sys.exec(QStringLiteral("INSERT INTO evek (cegnev, ev, adatbazis) VALUES ('Alfa Kft', 2026, ?)"),
                 {fx->company().companySchema()});
        fx->SetStoredBuild(QString());
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_OSSZES_DB_FRISSITES")).answer(mrYes);
        dialogs.expect(DialogKind::Information, QStringLiteral("MSG_ADATBAZISOK_FRISSITVE"));
        fx->upgrade().Company.RunAllDatabasesUpgrade();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(g_runs, 2);
        QCOMPARE(
            env.Admin()
                .scalar(QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(other))
                .toString(),
            QString::number(kProgramBuild));
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        // The company that was open before is open again, out of bulk mode.
        QCOMPARE(fx->dm().ADOConnection1.schema(), fx->company().companySchema());
        QVERIFY(!fx->dm().BulkUpgrade);
        QVERIFY(fx->dm().UpgradeCompanyName.isEmpty());
    }

    void aFailingBuildOfAHeldBackIndexFailsTheAttempt_data() {
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QString>("standIns");
        QTest::newRow("built beside the upgrade's connection")
            << QStringLiteral("ix_tartott_hanyados")
            << QStringLiteral("ix_tartott_ertek false, ix_tartott_hanyados false");
        QTest::newRow("built on the upgrade's connection")
            << QStringLiteral("ix_tartott_arany")
            << QStringLiteral("ix_tartott_arany false, ix_tartott_ertek false");
    }

    // The held-back indexes are built side by side at the end of the run: a failing build fails the
    // attempt with the last step's number and the server's reason, the other builds are undone, and
    // the builders' connections are closed; each attempt tries again, also when the build that
    // failed was the upgrade's own connection's.
    void aFailingBuildOfAHeldBackIndexFailsTheAttempt() {
        QFETCH(QString, failing);
        QFETCH(QString, standIns);
        g_failingIndex = failing;
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, {2, holdsAnIndexThatFails}});
        TUpgradeToolkit::SetBulkRows(100);
        DbConnection& c = fx->dm().ADOConnection1;
        const test::Finally restore([&] {
            TUpgradeToolkit::SetBulkRows(20000);
            c.exec(QStringLiteral("DROP TABLE IF EXISTS cv_tartott"));
        });
        c.exec(QStringLiteral("DROP TABLE IF EXISTS cv_tartott"));
        const int sessionsBefore = sessionsInSchema(c);
        upgradeFailsEveryAttempt(QStringLiteral("2. frissítési lépés"), QStringLiteral("division by zero"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(g_runs, 6);
        QCOMPARE(fx->StoredBuild(), QStringLiteral("999"));
        // Both indexes stand as their empty stand-ins (held back for the table), nothing built beside
        // them is left, and the builders' connections have left the schema (they hold its in-use mark
        // no longer).
        QCOMPARE(
            c
                .scalar(QStringLiteral(
                    "SELECT string_agg(c.relname || ' ' || coalesce(pg_get_expr(x.indpred, "
                    "x.indrelid), 'every row'), ', ' ORDER BY c.relname) FROM pg_index x JOIN pg_class c "
                    "ON c.oid = x.indexrelid LEFT JOIN pg_description d ON d.objoid = c.oid AND "
                    "d.classoid = 'pg_class'::regclass WHERE c.relnamespace = "
                    "to_regnamespace(current_schema()) AND ((x.indrelid = 'cv_tartott'::regclass AND "
                    "NOT x.indisprimary) OR starts_with(d.description, 'cv: held back: ON cv_tartott '))"))
                .toString(),
            standIns);
        // A closed connection's server process ends a moment after the close, and its mark goes
        // with it: a builder left open would keep it for good.
        QTRY_COMPARE_WITH_TIMEOUT(sessionsInSchema(c), sessionsBefore, 10000);
        QVERIFY(!c.inTransaction());
    }

    // A large ledger's finite-number checks are added side by side: the progress is shown again
    // while the item table's checks are added beside the upgrade's connection, and the upgrade ends
    // with every check of both tables validated.
    void theProgressMovesWhileTheLedgersChecksAreAddedSideBySide() {
        useCurrentForm();
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, finiteNumberStep()});
        DbConnection& c = fx->dm().ADOConnection1;
        const LedgerChecksBeside beside(c, QStringLiteral("PERFORM pg_sleep(1.5)"));
        RecordingProgress progress;
        const qint64 elapsed = upgradeShowing(progress);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        QVERIFY2(elapsed > 1500, qPrintable(QString::number(elapsed)));
        QVERIFY2(progress.longestPauseMs < 800, qPrintable(QString::number(progress.longestPauseMs)));
        QCOMPARE(beside.checks(),
                 QStringLiteral("konyv.ck_veges_netto true, konyv2.ck_veges_engedmenyszazalek true"));
    }

    // The item table's checks, added beside the upgrade's connection, fail on the server: each
    // attempt fails with step 207's number and the server's reason, the ledger's own checks are
    // undone with the step, and the connection opened beside the upgrade's is closed.
    void aFailureBesideTheUpgradesConnectionFailsTheFiniteNumberStep() {
        useCurrentForm();
        fx->SetStoredBuild(QStringLiteral("999"));
        useSteps({{1, countingStep}, finiteNumberStep()});
        DbConnection& c = fx->dm().ADOConnection1;
        const LedgerChecksBeside beside(
            c, QStringLiteral("RAISE EXCEPTION 'a tételtábla most nem módosítható' USING ERRCODE = '55006'"));
        const int sessionsBefore = sessionsInSchema(c);
        upgradeFailsEveryAttempt(QStringLiteral("207. frissítési lépés"),
                                 QStringLiteral("a tételtábla most nem módosítható"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(fx->StoredBuild(), QStringLiteral("999"));
        QCOMPARE(beside.checks(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(sessionsInSchema(c), sessionsBefore, 10000);
        QVERIFY(!c.inTransaction());
    }

    void stepThatSwallowsAFailureFailsTheAttempt() {
        fx->SetStoredBuild(QStringLiteral("999"));
        // A language column of a table that does not exist cannot be added: the error is shown,
        // nothing is raised, and the attempt counts as failed.
        useSteps({{1, [](TUpgradeContext& c) {
                       ++g_runs;
                       if (g_runs == 1)
                           c.AddLanguageColumns(
                               QStringLiteral("nincs_ilyen_tabla"), QStringLiteral("megnevezes2"), true,
                               QStringLiteral("varchar(30) NULL"), QStringLiteral("megnevezes"));
                   }}});
        ScriptedDialogs dialogs;
        dialogs.allow(QString(), mrOk);
        fx->Reconnect();
        QCOMPARE(g_runs, 2);
        QVERIFY(fx->dm().UpgradeSucceeded);
        QCOMPARE(fx->StoredBuild(), QString::number(kProgramBuild));
        QVERIFY(!fx->dm().ADOConnection1.inTransaction());
    }
};

CV_TEST_MAIN(TestUpgradeDriver)
#include "test_upgradedriver.moc"
