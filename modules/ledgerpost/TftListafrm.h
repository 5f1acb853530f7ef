// SPDX-License-Identifier: LicenseRef-Corvantis
// The posted-items viewer's list window: a placeholder with two buttons, the first saying "Teszt",
// the second opening the filter dialog again.
#pragma once

#include <QDialog>

class QPushButton;

namespace ledgerpost {

class TftListafrm : public QDialog {
    Q_OBJECT
public:
    explicit TftListafrm(QWidget* parent = nullptr);
    QPushButton* Button1;
    QPushButton* Button2;
};

} // namespace ledgerpost
