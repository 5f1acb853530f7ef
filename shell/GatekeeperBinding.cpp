// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/GatekeeperBinding.h"

#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/gatekeeper.h"
#include "platform/AppPaths.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"

#include <QFileInfo>

#include <cstring>

namespace cv {

namespace {

using ApplicationHandleFn = void (*)(GkWindowHandle);
using InitGatekeeperFn = void (*)(const char*, const char*);
using InitGatekeeperRegKeyFn = void (*)(const char*);
using GetUresJelszoFn = GkBool (*)(const char*, char*);
using BejelentkezesFn = GkBool (*)(const char*, const char*, const char*, char*, char*, GkGuid*, const char*,
                                   const char*, const char*);

// The bound exports: those the main window calls itself, and those of the start-up.
struct Exports {
    // The part that Calls() hands out; the pointers below are used only in this source.
    GatekeeperCalls calls;
    BejelentkezesFn login = nullptr;
    GetUresJelszoFn sharedPassword = nullptr;
    InitGatekeeperFn init = nullptr;
    InitGatekeeperRegKeyFn initRegKey = nullptr;
    ApplicationHandleFn applicationHandle = nullptr;
};
// One set for the whole process, used by the methods of GatekeeperBinding. A null pointer means
// not bound, and the methods that call through it test for that first.
Exports g_fn;

// A text buffer of the library's interface, holding the text cut between characters.
struct Buffer {
    // Serves both ways: it carries the caller's text in and the library's answer out.
    char data[GK_TEXT_BUFFER_SIZE];
    explicit Buffer(const QString& text = QString()) {
        std::memset(data, 0, sizeof data);
        QString cut = text;
        // Stops only when the UTF-8 form is shorter than the buffer, so at least one zero byte
        // remains as terminator. A surrogate pair is removed as a whole, because half of one is no
        // valid character.
        while (cut.toUtf8().size() >= GK_TEXT_BUFFER_SIZE)
            cut.chop(cut.size() >= 2 && cut.back().isLowSurrogate() ? 2 : 1);
        const QByteArray bytes = cut.toUtf8();
        std::memcpy(data, bytes.constData(), size_t(bytes.size()));
    }
    ~Buffer() { std::memset(data, 0, sizeof data); }
    // The length is bounded by the buffer, so text that fills it without a terminator is not read
    // past its end.
    QString text() const { return QString::fromUtf8(data, int(strnlen(data, sizeof data))); }
};

// The returned array is a temporary: its constData() is valid only until the end of the statement
// that calls this.
QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// Passes the id in the byte order of RFC 4122, not in the memory layout of QUuid. uuidOf reads the
// same order, so an id survives the way there and back.
GkGuid guidOf(const QUuid& id) {
    GkGuid g{};
    const QByteArray bytes = id.toRfc4122();
    std::memcpy(g.bytes, bytes.constData(), sizeof g.bytes);
    return g;
}

QUuid uuidOf(const GkGuid& g) {
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(g.bytes), sizeof g.bytes));
}

} // namespace

void ReportMissingGatekeeperEntry(const QString& name) {
    ShowError(Msg::MSG_GATEKEEPER_HIBA.arg(name));
    // Only asks for the end and returns, so callers must still handle the missing entry.
    RequestTerminate();
}

const QList<GatekeeperBinding::Export>& GatekeeperBinding::Exports() {
    // LoadFrom picks these entries by position, 0 to 8. A new or moved entry must be matched
    // there, or a symbol is bound to a pointer of another signature.
    static const QList<Export> exports = {
        {"BejelentkezesAblakLanDefLanEx", "BejelentkezesAblak"},
        {"VanEngedely", "VanEngedely"},
        {"BeallitasokAblakLanDefLanEx", "BeallitasokAblak"},
        {"JelszoValtoztatasAblakLanDefLanEx", "JelszoValtoztatasAblak"},
        {"GetUresJelszo", "GetUresJelszo"},
        {"InitGatekeeper", "InitGatekeeper"},
        {"InitGatekeeperRegKey", "InitGatekeeperRegKey"},
        {"ApplicationHandle", "ApplicationHandle"},
        {"GetRendszergazdaLoginNev", "GetRendszergazdaLoginNev"},
    };
    return exports;
}

GatekeeperBinding& GatekeeperBinding::Instance() {
    static GatekeeperBinding binding;
    return binding;
}

QString GatekeeperBinding::ConfiguredPath() {
    return ReadRegistryString(QString(), QStringLiteral("Gatekeeper útvonal"), QString(), Hive::LocalMachine);
}

QString GatekeeperBinding::DefaultPath() {
    return AppPaths::programFolder() + QStringLiteral("/libgatekeeper.so");
}

bool GatekeeperBinding::Load() {
    QString path;
    try {
        // Only an empty setting leads to the default path. A setting that cannot be read is
        // reported as "Registry" and ends the loading.
        path = ConfiguredPath();
    } catch (const std::exception&) {
        ReportMissingGatekeeperEntry(QStringLiteral("Registry"));
        return false;
    }
    return LoadFrom(path.isEmpty() ? DefaultPath() : path);
}

QFunctionPointer GatekeeperBinding::resolve(const char* symbol) const {
    return m_library->resolve(symbol);
}

