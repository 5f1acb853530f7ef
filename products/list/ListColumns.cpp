// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/ListColumns.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace cv::products {

void SetListColumns(DataGrid* grid, DataSet& dataSet, const QList<GridColumn>& given) {
    // A column is at least as wide as its title.
    QList<GridColumn> columns = given;
    for (GridColumn& c : columns)
        c.width = std::max<int>(c.width, int(c.title.size()) + 1);
    QHash<QString, int> wanted;
    for (int i = 0; i < columns.size(); ++i) {
        wanted.insert(columns[i].fieldName.toLower(), i);
        if (Field* f = dataSet.findField(columns[i].fieldName)) {
            f->displayLabel = columns[i].title;
            f->displayWidth = columns[i].width;
        }
    }
    const QList<GridColumn> current = grid->columns();
    if (current.isEmpty()) {
        grid->setColumns(columns);
        return;
    }
    QList<GridColumn> result;
    QSet<int> kept;
    for (const GridColumn& c : current) {
        const auto it = wanted.constFind(c.fieldName.toLower());
        if (it == wanted.constEnd() || kept.contains(*it))
            continue;
        GridColumn column = columns[*it];
        column.width = c.width;
        result << column;
        kept.insert(*it);
    }
    for (int i = 0; i < columns.size(); ++i)
        if (!kept.contains(i))
            result.insert(std::min<qsizetype>(i, result.size()), columns[i]);
    grid->setColumns(result);
}

} // namespace cv::products
