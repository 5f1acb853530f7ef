// SPDX-License-Identifier: LicenseRef-Corvantis
// The session files of the data folder: the own file held for the life of the program, the lock that
// keeps everybody out with its reason, the marker of a running maintenance operation, stale files of
// programs that ended, and two programs that see each other's files (the second one a real process).
#include "common/TNetworkRoutines.h"
#include "platform/HeldFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>

using namespace cv;
using namespace cv::test;

namespace {

void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace

class TestSessionFiles : public QObject {
    Q_OBJECT
    QString folder;
    int round = 0;

private slots:
    void init() {
        folder = TestEnv::Instance().TempFolder() + QStringLiteral("/data%1/Adatok/Session").arg(++round);
    }

    void entryMakesTheFolderAndHoldsTheOwnFile() {
        TNetworkRoutines network(QStringLiteral("GEP1.100"));
        QVERIFY(!QDir(folder).exists());
        QVERIFY(network.EnterSession(folder));
        const QString own = folder + QStringLiteral("/GEP1.100");
        QCOMPARE(network.SessionFilePath(), own);
        QVERIFY(HeldFile::IsHeld(own));
        QCOMPARE(TNetworkRoutines::ActiveSessions(folder), QStringList{QStringLiteral("GEP1.100")});
        // The program's own clean-up never takes its file.
        network.DeleteStaleSessionFiles(folder);
        QVERIFY(QFile::exists(own));
    }

    // What exclusiv.lck holds decides: an empty file locks nobody and goes; anything else locks every
    // start and stays. Its reason is at most the first 10 lines (of 100 characters) of its first
    // 4 KB, UTF-8 or cp1250; a lock whose reason cannot be read is the administrator's, named by its
    // file. A FIFO does not hold the start up.
    void exclusiveLock_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fifo");
        QTest::addColumn<bool>("locks");
        QTest::addColumn<QString>("reason");
        const QString admin = QStringLiteral("A programot a rendszergazda zárolta (%LOCK%).");
        QTest::newRow("zero bytes do not lock and are removed")
            << QByteArray() << false << false << QString();
        QTest::newRow("the lines are the reason") << QByteArray("Karbantartás\r\nEste 8 óráig\n") << false
                                                  << true << "Karbantartás\r\nEste 8 óráig\r\n";
        QTest::newRow("a reason in code page 1250") << QByteArray("Karbantart\xe1s \xf5 \xfb") << false
                                                    << true << QStringLiteral("Karbantartás ő ű\r\n");
        QTest::newRow("one empty line is the administrator's lock")
            << QByteArray("\n") << false << true << admin;
        QTest::newRow("NUL bytes are the administrator's lock")
            << QByteArray(64, '\0') << false << true << admin;
        QTest::newRow("a FIFO is the administrator's lock") << QByteArray() << true << true << admin;
        QString longLine(100, QLatin1Char('x'));
        QTest::newRow("10 MB give one long line, cut") << QByteArray(10 * 1024 * 1024, 'x') << false << true
                                                       << longLine + QChar(0x2026) + QStringLiteral("\r\n");
        QByteArray manyLines;
        QString first10;
        for (int i = 1; i <= 1000; ++i) {
            manyLines += "sor " + QByteArray::number(i) + "\n";
            if (i <= 10)
                first10 += QStringLiteral("sor %1\r\n").arg(i);
        }
        QTest::newRow("a thousand lines give the first ten") << manyLines << false << true << first10;
    }
    void exclusiveLock() {
        QFETCH(QByteArray, content);
        QFETCH(bool, fifo);
        QFETCH(bool, locks);
        QFETCH(QString, reason);
        QDir().mkpath(folder);
        const QString lock = folder + QStringLiteral("/exclusiv.lck");
        if (fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        else
            writeFile(lock, content);
        reason.replace(QStringLiteral("%LOCK%"), lock);
        for (int attempt = 0; attempt < 2; ++attempt) {
            ScriptedDialogs dialogs;
            if (locks)
                dialogs.expect(DialogKind::Error, QStringLiteral("MSG_ZAROLT_PROGRAM"));
            TNetworkRoutines network(QStringLiteral("GEP1.%1").arg(attempt));
            QCOMPARE(network.EnterSession(folder), !locks);
            CV_VERIFY_DIALOGS_DONE(dialogs);
            if (locks) {
                QCOMPARE(dialogs.last().caption, QStringLiteral("Zárolt program"));
                QCOMPARE(dialogs.last().text,
                         QStringLiteral("A program most nem indítható el a következő miatt: \r\n\r\n") +
                             reason);
            }
            // A lock stays until whoever made it removes it: every start is refused.
            QCOMPARE(QFileInfo::exists(lock), locks);
        }
    }

    void maintenanceMarkerKeepsProgramsOutOnlyWhileHeld() {
        QDir().mkpath(folder);
        const QString marker = folder + QStringLiteral("/active.lck");
        {
            HeldFile maintenance;
            QVERIFY(maintenance.hold(marker));
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Error, QStringLiteral("MSG_MUVELET_PROGRAM_HASZNALATBAN"));
            TNetworkRoutines network(QStringLiteral("GEP1.1"));
            QVERIFY(!network.EnterSession(folder));
            CV_VERIFY_DIALOGS_DONE(dialogs);
            QVERIFY(QFile::exists(marker));
            maintenance.release(false);
        }
        // The operation ended without removing its marker: nobody holds it, so it is stale.
        QVERIFY(QFile::exists(marker));
        TNetworkRoutines network(QStringLiteral("GEP1.2"));
        QVERIFY(network.EnterSession(folder));
        QVERIFY(!QFile::exists(marker));
    }

