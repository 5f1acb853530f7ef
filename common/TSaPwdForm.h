// SPDX-License-Identifier: LicenseRef-Corvantis
// The password dialog of a server login: the first run's set-up and the removal program ask by it for
// the password of a server login they need (the server administrator's, the program administrator's),
// or, when the set-up creates the installation, for the program administrator's first password typed
// twice.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TSaPwdForm : public QDialog {
    Q_OBJECT
public:
    explicit TSaPwdForm(QWidget* owner = nullptr);

    // The information text and the login shown (read-only, not used).
    void Prepare(const QString& info, const QString& userName);
    // Asks for a new password: a second, confirming field, and OK only with two equal, non-empty
    // passwords.
    void SetNewPasswordMode(bool newPassword);
    QString Password() const;

    void FormShow();
    void OKBtnClick();

    QLabel* InfoLabel;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* UserNameEdit;
    QLabel* Label2;
    QLineEdit* PwdEdit;
    QLabel* Label3;
    QLineEdit* PwdConfirmEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ArrangeControls();
    bool m_newPassword = false;
};

} // namespace cv
