// SPDX-License-Identifier: LicenseRef-Corvantis
// Program entry of szamla: the shared routines' initialisation (language, start-up texts, the login
// library bound by name), the splash window, the central data module and the main window, whose
// creation is the whole start-up; then the message loop until the main window closes.
#include "common/Language.h"
#include "common/MessageLoader.h"
#include "common/QtTranslations.h"
#include "common/Translation.h"
#include "common/WindowPlacement.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "platform/BuildConstants.h"
#include "platform/LocalServer.h"
#include "platform/MessageService.h"
#include "platform/MsgDlg.h"
#include "shell/GatekeeperBinding.h"
#include "shell/TApplication.h"
#include "shell/TMainForm.h"
#include "shell/TSplashForm.h"
#include "shell/program/ProgramWindows.h"

int main(int argc, char* argv[]) {
    // 1.
    cv::TApplication app(argc, argv);
    cv::TApplication::setApplicationName(QStringLiteral("szamla"));
    cv::TApplication::setApplicationVersion(cv::build::Version().toString());
    cv::InstallWindowPlacement(&app);
    // The shared routines before the entry body: the language and its start-up texts, the login
    // library, the translators of the dialog unit.
    cv::InitializeLanguageAtStartup();
    // Qt's own dialog buttons speak the user's language only with its translator.
    cv::InstallQtTranslator(cv::CurrentLanguage());
    if (!cv::GatekeeperBinding::Instance().Load())
        return 1;
    cv::InstallDialogTranslator(
        [](const QString& key) { return cv::GetMessageText(key); },
        [](const QString& key, QObject* component) { return cv::GetComponentFormText(key, component); },
        [](QObject* component) { cv::TranslateComponent(component); });

    // 2. to 4.
    cv::TSplashForm splash;
    splash.ShowAndPaint();
    // When the program ends (after its windows and connections), the embedded server stops unless
    // another program of the installation still uses it.
    struct ReleaseServer {
        ~ReleaseServer() { cv::LocalServer::releaseEmbeddedUse(); }
    } releaseServer;
    cv::TCegesDM dataModule;
    // The windows behind the main window's actions.
    cv::RegisterProgramWindows();
    cv::TMainForm window(dataModule);
    // The CRM's data module comes after the main window and lives as long.
    cv::TCRM_CEGESDM crmDataModule(dataModule);
    window.FormCreate(&splash);
    splash.hide();
    // 6. A start that failed has told the program to end: the message loop would end at once.
    if (cv::TerminateRequested())
        return 1;
    window.show();
    return app.exec();
}
