// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/ProductWidgets.h"

#include "common/DisplayFormat.h"
#include "common/ListPrintRequest.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "products/ProductCommon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace cv::products {

namespace {

// Builds the menus, buttons and entries of the product windows with the object names and text
// kinds they are found by, and defines the number entry AmountEdit. AmountEdit keeps the full
// value apart from the text and remembers the text it last showed; a difference between the two
// texts means the user has typed. Gaining focus switches to the editing form, and losing it goes
// through leave(), which takes the typed number over or refuses it. Code that changes the text
// must go through showValue, or the comparison fails.
template <class W> W* named(W* w, const QString& name, TextKind kind) {
    w->setObjectName(name);
    DeclareTextKind(w, kind);
    return w;
}

} // namespace

QMenuBar* NewMainMenu(QWidget* window, QVBoxLayout* layout) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MainMenu"));
    layout->setMenuBar(bar);
    return bar;
}

QMenu* NamedMenu(QMenu* menu, const QString& name) {
    return named(menu, name, TextKind::Caption);
}

// The query must give the numeric code first and the text second. The blank first row carries code
// 0 and also serves unknown codes: with codes 5 and 7, current 7 selects index 2, while 9 is not
// found (-1) and selects index 0.
void FillCodeCombo(QComboBox* combo, const QString& sql, int current) {
    combo->clear();
    combo->addItem(QString(), 0);
    QSqlQuery q = CompanyDb().exec(sql);
    while (q.next())
        combo->addItem(q.value(1).toString(), q.value(0).toInt());
    combo->setCurrentIndex(std::max(0, combo->findData(current)));
}

QAction* NewMenuAction(QWidget* window, QMenu* menu, const QString& name, const QString& caption,
                       const QKeySequence& key) {
    auto* a = new QAction(caption, window);
    a->setObjectName(name);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DeclareTextKind(a, TextKind::Caption);
    menu->addAction(a);
    // The shortcut's context is the widget the action is added to, so being in the menu alone
    // would not make the key work throughout the window.
    window->addAction(a);
    return a;
}

// Setting properties by name lets one function serve both actions and widgets, which have no
// common base with these setters.
void WaitingFor(QObject* component, const QString& window) {
    component->setProperty("enabled", false);
    component->setProperty("toolTip", Msg::MSG_FUNKCIO_NEM_ELERHETO.format(window));
    component->setProperty("cvWaitsFor", window);
}

// Without a list printer the allowed flag has no effect and the action stays disabled. Otherwise
// the marks of an earlier WaitingFor are removed; an invalid QVariant deletes the dynamic
// property.
void OfferListPrint(QObject* action, bool allowed) {
    if (!HasListPrinter()) {
        WaitingFor(action, QStringLiteral("TUgyfelListaNyomtForm"));
        return;
    }
    action->setProperty("enabled", allowed);
    action->setProperty("toolTip", QString());
    action->setProperty("cvWaitsFor", QVariant());
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QPushButton(caption, parent), name, TextKind::Caption);
}

void NewOkCancel(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = NewButton(dialog, QStringLiteral("OKBtn"), QStringLiteral("O&K"));
    cancel = NewButton(dialog, QStringLiteral("CancelBtn"), QStringLiteral("Mégse"));
    ok->setDefault(true);
}

QHBoxLayout* NewOkCancelRow(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel) {
    NewOkCancel(dialog, ok, cancel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption) {
    return NewCaptionLabel(name, caption, parent);
}

QCheckBox* NewCheckBox(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QCheckBox(caption, parent), name, TextKind::Caption);
}

QRadioButton* NewRadioButton(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QRadioButton(caption, parent), name, TextKind::Caption);
}

QGroupBox* NewGroupBox(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QGroupBox(caption, parent), name, TextKind::Caption);
}

QLineEdit* NewEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    // Zero or a negative length keeps Qt's own limit.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox* NewCombo(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    return c;
}

QString FormText(const QObject* window, const QString& key, const QString& hungarian) {
    const QString text = GetComponentFormText(key, window);
    return text.isEmpty() ? hungarian : text;
}

