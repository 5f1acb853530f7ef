// SPDX-License-Identifier: LicenseRef-Corvantis
// The program's bindings: the login library loaded by name (missing, lacking an export, found by its
// setting or beside the program), the version check of registered modules and the version reader,
// the module set with its error list, the shutdown's backup start, and the small routines.
#include "common/ProgramRoutines.h"
#include "common/TGetVersionInfoFromFile.h"
#include "core/datamodule/TCegesDM.h"
#include "modules/journal/INaplozas.h"
#include "modules/sysinfo/Icv_systeminfo.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/ModuleRegistry.h"
#include "platform/Registry.h"
#include "shell/GatekeeperBinding.h"
#include "shell/IMainFormHost.h"
#include "shell/MainWindowTexts.h"
#include "shell/ModuleAdapters.h"
#include "shell/TMainFormShutdown.h"
#include "shell/TMainFormStartup.h"
#include "shell/TModulHibaForm.h"
#include "shell/TModuleSet.h"
#include "support/FakeProcessRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTreeWidget>

using namespace cv;
using namespace cv::test;

namespace {

// Every module case registers its file under this one id, and a later registration replaces the
// earlier one. It is also the id under which the module set looks up the journal, so what is
// registered here decides what Create(ModuleId::Journal) loads.
const QString kClassId = QStringLiteral("{A6B1E5A2-D1B9-40A7-B59E-EE5CE3B76912}");

// A file with the version block the build gives every binary, with the items given.
QString versionFile(const QString& name, const QList<QPair<QString, QString>>& items) {
    // The name alone tells the files apart: a second call with the same name overwrites the first
    // file.
    const QString path = TestEnv::Instance().TempFolder() + QLatin1Char('/') + name;
    QFile f(path);
    // QVERIFY cannot be used here, since it returns without a value on failure; an empty path
    // tells the caller that no file was made.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    // Filler before and after the block, so a reader has to search for it and cannot rely on the
    // start or the end of the file.
    f.write(QByteArray(5000, 'x'));
    if (!items.isEmpty()) {
        // The literal is split after \x01 because a hex escape takes in all hex digits that
        // follow; written in one piece, the C of CVVERSIONINFO would become part of the escape.
        QByteArray block("\x01"
                         "CVVERSIONINFO=");
        for (int i = 0; i < items.size(); ++i) {
            // The separator stands only between items: CompanyName and FileVersion give
            // CompanyName=Corvantis, the byte 1E, then FileVersion=1.2.3.4.
            if (i)
                block += '\x1e';
            block += items[i].first.toUtf8() + '=' + items[i].second.toUtf8();
        }
        // The semicolon closes the block. With no items neither the mark nor the semicolon is
        // written, and the file is 5100 bytes of filler.
        f.write(block + ';');
    }
    f.write(QByteArray(100, 'y'));
    return path;
}

QString moduleWithBuild(const QString& version) {
    return versionFile(
        QStringLiteral("modul-%1.so").arg(version),
        {{"CompanyName", "Corvantis"}, {"FileDescription", "modul"}, {"FileVersion", version}});
}

// The least a TMainFormShutdown needs of a main window: it is never busy and ignores what it is
// told to show. Only the texts are real, so a case can compare a question with its full wording.
class PlainHost : public IMainFormHost {
public:
    // Held by value, so the host can only be made once the application object exists, and the
    // pointer from HostWindow() lives no longer than the host.
    QWidget window;
    // ActivateRibbonPage does not change this, so the active page stays 1 unless a case sets the
    // field itself.
    int page = 1;
    QWidget* HostWindow() override { return &window; }
    void LogEvent(int, const QString&, const QString&, int) override {}
    void ApplyLanguage() override {}
    // The main window's texts with their Hungarian defaults.
    QString Text(const QString& key) const override { return MainWindowTexts().text(key); }
    void SetStatusText(int, const QString&) override {}
    void SetModuleErrorPanelVisible(bool) override {}
    void SetModuleFlags(bool, bool, bool) override {}
    void SetActionVisible(const QString&, bool) override {}
    void SetCaption(const QString&) override {}
    void SetBusy(bool) override {}
    bool IsBusy() const override { return false; }
    void CloseAllTabs() override {}
    void BuildQuickButtons() override {}
    void ApplyRibbonState() override {}
    void ActivateRibbonPage(int) override {}
    int ActiveRibbonPage() const override { return page; }
};

} // namespace

