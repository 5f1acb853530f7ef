// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TBeallitasokJelszoForm.h"

#include "modules/gatekeeper/DialogParts.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/WindowCall.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gatekeeper {

bool PasswordsAgree(const QString& password, const QString& confirmation, bool administrator) {
    return administrator ? password == confirmation : password.toLower() == confirmation.toLower();
}

TBeallitasokJelszoForm::TBeallitasokJelszoForm(bool administrator, QWidget* parent)
    : QDialog(parent)
    , m_administrator(administrator) {
    setObjectName(QStringLiteral("BeallitasokJelszoForm"));
    setWindowTitle(OwnText(QStringLiteral("BeallitasokJelszoForm")));
    QLabel* label1 = OwnLabel(this, "Label1", "BeallitasokJelszoForm.Label1");
    QLabel* label2 = OwnLabel(this, "Label2", "BeallitasokJelszoForm.Label2");
    NewPassword = NewPasswordEdit(this, "NewPassword");
    ConfirmPassword = NewPasswordEdit(this, "ConfirmPassword");
    AddOkCancel(this, QStringLiteral("BeallitasokJelszoForm"), OKBtn, CancelBtn);

    auto* form = new QFormLayout;
    form->addRow(label1, NewPassword);
    form->addRow(label2, ConfirmPassword);
    LayOutDialog(this, form, OKBtn, CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TBeallitasokJelszoForm::OKBtnClick);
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
