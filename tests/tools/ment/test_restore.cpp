// SPDX-License-Identifier: LicenseRef-Corvantis
// The restore with the server's own restore program and client: sets staged and swapped in with the
// installation's owner and grants, into their years, into a new year, into another company, and the
// first restore after a reinstallation; the sessions that hold a target; a failure or a cancel
// leaves the installation as it was.
#include "MentFixture.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/ment/BackupManifest.h"
#include "tools/ment/MentTexts.h"
#include "tools/ment/RestoreSource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QUuid>

using namespace cv;
using namespace cv::ment;
using namespace cv::test;

namespace {

// Rows a test can recognise, in the settings table of a company year and in its ledger.
void mark(DbConnection& c, const QString& schema, const QString& text) {
    c.exec(QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('Jel', ?)").arg(schema), {text});
}

QString markOf(DbConnection& c, const QString& schema) {
    return c
        .scalar(
            QStringLiteral("SELECT string_agg(ertek, ',' ORDER BY ertek) FROM %1.beallit WHERE cim = 'Jel'")
                .arg(schema))
        .toString();
}

QStringList years(DbConnection& c, const QString& system) {
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT cegnev || ' ' || ev || ' ' || adatbazis FROM %1.evek ORDER BY 1").arg(system));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

// Rows that the dump program cannot pack much, so that the company's set fills several segments.
void fillUnpackable(DbConnection& su, const QString& schema) {
    su.exec(QStringLiteral("INSERT INTO %1.beallit (cim, ertek) SELECT 'Sor' || g, md5(random()::text) || "
                           "md5(random()::text) || md5(random()::text) FROM generate_series(1, 6000) g")
                .arg(schema));
}

RestoreOutcome restore(RestoreRequest request, QList<MessageText>* reported = nullptr,
                       const std::function<void(RestoreRun&)>& setUp = {}) {
    RestoreRun run(std::move(request));
    run.ReportMessage = [reported](const MessageText& m) {
        if (reported)
            reported->append(m);
    };
    if (setUp)
        setUp(run);
    return run.Run();
}

} // namespace

class TestRestore : public QObject {
    Q_OBJECT

private slots:
    // Two companies, one with two years, backed up; rows changed and a year deleted; restored: the
    // rows are those of the backup, the deleted year is back as a new year, and the restored schemas
    // are the installation's own as a created company's are.
    void restoresTheCompaniesWithTheInstallationsOwnerAndGrants() {
        MentFixture fx(QStringLiteral("r"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa25 = fx.AddYear(QStringLiteral("Alfa Kft"), 2025);
        const QString alfa26 = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString beta = fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        mark(su, alfa25, QStringLiteral("alfa25"));
        mark(su, alfa26, QStringLiteral("alfa26"));
        mark(su, beta, QStringLiteral("beta"));
        // One year of this build (its routines are the program's), the others older.
        su.exec(QStringLiteral("INSERT INTO %1.beallit (cim, ertek) VALUES ('DBBuildNo', ?)").arg(alfa25),
                {QString::number(build::Version().build)});
        su.exec(QStringLiteral(
                    "INSERT INTO %1.konyv (bizonylatszam, afakod, datum, arukod, forras, cel, mennyiseg, "
                    "mozgaskod, egysegar, beszerzesiar, rontott, brutto) VALUES ('1/2025', '27', "
                    "'2025-03-01', 7, 0, 1, 5, 'B', 100, 100, 0, 0)")
                    .arg(alfa25));
        const BackupOutcome backup =
            fx.Backup({QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt")}, QStringLiteral("mentes-r"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QStringList before = fx.Snapshot();

        su.exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'kesobbi' WHERE cim = 'Jel'").arg(alfa25));
        su.exec(QStringLiteral("DELETE FROM %1.beallit WHERE cim = 'Jel'").arg(beta));
        fx.lifecycle().lifecycle().DeleteYear(QStringLiteral("Alfa Kft"), 2026, QString());
        QVERIFY(!fx.lifecycle().SchemaExists(alfa26));

        QList<MessageText> reported;
        const RestoreOutcome outcome =
            restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft"), QStringLiteral("Béta Bt")}),
                    &reported);
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QCOMPARE(reported.size(), 0);
        QCOMPARE(markOf(su, alfa25), QStringLiteral("alfa25"));
        QCOMPARE(markOf(su, alfa26), QStringLiteral("alfa26"));
        QCOMPARE(markOf(su, beta), QStringLiteral("beta"));
        QCOMPARE(fx.Snapshot(), before);
        QCOMPARE(years(su, fx.systemSchema()), (QStringList{QStringLiteral("Alfa Kft 2025 ") + alfa25,
                                                            QStringLiteral("Alfa Kft 2026 ") + alfa26,
                                                            QStringLiteral("Béta Bt 2026 ") + beta}));
        QCOMPARE(fx.lifecycle()
                     .Scalar(QStringLiteral("SELECT evekszama FROM %1.cegek WHERE cegnev = 'Alfa Kft'")
                                 .arg(fx.systemSchema()))
                     .toInt(),
                 2);

        // Everything belongs to the owner role; nobody but the installation's roles reaches it.
        const QString owner = gatekeeper::OwnerRole(fx.prefix());
        for (const QString& schema : {alfa25, alfa26, beta}) {
            QCOMPARE(
                fx.lifecycle()
                    .Scalar(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                           "c.relnamespace WHERE n.nspname = ? AND c.relowner <> ?::regrole"),
                            {schema, owner})
                    .toInt(),
                0);
            QCOMPARE(
                fx.lifecycle()
                    .Scalar(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = "
                                           "p.pronamespace WHERE n.nspname = ? AND p.proowner <> ?::regrole"),
                            {schema, owner})
                    .toInt(),
                0);
            QCOMPARE(fx.lifecycle()
                         .Scalar(QStringLiteral(
                                     "SELECT nspowner::regrole::text FROM pg_namespace WHERE nspname = ?"),
                                 {schema})
                         .toString(),
                     owner);
            QVERIFY(
                !fx.lifecycle()
                     .Scalar(QStringLiteral("SELECT has_schema_privilege('public', ?, 'USAGE')"), {schema})
                     .toBool());
            // The restore's role, which loaded the rows, keeps no right on them.
            const QString restorer = gatekeeper::RestoreRole(fx.prefix());
            QVERIFY(
                !fx.lifecycle()
                     .Scalar(QStringLiteral("SELECT has_schema_privilege(?, ?, 'USAGE')"), {restorer, schema})
                     .toBool());
            QCOMPARE(
                fx.lifecycle()
                    .Scalar(QStringLiteral(
                                "SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                "c.relnamespace CROSS JOIN LATERAL aclexplode(c.relacl) a WHERE n.nspname = "
                                "? AND a.grantee = ?::regrole"),
                            {schema, restorer})
                    .toInt(),
                0);
        }
        // The ordinary login reads and writes, but changes no definitions.
        auto user = fx.lifecycle().OpenAsUser(alfa26);
        user->exec(QStringLiteral("INSERT INTO beallit (cim, ertek) VALUES ('Uj', 'sor')"));
        QCOMPARE(user->scalar(QStringLiteral("SELECT count(*) FROM beallit WHERE cim = 'Jel'")).toInt(), 1);
        QVERIFY(RefusedForWantOfRights(*user, QStringLiteral("CREATE TABLE sajat (x int)")));
        QVERIFY(RefusedForWantOfRights(*user, QStringLiteral("DROP TABLE beallit")));
        QVERIFY(
            RefusedForWantOfRights(*user, QStringLiteral("INSERT INTO engedelyek (uid, engedely) VALUES "
                                                         "('{00000000-0000-0000-0000-000000000001}', 'X')")));
        // The stock routines read their own schema, also called from another company's connection.
        auto other = fx.lifecycle().OpenAsUser(beta);
        QCOMPARE(other->scalar(QStringLiteral("SELECT %1.aktrakkesz(7, 1000000)").arg(alfa25)).toDouble(),
                 5.0);
        QCOMPARE(other->scalar(QStringLiteral("SELECT %1.aktrakkesz(7, 1000000)").arg(alfa26)).toDouble(),
                 0.0);
        // The right check reads the restored denials.
        const QUuid anna = QUuid::createUuid();
        fx.lifecycle().OpenAsAdmin(alfa25)->exec(
            QStringLiteral("INSERT INTO engedelyek (uid, engedely) VALUES (?, 'SZAMLA_KIALLITAS')"),
            {gatekeeper::UserIdText(anna)});
        auto annasConnection = fx.lifecycle().OpenAsUser(alfa25);
        QVERIFY(!gatekeeper::HasRight(*annasConnection, anna, "SZAMLA_KIALLITAS"));
        QVERIFY(gatekeeper::HasRight(*annasConnection, anna, "KESZLET_MODOSITAS"));
        // No staging schema is left.
        QCOMPARE(
            fx.lifecycle()
                .Scalar(QStringLiteral("SELECT count(*) FROM pg_namespace WHERE starts_with(nspname, ?)"),
                        {RestoreRun::StagingPrefix(fx.prefix())})
                .toInt(),
            0);
    }

    // A company the installation does not know goes into the company of the same year chosen in the
    // target-company window; with none chosen its set is not restored.
    void anUnknownCompanyGoesIntoTheCompanyChosen() {
        MentFixture fx(QStringLiteral("u"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString gamma = fx.AddYear(QStringLiteral("Gamma Zrt"), 2026);
        const QString beta = fx.AddYear(QStringLiteral("Béta Bt"), 2026);
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        mark(su, gamma, QStringLiteral("gamma"));
        mark(su, beta, QStringLiteral("beta"));
        const BackupOutcome backup = fx.Backup({QStringLiteral("Gamma Zrt")}, QStringLiteral("mentes-u"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        fx.lifecycle().lifecycle().DeleteCompany(QStringLiteral("Gamma Zrt"), QString());

        QStringList offered;
        const RestoreOutcome outcome = restore(
            fx.RestoreOf(backup.archivePath, {QStringLiteral("Gamma Zrt")}), nullptr, [&](RestoreRun& run) {
                run.ChooseTarget = [&](const QString& company, int year, const QStringList& companies) {
                    offered << company + QLatin1Char(' ') + QString::number(year) << companies;
                    return int(companies.indexOf(QStringLiteral("Béta Bt")));
                };
            });
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QCOMPARE(offered, (QStringList{QStringLiteral("Gamma Zrt 2026"), QStringLiteral("Alfa Kft"),
                                       QStringLiteral("Béta Bt")}));
        QCOMPARE(markOf(su, beta), QStringLiteral("gamma"));
        QCOMPARE(markOf(su, alfa), QString());
        QVERIFY(!fx.lifecycle().SchemaExists(gamma));

        // Without a choice nothing changes, and the user is told.
        const QStringList before = fx.Snapshot();
        QList<MessageText> reported;
        const RestoreOutcome none =
            restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Gamma Zrt")}), &reported,
                    [](RestoreRun& run) { run.ChooseTarget = [](auto&&...) { return -1; }; });
        QCOMPARE(none.result, RestoreResult::Failed);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported[0].text(), QStringLiteral("Nem töltötte vissza a Gamma Zrt cég 2026.évi adatait"));
        QCOMPARE(fx.Snapshot(), before);
    }

    // The first restore after a reinstallation, into a fresh installation of another prefix: the
    // system schema of the backup with the companies in it, the installation's grants, and the
    // administrator logging in with the password he gave the restore.
    void aReinstallBringsTheSystemSchemaIntoAFreshInstallation() {
        MentFixture old(QStringLiteral("o"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = old.AddYear(QStringLiteral("Alfa Kft"), 2026);
        old.AddYear(QStringLiteral("Béta Bt"), 2026);
        mark(su, alfa, QStringLiteral("regi"));
        // An ordinary user of the old installation.
        su.exec(QStringLiteral("INSERT INTO %1.felhasznalok (username, password) VALUES ('Anna', ?)")
                    .arg(old.systemSchema()),
                {gatekeeper::StoredPasswordDigest(QStringLiteral("Anna jelszava"))});
        const BackupOutcome backup = old.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-o"));
        QCOMPARE(backup.result, BackupResult::Succeeded);

        MentFixture fresh(QStringLiteral("n"));
        const QString empty = fresh.AddYear(QStringLiteral("Üres Kft"), 2026);
        RestoreRequest request = fresh.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}, true);
        // The installation's own connection to its system schema stands in the way: it is ended.
        QStringList asked;
        const RestoreOutcome outcome = restore(request, nullptr, [&](RestoreRun& run) {
            run.AskBlocking = [&](const QString& display, const auto&) {
                asked << display;
                return BlockingAnswer::Terminate;
            };
        });
        QCOMPARE(asked, QStringList{QStringLiteral("Rendszeradatbázis")});
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));

        const QString restoredAlfa = fresh.prefix() + alfa.mid(old.prefix().size());
        QCOMPARE(years(su, fresh.systemSchema()),
                 QStringList{QStringLiteral("Alfa Kft 2026 ") + restoredAlfa});
        QCOMPARE(markOf(su, restoredAlfa), QStringLiteral("regi"));
        QVERIFY(!fresh.lifecycle().SchemaExists(empty));
        QCOMPARE(
            fresh.lifecycle()
                .Scalar(
                    QStringLiteral("SELECT string_agg(cegnev, ',') FROM %1.cegek").arg(fresh.systemSchema()))
                .toString(),
            QStringLiteral("Alfa Kft"));

        // The ordinary users log in through the fresh installation's shared login and the restored
        // login function; the administrator with the password he gave.
        auto shared = fresh.lifecycle().OpenAsUser(fresh.systemSchema());
        QCOMPARE(shared
                     ->scalar(QStringLiteral("SELECT FelhasznaloBelepes('Anna', ?, 'GEP')"),
                              {gatekeeper::StoredPasswordDigest(QStringLiteral("Anna jelszava"))})
                     .toInt(),
                 0);
        QCOMPARE(shared
                     ->scalar(QStringLiteral("SELECT FelhasznaloBelepes('Rendszergazda', ?, 'GEP')"),
                              {gatekeeper::StoredPasswordDigest(fresh.adminPassword())})
                     .toInt(),
                 0);
        QVERIFY(RefusedForWantOfRights(*shared, QStringLiteral("SELECT password FROM felhasznalok")));
        QVERIFY(RefusedForWantOfRights(*shared, QStringLiteral("CREATE TABLE sajat (x int)")));
        QCOMPARE(shared->scalar(QStringLiteral("SELECT count(*) FROM cegek")).toInt(), 1);
        // The fresh installation's administrator sets a user's password without knowing the old
        // one, as the user administration does; the user logs in with it.
        const QString anna =
            shared->scalar(QStringLiteral("SELECT id::text FROM felhasznalok WHERE username = 'Anna'"))
                .toString();
        fresh.lifecycle()
            .OpenAsAdmin(fresh.systemSchema())
            ->exec(QStringLiteral("SELECT JelszoValtas(?, CAST(? AS uuid), ?)"),
                   {QString::fromLatin1(gatekeeper::kJelszoValtasKod), anna,
                    gatekeeper::StoredPasswordDigest(QStringLiteral("Anna uj jelszava"))});
        QCOMPARE(shared
                     ->scalar(QStringLiteral("SELECT FelhasznaloBelepes('Anna', ?, 'GEP')"),
                              {gatekeeper::StoredPasswordDigest(QStringLiteral("Anna uj jelszava"))})
                     .toInt(),
                 0);
        auto company = fresh.lifecycle().OpenAsUser(restoredAlfa);
        QCOMPARE(company->scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'Jel'")).toString(),
                 QStringLiteral("regi"));
    }

    // A session that works in a target: the blocking-session window; its "end the session" ends it
    // and the restore goes on. "Kilép" stops the restore and changes nothing.
    void aHeldSessionIsEndedThroughTheBlockingSessionWindow() {
        MentFixture fx(QStringLiteral("k"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        mark(su, alfa, QStringLiteral("mentett"));
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-k"));
        su.exec(QStringLiteral("DELETE FROM %1.beallit WHERE cim = 'Jel'").arg(alfa));
        auto clerk = fx.lifecycle().OpenAsUser(alfa, QStringLiteral("Ugyintezo"));
        const QStringList before = fx.Snapshot();

        QStringList asked;
        RestoreOutcome stopped = restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}),
                                         nullptr, [&](RestoreRun& run) {
                                             run.AskBlocking = [&](const QString& display, const auto&) {
                                                 asked << display;
                                                 return BlockingAnswer::Exit;
                                             };
                                         });
        QCOMPARE(stopped.result, RestoreResult::Cancelled);
        QCOMPARE(asked, QStringList{QStringLiteral("Alfa Kft")});
        QCOMPARE(fx.Snapshot(), before);
        QVERIFY(clerk->isOpen());

        asked.clear();
        const RestoreOutcome outcome = restore(
            fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}), nullptr, [&](RestoreRun& run) {
                run.AskBlocking = [&](const QString& display, const auto&) {
                    asked << display;
                    return BlockingAnswer::Terminate;
                };
            });
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QCOMPARE(asked, QStringList{QStringLiteral("Alfa Kft")});
        QCOMPARE(markOf(su, alfa), QStringLiteral("mentett"));
        // The clerk's session was ended.
        QVERIFY(RefusedOrBroken(*clerk));
    }

