// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CrmClerk.h"

#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <QVariant>

namespace cv {

// Both lookups match the login name in upper case on the company connection passed in, and neither
// fails when no clerk is found: the code becomes "-1", the department and job stay 0.
QString ReadCrmClerkCodeByLogin(DbConnection& company, const QString& loginName) {
    const QVariant code = company.scalar(
        QStringLiteral("SELECT kod FROM crm_ugyintezo WHERE upper(loginname_id) = upper(?)"), {loginName});
    return code.isValid() && !code.isNull() ? code.toString() : QStringLiteral("-1");
}

ClerkClassification ReadCrmClerkClassification(DbConnection& company, const QString& loginName) {
    ClerkClassification c;
    // With several clerks on one login the lowest kod decides; coalesce turns an unset department
    // or job into 0.
    QSqlQuery q = company.exec(
        QStringLiteral("SELECT coalesce(reszlegszam, 0), coalesce(munkaszam, 0) FROM crm_ugyintezo "
                       "WHERE upper(loginname_id) = upper(?) ORDER BY kod LIMIT 1"),
        {loginName});
    if (q.next()) {
        c.department = q.value(0).toInt();
        c.job = q.value(1).toInt();
    }
    return c;
}

} // namespace cv
