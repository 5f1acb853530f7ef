// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/sheetload/GatekeeperLibrary.h"

#include "tools/sheetload/SheetloadMessages.h"

#include "common/InstalledPrograms.h"
#include "common/Messages.h"
#include "modules/gatekeeper/gatekeeper.h"
#include "platform/AppPaths.h"
#include "platform/MsgDlg.h"
#include "platform/Registry.h"

#include <QFileInfo>

#include <cstring>

namespace cv::sheetload {

namespace {

// A text buffer of the library's interface, emptied when it goes.
struct Buffer {
    char bytes[GK_TEXT_BUFFER_SIZE] = {};
    explicit Buffer(const QString& text = {}) {
        QString cut = text;
        while (cut.toUtf8().size() >= GK_TEXT_BUFFER_SIZE)
            cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
        const QByteArray utf8 = cut.toUtf8();
        std::memcpy(bytes, utf8.constData(), size_t(utf8.size()));
    }
    ~Buffer() { std::memset(bytes, 0, sizeof bytes); }
    QString text() const { return QString::fromUtf8(bytes, qsizetype(strnlen(bytes, sizeof bytes))); }
};

void missingEntry(const QString& name) {
    ShowMsgDlg(Msg::MSG_GATEKEEPER_HIBA.arg(name), DialogKind::Error, MsgButton::OK);
}

} // namespace

struct GatekeeperLibrary::Exports {
    decltype(&::BejelentkezesAblakLanDefLan) login = nullptr;
    decltype(&::VanEngedely) hasRight = nullptr;
    decltype(&::BeallitasokAblak) settings = nullptr;
    decltype(&::JelszoValtoztatasAblak) password = nullptr;
    decltype(&::GetUresJelszo) sharedPassword = nullptr;
    decltype(&::ApplicationHandle) applicationHandle = nullptr;
    decltype(&::GetRendszergazdaLoginNev) administratorName = nullptr;
};

bool GatekeeperLibrary::LibraryPath(QString& path) {
    try {
        path = Registry::read(Hive::LocalMachine, InstalledPrograms::MakerRoot().chopped(1),
                              QStringLiteral("Gatekeeper útvonal"))
                   .value_or(QString())
                   .trimmed();
    } catch (const std::exception&) {
        missingEntry(QStringLiteral("Registry"));
        return false;
    }
    if (path.isEmpty())
        path = AppPaths::programFolder() + QStringLiteral("/libgatekeeper.so");
    return true;
}

bool GatekeeperLibrary::Load(const QString& path) {
    m_bound = false;
    m_fn = std::make_shared<Exports>();
    // A bare name would be looked for on the system's search path: the file is always named whole.
    const QString file = QFileInfo(path).absoluteFilePath();
    m_library = std::make_unique<QLibrary>(file);
    if (!QFileInfo(file).isFile() || !m_library->load()) {
        ShowMsgDlg(MessageText::keyedText(Msg::MSG_HIANYZO_FAJL.key(),
                                          Msg::MSG_HIANYZO_FAJL.format(file) + QStringLiteral("\n\r") +
                                              Msg::MSG_SL_VALOSZINULEG_NINCS.text()),
                   DialogKind::Error, MsgButton::OK);
        return false;
    }
    bool complete = true;
    auto bind = [&](auto& target, const char* symbol, const char* shownName) {
        target = reinterpret_cast<std::decay_t<decltype(target)>>(m_library->resolve(symbol));
        if (!target) {
            missingEntry(QString::fromLatin1(shownName));
            complete = false;
        }
    };
    bind(m_fn->login, "BejelentkezesAblakLanDefLan", "BejelentkezesAblak");
    bind(m_fn->hasRight, "VanEngedely", "VanEngedely");
    bind(m_fn->settings, "BeallitasokAblak", "BeallitasokAblak");
    bind(m_fn->password, "JelszoValtoztatasAblak", "JelszoValtoztatasAblak");
    bind(m_fn->sharedPassword, "GetUresJelszo", "GetUresJelszo");
    bind(m_fn->applicationHandle, "ApplicationHandle", "ApplicationHandle");
    bind(m_fn->administratorName, "GetRendszergazdaLoginNev", "GetRendszergazdaLoginNev");
    m_bound = complete;
    return complete;
}

void GatekeeperLibrary::SetApplicationHandle(QWidget* window) const {
    if (m_bound)
        m_fn->applicationHandle(window);
}

QString GatekeeperLibrary::AdministratorName(const QString& language) const {
    if (!m_bound)
        return {};
    const char* name = m_fn->administratorName(language.toUtf8().constData());
    return QString::fromUtf8(name ? name : "").toLower();
}

bool GatekeeperLibrary::Login(const QString& server, const QString& prefix, const QString& programId,
                              QString& userName, QString& password, QUuid& userId, const QString& language,
                              const QString& defaultLanguage) const {
    if (!m_bound)
        return false;
    Buffer name(userName), secret;
    GkGuid id{};
    if (!m_fn->login(server.toUtf8().constData(), prefix.toUtf8().constData(), programId.toUtf8().constData(),
                     name.bytes, secret.bytes, &id, language.toUtf8().constData(),
                     defaultLanguage.toUtf8().constData()))
        return false;
    userName = name.text();
    password = secret.text();
    userId = QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(id.bytes), sizeof id.bytes));
    return true;
}

bool GatekeeperLibrary::HasRight(DbConnection& connection, const QUuid& userId, const QString& right) const {
    if (!m_bound)
        return false;
    const QByteArray bytes = userId.toRfc4122();
    GkGuid guid{};
    std::memcpy(guid.bytes, bytes.constData(), sizeof guid.bytes);
    return m_fn->hasRight(reinterpret_cast<GkConnection*>(&connection), &guid, right.toUtf8().constData()) !=
           0;
}

} // namespace cv::sheetload
