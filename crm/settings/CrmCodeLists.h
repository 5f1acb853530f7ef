// SPDX-License-Identifier: LicenseRef-Corvantis
// The code lists of the CRM settings window as data: the table each tree node lists, its key, the
// columns of the company database that refer to its rows, the CRM access rows that go with a row, the
// event of a delete and the texts of a refusal or a failure. Deleting a row is one transaction: the row
// is taken, the uses are counted again inside, then the access rows and the row itself go together, so
// that a use recorded meanwhile on another workstation refuses the delete instead of being orphaned.
#pragma once

#include "platform/MessageText.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace cv {

class DbConnection;

// The kinds of CRM access rows that a delete removes with the row.
enum class CrmDependentRights {
    None = -1,
    Role = 0,
    Clerk = 1,
    Project = 3,
    Group = 4,
    Medium = 6,
    Status = 7
};

// How a refused delete is told.
enum class CrmUseWarning {
    None,          // no use check
    CannotDelete,  // "Ezt a tételt nem lehet törölni!"
    Department,    // the department's booking message
    WorkNumber,    // the work number's booking message
    ReferenceCount // "... hivatkozás történik rá: (Hivatkozások száma: n)"
};

struct CrmCodeList {
    QString nodeKey;
    QString table;
    QString keyColumn;
    int group = 0;        // CSOPORT of the customer-group lists (1 to 3), else 0
    QStringList uses;     // "table.column" that refer to the key
    QString useCondition; // an extra condition of the counted references (the print templates' kind)
    CrmUseWarning warning = CrmUseWarning::None;
    CrmDependentRights rights = CrmDependentRights::None;
    int event = 0;                    // 0: no event
    const char* failureKey = nullptr; // the window's text of a failed delete; nullptr: the catalogue's
    bool errorWithServerText = false; // the failure is an error box with the server's words
    bool baseText = false;            // edited in the base-text editor, keyed by code and language
};

// The list of a tree node; nullptr for a node that is no code list.
const CrmCodeList* FindCrmCodeList(const QString& nodeKey);
const QList<CrmCodeList>& CrmCodeLists();

// What the delete found.
enum class CrmDeleteOutcome { Deleted, InUse, Missing, Failed };

struct CrmDeleteResult {
    CrmDeleteOutcome outcome = CrmDeleteOutcome::Failed;
    int references = 0; // the largest count of one referring column
    QString serverText; // the server's words of a failure
};

// The references to the key: the largest count over the referring columns (0 when nothing uses it).
int CountCrmCodeUses(DbConnection& db, const CrmCodeList& list, const QVariant& key);

// Deletes the row (the base texts: of the given language) with its access rows in one transaction, the
// uses counted again inside. clerkUser is the system user's code of a deleted clerk (its access rows),
// empty when the clerk has no user.
CrmDeleteResult DeleteCrmCodeRow(DbConnection& db, const CrmCodeList& list, const QVariant& key,
                                 const QVariant& language = {}, const QString& clerkUser = {});

} // namespace cv
