// SPDX-License-Identifier: LicenseRef-Corvantis
// The keys the grids of the module's windows share: Enter acts as a double click, and a typed
// character that starts a quick search sorts the list by the current column ascending and opens the
// quick search on that column, starting with the character, 50 pixels below and 30 to the right of
// the window's top-left corner.
#pragma once

#include <QString>
#include <functional>
#include <span>

namespace cv {
class DataGrid;
class TGyorskeresesForm;
} // namespace cv

namespace dunning {

void InstallModuleGridKeys(cv::DataGrid* grid, cv::TGyorskeresesForm* search, std::function<void()> open,
                           std::function<void(const QString& field)> sortAscending);

// A shown column of a module grid: field, title key of the window's texts, width in characters.
struct ModuleGridColumn {
    const char* field;
    const char* key;
    int width;
};

// Gives the grid its columns with the window's titles and marks the sorted one; each column is at
// least as wide as its title with the sort mark beside it.
void ShowModuleGridColumns(cv::DataGrid* grid, const QString& window,
                           std::span<const ModuleGridColumn> columns, const QString& sortField,
                           bool ascending);

} // namespace dunning