// The cases share state that outlives each of them: the single GatekeeperBinding, the registry and
// the terminate request. A case relies on init and cleanup for a fresh start and sets up the rest
// itself.
class TestProgramBinding : public QObject {
    Q_OBJECT

    QString key() const { return build::RegistryRoot(); }

private slots:
    // Several cases check that a failure asked for the program's end; a request left over from an
    // earlier case would let them pass without one.
    void init() { ClearTerminateRequest(); }
    // Qt Test runs this after every case and every data row, also after a failed one, so the
    // library and the machine-wide settings of one case do not reach the next.
    void cleanup() {
        GatekeeperBinding::Instance().Unload();
        Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software"));
        ClearTerminateRequest();
    }

    // A failed load only records the wish to end the program and returns false; it does not exit,
    // which is why the checks after Load can run at all.
    void aMissingLoginLibraryIsReportedAndEndsTheProgram() {
        Registry::write(Hive::LocalMachine, key(), QStringLiteral("Gatekeeper útvonal"),
                        QStringLiteral("/nincs/ilyen/libgatekeeper.so"));
        ScriptedDialogs dialogs;
        // The expected dialog is scripted before the call that raises it, since Load shows it
        // before returning.
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_HIANYZO_FAJL"));
        QVERIFY(!GatekeeperBinding::Instance().Load());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(dialogs.last().text.contains(QStringLiteral("/nincs/ilyen/libgatekeeper.so")));
        QVERIFY(TerminateRequested());
        QVERIFY(!GatekeeperBinding::Instance().IsLoaded());
    }

    // A setting naming the library without a folder stands for a file of the working folder, which
    // holds none here: the system's own library search (which would find the build's copy) is never
    // asked, and the message names the whole path.
    void aBareLibraryNameIsAFileOfTheWorkingFolder() {
        const QString before = QDir::currentPath();
        QDir::setCurrent(TestEnv::Instance().TempFolder());
        // A failing QVERIFY returns from the case at once; the guard puts the working folder back
        // on that way out too. It refers to the local above it, which is destroyed after the
        // guard.
        const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
        Registry::write(Hive::LocalMachine, key(), QStringLiteral("Gatekeeper útvonal"),
                        QStringLiteral("libgatekeeper.so"));
        ScriptedDialogs dialogs;
        // The expected path is built from the current folder, so this has to come after
        // setCurrent: with /tmp/t as the folder the message must end in /tmp/t/libgatekeeper.so.
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_HIANYZO_FAJL"))
            .saying(QStringLiteral("A következő, program indításához szükséges fájl nem található: \n\n") +
                    QDir::current().absoluteFilePath(QStringLiteral("libgatekeeper.so")));
        QVERIFY(!GatekeeperBinding::Instance().Load());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(TerminateRequested());
        QVERIFY(!GatekeeperBinding::Instance().IsLoaded());
    }

    void aLibraryLackingOneExportNamesItAndEndsTheProgram() {
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_GATEKEEPER_HIBA"));
        // LoadFrom takes the path directly, so neither the setting nor the program folder plays a
        // part here.
        QVERIFY(!GatekeeperBinding::Instance().LoadFrom(QStringLiteral(CV_PARTIAL_GATEKEEPER)));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // The whole failed load shows a single dialog; the missing export is not followed by a
        // second, general error.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().key, QStringLiteral("MSG_GATEKEEPER_HIBA"));
        QVERIFY(TerminateRequested());
        // The exports found were still bound and called.
        QCOMPARE(GatekeeperBinding::Instance().AdminLoginName(), QStringLiteral("rendszergazda"));
    }

