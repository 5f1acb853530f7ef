// SPDX-License-Identifier: LicenseRef-Corvantis
// "Új cím felvitele / Cím módosítása": one further address of a customer, a row of the caller's
// working list (the customer editor's, the CRM data sheet's) that the caller put into insert or edit
// state. OK posts the row when the first name line is filled; nothing is written to the database.
// The kind of an address that a delivery note uses, and of a delivery address, stays as it is.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace cv {

class DataSet;

class TUgyfelTovabbiCimSzerkForm : public QDialog {
    Q_OBJECT
public:
    explicit TUgyfelTovabbiCimSzerkForm(QWidget* parent = nullptr);

    // Set by the caller before Run.
    DataSet* AddressList = nullptr;
    bool AddressInUse = false;
    // The customer being edited is stored already (the help page of a modification).
    bool ExistingCustomer = false;
    // Set after a confirmed dialog (the editor's AddressesChanged).
    bool* AddressesChanged = nullptr;

    int Run();

    void FormShow();
    void OKBtnClick();
    void IrszamEditExit();
    void VarosEditExit();

    QComboBox* CimkodCombo;
    QLineEdit *Nev1Edit, *Nev2Edit, *IrszamEdit, *VarosEdit, *UtcaEdit, *OrszagEdit, *UgyintezoEdit;
    QPushButton *OKBtn, *CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_lastPostalCode, m_lastCity;
};

} // namespace cv
