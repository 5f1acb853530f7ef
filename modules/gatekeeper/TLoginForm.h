// SPDX-License-Identifier: LicenseRef-Corvantis
// The login window: user name and password of the person who works with the program.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gatekeeper {

class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);

    // Captions from the built-in table of the language (a non-empty code).
    void ApplyBuiltinCaptions(const QString& language);
    // Focus on Password when Username holds a name, else on Username.
    void FocusFirstEmpty();

    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLineEdit* Username;
    QLabel* Label2;
    QLineEdit* Password;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    // The window opens in the middle of the screen: at the login the program's main window is not
    // shown yet.
    void showEvent(QShowEvent* event) override;
};

} // namespace gatekeeper
