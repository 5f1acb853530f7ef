// SPDX-License-Identifier: LicenseRef-Corvantis
// The new-user window of the data-security window, and the expiry-date edit both windows use.
#pragma once

#include <QDate>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gatekeeper {

class FelhasznaloAdmin;

// A date between 1980-01-01 and 2079-06-06, or none (shown empty).
QDateEdit* CreateExpiryEdit(QWidget* parent);
QDate ExpiryOf(const QDateEdit* edit);
void SetExpiry(QDateEdit* edit, const QDate& date);

class TBeallitasokUjFelhasznaloForm : public QDialog {
    Q_OBJECT
public:
    TBeallitasokUjFelhasznaloForm(FelhasznaloAdmin& admin, QWidget* parent = nullptr);

    QLineEdit* UsernameEdit;
    QLineEdit* FullnameEdit;
    QLineEdit* PasswordEdit;
    QLineEdit* ConfirmEdit;
    QDateEdit* ExpiresEdit;
    QCheckBox* CanloginCheck;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Checks in order: a user name, equal passwords (letter case aside), a name not yet taken.
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    FelhasznaloAdmin& m_admin;
};

} // namespace gatekeeper
