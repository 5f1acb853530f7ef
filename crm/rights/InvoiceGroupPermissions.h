// SPDX-License-Identifier: LicenseRef-Corvantis
// Which incoming-invoice groups (BSZCSOP) each system user may see and use (BSZCSOPENGEDELYEK): every
// user's groups are read, edited in memory and written together, replacing all rows in one
// transaction. A group without a row of the user counts as forbidden; rows of groups that no longer
// exist are not shown and go at the next save.
#pragma once

#include <QList>
#include <QString>

namespace cv {

class DbConnection;

struct InvoiceGroupEntry {
    int group = 0; // CSOPORT
    int code = 0;  // KOD
    QString name;  // MEGNEVEZES
    bool allowed = false;
};

struct InvoiceGroupUser {
    QString userName; // at most 50 characters
    QString fullName;
    QList<InvoiceGroupEntry> entries; // by KOD
};

class InvoiceGroupPermissions {
public:
    explicit InvoiceGroupPermissions(DbConnection& company);

    // The users of the system schema by full name, each with every group.
    void Load();
    // Writes every user's entries: the old rows go, one row per user and group comes.
    void Save();

    QList<InvoiceGroupUser>& Users() { return m_users; }
    InvoiceGroupUser* User(const QString& userName);
    // Allows or forbids the user's group.
    void SetAllowed(const QString& userName, int group, int code, bool allowed);
    // Where an entry of that KOD goes in a list sorted by KOD: one past the last smaller code.
    static int InsertionIndex(const QList<int>& sortedCodes, int code);

private:
    DbConnection& m_db;
    QList<InvoiceGroupUser> m_users;
};

} // namespace cv
