// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceWidgets.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

namespace cv {

QPushButton* NewCaptionButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    DeclareTextKind(b, TextKind::Caption);
    return b;
}

QToolButton* NewToolButton(const QString& name, const QString& text, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    DeclareTextKind(b, TextKind::Caption);
    return b;
}

QCheckBox* NewCaptionCheckBox(const QString& name, const QString& text, QWidget* parent) {
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    DeclareTextKind(c, TextKind::Caption);
    return c;
}

QHBoxLayout* NewOkCancelRow(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = NewCaptionButton(QStringLiteral("OKBtn"), QStringLiteral("O&K"), dialog);
    ok->setDefault(true);
    cancel = NewCaptionButton(QStringLiteral("CancelBtn"), QStringLiteral("Mégse"), dialog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

QAction* NewCaptionAction(const QString& name, const QString& text, const QKeySequence& key,
                          QWidget* parent) {
    auto* a = new QAction(text, parent);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WindowShortcut);
    DeclareTextKind(a, TextKind::Caption);
    parent->addAction(a);
    return a;
}

void DisableForLater(QAction* action, const QString& window) {
    action->setEnabled(false);
    action->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(window));
    action->setProperty("cvWaitsFor", window);
}

void DisableForLater(QWidget* control, const QString& window) {
    control->setEnabled(false);
    control->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(window));
    control->setProperty("cvWaitsFor", window);
}

AmountEdit::AmountEdit(const QString& name, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    refreshText();
}

double AmountEdit::Parse(const QString& text, bool* ok) {
    QString t = text;
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    const QLocale locale;
    if (locale.groupSeparator() != locale.decimalPoint())
        t.remove(locale.groupSeparator());
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool parsed = false;
    const double v = t.isEmpty() ? 0 : t.toDouble(&parsed);
    if (ok)
        *ok = parsed || t.isEmpty();
    return parsed ? v : 0;
}

double AmountEdit::value() const {
    return m_editing && text() != m_enteredText ? Parse(text()) : m_value;
}

void AmountEdit::setValue(double value) {
    m_value = value;
    refreshText();
}

void AmountEdit::setFormat(int decimals, const QString& unit) {
    m_decimals = decimals;
    m_unit = unit;
    refreshText();
}

void AmountEdit::refreshText() {
    if (m_editing) {
        setText(QString::number(m_value, 'f', m_decimals));
        return;
    }
    QString shown = FormatAmountPlain(m_decimals, m_value);
    if (!m_unit.isEmpty())
        shown += QLatin1Char(' ') + m_unit;
    setText(shown);
}

void AmountEdit::Enter() {
    if (m_editing)
        return;
    m_editing = true;
    refreshText();
    m_enteredText = text();
    emit entered();
}

void AmountEdit::Leave() {
    if (!m_editing)
        return;
    // A text left as it was shown keeps the value with all its digits.
    if (text() != m_enteredText)
        m_value = Parse(text());
    m_editing = false;
    emit left();
    refreshText();
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    Enter();
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    Leave();
    QLineEdit::focusOutEvent(event);
}

void AmountEdit::keyPressEvent(QKeyEvent* event) {
    if (event->text().compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
        return;
    QLineEdit::keyPressEvent(event);
}

} // namespace cv