    void theLibraryIsFoundBesideTheProgramOrByItsSetting() {
        // Put into the environment before the library is loaded: the shared password further down
        // is found only if the library and the test work on the same settings.
        qputenv("CORVANTIS_SETTINGS_ROOT", Registry::settingsRoot().toUtf8());
        const QString program = AppPaths::programFolder();
        // The program folder points at the library's folder just for this load. The next line
        // makes sure no setting is present, so the library can only have been found beside the
        // program.
        AppPaths::setProgramFolder(QStringLiteral(CV_GATEKEEPER_DIR));
        QVERIFY(GatekeeperBinding::ConfiguredPath().isEmpty());
        QVERIFY(GatekeeperBinding::Instance().Load());
        AppPaths::setProgramFolder(program);
        QCOMPARE(GatekeeperBinding::Instance().LibraryPath(),
                 QStringLiteral(CV_GATEKEEPER_DIR "/libgatekeeper.so"));
        QCOMPARE(GatekeeperBinding::Instance().AdminLoginName(), QStringLiteral("rendszergazda"));
        // The call table is handed to other code as function pointers; each of the four has to be
        // bound, or a later call would go through a null pointer.
        const GatekeeperCalls calls = GatekeeperBinding::Instance().Calls();
        QVERIFY(calls.VanEngedely && calls.GetRendszergazdaLoginNev && calls.BeallitasokAblakLanDefLanEx &&
                calls.JelszoValtoztatasAblakLanDefLanEx);

        // By its setting; the library reads the installation's shared password from the same settings.
        GatekeeperBinding::Instance().Unload();
        Registry::write(Hive::LocalMachine, key(), QStringLiteral("Gatekeeper útvonal"),
                        QStringLiteral(CV_GATEKEEPER_DIR "/libgatekeeper.so"));
        // The value has an accent, a semicolon and a space, so the comparison below also shows
        // that it passes through the settings and the library uncut.
        Registry::write(Hive::LocalMachine, key(), QStringLiteral("Üresjelszó"),
                        QStringLiteral("Közös; jelszó"));
        QVERIFY(GatekeeperBinding::Instance().Load());
        QString shared;
        QVERIFY(GatekeeperBinding::Instance().GetUresJelszo(build::ProgramIdentifier(), shared));
        QCOMPARE(shared, QStringLiteral("Közös; jelszó"));
    }

