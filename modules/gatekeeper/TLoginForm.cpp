// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TLoginForm.h"

#include "modules/gatekeeper/DialogParts.h"
#include "modules/gatekeeper/LibraryTexts.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace gatekeeper {

namespace {
// Builds the login window and collects a name and password without checking them: OK merely
// accepts the dialog, and the caller reads the fields. Captions start as the library's own texts
// and can be replaced as a set by ApplyBuiltinCaptions. Focus is placed on request by
// FocusFirstEmpty, while centring happens on each show.
QString text(const char* key) {
    return OwnText(QString::fromLatin1(key));
}
} // namespace

TLoginForm::TLoginForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(text("LoginForm"));
    GroupBox1 = new QGroupBox(text("LoginForm.GroupBox1"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(text("LoginForm.Label1"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Username = new QLineEdit(GroupBox1);
    Username->setObjectName(QStringLiteral("Username"));
    // Fifty UTF-16 units take at most 150 bytes in UTF-8, so a name typed here fits the 255 bytes
    // that the exports' text buffers can carry.
    Username->setMaxLength(50);
    Label1->setBuddy(Username);
    Label2 = new QLabel(text("LoginForm.Label2"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Password = new QLineEdit(GroupBox1);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Label2->setBuddy(Password);
    AddOkCancel(this, QStringLiteral("LoginForm"), OKBtn, CancelBtn);
    SetComponentKind(GroupBox1, "TGroupBox");
    SetComponentKind(Label1, "TLabel");
    SetComponentKind(Label2, "TLabel");
    SetComponentKind(Username, "TEdit");
    SetComponentKind(Password, "TEdit");

    auto* form = new QFormLayout(GroupBox1);
    form->addRow(Label1, Username);
    form->addRow(Label2, Password);
    LayOutDialog(this, GroupBox1, OKBtn, CancelBtn);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TLoginForm::ApplyBuiltinCaptions(const QString& language) {
    CancelBtn->setText(LookupBuiltinText(QStringLiteral("rsCancelBtn"), language));
    GroupBox1->setTitle(LookupBuiltinText(QStringLiteral("rsGroupBox1"), language));
    Label1->setText(LookupBuiltinText(QStringLiteral("rsLabel1"), language));
    Label2->setText(LookupBuiltinText(QStringLiteral("rsLabel2"), language));
    OKBtn->setText(LookupBuiltinText(QStringLiteral("rsOKBtn"), language));
    setWindowTitle(LookupBuiltinText(QStringLiteral("rsLoginForm"), language));
}

void TLoginForm::FocusFirstEmpty() {
    // When both fields are filled, focus still goes to Password. A disabled Password cannot take
    // focus, so Username gets it even when it already holds a name.
    if (!Username->text().isEmpty() && Password->isEnabled())
        Password->setFocus();
    else
        Username->setFocus();
}

void TLoginForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame rectangle includes the window decorations, and move expects the frame's corner
    // too. A 400 by 200 frame on a 1920 by 1040 area starting at 0,0 is centred on 959,519 and
    // lands at 760,420.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

} // namespace gatekeeper
