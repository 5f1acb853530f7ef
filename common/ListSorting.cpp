// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListSorting.h"

#include "common/DataSet.h"
#include "common/Messages.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace cv {

namespace {

// Offers each visible, non-calculated field as an ascending and a descending entry in a combo box
// and two menus, and turns a chosen caption back into a column and direction. The caption is the
// key: ApplySortByCaption rebuilds the captions of the fields and compares them. ApplyDatasetSort
// then sets the dataset's sort, and SelectSortEntry marks the same entry in the box and both
// menus. The caller owns sortColumn and direction, which are updated in place.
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
        // The caption is captured instead of being read from the action later, so the handler gets
        // exactly the text that ApplySortByCaption compares. The action is the connection's
        // context, so the connection ends when the menu is cleared.
        if (onClick)
            QObject::connect(action, &QAction::triggered, action, [onClick, caption] { onClick(caption); });
    }
    if (box) {
        box->addItem(caption);
        if (ticked)
            box->setCurrentIndex(box->count() - 1);
    }
}

// The entries of a field carry its display label (its name when it has none).
QString labelOf(const Field& f) {
    return f.displayLabel.isEmpty() ? f.fieldName() : f.displayLabel;
}

} // namespace

QString SortCaption(const QString& displayName, bool ascending) {
    return displayName + QLatin1Char(' ') +
           (ascending ? Msg::rsNovekvoZarojeles.text() : Msg::rsCsokkenoZarojeles.text());
}

void BuildSortMenus(DataSet& dataset, QComboBox* box, QMenu* menuA, const SortEntryHandler& onClick,
                    QString& direction, QString& sortColumn, QMenu* menuB) {
    if (box) {
        box->clear();
        box->setCurrentIndex(-1);
    }
    for (QMenu* menu : {menuA, menuB})
        if (menu)
            menu->clear();
    bool marked = false;
    for (const Field* f : dataset.fields()) {
        if (!f->visible || f->isCalculated())
            continue;
        const bool current = f->fieldName().compare(sortColumn, Qt::CaseInsensitive) == 0;
        // The direction must be exactly "ASC" or "DESC"; with another text neither entry is ticked
        // and the default sort below applies.
        const bool ascending = current && direction == kAsc, descending = current && direction == kDesc;
        addEntry(SortCaption(labelOf(*f), true), ascending, box, menuA, menuB, onClick);
        addEntry(SortCaption(labelOf(*f), false), descending, box, menuA, menuB, onClick);
        marked = marked || ascending || descending;
    }
    // The box selects its first item by itself; only a marked entry counts as a selection.
    if (!marked && box)
        box->setCurrentIndex(-1);
    // Without a current sort the ascending entry of this label is applied. If no field has the
    // label, nothing is sorted, the box stays without a selection and sortColumn and direction
    // keep their values.
    if (!marked)
        ApplySortByCaption(SortCaption(Msg::rsMegnevezesNagyKBetuvel.text(), true), dataset, sortColumn,
                           menuA, menuB, box, direction);
}

// The first field whose ascending or descending caption matches decides, so two fields with the
// same label cannot be told apart here.
void ApplySortByCaption(const QString& caption, DataSet& dataset, QString& sortColumn, QMenu* menuA,
                        QMenu* menuB, QComboBox* box, QString& direction) {
    for (const Field* f : dataset.fields()) {
        const bool ascending = SortCaption(labelOf(*f), true) == caption;
        if (!ascending && SortCaption(labelOf(*f), false) != caption)
            continue;
        // ApplyDatasetSort refuses calculated fields; the old pair is then put back, so that it
        // still describes the sort in force.
        const QString oldColumn = sortColumn, oldDirection = direction;
        sortColumn = f->fieldName();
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

// The direction is only read here: it goes into the sort and picks which of the field's two
// entries is marked.
void ApplySortByField(const QString& fieldName, DataSet& dataset, QString& sortColumn, QString& direction,
                      QComboBox* box, QMenu* menuA, QMenu* menuB) {
    sortColumn = fieldName;
    if (!ApplyDatasetSort(dataset, sortColumn, direction))
        return;
    if (const Field* f = dataset.findField(fieldName))
        SelectSortEntry(SortCaption(labelOf(*f), direction == kAsc), box, menuA, menuB);
}

void SelectSortEntry(const QString& caption, QComboBox* box, QMenu* menuA, QMenu* menuB) {
    // An unknown caption gives index -1, which clears the box's selection.
    if (box)
        box->setCurrentIndex(box->findText(caption, Qt::MatchExactly));
    for (QMenu* menu : {menuA, menuB}) {
        if (!menu)
            continue;
        for (QAction* action : menu->actions()) {
            QString text = action->text();
            // An action's text may carry "&" as a mnemonic marker, which the caption does not
            // have.
            text.remove(QLatin1Char('&'));
            action->setChecked(text == caption);
        }
    }
}

bool ApplyDatasetSort(DataSet& dataset, const QString& fieldName, const QString& direction) {
    const Field& f = dataset.fieldByName(fieldName);
    if (f.isCalculated())
        return false;
    // Field NEV with direction "DESC" gives the sort text "NEV DESC".
    dataset.setSort(f.fieldName() + QLatin1Char(' ') + direction);
    return true;
}

} // namespace cv
