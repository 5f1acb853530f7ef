// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/settings/ForbiddenStatuses.h"

#include "common/MultilingualFields.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QSqlQuery>

namespace cv {

QString ReadRoleName(DbConnection& db, const QString& roleCode) {
    // The column name goes into the statement's text because a column cannot be a bound parameter;
    // the role's code is bound.
    const QString column = CurrentLanguageColumn(QStringLiteral("megnevezes")).toLower();
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT %1 FROM crm_beosztas WHERE kod = ? ORDER BY kod").arg(column),
                {roleCode.toInt()});
    return q.next() ? q.value(0).toString() : QString();
}

RoleStatuses LoadRoleStatuses(DbConnection& db, const QString& roleCode) {
    RoleStatuses s;
    // The role is tested in the join condition and not in a WHERE clause, so statuses without a
    // row for this role stay in the result. For them the third column is false and they land in
    // the usable list.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT s.kod, s.megnevezes, t.statusz_kod IS NOT NULL FROM crm_statusz s "
                               "LEFT JOIN crm_tiltott_statusz t ON t.statusz_kod = s.kod AND "
                               "t.beosztas_kod = ?"),
                {roleCode.toInt()});
    while (q.next()) {
        StatusItem item{q.value(0).toString(), q.value(1).toString()};
        (q.value(2).toBool() ? s.forbidden : s.usable).append(item);
    }
    return s;
}

// For codes 1, 3 and 7 the code 5 gives index 2, and 9 gives 3, the end of the list. The
// comparison is numeric, so "10" goes after "9".
int StatusInsertPosition(const QList<StatusItem>& list, const QString& code) {
    const int value = code.toInt();
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).code.toInt() >= value)
            return i;
    return int(list.size());
}

void MoveStatus(QList<StatusItem>& from, QList<StatusItem>& to, int index) {
    // An index outside the list, such as -1 for no selection, leaves both lists unchanged.
    if (index < 0 || index >= from.size())
        return;
    const StatusItem item = from.takeAt(index);
    to.insert(StatusInsertPosition(to, item.code), item);
}

ForbiddenStatusSave SaveForbiddenStatuses(DbConnection& db, const QString& roleCode, const RoleStatuses& s) {
    // Checked before the transaction starts, so a refusal leaves the stored rows as they were.
    if (s.usable.isEmpty())
        return ForbiddenStatusSave::NoUsableStatus;
    const int role = roleCode.toInt();
    RunInTransaction(db, [&] {
        // The lock lasts until the transaction ends and is keyed by role, so saves of different
        // roles do not wait for each other. It has to come before the DELETE: otherwise two savers
        // could both delete and then both insert.
        db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('crm_tiltott_statusz'), ?)"), {role});
        db.exec(QStringLiteral("DELETE FROM crm_tiltott_statusz WHERE beosztas_kod = ?"), {role});
        for (const StatusItem& item : s.forbidden)
            db.exec(
                QStringLiteral("INSERT INTO crm_tiltott_statusz (beosztas_kod, statusz_kod) VALUES (?, ?)"),
                {role, item.code.toInt()});
    });
    return ForbiddenStatusSave::Saved;
}

} // namespace cv