    // Only the last part of the version counts, and both bounds are inclusive: with 65 to 165,
    // build 165 passes while 64 and 166 fail. A bound of 0 is no bound, so 37 to 0 accepts build
    // 5000, and 0 to 0 accepts even an unregistered module.
    void moduleVersionCheck_data() {
        QTest::addColumn<int>("lowest");
        QTest::addColumn<int>("highest");
        QTest::addColumn<QString>("file"); // "-": not registered; "?": a missing file
        QTest::addColumn<QString>("reason");
        QTest::newRow("no bounds, no check") << 0 << 0 << "-"
                                             << "";
        QTest::newRow("not registered")
            << 65 << 165 << "-"
            << "A modul nincs regisztrálva ({A6B1E5A2-D1B9-40A7-B59E-EE5CE3B76912})";
        QTest::newRow("file missing") << 65 << 165 << "?"
                                      << "/nincs/modul.so: A fájl nem található";
        QTest::newRow("no version") << 65 << 165 << ""
                                    << "Modul verzió nem olvasható";
        QTest::newRow("build not a number") << 65 << 165 << "1.0.0.x1"
                                            << "Modul verzió formátuma nem olvasható";
        QTest::newRow("below the lowest") << 65 << 165 << "1.0.0.64"
                                          << "Szükséges verzió 65, jelenlegi verzió: 64";
        QTest::newRow("the highest") << 65 << 165 << "1.0.0.165"
                                     << "";
        QTest::newRow("above the highest") << 65 << 165 << "1.0.0.166"
                                           << "Elfogadható legnagyobb verzió 165, jelenlegi verzió: 166";
        QTest::newRow("exactly one build") << 45 << 45 << "2.1.0.46"
                                           << "Elfogadható legnagyobb verzió 45, jelenlegi verzió: 46";
        QTest::newRow("no upper bound") << 37 << 0 << "1.0.0.5000"
                                        << "";
    }
    void moduleVersionCheck() {
        QFETCH(int, lowest);
        QFETCH(int, highest);
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // The rows share one class id, so the registration of the row before has to go first; the
        // "-" rows then simply leave it unregistered.
        ModuleRegistry::unregisterModule(kClassId);
        // "?" registers a path with no file behind it, an empty text a file without a version
        // block, and any text other than "-" a file made with that version.
        if (file == QLatin1String("?"))
            ModuleRegistry::registerModule(kClassId, QStringLiteral("/nincs/modul.so"));
        else if (file.isEmpty())
            ModuleRegistry::registerModule(kClassId, versionFile(QStringLiteral("verzio-nelkul.so"), {}));
        else if (file != QLatin1String("-"))
            ModuleRegistry::registerModule(kClassId, moduleWithBuild(file));
        // Starts with a leftover text, so the accepted rows also prove that the check empties the
        // error when it succeeds.
        QString error = QStringLiteral("előző");
        // The result and the reason must agree: true exactly when the reason is empty. The last
        // argument keeps the check silent; with true it shows the rejection, as the next case
        // does.
        QCOMPARE(CheckComServerVersion(kClassId, lowest, highest, error, QStringLiteral("Modul"), false),
                 reason.isEmpty());
        QCOMPARE(error, reason);
    }

