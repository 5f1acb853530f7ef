// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/ModuleGridKeys.h"

#include "common/ModuleListGrids.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"

namespace dunning {

// Adapts the shared grid helpers to this module by passing them its own translation and titles.
// The callbacks are moved on to the shared code, and nothing is stored here.
void InstallModuleGridKeys(cv::DataGrid* grid, cv::TGyorskeresesForm* search, std::function<void()> open,
                           std::function<void(const QString& field)> sortAscending) {
    cv::InstallGridQuickSearchKeys(grid, search, std::move(open), std::move(sortAscending),
                                   [](QWidget* w) { TranslateModuleForm(w); });
}

void ShowModuleGridColumns(cv::DataGrid* grid, const QString& window,
                           std::span<const ModuleGridColumn> columns, const QString& sortField,
                           bool ascending) {
    QList<cv::GridColumn> shown;
    // The columns keep the order of the span. Titles are looked up on each call, so a repeated
    // call picks up a changed language; a title without any text shows its key.
    for (const ModuleGridColumn& c : columns)
        shown.append({QString::fromLatin1(c.field), c.width, FormText(window, QString::fromLatin1(c.key))});
    cv::ShowSortedGridColumns(grid, shown, sortField, ascending);
}

} // namespace dunning
