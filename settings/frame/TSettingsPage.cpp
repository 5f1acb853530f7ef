// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/frame/TSettingsPage.h"

#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/companies/TAlapadatok.h"
#include "settings/frame/SettingsModel.h"
#include "settings/frame/SettingsTexts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

// Supplies what the settings pages have in common: builders that stack controls in one column,
// loading and saving through the Bindings table, and rules that react while the user works. A
// derived constructor calls the builders and registers edits and dependent check boxes; LoadPage
// then fills the controls and brings the dependent boxes in line with their masters. Key and focus
// rules run through one event filter that looks the edit up in two hashes. The flag m_editable
// stands above the enabling rules: once DisablePageControls clears it, EnableIf can no longer
// enable a control.
bool SettingsContext::HasSectionRight(SettingsSection section) const {
    switch (section) {
    case SettingsSection::Company:
        return companyRight;
    case SettingsSection::Workstation:
        return workstationRight;
    case SettingsSection::User:
        return userRight;
    }
    // Reached only by a value outside the three enumerators, which gets no right. With no default
    // case in the switch, a compiler can warn when a new section is not handled.
    return false;
}

// The column layout is installed before a derived constructor runs, so the builders can append to
// it at once; their call order is the order on the page from top to bottom.
TSettingsPage::TSettingsPage(const QString& sheetName, SettingsSection section, QWidget* parent)
    : QWidget(parent)
    , m_body(new QVBoxLayout(this))
    , m_section(section) {
    setObjectName(sheetName);
    m_body->setContentsMargins(12, 8, 12, 8);
    m_body->setSpacing(8);
}

// The masters are applied after all bindings because toggled fires only on a change. A master that
// was unticked and loads as unticked sends nothing, and a dependent box loaded as ticked would
// stay so without this loop.
void TSettingsPage::LoadPage(SettingsContext& c) {
    LoadBindings(Bindings, c.model);
    // A dependent box loaded before its master takes its state from the master only now.
    for (const auto& [dependent, master] : m_dependents)
        ApplyMaster(this, dependent, master->isChecked());
}

bool TSettingsPage::AcceptOk(SettingsContext&) {
    return true;
}

// The page's own section plays no part here; the company and user rights go along with the
// bindings.
void TSettingsPage::SavePage(SettingsContext& c) {
    SaveBindings(Bindings, c.model, c.companyRight, c.userRight);
}

void TSettingsPage::ShowPage(SettingsContext&, const QString&) {}

// The flag is cleared first and nothing in the class sets it again, so a master toggled later
// cannot bring a dependent box back. The search covers nested children too, such as edits inside
// group boxes. Labels and group boxes stay enabled, so the texts remain readable.
void TSettingsPage::DisablePageControls() {
    m_editable = false;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<DataGrid*>(w) || w->inherits("QAbstractItemView"))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w))
            w->setEnabled(false);
    }
}

void TSettingsPage::EnableIf(QWidget* control, bool enabled) const {
    control->setEnabled(m_editable && enabled);
}

QFormLayout* TSettingsPage::AddGroup(const QString& name, const QString& title, QGroupBox** box) {
    auto* g = new QGroupBox(title, this);
    g->setObjectName(name);
    DeclareTextKind(g, TextKind::Caption);
    auto* form = new QFormLayout(g);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_body->addWidget(g);
    if (box)
        *box = g;
    return form;
}

QFormLayout* TSettingsPage::AddForm() {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_body->addLayout(form);
    return form;
}

QCheckBox* TSettingsPage::AddCheck(QFormLayout* form, const QString& name, const QString& caption) {
    auto* check = new QCheckBox(caption, this);
    check->setObjectName(name);
    DeclareTextKind(check, TextKind::Caption);
    form->addRow(check);
    return check;
}

QComboBox* TSettingsPage::AddCombo(QFormLayout* form, const QString& name, const QString& caption,
                                   const QStringList& items) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(name);
    combo->addItems(items);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    QLabel* label = NewCaptionLabel(QStringLiteral("lbl") + name, caption, this);
    label->setBuddy(combo);
    form->addRow(label, combo);
    return combo;
}

// A maxLength of 0 or less sets no limit. Only short fields are narrowed: with 3 the edit is at
// most five "W" wide plus 12 pixels, while with 30 it may grow with the form.
QLineEdit* TSettingsPage::AddEdit(QFormLayout* form, const QString& name, const QString& caption,
                                  int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (maxLength > 0) {
        edit->setMaxLength(maxLength);
        if (maxLength <= 6)
            edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (maxLength + 2) +
                                  12);
    }
    QLabel* label = NewCaptionLabel(QStringLiteral("lbl") + name, caption, this);
    label->setBuddy(edit);
    form->addRow(label, edit);
    return edit;
}

