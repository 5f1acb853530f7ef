// SPDX-License-Identifier: LicenseRef-Corvantis
// The spreadsheet import's start walked as the main program starts it (-L<n> of the walk's language):
// the start form of two installations, then the main window with the login library's login window in
// front of it, a wrong password and its sentence, the login cancelled. Every window met is pictured,
// every message read. Run under a virtual display:
//   CV_WALK_LANGUAGE  LAN1 (default), LAN2 or LAN3
//   CV_WALK_OUT       the folder of the pictures and of findings.txt
#include "GatekeeperFixture.h"
#include "WalkSupport.h"
#include "common/BuiltInTexts.h"
#include "common/InstalledPrograms.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/TLoginForm.h"
#include "platform/Registry.h"
#include "support/TestMain.h"
#include "tools/sheetload/TDMRendszer.h"
#include "tools/sheetload/TMainForm.h"
#include "tools/sheetload/TfrmTermek.h"

#include <QLineEdit>

using namespace cv;
using namespace cv::test;

// Walks two separate stages of the import's start, reporting problems as findings or notes on one
// Walk object so the run goes on. The first stage writes registry entries for two installations,
// shows the start form and takes the entries away again. The second builds the main window over a
// gatekeeper fixture and runs its login hook against the real login window. The scripted answers
// must be registered before FormShow, because they act on the login windows that open while that
// call is still running.
class WalkSheetloadStart : public QObject {
    Q_OBJECT

private slots:
    void importStart() {
        Walk walk;
        // The switch is built from the last character of the language name, so LAN2 gives -L2.
        // Both stages get it: the start form as an argument, the main window through LanguageOf.
        const QString switchText = QStringLiteral("-L") + walkLanguage().right(1);
        const QString root = InstalledPrograms::MakerRoot();
        for (const char* id : {"Grivo32", "Harlo32"})
            Registry::write(Hive::LocalMachine, root + QLatin1String(id),
                            InstalledPrograms::SystemDatabaseValue(),
                            QStringLiteral("cv_%1_rendszer").arg(QString::fromLatin1(id).toLower()));
        {
            // The form lives in this inner block, so it is destroyed before the registry entries
            // it was built from are removed below.
            sheetload::TfrmTermek start;
            if (start.FormCreate({switchText})) {
                start.show();
                if (!QTest::qWaitForWindowExposed(&start))
                    walk.note(QStringLiteral("the start form was not exposed"));
                walk.look(&start, QStringLiteral("start"));
            } else {
                walk.finding(QStringLiteral("start"), QStringLiteral("the start form found no installation"));
            }
        }
        // Removal stands outside the branch on FormCreate, so the entries go whether or not the
        // form found an installation.
        for (const char* id : {"Grivo32", "Harlo32"})
            Registry::removeKey(Hive::LocalMachine, root + QLatin1String(id));

        GatekeeperFixture gk(QStringLiteral("walksl"));
        gk.AddUser(QStringLiteral("Anna"), QStringLiteral("Titok123"));
        sheetload::TDMRendszer dm;
        InstalledProgram program;
        program.programId = QStringLiteral("Grivo32");
        program.programName = QStringLiteral("Corvantis Grivo");
        program.server = gk.inst.server;
        sheetload::TMainForm form(dm, program);
        form.startLanguage = BuiltInTexts::LanguageOf({switchText});
        form.administratorName = [] { return QStringLiteral("rendszergazda"); };
        ScriptedDialogs dialogs;
        dialogs.allow(QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES"), mrOk);
        // The main window is pictured from inside this handler because only now does it stand
        // behind the open login window. The click on OK sends the wrong password, and the handler
        // hands back whatever result the click left on the dialog.
        dialogs.onWindow(QStringLiteral("LoginForm"), [&](QDialog& d) {
            walk.look(&form, QStringLiteral("behind-login"));
            walk.look(&d, QStringLiteral("login"));
            auto& login = static_cast<gatekeeper::TLoginForm&>(d);
            login.Username->setText(QStringLiteral("Anna"));
            login.Password->setText(QStringLiteral("rossz"));
            login.OKBtn->click();
            return d.result();
        });
        // Answers the login window that comes back after the refusal. The messages are read first,
        // so the sentence about the wrong password is filed under its own step and not under the
        // final one.
        dialogs.onWindow(QStringLiteral("LoginForm"), [&](QDialog& d) {
            walk.readMessages(dialogs, QStringLiteral("wrong-password"));
            walk.look(&d, QStringLiteral("login-again"));
            return int(mrCancel);
        });
        form.login = [&](QString& user, QString& password, QUuid& userId) {
            return gatekeeper::Login(gk.inst, user, password, userId, CurrentLanguage(),
                                     QStringLiteral("LAN1"));
        };
        form.show();
        if (!QTest::qWaitForWindowExposed(&form))
            walk.note(QStringLiteral("the main window was not exposed"));
        // The only two answers are a wrong password and a cancel, so a true result here means that
        // the login let someone in without valid credentials.
        if (form.FormShow())
            walk.finding(QStringLiteral("login"), QStringLiteral("a wrong password got in"));
        walk.readMessages(dialogs, QStringLiteral("end"));
    }
};

int main(int argc, char* argv[]) {
    TestEnv::PrepareProcess();
    // The platform plugin is picked when QApplication is constructed, so the variable has to be
    // set before that line.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    return cv::test::RunTestProgram<WalkSheetloadStart>(QStringLiteral("WalkSheetloadStart"), argc, argv);
}

#include "walk_sheetloadstart.moc"
