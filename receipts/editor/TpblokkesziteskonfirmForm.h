// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt's confirmation: the amount to pay, what the customer hands over and the change. OK
// needs an amount paid of at least the amount to pay (empty is the exact amount); the result is mrOk.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TpblokkesziteskonfirmForm : public QDialog {
    Q_OBJECT
public:
    explicit TpblokkesziteskonfirmForm(QWidget* parent = nullptr);

    // Asks for the amount paid of a receipt of `gross`; mrOk with Paid set, or mrCancel.
    int Run(double gross, int decimals);
    double Paid = 0;

    QLabel* lblFizetendo;
    QLabel* FizetendoOsszeg;
    QLabel* lblBefizetett;
    QLineEdit* edtBefizetett;
    QLabel* lblVisszajaro;
    QLabel* VisszajaroOsszeg;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void edtBefizetettChange();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool paidTyped(double& paid) const;
    double m_gross = 0;
    int m_decimals = 0;
};

} // namespace cv
