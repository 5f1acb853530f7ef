// SPDX-License-Identifier: LicenseRef-Corvantis
// Where a total of a grid's footer stands: under the column of its title, once the grid shows that
// column.
#pragma once

#include "common/DataGrid.h"

#include <QTableView>

#include <QHeaderView>
#include <QLabel>
#include <QString>

namespace cv::test {

// Scrolls the grid to the column of the title and tells what is wrong with the cell's place: empty
// when the cell is shown within the column's width, below the grid.
inline QString FooterCellPlacement(QTableView* grid, const QLabel* cell, const QString& title) {
    int column = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
            column = c;
    if (column < 0)
        return QStringLiteral("no column %1").arg(title);
    grid->scrollTo(grid->model()->index(0, column));
    if (!cell->isVisible() || cell->width() <= 0)
        return QStringLiteral("the total of %1 is not shown").arg(title);
    const QHeaderView* header = grid->horizontalHeader();
    const int from = header->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0)).x();
    const int to = from + header->sectionSize(column);
    const QRect shown(cell->mapToGlobal(QPoint(0, 0)), cell->size());
    if (shown.left() < from || shown.right() > to)
        return QStringLiteral("%1..%2 under %3..%4").arg(shown.left()).arg(shown.right()).arg(from).arg(to);
    if (shown.top() < grid->mapToGlobal(QPoint(0, grid->height())).y())
        return QStringLiteral("the total of %1 stands over the grid").arg(title);
    return QString();
}

} // namespace cv::test
