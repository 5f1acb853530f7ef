// SPDX-License-Identifier: LicenseRef-Corvantis
// The column set of a product list grid, kept across queries and saved layouts.
#pragma once

#include "common/DataSetTableModel.h"

#include <QList>

namespace cv {
class DataGrid;
class DataSet;
} // namespace cv

namespace cv::products {

// A column is at least as wide as its title. Each column's title and width also go into its field, where a
// saved layout takes them from. A grid with columns keeps their order and widths, loses those not in the list
// and gets the missing ones at their place in the list (at the end when that is past it); a grid without
// columns gets the list.
void SetListColumns(DataGrid* grid, DataSet& dataSet, const QList<GridColumn>& given);

} // namespace cv::products
