// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListWindowHelpers.h"

#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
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
