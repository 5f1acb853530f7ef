// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/Installation.h"

#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "platform/Registry.h"

#include <exception>

namespace gatekeeper {

namespace {
QString rootKey() {
    const QString root = LibraryState::instance().registryRoot;
    return QStringLiteral("Software\\") + (root.isEmpty() ? QStringLiteral("Corvantis") : root);
}
} // namespace

QString AdminRole(const QString& prefix) {
    return (prefix + QStringLiteral("_rendszergazda")).toLower();
}

QString UserRole(const QString& prefix) {
    return (prefix + QStringLiteral("_felhasznalo")).toLower();
}

QString OwnerRole(const QString& prefix) {
    return (prefix + QStringLiteral("_tulajdonos")).toLower();
}

QString RestoreRole(const QString& prefix) {
    return (prefix + QStringLiteral("_visszatolto")).toLower();
}

QString AdministratorName(const QString& language) {
    return LookupBuiltinText(QStringLiteral("rsRendszergazda"), language);
}

bool IsAdministratorName(const QString& userName) {
    return userName.compare(AdministratorName(LibraryState::instance().defaultLanguage),
                            Qt::CaseInsensitive) == 0;
}

QString InstallationKey(const QString& programId) {
    return rootKey() + QLatin1Char('\\') + programId;
}

QString DefaultSharedPassword() {
    return cv::Registry::read(cv::Hive::LocalMachine, rootKey() + QStringLiteral("\\Gatekeeper"),
                              QStringLiteral("Alapértelmezett üresjelszó"))
        .value_or(QString());
}

bool GetSharedPassword(const QString& programId, QString& password) {
    password.clear();
    try {
        password = DefaultSharedPassword();
        if (const auto value = cv::Registry::read(cv::Hive::LocalMachine, InstallationKey(programId),
                                                  QStringLiteral("Üresjelszó")))
            password = *value;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString SharedPassword(const QString& programId) {
    QString password;
    GetSharedPassword(programId, password);
    return password;
}

} // namespace gatekeeper
