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

// The differences an upgraded old form keeps against the current form, where the upgrade steps and the
// definition of the current form disagree (the steps are followed):
const char* const kKnownDifferences[] = {
    // The step that creates the offers gives the order reference no default; the current form does.
    "~ column arajanlat.megrendeles: integer NULL default=0 identity= | integer NULL default= identity=",
    // float(8), as both the step and the table definition write it, is a single-precision number.
    "~ column aru2p.vnetto1: double precision NOT NULL default=0 identity= | real NOT NULL default=0 "
    "identity=",
    "~ column aru2p.vnetto2: double precision NOT NULL default=0 identity= | real NOT NULL default=0 "
    "identity=",
    "~ column aru2p.vnetto3: double precision NOT NULL default=0 identity= | real NOT NULL default=0 "
    "identity=",
    "~ column aru2p.vnetto4: double precision NOT NULL default=0 identity= | real NOT NULL default=0 "
    "identity=",
    // Columns of the current form that no step adds.
    "- column arucsom.termekdijszovegesen: text NOT NULL default=0 identity=",
    "- column gyartas_tetel.kulkeszletertek: double precision NOT NULL default=0 identity=",
    "- column konyv_ktkod.kt_info_teteles: smallint NOT NULL default=0 identity=",
    "- column tevekenysegek.lan3: character varying(300) NULL default= identity=",
    "- column tevekenysegek.lan4: character varying(300) NULL default= identity=",
    "- column tevekenysegek.lan5: character varying(300) NULL default= identity=",
    "- column tevekenysegek.lan6: character varying(300) NULL default= identity=",
    // The step records the date and time of a CRM right; the current form the date.
    "~ column crm_engedelyek.rogz_datum: date NOT NULL default= identity= | timestamp(3) without time zone "
    "NOT NULL "
    "default= identity=",
    // The voided and deleted flags have no default in the steps that create these tables.
    "~ column gyartas_fejlec.rontott: smallint NOT NULL default=0 identity= | smallint NOT NULL default= "
    "identity=",
    "~ column gyartas_fejlec.torolt: smallint NOT NULL default=0 identity= | smallint NOT NULL default= "
    "identity=",
    "~ column penztargep_blokk.rontott: smallint NOT NULL default=0 identity= | smallint NOT NULL default= "
    "identity=",
    // A view of the current form that no step creates.
    "- view view1: ugyfelkod integer, nev character varying(45), irszam character varying(16), varos "
    "character "
    "varying(30), utca character varying(45), netto double precision, afa double precision, brutto double "
    "precision, "
    "kiegyenlitett double precision, joteljesites_kedvezmeny double precision, garancialis_kedvezmeny double "
    "precision, "
    "valutanetto double precision, valutaafaertek double precision, valutabrutto double precision, "
    "valutafennmarado "
    "double precision",
    // The step that puts the language into the key adds it as int; the current form has smallint.
    "~ column szoalap.nyelvkod: smallint NOT NULL default=0 identity= | integer NOT NULL default=0 identity=",
};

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
        QStringList differences = comparable(expected.Differences(SchemaSnapshot::Take(admin, kOld)));
        for (const char* known : kKnownDifferences)
            QVERIFY2(differences.removeOne(QString::fromUtf8(known)), known);
        QVERIFY(same(differences));
        // Upgrading one company left the other one as it was.
        QVERIFY(same(expected.Differences(SchemaSnapshot::Take(admin, kReference))));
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
