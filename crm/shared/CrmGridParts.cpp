// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/shared/CrmGridParts.h"

#include "common/DataGrid.h"
#include "common/ListWindowHelpers.h"
#include "common/Translation.h"
#include "customers/CustomerWidgets.h"

#include <QAction>
#include <QDateEdit>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

namespace cv {

// Equips a list's grid and menus: sort actions, search by typing, a hint on the current row and a
// period button. The sort actions only report the chosen field; the window does the sorting and
// then calls Check to set the marks. The other functions hook into a given grid or button and
// leave their handlers there. The sort object must live as long as its actions can be triggered,
// since their handlers call back into it.
CrmSortActions::CrmSortActions(QWidget* window, QList<QMenu*> menus,
                               std::function<void(const QString& field)> choose)
    : m_window(window)
    , m_choose(std::move(choose)) {
    for (QMenu* m : menus)
        m_menus.append(m);
}

void CrmSortActions::Rebuild(const QList<CrmSortColumn>& columns) {
    // Deleting an action also takes it out of the menus it was added to, so the menus need no
    // clearing. The new actions start unchecked, so Check has to follow to mark the current order.
    qDeleteAll(m_actions);
    m_actions.clear();
    for (const CrmSortColumn& c : columns) {
        auto* a = new QAction(c.title, m_window);
        a->setObjectName(QStringLiteral("actSort") + c.field);
        // The title is already in the user's language.
        DeclareTextKind(a, TextKind::None);
        a->setCheckable(true);
        a->setVisible(c.visible);
        const QString field = c.field;
        QObject::connect(a, &QAction::triggered, m_window, [this, field] { m_choose(field); });
        for (const QPointer<QMenu>& m : m_menus)
            if (m)
                m->addAction(a);
        m_actions.append(a);
    }
}

QAction* CrmSortActions::ActionOf(const QString& field) const {
    // The field is compared without regard to case; of two columns with the same field the first
    // one is found.
    for (QAction* a : m_actions)
        if (a->objectName().compare(QStringLiteral("actSort") + field, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

// A click toggles a checkable action by itself, so choosing the already checked column would
// uncheck it until this runs again. An unknown field unchecks all of them. setChecked does not
// emit triggered, so the window is not called back.
void CrmSortActions::Check(const QString& field) {
    QAction* chosen = ActionOf(field);
    for (QAction* a : m_actions)
        a->setChecked(a == chosen);
}

void ConnectCrmTypeAhead(DataGrid* grid, QWidget* window, std::function<bool(const QString& field)> sortBy) {
    // The handler is copied before it is replaced, which forms a chain: a second call on the same
    // grid wraps the first, and the older handler gets each key first.
    const std::function<bool(QKeyEvent*)> earlier = grid->onKeyPress;
    grid->onKeyPress = [grid, window, earlier, sortBy](QKeyEvent* e) {
        if (earlier && earlier(e))
            return true;
        const QString field = grid->selectedField();
        if (!IsQuickSearchKey(e) || field.isEmpty() || !grid->dataSet() || !grid->dataSet()->isActive())
            return false;
        // Sorting must come before the search starts; an empty sortBy searches in the present
        // order.
        if (sortBy && !sortBy(field))
            return false;
        // The field is asked for again because sortBy ran in between.
        RunQuickSearch(window, grid->dataSource(), grid->selectedField(), e->text());
        return true;
    };
}

namespace {

class CurrentRowHint : public QObject {
public:
    CurrentRowHint(DataGrid* grid, std::function<QString()> hint)
        : QObject(grid)
        , m_grid(grid)
        , m_hint(std::move(hint)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            // The event is passed on after this, so the grid still sees its mouse moves. The hint
            // function runs at each move over the current row and should therefore be quick.
            m_grid->setToolTip(hintAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
        } else if (event->type() == QEvent::ToolTip) {
            // The hint of the row under the mouse, not the cells' own.
            auto* help = static_cast<QHelpEvent*>(event);
            m_grid->setToolTip(hintAt(help->pos()));
            if (m_grid->toolTip().isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), m_grid->toolTip(), m_grid->viewport());
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString hintAt(const QPoint& pos) const {
        const QModelIndex at = m_grid->indexAt(pos);
        const DataSet* ds = m_grid->dataSet();
        // recNo counts from 1 and model rows from 0: record 3 is the current row when the mouse is
        // over row 2.
        const bool current = at.isValid() && ds && ds->isActive() && at.row() == ds->recNo() - 1;
        return current ? m_hint() : QString();
    }

    DataGrid* m_grid;
    std::function<QString()> m_hint;
};

} // namespace

void ConnectCurrentRowHint(DataGrid* grid, std::function<QString()> hint) {
    // Without tracking, moves arrive only while a button is held. The filter sits on the viewport
    // because indexAt expects viewport coordinates, and the grid, as its parent, deletes it.
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(new CurrentRowHint(grid, std::move(hint)));
}

QPushButton* CrmPeriodButton(QWidget* parent, const char* name, QDateEdit* from, QDateEdit* to,
                             const QString& shortcut, QWidget* next) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QLatin1String(name));
    DeclareTextKind(button, TextKind::None);
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    // Otherwise Enter in a dialog could press this button instead of the default one.
    button->setAutoDefault(false);
    if (!shortcut.isEmpty())
        button->setShortcut(QKeySequence(shortcut));
    AttachPeriodButton(button, from, to);
    // After the list, whatever was chosen, the next field of the filter.
    if (next)
        QObject::connect(button, &QPushButton::clicked, next, [next] { next->setFocus(); });
    return button;
}

} // namespace cv
