// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ShopFixture.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/RepairScripts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

using namespace cv;
using namespace cv::dbmaint;

// Runs repair scripts on a real PostgreSQL company schema and checks four things: the outcome, the
// text meant for the user, the log and the rows left behind. Before a test, init drops and
// rebuilds the company, gives it one product with one stock row, and opens a log in a temporary
// folder that also holds the script files. A test usually writes a script there, makes a context
// on the shared connection and log, and calls RunRepairScript. Reading the log closes it, so the
// tests ask Completed() first.
class TestRepairScripts : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ShopFixture> fx;
    // Holds the script files and the log. It is replaced by the next init and not emptied in
    // cleanup.
    std::unique_ptr<QTemporaryDir> scripts;
    std::unique_ptr<RepairLog> log;
    // Key of the one product, set anew by init because the schema is rebuilt.
    int product = 0;

    DbConnection& db() { return fx->db(); }
    // Written without text mode, so the line ends reach the disk exactly as given. The file is
    // closed when the function returns, so the script is complete before the run starts.
    void writeScript(const QString& name, const QByteArray& text) {
        QFile file(scripts->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // Gives a fingerprint of a whole table. Rows are ordered by their own text, so a changed
    // physical order does not matter, and an empty table gives the digest of an empty text instead
    // of NULL. The table name is put in with arg because SQL cannot bind an identifier as a
    // parameter.
    QString rowsOf(const QString& table) {
        return db()
            .scalar(QStringLiteral(
                        "SELECT md5(coalesce(string_agg(t::text, '|' ORDER BY t::text), '')) FROM %1 t")
                        .arg(table))
            .toString();
    }
    // Closes the log before reading it back, so a test calls this once, after its last run.
    QString logText() {
        log->CloseRepairLog(false);
        QFile file(log->path());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    // A new context for each run keeps the result text and the cancel state of one run out of the
    // next.
    RepairContext context() { return RepairContext{db(), nullptr, *log, {}, {}, {}, {}, false}; }

private slots:
    void init() {
        // Each test starts from a company of its own.
        test::TestEnv::Instance().Admin().exec(
            QStringLiteral("SET client_min_messages = warning; DROP SCHEMA IF EXISTS cv_szamla_bolt_2026 "
                           "CASCADE; RESET client_min_messages"));
        // Made only after the old schema is dropped, so that nothing from the previous test is
        // left in it.
        fx = std::make_unique<test::ShopFixture>();
        fx->forintBasics();
        fx->movementCodes();
        product = fx->product(QStringLiteral("A1"), QStringLiteral("Alma"));
        // The stored total of 99 disagrees with the 7 in the warehouse on purpose: a script that
        // sums the warehouses shows itself by turning 99 into 7.
        db().exec(QStringLiteral("UPDATE aru2 SET mennyiseg = 99 WHERE kod = ?"), {product});
        db().exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) VALUES (1, ?, 7)"),
                  {product});
        scripts = std::make_unique<QTemporaryDir>();
        log = std::make_unique<RepairLog>(scripts->path());
        log->OpenRepairLog();
    }
    void cleanup() {
        log.reset();
        fx.reset();
    }

    void aScriptFileRunsWholeAndIsFoundWhateverItsLetterCase() {
        // The file is Javit.SQL and the request is jAVIT without an extension, so the search must
        // ignore case even where the file system does not.
        writeScript(QStringLiteral("Javit.SQL"), "UPDATE aru2 SET minmennyiseg = 5;\r\n"
                                                 "UPDATE rakkesz SET mennyiseg = mennyiseg + 1;\r\n");
        RepairContext c = context();
        QCOMPARE(RepairScripts::RunRepairScript(c, scripts->path(), QStringLiteral("jAVIT")),
                 RepairScripts::Outcome::Ran);
        // Success leaves no text for the user.
        QCOMPARE(c.result.text(), QString());
        QCOMPARE(
            db().scalar(QStringLiteral("SELECT minmennyiseg FROM aru2 WHERE kod = ?"), {product}).toInt(), 5);
        // 7 + 1 = 8 shows that the second statement ran, and ran once.
        QCOMPARE(db().scalar(QStringLiteral("SELECT mennyiseg FROM rakkesz")).toInt(), 8);
        QVERIFY(log->Completed());
        QVERIFY(logText().contains(QStringLiteral("Befejezve: ")));
    }

    void aFailingScriptLeavesTheSchemaAsItWas() {
        // The digests of both tables are joined, since the script changes both before it fails.
        const QString before = rowsOf(QStringLiteral("aru2")) + rowsOf(QStringLiteral("rakkesz"));
        // The first two statements are valid and the third names a table that does not exist. The
        // earlier updates must therefore be undone with it.
        writeScript(QStringLiteral("rossz.sql"), "UPDATE aru2 SET minmennyiseg = 5;\n"
                                                 "UPDATE rakkesz SET mennyiseg = 0;\n"
                                                 "UPDATE nincsilyentabla SET x = 1;\n");
        RepairContext c = context();
        QCOMPARE(RepairScripts::RunRepairScript(c, scripts->path(), QStringLiteral("rossz")),
                 RepairScripts::Outcome::Failed);
        QCOMPARE(
            c.result.text(),
            QStringLiteral("A javítóscript hibás / nem futtatható, kérjük, hívja ügyfélszolgálatunkat!"));
        QCOMPARE(rowsOf(QStringLiteral("aru2")) + rowsOf(QStringLiteral("rakkesz")), before);
        QVERIFY(!log->Completed());
        // Read once into a variable because logText closes the log.
        const QString text = logText();
        QVERIFY(text.contains(QStringLiteral("Sikertelen művelet - Hibás állomány: ROSSZ.SQL\n")));
        QVERIFY(text.contains(QStringLiteral("Megszakítva: ")));
    }

    void aBatchSeparatorLineIsRefusedBeforeAnythingRuns() {
        const QString before = rowsOf(QStringLiteral("aru2"));
        // "GO" stands alone on the second line. The refusal must come before the first line runs,
        // since that update would otherwise change aru2.
        writeScript(QStringLiteral("regi.sql"),
                    "UPDATE aru2 SET minmennyiseg = 5\r\nGO\r\nUPDATE aru2 SET suly = 1\r\n");
        RepairContext c = context();
        QCOMPARE(RepairScripts::RunRepairScript(c, scripts->path(), QStringLiteral("regi")),
                 RepairScripts::Outcome::Failed);
        // The user's text keeps the script name as it was asked for, while the log line below has
        // it in capitals with its extension.
        QCOMPARE(c.result.text(),
                 QStringLiteral("A(z) regi javítóscript 2. sora (\"GO\") nem SQL utasítás; a script nem "
                                "futott le, az adatbázis nem változott."));
        QCOMPARE(rowsOf(QStringLiteral("aru2")), before);
        QVERIFY(logText().contains(QStringLiteral("Sikertelen művelet - Hibás állomány: REGI.SQL")));
    }

    void aMissingScriptIsReportedAndLogged() {
        // No script is written here, so the folder has no file of that name.
        RepairContext c = context();
        QCOMPARE(RepairScripts::RunRepairScript(c, scripts->path(), QStringLiteral("Nincs")),
                 RepairScripts::Outcome::Missing);
        QCOMPARE(c.result.text(),
                 QStringLiteral("Az inicializációs állomány hibás, kérjük, hívja ügyfélszolgálatunkat!"));
        QVERIFY(logText().contains(QStringLiteral("Sikertelen művelet - Hiányzó állomány: NINCS.SQL")));
    }

    void aBuiltInScriptWinsOverAFileOfItsName() {
        // The file would empty the stock; the program's own script sums the warehouses into ARU2.
        writeScript(QStringLiteral("aru2mennyupdate.sql"), "DELETE FROM rakkesz;\n");
        RepairContext c = context();
        QCOMPARE(RepairScripts::RunRepairScript(c, scripts->path(), QStringLiteral("aru2mennyupdate")),
                 RepairScripts::Outcome::Ran);
        // The stored 99 becomes 7, the sum of the only stock row. Had the file run instead, the
        // stock row would be gone and the count below would be 0.
        QCOMPARE(db().scalar(QStringLiteral("SELECT mennyiseg FROM aru2 WHERE kod = ?"), {product}).toInt(),
                 7);
        QCOMPARE(db().scalar(QStringLiteral("SELECT count(*) FROM rakkesz")).toInt(), 1);
        // The command does not count as a completed step.
        QVERIFY(!log->Completed());
    }

    void cancelStopsARunningScriptAndUndoesIt() {
        const QString before = rowsOf(QStringLiteral("aru2"));
        writeScript(QStringLiteral("hosszu.sql"),
                    "UPDATE aru2 SET minmennyiseg = 5;\nSELECT pg_sleep(60);\n");
        RepairContext c = context();
        int asked = 0;
        // The first three questions are answered with no, and from the fourth on the answer stays
        // yes. This lets the script get started before it is cancelled.
        c.cancelCheck = [&asked] { return ++asked > 3; };
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(RepairScripts::RunRepairScript(c, scripts->path(), QStringLiteral("hosszu")),
                 RepairScripts::Outcome::Cancelled);
        // The script sleeps for 60 seconds. Ending in under 50 proves that the running statement
        // was broken off and not waited out.
        QVERIFY(clock.elapsed() < 50000);
        QVERIFY(c.cancelled);
        // The update before the sleep had no fault of its own, yet it must be undone as well.
        QCOMPARE(rowsOf(QStringLiteral("aru2")), before);
    }
};

CV_TEST_MAIN(TestRepairScripts)
#include "test_repairscripts.moc"
