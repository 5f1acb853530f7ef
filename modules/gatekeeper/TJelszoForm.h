// SPDX-License-Identifier: LicenseRef-Corvantis
// The own password change: the logged-in user proves the current password and sets a new one.
#pragma once

#include "modules/gatekeeper/LoginCheck.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace gatekeeper {

class IEventLog;

class TJelszoForm : public QDialog {
    Q_OBJECT
public:
    TJelszoForm(TDataModule1& dm, Installation installation, QString userName, QWidget* parent = nullptr);
    void SetEventLog(IEventLog* log) { m_log = log; }
    bool Changed() const { return m_changed; }

    QLineEdit* OldPassword;
    QLineEdit* NewPassword;
    QLineEdit* ConfirmPassword;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Closes the window with OK only when the password was changed.
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refuse(const QString& key);

    TDataModule1& m_dm;
    Installation m_inst;
    QString m_userName;
    IEventLog* m_log = nullptr;
    bool m_changed = false;
};

} // namespace gatekeeper
