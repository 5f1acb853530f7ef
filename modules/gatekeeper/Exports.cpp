// SPDX-License-Identifier: LicenseRef-Corvantis
// The nineteen exports of gatekeeper.h: argument conversion around the operations, and no exception
// across the C boundary.
#include "modules/gatekeeper/gatekeeper.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/Operations.h"
#include "modules/gatekeeper/WindowCall.h"
#include "platform/DbConnection.h"

#include <QUuid>
#include <cstring>
#include <map>
#include <string>

using namespace gatekeeper;

namespace {

const char* const kDefaultSuffix = "_rendszer";

QString in(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

QString shortText(const char* text) {
    return text ? QString::fromUtf8(text, qsizetype(strnlen(text, 255))) : QString();
}

// At most 255 bytes, cut between characters, and the terminator.
void out(char* buffer, const QString& text) {
    if (!buffer)
        return;
    QByteArray bytes = text.toUtf8();
    qsizetype n = qMin<qsizetype>(bytes.size(), GK_TEXT_BUFFER_SIZE - 1);
    while (n > 0 && n < bytes.size() && (quint8(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, bytes.constData(), size_t(n));
    buffer[n] = '\0';
    bytes.fill('\0');
}

QUuid guidIn(const GkGuid* guid) {
    return guid ? QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(guid->bytes), 16))
                : QUuid();
}

void guidOut(GkGuid* guid, const QUuid& id) {
    if (guid)
        std::memcpy(guid->bytes, id.toRfc4122().constData(), 16);
}

Installation installation(const char* server, const char* prefix, const char* programId, const char* suffix) {
    return Installation{in(server), in(prefix), in(programId), in(suffix)};
}

void showFailure(const std::exception& e) {
    try {
        if (const auto* own = dynamic_cast<const cv::ECorvantis*>(&e))
            ErrorBox(own->messageText());
        else
            ErrorBox(cv::MessageText(QString::fromUtf8(e.what())));
    } catch (...) {
    }
}

} // namespace

extern "C" {

void ApplicationHandle(GkWindowHandle hostWindow) {
    LibraryState::instance().hostWindow = static_cast<QWidget*>(hostWindow);
}

void InitGatekeeper(const char* loginName, const char* password) {
    LibraryState& st = LibraryState::instance();
    st.serviceLogin = shortText(loginName);
    st.servicePassword = shortText(password);
}

void InitGatekeeperRegKey(const char* registryRoot) {
    LibraryState::instance().registryRoot = shortText(registryRoot);
}

GkBool GetUresJelszo(const char* programId, char* password) {
    try {
        QString value;
        const bool ok = GetSharedPassword(in(programId), value);
        out(password, value);
        return ok ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

const char* GetRendszergazdaLoginNev(const char* language) {
    static std::map<QString, std::string> names;
    try {
        const QString code = in(language);
        auto it = names.find(code);
        if (it == names.end())
            it = names.emplace(code, AdministratorName(code).toStdString()).first;
        return it->second.c_str();
    } catch (...) {
        return "Rendszergazda";
    }
}

GkBool BejelentkezesAblakLanDefLanEx(const char* server, const char* prefix, const char* programId,
                                     char* userName, char* password, GkGuid* userId, const char* language,
                                     const char* defaultLanguage, const char* systemSuffix) {
    try {
        QString name = in(userName);
        QString pwd = in(password);
        QUuid id;
        const bool ok = Login(installation(server, prefix, programId, systemSuffix), name, pwd, id,
                              in(language), in(defaultLanguage));
        out(userName, name);
        out(password, pwd);
        if (ok)
            guidOut(userId, id);
        return ok ? 1 : 0;
    } catch (const std::exception& e) {
        showFailure(e);
    } catch (...) {
    }
    return 0;
}

GkBool BejelentkezesAblakLanDefLan(const char* server, const char* prefix, const char* programId,
                                   char* userName, char* password, GkGuid* userId, const char* language,
                                   const char* defaultLanguage) {
    return BejelentkezesAblakLanDefLanEx(server, prefix, programId, userName, password, userId, language,
                                         defaultLanguage, kDefaultSuffix);
}

GkBool BejelentkezesAblakLan(const char* server, const char* prefix, const char* programId, char* userName,
                             char* password, GkGuid* userId, const char* language) {
    return BejelentkezesAblakLanDefLan(server, prefix, programId, userName, password, userId, language, "");
}

GkBool BejelentkezesAblak(const char* server, const char* prefix, const char* programId, char* userName,
                          char* password, GkGuid* userId) {
    return BejelentkezesAblakLan(server, prefix, programId, userName, password, userId, "");
}

GkBool BeallitasokAblakLanDefLanEx(const char* server, const char* prefix, const char* programId,
                                   const char* userName, const char* companyName, const char* companyDatabase,
                                   char* password, const char* language, const char* defaultLanguage,
                                   const char* systemSuffix) {
    try {
        QString pwd = in(password);
        const bool ok =
            Settings(installation(server, prefix, programId, systemSuffix), in(userName), in(companyName),
                     in(companyDatabase), pwd, in(language), in(defaultLanguage));
        if (ok)
            out(password, pwd);
        return ok ? 1 : 0;
    } catch (const std::exception& e) {
        showFailure(e);
    } catch (...) {
    }
    return 0;
}

GkBool BeallitasokAblakLanDefLan(const char* server, const char* prefix, const char* programId,
                                 const char* userName, const char* companyName, const char* companyDatabase,
                                 char* password, const char* language, const char* defaultLanguage) {
    return BeallitasokAblakLanDefLanEx(server, prefix, programId, userName, companyName, companyDatabase,
                                       password, language, defaultLanguage, kDefaultSuffix);
}

GkBool BeallitasokAblakLan(const char* server, const char* prefix, const char* programId,
                           const char* userName, const char* companyName, const char* companyDatabase,
                           char* password, const char* language) {
    return BeallitasokAblakLanDefLan(server, prefix, programId, userName, companyName, companyDatabase,
                                     password, language, "");
}

GkBool BeallitasokAblak(const char* server, const char* prefix, const char* programId, const char* userName,
                        const char* companyName, const char* companyDatabase, char* password) {
    return BeallitasokAblakLan(server, prefix, programId, userName, companyName, companyDatabase, password,
                               "");
}

GkBool JelszoValtoztatasAblakLanDefLanEx(const char* server, const char* prefix, const char* programId,
                                         const char* userName, const char* language,
                                         const char* defaultLanguage, const char* systemSuffix) {
    try {
        return ChangeOwnPassword(installation(server, prefix, programId, systemSuffix), in(userName),
                                 in(language), in(defaultLanguage))
                   ? 1
                   : 0;
    } catch (const std::exception& e) {
        showFailure(e);
    } catch (...) {
    }
    return 0;
}

GkBool JelszoValtoztatasAblakUjJelszoval(const char* server, const char* prefix, const char* programId,
                                         const char* userName, const char* language,
                                         const char* defaultLanguage, const char* systemSuffix,
                                         char* newPassword) {
    try {
        QString changed;
        if (!ChangeOwnPassword(installation(server, prefix, programId, systemSuffix), in(userName),
                               in(language), in(defaultLanguage), &changed))
            return 0;
        if (newPassword)
            out(newPassword, changed);
        return 1;
    } catch (const std::exception& e) {
        showFailure(e);
    } catch (...) {
    }
    return 0;
}

GkBool JelszoValtoztatasAblakLanDefLan(const char* server, const char* prefix, const char* programId,
                                       const char* userName, const char* language,
                                       const char* defaultLanguage) {
    return JelszoValtoztatasAblakLanDefLanEx(server, prefix, programId, userName, language, defaultLanguage,
                                             kDefaultSuffix);
}

GkBool JelszoValtoztatasAblakLan(const char* server, const char* prefix, const char* programId,
                                 const char* userName, const char* language) {
    return JelszoValtoztatasAblakLanDefLan(server, prefix, programId, userName, language, "");
}

GkBool JelszoValtoztatasAblak(const char* server, const char* prefix, const char* programId,
                              const char* userName) {
    return JelszoValtoztatasAblakLan(server, prefix, programId, userName, "");
}

GkBool VanEngedely(GkConnection* connection, const GkGuid* userId, const char* right) {
    if (!connection)
        return 0;
    try {
        return HasRight(*reinterpret_cast<cv::DbConnection*>(connection), guidIn(userId),
                        QByteArray(right ? right : ""))
                   ? 1
                   : 0;
    } catch (...) {
        return 0;
    }
}

GkBool VanEngedelyEx(const char* server, const char* prefix, const char* programId,
                     const char* companyDatabase, const char* right, const GkGuid* userId) {
    try {
        return HasRightEx(installation(server, prefix, programId, kDefaultSuffix), in(companyDatabase),
                          in(right), guidIn(userId))
                   ? 1
                   : 0;
    } catch (...) {
        return 0;
    }
}

} // extern "C"
