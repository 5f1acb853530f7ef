// SPDX-License-Identifier: LicenseRef-Corvantis
// "Áfakulcs változás": moves the products of one VAT code to another and reprices them to the new
// rate (ProductVatChange), after the user's right to change products, both codes and a confirmation;
// the product list shows the new prices afterwards.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace cv {

class TAruAfaValtForm : public QDialog {
    Q_OBJECT
public:
    explicit TAruAfaValtForm(QWidget* parent = nullptr);

    QComboBox* ComboAfa1;
    QComboBox* ComboAfa2;
    QCheckBox* CBBrutto;
    QLabel* Magyarazat;
    QPushButton* btnOk;
    QPushButton* btnMegse;

    void FormShow();
    // The change after its checks and question; true when it ran.
    bool btnOkClick();
    int Run();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
