// SPDX-License-Identifier: LicenseRef-Corvantis
// The work of the code-list editor (TIrszamEditForm) on one row of a list: the checks of its list in
// order, then the save in one transaction (a warehouse's new name goes into the partner names of the
// item table in the same transaction; a new row's empty translations take the current language's
// name), then the event with its remark. The window binds its edits to the row and calls this.
#pragma once

#include "settings/codelists/CodeLists.h"

namespace cv {

struct CodeListEdit {
    const CodeListDef& def;
    bool isNew = true;
    QVariantMap row;          // the values as edited, upper-case column names
    QVariantMap old;          // the stored values of a modified row
    bool namesLocked = false; // a payment mode that invoices use keeps its names
    bool firstLevel = false;  // the first price multiplier: its percentage is fixed
};

struct CodeListRefusal {
    QString message; // the key shown
    QString column;  // the field to focus
};

// A new row of the list with its defaults (the group of the page, a visible warehouse).
CodeListEdit NewCodeListEdit(const CodeListDef& def, CodeListContext& c);
// The stored row for modifying; nothing when it is no longer there.
std::optional<CodeListEdit> ModifyCodeListEdit(const CodeListDef& def, CodeListContext& c,
                                               const QVariant& key);

// The first check that fails; nothing when the row may be saved.
std::optional<CodeListRefusal> CheckCodeListRow(CodeListEdit& e, CodeListContext& c);

enum class CodeListSaveResult { Saved, Refused, Failed };
// Checks and saves; a refusal or failure has been shown. Refused keeps the editor open (a check, or a
// key another workstation took meanwhile); Failed (the write failed, nothing stored) too.
CodeListSaveResult SaveCodeListRow(CodeListEdit& e, CodeListContext& c, CodeListRefusal* refusal = nullptr);

// The invoice items, outgoing and incoming, of valid Intrastat invoices whose product carries the
// nomenclature code with the unit.
int NomenclatureInvoicedCount(DbConnection& db, const QVariant& code, const QString& unit);

// Whether a warehouse still holds or expects stock (quantity, reserved, incoming, ordered).
bool WarehouseHasStock(DbConnection& db, int warehouse);

} // namespace cv
