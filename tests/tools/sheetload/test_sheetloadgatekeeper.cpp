// SPDX-License-Identifier: LicenseRef-Corvantis
// The import program's login library, loaded by name: the file the machine setting names or the one
// beside the program, never a bare name from the system's search path; a missing file or export is
// shown, naming it.
#include "tools/sheetload/GatekeeperLibrary.h"

#include "common/InstalledPrograms.h"
#include "platform/AppPaths.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QDir>

using namespace cv;
using namespace cv::sheetload;
using cv::test::ScriptedDialogs;

// Checks in two stages how the login library is found and loaded: LibraryPath only settles which
// file is meant, and Load then opens it and looks up its exports. The cases share the registry and
// the program folder, so each change to either has to be undone before the next case runs.
class TestSheetloadGatekeeper : public QObject {
    Q_OBJECT
    static QString root() { return InstalledPrograms::MakerRoot().chopped(1); }

private slots:
    // Qt Test calls this after each function and each data row. The path setting written below
    // would otherwise outlive its test and redirect later look-ups.
    void cleanup() { Registry::removeKey(Hive::LocalMachine, QStringLiteral("Software")); }

    void theLibraryBesideTheProgramOrTheSettingsFileIsLoaded() {
        const QString program = AppPaths::programFolder();
        AppPaths::setProgramFolder(QStringLiteral(CV_GATEKEEPER_DIR));
        QString path;
        QVERIFY(GatekeeperLibrary::LibraryPath(path));
        // The folder is put back before the comparison, because a failing QCOMPARE returns at once
        // and would skip it.
        AppPaths::setProgramFolder(program);
        QCOMPARE(path, QStringLiteral(CV_GATEKEEPER_DIR "/libgatekeeper.so"));
        GatekeeperLibrary library;
        QVERIFY(library.Load(path));
        QCOMPARE(library.AdministratorName(QStringLiteral("LAN1")), QStringLiteral("rendszergazda"));

        // The setting is now present, so its path must come back unchanged. Only the choice of
        // path is checked here; nothing is loaded from it.
        Registry::write(Hive::LocalMachine, root(), QStringLiteral("Gatekeeper útvonal"),
                        QStringLiteral("/opt/corvantis/libgatekeeper.so"));
        QVERIFY(GatekeeperLibrary::LibraryPath(path));
        QCOMPARE(path, QStringLiteral("/opt/corvantis/libgatekeeper.so"));
    }

    void aMissingFileIsNamedAndABareNameIsNotSearchedFor_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("named");
        QTest::newRow("missing") << "/nincs/ilyen/libgatekeeper.so"
                                 << "/nincs/ilyen/libgatekeeper.so";
        // "gatekeeper" alone would be found by the system's search: it stands for a file of the
        // working folder, which holds none.
        QTest::newRow("bare name") << "gatekeeper"
                                   << QDir::current().absoluteFilePath(QStringLiteral("gatekeeper"));
    }
    void aMissingFileIsNamedAndABareNameIsNotSearchedFor() {
        QFETCH(QString, path);
        QFETCH(QString, named);
        ScriptedDialogs dialogs;
        // The expectation must stand before Load runs, since the dialog is raised inside that
        // call.
        dialogs.expect(DialogKind::Error, QStringLiteral("MSG_HIANYZO_FAJL"))
            .saying(QStringLiteral("A következő, program indításához szükséges fájl nem található: \n\n") +
                    named +
                    QStringLiteral(
                        "\n\nValószínűleg az Ön számítógépén nem található telepített Corvantis Grivo, "
                        "Corvantis Tarvix vagy Corvantis Harlo."));
        GatekeeperLibrary library;
        QVERIFY(!library.Load(path));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(!library.IsLoaded());
    }

    void eachMissingExportIsNamed() {
        ScriptedDialogs dialogs;
        // Allowed rather than expected, because one Load call raises this message several times;
        // the texts are collected afterwards.
        dialogs.allow(QStringLiteral("MSG_GATEKEEPER_HIBA"), mrOk);
        GatekeeperLibrary library;
        QVERIFY(!library.Load(QStringLiteral(CV_PARTIAL_GATEKEEPER)));
        QStringList shown;
        for (const auto& d : dialogs.shown())
            shown << d.text;
        // Four messages from one call show that the look-up goes on after the first missing
        // export. The order counts too, as the lists are compared element by element.
        QCOMPARE(shown, (QStringList{QStringLiteral("GATEKEEPER.DLL hiba: BejelentkezesAblak"),
                                     QStringLiteral("GATEKEEPER.DLL hiba: BeallitasokAblak"),
                                     QStringLiteral("GATEKEEPER.DLL hiba: JelszoValtoztatasAblak"),
                                     QStringLiteral("GATEKEEPER.DLL hiba: ApplicationHandle")}));
        // The file itself was found here, yet missing exports must still leave the object
        // unloaded.
        QVERIFY(!library.IsLoaded());
    }
};

CV_TEST_MAIN(TestSheetloadGatekeeper)
#include "test_sheetloadgatekeeper.moc"