    // A tool's operation (a restore) holds the marker through the session routines: a second one is
    // refused, and programs start again once it is released.
    void toolHoldsTheMaintenanceMarkerForItsOperation() {
        const QString tools = folder + QStringLiteral("/tools");
        TNetworkRoutines restore(QStringLiteral("MENT.1"));
        QVERIFY(restore.HoldActiveLock(tools));
        QVERIFY(restore.ActiveLockHeld());
        TNetworkRoutines second(QStringLiteral("MENT.2"));
        QString reason;
        QVERIFY(!second.HoldActiveLock(tools, &reason));
        QVERIFY(!reason.isEmpty());
        {
            ScriptedDialogs dialogs;
            dialogs.expect(DialogKind::Error, QStringLiteral("MSG_MUVELET_PROGRAM_HASZNALATBAN"));
            TNetworkRoutines program(QStringLiteral("GEP1.3"));
            QVERIFY(!program.EnterSession(tools));
        }
        restore.ReleaseActiveLock();
        QVERIFY(!QFile::exists(tools + QStringLiteral("/active.lck")));
        TNetworkRoutines program(QStringLiteral("GEP1.4"));
        QVERIFY(program.EnterSession(tools));
    }

    void staleFilesGoHeldFilesAndFoldersStay() {
        QDir().mkpath(folder + QStringLiteral("/Mappa"));
        writeFile(folder + QStringLiteral("/MASIKGEP.4711"), "");
        // A FIFO among them holds nobody up: nothing waits for a writer to open it.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/CSO.1")).constData(), 0600), 0);
        QVERIFY(TNetworkRoutines::ActiveSessions(folder).isEmpty());
        HeldFile other;
        QVERIFY(other.create(folder + QStringLiteral("/HARMADIK.12")));
        TNetworkRoutines network(QStringLiteral("GEP1.7"));
        QVERIFY(network.EnterSession(folder));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/MASIKGEP.4711")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/CSO.1")));
        QVERIFY(QFile::exists(folder + QStringLiteral("/HARMADIK.12")));
        QVERIFY(QDir(folder + QStringLiteral("/Mappa")).exists());
        QCOMPARE(TNetworkRoutines::ActiveSessions(folder),
                 (QStringList{QStringLiteral("GEP1.7"), QStringLiteral("HARMADIK.12")}));
        // A lock an administrator writes while programs run is not taken by their clean-up.
        writeFile(folder + QStringLiteral("/exclusiv.lck"), "Mentés fut\n");
        network.DeleteStaleSessionFiles(folder);
        QVERIFY(QFile::exists(folder + QStringLiteral("/exclusiv.lck")));
        QFile::remove(folder + QStringLiteral("/exclusiv.lck"));
        // A name clash fails instead of sharing the other program's file.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_SESSIONFILE_CREATE_HIBA"));
        TNetworkRoutines clash(QStringLiteral("HARMADIK.12"));
        QVERIFY(!clash.EnterSession(folder));
        CV_VERIFY_DIALOGS_DONE(dialogs);
    }

    void twoProgramsSeeEachOther() {
        QProcess second;
        second.start(QStringLiteral(CV_SESSION_HOLDER), {folder});
        QVERIFY(second.waitForStarted());
        QVERIFY(second.waitForReadyRead(10000));
        const QString line = QString::fromLocal8Bit(second.readLine()).trimmed();
        QVERIFY2(line.startsWith(QLatin1String("entered ")), qPrintable(line));
        const QString theirs = line.mid(8);

        TNetworkRoutines mine;
        QVERIFY(mine.EnterSession(folder));
        QVERIFY(mine.SessionFileName() != theirs);
        QCOMPARE(TNetworkRoutines::ActiveSessions(folder).size(), 2);
        QVERIFY(TNetworkRoutines::ActiveSessions(folder).contains(theirs));

        // The second program dies without cleaning up: its file stays, but nobody holds it.
        second.kill();
        QVERIFY(second.waitForFinished());
        QVERIFY(QFile::exists(folder + QLatin1Char('/') + theirs));
        QCOMPARE(TNetworkRoutines::ActiveSessions(folder), QStringList{mine.SessionFileName()});
        mine.DeleteStaleSessionFiles(folder);
        QVERIFY(!QFile::exists(folder + QLatin1Char('/') + theirs));
    }

    void aFolderThatCannotBeMadeRefusesWithTheSystemsReason() {
        const QString base = TestEnv::Instance().TempFolder() + QStringLiteral("/nemmappa");
        writeFile(base, "egy fájl");
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_SESSIONFILE_CREATE_HIBA"));
        TNetworkRoutines network(QStringLiteral("GEP1.9"));
        QVERIFY(!network.EnterSession(base + QStringLiteral("/Adatok/Session")));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Hiba történt a hálózati munkamenet-vezérlő")));
        // The reason follows the message's own text.
        QVERIFY(dialogs.last().text.size() > QStringLiteral("Hiba történt a hálózati munkamenet-vezérlő fájl "
                                                            "létrehozása közben.\r\n\r\n")
                                                 .size());
    }
};

CV_TEST_MAIN(TestSessionFiles)
#include "test_sessionfiles.moc"
