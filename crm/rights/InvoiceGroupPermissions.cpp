// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/rights/InvoiceGroupPermissions.h"

#include "common/DataModule.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QHash>

namespace cv {

// Keeps, for each system user, a full list of invoice groups with an allowed flag, edited in
// memory between Load and Save. Load crosses the users of the system connection with the company's
// groups and marks those whose stored row allows them. SetAllowed changes single flags, and Save
// replaces the whole table from memory, so Load has to run before it.
InvoiceGroupPermissions::InvoiceGroupPermissions(DbConnection& company)
    : m_db(company) {}

// Earlier unsaved edits are dropped, and pointers got from User before this call are no longer
// valid.
void InvoiceGroupPermissions::Load() {
    m_users.clear();
    QSqlQuery users = DataModule().SystemConnection().exec(
        QStringLiteral("SELECT username, fullname FROM felhasznalok ORDER BY fullname, username"));
    while (users.next())
        m_users << InvoiceGroupUser{users.value(0).toString().left(50), users.value(1).toString(), {}};
    // The order by kod carries over into every user's entries; the window appends them as they
    // come and relies on it when inserting by code.
    QList<InvoiceGroupEntry> groups;
    QSqlQuery g =
        m_db.exec(QStringLiteral("SELECT csoport, kod, megnevezes FROM bszcsop WHERE megnevezes IS NOT NULL "
                                 "ORDER BY kod, csoport"));
    while (g.next())
        groups << InvoiceGroupEntry{g.value(0).toInt(), g.value(1).toInt(), g.value(2).toString(), false};
    QHash<QString, bool> allowed;
    // The login is filled in last, so a percent sequence in it is not taken for a placeholder.
    // Group 3, code 12 and login anna give "3|12|anna".
    auto key = [](const QString& user, int group, int code) {
        return QStringLiteral("%1|%2|%3").arg(group).arg(code).arg(user);
    };
    QSqlQuery rows =
        m_db.exec(QStringLiteral("SELECT username, csoport, kod, engedelyezett FROM bszcsopengedelyek"));
    while (rows.next())
        allowed.insert(key(rows.value(0).toString(), rows.value(1).toInt(), rows.value(2).toInt()),
                       rows.value(3).toInt() != 0);
    // Each user gets an own copy of the groups; a pair without a stored row is forbidden.
    for (InvoiceGroupUser& u : m_users) {
        u.entries = groups;
        for (InvoiceGroupEntry& e : u.entries)
            e.allowed = allowed.value(key(u.userName, e.group, e.code), false);
    }
}

// Forbidden groups are written too, with 0. If nothing was loaded, only the DELETE runs and the
// table ends up empty.
void InvoiceGroupPermissions::Save() {
    QList<QVariantList> rows;
    for (const InvoiceGroupUser& u : m_users)
        for (const InvoiceGroupEntry& e : u.entries)
            rows << QVariantList{e.group, e.code, e.allowed ? 1 : 0, u.userName};
    RunInTransaction(m_db, [&] {
        DbBatch batch(m_db);
        batch.add(QStringLiteral("DELETE FROM bszcsopengedelyek"));
        if (!rows.isEmpty())
            batch.addRows(QStringLiteral("bszcsopengedelyek"),
                          {QStringLiteral("csoport"), QStringLiteral("kod"), QStringLiteral("engedelyezett"),
                           QStringLiteral("username")},
                          rows);
        batch.run();
    });
}

// A name that is not found gives the first user; null comes back only when no user is loaded.
// Callers that edit through the result should pass a loaded name.
InvoiceGroupUser* InvoiceGroupPermissions::User(const QString& userName) {
    for (InvoiceGroupUser& u : m_users)
        if (u.userName == userName)
            return &u;
    return m_users.isEmpty() ? nullptr : &m_users.first();
}

// Group and code must both match, since the code alone need not identify an entry.
void InvoiceGroupPermissions::SetAllowed(const QString& userName, int group, int code, bool allowed) {
    if (InvoiceGroupUser* u = User(userName))
        for (InvoiceGroupEntry& e : u->entries)
            if (e.group == group && e.code == code)
                e.allowed = allowed;
}

// Among equal codes the new one goes first: in 3, 5, 5, 8 code 5 gets index 1 and code 6 gets
// index 3. An empty list, or one with no smaller code, gives 0.
int InvoiceGroupPermissions::InsertionIndex(const QList<int>& sortedCodes, int code) {
    int index = 0;
    for (int i = 0; i < sortedCodes.size(); ++i)
        if (sortedCodes[i] < code)
            index = i + 1;
    return index;
}

} // namespace cv
