// SPDX-License-Identifier: LicenseRef-Corvantis
// The catalogue of named rights of the system schema (ENGEDELYCSOPORTOK, ENGEDELYEK) as one list
// (RightsCatalogue.inc), and the insertions every path makes from it: the first run, the system
// upgrade, the company upgrade steps and the event-log module each add their groups and names from
// this list, so that an installation holds the same texts whichever path brought a row.
#pragma once

#include "platform/DbConnection.h"

#include <QList>
#include <QStringList>

namespace gatekeeper {

struct CatalogueGroup {
    int id;
    const char* name; // Hungarian
    const char* english;
    const char* german;
    bool allBuilds;
};

struct CatalogueRight {
    const char* name;
    const char* description; // Hungarian
    const char* english;
    const char* german;
    int group;
    int bringingGroup; // the group whose insertion brings the right; 0: it stands on its own name
    bool allBuilds;
};

const QList<CatalogueGroup>& CatalogueGroups();
const QList<CatalogueRight>& CatalogueRights();
// The right of that name (compared without regard to case); null when the catalogue has none.
const CatalogueRight* FindCatalogueRight(const QString& name);

// The insertions, on a connection to the system schema: `schema` qualifies the tables, empty for the
// connection's own schema. Rows that a build other than the Hungarian one leaves out are skipped
// unless `hungarianBuild`; a row that is there already is kept as it is. The English and German texts go in
// where the tables have their language columns. Each is one statement; returns the number of rows inserted.
//
// A caller that inserts several times while nothing adds those columns may read them once and pass
// them as `known`; without it each insertion reads them itself.
//
// Whether the groups' and the rights' tables have their language columns, in one statement.
struct CatalogueTextColumns {
    bool groups = false;
    bool rights = false;
};
CatalogueTextColumns ReadCatalogueTextColumns(cv::DbConnection& connection,
                                              const QString& schema = QString());
// The listed groups that are missing, each with the rights it brings.
int InsertCatalogueGroups(cv::DbConnection& connection, bool hungarianBuild, const QList<int>& groups,
                          const QString& schema = QString(), const CatalogueTextColumns* known = nullptr);
// The listed rights whose names are missing.
int InsertCatalogueRights(cv::DbConnection& connection, bool hungarianBuild, const QStringList& names,
                          const QString& schema = QString(), const CatalogueTextColumns* known = nullptr);
// The statements of the two insertions for a caller that sends them together with others (one
// round trip): the same text and values, and inserting only while `condition` (SQL of the program's
// own, empty for none) holds. An empty text when the build has nothing to insert.
struct CatalogueStatement {
    QString sql;
    QVariantList params;
};
CatalogueStatement CatalogueGroupsStatement(bool hungarianBuild, const QList<int>& groups,
                                            const CatalogueTextColumns& texts,
                                            const QString& schema = QString(),
                                            const QString& condition = QString());
CatalogueStatement CatalogueRightsStatement(bool hungarianBuild, const QStringList& names,
                                            const CatalogueTextColumns& texts,
                                            const QString& schema = QString(),
                                            const QString& condition = QString());
// Every group with the rights it brings and every right that stands on its own name.
void InsertWholeCatalogue(cv::DbConnection& connection, bool hungarianBuild,
                          const QString& schema = QString());
// The English and German texts of every group and right the tables hold (the language columns must
// exist).
void SetCatalogueTexts(cv::DbConnection& connection, const QString& schema = QString());

} // namespace gatekeeper
