// SPDX-License-Identifier: LicenseRef-Corvantis
// What a list window's grid shows in its last two columns: their titles, then the two cells of each
// document given by its KOD, in that order.
#pragma once

#include "common/DataGrid.h"
#include "common/DataSet.h"

#include <QStringList>

namespace cv::test {

inline QStringList LastTwoColumns(const DataGrid& grid, DataSet& list, const QList<int>& documents) {
    const QAbstractItemModel* model = grid.model();
    const int last = model->columnCount() - 1;
    QStringList shown{model->headerData(last - 1, Qt::Horizontal).toString(),
                      model->headerData(last, Qt::Horizontal).toString()};
    for (int kod : documents) {
        if (!list.locate(QStringLiteral("KOD"), {kod}))
            return shown << QStringLiteral("(%1 not listed)").arg(kod);
        const int row = list.recNo() - 1;
        shown << model->data(model->index(row, last - 1)).toString()
              << model->data(model->index(row, last)).toString();
    }
    return shown;
}

} // namespace cv::test
