// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/ReceiptWindowTexts.h"

#include "common/DataGrid.h"
#include "common/GridHelpers.h"
#include "common/Translation.h"
#include "common/WindowFit.h"

#include <QHeaderView>
#include <QLayout>

#include <QWidget>

namespace cv {

// Looks up the receipt windows' texts and grid column titles with a Hungarian default, and fits a
// grid and its window to those titles.
QString ReceiptWindowText(const QWidget* window, const char* key, const QString& hungarian) {
    return GetComponentFormTextOr(QString::fromLatin1(key), window, hungarian);
}

void TitleReceiptColumns(DataGrid* grid, const QWidget* window,
                         const QList<QPair<QString, QString>>& columns) {
    // The text key is "col" plus the field name, so ARUKOD is looked up as colARUKOD.
    for (const auto& [field, hungarian] : columns)
        SetGridColumnTitle(grid, field,
                           GetComponentFormTextOr(QStringLiteral("col") + field, window, hungarian));
}

void FitReceiptGrid(DataGrid* grid, QWidget* window) {
    // Titles have to be set before this call, as the columns are widened to them. The layout is
    // then activated so that the window is measured with current geometry.
    WidenColumnsToTitles(grid->horizontalHeader());
    if (window->layout())
        window->layout()->activate();
    WidenToShowColumns(window, grid, grid->horizontalHeader());
}

} // namespace cv
