// SPDX-License-Identifier: LicenseRef-Corvantis
// The unattended backup: the program started with "-s<script>" (and "-d") reads the script, runs the
// backup and writes its messages to the log beside it; its exit code is 0 only after a successful
// backup. A script it cannot use gets its log entry and no backup.
#include "MentFixture.h"
#include "platform/AppPaths.h"
#include "platform/Registry.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"
#include "tools/ment/BackupScript.h"
#include "tools/ment/TScriptMentesForm.h"

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace cv;
using namespace cv::ment;
using namespace cv::test;

namespace {

// Gives a script that works as it stands, filled from the fixture's program; the failure tests
// spoil one thing in it. The login is stored in two pieces, the installation's prefix with its
// underscore and the name without it.
BackupScript scriptOf(MentFixture& fx, const QString& target) {
    const InstalledProgram p = fx.program();
    BackupScript s;
    s.programName = p.programName;
    s.programId = p.programId;
    s.systemDatabase = p.systemDatabase;
    s.server = p.server;
    s.version = p.version;
    s.comment = QStringLiteral("Éjszakai");
    s.written = QDateTime::currentDateTime();
    s.targetFolder = target;
    s.companies = {QStringLiteral("Alfa Kft")};
    s.loginPrefix = fx.prefix() + QLatin1Char('_');
    s.loginName = QStringLiteral("Rendszergazda");
    s.password = fx.adminPassword();
    return s;
}

// Starts the real program and returns its exit code. A program that does not start or does not end
// within 120 seconds gives -1 and one that crashes gives -2, so neither can be taken for the 0 or
// 1 the tests expect. Its output goes through to the test's own.
int runProgram(const QStringList& arguments) {
    QProcess ment;
    ment.setProcessChannelMode(QProcess::ForwardedChannels);
    ment.start(QStringLiteral(CV_MENT), arguments);
    if (!ment.waitForFinished(120000))
        return -1;
    return ment.exitStatus() == QProcess::NormalExit ? ment.exitCode() : -2;
}

// A log that cannot be opened reads as an empty string, so a check that looks for an entry in it
// fails and shows an empty text.
QString readLog(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The .part files are listed too, so a half-written backup counts as a leftover. A successful run
// leaves exactly two files, the archive and its information file.
QStringList archives(const QString& folder) {
    return QDir(folder).entryList(
        {QStringLiteral("*.mmm"), QStringLiteral("*.INI"), QStringLiteral("*.part")}, QDir::Files);
}

} // namespace

// The tests with a fixture write a script file, start the program on it through runProgram and
// judge it from outside, by exit code, log and target folder. The last tests call the path and
// encoding functions directly and start nothing.
class TestBackupScript : public QObject {
    Q_OBJECT
    int round = 0;

private slots:
    // Qt Test calls this once before the other tests, and a process started later inherits the
    // variable. Without it the program would not look at the settings the fixture writes.
    void initTestCase() {
        // The program finds the test's settings and database through the environment.
        qputenv("CORVANTIS_SETTINGS_ROOT", Registry::settingsRoot().toUtf8());
    }

