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
class QToolButton;

namespace cv {

class TTermekenkentRendelSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermekenkentRendelSzuresForm(QWidget* parent = nullptr);

    static constexpr int kFullListResult = 4;
    ProductOrderCriteria Criteria;

    QCheckBox* VisszaigCB;
    QCheckBox* SzamlaCB;
    QCheckBox* SzallitoiMCB;
    QCheckBox* cbxNormal;
    QCheckBox* cbxRontott;
    QCheckBox* cbxAktiv;
    QCheckBox* cbxLezart;
    QDateEdit* KeltetolPicker;
    QDateEdit* KelteigPicker;
    QDateEdit* SzallitastolPicker;
    QDateEdit* SzallitasigPicker;
    // The period pick lists of the two date groups.
    QToolButton* KeltIdoszakBtn;
    QToolButton* SzallitasIdoszakBtn;
    // The product's code and name, each with a browse button over all products and services.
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
    // The product browser: by code a choice is that product; by name both boxes are filled and the
    // texts filter.
    void TermekComboButtonClick(bool byName);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The product chosen in the browser while the window is open; stored on OK.
    int m_productKod = 0;
    bool m_productChosen = false;
};

} // namespace cv
