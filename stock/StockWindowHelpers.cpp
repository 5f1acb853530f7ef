// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/StockWindowHelpers.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace cv {

QPushButton* StockButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(b, TextKind::Caption);
    return b;
}

QLabel* StockLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(l, TextKind::Caption);
    return l;
}

QCheckBox* StockCheckBox(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(c, TextKind::Caption);
    return c;
}

QAction* StockAction(QWidget* parent, const char* name, const QString& caption, const QString& shortcut) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(a, TextKind::Caption);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(Qt::WindowShortcut);
    }
    parent->addAction(a);
    return a;
}

QLineEdit* AmountEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight);
    // Digits, grouping blanks, one decimal separator of either kind and a sign; never an exponent.
    e->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9  \u00a0.,]*")), e));
    return e;
}

bool ParseAmount(const QString& text, double& value) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' ')).remove(QChar(0x00a0)).remove(QChar(0x202f));
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    if (t.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        return false;
    bool ok = false;
    value = QLocale().toDouble(t, &ok);
    if (!ok) {
        QString dotted = t;
        dotted.replace(QLatin1Char(','), QLatin1Char('.'));
        value = dotted.toDouble(&ok);
    }
    return ok;
}

QString AmountText(double value, int decimals) {
    return QLocale().toString(value, 'f', decimals);
}

bool StockHasRight(const QString& rightName) {
    return Session().HasRight && Session().HasRight(rightName);
}

void MarkUnavailable(QAction* action, const QString& windowName) {
    action->setEnabled(false);
    action->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(windowName));
    action->setProperty("cvUnavailable", windowName);
}

void MarkUnavailable(QWidget* control, const QString& windowName) {
    control->setEnabled(false);
    control->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(windowName));
    control->setProperty("cvUnavailable", windowName);
}

} // namespace cv