    void aRejectedModuleCanBeShown() {
        // Build 64 is one below the lowest accepted 65, the same rejection as in the table above,
        // this time with the dialog switched on.
        ModuleRegistry::registerModule(kClassId, moduleWithBuild(QStringLiteral("1.0.0.64")));
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("MSG_COMLOAD_HIBA"));
        QString error;
        QVERIFY(
            !CheckComServerVersion(kClassId, 65, 165, error, QStringLiteral("Eseménynaplózás modul"), true));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(
            dialogs.last().text.startsWith(QStringLiteral("Eseménynaplózás modul betöltése sikertelen.")));
    }

    void versionReader() {
        TGetVersionInfoFromFile reader;
        reader.setFileName(QStringLiteral(CV_GATEKEEPER_DIR "/libgatekeeper.so"));
        // A library of the build carries the full set of items, so the categories read equal the
        // whole list, in its order.
        QCOMPARE(reader.VersionCategories(), TGetVersionInfoFromFile::ItemNames());
        // Asked in lower case although the item is called FileVersion: names are matched without
        // regard to case.
        QCOMPARE(reader.GetValue(QStringLiteral("fileversion")), build::Version().toString());
        QCOMPARE(reader.GetValue(QStringLiteral("OriginalFilename")), QStringLiteral("libgatekeeper.so"));
        // An unknown item gives an empty text, not an error.
        QCOMPARE(reader.GetValue(QStringLiteral("Nincs ilyen")), QString());

        // Reading stops at the first missing item; an empty value is left out.
        reader.setFileName(versionFile(QStringLiteral("reszleges.so"), {{"CompanyName", "Corvantis"},
                                                                        {"FileDescription", ""},
                                                                        {"FileVersion", "1.2.3.4"},
                                                                        {"LegalCopyright", "Corvantis"},
                                                                        {"ProductName", "Corvantis"}}));
        // Traced through the file: CompanyName is kept, FileDescription is there but empty and is
        // skipped, FileVersion is kept. The next name in the reader's list is absent, so reading
        // ends there and LegalCopyright and ProductName are lost although the file has them.
        QCOMPARE(reader.VersionCategories(), (QStringList{"CompanyName", "FileVersion"}));
        QCOMPARE(reader.VersionStrings(), (QStringList{"Corvantis", "1.2.3.4"}));
        // Assigning the strings from outside has no effect: one text is set, and the two read from
        // the file remain.
        reader.setVersionStrings({QStringLiteral("kívülről")});
        QCOMPARE(reader.VersionStrings().size(), 2);

        // A file without a block replaces the earlier results with empty lists but keeps its name,
        // while a file that does not exist leaves the name empty as well. The name thus tells the
        // two cases apart.
        reader.setFileName(versionFile(QStringLiteral("ures.so"), {}));
        QVERIFY(reader.VersionCategories().isEmpty() && reader.VersionStrings().isEmpty());
        QVERIFY(!reader.fileName().isEmpty());
        reader.setFileName(QStringLiteral("/nincs/ilyen.so"));
        QVERIFY(reader.fileName().isEmpty());
    }

    void moduleSetListsRejectedModulesAndKeepsCreatedOnes() {
        // The error list and the module set are used through the whole case, so each count below
        // includes the lines of the steps before it.
        TModulHibaForm errors;
        TModuleSet modules;

        // A plugin of this build (the test module is built with the tree's build number, above 165)
        // is outside 65 to 165: listed, not created.
        ModuleRegistry::registerModule(kClassId, QStringLiteral(CV_TESTMODULE_FILE));
        QVERIFY(!modules.Create(ModuleId::Journal, &errors, QStringLiteral("Eseménynaplózás modul")));
        QCOMPARE(errors.ErrorCount(), 1);
        // The first column holds the display name given to Create, the second the reason in the
        // wording of the version check.
        QCOMPARE(errors.liHibak->topLevelItem(0)->text(0), QStringLiteral("Eseménynaplózás modul"));
        QCOMPARE(errors.liHibak->topLevelItem(0)->text(1),
                 QStringLiteral("Elfogadható legnagyobb verzió 165, jelenlegi verzió: %1")
                     .arg(build::Version().build));
        QVERIFY(!modules.JournalAvailable);

        // The built event-log module lies inside the range and is made by its own creation function.
        ModuleRegistry::registerModule(kClassId, QStringLiteral(CV_JOURNAL_PLUGIN));
        // An earlier rejection is not remembered: the same set creates the module once an
        // acceptable file is registered under the id.
        QVERIFY(modules.Create(ModuleId::Journal, &errors, QStringLiteral("Eseménynaplózás modul")));
        QVERIFY(modules.JournalAvailable);
        QVERIFY(modules.Get<INaplozas>(ModuleId::Journal));
        // Asking for an interface the module does not offer gives null, though the module itself
        // exists.
        QVERIFY(!modules.Get<Icv_systeminfo>(ModuleId::Journal));
        // Success adds no line and does not take back the line of the earlier rejection.
        QCOMPARE(errors.ErrorCount(), 1);

        // A plugin at an accepted build that is not the module, and a set-up that raises, leave the
        // module out without a line.
        ModuleRegistry::registerModule(kClassId, QStringLiteral(CV_TESTJOURNAL_FILE));
        // A failed Create also drops the journal made before it: both the flag and Exists turn
        // false, so callers cannot go on using the old module.
        QVERIFY(!modules.Create(ModuleId::Journal, &errors, QStringLiteral("Eseménynaplózás modul")));
        QVERIFY(!modules.JournalAvailable);
        QVERIFY(!modules.Exists(ModuleId::Journal));
        ModuleRegistry::registerModule(kClassId, QStringLiteral(CV_JOURNAL_PLUGIN));
        // insert replaces the journal's creation function in the table. The lambda has to name
        // std::any as its return type, because a body that only throws would be deduced as void.
        TModuleSet::ModuleAdapters().create.insert(
            ModuleId::Journal, [](const ModuleSpec&, const ModuleHost&) -> std::any {
                throw ECorvantis(MessageText(QStringLiteral("nem állítható be")));
            });
        // The exception does not leave Create; it becomes a plain false.
        QVERIFY(!modules.Create(ModuleId::Journal, &errors, QStringLiteral("Eseménynaplózás modul")));
        QVERIFY(!modules.JournalAvailable);
        QCOMPARE(errors.ErrorCount(), 1);
        // An outside server that is not registered adds no line either.
        QVERIFY(!modules.Create(ModuleId::CashOnDelivery, &errors));
        QCOMPARE(errors.ErrorCount(), 1);
        // The table is reached through a shared reference, not through this set, so without this
        // the throwing function would stay for later module sets.
        TModuleSet::ModuleAdapters() = ShellModuleAdapters();
    }

    // Hungarian (LAN1) as the current language passes nothing, whatever the default is. Any other
    // passes its digit in -L and the registry root in -R, and -D is added only when the default is
    // not Hungarian: LAN2 with LAN3 gives -L2, -R and -D3.
    void backupArguments_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("Hungarian") << "LAN1"
                                   << "LAN3" << QStringList{};
        QTest::newRow("German, Hungarian default") << "LAN3"
                                                   << "LAN1" << QStringList{"-L3", "-RSoftware\\Corvantis\\"};
        QTest::newRow("English, German default")
            << "LAN2"
            << "LAN3" << QStringList{"-L2", "-RSoftware\\Corvantis\\", "-D3"};
    }
    void backupArguments() {
        QFETCH(QString, current);
        QFETCH(QString, base);
        QFETCH(QStringList, arguments);
        QCOMPARE(TMainFormShutdown::BackupArguments(current, base), arguments);
    }

    // One shutdown object is asked to close again and again while the settings are added step by
    // step, so the order of the steps matters.
    void closingStartsTheBackupWhenAsked() {
        PlainHost host;
        TCegesDM dm;
        TMainFormShutdown shutdown(host, dm);
        // The runner is not handed to the shutdown; while it exists it records the program starts,
        // so nothing real is launched.
        FakeProcessRunner runner;
        // Without "Adatmentes" nothing starts.
        QVERIFY(shutdown.FormCloseQuery());
        QVERIFY(runner.calls.isEmpty());
        // The switch is a setting of the user, while the library's path below belongs to the
        // machine; the backup starts only when both are there.
        Registry::write(Hive::CurrentUser, key() + QStringLiteral("\\Beállítások"),
                        QStringLiteral("Adatmentes"), QStringLiteral("I"));
        // Without the library's path the backup program is not known.
        QVERIFY(shutdown.FormCloseQuery());
        QVERIFY(runner.calls.isEmpty());
        Registry::write(Hive::LocalMachine, key(), QStringLiteral("Gatekeeper útvonal"),
                        QStringLiteral("/opt/corvantis/libgatekeeper.so"));
        QVERIFY(shutdown.FormCloseQuery());
        QCOMPARE(runner.calls.size(), 1);
        // The backup program is looked for in the folder of the login library:
        // /opt/corvantis/libgatekeeper.so leads to /opt/corvantis/ment.
        QCOMPARE(runner.calls[0].program, QStringLiteral("/opt/corvantis/ment"));
        // The start is not waited for, so the program can finish closing while the backup runs.
        QVERIFY(!runner.calls[0].waited);
        // A backup program that does not start keeps the program open with the error.
        runner.startSucceeds = false;
        QVERIFY_THROWS_EXCEPTION(ECorvantis, shutdown.FormCloseQuery());
        // An open cash-register receipt asks first; anything but Yes keeps the window.
        shutdown.ReceiptInProgress = [] { return true; };
        // The runner still refuses to start anything, yet the call below returns false and does
        // not throw: the question comes before the backup, and No ends the closing there.
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Confirmation, QStringLiteral("msgPGEPAktivBezarKerdes"))
            .saying(QStringLiteral("Pénztárgépes bizonylatkiállítás van folyamatban. Adatvesztést okozhat ha "
                                   "kilép a programból.\nBiztosan kilép?"))
            .answer(mrNo);
        QVERIFY(!shutdown.FormCloseQuery());
        CV_VERIFY_DIALOGS_DONE(dialogs);
        // Closing also stores the main window's entry under the user's settings.
        QVERIFY(
            Registry::read(Hive::CurrentUser, key() + QStringLiteral("\\Ablak"), QStringLiteral("Főablak")));
    }

    // The second text gets the build number once more after a #, and the space at its end is part
    // of the expected text; the first gets neither.
    void versionPanel() {
        QCOMPARE(
            TMainFormStartup::VersionPanelText(QStringLiteral("2012. február"), QStringLiteral("1.0.0.1000")),
            QStringLiteral("2012. február (1.0.0.1000)"));
        QCOMPARE(
            TMainFormStartup::VersionPanelText(QStringLiteral("Tesztváltozat 3"), QStringLiteral("1.2.0.17")),
            QStringLiteral("Tesztváltozat 3 (1.2.0.17) #17 "));
    }

    void smallRoutines() {
        // Outer spaces are trimmed first, and quotes are added only if a space is left inside. A
        // path already in quotes is not quoted twice, and " /opt/ment " loses its spaces and stays
        // bare.
        QCOMPARE(QuotePathIfSpaces(QStringLiteral("  /opt/Corvantis Program/ment ")),
                 QStringLiteral("\"/opt/Corvantis Program/ment\""));
        QCOMPARE(QuotePathIfSpaces(QStringLiteral(" \"/opt/a b/ment\" ")),
                 QStringLiteral("\"/opt/a b/ment\""));
        QCOMPARE(QuotePathIfSpaces(QStringLiteral(" /opt/ment ")), QStringLiteral("/opt/ment"));
        QString version, buildNo;
        // The split is at the last dot. The build stays a text, so its length is not limited by a
        // number type.
        SplitVersionBuild(QStringLiteral("1.0.0.1234567890"), version, buildNo);
        QCOMPARE(version, QStringLiteral("1.0.0"));
        QCOMPARE(buildNo, QStringLiteral("1234567890"));
        // Without a dot both results are emptied; the values of the call before would otherwise
        // still be in them.
        SplitVersionBuild(QStringLiteral("1000"), version, buildNo);
        QVERIFY(version.isEmpty() && buildNo.isEmpty());
        QCOMPARE(DeleteChars(QStringLiteral("a@b.hu; c@d.hu "), QLatin1Char(' ')),
                 QStringLiteral("a@b.hu;c@d.hu"));
        // Positions count from 1, so the third tab, at index 5, gives 6, and 0 is free to mean
        // that the character is absent.
        QCOMPARE(LastCharPos(QLatin1Char('\t'), QStringLiteral("a\tb\tc\td")), 6);
        QCOMPARE(LastCharPos(QLatin1Char('x'), QStringLiteral("abc")), 0);
    }

    // A command line can be read by other processes on the machine, so the tool is given the path
    // of a file holding the password, under -PF=, and not the password.
    void theConvertersGetNoPasswordOnTheirCommandLine() {
        const QString selection = QStringLiteral("1,2,3");
        const QStringList args =
            EdiToolArguments(&selection, QStringLiteral("/tmp/szamlak.xml"),
                             QStringLiteral("/tmp/cv-edi-jelszo"), QStringLiteral("/tmp/x.log"));
        QVERIFY(args.contains(QStringLiteral("-PF=/tmp/cv-edi-jelszo")));
        QVERIFY(args.contains(QStringLiteral("-I=1,2,3")));
        // "-PF=" does not start with "-P=", so the allowed argument passes this check while a
        // password given directly would fail it.
        for (const QString& a : args)
            QVERIFY2(!a.startsWith(QLatin1String("-P=")), qPrintable(a));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its generated moc code has to be included
// here, after the class.
CV_TEST_MAIN(TestProgramBinding)
#include "test_programbinding.moc"