    // Somebody enters a target after its sessions were dealt with, while the sets are swapped in:
    // the swap finds the target in use, tells so, and nothing changes; the staging is dropped.
    void aSessionThatArrivesBeforeTheSwapChangesNothing() {
        MentFixture fx(QStringLiteral("s"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        mark(su, alfa, QStringLiteral("mentett"));
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-s"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        su.exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'valtozott' WHERE cim = 'Jel'").arg(alfa));
        const QStringList before = fx.Snapshot();
        std::unique_ptr<DbConnection> clerk;
        const RestoreOutcome outcome = restore(
            fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}), nullptr, [&](RestoreRun& run) {
                run.Status = [&](const QString& text) {
                    if (!clerk && text == QStringLiteral("A rendszeradatbázis véglegesítése folyamatban..."))
                        clerk = fx.lifecycle().OpenAsUser(alfa, QStringLiteral("Ugyintezo"));
                };
            });
        QVERIFY(clerk);
        QCOMPARE(outcome.result, RestoreResult::Failed);
        QCOMPARE(outcome.error.text(),
                 QStringLiteral("Közben valaki dolgozni kezdett ebben az adatbázisban: Alfa Kft, "
                                "2026. A visszatöltés nem változtatott semmin."));
        QCOMPARE(fx.Snapshot(), before);
        QCOMPARE(markOf(su, alfa), QStringLiteral("valtozott"));
        QCOMPARE(clerk->scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'Jel'")).toString(),
                 QStringLiteral("valtozott"));
    }

    // A cancel while the sets are staged drops what was staged; a staging schema that a killed run
    // left behind is dropped by the next restore.
    void aCancelAndAKilledRunLeaveNothingBehind() {
        MentFixture fx(QStringLiteral("c"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        mark(su, alfa, QStringLiteral("mentett"));
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-c"));
        su.exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'valtozott' WHERE cim = 'Jel'").arg(alfa));
        const QStringList before = fx.Snapshot();
        bool staging = false;
        const RestoreOutcome cancelled = restore(
            fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}), nullptr, [&](RestoreRun& run) {
                run.Status = [&](const QString& text) {
                    staging = staging || text.startsWith(QStringLiteral("Visszatöltés: Alfa Kft 2026"));
                };
                run.Cancelled = [&] { return staging; };
            });
        QCOMPARE(cancelled.result, RestoreResult::Cancelled);
        QCOMPARE(cancelled.error.text(),
                 QStringLiteral("Felhasználói megszakítás miatt a visszatöltés sikertelen !"));
        QCOMPARE(fx.Snapshot(), before);

        const QString left = RestoreRun::StagingPrefix(fx.prefix()) + QStringLiteral("77");
        su.exec(
            QStringLiteral(
                "CREATE SCHEMA %1 AUTHORIZATION %3; CREATE TABLE %1.x (a int); COMMENT ON SCHEMA %1 IS '%2'")
                .arg(left, RestoreRun::StagingMark(), gatekeeper::OwnerRole(fx.prefix())));
        const RestoreOutcome outcome =
            restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}));
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QVERIFY(!fx.lifecycle().SchemaExists(left));
        QCOMPARE(markOf(su, alfa), QStringLiteral("mentett"));
    }

    // A statement of the restore that waits past its time limit, here for a lock another session
    // holds (on the staging schema's name, on a table the swap replaces), refuses the restore with
    // its sentence, and nothing changes.
    void aStatementPastItsTimeLimitRefusesTheRestore_data() {
        QTest::addColumn<bool>("swap");
        QTest::newRow("the staging") << false;
        QTest::newRow("the swap") << true;
    }
    void aStatementPastItsTimeLimitRefusesTheRestore() {
        QFETCH(bool, swap);
        MentFixture fx(swap ? QStringLiteral("ts") : QStringLiteral("tl"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        mark(su, alfa, QStringLiteral("mentett"));
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-t"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        su.exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'valtozott' WHERE cim = 'Jel'").arg(alfa));
        const QStringList before = fx.Snapshot();
        RestoreRun::SetStatementLimit(1500);
        const auto limit = qScopeGuard([] { RestoreRun::SetStatementLimit(0); });
        // The lock is held by the tests' own session, which the restore does not count as one of
        // the installation's.
        su.beginTrans();
        if (swap)
            su.exec(QStringLiteral("LOCK TABLE %1.beallit IN ACCESS SHARE MODE").arg(alfa));
        else
            su.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?, hashtext(?))"),
                    {DbConnection::kSchemaUseLockClass,
                     RestoreRun::StagingPrefix(fx.prefix()) + QStringLiteral("1")});
        const RestoreOutcome outcome =
            restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}));
        su.rollbackTrans();
        QCOMPARE(outcome.result, RestoreResult::Failed);
        QCOMPARE(outcome.error.text(),
                 swap ? QStringLiteral(
                            "A visszatöltött adatbázisok cseréje túllépte az időkorlátját (valaki zárolva "
                            "tartja, amit felváltanak); a visszatöltés nem változtatott semmin.")
                      : QStringLiteral("A mentés %1 halmazának visszatöltése túllépte az időkorlátját; a "
                                       "visszatöltés nem változtatott semmin.")
                            .arg(BackupManifest::SetEntryName(fx.prefix(), 1)));
        QCOMPARE(fx.Snapshot(), before);
        QCOMPARE(markOf(su, alfa), QStringLiteral("valtozott"));
    }

    // A backup whose archive passes its segment limit (the format's 2 GiB, lowered here) goes on in
    // further segment files beside it, each below the limit, the information file counting them all;
    // the restore reads the sets across them.
    void anArchivePastItsSegmentLimitIsWrittenInSegmentsAndRestored() {
        MentFixture fx(QStringLiteral("g"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        fillUnpackable(su, alfa);
        mark(su, alfa, QStringLiteral("mentett"));
        constexpr int kLimit = 3 * 65536;
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-g"),
                                               [](BackupRun& run) { run.SegmentLimit = kLimit; });
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QStringList before = fx.Snapshot();
        QVERIFY2(backup.segmentPaths.size() >= 2, qPrintable(backup.segmentPaths.join(u',')));
        const QString device = QFileInfo(backup.archivePath).completeBaseName();
        qint64 total = QFileInfo(backup.archivePath).size();
        for (int i = 0; i < backup.segmentPaths.size(); ++i) {
            QCOMPARE(QFileInfo(backup.segmentPaths[i]).fileName(),
                     device + QStringLiteral("-%1.mmm").arg(i + 2, 3, 10, QLatin1Char('0')));
            QVERIFY(QFileInfo(backup.segmentPaths[i]).size() <= kLimit);
            total += QFileInfo(backup.segmentPaths[i]).size();
        }
        QVERIFY(QFileInfo(backup.archivePath).size() <= kLimit);
        QCOMPARE(backup.info.archiveSize, total);
        QVERIFY(QDir(QFileInfo(backup.archivePath).path())
                    .entryList({QStringLiteral("*.part"), QStringLiteral("*.part-*")}, QDir::Files)
                    .isEmpty());

        su.exec(QStringLiteral("DELETE FROM %1.beallit WHERE cim LIKE 'Sor%' OR cim = 'Jel'").arg(alfa));
        const RestoreOutcome outcome =
            restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}));
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QCOMPARE(markOf(su, alfa), QStringLiteral("mentett"));
        QCOMPARE(fx.Snapshot(), before);
    }

    // A segment missing beside the archive, or a link in its place, is named by its number, in the
    // run's language, and nothing changes.
    void aMissingOrForeignSegmentIsNamed() {
        MentFixture fx(QStringLiteral("h"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        fillUnpackable(su, alfa);
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-h"),
                                               [](BackupRun& run) { run.SegmentLimit = 3 * 65536; });
        QCOMPARE(backup.result, BackupResult::Succeeded);
        QVERIFY(backup.segmentPaths.size() >= 1);
        auto reset = qScopeGuard([] { SetLanguage(1); });
        const QString second = backup.segmentPaths[0];
        const QString name = QFileInfo(second).fileName();
        const auto refusal = [&] {
            RestoreSource source;
            MessageText error;
            return source.Read(backup.archivePath, error) ? QString() : error.text();
        };
        QVERIFY(QFile::rename(second, second + QStringLiteral(".el")));
        QCOMPARE(refusal(), QStringLiteral("A mentés 2. szelete (%1) hiányzik a mentésfájl mellől, ezért a "
                                           "mentés nem tölthető vissza.")
                                .arg(name));
        SetLanguage(2);
        QCOMPARE(refusal(),
                 QStringLiteral("Segment 2 of the backup (%1) is missing beside the backup file, so "
                                "the backup cannot be restored.")
                     .arg(name));
        QVERIFY(QFile::link(backup.infoPath, second));
        SetLanguage(3);
        QCOMPARE(refusal(),
                 QStringLiteral("Teil 2 der Sicherung (%1) ist kein Teil dieser Sicherung (er gehört "
                                "zu einer anderen Sicherung, oder ein Verweis steht an seiner "
                                "Stelle), daher kann die Sicherung nicht zurückgespielt werden.")
                     .arg(name));
        const QStringList before = fx.Snapshot();
        const RestoreOutcome outcome =
            restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}));
        QCOMPARE(outcome.result, RestoreResult::Failed);
        QCOMPARE(fx.Snapshot(), before);
    }

    // An installation made before the restore had a role of its own, on a shared server: the restore
    // says which role the server's administrator has to make, and changes nothing.
    void withoutItsRoleOnASharedServerTheRestoreIsRefused() {
        MentFixture fx(QStringLiteral("v"));
        DbConnection& su = TestEnv::Instance().Admin();
        const QString alfa = fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        mark(su, alfa, QStringLiteral("mentett"));
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-v"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        su.exec(QStringLiteral("UPDATE %1.beallit SET ertek = 'valtozott' WHERE cim = 'Jel'").arg(alfa));
        const QString role = gatekeeper::RestoreRole(fx.prefix());
        su.exec(QStringLiteral("REVOKE ALL ON DATABASE %1 FROM %2; DROP ROLE %2")
                    .arg(TestEnv::Instance().DatabaseName(), role));
        const QStringList before = fx.Snapshot();
        const RestoreOutcome outcome =
            restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}));
        QCOMPARE(outcome.result, RestoreResult::Failed);
        QCOMPARE(
            outcome.error.text(),
            QStringLiteral("A kiszolgálón nincs meg a visszatöltés %1 szerepköre, ezért a visszatöltés nem "
                           "indítható; kérje meg a kiszolgáló rendszergazdáját, hogy hozza létre.")
                .arg(role));
        QCOMPARE(fx.Snapshot(), before);
        QCOMPARE(markOf(su, alfa), QStringLiteral("valtozott"));
    }

    // With the company page's hidden "print list settings" box ticked, the archive's own files of the
    // data folder replace the program's once the databases are restored; without it they stay as they
    // are. The data folder's subfolders are never touched.
    void theArchivesDataFilesReplaceTheProgramsWhenAsked() {
        MentFixture fx(QStringLiteral("d"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-d"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QString data = fx.programFolder() + QStringLiteral("/Adatok");
        auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
        };
        auto write = [](const QString& path, const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        write(data + QStringLiteral("/bizlek.ini"), "[Később]\r\n");
        write(data + QStringLiteral("/Session/GEP.1"), "munkamenet");

        RestoreOutcome outcome = restore(fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")}));
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QCOMPARE(read(data + QStringLiteral("/bizlek.ini")), QByteArray("[Később]\r\n"));

        RestoreRequest request = fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")});
        request.restoreDataFiles = true;
        outcome = restore(request);
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QCOMPARE(read(data + QStringLiteral("/bizlek.ini")), QByteArray("[Táblák]\r\n"));
        QCOMPARE(read(data + QStringLiteral("/Session/GEP.1")), QByteArray("munkamenet"));
        QCOMPARE(read(data + QStringLiteral("/pgdata/PG_VERSION")), QByteArray("15\n"));
    }

    // A data file the archive brings that the program no longer has may hold business data: it is
    // readable by its owner alone, whatever the umask.
    void aDataFileTheArchiveBringsAnewIsReadableByItsOwnerOnly() {
        MentFixture fx(QStringLiteral("e"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const BackupOutcome backup = fx.Backup({QStringLiteral("Alfa Kft")}, QStringLiteral("mentes-e"));
        QCOMPARE(backup.result, BackupResult::Succeeded);
        const QString file = fx.programFolder() + QStringLiteral("/Adatok/bizlek.ini");
        QVERIFY(QFile::remove(file));
        RestoreRequest request = fx.RestoreOf(backup.archivePath, {QStringLiteral("Alfa Kft")});
        request.restoreDataFiles = true;
        const RestoreOutcome outcome = restore(request);
        QVERIFY2(outcome.result == RestoreResult::Succeeded, qPrintable(outcome.error.text()));
        QVERIFY(QFile::exists(file));
        QCOMPARE(QFile::permissions(file) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private:
    static bool RefusedOrBroken(DbConnection& c) {
        try {
            c.exec(QStringLiteral("SELECT 1"));
            return false;
        } catch (const std::exception&) {
            return true;
        }
    }
};

CV_TEST_MAIN(TestRestore)
#include "test_restore.moc"
