// SPDX-License-Identifier: LicenseRef-Corvantis
// The ordered upgrade steps on whole schemas: a current schema is left as it is, an old one becomes
// the current one, and upgrading one company never touches another.
#include "SchemaSnapshot.h"
#include "UpgradeFixture.h"

#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "core/upgrade/TUpgradeContext.h"
#include "core/upgrade/UpgradeToolkit.h"
#include "platform/BuildConstants.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>

using namespace cv;
using cv::test::SchemaSnapshot;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;
using cv::test::UpgradeFixture;

namespace {

const QString kReference = QStringLiteral("cv_szamla_minta_2026");
const QString kOld = QStringLiteral("cv_szamla_regi_2026");

// The server objects are compared once the current form carries them.
QStringList comparable(const QStringList& differences) {
    if (!SchemaScripts::Names(QStringLiteral("objects")).isEmpty())
        return differences;
    QStringList kept;
    for (const QString& d : differences)
        if (!d.mid(2).startsWith(QLatin1String("function ")) &&
            !d.mid(2).startsWith(QLatin1String("view ")) && !d.mid(2).startsWith(QLatin1String("trigger ")))
            kept << d;
    return kept;
}

// A step that fails once after its own work, in the first attempt.
void (*g_failingStep)(TUpgradeContext&) = nullptr;
int g_failuresLeft = 0;

void failsOnce(TUpgradeContext& c) {
    g_failingStep(c);
    if (g_failuresLeft > 0) {
        --g_failuresLeft;
        c.dm.ADOConnection1.exec(QStringLiteral("SELECT nincs_ilyen_oszlop FROM beallit"));
    }
}

const QString kLedgerRows = QStringLiteral(
    "SELECT k.*, k2.* FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam ORDER BY k.sorszam");

} // namespace

class TestUpgradeSteps : public QObject {
    Q_OBJECT

    // Every difference on a line of its own (a test message would be cut short).
    static bool same(const QStringList& differences) {
        for (const QString& d : differences)
            qWarning().noquote() << d;
        return differences.isEmpty();
    }

private slots:
    void oldSchemaBecomesTheCurrentOneAndNoOtherSchemaChanges() {
        // The reference: the current form of another company.
        UpgradeFixture reference(kReference, true);
        DbConnection& admin = TestEnv::Instance().Admin();
        const SchemaSnapshot expected = SchemaSnapshot::Take(admin, kReference);

        UpgradeFixture fx(kOld, true);
        const QString script = UpgradeFixture::OldFormScript();
        QVERIFY(!script.isEmpty());
        fx.dm().ADOConnection1.exec(script);
        QVERIFY(!SchemaSnapshot::Take(admin, kOld).contains(QStringLiteral("table kt_osszetevo")));
        ScriptedDialogs dialogs;
        fx.UpgradeAll();
        QVERIFY(same(fx.exceptionLog));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(fx.dm().UpgradeSucceeded);
        // The catalogues are equal: tables, columns with their types, nullability, defaults and
        // identities, indexes, keys, views, routines and triggers (the order of columns aside).
        QVERIFY(same(comparable(expected.Differences(SchemaSnapshot::Take(admin, kOld)))));
        // Upgrading one company left the other one as it was.
        QVERIFY(same(expected.Differences(SchemaSnapshot::Take(admin, kReference))));
    }

