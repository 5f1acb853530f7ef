// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/Operations.h"

#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/TBeallitasokForm.h"
#include "modules/gatekeeper/TJelszoForm.h"
#include "modules/gatekeeper/TLoginForm.h"
#include "modules/gatekeeper/WindowCall.h"
#include "platform/ConnectionLoss.h"
#include "platform/MessageService.h"

#include <QLineEdit>

namespace gatekeeper {

bool Login(const Installation& inst, QString& userName, QString& password, QUuid& userId,
           const QString& language, const QString& defaultLanguage) {
    bool result = false;
    try {
        WindowCall call(inst, language, defaultLanguage, CallKind::Login);
        call.CreateEventLog();
        IEventLog* log = call.log();

        // Every start asks for the user and his password: the administrator's server login is tried
        // only with what he types. The first run gives him a password of his own, which the shared
        // password is not: a try with it would be a refused login in the server's log at every start
        // of a one-user installation, and the server's wait for a failed login before the window.
        // The shared login tells before the window whether the server can be reached at all.
        try {
            call.dm.ConnectSystem(inst.system(UserRole(inst.prefix), SharedPassword(inst.programId)));
        } catch (const cv::EConnectError& e) {
            // A refused shared password is the window's check to name; a server out of reach (or a
            // refused TLS connection) the check reports in its own sentence, without the window.
            if (e.sqlState() != QLatin1String("28P01") && e.sqlState() != QLatin1String("28000"))
                CheckLogin(call.dm, inst, QString(), QString(), false);
        }
        call.dm.RendszerConnection.close();
        TLoginForm form(WindowCall::Owner());
        form.Username->setText(userName);
        form.Password->setText(password);
        if (!language.isEmpty())
            form.ApplyBuiltinCaptions(language);
        form.FocusFirstEmpty();
        for (;;) {
            const int modal = cv::modalRunner().runModal(form);
            userName = form.Username->text();
            password = form.Password->text();
            bool retry = false;
            if (modal == cv::mrOk) {
                const LoginOutcome outcome = CheckLogin(call.dm, inst, userName, password);
                userId = outcome.userId;
                if (log)
                    log->SetFelhasznalo(outcome.userId);
                if (outcome.ok) {
                    result = true;
                    if (log)
                        log->EsemenyRogzit(&form, 1001, QString(), QString(), 0);
                } else {
                    if (log)
                        log->EsemenyRogzit(&form, 1001, QString(), outcome.errorText, 1);
                    WarningBox(cv::MessageText::keyedText(outcome.errorKey, outcome.errorText));
                    form.Password->setFocus();
                    retry = true;
                }
            }
            form.Password->clear();
            if (!retry)
                break;
        }
    } catch (const cv::ECorvantis& e) {
        ErrorBox(e.messageText());
    }
    return result;
}

bool Settings(const Installation& inst, const QString& userName, const QString& companyName,
              const QString& companyDatabase, QString& password, const QString& language,
              const QString& defaultLanguage) {
    WindowCall call(inst, language, defaultLanguage, CallKind::Settings);
    if (userName.toUpper() != AdministratorName(defaultLanguage).toUpper()) {
        ErrorBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_FUNKCIO_KORLATOZOTT")));
        return false;
    }
    call.CreateEventLog();
    const LoginOutcome outcome = CheckLogin(call.dm, inst, userName, password);
    if (!outcome.ok) {
        ErrorBox(cv::MessageText::keyedText(outcome.errorKey, outcome.errorText));
        return false;
    }
    call.dm.SetHostCompanyDatabase(companyDatabase);
    TBeallitasokForm form(call.dm, WindowCall::Owner());
    form.Setup({outcome.userId, inst, userName, password, companyName, companyDatabase}, call.log());
    if (call.log())
        call.log()->SetFelhasznalo(outcome.userId);
    const int result = cv::modalRunner().runModal(form);
    password = form.AdministratorPassword();
    // A window that was aborted (a refused entry the user could not leave otherwise) is no success.
    return result != cv::mrAbort;
}

bool ChangeOwnPassword(const Installation& inst, const QString& userName, const QString& language,
                       const QString& defaultLanguage, QString* newPassword) {
    WindowCall call(inst, language, defaultLanguage, CallKind::Password);
    TJelszoForm form(call.dm, inst, userName, WindowCall::Owner());
    call.CreateEventLog();
    form.SetEventLog(call.log());
    const bool changed = cv::modalRunner().runModal(form) == cv::mrOk && form.Changed();
    if (changed && newPassword)
        *newPassword = form.NewPassword->text();
    return changed;
}

namespace {

// The right's name and cash-desk code ("0" for any cash desk).
void splitRight(const QByteArray& raw, QString& name, QString& cashDesk) {
    cashDesk = QStringLiteral("0");
    const qsizetype byteAt = raw.indexOf('\xFF');
    // A lone 0xFF byte is no UTF-8; U+00FF is the same character written as UTF-8.
    if (byteAt >= 0 && (byteAt == 0 || raw.at(byteAt - 1) != '\xC3')) {
        name = QString::fromUtf8(raw.left(byteAt));
        cashDesk = QString::fromUtf8(raw.mid(byteAt + 1));
        return;
    }
    const QString text = QString::fromUtf8(raw);
    const qsizetype at = text.indexOf(QChar(0xFF));
    if (at < 0) {
        name = text;
        return;
    }
    name = text.left(at);
    cashDesk = text.mid(at + 1);
}

} // namespace

bool HasRight(cv::DbConnection& connection, const QUuid& userId, const QByteArray& rightText) {
    TDataModule1 dm;
    for (;;) {
        try {
            QString name, cashDesk;
            splitRight(rightText, name, cashDesk);
            QString sql = QStringLiteral("SELECT count(*) FROM engedelyek WHERE uid = ? AND engedely = ?");
            QVariantList params{UserIdText(userId), name};
            if (cashDesk != QLatin1String("0")) {
                bool ok = false;
                const int code = cashDesk.trimmed().toInt(&ok);
                if (!ok)
                    throw cv::ECorvantis(cv::MessageText(cashDesk));
                sql += QStringLiteral(" AND penztarkod = ?");
                params << code;
            }
            // Inside the host's transaction a failing check must not spoil what the host is doing.
            cv::Savepoint savepoint(connection);
            const int denials = connection.scalar(sql, params).toInt();
            savepoint.release();
            return denials == 0;
        } catch (const std::exception& e) {
            // A connection lost between two actions goes to the program's reconnection, and the check
            // runs again once the connection is back. Inside the host's transaction the host's own
            // handling meets the loss at its next statement. A reconnection the user cancelled has
            // told him what happened: the check only stops, and the next one asks again.
            if (cv::IsConnectionLost(e) && !connection.inTransaction() && cv::HasReconnectionAfterLoss()) {
                if (cv::ReconnectAfterLoss(e))
                    continue;
                return false;
            }
            ErrorBox(KeyedBuiltinMessage(QStringLiteral("MSG_VANENGEDELYHIBA"), {UserErrorText(e)}));
        }
        return false;
    }
}

bool HasRightEx(const Installation& inst, const QString& companyDatabase, const QString& right,
                const QUuid& userId) {
    TDataModule1 dm;
    dm.ConnectCompany({inst.server, companyDatabase, UserRole(inst.prefix), SharedPassword(inst.programId),
                       inst.programId});
    const int denials =
        dm.CegConnection
            .scalar(QStringLiteral("SELECT count(*) FROM engedelyek WHERE uid = ? AND engedely = ?"),
                    {UserIdText(userId), right})
            .toInt();
    dm.CegConnection.close();
    return denials == 0;
}

} // namespace gatekeeper
