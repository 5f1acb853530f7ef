// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/editor/TCimvaltozasUzenetForm.h"

#include "common/SettingsStore.h"
#include "common/Translation.h"
#include "customers/CustomerWidgets.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// IsSwitchedOn and CheckBox1Click must use the same section, name and off value, or a tick would
// be stored where the check does not look.
const QString kSettings = QStringLiteral("Beállítások");
const QString kOff = QStringLiteral("NINCS");

QLabel* NewText(const QString& name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    DeclareTextKind(label, TextKind::Caption);
    return label;
}

} // namespace

TCimvaltozasUzenetForm::TCimvaltozasUzenetForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CimvaltozasUzenetForm"));
    setWindowTitle(QStringLiteral("Figyelmeztetés!"));
    DeclareTextKind(this, TextKind::Caption);
    Label1 = NewText(QStringLiteral("Label1"),
                     QStringLiteral("Az ügyfélhez számlázási címek is vannak rendelve."), this);
    Label2 = NewText(QStringLiteral("Label2"),
                     QStringLiteral("Ne felejtse el itt is átírni a változtatásokat!"), this);
    Button1 = NewButton(QStringLiteral("Button1"), QStringLiteral("OK"), this);
    Button1->setDefault(true);
    CheckBox1 =
        NewCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("Ez az üzenet ne jelenjen meg többet"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CheckBox1);
    buttons->addStretch();
    buttons->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The clicked signal comes from the user's action only, so setChecked in FormShow does not
    // reach CheckBox1Click.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
}

QString TCimvaltozasUzenetForm::SettingName() {
    return QStringLiteral("Figyelmeztetés ügyfél-adat módosítás esetén");
}

// Only the exact off value silences the reminder; any other stored text leaves it on. Callers ask
// this before they build the window.
bool TCimvaltozasUzenetForm::IsSwitchedOn() {
    return ReadRegistryString(kSettings, SettingName(), QString()) != kOff;
}

int TCimvaltozasUzenetForm::Run() {
    return modalRunner().runModal(*this);
}

// The base class handles the event first; FormShow then sets the window up again at every show,
// not just once at construction.
void TCimvaltozasUzenetForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TCimvaltozasUzenetForm::FormShow() {
    TranslateComponent(this);
    // The box starts clear and OK has the focus, so Enter dismisses the reminder without changing
    // the setting.
    CheckBox1->setChecked(false);
    Button1->setFocus();
}

void TCimvaltozasUzenetForm::Button1Click() {
    accept();
}

// The write does not wait for OK: after a tick the reminder stays off even when the window is
// closed with Esc.
void TCimvaltozasUzenetForm::CheckBox1Click() {
    if (CheckBox1->isChecked())
        WriteRegistryString(kSettings, SettingName(), kOff);
}

} // namespace cv
