// SPDX-License-Identifier: LicenseRef-Corvantis
// The maintenance program: dbmaint runs the repair wizard on a company of an installed program;
// dbmaint -J maintains the server name of an installed program. The scripts folder beside the
// program holds the repair list, the scripts and the repair log.
#include "common/WindowPlacement.h"
#include "platform/LocalServer.h"
#include "tools/dbmaint/TMainForm.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cv::InstallWindowPlacement(&app);
    QApplication::setApplicationName(QStringLiteral("Adatbázis-karbantartó segédprogram"));
    cv::dbmaint::TMainForm form(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Scripts")));
    form.EndProgram = [] { QCoreApplication::exit(0); };
    form.FormCreate(app.arguments().mid(1));
    QObject::connect(&form, &QDialog::finished, &app, [] { QCoreApplication::exit(0); });
    form.show();
    form.FormShow();
    const int code = app.exec();
    cv::LocalServer::releaseEmbeddedUse();
    return code;
}
