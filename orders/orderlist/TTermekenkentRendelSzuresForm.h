// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékenkénti megrendelések és visszaigazolások - szűrés": the criteria of the per-product order
// query, kept in the window between showings. OK stores them (supplier orders are never included
// after it, their box being hidden); "&Teljes lista" ends with the full-list result.
#pragma once

#include "orders/orderlist/ProductOrderQuery.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cv {

class TTermekenkentRendelSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermekenkentRendelSzuresForm(QWidget* parent = nullptr);

    static constexpr int kFullListResult = 4;
    ProductOrderCriteria Criteria;

    QCheckBox* VisszaigCB;
    QCheckBox* SzallitoiMCB;
    QCheckBox* cbxNormal;
    QCheckBox* cbxRontott;
    QCheckBox* cbxAktiv;
    QCheckBox* cbxLezart;
    QDateEdit* KeltetolPicker;
    QDateEdit* KelteigPicker;
    QDateEdit* SzallitastolPicker;
    QDateEdit* SzallitasigPicker;
    QLineEdit* TermekKodCombo;
    QLineEdit* TermekNevCombo;
    QLineEdit* VamtarifaEdit;
    QListWidget* Ucsop[3];
    QListWidget* Acsop[3];
    QPushButton* OkBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;

    // Fills the check lists of the customer and product groups into the criteria, nothing marked.
    void LoadGroups();
    void ResetCriteria();
    void ShowCriteria();
    void StoreCriteria();
    int Run();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
