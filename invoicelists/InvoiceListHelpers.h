// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice-list windows' names for the shared list-window helpers (common/ListWindowHelpers):
// their actions keep their shortcuts to the docked list's own widgets.
#pragma once

#include "common/ListWindowHelpers.h"

namespace cv {

// Passes each call straight to the shared list-window helper and keeps no state, so a change of
// behaviour belongs in that helper and reaches its other users too.
inline QAction* InvoiceListAction(QWidget* parent, const char* name, const QString& caption,
                                  const QString& shortcut = {}) {
    // This context limits the key to times when the focus is in the parent or one of its children,
    // so two docked lists can use the same shortcut without Qt finding it ambiguous.
    return ListAction(parent, name, caption, shortcut, Qt::WidgetWithChildrenShortcut);
}
inline QCheckBox* InvoiceListCheckBox(QWidget* parent, const char* name, const QString& caption) {
    return ListCheckBox(parent, name, caption);
}
inline QLabel* InvoiceListLabel(QWidget* parent, const char* name, const QString& caption) {
    return ListLabel(parent, name, caption);
}
inline QDateEdit* InvoiceListDateEdit(QWidget* parent, const char* name) {
    return ListDateEdit(parent, name);
}
// Read a date editor through this and fill it through SetInvoiceListDate, so that both directions
// use the shared helpers' handling of dates.
inline QDate InvoiceListDateOf(const QDateEdit* edit) {
    return ListDateOf(edit);
}
inline void SetInvoiceListDate(QDateEdit* edit, const QDate& date) {
    SetListDate(edit, date);
}
inline bool InvoiceListHasRight(const QString& rightName) {
    return ListHasRight(rightName);
}
inline void WaitsForWindow(QAction* action, const QString& windowName) {
    MarkUnavailable(action, windowName);
}
inline void KeepOneBoxTicked(const QList<QCheckBox*>& boxes) {
    KeepOneTicked(boxes);
}

} // namespace cv