bool GatekeeperBinding::LoadFrom(const QString& path) {
    // Drops the earlier pointers first, so that a failed load does not leave calls bound to the
    // previous library.
    Unload();
    // A bare name would be looked for on the system's search path, where a file of that name could be
    // anybody's: the file is always named whole, and a name without a folder is one of the working folder.
    const QString file = QFileInfo(path).absoluteFilePath();
    m_library = std::make_unique<QLibrary>(file);
    // The file test comes first because QLibrary may also try names it derives by adding a prefix
    // or suffix.
    if (!QFileInfo(file).isFile() || !m_library->load()) {
        ShowError(Msg::MSG_HIANYZO_FAJL.arg(file));
        RequestTerminate();
        return false;
    }
    bool complete = true;
    auto bind = [&](const Export& e, auto& target) {
        // decltype(target) is a reference here; decay_t strips it to the plain function pointer
        // type the cast needs.
        target = reinterpret_cast<std::decay_t<decltype(target)>>(resolve(e.symbol));
        if (!target) {
            ReportMissingGatekeeperEntry(QString::fromLatin1(e.shortName));
            // Binding goes on after a missing export, so that every absent name is reported in one
            // start.
            complete = false;
        }
        return target != nullptr;
    };
    const QList<Export>& ex = Exports();
    bind(ex[0], g_fn.login);
    bind(ex[1], g_fn.calls.VanEngedely);
    bind(ex[2], g_fn.calls.BeallitasokAblakLanDefLanEx);
    bind(ex[3], g_fn.calls.JelszoValtoztatasAblakLanDefLanEx);
    bind(ex[4], g_fn.sharedPassword);
    // Must follow the binding of the shared password export, which supplies the password for this
    // call. If that export is missing, the library is still initialised, with an empty password.
    if (bind(ex[5], g_fn.init)) {
        QString shared;
        if (g_fn.sharedPassword)
            GetUresJelszo(build::ProgramIdentifier(), shared);
        InitServiceLogin(gatekeeper::UserRole(build::DatabasePrefix()), shared);
    }
    if (bind(ex[6], g_fn.initRegKey))
        g_fn.initRegKey("Corvantis");
    bind(ex[7], g_fn.applicationHandle);
    if (bind(ex[8], g_fn.calls.GetRendszergazdaLoginNev)) {
        const char* name = g_fn.calls.GetRendszergazdaLoginNev(utf8(BaseLanguage()).constData());
        // The text is copied into the member at once, and a null answer leaves the name empty.
        m_adminLoginName = QString::fromUtf8(name ? name : "").toLower();
    }
    // Not one of the required exports: a library without it changes passwords the documented way.
    g_fn.calls.JelszoValtoztatasAblakUjJelszoval =
        reinterpret_cast<decltype(g_fn.calls.JelszoValtoztatasAblakUjJelszoval)>(
            resolve("JelszoValtoztatasAblakUjJelszoval"));
    // Set only when all nine required exports were found. After an incomplete load the pointers
    // that were found stay set although IsLoaded() is false.
    m_bound = complete;
    return complete;
}

void GatekeeperBinding::Unload() {
    // Resets all the pointers together, so the methods fall back to doing nothing or returning
    // false.
    g_fn = {};
    m_bound = false;
    m_adminLoginName.clear();
    // The QLibrary object goes, the library stays loaded: nothing may unload code that windows and
    // settings of the program still use.
    if (m_library)
        m_library.release();
}

void GatekeeperBinding::InitServiceLogin(const QString& login, const QString& password) {
    // Does nothing until the export is bound, so a call before loading has no effect and is not
    // remembered.
    if (!g_fn.init)
        return;
    // An empty password leaves the library without a service login: it then uses its built-in texts.
    const QByteArray name = login.toUtf8();
    QByteArray pwd = password.toUtf8();
    g_fn.init(name.constData(), pwd.constData());
    pwd.fill('\0');
}

void GatekeeperBinding::SetApplicationHandle(QWidget* window) {
    if (g_fn.applicationHandle)
        g_fn.applicationHandle(window);
}

bool GatekeeperBinding::GetUresJelszo(const QString& programId, QString& password) {
    // Emptied first, so that a missing export cannot leave the caller's old text in place.
    password.clear();
    if (!g_fn.sharedPassword)
        return false;
    Buffer buffer;
    const bool ok = g_fn.sharedPassword(utf8(programId).constData(), buffer.data) != 0;
    // Taken over whatever the library answered; callers tell success by the return value, not by
    // the text.
    password = buffer.text();
    return ok;
}

bool GatekeeperBinding::Login(const QString& server, const QString& prefix, const QString& programId,
                              QString& userName, QString& password, QUuid& userId, const QString& language,
                              const QString& defaultLanguage, const QString& systemSuffix) {
    if (!g_fn.login)
        return false;
    // The name and password go in as suggestions and come back as the library left them. Text too
    // long for the buffer is cut.
    Buffer user(userName);
    Buffer pwd(password);
    GkGuid id{};
    const bool ok =
        g_fn.login(utf8(server).constData(), utf8(prefix).constData(), utf8(programId).constData(), user.data,
                   pwd.data, &id, utf8(language).constData(), utf8(defaultLanguage).constData(),
                   utf8(systemSuffix).constData()) != 0;
    // Both texts are written back even after a failed login, while userId changes only on success.
    // A caller must therefore test the result before using them as a login.
    userName = user.text();
    password = pwd.text();
    if (ok)
        userId = uuidOf(id);
    return ok;
}

bool GatekeeperBinding::VanEngedely(DbConnection& connection, const QUuid& userId, const QString& right) {
    // Without the export the answer is no, so a missing library never grants a right.
    if (!g_fn.calls.VanEngedely)
        return false;
    const GkGuid id = guidOf(userId);
    // Only the address of the connection crosses the interface, under an opaque type, so the
    // object must stay alive during the call.
    return g_fn.calls.VanEngedely(reinterpret_cast<GkConnection*>(&connection), &id,
                                  utf8(right).constData()) != 0;
}

GatekeeperCalls GatekeeperBinding::Calls() const {
    // Returns a copy of the pointers as they are now. One taken before loading holds nulls, and it
    // does not follow a later Load or Unload.
    return g_fn.calls;
}

} // namespace cv
