// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TBeallitasokJelszoForm.h"

#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/WindowCall.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gatekeeper {

bool PasswordsAgree(const QString& password, const QString& confirmation, bool administrator) {
    return administrator ? password == confirmation : password.toLower() == confirmation.toLower();
}

TBeallitasokJelszoForm::TBeallitasokJelszoForm(bool administrator, QWidget* parent)
    : QDialog(parent)
    , m_administrator(administrator) {
    setObjectName(QStringLiteral("BeallitasokJelszoForm"));
    setWindowTitle(OwnText(QStringLiteral("BeallitasokJelszoForm")));
    auto* label1 = new QLabel(OwnText(QStringLiteral("BeallitasokJelszoForm.Label1")), this);
    label1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(OwnText(QStringLiteral("BeallitasokJelszoForm.Label2")), this);
    label2->setObjectName(QStringLiteral("Label2"));
    NewPassword = new QLineEdit(this);
    NewPassword->setObjectName(QStringLiteral("NewPassword"));
    NewPassword->setEchoMode(QLineEdit::Password);
    ConfirmPassword = new QLineEdit(this);
    ConfirmPassword->setObjectName(QStringLiteral("ConfirmPassword"));
    ConfirmPassword->setEchoMode(QLineEdit::Password);
    OKBtn = new QPushButton(OwnText(QStringLiteral("BeallitasokJelszoForm.OKBtn")), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(OwnText(QStringLiteral("BeallitasokJelszoForm.CancelBtn")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    SetComponentKind(label1, "TLabel");
    SetComponentKind(label2, "TLabel");
    SetComponentKind(NewPassword, "TEdit");
    SetComponentKind(ConfirmPassword, "TEdit");
    SetComponentKind(OKBtn, "TButton");
    SetComponentKind(CancelBtn, "TButton");

    auto* form = new QFormLayout;
    form->addRow(label1, NewPassword);
    form->addRow(label2, ConfirmPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(OKBtn, &QPushButton::clicked, this, &TBeallitasokJelszoForm::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TBeallitasokJelszoForm::showEvent(QShowEvent* event) {
    TranslateForm(this);
    QDialog::showEvent(event);
}

void TBeallitasokJelszoForm::OKBtnClick() {
    if (!PasswordsAgree(NewPassword->text(), ConfirmPassword->text(), m_administrator)) {
        WarningBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_ROSSZ_JELSZO_MEGEROSITES")));
        NewPassword->clear();
        ConfirmPassword->clear();
        NewPassword->setFocus();
        return;
    }
    if (m_administrator && NewPassword->text().isEmpty()) {
        WarningBox(KeyedBuiltinMessage(QStringLiteral("MSG_JELSZO_URES_RENDSZERGAZDA")));
        NewPassword->setFocus();
        return;
    }
    accept();
}

} // namespace gatekeeper
