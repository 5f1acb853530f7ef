// SPDX-License-Identifier: LicenseRef-Corvantis
// What the main window offers the list windows it docks as tabs: its page control (tab 0 is the
// welcome tab), the preparation of a new tab (its pop-up menu and the handlers the welcome tab has),
// and the status-bar line written when a docked list's grid dataset opens. The main window
// implements it and registers itself, so that the shared routines reach it without depending on it.
#pragma once

class QTabWidget;
class QWidget;

namespace cv {

class DataGrid;
class DataSet;

class IListTabHost {
public:
    virtual ~IListTabHost() = default;
    virtual QTabWidget* PageControl() = 0;
    virtual void PrepareListTab(QWidget* tab) = 0;
    // The active tab's caption and "%d tétel listázva" with the row count.
    virtual void ListDataSetOpened(QWidget* window, DataSet& dataSet) = 0;
    // A docked list closed itself (its own Esc or close action): its tab goes as the tab's x closes it.
    virtual void ListWindowClosed(QWidget* window) = 0;
};

// The grid whose rows the status line counts for a docked list: the one the window marks (a list
// with a detail grid beside its own marks its own), else the window's first grid.
void MarkListGrid(DataGrid* grid);
DataGrid* ListGrid(QWidget* window);

IListTabHost* ListTabHost();
void SetListTabHost(IListTabHost* host);

} // namespace cv
