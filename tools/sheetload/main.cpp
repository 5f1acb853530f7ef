// SPDX-License-Identifier: LicenseRef-Corvantis
// The spreadsheet import program, started by the main program with the user's language (-L<n>, for
// what comes before an installation is chosen): the installation to import into, the administrator's
// login through the login library, one import.
#include "common/WindowPlacement.h"
#include "tools/sheetload/TDMRendszer.h"
#include "tools/sheetload/TMainForm.h"
#include "tools/sheetload/TfrmTermek.h"
#include "tools/sheetload/WorkbookDialog.h"

#include "tools/sheetload/GatekeeperLibrary.h"

#include "common/BuiltInTexts.h"
#include "common/Language.h"
#include "platform/AppPaths.h"
#include "platform/LocalServer.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

// The default language of the installation; the login speaks the user's (set by the main window).
const QString kLanguage = QStringLiteral("LAN1");

// The language of the first valid -L switch; empty without one.
QString startLanguage(const QStringList& arguments) {
    static const QRegularExpression valid(QStringLiteral("^-L[1-6]$"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (const QString& a : arguments)
        if (valid.match(a).hasMatch())
            return cv::BuiltInTexts::LanguageOf({a});
    return {};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    cv::InstallWindowPlacement(&app);
    app.setApplicationName(QStringLiteral("Sheetload"));
    // The login library first: without it (or one of its exports) the program ends.
    cv::sheetload::GatekeeperLibrary gatekeeper;
    QString library;
    if (!cv::sheetload::GatekeeperLibrary::LibraryPath(library) || !gatekeeper.Load(library))
        return 1;
    cv::sheetload::TDMRendszer dm;
    int code = 0;
    {
        cv::sheetload::TfrmTermek start;
        if (!start.FormCreate(app.arguments().mid(1)))
            return 0;
        const std::optional<cv::InstalledProgram> program = start.Choose();
        if (!program)
            return 0;
        cv::sheetload::TMainForm form(dm, *program);
        form.programFolder = cv::AppPaths::programFolder();
        form.startLanguage = startLanguage(app.arguments().mid(1));
        gatekeeper.SetApplicationHandle(&form);
        form.administratorName = [&] { return gatekeeper.AdministratorName(kLanguage); };
        form.login = [&](QString& user, QString& password, QUuid& userId) {
            return gatekeeper.Login(program->server, program->prefix(), program->programId, user, password,
                                    userId, cv::CurrentLanguage(), kLanguage);
        };
        form.hasRight = [&](const QString& right) {
            return gatekeeper.HasRight(dm.bit32ADOConnection1, form.sessionUser(), right);
        };
        form.chooseWorkbook = [&form, &program] { return cv::sheetload::ChooseWorkbook(&form, *program); };
        form.show();
        if (!form.FormShow())
            return 0;
        code = app.exec();
    }
    cv::LocalServer::releaseEmbeddedUse();
    return code;
}
