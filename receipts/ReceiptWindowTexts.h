// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts the receipt windows set from code: a window's own text (its 'D' row, the Hungarian
// default when the row is missing) and the titles of a grid's columns ('D' rows "col" + field).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace cv {

class DataGrid;

QString ReceiptWindowText(const QWidget* window, const char* key, const QString& hungarian);
// Each (field, Hungarian title) of the grid, titled in the current language.
void TitleReceiptColumns(DataGrid* grid, const QWidget* window,
                         const QList<QPair<QString, QString>>& columns);
// The columns at least as wide as their titles, and the window grown to show them all.
void FitReceiptGrid(DataGrid* grid, QWidget* window);

} // namespace cv
