// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup and restore tool:
//   ment -s<script> [-d]          an unattended backup from a backup script (-d: a detailed log)
//   ment [-L<n>] [-R<root>] [-D<c>] the wizard, in language n, under the settings root, with the
//                                 language definition "LAN<c>" of the login library
#include "common/WindowPlacement.h"
#include "platform/LocalServer.h"
#include "platform/MessageService.h"
#include "tools/ment/TDataModule1.h"
#include "tools/ment/TMainForm.h"
#include "tools/ment/TProgressForm.h"
#include "tools/ment/TScriptForm.h"
#include "tools/ment/TScriptMentesForm.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cv::InstallWindowPlacement(&app);
    const QStringList args = app.arguments().mid(1);
    // "-s" and "-d" are compared as written; the other switches without regard to case.
    const bool script = (args.size() == 1 && args[0].startsWith(QLatin1String("-s"))) ||
                        (args.size() == 2 && args[0].startsWith(QLatin1String("-s")) &&
                         args[1].startsWith(QLatin1String("-d")));
    if (script) {
        const QString file = args[0].mid(2);
        const int code = file.size() > 2 ? cv::ment::RunScriptBackup(file, args.size() == 2) : 1;
        cv::LocalServer::releaseEmbeddedUse();
        return code;
    }
    cv::ment::TDataModule1 dm;
    cv::ment::TProgressForm progress;
    cv::ment::TMainForm form(dm, progress);
    form.OpenScriptWindow = [](cv::ment::TMainForm& wizard) {
        cv::ment::TScriptForm window(wizard, &wizard);
        cv::modalRunner().runModal(window);
    };
    form.EndProgram = [] { QCoreApplication::quit(); };
    form.FormCreate(args);
    form.show();
    form.FormShow();
    const int code = app.exec();
    cv::LocalServer::releaseEmbeddedUse();
    return code;
}
