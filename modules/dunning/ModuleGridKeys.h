// SPDX-License-Identifier: LicenseRef-Corvantis
// The grids of the module's windows: the shared grid keys (Enter, a typed character that sorts and
// opens the quick search) with the quick search in the module's language, and the shown columns
// titled from the window's texts with the sort mark.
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

void ShowModuleGridColumns(cv::DataGrid* grid, const QString& window,
                           std::span<const ModuleGridColumn> columns, const QString& sortField,
                           bool ascending);

} // namespace dunning
