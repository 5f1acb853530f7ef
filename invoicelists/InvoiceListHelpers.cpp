// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/InvoiceListHelpers.h"

#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QWidget>

namespace cv {

// Creates the named actions, boxes, labels and date editors of the invoice lists, and holds a few
// rules for using them. Every created object gets the given parent, which then owns it. The date
// editor and the two date functions share one marker date, kNoDate, that stands for an empty
// field, so dates should pass through those functions and not be read from the editor directly.
QAction* InvoiceListAction(QWidget* parent, const char* name, const QString& caption,
                           const QString& shortcut) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(a, TextKind::Caption);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The shortcut context is measured from the widgets the action is added to, so without this
    // call the key would not fire; being the action's parent is not enough.
    parent->addAction(a);
    return a;
}

QCheckBox* InvoiceListCheckBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(box, TextKind::Caption);
    return box;
}

QLabel* InvoiceListLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(l, TextKind::Caption);
    return l;
}

namespace {
// As the editor's minimum, this date is displayed as a blank. 1 January 1980 therefore cannot be
// used as a real date: it reads back as an invalid QDate.
const QDate kNoDate(1980, 1, 1);
}

QDateEdit* InvoiceListDateEdit(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    d->setDateRange(kNoDate, QDate(2079, 6, 6));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kNoDate);
    return d;
}

QDate InvoiceListDateOf(const QDateEdit* edit) {
    return edit->date() == kNoDate ? QDate() : edit->date();
}

void SetInvoiceListDate(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() ? date : kNoDate);
}

bool InvoiceListHasRight(const QString& rightName) {
    // With no HasRight callback set in the session, the right is refused.
    return Session().HasRight && Session().HasRight(rightName);
}

void WaitsForWindow(QAction* action, const QString& windowName) {
    action->setEnabled(false);
    action->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(windowName));
    action->setProperty("cvWaitsFor", windowName);
}

void KeepOneBoxTicked(const QList<QCheckBox*>& boxes) {
    // Listens to clicked, which only the user's action raises, so ticking a box back from code
    // does not re-enter the handler. Each handler keeps its own copy of the list, and the boxes in
    // it must live as long as one another.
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
