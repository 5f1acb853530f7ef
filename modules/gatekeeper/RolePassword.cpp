// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/RolePassword.h"

#include "platform/DbAsync.h"

#include <QRegularExpression>
#include <libpq-fe.h>

namespace gatekeeper {

// Has libpq derive a role's SCRAM verifier on the client, then checks the role name and the
// verifier's form before SetRolePassword places both in the text of ALTER ROLE.
QString RolePasswordVerifier(cv::DbConnection& connection, const QString& role, const QString& password) {
    PGconn* conn = cv::LibpqConnection(connection);
    if (!conn)
        throw cv::EDbError(
            cv::MessageText::keyed(QStringLiteral("MSG_NINCS_KAPCSOLAT"), {connection.componentName()}),
            QStringLiteral("08003"));
    QByteArray pw = password.toUtf8();
    const QByteArray user = role.toUtf8();
    char* verifier = PQencryptPasswordConn(conn, pw.constData(), user.constData(), "scram-sha-256");
    // Overwritten before the result is tested, so that the UTF-8 copy is cleared on the error path
    // too.
    pw.fill('\0');
    if (!verifier)
        throw cv::EDbError(cv::MessageText(QString::fromUtf8(PQerrorMessage(conn)).trimmed()),
                           QStringLiteral("XX000"));
    // Copied first, because the buffer belongs to libpq and is released with PQfreemem.
    const QString result = QString::fromLatin1(verifier);
    PQfreemem(verifier);
    return result;
}

void SetRolePassword(cv::DbConnection& connection, const QString& role, const QString& password) {
    if (!cv::DbConnection::IsValidSchemaName(role))
        throw cv::EDbError(cv::MessageText(role), QStringLiteral("42602"));
    const QString verifier = RolePasswordVerifier(connection, role, password);
    // A verifier is base64 and '$', ':' only; it can stand as a literal (ALTER ROLE takes no parameter).
    static const QRegularExpression shape(
        QStringLiteral("^SCRAM-SHA-256\\$[0-9]+:[A-Za-z0-9+/=]+\\$[A-Za-z0-9+/=]+:"
                       "[A-Za-z0-9+/=]+$"));
    // The pattern admits no quote, so a match cannot end the literal below early. The error
    // carries only the word SCRAM, which keeps the verifier out of messages.
    if (!shape.match(verifier).hasMatch())
        throw cv::EDbError(cv::MessageText(QStringLiteral("SCRAM")), QStringLiteral("XX000"));
    connection.exec(QStringLiteral("ALTER ROLE %1 PASSWORD '%2'").arg(role, verifier));
}

} // namespace gatekeeper
