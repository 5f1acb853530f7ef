// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListSorting.h"

#include "common/Messages.h"
#include "platform/Errors.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace cv {

namespace {

const QString kAsc = QStringLiteral("ASC");
const QString kDesc = QStringLiteral("DESC");

void addEntry(const QString& caption, bool ticked, QComboBox* box, QMenu* menuA, QMenu* menuB,
              const SortEntryHandler& onClick) {
    for (QMenu* menu : {menuA, menuB}) {
        if (!menu)
            continue;
        QAction* action = menu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(ticked);
        if (onClick)
            QObject::connect(action, &QAction::triggered, action, [onClick, caption] { onClick(caption); });
    }
    if (box) {
        box->addItem(caption);
        if (ticked)
            box->setCurrentIndex(box->count() - 1);
    }
}

const ISortableDataset::Field* findField(const QList<ISortableDataset::Field>& fields, const QString& name) {
    for (const ISortableDataset::Field& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

} // namespace

QString SortCaption(const QString& displayName, bool ascending) {
    return displayName + QLatin1Char(' ') +
           (ascending ? Msg::rsNovekvoZarojeles.text() : Msg::rsCsokkenoZarojeles.text());
}

void BuildSortMenus(ISortableDataset& dataset, QComboBox* box, QMenu* menuA, const SortEntryHandler& onClick,
                    QString& direction, QString& sortColumn, QMenu* menuB) {
    if (box) {
        box->clear();
        box->setCurrentIndex(-1);
    }
    for (QMenu* menu : {menuA, menuB})
        if (menu)
            menu->clear();
    bool marked = false;
    for (const ISortableDataset::Field& f : dataset.sortFields()) {
        if (!f.visible || !f.dataField)
            continue;
        const bool current = f.name.compare(sortColumn, Qt::CaseInsensitive) == 0;
        const bool ascending = current && direction == kAsc, descending = current && direction == kDesc;
        addEntry(SortCaption(f.displayName, true), ascending, box, menuA, menuB, onClick);
        addEntry(SortCaption(f.displayName, false), descending, box, menuA, menuB, onClick);
        marked = marked || ascending || descending;
    }
    // The box selects its first item by itself; only a marked entry counts as a selection.
    if (!marked && box)
        box->setCurrentIndex(-1);
    if (!marked)
        ApplySortByCaption(SortCaption(Msg::rsMegnevezesNagyKBetuvel.text(), true), dataset, sortColumn,
                           menuA, menuB, box, direction);
}

void ApplySortByCaption(const QString& caption, ISortableDataset& dataset, QString& sortColumn, QMenu* menuA,
                        QMenu* menuB, QComboBox* box, QString& direction) {
    for (const ISortableDataset::Field& f : dataset.sortFields()) {
        const bool ascending = SortCaption(f.displayName, true) == caption;
        if (!ascending && SortCaption(f.displayName, false) != caption)
            continue;
        const QString oldColumn = sortColumn, oldDirection = direction;
        sortColumn = f.name;
        direction = ascending ? kAsc : kDesc;
        if (ApplyDatasetSort(dataset, sortColumn, direction)) {
            SelectSortEntry(caption, box, menuA, menuB);
        } else {
            sortColumn = oldColumn;
            direction = oldDirection;
        }
        return;
    }
}

void ApplySortByField(const QString& fieldName, ISortableDataset& dataset, QString& sortColumn,
                      QString& direction, QComboBox* box, QMenu* menuA, QMenu* menuB) {
    sortColumn = fieldName;
    if (!ApplyDatasetSort(dataset, sortColumn, direction))
        return;
    const QList<ISortableDataset::Field> fields = dataset.sortFields();
    if (const ISortableDataset::Field* f = findField(fields, fieldName))
        SelectSortEntry(SortCaption(f->displayName, direction == kAsc), box, menuA, menuB);
}

void SelectSortEntry(const QString& caption, QComboBox* box, QMenu* menuA, QMenu* menuB) {
    if (box)
        box->setCurrentIndex(box->findText(caption, Qt::MatchExactly));
    for (QMenu* menu : {menuA, menuB}) {
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            QString text = action->text();
            text.remove(QLatin1Char('&'));
            action->setChecked(text == caption);
        }
    }
}

bool ApplyDatasetSort(ISortableDataset& dataset, const QString& fieldName, const QString& direction) {
    const QList<ISortableDataset::Field> fields = dataset.sortFields();
    const ISortableDataset::Field* f = findField(fields, fieldName);
    if (!f)
        throw ECorvantis(Msg::MSG_MEZO_NEM_TALALHATO.arg(fieldName));
    if (!f->dataField)
        return false;
    dataset.setSort(f->name + QLatin1Char(' ') + direction);
    return true;
}

} // namespace cv
