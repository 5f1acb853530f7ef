// SPDX-License-Identifier: LicenseRef-Corvantis
// The service menu starts the maintenance and the backup program from the login library's folder,
// the backup program with the language switch for languages other than the first; it refuses when
// the folder cannot be derived, and a program that does not start is raised with the window open.
#include "common/Language.h"
#include "common/SettingsStore.h"
#include "core/companies/TFSzerviz.h"
#include "support/FakeProcessRunner.h"
#include "support/ScriptedDialogs.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

using namespace cv;
using cv::test::FakeProcessRunner;
using cv::test::ScriptedDialogs;

// The registry value with the login library's path decides which folder the tools are started
// from, so each test sets it before the menu is used. FakeProcessRunner records the calls in place
// of real programs, and ScriptedDialogs plays the user.
class TestServiceMenu : public QObject {
    Q_OBJECT

    void setLibraryPath(const QString& path) {
        // A null string removes the value, which is how the "missing value" case is made. An empty
        // but non-null string would be written as a value instead.
        if (path.isNull())
            Registry::removeValue(Hive::LocalMachine, RegistrySettingsPath(QString()),
                                  QStringLiteral("Gatekeeper útvonal"));
        else
            Registry::write(Hive::LocalMachine, RegistrySettingsPath(QString()),
                            QStringLiteral("Gatekeeper útvonal"), path);
    }

private slots:
    // Runs before each test and each data row, so a language set by one row does not reach the
    // next.
    void init() { SetCurrentLanguage(QStringLiteral("LAN1")); }

    // The tool number is the button's id in the radio group and is also compared with
    // TFSzerviz::BackupRestore: 0 is maintenance, 1 is backup. The argument list is empty for
    // LAN1; otherwise it holds -L and the number of the language, so LAN2 gives -L2.
    void startsTheChosenTool_data() {
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("libraryPath");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("maintenance, Hungarian")
            << 0 << QStringLiteral("LAN1") << QStringLiteral("/opt/cv/bin/libgatekeeper.so")
            << QStringLiteral("/opt/cv/bin/dbmaint") << QStringList();
        // The maintenance wizard speaks the user's language too.
        QTest::newRow("maintenance, English")
            << 0 << QStringLiteral("LAN2") << QStringLiteral("/opt/cv/bin/libgatekeeper.so")
            << QStringLiteral("/opt/cv/bin/dbmaint") << QStringList{QStringLiteral("-L2")};
        QTest::newRow("backup, Hungarian")
            << 1 << QStringLiteral("LAN1") << QStringLiteral("/opt/cv/bin/libgatekeeper.so")
            << QStringLiteral("/opt/cv/bin/ment") << QStringList();
        QTest::newRow("backup, English")
            << 1 << QStringLiteral("LAN2") << QStringLiteral("/opt/cv/bin/libgatekeeper.so")
            << QStringLiteral("/opt/cv/bin/ment") << QStringList{QStringLiteral("-L2")};
        // The folder is cut at the last backslash, but the program name is joined with a forward
        // slash: C:\Corvantis\gatekeeper.dll leads to C:\Corvantis/ment.
        QTest::newRow("backup, language 6, backslash path")
            << 1 << QStringLiteral("LAN6") << QStringLiteral("C:\\Corvantis\\gatekeeper.dll")
            << QStringLiteral("C:\\Corvantis/ment") << QStringList{QStringLiteral("-L6")};
    }
    void startsTheChosenTool() {
        QFETCH(int, tool);
        QFETCH(QString, language);
        QFETCH(QString, libraryPath);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        setLibraryPath(libraryPath);
        SetCurrentLanguage(language);
        FakeProcessRunner runner;
        ScriptedDialogs dialogs;
        TFSzerviz menu;
        // Registered before runModal, because that call returns only after the window closes; the
        // clicks have to come from this handler while it is open.
        dialogs.whenShown(QStringLiteral("FSzerviz"), [&](QDialog&) {
            // Maintenance is preselected when the window opens, before any click.
            QCOMPARE(menu.ItemIndex(), 0);
            QCOMPARE(menu.RJavitasItems->button(0)->text(),
                     QStringLiteral("Adatbázis-karbantartó segédprogram"));
            menu.RJavitasItems->button(tool)->click();
            // The notice belongs to the backup program alone and comes up while OK is handled, so
            // it has to be announced before the click.
            if (tool == TFSzerviz::BackupRestore)
                dialogs.expect(DialogKind::Information,
                               QStringLiteral("msgHasznalatonKivuliCegekKezelhetoek"));
            menu.btnOK->click();
        });
        QCOMPARE(modalRunner().runModal(menu), int(mrOk));
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QCOMPARE(runner.calls.size(), 1);
        QCOMPARE(runner.calls[0].program, program);
        QCOMPARE(runner.calls[0].arguments, arguments);
        // The tool is started and left running; the menu must not wait for it to end.
        QVERIFY(!runner.calls[0].waited);
        // The message must contain a real carriage return and line feed.
        if (tool == TFSzerviz::BackupRestore)
            QVERIFY(dialogs.shown().first().text.contains(QStringLiteral("\r\n")));
    }

    void cancelStartsNothing() {
        // With a usable path in place, the empty call list can be put down to Cancel and not to a
        // missing folder.
        setLibraryPath(QStringLiteral("/opt/cv/bin/libgatekeeper.so"));
        FakeProcessRunner runner;
        ScriptedDialogs dialogs;
        TFSzerviz menu;
        dialogs.whenShown(QStringLiteral("FSzerviz"), [&](QDialog&) { menu.btnMegse->click(); });
        QCOMPARE(modalRunner().runModal(menu), int(mrCancel));
        QVERIFY(runner.calls.isEmpty());
    }

    // Neither value yields a folder: the first is absent from the registry, the second has no
    // separator to cut at.
    void refusesWithoutAToolFolder_data() {
        QTest::addColumn<QString>("libraryPath");
        QTest::newRow("missing value") << QString();
        QTest::newRow("no separator") << QStringLiteral("libgatekeeper.so");
    }
    void refusesWithoutAToolFolder() {
        QFETCH(QString, libraryPath);
        setLibraryPath(libraryPath);
        FakeProcessRunner runner;
        ScriptedDialogs dialogs;
        dialogs.expect(DialogKind::Warning, QStringLiteral("msgRegHiba"));
        TFSzerviz menu;
        // Calls the OK handler directly, without a modal loop; the warning announced above must
        // appear and no process may be started.
        menu.btnOKClick();
        CV_VERIFY_DIALOGS_DONE(dialogs);
        QVERIFY(runner.calls.isEmpty());
    }

    void programThatDoesNotStartIsRaised() {
        setLibraryPath(QStringLiteral("/opt/cv/bin/libgatekeeper.so"));
        FakeProcessRunner runner;
        runner.startSucceeds = false;
        ScriptedDialogs dialogs;
        TFSzerviz menu;
        // The window has to be shown first, or the visibility check after the exception would say
        // nothing.
        menu.show();
        QVERIFY_THROWS_EXCEPTION(ECorvantis, menu.btnOKClick());
        QVERIFY(menu.isVisible());
        // The failed attempt is recorded too, so 1 proves that the menu tried once and did not
        // retry.
        QCOMPARE(runner.calls.size(), 1);
    }
};

CV_TEST_MAIN(TestServiceMenu)
#include "test_servicemenu.moc"
