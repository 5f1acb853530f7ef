// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListWindowHelpers.h"

#include "common/DataGrid.h"
#include "common/GridHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace cv {

namespace {

const QDate kNoDate(1980, 1, 1);

template <typename T> T* captioned(QWidget* parent, const char* name, const QString& caption) {
    auto* w = new T(caption, parent);
    w->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(w, TextKind::Caption);
    return w;
}

} // namespace

QPushButton* ListButton(QWidget* parent, const char* name, const QString& caption) {
    return captioned<QPushButton>(parent, name, caption);
}

QLabel* ListLabel(QWidget* parent, const char* name, const QString& caption) {
    return captioned<QLabel>(parent, name, caption);
}

QCheckBox* ListCheckBox(QWidget* parent, const char* name, const QString& caption) {
    return captioned<QCheckBox>(parent, name, caption);
}

QAction* ListAction(QWidget* parent, const char* name, const QString& caption, const QString& shortcut,
                    Qt::ShortcutContext context) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(a, TextKind::Caption);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(context);
    }
    parent->addAction(a);
    return a;
}

QMenu* ListMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(menu, TextKind::Caption);
    return menu;
}

bool ListHasRight(const QString& rightName) {
    return Session().HasRight && Session().HasRight(rightName);
}

void MarkUnavailable(QAction* action, const QString& windowName) {
    action->setEnabled(false);
    action->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(windowName));
    action->setProperty("cvWaitsFor", windowName);
}

void MarkUnavailable(QWidget* control, const QString& windowName) {
    control->setEnabled(false);
    control->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(windowName));
    control->setProperty("cvWaitsFor", windowName);
}

void EnableWithRows(const QList<QAction*>& actions, bool rows) {
    for (QAction* a : actions)
        if (!a->property("cvWaitsFor").isValid())
            a->setEnabled(rows);
}

void ConnectQuickSearch(QAction* action, DataSource* source, DataGrid* grid) {
    QObject::connect(action, &QAction::triggered, grid, [source, grid] {
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(source, grid->selectedField(), QString());
        modalRunner().runModal(search);
    });
}

void ConnectOpenRow(DataGrid* grid, QObject* context, const std::function<void()>& open) {
    QObject::connect(grid, &QAbstractItemView::doubleClicked, context, [open] { open(); });
    grid->onKeyPress = [open](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        open();
        return true;
    };
}

void SetListParams(SqlDataSet* list, const QVariantMap& params) {
    list->clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list->setParam(it.key(), it.value());
}

void SetListColumnTitle(DataSet* list, DataGrid* grid, const QString& field, const QString& title) {
    Field& f = list->fieldByName(field);
    DeclareTextKind(&f, TextKind::None);
    f.displayLabel = title;
    SetGridColumnTitle(grid, field, title);
}

QDateEdit* ListDateEdit(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDateRange(kNoDate, QDate(2079, 6, 6));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kNoDate);
    return d;
}

QDate ListDateOf(const QDateEdit* edit) {
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

void SetListDate(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

void KeepOneTicked(const QList<QCheckBox*>& boxes) {
    for (QCheckBox* box : boxes)
        QObject::connect(box, &QCheckBox::clicked, box, [box, boxes](bool checked) {
            if (checked)
                return;
            for (QCheckBox* other : boxes)
                if (!other->isHidden() && other->isChecked())
                    return;
            box->setChecked(true);
        });
}

} // namespace cv
