// SPDX-License-Identifier: LicenseRef-Corvantis
// The spreadsheet import program, started by the main program without arguments: the installation
// to import into, the administrator's login through the login library, one import.
#include "tools/sheetload/TDMRendszer.h"
#include "tools/sheetload/TMainForm.h"
#include "tools/sheetload/TfrmTermek.h"

#include "modules/gatekeeper/gatekeeper.h"
#include "platform/AppPaths.h"
#include "platform/LocalServer.h"

#include <QApplication>
#include <QFileDialog>
#include <cstring>

namespace {

// A text buffer of the login library's exports, emptied when it goes.
struct TextBuffer {
    char bytes[GK_TEXT_BUFFER_SIZE] = {};
    explicit TextBuffer(const QString& text = {}) {
        const QByteArray utf8 = text.toUtf8().left(GK_TEXT_BUFFER_SIZE - 1);
        std::memcpy(bytes, utf8.constData(), size_t(utf8.size()));
    }
    ~TextBuffer() { std::memset(bytes, 0, sizeof bytes); }
    QString text() const { return QString::fromUtf8(bytes); }
};

const char* const kLanguage = "LAN1";

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Sheetload"));
    cv::sheetload::TDMRendszer dm;
    int code = 0;
    {
        cv::sheetload::TfrmTermek start;
        if (!start.FormCreate())
            return 0;
        const std::optional<cv::InstalledProgram> program = start.Choose();
        if (!program)
            return 0;
        cv::sheetload::TMainForm form(dm, *program);
        form.programFolder = cv::AppPaths::programFolder();
        form.administratorName = [] {
            return QString::fromUtf8(GetRendszergazdaLoginNev(kLanguage)).toLower();
        };
        form.login = [&](QString& user, QString& password, QUuid& userId) {
            TextBuffer name(user), secret;
            GkGuid id{};
            if (!BejelentkezesAblakLanDefLan(program->server.toUtf8().constData(),
                                             program->prefix().toUtf8().constData(),
                                             program->programId.toUtf8().constData(), name.bytes,
                                             secret.bytes, &id, kLanguage, kLanguage))
                return false;
            user = name.text();
            password = secret.text();
            userId =
                QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(id.bytes), sizeof id.bytes));
            return true;
        };
        form.hasRight = [&](const QString& right) {
            const QByteArray id = form.sessionUser().toRfc4122();
            GkGuid guid{};
            std::memcpy(guid.bytes, id.constData(), sizeof guid.bytes);
            return VanEngedely(reinterpret_cast<GkConnection*>(&dm.bit32ADOConnection1), &guid,
                               right.toUtf8().constData()) != 0;
        };
        form.chooseWorkbook = [&form] {
            return QFileDialog::getOpenFileName(&form, QStringLiteral("Megnyitás"), QString(),
                                                QStringLiteral("Munkafüzetek (*.xlsx *.xls *.ods)"));
        };
        form.show();
        if (!form.FormShow())
            return 0;
        code = app.exec();
    }
    cv::LocalServer::releaseEmbeddedUse();
    return code;
}