QLabel* TSettingsPage::AddText(const QString& name, const QString& text) {
    QLabel* label = NewCaptionLabel(name, text, this);
    label->setWordWrap(true);
    m_body->addWidget(label);
    return label;
}

QPushButton* TSettingsPage::NewButton(const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // In a dialog, an auto-default button can be pressed by the Enter key; this keeps Enter in an
    // edit from triggering a page button.
    button->setAutoDefault(false);
    DeclareTextKind(button, TextKind::Caption);
    return button;
}

// With a minimum of 1, " 7 " gives "7", while "-3", "abc" and an empty text give "1".
QString TSettingsPage::NumberEditText(const QString& text, int minimum) {
    return QString::number(std::max(minimum, StrToIntOrDefault(text.trimmed(), minimum)));
}

void TSettingsPage::WatchNumberEdit(QLineEdit* edit, int minimum) {
    m_numberEdits.insert(edit, minimum);
    edit->installEventFilter(this);
}

// The exit rule runs each time the edit loses the focus, whether or not its text changed, so it
// must bear being repeated.
void TSettingsPage::WatchPrefixEdit(QLineEdit* edit, std::function<void()> exit) {
    m_prefixEdits.insert(edit, std::move(exit));
    edit->installEventFilter(this);
}

bool TSettingsPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys without a printable character, such as Backspace or Ctrl combinations that yield
        // control codes, pass through so that editing still works.
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
        if (m_numberEdits.contains(watched) && printable &&
            typed.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0)
            return true;
        // Returning true swallows the key before the edit sees it.
        if (m_prefixEdits.contains(watched) && printable && !TAlapadatok::PrefixKeyAccepted(typed))
            return true;
    } else if (event->type() == QEvent::FocusOut) {
        // The filter runs ahead of the edit's own focus handling, so the text is already corrected
        // when the edit reacts. The event is not swallowed, since the edit needs it to finish
        // losing the focus.
        if (m_numberEdits.contains(watched)) {
            auto* edit = static_cast<QLineEdit*>(watched);
            edit->setText(NumberEditText(edit->text(), m_numberEdits.value(watched)));
        } else if (const auto exit = m_prefixEdits.value(watched)) {
            exit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSettingsPage::WatchMergingCombo(QComboBox* combo) {
    // activated comes only from a choice by the user, so filling the combo while loading shows no
    // warning. The stored form is compared, not the displayed text, which may be translated.
    connect(combo, &QComboBox::activated, this, [combo] {
        if (GetYesNoAskStoredText(combo->currentText()) == QLatin1String("Igen"))
            ShowWarning(SettingsMessage(QStringLiteral("msgGongyolesEsetenNincsKulonbozeti")));
    });
}

// Clearing depends on the master alone. On a page without the right, a ticked master leaves its
// dependent box disabled but still ticked, so the loaded value stays visible.
void TSettingsPage::ApplyMaster(const TSettingsPage* page, QCheckBox* dependent, bool enabled) {
    page->EnableIf(dependent, enabled);
    if (!enabled)
        dependent->setChecked(false);
}

void TSettingsPage::FollowMaster(QCheckBox* dependent, QCheckBox* master) {
    // The pair is kept as well as connected, because LoadPage has to apply the master even when no
    // toggle happens.
    m_dependents.append(std::pair{dependent, master});
    connect(master, &QCheckBox::toggled, this,
            [this, dependent, master] { ApplyMaster(this, dependent, master->isChecked()); });
}

QCheckBox* TSettingsPage::AddDependentCheck(QFormLayout* form, const QString& name, const QString& caption,
                                            QCheckBox* master) {
    QCheckBox* check = AddCheck(form, name, caption);
    check->setContentsMargins(20, 0, 0, 0);
    FollowMaster(check, master);
    return check;
}

// Relies on the builders' naming: the edit "edtGLNSzam" has the label "lbledtGLNSzam". The result
// is null for a control without such a label, as with boxes made by AddCheck.
QLabel* TSettingsPage::LabelOf(const QWidget* control) const {
    return findChild<QLabel*>(QStringLiteral("lbl") + control->objectName());
}

} // namespace cv
