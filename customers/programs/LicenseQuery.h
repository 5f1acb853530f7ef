// SPDX-License-Identifier: LicenseRef-Corvantis
// The register of customers' programs: the filter of the register and the query of the programs the
// customers use (the support products left out, the demo variants too), with the lines describing
// the filter. Names, versions, the name pattern and the dates enter as bound values.
#pragma once

#include "common/ListFilters.h"
#include "customers/list/CustomerListQuery.h"

#include <QDate>

namespace cv {

class DbConnection;

struct LicenseFilter {
    TSzuresCsoportArray CustomerGroups, ProductGroups;
    QDate ExpiryFrom, ExpiryTo;
    TSzuresCsoportList Programs; // ticked: only these programs
    TSzuresCsoportList Versions; // ticked: these versions are left out
    QString NamePattern;         // a LIKE pattern of the program name ("%" and "_" as typed)
    bool Filtered = false;
    void Reset();
};

// The ORDER BY expression of a column of the register; empty for a column that does not sort.
QString LicenseOrderExpression(const QString& field);
ComposedQuery BuildLicenseQuery(const LicenseFilter& filter, const QString& orderBy);

// The programs and versions that are still valid, for the filter's lists (nothing ticked).
TSzuresCsoportList ValidProgramNames(DbConnection& db);
TSzuresCsoportList ValidProgramVersions(DbConnection& db);

// The club-card column of a customer: no card, a card not used yet, or the invoice of its use.
QString ClubCardText(DbConnection& db, int customerCode);

} // namespace cv