    // The code lists a new company is seeded with come out of the upgrade of an old form the same:
    // their names in every language, the Intrastat countries among them.
    void anUpgradedCompanyHasTheCodeListsOfANewOne() {
        UpgradeFixture reference(QStringLiteral("cv_szamla_uj_2026"), true);
        UpgradeFixture fx(QStringLiteral("cv_szamla_frissitett_2026"), true);
        fx.dm().ADOConnection1.exec(UpgradeFixture::OldFormScript());
        ScriptedDialogs dialogs;
        fx.UpgradeAll();
        QVERIFY(same(fx.exceptionLog));
        DbConnection& admin = TestEnv::Instance().Admin();
        const auto rows = [&](const QString& schema, const QString& table, const QString& order) {
            QStringList out;
            QSqlQuery q =
                admin.exec(QStringLiteral("SELECT to_jsonb(t)::text FROM (SELECT * FROM %1.%2 ORDER BY %3) t")
                               .arg(schema, table, order));
            while (q.next())
                out << table + QLatin1String(": ") + q.value(0).toString();
            return out;
        };
        for (const auto& [table, order] : {std::pair{QStringLiteral("raktar"), QStringLiteral("kod")},
                                           {QStringLiteral("ucimkod"), QStringLiteral("kod")},
                                           {QStringLiteral("kszcsop"), QStringLiteral("csoport, kod")},
                                           {QStringLiteral("arszorzo"), QStringLiteral("szazalek DESC")},
                                           {QStringLiteral("afakulcs"), QStringLiteral("kod")},
                                           {QStringLiteral("intrastat_orszag"), QStringLiteral("1")}}) {
            const QStringList expected = rows(QStringLiteral("cv_szamla_uj_2026"), table, order);
            const QStringList upgraded = rows(QStringLiteral("cv_szamla_frissitett_2026"), table, order);
            QStringList differences;
            for (const QString& r : expected)
                if (!upgraded.contains(r))
                    differences << QStringLiteral("- ") + r;
            for (const QString& r : upgraded)
                if (!expected.contains(r))
                    differences << QStringLiteral("+ ") + r;
            QVERIFY(!expected.isEmpty());
            QVERIFY(same(differences));
        }
    }

    // A build for another market runs the same list to its end on an old form (with its own code lists,
    // its dictionary wording and without the Hungarian VAT rates).
    void otherMarketsUpgradeToo() {
        UpgradeFixture fx(QStringLiteral("cv_szamla_angol_2026"), true);
        fx.upgrade().Host.Market.hungarian = false;
        fx.upgrade().Host.Market.english = true;
        fx.dm().ADOConnection1.exec(UpgradeFixture::OldFormScript());
        fx.dm().ADOConnection1.exec(QStringLiteral("DELETE FROM afakulcs"));
        ScriptedDialogs dialogs;
        fx.UpgradeAll();
        QVERIFY(same(fx.exceptionLog));
        QVERIFY(fx.dm().UpgradeSucceeded);
        QCOMPARE(fx.dm()
                     .ADOConnection1.scalar(QStringLiteral("SELECT count(*) FROM afakulcs WHERE kod = '27'"))
                     .toInt(),
                 0);
        QCOMPARE(fx.dm()
                     .ADOConnection1.scalar(QStringLiteral("SELECT nyelv1 FROM szamlaszotar WHERE kod = 17"))
                     .toString(),
                 QStringLiteral("Quantity"));
        QCOMPARE(
            fx.dm()
                .ADOConnection1.scalar(QStringLiteral("SELECT nyelv FROM valuta ORDER BY valutakod LIMIT 1"))
                .toInt(),
            1);
    }

