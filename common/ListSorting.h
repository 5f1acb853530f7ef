// SPDX-License-Identifier: LicenseRef-Corvantis
// Sorting of a list by any visible data column, ascending or descending, chosen from a drop-down box
// and two menus (the window's menu and the list's pop-up menu) that always show the same entries and
// the same current choice. The window keeps the sort column and direction ("ASC" or "DESC").
#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QMenu;

namespace cv {

class DataSet;

// The window's handler of a chosen menu entry; it calls ApplySortByCaption with the entry's caption.
using SortEntryHandler = std::function<void(const QString& caption)>;

QString SortCaption(const QString& displayName, bool ascending);

void BuildSortMenus(DataSet& dataset, QComboBox* box, QMenu* menuA, const SortEntryHandler& onClick,
                    QString& direction, QString& sortColumn, QMenu* menuB);
void ApplySortByCaption(const QString& caption, DataSet& dataset, QString& sortColumn, QMenu* menuA,
                        QMenu* menuB, QComboBox* box, QString& direction);
void ApplySortByField(const QString& fieldName, DataSet& dataset, QString& sortColumn, QString& direction,
                      QComboBox* box, QMenu* menuA, QMenu* menuB);
void SelectSortEntry(const QString& caption, QComboBox* box, QMenu* menuA, QMenu* menuB);
// The dataset's sort by a field; false for a calculated or look-up field, which cannot be sorted
// on. A name that is no field of the dataset raises the dataset's field-not-found error.
bool ApplyDatasetSort(DataSet& dataset, const QString& fieldName, const QString& direction);

} // namespace cv
