// SPDX-License-Identifier: LicenseRef-Corvantis
// Sorting of a list by any visible data column, ascending or descending, chosen from a drop-down box
// and two menus (the window's menu and the list's pop-up menu) that always show the same entries and
// the same current choice. The window keeps the sort column and direction ("ASC" or "DESC").
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QComboBox;
class QMenu;

namespace cv {

// What sorting needs of a list's dataset: its fields in field order and its client-side sort.
class ISortableDataset {
public:
    struct Field {
        QString name;
        QString displayName;
        bool visible = true;
        bool dataField = true; // neither calculated nor a lookup field
    };
    virtual ~ISortableDataset() = default;
    virtual QList<Field> sortFields() const = 0;
    // "<field name> ASC" or "<field name> DESC".
    virtual void setSort(const QString& sort) = 0;
};

// The window's handler of a chosen menu entry; it calls ApplySortByCaption with the entry's caption.
using SortEntryHandler = std::function<void(const QString& caption)>;

QString SortCaption(const QString& displayName, bool ascending);

void BuildSortMenus(ISortableDataset& dataset, QComboBox* box, QMenu* menuA, const SortEntryHandler& onClick,
                    QString& direction, QString& sortColumn, QMenu* menuB);
void ApplySortByCaption(const QString& caption, ISortableDataset& dataset, QString& sortColumn, QMenu* menuA,
                        QMenu* menuB, QComboBox* box, QString& direction);
void ApplySortByField(const QString& fieldName, ISortableDataset& dataset, QString& sortColumn,
                      QString& direction, QComboBox* box, QMenu* menuA, QMenu* menuB);
void SelectSortEntry(const QString& caption, QComboBox* box, QMenu* menuA, QMenu* menuB);
// False for a calculated or lookup field; raises for a name that is no field of the dataset.
bool ApplyDatasetSort(ISortableDataset& dataset, const QString& fieldName, const QString& direction);

} // namespace cv
