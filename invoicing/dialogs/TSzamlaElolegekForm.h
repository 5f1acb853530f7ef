// SPDX-License-Identifier: LicenseRef-Corvantis
// "Előlegek": the advance items of the invoice's customer that a final invoice can still settle
// (AdvanceQuery), one to pick. "Kiválaszt" or a double click returns 1 with adsElolegek on the chosen
// row, "Mégse" 2. While Busy is on (the editor inserts the picked item) loading returns 1 without
// querying, so that the enabling check does not reload the list under it.
//
// PickAdvance is the entry of the invoice editor's advance action; CountAdvances tells whether the
// action is to be enabled at all.
#pragma once

#include "invoicing/sources/AdvanceQuery.h"

#include <QDialog>
#include <optional>

class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class MemDataSet;

class TSzamlaElolegekForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlaElolegekForm(QWidget* parent = nullptr);

    AdvanceQueryInput Input;
    bool Busy = false;
    // The rows loaded last, in the grid's order.
    QList<AdvanceItem> Items;

    MemDataSet* adsElolegek;
    DataSource* dsElolegek;
    DataGrid* wwDBGrid1;
    QPushButton* btnKivalaszt;
    QPushButton* btnMegse;

    // Builds and opens the list; the number of rows (1 while busy).
    int LoadAdvances();
    int Run();
    // The item of the current row after "Kiválaszt".
    std::optional<AdvanceItem> Chosen() const;

protected:
    void showEvent(QShowEvent* event) override;
};

// The usable advance items of the input (the editor enables its advance action when there is one).
int CountAdvances(const AdvanceQueryInput& input);
// Shows the picker; the chosen item, or nothing when cancelled or none is usable.
std::optional<AdvanceItem> PickAdvance(const AdvanceQueryInput& input, QWidget* parent);

} // namespace cv
