// SPDX-License-Identifier: LicenseRef-Corvantis
// The creation of a company with its first year, without dialogs, as the first run needs it: the
// company administration's silent creation (CompanyLifecycle): the rows in CEGEK and EVEK, the
// company-year schema in its current form owned by the installation's owner role, and the working
// rights of the ordinary users. The company upgrade runs on the first entry into the company.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

class TCompanyCreation {
public:
    // The schema name of a company year: the prefix, up to 11 letters a-z of the lower-cased name
    // ("ceg" when there is none), a counter and the year; the first one no EVEK row and no schema
    // holds.
    static QString MakeDatabaseName(DbConnection& system, const QString& prefix, const QString& companyName,
                                    int year);
    // On the system connection of the administrator: rows, schema and rights in one transaction.
    // Returns the schema's name. Raises ECorvantis (a refused name or year, or the failure with its
    // cause) and leaves nothing behind on failure.
    static QString CreateCompany(DbConnection& system, const QString& prefix, const QString& companyName,
                                 int year);
    // What the ordinary users' role needs to work in a company-year schema: reading and writing its
    // tables, its sequences and routines, also for the tables later upgrades add.
    static void GrantCompanyUserRights(DbConnection& connection, const QString& prefix,
                                       const QString& schema);
};

} // namespace cv