    void theProgramRunsTheScriptsBackupAndLogsIt() {
        MentFixture fx(QStringLiteral("p"));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString target = fx.Folder(QStringLiteral("cel-p"));
        const QString folder = fx.Folder(QStringLiteral("script-p"));
        const QString script = folder + QStringLiteral("/napi.msp");
        QVERIFY(scriptOf(fx, target).Write(script));

        // -d adds the details to the log, such as the program's identifier, the company found and
        // DataOK; the exit code does not depend on it.
        QCOMPARE(runProgram({QStringLiteral("-s") + script, QStringLiteral("-d")}), 0);
        QCOMPARE(archives(target).size(), 2);
        // The log takes the script's name with another extension: napi.msp gives napi.log in the
        // same folder.
        const QString log = readLog(folder + QStringLiteral("/napi.log"));
        // Each message stands between a start and an end line with CRLF line ends. The first text
        // expected is the script's own path, the last is the success message with the empty line
        // that closes it.
        for (const QString& line :
             {QStringLiteral("--- Message start ---\r\n") + script +
                  QStringLiteral("\r\n--- Message end ---"),
              QStringLiteral("Programazonosító=Szamlazo"), QStringLiteral("Cég OK=Alfa Kft"),
              QStringLiteral("--- Message start ---\r\nDataOK\r\n--- Message end ---"),
              QStringLiteral("--- Message start ---\r\nA mentés sikeresen befejeződött.\r\n--- Message end "
                             "---\r\n\r\n")})
            QVERIFY2(log.contains(line), qPrintable(log));
        QVERIFY(log.startsWith(QStringLiteral("Username: ")));
        // The script holds the login, and even the detailed log must not repeat its password.
        QVERIFY(!log.contains(fx.adminPassword()));
        // The backup carries the script's comment without its mark.
        IniText ini;
        QVERIFY(IniText::load(
            target + QLatin1Char('/') + QDir(target).entryList({QStringLiteral("*.INI")}).first(), ini));
        QCOMPARE(ini.value(QStringLiteral("Információ"), QStringLiteral("Megjegyzés")),
                 QStringLiteral("Éjszakai"));
        // Without -d only the outcome is logged.
        QFile::remove(folder + QStringLiteral("/napi.log"));
        // The log of the first run is removed beforehand; otherwise its DataOK entry could still
        // be found after this run.
        QCOMPARE(runProgram({QStringLiteral("-s") + script}), 0);
        QVERIFY(!readLog(folder + QStringLiteral("/napi.log")).contains(QStringLiteral("DataOK")));
    }