void InstallHelp(QWidget* window, const QString& page) {
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // The window context makes F1 work whichever child has the focus.
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, window, [page] { ShowHelpPage(page); });
}

qint64 SettingColor(const QString& valueName, qint64 defaultValue) {
    bool ok = false;
    const qint64 v =
        ReadRegistryString(QStringLiteral("Beállítások\\"), valueName, QString::number(defaultValue))
            .toLongLong(&ok);
    // A missing value reads back as the default's own digits; a stored text that is no decimal
    // number also ends in the default.
    return ok ? v : defaultValue;
}

AmountEdit::AmountEdit(const QString& name, QWidget* parent)
    : QLineEdit(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignRight);
}

void AmountEdit::setDecimals(int decimals, const QString& suffix) {
    m_decimals = decimals;
    m_suffix = suffix;
    showValue(hasFocus());
}

// An empty text and an unreadable one both give an invalid QVariant, so a caller can't tell them
// apart here.
QVariant AmountEdit::Parse(const QString& text) {
    const TypedNumber n = ReadTypedNumber(text);
    if (n.state == TypedNumber::State::Number)
        return n.value;
    return {};
}

// During editing this reads the typed text without storing it. Untouched text returns the stored
// value, so 12.3456 shown with two decimals as 12.35 still gives 12.3456. Emptied text gives null,
// and unreadable text gives the last stored value.
QVariant AmountEdit::value() const {
    if (!hasFocus() || text() == m_shownText)
        return m_value;
    const TypedNumber n = ReadTypedNumber(text());
    return n.state == TypedNumber::State::Number ? QVariant(n.value) : n.ok() ? QVariant() : m_value;
}

void AmountEdit::setValue(const QVariant& value) {
    // Null is kept apart from zero: null shows as an empty entry, zero as a number.
    m_value = value.isNull() ? QVariant() : QVariant(value.toDouble());
    showValue(hasFocus());
}

bool AmountEdit::leave() {
    // The text as it was shown keeps the value with all its digits; a text that is no number is
    // refused at the entry and stays there.
    if (text() != m_shownText) {
        const TypedNumber n = ReadTypedNumber(text());
        // A negative number in an unsigned entry parses well, so ok() is true; it is therefore
        // refused under the NotANumber state. The stored value stays as it was and left is not
        // emitted.
        if (!n.ok() || (m_unsigned && n.value < 0)) {
            RefuseTypedNumberAt(
                this, TypedNumberRefusal(text(), n.ok() ? TypedNumber::State::NotANumber : n.state));
            return false;
        }
        m_value = n.state == TypedNumber::State::Empty ? QVariant() : QVariant(n.value);
    }
    // The new value is stored before the signal, and the display form is drawn after it, so a slot
    // that calls setValue still ends with its value formatted.
    emit left();
    showValue(false);
    return true;
}

void AmountEdit::showValue(bool editing) {
    if (m_value.isNull()) {
        setText(QString());
    } else if (editing) {
        // The editing form leaves out the suffix, so the user edits the number alone.
        setText(QLocale().toString(m_value.toDouble(), 'f', m_decimals));
    } else {
        QString format = DecimalDisplayFormat(m_decimals);
        if (!m_suffix.isEmpty())
            format += QLatin1Char(' ') + m_suffix;
        setText(FormatFloat(format, m_value.toDouble()));
    }
    // Read back from the entry rather than from the string passed in, because a length limit can
    // shorten it.
    m_shownText = text();
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    // A refused text that took the focus back stays as it was typed.
    if (text() == m_shownText)
        showValue(true);
    // Runs after the text is replaced, since the base class may select everything on Tab and a
    // later setText would drop that selection.
    QLineEdit::focusInEvent(event);
    emit entered();
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu or another window taking the focus for a while leaves nothing; a text that is no number
    // is refused when the user really leaves the entry.
    const bool away =
        event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason;
    // A popup never triggers leave(). On a switch to another window, readable text is taken over
    // at once, while unreadable text waits without a refusal; other focus changes call leave() in
    // either case.
    if (event->reason() != Qt::PopupFocusReason && (!away || ReadTypedNumber(text()).ok()))
        leave();
}

} // namespace cv::products
