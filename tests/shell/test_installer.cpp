// SPDX-License-Identifier: LicenseRef-Corvantis
// The installer's part of the set-up, run as the set-up runs it: what it refuses leaves the
// installation unfinished and says why.
#include "common/InstalledPrograms.h"
#include "common/SettingsStore.h"
#include "modules/formprint/TNyomtatvanyClass.h"
#include "platform/BuildConstants.h"
#include "platform/Registry.h"
#include "printing/list/ListLayouts.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include <sys/stat.h>

using namespace cv;
using namespace cv::test;

// Runs the built installer as a child process and then reads back what it left: exit code, error
// text, settings values and files. Test and child meet only in the settings root, so a test first
// calls setSettingsRoot and then hands the same root on in CORVANTIS_SETTINGS_ROOT; where files
// are looked at, the data folder goes the same way. The refusal tests pair each message with exit
// code 2 and with values that must be absent. The folder tests check that lacking files appear
// while a file already there keeps its content. The counter round gives each run a folder of its
// own, so no run sees another's settings.
class TestInstaller : public QObject {
    Q_OBJECT
    int round = 0;

    // The installer run without arguments on the data folder; its exit code (-1: it did not end).
    static int runInstaller(const QString& data) {
        // The child gets this process's whole environment with two entries added. The root is read
        // at the moment of the call, so setSettingsRoot must have been called before.
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTIS_SETTINGS_ROOT"), Registry::settingsRoot());
        env.insert(QStringLiteral("CORVANTIS_DATA_FOLDER"), data);
        install.setProcessEnvironment(env);
        install.start(QStringLiteral(CV_INSTALLER), QStringList{});
        // waitForFinished is false after thirty seconds and also when the program could not be
        // started; exitCode would mean nothing then. The callers compare with 0, so both cases
        // fail the test.
        return install.waitForFinished(30000) ? install.exitCode() : -1;
    }

private slots:
    // A row without an error text must succeed. In the other rows the whole message is compared,
    // so %FILE% stands for the path, which is known only once the test function has made the
    // folder of its run.
    void refusesWhatWouldBreakTheInstallation_data() {
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QByteArray>("passwordFile");
        QTest::addColumn<QString>("error");
        // What stands at the password file's path: "file" (the file itself), "link" (a symbolic link to
        // such a file, readable by its owner only), "pipe", "folder" or "nothing".
        QTest::addColumn<QString>("stands");
        // The one row that succeeds. The line feed at the end must not become part of the
        // password, while the blank inside it and the accents must stay: the stored value is
        // expected to be "Közös-jelszó 1".
        QTest::newRow("a password") << QStringList{} << QByteArray("Közös-jelszó 1\n") << QString()
                                    << QStringLiteral("file");
        // Zero bytes, so there is no first line at all; the next row has a first line that is
        // empty. Both must end in the same message.
        QTest::newRow("an empty password file")
            << QStringList{} << QByteArray()
            << "szamla_install: the password file holds no password on its first line: %FILE%\n"
            << QStringLiteral("file");
        QTest::newRow("a blank line") << QStringList{} << QByteArray("\n")
                                      << "szamla_install: the password file holds no password on its first "
                                         "line: %FILE%\n"
                                      << QStringLiteral("file");
        // The first line holds only white space and the second holds real text. The refusal shows
        // both that blanks are no password and that the second line is not taken in their place.
        QTest::newRow("blanks and tabs only") << QStringList{} << QByteArray("  \t \r\nmásodik sor\n")
                                              << "szamla_install: the password file holds no password on its "
                                                 "first line: %FILE%\n"
                                              << QStringLiteral("file");
        // The password file is good here, so only the server name can be what is refused. In a
        // text of name=value items the semicolon would end the server and let Password=x begin an
        // item of its own.
        QTest::newRow("a server name holding a password item")
            << QStringList{QStringLiteral("--server"), QStringLiteral("dbhost;Password=x")}
            << QByteArray("p\n") << "szamla_install: not a server name: dbhost;Password=x\n"
            << QStringLiteral("file");
        // A refused value writes nothing, not even the server named before it.
        QTest::newRow("a server and a TLS mode that is none")
            << QStringList{QStringLiteral("--server"), QStringLiteral("dbhost:5432"), QStringLiteral("--tls"),
                           QStringLiteral("nonsense")}
            << QByteArray("p\n")
            << "szamla_install: not a TLS mode (prefer, require or verify-full): nonsense\n"
            << QStringLiteral("file");
        // The server is good and only the password is missing. An installer that wrote the server
        // before it had read the password file would be caught by this row, as the test then looks
        // for the server value.
        QTest::newRow("a server and an empty password file")
            << QStringList{QStringLiteral("--server"), QStringLiteral("dbhost:5432")} << QByteArray()
            << "szamla_install: the password file holds no password on its first line: %FILE%\n"
            << QStringLiteral("file");
        // The file is opened as it stands: a link is not followed (its target could be a file whose
        // first line is no password for this installation), and only a regular file is read.
        QTest::newRow("a symbolic link to the file")
            << QStringList{} << QByteArray("Közös-jelszó 1\n")
            << "szamla_install: the password file is a symbolic link, not the file itself: %FILE%\n"
            << QStringLiteral("link");
        // The bytes of the row are not used for a pipe, a folder or nothing. Opening a pipe for
        // reading normally waits for a writer, and none comes here, so an installer that waited
        // would run into the thirty-second limit and fail the row.
        QTest::newRow("a named pipe") << QStringList{} << QByteArray()
                                      << "szamla_install: the password file is not a regular file: %FILE%\n"
                                      << QStringLiteral("pipe");
        // On Linux a folder can be opened for reading and only the read itself fails, so the kind
        // has to be told from the file's type and not from a failed open.
        QTest::newRow("a folder") << QStringList{} << QByteArray()
                                  << "szamla_install: the password file is not a regular file: %FILE%\n"
                                  << QStringLiteral("folder");
        // The end of the message is the system's own text for a missing file. As the comparison is
        // exact, the row holds where the system gives that text in English.
        QTest::newRow("no file")
            << QStringList{} << QByteArray()
            << "szamla_install: the password file %FILE% cannot be read: No such file or "
               "directory\n"
            << QStringLiteral("nothing");
        // A blank is stored as it is given, and no server is named so.
        QTest::newRow("a blank inside the server name")
            << QStringList{QStringLiteral("--server"), QStringLiteral("db host:5432")} << QByteArray("p\n")
            << "szamla_install: a server name holds no blank: \"db host:5432\"\n"
            << QStringLiteral("file");
        // At the end a blank is easily lost by trimming. The row fails if the installer cuts the
        // name to dbhost:5432 and goes on; the quotes in the message make the blank visible.
        QTest::newRow("a blank after the server name")
            << QStringList{QStringLiteral("--server"), QStringLiteral("dbhost:5432 ")} << QByteArray("p\n")
            << "szamla_install: a server name holds no blank: \"dbhost:5432 \"\n"
            << QStringLiteral("file");
    }
    void refusesWhatWouldBreakTheInstallation() {
        QFETCH(QStringList, server);
        QFETCH(QByteArray, passwordFile);
        QFETCH(QString, error);
        QFETCH(QString, stands);
        // The same test object serves all rows, so the counter goes on from row to row: the first
        // run works in install1, the next in install2.
        const QString folder = TestEnv::Instance().TempFolder() + QStringLiteral("/install%1").arg(++round);
        Registry::setSettingsRoot(folder + QStringLiteral("/settings"));
        const QString file = folder + QStringLiteral("/jelszo.txt");
        QDir().mkpath(folder);
        // The guard holds its own copy of the path and removes the folder on every way out, also
        // when a failed check returns early.
        const auto removed = qScopeGuard([folder] { QDir(folder).removeRecursively(); });
        if (stands == QLatin1String("file") || stands == QLatin1String("link")) {
            // For a link the bytes go into sajat.txt and jelszo.txt becomes the link to it; for a
            // plain file both paths are the same. The link's target is thus a good password file,
            // and only the link itself can be the reason for the refusal.
            const QString real =
                stands == QLatin1String("link") ? folder + QStringLiteral("/sajat.txt") : file;
            // The file is closed, and its buffer written out, at the end of this block, so the
            // bytes are on the disk before the installer starts.
            QFile f(real);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(passwordFile);
            // The same access as the pipe's 0600 below, so these rows differ in kind and content
            // and not in who may read them.
            f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (real != file)
                QVERIFY(QFile::link(real, file));
        } else if (stands == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (stands == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(file));
            // A folder needs the execute bit to be entered. With all three rights given to the
            // owner, the refusal cannot come from a lack of access.
            QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner));
        }
        // The process is set up here and not by runInstaller, because this test passes arguments
        // and needs the error output as well as the exit code.
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTIS_SETTINGS_ROOT"), Registry::settingsRoot());
        install.setProcessEnvironment(env);
        // With an empty server list the password option stands alone. In the TLS row the arguments
        // are --server dbhost:5432 --tls nonsense, followed by the password option and its path.
        install.start(QStringLiteral(CV_INSTALLER),
                      server + QStringList{QStringLiteral("--shared-password-file"), file});
        QVERIFY(install.waitForFinished(30000));
        const QString key = build::RegistryRoot();
        // The result is an optional, so an entry that is not there can be told from one that holds
        // an empty text. The refusal checks below ask for the first.
        const auto finished = Registry::read(Hive::LocalMachine, key, QStringLiteral("TelepítésBefejezve"));
        if (error.isEmpty()) {
            QCOMPARE(install.exitCode(), 0);
            QCOMPARE(finished, std::optional<QString>(QStringLiteral("1")));
            QCOMPARE(Registry::read(Hive::LocalMachine, key, QStringLiteral("Üresjelszó")),
                     std::optional<QString>(QStringLiteral("Közös-jelszó 1")));
            return;
        }
        QCOMPARE(install.exitCode(), 2);
        // QFETCH made a copy of the row's text, so replacing the mark in place does not touch the
        // table. A message without the mark, such as the one for the server name, stays as it is.
        QCOMPARE(QString::fromLocal8Bit(install.readAllStandardError()),
                 error.replace(QStringLiteral("%FILE%"), file));
        QVERIFY(!finished);
        QVERIFY(!Registry::read(Hive::LocalMachine, key, QStringLiteral("Üresjelszó")));
        // Only rows that name a server can have written these two values. Where the server is good
        // and something later is wrong, their absence shows that everything was checked before the
        // first write.
        if (!server.isEmpty()) {
            QVERIFY(!Registry::read(Hive::LocalMachine, key, QStringLiteral("Kiszolgáló")));
            QVERIFY(!Registry::read(Hive::LocalMachine, key, QStringLiteral("PostgreSQL titkosítás")));
        }
    }

    // The shared password for the next workstation is written only from a workstation that keeps one;
    // without it nothing is written and the administrator is told why.
    void writingTheSharedPasswordFileNeedsOneKept() {
        // The settings root is a new one on which no program has been started, so it cannot hold a
        // shared password.
        const QString folder = TestEnv::Instance().TempFolder() + QStringLiteral("/install%1").arg(++round);
        Registry::setSettingsRoot(folder + QStringLiteral("/settings"));
        const QString file = folder + QStringLiteral("/kozos.txt");
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTIS_SETTINGS_ROOT"), Registry::settingsRoot());
        install.setProcessEnvironment(env);
        install.start(QStringLiteral(CV_INSTALLER), {QStringLiteral("--write-shared-password-file"), file});
        // The test writes to the child's input next. A child that never started fails here and not
        // later at an exit code that tells nothing.
        QVERIFY(install.waitForStarted(30000));
        install.write("Első;Jelszó\n");
        // The child sees the end of its input only when the channel is closed; one that reads to
        // the end would otherwise wait on.
        install.closeWriteChannel();
        QVERIFY(install.waitForFinished(30000));
        QCOMPARE(install.exitCode(), 2);
        QCOMPARE(QString::fromLocal8Bit(install.readAllStandardError()),
                 QStringLiteral("szamla_install: this workstation keeps no shared password: run it on a "
                                "workstation whose program has started\n"));
        // Not even an empty file may be left, so the path is checked and not the content.
        QVERIFY(!QFileInfo::exists(file));
    }

    // The installation's data folder gets the list layouts it lacks, in every language folder, and a
    // layout the user already has stays as it is.
    void installsTheListLayoutsTheDataFolderLacks() {
        const QString folder = TestEnv::Instance().TempFolder() + QStringLiteral("/install%1").arg(++round);
        Registry::setSettingsRoot(folder + QStringLiteral("/settings"));
        const QString data = folder + QStringLiteral("/Adatok");
        QDir().mkpath(data);
        // The user's file is written and compared as raw bytes, so even a changed line end or
        // another encoding would show.
        const QByteArray mine("[Táblák]\r\nSajat=\r\n[Sémák]\r\nSaját=\r\n");
        {
            QFile f(data + QStringLiteral("/bizlek.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(mine);
        }
        QCOMPARE(runInstaller(data), 0);
        QFile kept(data + QStringLiteral("/bizlek.ini"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), mine);
        // Each file is paired with the one layout it must offer, named in its folder's language:
        // Alap in the data folder, Basic in Ini LAN2, Einfach in Ini LAN3. bizlek.ini is expected
        // in Ini LAN2 although the user has one in the data folder, so each folder is judged on
        // its own.
        const struct {
            const char* file;
            const char* layout;
        } shipped[] = {{"keszletlek.ini", "Alap"},
                       {"Ini LAN2/keszletlek.ini", "Basic"},
                       {"Ini LAN3/keszletlek.ini", "Einfach"},
                       {"Ini LAN2/bizlek.ini", "Basic"},
                       {"ugyfellista.ini", "Alap"}};
        for (const auto& s : shipped) {
            const ListLayoutFile file =
                ListLayoutFile::Open(data + QLatin1Char('/') + QString::fromUtf8(s.file));
            QCOMPARE(file.layoutNames(), QStringList{QString::fromUtf8(s.layout)});
            // A layout that has a name but no columns would pass the check above, so the columns
            // are asked for as well.
            QVERIFY(!file.chosenColumns(QString::fromUtf8(s.layout)).isEmpty());
        }
    }

    // A new office gets the official forms; an office's own definition file stays as it is.
    void installsTheOfficialFormsTheDataFolderLacks() {
        // The index names one form, SAJAT, whose section gives it the name Saját. That name in the
        // result tells this file from the shipped one.
        const QByteArray mine("[Index]\r\nNyomtatványok=SAJAT;\r\n[SAJAT]\r\nNév=Saját\r\n");
        for (const bool own : {false, true}) {
            const QString folder =
                TestEnv::Instance().TempFolder() + QStringLiteral("/install%1").arg(++round);
            Registry::setSettingsRoot(folder + QStringLiteral("/settings"));
            const QString data = folder + QStringLiteral("/Adatok");
            QDir().mkpath(data);
            const QString file = data + QStringLiteral("/nyomtatvany.ini");
            if (own) {
                QFile f(file);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(mine);
            }
            QCOMPARE(runInstaller(data), 0);
            QStringList names, ids;
            formprint::FormNames(file, names, ids, true, true, true);
            if (own) {
                // The own form is the whole list, so no official form was added to the office's
                // file.
                QCOMPARE(names, QStringList{QStringLiteral("Saját")});
                continue;
            }
            // Lists are compared element by element, so the order counts too. The outer
            // parentheses are needed: without them the macro would take the commas between the
            // braces for separators of its arguments.
            QCOMPARE(names,
                     (QStringList{"Átutalási megbízás", "Készpénz-átutalási megbízás", "Utánvételi lap",
                                  "Ajánlott küldemény feladóvevénye", "Könyvelt küldemény és távmegbízás",
                                  "Boríték (110 x 220 mm)", "Boríték (162 x 229 mm)"}));
        }
    }

    // A new office gets the reminder's e-mail body of every language, whatever language the
    // workstation had before the first start; an office's own letter stays as it is and gets no
    // shipped letters beside it, so it goes on serving every language.
    void installsTheMailBodyOfEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<QStringList>("letters"); // email.htm, email_LAN2.htm, email_LAN3.htm
        // One phrase from each letter, in the order of the files. The test looks for the phrase
        // inside the text, so the rest of a letter can change without touching this table.
        const QStringList shipped{"Mellékelten küldjük fizetési felszólításunkat",
                                  "Please find attached our payment reminder",
                                  "anbei erhalten Sie unsere Zahlungserinnerung"};
        QTest::newRow("no language yet") << QString() << QByteArray() << shipped;
        QTest::newRow("English before the first start") << "LAN2" << QByteArray() << shipped;
        QTest::newRow("German before the first start") << "LAN3" << QByteArray() << shipped;
        // An empty entry means that the file must not exist. The language is LAN2 here, so an
        // installer that went by the workstation's language would be caught writing
        // email_LAN2.htm.
        QTest::newRow("the office's own") << "LAN2" << QByteArray("<p>Saját levelünk</p>\n")
                                          << QStringList{"Saját levelünk", QString(), QString()};
    }
    void installsTheMailBodyOfEveryLanguage() {
        QFETCH(QString, language);
        QFETCH(QByteArray, own);
        QFETCH(QStringList, letters);
        const QString folder = TestEnv::Instance().TempFolder() + QStringLiteral("/install%1").arg(++round);
        Registry::setSettingsRoot(folder + QStringLiteral("/settings"));
        // The language must be written after the root is set and before the installer runs, or the
        // run would not meet it.
        if (!language.isEmpty())
            WriteRegistryString(QStringLiteral("Beállítások\\Nyelv"), QStringLiteral("Aktuális nyelv"),
                                language);
        const QString data = folder + QStringLiteral("/Adatok");
        QDir().mkpath(data);
        if (!own.isEmpty()) {
            QFile body(data + QStringLiteral("/email.htm"));
            QVERIFY(body.open(QIODevice::WriteOnly));
            body.write(own);
        }
        QCOMPARE(runInstaller(data), 0);
        const QStringList files{"email.htm", "email_LAN2.htm", "email_LAN3.htm"};
        // Entry i of letters belongs to entry i of files. For the office's own letter, 0 must
        // contain its phrase, while 1 and 2 are empty and so must be absent.
        for (int i = 0; i < files.size(); ++i) {
            QFile body(data + QLatin1Char('/') + files[i]);
            if (letters[i].isEmpty()) {
                QVERIFY2(!body.exists(), qPrintable(files[i]));
                continue;
            }
            QVERIFY2(body.open(QIODevice::ReadOnly), qPrintable(files[i]));
            const QString text = QString::fromUtf8(body.readAll());
            QVERIFY2(text.contains(letters[i]), qPrintable(files[i] + QLatin1Char(' ') + text));
        }
    }

    // The administrator tools find the installation by its installed-program values: name, server,
    // system schema, version of this build and the program's folder.
    void writesTheValuesTheToolsFindTheInstallationBy() {
        const QString folder = TestEnv::Instance().TempFolder() + QStringLiteral("/install%1").arg(++round);
        Registry::setSettingsRoot(folder + QStringLiteral("/settings"));
        QProcess install;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CORVANTIS_SETTINGS_ROOT"), Registry::settingsRoot());
        install.setProcessEnvironment(env);
        // The port is not PostgreSQL's usual 5432, so finding 5433 later shows that the value came
        // from the argument and not from a default.
        install.start(QStringLiteral(CV_INSTALLER),
                      {QStringLiteral("--server"), QStringLiteral("dbhost:5433")});
        QVERIFY(install.waitForFinished(30000));
        QCOMPARE(install.exitCode(), 0);
        const QList<InstalledProgram> programs = InstalledPrograms::Read(InstalledPrograms::MakerRoot());
        // The new root holds one program after one run. A wrong size leaves the function here, so
        // first() below is not called on an empty list.
        QCOMPARE(programs.size(), 1);
        const InstalledProgram& p = programs.first();
        QCOMPARE(p.programId, QStringLiteral("Szamlazo"));
        QCOMPARE(p.programName, QStringLiteral("Corvantis számlázó"));
        QCOMPARE(p.server, QStringLiteral("dbhost:5433"));
        QCOMPARE(p.systemDatabase, QStringLiteral("cv_szamla_rendszer"));
        QCOMPARE(p.prefix(), QStringLiteral("cv_szamla"));
        // The expected text is built from the build's own numbers, so a new version needs no
        // change here. The parts 1, 0, 0 and 1000 would give 1.0.0.1000.
        QCOMPARE(p.version, QStringLiteral("%1.%2.%3.%4")
                                .arg(build::Version().major)
                                .arg(build::Version().minor)
                                .arg(build::Version().release)
                                .arg(build::Version().build));
        // Both sides are resolved to their real path, so links or ".." parts make no difference. A
        // path that does not exist resolves to an empty text, but the installer's folder exists,
        // as it has just run from there, so a missing folder cannot match.
        QCOMPARE(QFileInfo(p.programFolder).canonicalFilePath(),
                 QFileInfo(QFileInfo(QStringLiteral(CV_INSTALLER)).absolutePath()).canonicalFilePath());
        QVERIFY(p.isComplete());
    }
};

// The moc file is included at the end because the Q_OBJECT class is defined in this source file,
// and the generated code needs the full class before it.
CV_TEST_MAIN(TestInstaller)
#include "test_installer.moc"
