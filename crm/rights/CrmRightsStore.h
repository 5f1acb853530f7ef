// SPDX-License-Identifier: LicenseRef-Corvantis
// What the CRM rights window reads and writes: the users and positions it offers, the clerks,
// projects, inquiry groups, directions and media a right row can exclude, and one subject's right row
// (CRM_ENGEDELYEK) with its five exclusion lists. A save is one transaction under a lock of the
// subject, so that two administrators saving the same subject never make two rows. A subject without
// a row has no right: a subject given every right keeps a row that says so.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <array>

namespace cv {

class DbConnection;

struct CrmCodeItem {
    int code = 0;
    QString text;
};

// The five lists of a right row, in the order the window shows and writes them.
enum CrmRightList { ClerkList = 0, ProjectList, GroupList, DirectionList, MediumList, CrmRightListCount };

struct CrmRightSubject {
    bool user = false; // a system user (FELHASZNALOK.KOD) or a position (CRM_BEOSZTAS.KOD; 0: none)
    int code = 0;
};

struct CrmRightSettings {
    bool create = true;
    // "N" none, "S" the user's own, "M" all.
    QString modify = QStringLiteral("M");
    QString remove = QStringLiteral("M");
    std::array<QSet<int>, CrmRightListCount> excluded;
    int rowCode = 0; // CRM_ENGEDELYEK.KOD; 0 without a row
};

class CrmRightsStore {
public:
    explicit CrmRightsStore(DbConnection& company);

    // The users by their shown text (full name, else the login; a clerk's name in parentheses).
    QList<CrmCodeItem> Users();
    // "Beosztásba nem sorolt" (code 0) and the positions by code.
    QList<CrmCodeItem> Positions(const QString& noPositionText);
    // The items of one list by name.
    QList<CrmCodeItem> Items(CrmRightList list);
    // The stored settings of the subject; without exactly one row no right.
    CrmRightSettings Load(const CrmRightSubject& subject);
    // The settings of a subject without a row: no creating, modifying or deleting.
    static CrmRightSettings NoRight();
    // The users of a position (a user who is no clerk or whose clerk has no position is in position 0).
    QSet<int> UsersOfPosition(int position);

    // Writes the settings in one transaction; the subject's row code is set afterwards. A failure
    // rolls back and raises ECrmRightsSaveError naming the part that failed.
    void Save(const CrmRightSubject& subject, CrmRightSettings& settings, const QString& recorder);

private:
    QString systemTable() const;
    DbConnection& m_db;
};

// A failed save: the part (-1 the main row, else the list) and the server's words.
struct ECrmRightsSaveError {
    int part = -1;
    QString reason;
};

} // namespace cv
