// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TBeallitasokUjFelhasznaloForm.h"

#include "modules/gatekeeper/DialogParts.h"
#include "modules/gatekeeper/FelhasznaloAdmin.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/WindowCall.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gatekeeper {

namespace {
const QDate kNoDate(1979, 12, 31);
} // namespace

QDateEdit* CreateExpiryEdit(QWidget* parent) {
    auto* edit = new QDateEdit(parent);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    edit->setDateRange(kNoDate, QDate(2079, 6, 6));
    edit->setSpecialValueText(QStringLiteral(" "));
    edit->setCalendarPopup(true);
    edit->setDate(kNoDate);
    return edit;
}

QDate ExpiryOf(const QDateEdit* edit) {
    return edit->date() == kNoDate ? QDate() : edit->date();
}

void SetExpiry(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() ? date : kNoDate);
}

TBeallitasokUjFelhasznaloForm::TBeallitasokUjFelhasznaloForm(FelhasznaloAdmin& admin, QWidget* parent)
    : QDialog(parent)
    , m_admin(admin) {
    setObjectName(QStringLiteral("BeallitasokUjFelhasznaloForm"));
    setWindowTitle(OwnText(QStringLiteral("BeallitasokUjFelhasznaloForm")));
    UsernameEdit = new QLineEdit(this);
    UsernameEdit->setObjectName(QStringLiteral("UsernameEdit"));
    UsernameEdit->setMaxLength(50);
    FullnameEdit = new QLineEdit(this);
    FullnameEdit->setObjectName(QStringLiteral("FullnameEdit"));
    FullnameEdit->setMaxLength(60);
    PasswordEdit = NewPasswordEdit(this, "PasswordEdit");
    ConfirmEdit = NewPasswordEdit(this, "ConfirmEdit");
    ExpiresEdit = CreateExpiryEdit(this);
    ExpiresEdit->setObjectName(QStringLiteral("ExpiresEdit"));
    CanloginCheck =
        new QCheckBox(OwnText(QStringLiteral("BeallitasokUjFelhasznaloForm.CanloginCheck")), this);
    CanloginCheck->setObjectName(QStringLiteral("CanloginCheck"));
    CanloginCheck->setChecked(true);
    AddOkCancel(this, QStringLiteral("BeallitasokUjFelhasznaloForm"), OKBtn, CancelBtn);
    for (QWidget* w : {UsernameEdit, FullnameEdit})
        SetComponentKind(w, "TEdit");
    SetComponentKind(CanloginCheck, "TCheckBox");

    auto* form = new QFormLayout;
    form->addRow(OwnLabel(this, "Label1", "BeallitasokUjFelhasznaloForm.Label1"), UsernameEdit);
    form->addRow(OwnLabel(this, "Label2", "BeallitasokUjFelhasznaloForm.Label2"), FullnameEdit);
    form->addRow(OwnLabel(this, "Label3", "BeallitasokUjFelhasznaloForm.Label3"), PasswordEdit);
    form->addRow(OwnLabel(this, "Label4", "BeallitasokUjFelhasznaloForm.Label4"), ConfirmEdit);
    form->addRow(OwnLabel(this, "Label5", "BeallitasokUjFelhasznaloForm.Label5"), ExpiresEdit);
    form->addRow(QString(), CanloginCheck);
    LayOutDialog(this, form, OKBtn, CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TBeallitasokUjFelhasznaloForm::OKBtnClick);
}

void TBeallitasokUjFelhasznaloForm::showEvent(QShowEvent* event) {
    TranslateForm(this);
    QDialog::showEvent(event);
}

void TBeallitasokUjFelhasznaloForm::OKBtnClick() {
    try {
        if (UsernameEdit->text().trimmed().isEmpty()) {
            WarningBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_MEZO_FELHASZNALONEV")));
            UsernameEdit->setFocus();
            return;
        }
        if (PasswordEdit->text().toLower() != ConfirmEdit->text().toLower()) {
            WarningBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_ROSSZ_JELSZO_MEGEROSITES")));
            PasswordEdit->setFocus();
            return;
        }
        if (m_admin.NameTaken(UsernameEdit->text())) {
            WarningBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_MAR_LETEZO_FELHASZNALO")));
            UsernameEdit->setFocus();
            return;
        }
        accept();
    } catch (const cv::ECorvantis& e) {
        ErrorBox(e.messageText());
    }
}

} // namespace gatekeeper
