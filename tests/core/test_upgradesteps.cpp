// SPDX-License-Identifier: LicenseRef-Corvantis
// The ordered upgrade steps on whole schemas: a current schema is left as it is, an old one becomes
// the current one, and upgrading one company never touches another.
#include "SchemaSnapshot.h"
#include "UpgradeFixture.h"

#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSqlQuery>

using namespace cv;
using cv::test::SchemaSnapshot;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;
using cv::test::UpgradeFixture;

namespace {

const QString kReference = QStringLiteral("cv_szamla_minta_2026");
const QString kOld = QStringLiteral("cv_szamla_regi_2026");

QString oldFormScript() {
    QFile f(QStringLiteral(CV_TEST_DATA_DIR "/old_form.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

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
        const QString script = oldFormScript();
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
        fx.dm().ADOConnection1.exec(oldFormScript());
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
        fx.dm().ADOConnection1.exec(oldFormScript());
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
