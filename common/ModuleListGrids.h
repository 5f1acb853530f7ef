// SPDX-License-Identifier: LicenseRef-Corvantis
// What the list grids of the module windows (payment reminders, official forms) share. The keys:
// Enter acts as a double click, and a typed character that starts a quick search sorts the list by
// the current column ascending and opens the quick search on that column, starting with the
// character, 50 pixels below and 30 to the right of the window's top-left corner. The sorted column's
// title carries the sort mark and stays wide enough for both. The colours of left-out rows.
#pragma once

#include "common/DataSetTableModel.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace cv {

class DataGrid;
class TGyorskeresesForm;

// `open` may be empty (a grid whose double click opens nothing); `translate` translates the quick
// search into the module's language before it shows.
void InstallGridQuickSearchKeys(DataGrid* grid, TGyorskeresesForm* search, std::function<void()> open,
                                std::function<void(const QString& field)> sortAscending,
                                std::function<void(QWidget*)> translate = {});

// The grid's columns with the sort mark on the sorted one; each column is at least as wide as its
// title with the mark beside it.
void ShowSortedGridColumns(DataGrid* grid, const QList<GridColumn>& columns, const QString& sortField,
                           bool ascending);

// A left-out row (the field non-zero): light red, black text.
DataSetTableModel::RowStyle SkippedRowStyle(const QString& skippedField);
// A customer whose rows are all left out: light red, black text; some of them: light orange, brown text.
DataSetTableModel::RowStyle SkippedCustomerRowStyle(const QString& countField, const QString& skippedField);

} // namespace cv
