// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/LoginCheck.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/RolePassword.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/ExceptionLog.h"
#include "platform/RunInTransaction.h"
#include "platform/TextFormat.h"
#include "platform/TlsRefusal.h"

#include <QSqlQuery>
#include <QSysInfo>

namespace gatekeeper {

namespace {

const QString kInvalidLogin = QStringLiteral("rsGatekeeper_MSG_SIKERTELEN_BEJELENTKEZES");

void setError(LoginOutcome& out, const QString& key, bool builtin) {
    out.errorKey = key;
    out.errorText = builtin ? LookupBuiltinTextCurrent(key) : Message(key);
}

bool refusedLogin(const cv::EConnectError& e) {
    return e.sqlState() == QLatin1String("28P01") || e.sqlState() == QLatin1String("28000");
}

} // namespace

QString UserIdText(const QUuid& id) {
    return id.toString(QUuid::WithBraces).toUpper();
}

void RecordSessionLogin(cv::DbConnection& c, const QString& systemSchema, const QString& userName,
                        const QString& password) {
    const QString schema = systemSchema.toLower();
    if (!cv::DbConnection::IsValidSchemaName(schema))
        return;
    try {
        cv::Savepoint guard(c);
        c.exec(QStringLiteral("SELECT eredmeny FROM %1.FelhasznaloBelepes(?, ?, ?)").arg(schema),
               {userName, StoredPasswordDigest(password), QSysInfo::machineHostName().left(60)});
        guard.release();
    } catch (const std::exception& e) {
        cv::WriteExceptionLogFile(e);
    }
}

LoginOutcome CheckLogin(TDataModule1& dm, const Installation& inst, const QString& userName,
                        const QString& password, bool typed) {
    LoginOutcome out;
    out.ok = true;
    LibraryState& st = LibraryState::instance();
    dm.RendszerConnection.close();

    const bool admin = IsAdministratorName(userName);
    const QString shared = SharedPassword(inst.programId);
    ConnectionTarget target =
        admin ? inst.system(AdminRole(inst.prefix), password) : inst.system(UserRole(inst.prefix), shared);
    st.adminSession = admin;

    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            dm.ConnectSystem(target);
            break;
        } catch (const cv::EConnectError& e) {
            if (cv::IsTlsRefusal(e)) {
                // The refusal's own sentence says what to do; libpq's words go to the exception log.
                UserErrorText(e);
                throw cv::ECorvantis(e.messageText());
            }
            if (!refusedLogin(e)) {
                const QString text = LookupBuiltinTextCurrent(QStringLiteral("MSG_CONNECT_HIBA"));
                throw cv::ECorvantis(
                    cv::MessageText::keyedText(QStringLiteral("MSG_CONNECT_HIBA"),
                                               cv::FormatText(text, {inst.server, UserErrorText(e)})));
            }
            st.adminSession = false;
            out.ok = false;
            if (attempt == 0 && admin) {
                // A wrong administrator password, unless the shared password is wrong as well.
                setError(out, kInvalidLogin, false);
                target = inst.system(UserRole(inst.prefix), shared);
            } else {
                setError(out, QStringLiteral("MSG_CONNECT_JELSZO_HIBA"), true);
            }
        }
    }
    cv::DbConnection& c = dm.RendszerConnection;
    if (!out.ok) {
        // A wrong administrator password is checked once more, over the shared login, against the
        // administrator's row, whose digest is made from the same password: the server waits as it
        // does for every user's guess and counts the failure, so the login window slows guessing of
        // the administrator's password too.
        if (admin && typed && c.isOpen())
            c.exec(QStringLiteral("SELECT eredmeny FROM FelhasznaloBelepes(?, ?, ?)"),
                   {userName, StoredPasswordDigest(password), QSysInfo::machineHostName().left(60)});
        return out;
    }

    if (admin) {
        const QVariant id = c.scalar(
            QStringLiteral("SELECT id FROM felhasznalok WHERE lower(username) = lower(?)"), {userName});
        if (!id.isValid()) {
            out.ok = false;
            setError(out, kInvalidLogin, false);
            return out;
        }
        out.userId = QUuid::fromString(id.toString());
        // The login is recorded and the failures before it are forgotten.
        c.exec(QStringLiteral("SELECT UpdateFelhasznalokLogin(?, ?)"),
               {userName, QSysInfo::machineHostName().left(60)});
        return out;
    }

    // Password, enabled flag and expiry are checked in this order by the server, which also counts a
    // failure or records the login.
    QSqlQuery q = c.exec(QStringLiteral("SELECT eredmeny, felhasznalo_id FROM FelhasznaloBelepes(?, ?, ?)"),
                         {userName, StoredPasswordDigest(password), QSysInfo::machineHostName().left(60)});
    q.next();
    const int result = q.value(0).toInt();
    if (!q.value(1).isNull())
        out.userId = QUuid::fromString(q.value(1).toString());
    switch (result) {
    case 0:
        break;
    case 3:
        out.ok = false;
        setError(out, QStringLiteral("rsGatekeeper_MSG_FIOK_TILTOTT"), false);
        break;
    case 4:
        out.ok = false;
        setError(out, QStringLiteral("rsGatekeeper_MSG_FIOK_LEJART"), false);
        break;
    default:
        out.ok = false;
        setError(out, kInvalidLogin, false);
        break;
    }
    return out;
}

void StorePassword(TDataModule1& dm, const Installation& inst, const QUuid& userId,
                   const QString& newPassword, const QString* currentPassword, bool administrator) {
    cv::DbConnection& c = dm.RendszerConnection;
    RunInTransaction(c, [&] {
        c.exec(QStringLiteral("SELECT JelszoValtas(?, CAST(? AS uuid), ?, ?)"),
               {QString::fromLatin1(kJelszoValtasKod), UserIdText(userId), StoredPasswordDigest(newPassword),
                currentPassword ? QVariant(StoredPasswordDigest(*currentPassword))
                                : QVariant(QMetaType::fromType<QString>())});
        if (administrator)
            SetRolePassword(c, AdminRole(inst.prefix), newPassword);
    });
}

} // namespace gatekeeper
