// SPDX-License-Identifier: LicenseRef-Corvantis
// The posted-items viewer's filter dialog ("Feladott tételek"): a placeholder with its buttons and no
// filter fields, since what the viewer filters is not settled yet.
#pragma once

#include <QDialog>

class QPushButton;

namespace ledgerpost {

class TftSzuroFrm : public QDialog {
    Q_OBJECT
public:
    explicit TftSzuroFrm(QWidget* parent = nullptr);
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesBtn;
};

} // namespace ledgerpost
