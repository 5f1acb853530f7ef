// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/ProductWidgets.h"

#include "common/DisplayFormat.h"
#include "common/ListPrintRequest.h"
#include "common/Messages.h"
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
    window->addAction(a);
    return a;
}

void WaitingFor(QObject* component, const QString& window) {
    component->setProperty("enabled", false);
    component->setProperty("toolTip", Msg::MSG_FUNKCIO_NEM_ELERHETO.format(window));
    component->setProperty("cvWaitsFor", window);
}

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
    help->setContext(Qt::WindowShortcut);
    QObject::connect(help, &QShortcut::activated, window, [page] { ShowHelpPage(page); });
}

qint64 SettingColor(const QString& valueName, qint64 defaultValue) {
    bool ok = false;
    const qint64 v =
        ReadRegistryString(QStringLiteral("Beállítások\\"), valueName, QString::number(defaultValue))
            .toLongLong(&ok);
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

QVariant AmountEdit::Parse(const QString& text) {
    // The shown text may carry a unit or currency after the number.
    const QLocale locale;
    QString t;
    for (const QChar c : text)
        if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char(',') ||
            c == locale.decimalPoint().front())
            t += c;
    if (t.isEmpty())
        return text.trimmed().isEmpty() ? QVariant() : QVariant(0.0);
    bool ok = false;
    double v = locale.toDouble(t, &ok);
    if (!ok) {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        v = QLocale::c().toDouble(t, &ok);
    }
    return ok ? QVariant(v) : QVariant(0.0);
}

QVariant AmountEdit::value() const {
    return hasFocus() ? Parse(text()) : m_value;
}

void AmountEdit::setValue(const QVariant& value) {
    m_value = value.isNull() ? QVariant() : QVariant(value.toDouble());
    showValue(hasFocus());
}

void AmountEdit::leave() {
    m_value = Parse(text());
    emit left();
    showValue(false);
}

void AmountEdit::showValue(bool editing) {
    if (m_value.isNull()) {
        setText(QString());
        return;
    }
    if (editing) {
        setText(QLocale().toString(m_value.toDouble(), 'f', m_decimals));
        return;
    }
    QString format = DecimalDisplayFormat(m_decimals);
    if (!m_suffix.isEmpty())
        format += QLatin1Char(' ') + m_suffix;
    setText(FormatFloat(format, m_value.toDouble()));
}

void AmountEdit::focusInEvent(QFocusEvent* event) {
    showValue(true);
    QLineEdit::focusInEvent(event);
    emit entered();
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        leave();
}

void AmountEdit::keyPressEvent(QKeyEvent* event) {
    const QString t = event->text();
    if (t == QLatin1String("e") || t == QLatin1String("E"))
        return;
    if (m_unsigned && t == QLatin1String("-"))
        return;
    QLineEdit::keyPressEvent(event);
}

} // namespace cv::products
