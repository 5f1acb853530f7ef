// SPDX-License-Identifier: LicenseRef-Corvantis
// The shared look-up lists (the customers, products, warehouses and code lists every window browses)
// stay open between uses. A list is read again when it is offered, so that what was saved since it
// was read, at this workstation or another, is offered too; and a row looked for and not found is
// looked for once more in the list read again.
#pragma once

#include <QString>
#include <QVariantList>

namespace cv {

class DataSet;

// Opens the list, or reads an open one again; it stands on the row with the same "kod" (or the same
// place) as before.
void ReadSharedListAgain(DataSet& list);
// Opens the list when closed and stands on the row with the keys; a row not found is looked for again
// after the list was read again.
bool LocateInSharedList(DataSet& list, const QString& keyFields, const QVariantList& values);

} // namespace cv
