// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceWidgets.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/Translation.h"

#include <QAction>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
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
    const TypedNumber n = ReadTypedNumber(text);
    if (ok)
        *ok = n.ok();
    return n.value;
}

double AmountEdit::value() const {
    // A text being typed counts once it is a number; until then the value stays what it was.
    if (!m_editing || text() == m_enteredText)
        return m_value;
    const TypedNumber typed = ReadTypedNumber(text());
    return typed.ok() ? typed.value : m_value;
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
        // The plain number in the user's own format, so that what is shown is read back as it is.
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        setText(locale.toString(m_value, 'f', m_decimals));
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

bool AmountEdit::Leave() {
    if (!m_editing)
        return true;
    // A text left as it was shown keeps the value with all its digits; a text that is no number is
    // refused here and stays, and nothing is computed from it.
    if (text() != m_enteredText) {
        double typed = 0;
        if (!TakeTypedNumber(this, typed))
            return false;
        if (m_limit)
            if (const std::optional<MessageText> refused = m_limit(typed)) {
                RefuseTypedNumberAt(this, *refused);
                return false;
            }
        m_value = typed;
    }
    m_editing = false;
    emit left();
    refreshText();
    return true;
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    Enter();
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    // Another window or a menu taking the focus for a while is no leaving of a text that is no
    // number: it is refused when the user really leaves the edit.
    const bool away =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!away || text() == m_enteredText || (ReadTypedNumber(text()).ok() && !m_limit))
        Leave();
    QLineEdit::focusOutEvent(event);
}

} // namespace cv
