// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/CrmAlerts.h"

#include "platform/DbConnection.h"

#include <QVariant>

namespace cv {

// Answers with one count query whether a clerk has a reminder due.
bool CrmAlerts::CountDueAlerts(DbConnection& company, const QString& clerkCode) {
    if (clerkCode.trimmed().isEmpty())
        return false;
    bool ok = false;
    // A code that is not a whole number, such as "A12", means no alerts and sends no query.
    const int clerk = clerkCode.trimmed().toInt(&ok);
    if (!ok)
        return false;
    // The cast drops the time of day, so an alert set for 17:00 today is already due in the
    // morning.
    const QVariant count = company.scalar(QStringLiteral("SELECT count(distinct m.kod) as cnt "
                                                         "FROM crm_megkereses m "
                                                         "WHERE cast(m.riasztas as date) <= current_date "
                                                         "  AND ugyintezo = ? "
                                                         "  AND emlekeztet = 1"),
                                          {clerk});
    return count.toLongLong() != 0;
}

} // namespace cv
