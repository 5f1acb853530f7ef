// SPDX-License-Identifier: LicenseRef-Corvantis
// The quick search of the users list: a small window that takes the start of a user name.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace gatekeeper {

class TGyorskeresesForm : public QDialog {
    Q_OBJECT
public:
    explicit TGyorskeresesForm(QWidget* parent = nullptr);

    QLineEdit* KeresoEdit;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
};

} // namespace gatekeeper
