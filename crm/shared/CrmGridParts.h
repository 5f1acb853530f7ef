// SPDX-License-Identifier: LicenseRef-Corvantis
// What the CRM's list windows do on their grids beside what every list does: the sort actions of
// their columns in the sort menus, the quick search a key typed on the grid starts (the list sorted by
// that column first), the remark of the current row as the grid's hint, and the period button of a
// filter's date range.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QDateEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace cv {

class DataGrid;

// One column of a list that its sort menus offer.
struct CrmSortColumn {
    QString field;
    QString title;
    bool visible = true;
};

// The sort actions of a list, one per column ("actSort" followed by the field, checkable, shown while
// the column is), in each of the sort menus; choosing one calls the window with the column's field.
class CrmSortActions {
public:
    CrmSortActions(QWidget* window, QList<QMenu*> menus, std::function<void(const QString& field)> choose);

    // The actions of these columns, replacing the earlier ones.
    void Rebuild(const QList<CrmSortColumn>& columns);
    // The action of the field checked, every other one unchecked.
    void Check(const QString& field);
    QAction* ActionOf(const QString& field) const;
    const QList<QAction*>& Actions() const { return m_actions; }

private:
    QWidget* m_window;
    QList<QPointer<QMenu>> m_menus;
    std::function<void(const QString&)> m_choose;
    QList<QAction*> m_actions;
};

// A printable character typed on the grid (Ctrl and Alt not held) opens the quick search on the
// grid's selected column with that character, near the window's top left corner. Before it,
// `sortBy` puts the list in that column's order when it is not; it tells whether the column can be
// searched at all (when it cannot, the key does nothing here). Keys the grid's earlier handler takes
// (Enter opening the row) stay with it.
void ConnectCrmTypeAhead(DataGrid* grid, QWidget* window, std::function<bool(const QString& field)> sortBy);

// The grid's hint over its current row is the text `hint` gives for it; over any other row, or
// outside the rows, the grid shows no hint.
void ConnectCurrentRowHint(DataGrid* grid, std::function<QString()> hint);

// The period button of a date range ("..."): the list of the periods (an empty line that clears the
// range, the months, the quarters, the half years and the year) opens beside it on the from date's
// month (today's when the range is empty), and a choice fills both dates. `shortcut` (empty for none)
// presses it; afterwards, chosen or not, the focus moves to `next` (none: it stays).
QPushButton* CrmPeriodButton(QWidget* parent, const char* name, QDateEdit* from, QDateEdit* to,
                             const QString& shortcut, QWidget* next);

} // namespace cv
