// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TSaPwdForm.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cv {

TSaPwdForm::TSaPwdForm(QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("SaPwdForm"));
    setWindowTitle(Msg::rsTelepito);
    SetDialogFrameWithoutButtons(this);

    InfoLabel = new QLabel(Msg::rsTelepitoSaJelszoKell.text(), this);
    InfoLabel->setObjectName(QStringLiteral("InfoLabel"));
    InfoLabel->setWordWrap(true);
    InfoLabel->setGeometry(10, 10, 320, 44);
    GroupBox1 = new QGroupBox(QStringLiteral("Bejelentkezés"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DeclareTextKind(GroupBox1, TextKind::Caption);
    GroupBox1->setGeometry(10, 58, 320, 112);
    Label1 = NewCaptionLabel(QStringLiteral("Label1"), QStringLiteral("Felhasználónév:"), GroupBox1);
    Label1->setGeometry(10, 24, 130, 20);
    UserNameEdit = new QLineEdit(QStringLiteral("sa"), GroupBox1);
    UserNameEdit->setObjectName(QStringLiteral("UserNameEdit"));
    UserNameEdit->setReadOnly(true);
    UserNameEdit->setGeometry(144, 22, 166, 22);
    Label2 = NewCaptionLabel(QStringLiteral("Label2"), QStringLiteral("&Jelszó:"), GroupBox1);
    Label2->setGeometry(10, 52, 130, 20);
    PwdEdit = new QLineEdit(GroupBox1);
    PwdEdit->setObjectName(QStringLiteral("PwdEdit"));
    PwdEdit->setEchoMode(QLineEdit::Password);
    PwdEdit->setGeometry(144, 50, 166, 22);
    Label2->setBuddy(PwdEdit);
    Label3 = NewCaptionLabel(QStringLiteral("Label3"), QStringLiteral("Jelszó &még egyszer:"), GroupBox1);
    Label3->setGeometry(10, 80, 130, 20);
    PwdConfirmEdit = new QLineEdit(GroupBox1);
    PwdConfirmEdit->setObjectName(QStringLiteral("PwdConfirmEdit"));
    PwdConfirmEdit->setEchoMode(QLineEdit::Password);
    PwdConfirmEdit->setGeometry(144, 78, 166, 22);
    Label3->setBuddy(PwdConfirmEdit);

    OKBtn = new QPushButton(QStringLiteral("O&K"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    DeclareTextKind(OKBtn, TextKind::Caption);
    OKBtn->setDefault(true);
    OKBtn->setGeometry(170, 180, 75, 25);
    CancelBtn = new QPushButton(QStringLiteral("Mégse"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    DeclareTextKind(CancelBtn, TextKind::Caption);
    CancelBtn->setGeometry(255, 180, 75, 25);
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    SetNewPasswordMode(false);
}

void TSaPwdForm::Prepare(const QString& info, const QString& userName) {
    InfoLabel->setText(info);
    ArrangeControls();
    UserNameEdit->setText(userName);
    PwdEdit->clear();
    PwdConfirmEdit->clear();
}

void TSaPwdForm::SetNewPasswordMode(bool newPassword) {
    m_newPassword = newPassword;
    Label3->setVisible(newPassword);
    PwdConfirmEdit->setVisible(newPassword);
    GroupBox1->setFixedHeight(newPassword ? 112 : 84);
    ArrangeControls();
}

// The information text takes as many lines as it needs; the group box and the buttons follow it.
void TSaPwdForm::ArrangeControls() {
    const int infoHeight = qMax(44, InfoLabel->heightForWidth(320));
    InfoLabel->setGeometry(10, 10, 320, infoHeight);
    GroupBox1->move(10, InfoLabel->geometry().bottom() + 5);
    const int buttons = GroupBox1->geometry().bottom() + 10;
    OKBtn->move(OKBtn->x(), buttons);
    CancelBtn->move(CancelBtn->x(), buttons);
    setFixedSize(340, buttons + 35);
}

QString TSaPwdForm::Password() const {
    return PwdEdit->text();
}

void TSaPwdForm::FormShow() {
    const QString info = InfoLabel->text();
    const QString user = UserNameEdit->text();
    TranslateComponent(this);
    // The texts the set-up chose stand, whatever the window's translation holds for the defaults.
    InfoLabel->setText(info);
    UserNameEdit->setText(user);
    ArrangeControls();
    PwdEdit->setFocus();
}

void TSaPwdForm::OKBtnClick() {
    if (m_newPassword) {
        if (PwdEdit->text().isEmpty()) {
            ShowWarning(Msg::MSG_TELEPITO_JELSZO_URES);
            PwdEdit->setFocus();
            return;
        }
        if (PwdEdit->text() != PwdConfirmEdit->text()) {
            ShowWarning(Msg::MSG_TELEPITO_JELSZAVAK_ELTERNEK);
            PwdConfirmEdit->clear();
            PwdConfirmEdit->setFocus();
            return;
        }
    }
    done(mrOk);
}

void TSaPwdForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CenterOnScreen(this);
    FormShow();
}

} // namespace cv
