// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the product-fee statement ("Környezetvédelmi termékdíj lekérdezés - szűrés"): the
// outgoing or incoming invoices and the outgoing kinds, the period on the invoice or fulfilment
// date, the document states, the product group of the component, the beginning of the fee code
// and the customer, picked or typed. One of each pair of kinds and states always stays ticked.
#pragma once

#include "reports/productfee/ProductFeeStatementQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cv {

class TfrmKTKimutatasSzures : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKTKimutatasSzures(QWidget* parent = nullptr);

    KTKimutatasSzuro Szuro;

    QRadioButton* rbKimeno;
    QRadioButton* rbBejovo;
    QCheckBox* cbSzNormal;
    QCheckBox* cbSzKezi;
    QDateEdit* dtpDatumTol;
    QDateEdit* dtpDatumIg;
    QRadioButton* rbKelte;
    QRadioButton* rbTeljesitese;
    QCheckBox* cbNormal;
    QCheckBox* cbRontott;
    QCheckBox* cbStorno;
    QCheckBox* cbStornirozott;
    QComboBox* cmbDijtetelTipus;
    QLineEdit* edtKTKod;
    QLineEdit* edtUgyfel;
    QPushButton* btnOK;
    QPushButton* btnMegse;
    QPushButton* btnTeljesLista;

    void WriteControls();
    bool ReadControls();
    // The outgoing-only controls by the chosen invoices.
    void UpdateOutgoingControls();
    int Run();
    void PickCode();
    void PickCustomer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_customer = 0;
    bool m_picked = false;
};

} // namespace cv
