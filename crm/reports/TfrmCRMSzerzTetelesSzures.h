// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szerződések tételes lekérdezése - szűrés": the criteria of the contract-item list: the contract's date
// and end-date ranges, the customer (typed, or chosen in the browser), the product (chosen, its code
// typed and looked up, or a name beginning), the customer and product groups, the item statuses, the
// contract types and support types, and the validity (valid, invalidated or both). "O&K" takes the
// controls into the criteria; "Mégse" leaves them as they were; "&Teljes lista" asks for the full list.
#pragma once

#include "crm/reports/ContractItemList.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace cv {

class TfrmCRMSzerzTetelesSzures : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRMSzerzTetelesSzures(QWidget* parent = nullptr);
    static constexpr int kFullListResult = 5;

    ContractItemFilter SzuroAdatok;

    int Run();
    // Every choice list from its table, nothing ticked; valid contracts only.
    void LoadChoiceLists();
    void LoadControls();
    void SaveControls();
    void ChooseCustomer();
    void ChooseProduct(bool byCode);

    QDateEdit *dtpKeltTol, *dtpKeltIg, *dtpLejaratTol, *dtpLejaratIg;
    QLineEdit *edtUgyfel, *edtTermekKod, *edtTermek;
    QTabWidget* PageControl;
    std::array<QListWidget*, 3> lbxUgyfelCsop;
    std::array<QListWidget*, 3> lbxTermekCsop;
    QListWidget *lbxStatusz, *lbxTipus, *lbxSupport;
    QCheckBox* chkErvenyes;
    QPushButton *btnOK, *btnCancel, *btnTeljesLista;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_pickedProduct = 0;
    int m_pickedCustomer = 0;
    QString m_pickedCustomerName;
};

} // namespace cv