    // An old company with a large ledger: the run's updates that rewrite most of its rows get room on
    // the ledger's pages first (and run without the ledger's trigger where it could change no row), and
    // the ledger is written compact at the end (by the type change of step 164, which waits for the end
    // of its group for that). The upgraded company is the same as the one upgraded
    // step by step (the same rows, column by column) and its catalogue is the current form's, without
    // a fill factor or a clustered index left behind.
    void aLargeLedgerUpgradesAsStepByStep() {
        const QString stepwise = QStringLiteral("cv_szamla_lepesenkent_2026");
        const QString roomy = QStringLiteral("cv_szamla_egyben_2026");
        UpgradeFixture reference(kReference, true);
        DbConnection& admin = TestEnv::Instance().Admin();
        const SchemaSnapshot expected = SchemaSnapshot::Take(admin, kReference);
        QStringList rows[2];
        for (int pass = 0; pass < 2; ++pass) {
            UpgradeFixture fx(pass == 0 ? stepwise : roomy, true);
            DbConnection& db = fx.dm().ADOConnection1;
            db.exec(UpgradeFixture::OldFormScript());
            UpgradeFixture::FillLedger(db, 25000);
            // Step by step: no table counts as large.
            TUpgradeToolkit::SetBulkRows(pass == 0 ? 1e12 : 20000);
            ScriptedDialogs dialogs;
            fx.UpgradeAll();
            TUpgradeToolkit::SetBulkRows(20000);
            QVERIFY(same(fx.exceptionLog));
            QVERIFY(fx.dm().UpgradeSucceeded);
            QVERIFY(same(
                comparable(expected.Differences(SchemaSnapshot::Take(admin, pass == 0 ? stepwise : roomy)))));
            QCOMPARE(
                db.scalar(QStringLiteral("SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                         "c.relnamespace WHERE n.nspname = current_schema() AND "
                                         "c.reloptions IS NOT NULL"))
                    .toInt(),
                0);
            QCOMPARE(db.scalar(QStringLiteral(
                                   "SELECT count(*) FROM pg_index x JOIN pg_class c ON c.oid = x.indrelid "
                                   "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = "
                                   "current_schema() AND x.indisclustered"))
                         .toInt(),
                     0);
            // Every ledger row stored before the gross value came carries it: net plus VAT at its
            // decimals, whether step 53 or the one pass of the ledger gave it.
            QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM konyv WHERE brutto IS DISTINCT FROM "
                                              "round((netto + afaertek)::numeric, knetto)::double precision"))
                         .toInt(),
                     0);
            rows[pass] = fx.RowsText(kLedgerRows);
            // Its pages are full: written anew, the ledger takes no less room (step by step, the
            // updates leave their old row versions behind).
            if (pass == 1) {
                const qint64 size =
                    db.scalar(QStringLiteral("SELECT pg_relation_size('konyv')")).toLongLong();
                db.exec(QStringLiteral("VACUUM FULL konyv"));
                const qint64 anew =
                    db.scalar(QStringLiteral("SELECT pg_relation_size('konyv')")).toLongLong();
                QVERIFY2(size <= anew * 11 / 10, qPrintable(QStringLiteral("%1 > %2").arg(size).arg(anew)));
            }
            // The ledger's trigger, switched off around fills, is on again: a row written without a
            // gross value gets one.
            db.exec(QStringLiteral("UPDATE konyv SET brutto = NULL WHERE sorszam = 1"));
            QVERIFY(!db.scalar(QStringLiteral("SELECT brutto FROM konyv WHERE sorszam = 1")).isNull());
        }
        QCOMPARE(rows[1].size(), 25000);
        QCOMPARE(rows[1], rows[0]);
    }

    // The ledger's source and target names come out as step 5 and then the driver's pass before
    // step 19 over the rows still lacking one gave them, when step 5's pass gives both: a row that
    // step 5 names whole keeps its names, one it leaves without a name takes both of the driver's
    // (with a zero partner code naming nobody), the movements only the driver names get theirs, and
    // another movement none. Filled at once in a small ledger, and folded with the other fills of
    // steps 3 to 8 in a large one.
    void theLedgersNamesAreThoseOfStepFiveAndTheDriversPass_data() {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<double>("bulkRows");
        QTest::newRow("at once") << QStringLiteral("cv_szamla_nevek_egyenkent_2026") << 1e12;
        QTest::newRow("folded") << QStringLiteral("cv_szamla_nevek_egyben_2026") << 20000.0;
    }

    void theLedgersNamesAreThoseOfStepFiveAndTheDriversPass() {
        QFETCH(QString, schema);
        QFETCH(double, bulkRows);
        UpgradeFixture fx(schema, true);
        DbConnection& db = fx.dm().ADOConnection1;
        db.exec(UpgradeFixture::OldFormScript());
        UpgradeFixture::FillLedger(db, 21000);
        // Warehouse 2 has no name, partner 0 is there, code 99 is neither.
        db.exec(QStringLiteral("INSERT INTO ugyfel1 (kod, nev) VALUES (0, 'Nulla')"));
        const struct {
            const char* movement;
            int source, target;
            const char* names; // source name | target name, "-" for none
        } cases[] = {
            {"Q", 1, 1, "Ügyfél 1|Raktár 1"},
            {"Q", 0, 1, "Nulla|Raktár 1"},
            {"Q", 0, 99, "-|-"},
            {"B", 5, 2, "Ügyfél 5|-"},
            {"D", 1, 3, "Ügyfél 1|Raktár 3"},
            {"D", 0, 1, "-|Raktár 1"},
            {"S", 1, 0, "Raktár 1|Nulla"},
            {"S", 99, 0, "-|-"},
            {"Y", 3, 4, "Raktár 3|Ügyfél 4"},
            {"I", 1, 7, "Raktár 1|Ügyfél 7"},
            {"M", 2, 0, "-|-"},
            {"A", 1, 3, "Raktár 1|Raktár 3"},
            {"X", 1, 1, "-|-"},
        };
        QStringList expected;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            db.exec(QStringLiteral("UPDATE konyv SET mozgaskod = ?, forras = ?, cel = ? WHERE sorszam = ?"),
                    {QString::fromLatin1(cases[i].movement), cases[i].source, cases[i].target, i + 1});
            expected << QStringLiteral("%1 %2>%3: %4")
                            .arg(QString::fromLatin1(cases[i].movement))
                            .arg(cases[i].source)
                            .arg(cases[i].target)
                            .arg(QString::fromUtf8(cases[i].names));
        }
        TUpgradeToolkit::SetBulkRows(bulkRows);
        ScriptedDialogs dialogs;
        fx.UpgradeAll();
        TUpgradeToolkit::SetBulkRows(20000);
        QVERIFY(same(fx.exceptionLog));
        QVERIFY(fx.dm().UpgradeSucceeded);
        QStringList names;
        QSqlQuery q = db.exec(
            QStringLiteral(
                "SELECT mozgaskod || ' ' || forras || '>' || cel || ': ' || coalesce(forrasnev, '-') || "
                "'|' || coalesce(celnev, '-') FROM konyv WHERE sorszam <= ? ORDER BY sorszam"),
            {int(std::size(cases))});
        while (q.next())
            names << q.value(0).toString();
        QCOMPARE(names, expected);
    }

    // The steps from 134 to 173 fill the large ledger in one pass at their end. A step between them
    // that fails undoes the whole group, the columns that step 134 added with it (and, after step 164,
    // the type change waiting for the group's end), so that the next attempt adds and fills them
    // again: the ledger comes out as step by step.
    void aStepFailingAmongFoldedFillsUndoesTheirGroup_data() {
        QTest::addColumn<int>("failing");
        QTest::newRow("before the type change") << 150;
        QTest::newRow("while the type change waits") << 170;
    }

    void aStepFailingAmongFoldedFillsUndoesTheirGroup() {
        QFETCH(int, failing);
        QStringList rows[2];
        for (int pass = 0; pass < 2; ++pass) {
            UpgradeFixture fx(pass == 0 ? QStringLiteral("cv_szamla_lepesrol%1_2026").arg(failing)
                                        : QStringLiteral("cv_szamla_ujraprobalt%1_2026").arg(failing),
                              true);
            DbConnection& db = fx.dm().ADOConnection1;
            db.exec(UpgradeFixture::OldFormScript());
            UpgradeFixture::FillLedger(db, 25000);
            TUpgradeToolkit::SetBulkRows(pass == 0 ? 1e12 : 20000);
            if (pass == 1) {
                QList<TUpgradeStep> steps = CompanyUpgradeSteps();
                for (TUpgradeStep& step : steps)
                    if (step.number == failing) {
                        g_failingStep = step.run;
                        step.run = failsOnce;
                    }
                fx.upgrade().Company.Steps = steps;
                g_failuresLeft = 1;
            }
            ScriptedDialogs dialogs;
            fx.UpgradeAll();
            TUpgradeToolkit::SetBulkRows(20000);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QVERIFY(fx.dm().UpgradeSucceeded);
            if (pass == 1) {
                QCOMPARE(g_failuresLeft, 0);
                QCOMPARE(fx.exceptionLog.size(), 1);
                QVERIFY(
                    fx.exceptionLog.first().contains(QStringLiteral("%1. frissítési lépés").arg(failing)));
                QVERIFY(fx.exceptionLog.first().contains(QStringLiteral("nincs_ilyen_oszlop")));
            } else {
                QVERIFY(same(fx.exceptionLog));
            }
            rows[pass] = fx.RowsText(kLedgerRows);
        }
        QCOMPARE(rows[1].size(), 25000);
        QCOMPARE(rows[1], rows[0]);
    }

    // An upgrade killed inside a step (here in the group of the folded ledger fills, while the
    // ledger's type change waits for the group's end) leaves the company as its last committed step
    // left it; the next upgrade finishes it, and the company comes out as one upgraded without a break.
    void aKilledUpgradeIsFinishedByTheNext() {
        UpgradeFixture reference(kReference, true);
        DbConnection& admin = TestEnv::Instance().Admin();
        const SchemaSnapshot expected = SchemaSnapshot::Take(admin, kReference);
        QStringList rows[2];
        for (int pass = 0; pass < 2; ++pass) {
            const QString schema = pass == 0 ? QStringLiteral("cv_szamla_egyben_futott_2026")
                                             : QStringLiteral("cv_szamla_megszakitott_2026");
            UpgradeFixture fx(schema, true);
            DbConnection& db = fx.dm().ADOConnection1;
            db.exec(UpgradeFixture::OldFormScript());
            UpgradeFixture::FillLedger(db, 25000);
            if (pass == 1) {
                const ConnectionParams p = db.params();
                QProcess killer;
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("CV_KILLER_PASSWORD"), p.password);
                killer.setProcessEnvironment(env);
                killer.start(QStringLiteral(CV_UPGRADE_KILLER),
                             {p.server, build::DatabasePrefix(), schema, p.userName, QStringLiteral("170")});
                QVERIFY(killer.waitForFinished(180000));
                const QString output = QString::fromUtf8(killer.readAllStandardOutput());
                QVERIFY2(output.contains(QStringLiteral("at 170")), qPrintable(output));
                QCOMPARE(killer.exitStatus(), QProcess::CrashExit);
                // The server ends the killed program's sessions and undoes their open transaction.
                QTRY_COMPARE_WITH_TIMEOUT(
                    admin
                        .scalar(
                            QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = "
                                           "'cv_upgrade_killer' AND datname = current_database()"))
                        .toInt(),
                    0, 20000);
                // The group went whole: its first step's columns are not there, the earlier steps' are.
                const QString probe = QStringLiteral(
                    "SELECT count(*) FROM information_schema.columns WHERE table_schema = current_schema() "
                    "AND table_name = 'konyv' AND column_name = ?");
                QCOMPARE(db.scalar(probe, {QStringLiteral("eredetiegysegar")}).toInt(), 0);
                QCOMPARE(db.scalar(probe, {QStringLiteral("brutto")}).toInt(), 1);
            }
            ScriptedDialogs dialogs;
            fx.UpgradeAll();
            QVERIFY(same(fx.exceptionLog));
            QVERIFY(fx.dm().UpgradeSucceeded);
            QVERIFY(same(comparable(expected.Differences(SchemaSnapshot::Take(admin, schema)))));
            rows[pass] = fx.RowsText(kLedgerRows);
        }
        QCOMPARE(rows[1].size(), 25000);
        QCOMPARE(rows[1], rows[0]);
    }

    // A company that got the notes' language with the default 0 loses that default with step 393, so
    // its catalogue is a new company's again.
    void theNotesLanguageLosesItsEarlierDefault() {
        const QString schema = QStringLiteral("cv_szamla_nyelv_2026");
        UpgradeFixture fx(schema, true);
        DbConnection& admin = TestEnv::Instance().Admin();
        const SchemaSnapshot expected = SchemaSnapshot::Take(admin, schema);
        fx.dm().ADOConnection1.exec(QStringLiteral("ALTER TABLE kszallito ALTER COLUMN nyelv SET DEFAULT 0"));
        QVERIFY(!expected.Differences(SchemaSnapshot::Take(admin, schema)).isEmpty());
        fx.RunSteps({393});
        QVERIFY(same(expected.Differences(SchemaSnapshot::Take(admin, schema))));
    }

    // The ledger's gross-value trigger of a new company and of one upgraded from the trigger without
    // its condition: the same catalogue, and a row written or changed without a gross value gets
    // net plus VAT rounded to its net decimals, one given its own keeps it.
    void theLedgerFillsAMissingGrossValue_data() {
        QTest::addColumn<bool>("upgraded");
        QTest::newRow("new company") << false;
        QTest::newRow("upgraded company") << true;
    }
    void theLedgerFillsAMissingGrossValue() {
        QFETCH(bool, upgraded);
        const QString schema = upgraded ? QStringLiteral("cv_szamla_brutto_regi_2026")
                                        : QStringLiteral("cv_szamla_brutto_uj_2026");
        UpgradeFixture fx(schema, true);
        DbConnection& admin = TestEnv::Instance().Admin();
        DbConnection& db = fx.dm().ADOConnection1;
        if (upgraded) {
            const SchemaSnapshot expected = SchemaSnapshot::Take(admin, schema);
            db.exec(QStringLiteral("CREATE OR REPLACE TRIGGER konyvbruttotr BEFORE INSERT OR UPDATE ON konyv "
                                   "FOR EACH ROW EXECUTE FUNCTION konyvbruttoszamitas()"));
            QVERIFY(!expected.Differences(SchemaSnapshot::Take(admin, schema)).isEmpty());
            fx.RunSteps({394});
            QVERIFY(same(expected.Differences(SchemaSnapshot::Take(admin, schema))));
        }
        const auto gross = [&db](int row) {
            return db.scalar(QStringLiteral("SELECT brutto FROM konyv WHERE sorszam = ?"), {row});
        };
        const int missing = db.scalar(QStringLiteral("INSERT INTO konyv (afakod, netto, afaertek, knetto) "
                                                     "VALUES ('1', 100.4, 27.1, 0) RETURNING sorszam"))
                                .toInt();
        QCOMPARE(gross(missing).toDouble(), 128.0);
        const int given =
            db.scalar(QStringLiteral("INSERT INTO konyv (afakod, netto, afaertek, knetto, brutto) "
                                     "VALUES ('1', 10.005, 0, 2, 99) RETURNING sorszam"))
                .toInt();
        QCOMPARE(gross(given).toDouble(), 99.0);
        db.exec(QStringLiteral("UPDATE konyv SET netto = 20 WHERE sorszam = ?"), {given});
        QCOMPARE(gross(given).toDouble(), 99.0);
        db.exec(QStringLiteral("UPDATE konyv SET brutto = NULL WHERE sorszam = ?"), {given});
        QCOMPARE(gross(given).toDouble(), 20.0);
    }

    void currentSchemaIsLeftAsItIs() {
        UpgradeFixture fx(QStringLiteral("cv_szamla_aktualis_2026"), true);
        DbConnection& admin = TestEnv::Instance().Admin();
        SchemaSnapshot before = SchemaSnapshot::Take(admin, QStringLiteral("cv_szamla_aktualis_2026"));
        ScriptedDialogs dialogs;
        fx.UpgradeAll();
        // Without server objects of its own the current form gets them from the first run.
        if (SchemaScripts::Names(QStringLiteral("objects")).isEmpty())
            before = SchemaSnapshot::Take(admin, QStringLiteral("cv_szamla_aktualis_2026"));
        QVERIFY2(fx.exceptionLog.isEmpty(), qPrintable(fx.exceptionLog.join(QLatin1Char('\n'))));
        QVERIFY(fx.dm().UpgradeSucceeded);
        fx.UpgradeAll();
        QVERIFY2(fx.exceptionLog.isEmpty(), qPrintable(fx.exceptionLog.join(QLatin1Char('\n'))));
        const SchemaSnapshot after = SchemaSnapshot::Take(admin, QStringLiteral("cv_szamla_aktualis_2026"));
        QVERIFY(same(before.Differences(after)));
    }
};

CV_TEST_MAIN(TestUpgradeSteps)
#include "test_upgradesteps.moc"
