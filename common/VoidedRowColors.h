// SPDX-License-Identifier: LicenseRef-Corvantis
// The colours the user chose for voided rows of the lists (background "RontottHáttérColor", text
// "RontottFontColor" under "Beállítások\"), and the row style that shows them.
#pragma once

#include "common/DataSetTableModel.h"

#include <QColor>
#include <QString>

namespace cv {

struct VoidedRowColors {
    QColor background;
    QColor foreground;

    // Read from the user's settings; a list reads them each time it is shown.
    static VoidedRowColors Read();
    // The colours of one row: a row whose `field` is not zero takes the voided colours, the others
    // keep the grid's own (its alternate rows included).
    RowColors of(const DataSet& ds, int row, const QString& field) const;
};

} // namespace cv
