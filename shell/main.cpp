// SPDX-License-Identifier: LicenseRef-Corvantis
// Program entry of szamla: prepares the settings, the message dialogs and the embedded default server,
// then shows the main window.
#include "common/Dialogs.h"
#include "common/MessageLoader.h"
#include "common/Messages.h"
#include "core/CompanyAdministrationTargets.h"
#include "core/TCegesDM.h"
#include "platform/BuildConstants.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"

#include "shell/TMainForm.h"
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("szamla"));
    QApplication::setApplicationVersion(cv::build::Version().toString());

    // Qt's own dialog buttons speak the user's language only with its translator.
    QTranslator qtbase;
    if (qtbase.load(QLocale(QLocale::Hungarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtbase);
    cv::InitializeLanguageAtStartup();

    cv::TCegesDM dataModule;
    try {
        cv::LocalServer::embedded().ensureRunning();
    } catch (const cv::ECorvantis& e) {
        cv::ShowError(e.messageText());
        return 1;
    }

    // The windows behind the main window's actions.
    cv::RegisterCompanyAdministrationTargets();
    cv::TMainForm window(dataModule);
    window.show();
    return app.exec();
}
