// SPDX-License-Identifier: LicenseRef-Corvantis
// An upgrade the program finished survives a crash of the server, on a durable cluster of the test's
// own. The steps commit without waiting for the disk; the build number written last waits, and its
// flush carries every step before it. The server's log writer is held still, so that only what a
// commit itself waited for reaches the disk, and the server then stops at once, as in a power cut.
#include "UpgradeFixture.h"
#include "support/PrivateCluster.h"
#include "support/ScriptedDialogs.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace cv;
using cv::test::ScriptedDialogs;
using cv::test::TestEnv;
using cv::test::UpgradeFixture;

namespace {

const QString kSchema = QStringLiteral("cv_szamla_tartos_2026");

// What a plain superuser connection reads after the restart: the stored build and whether the
// delivery note's language column, which one of the last steps adds, is there.
QStringList AfterTheRestart() {
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("afterrestart"));
        db.setHostName(qEnvironmentVariable("CV_TEST_PGHOST"));
        db.setPort(qEnvironmentVariableIntValue("CV_TEST_PGPORT"));
        db.setDatabaseName(TestEnv::Instance().DatabaseName());
        db.setUserName(TestEnv::Superuser());
        if (db.open()) {
            QSqlQuery build(
                QStringLiteral("SELECT ertek FROM %1.beallit WHERE cim = 'DBBuildNo'").arg(kSchema), db);
            found << (build.next() ? build.value(0).toString() : QStringLiteral("<no build>"));
            QSqlQuery column(
                QStringLiteral("SELECT count(*) FROM information_schema.columns WHERE table_schema = "
                               "'%1' AND table_name = 'kszallito' AND column_name = 'nyelv'")
                    .arg(kSchema),
                db);
            found << (column.next() ? column.value(0).toString() : QStringLiteral("<no answer>"));
        } else {
            found << QStringLiteral("<not connected>");
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("afterrestart"));
    return found;
}

} // namespace

class TestDurableUpgrade : public QObject {
    Q_OBJECT

private slots:
    void aFinishedUpgradeSurvivesACrash() {
        QString build;
        {
            UpgradeFixture fx(kSchema, true);
            QFile f(QStringLiteral(CV_TEST_DATA_DIR "/old_form.sql"));
            QVERIFY(f.open(QIODevice::ReadOnly));
            fx.dm().ADOConnection1.exec(QString::fromUtf8(f.readAll()));
            QVERIFY(test::PrivateCluster::HoldTheLogWriter());
            ScriptedDialogs dialogs;
            fx.UpgradeAll();
            QVERIFY(fx.exceptionLog.isEmpty());
            QVERIFY(fx.dm().UpgradeSucceeded);
            build = fx.StoredBuild();
            test::PrivateCluster::Current().StopImmediately();
            test::PrivateCluster::Current().Start();
        }
        QVERIFY(!build.isEmpty());
        QCOMPARE(AfterTheRestart(), (QStringList{build, QStringLiteral("1")}));
    }
};

CV_TEST_MAIN_ON_DURABLE_CLUSTER(TestDurableUpgrade)
#include "test_durableupgrade.moc"