    // Each script it cannot use: its log entry, exit code 1, and no backup.
    void aScriptItCannotUseMakesNoBackup_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("entry");
        // Four rows share this entry: the log says that the data are wrong, not which of them.
        const QString bad =
            QStringLiteral("A megadott scriptfájlban helytelen adatok szerepelnek; a mentés nem készült el!");
        QTest::newRow("missing") << "missing"
                                 << "A megadott scriptfájl nem létezik a megadott útvonalon.";
        QTest::newRow("readable by others")
            << "others"
            << "A scriptfájlt a tulajdonosán kívül mások is olvashatják, pedig a "
               "bejelentkezés adatait tartja; a mentés nem készült el! (chmod 600)";
        QTest::newRow("no company") << "nocompany" << bad;
        QTest::newRow("an empty login") << "nologin" << bad;
        QTest::newRow("a bad number") << "badnumber" << bad;
        QTest::newRow("companies all blank") << "blank" << bad;
    }
    void aScriptItCannotUseMakesNoBackup() {
        QFETCH(QString, fault);
        QFETCH(QString, entry);
        // Qt Test runs the rows on one object, so the counter goes on from row to row and the
        // fixtures are named q1 to q6.
        MentFixture fx(QStringLiteral("q%1").arg(++round));
        fx.AddYear(QStringLiteral("Alfa Kft"), 2026);
        const QString target = fx.Folder(QStringLiteral("cel-q") + fault);
        const QString folder = fx.Folder(QStringLiteral("script-q") + fault);
        const QString script = folder + QStringLiteral("/hibas.msp");
        BackupScript s = scriptOf(fx, target);
        if (fault == QLatin1String("nocompany"))
            s.companies.clear();
        if (fault == QLatin1String("nologin"))
            s.loginName.clear();
        // Unlike the row without a company, the list is not empty here: it has two entries, a
        // space and an empty string, and neither names a company.
        if (fault == QLatin1String("blank"))
            s.companies = {QStringLiteral(" "), QString()};
        // In the missing case the folder exists but the script does not, so the program can still
        // write its log there.
        if (fault != QLatin1String("missing"))
            QVERIFY(s.Write(script));
        if (fault == QLatin1String("others"))
            QFile::setPermissions(script,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        // A BackupScript holds the companies as a list and cannot express a wrong count, so the
        // finished file is changed as INI text. "egy" is the Hungarian word for one and not a
        // number.
        if (fault == QLatin1String("badnumber")) {
            IniText ini;
            QVERIFY(IniText::load(script, ini));
            ini.setValue(QStringLiteral("Informacio"), QStringLiteral("Cegek szama"), QStringLiteral("egy"));
            // Removing and saving makes a new file whose permissions follow the umask. They are
            // set back to the owner alone below, since otherwise the script could be refused for
            // being readable by others and the number would never be reached.
            QFile::remove(script);
            QVERIFY(ini.save(script, IniText::Encoding::Cp1250));
            QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QCOMPARE(runProgram({QStringLiteral("-s") + script}), 1);
        QCOMPARE(archives(target), QStringList());
        // The log is expected in the missing case as well: its path comes from the script's name,
        // not from an opened file.
        const QString log = readLog(folder + QStringLiteral("/hibas.log"));
        QVERIFY2(log.contains(QStringLiteral("--- Message start ---\r\n") + entry +
                              QStringLiteral("\r\n--- Message end ---")),
                 qPrintable(log));
    }

    // A script named without a folder is taken from the program folder; its log goes to the data
    // folder, since the program folder is not for writing.
    void aScriptWithoutAFolderIsLoggedInTheDataFolder() {
        // Both folders are settings of the whole process and stay in force for the tests after
        // this one, which do not use them.
        AppPaths::setProgramFolder(QStringLiteral("/opt/corvantis"));
        AppPaths::setDataFolder(TestEnv::Instance().TempFolder() + QStringLiteral("/Adatok"));
        const QString script = TScriptMentesForm::ScriptPathOf(QStringLiteral("napi.msp"));
        QCOMPARE(script, QStringLiteral("/opt/corvantis/napi.msp"));
        // The first argument is the name as it was given, the second the resolved path. Whether
        // the first has a folder decides the place: napi.msp logs to the data folder,
        // /srv/mentes/napi.msp beside itself.
        QCOMPARE(TScriptMentesForm::LogPathOf(QStringLiteral("napi.msp"), script),
                 TestEnv::Instance().TempFolder() + QStringLiteral("/Adatok/napi.log"));
        QCOMPARE(TScriptMentesForm::LogPathOf(QStringLiteral("/srv/mentes/napi.msp"),
                                              QStringLiteral("/srv/mentes/napi.msp")),
                 QStringLiteral("/srv/mentes/napi.log"));
    }

    void theScriptTakesTheExtensionMsp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("none") << "/srv/napi"
                              << "/srv/napi.msp";
        QTest::newRow("a dot") << "/srv/napi."
                               << "/srv/napi.msp";
        QTest::newRow("another") << "/srv/napi.txt"
                                 << "/srv/napi.msp";
        QTest::newRow("its own") << "/srv/napi.msp"
                                 << "/srv/napi.msp";
        // The dot in v1.2 belongs to the folder. Cutting at the last dot of the whole path would
        // give /srv/v1.msp.
        QTest::newRow("a dotted folder") << "/srv/v1.2/napi"
                                         << "/srv/v1.2/napi.msp";
    }
    void theScriptTakesTheExtensionMsp() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(BackupScript::WithScriptExtension(typed), saved);
    }

    // The login's transform reads back what it wrote, also accents and the characters of INI syntax.
    void theLoginReadsBackAsWritten() {
        // The second text has the characters that would end a value or start a comment or a
        // section in an INI file, and the empty text must come back empty.
        for (const QString& text :
             {QStringLiteral("Rendszergazda"), QStringLiteral("Jelszó;=[x]\"ő"), QString()})
            QCOMPARE(BackupScript::DecodeField(BackupScript::EncodeField(text)), text);
        // Without this check a transform that returns its input unchanged would pass the loop
        // above.
        QVERIFY(BackupScript::EncodeField(QStringLiteral("titok")) != QStringLiteral("titok"));
    }
};

CV_TEST_MAIN(TestBackupScript)
#include "test_backupscript.moc"
