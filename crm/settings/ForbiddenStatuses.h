// SPDX-License-Identifier: LicenseRef-Corvantis
// The statuses a CRM role may not use (CRM_TILTOTT_STATUSZ): read as the two lists of the role's
// window, kept in code order while the user moves them, and stored by replacing the role's rows in one
// transaction under the role's lock, so that two workstations saving the same role leave one of their
// sets, never a mix or a duplicate.
#pragma once

#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct StatusItem {
    QString code; // the status's KOD as text
    QString name;
};

struct RoleStatuses {
    QList<StatusItem> forbidden;
    QList<StatusItem> usable;
};

// The role's name in the current language; empty when there is no such role.
QString ReadRoleName(DbConnection& db, const QString& roleCode);
// Every status, in the server's order, split by the role's rows.
RoleStatuses LoadRoleStatuses(DbConnection& db, const QString& roleCode);

// Where an item goes in a list kept in code order: before the first item whose code is not smaller
// (a code that is no number counts as 0).
int StatusInsertPosition(const QList<StatusItem>& list, const QString& code);
// Moves the item at `index` of `from` into `to` at its place.
void MoveStatus(QList<StatusItem>& from, QList<StatusItem>& to, int index);

enum class ForbiddenStatusSave { Saved, NoUsableStatus };
// Replaces the role's rows by the forbidden list; refused when no status is left usable.
ForbiddenStatusSave SaveForbiddenStatuses(DbConnection& db, const QString& roleCode, const RoleStatuses& s);

} // namespace cv
