// SPDX-License-Identifier: LicenseRef-Corvantis
// The window in which the administrator sets a user's password.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace gatekeeper {

class TBeallitasokJelszoForm : public QDialog {
    Q_OBJECT
public:
    // The administrator's own password is case-sensitive and never empty.
    explicit TBeallitasokJelszoForm(bool administrator, QWidget* parent = nullptr);

    QLineEdit* NewPassword;
    QLineEdit* ConfirmPassword;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_administrator;
};

// The new password and its confirmation agree: exactly for the administrator, letter case aside for
// ordinary users, whose passwords are not case-sensitive.
bool PasswordsAgree(const QString& password, const QString& confirmation, bool administrator);

} // namespace gatekeeper
