// SPDX-License-Identifier: LicenseRef-Corvantis
// Deleting one row of a code list by its rule (CodeLists.h): the row must still exist, the use checks
// refuse with their warning, "Biztosan törölni kívánja?" is asked (with the count line where the rule
// has one), then the row and what goes with it are deleted in one transaction and the event is
// recorded. A failed delete rolls back and shows the rule's failure warning; the row stays.
#pragma once

#include "settings/codelists/CodeLists.h"

namespace cv {

// True when the row was deleted.
// secondKey: the value of the list's second key column, when it has one.
bool DeleteCodeListRow(const CodeListDef& def, CodeListContext& c, const QVariant& key,
                       const QVariant& secondKey = {});

// Whether a warehouse has stock postings: a receipt or transfer into it, or an issue or transfer out
// of it. A failing test counts as a posting.
bool WarehouseHasPostings(DbConnection& db, int warehouse);

} // namespace cv
