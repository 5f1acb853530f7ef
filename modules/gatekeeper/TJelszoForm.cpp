// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/gatekeeper/TJelszoForm.h"

#include "modules/gatekeeper/DialogParts.h"
#include "modules/gatekeeper/EventLog.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/LibraryState.h"
#include "modules/gatekeeper/LibraryTexts.h"
#include "modules/gatekeeper/TBeallitasokJelszoForm.h"
#include "modules/gatekeeper/WindowCall.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace gatekeeper {

// Lets a user replace their own password after proving the current one. The constructor builds the
// three password fields, and OKBtnClick then checks the new password locally, checks the old one
// through CheckLogin, and stores the new one. A refused attempt goes through refuse, which keeps
// the window open for another try. The data module is held by reference and must outlive the
// dialog.
TJelszoForm::TJelszoForm(TDataModule1& dm, Installation installation, QString userName, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_inst(std::move(installation))
    , m_userName(std::move(userName)) {
    setObjectName(QStringLiteral("JelszoForm"));
    setWindowTitle(OwnText(QStringLiteral("JelszoForm")));
    OldPassword = NewPasswordEdit(this, "OldPassword");
    NewPassword = NewPasswordEdit(this, "NewPassword");
    ConfirmPassword = NewPasswordEdit(this, "ConfirmPassword");
    AddOkCancel(this, QStringLiteral("JelszoForm"), OKBtn, CancelBtn);

    auto* form = new QFormLayout;
    form->addRow(OwnLabel(this, "Label1", "JelszoForm.Label1"), OldPassword);
    form->addRow(OwnLabel(this, "Label2", "JelszoForm.Label2"), NewPassword);
    form->addRow(OwnLabel(this, "Label3", "JelszoForm.Label3"), ConfirmPassword);
    LayOutDialog(this, form, OKBtn, CancelBtn);
    connect(OKBtn, &QPushButton::clicked, this, &TJelszoForm::OKBtnClick);
}

void TJelszoForm::showEvent(QShowEvent* event) {
    TranslateForm(this);
    QDialog::showEvent(event);
}

void TJelszoForm::refuse(const QString& key) {
    // The log is optional. The user is identified by name here, because a refusal may come before
    // CheckLogin has returned an id; the final 1 marks the event as failed.
    if (m_log) {
        m_log->SetFelhasznaloNev(true, m_userName);
        m_log->EsemenyRogzit(this, 3001, QString(), MessageDefault(key), 1);
    }
    WarningBox(KeyedMessage(key));
    // Both new fields are emptied because hidden input cannot be corrected by eye. The old
    // password stays but is selected, so typing replaces it.
    NewPassword->clear();
    ConfirmPassword->clear();
    OldPassword->setFocus();
    OldPassword->selectAll();
}

void TJelszoForm::OKBtnClick() {
    try {
        // The comparison ignores case and uses the administrator's name in the default language,
        // not the current one. The result decides the empty-password rule and how StorePassword is
        // called.
        const bool administrator =
            m_userName.toLower() == AdministratorName(LibraryState::instance().defaultLanguage).toLower();
        // This comparison comes before CheckLogin, so a mistyped confirmation does not count as a
        // failed login.
        if (!PasswordsAgree(NewPassword->text(), ConfirmPassword->text(), administrator)) {
            refuse(QStringLiteral("rsGatekeeper_MSG_ROSSZ_JELSZO_MEGEROSITES"));
            return;
        }
        // The administrator's server login cannot take an empty password.
        if (administrator && NewPassword->text().isEmpty()) {
            WarningBox(KeyedBuiltinMessage(QStringLiteral("MSG_JELSZO_URES_RENDSZERGAZDA")));
            NewPassword->setFocus();
            return;
        }
        // For an ordinary user a full login check: a wrong password counts a failure, a right one
        // records a login. The connection stays open under the user's own server login.
        const QString current = OldPassword->text();
        const LoginOutcome outcome = CheckLogin(m_dm, m_inst, m_userName, current);
        if (!outcome.ok) {
            refuse(QStringLiteral("rsGatekeeper_MSG_ROSSZ_REGI_JELSZO"));
            return;
        }
        // Only an ordinary user's old password is handed on; the administrator's call passes
        // nullptr instead. The pointer refers to the local copy, which lives until the handler
        // ends.
        StorePassword(m_dm, m_inst, outcome.userId, NewPassword->text(), administrator ? nullptr : &current,
                      administrator);
        if (m_log) {
            // Switches the log from lookup by name, which an earlier refusal may have set, to the
            // id that CheckLogin returned.
            m_log->SetFelhasznaloNev(false, QString());
            m_log->SetFelhasznalo(outcome.userId);
            m_log->EsemenyRogzit(this, 3001, QString(), QString(), 0);
        }
        InformationBox(KeyedMessage(QStringLiteral("rsGatekeeper_MSG_JELSZAVA_MEGVALTOZOTT")));
        m_dm.RendszerConnection.close();
        m_changed = true;
        accept();
    } catch (const cv::ECorvantis& e) {
        // A library error leaves the dialog open with its fields untouched, and accept is not
        // reached.
        ErrorBox(e.messageText());
    }
}

} // namespace gatekeeper
