// SPDX-License-Identifier: LicenseRef-Corvantis
// The filter of the order list: the criteria record kept between showings (Criteria), shown for
// the list's mode (the arrival date and the supplier-order link for confirmations, the activation
// for supplier orders). OK stores the controls into the criteria; "&Teljes lista" ends with the
// full-list result, which the list answers by resetting the criteria.
#pragma once

#include "orders/orderlist/OrderListQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace cv {

class TMegrendelesSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TMegrendelesSzuresForm(QWidget* parent = nullptr);

    static constexpr int kFullListResult = 4; // retry
    TMegrendelesSzuroadatok Criteria;
    OrderListMode Mode = OrderListMode::Confirmations;

    QDateEdit* KiallitasTol;
    QDateEdit* KiallitasIg;
    QDateEdit* BeerkezesTol;
    QDateEdit* BeerkezesIg;
    QDateEdit* HataridoTol;
    QDateEdit* HataridoIg;
    QGroupBox* BeerkezesGroup;
    QLineEdit* IktatoTol;
    QLineEdit* IktatoIg;
    QLineEdit* AzonositoEdit;
    QLineEdit* UgyfelEdit;
    QLineEdit* TermekkodEdit;
    QLineEdit* TermeknevEdit;
    QLineEdit* MegjegyzesEdit;
    QCheckBox* EloCb;
    QCheckBox* RontottCb;
    QCheckBox* NyitottCb;
    QCheckBox* LezartCb;
    QCheckBox* AktivCb;
    QCheckBox* InaktivCb;
    QComboBox* MegrendelesCombo;
    QComboBox* ReszlegszamCombo;
    QComboBox* MunkaszamCombo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;

    int Run();
    void LoadCriteria();
    void SaveCriteria();
    // The browsers of the partner and product boxes: the partner chosen is that partner, a product
    // chosen by code that product; by name both boxes are filled and the texts filter.
    void UgyfelButtonClick();
    void TermekButtonClick(bool byName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The choices of the browsers while the window is open, with the texts they left in the boxes:
    // OK stores a choice only while its box still holds that text.
    int m_customerCode = 0;
    bool m_customerChosen = false;
    QString m_customerText;
    int m_productNumber = 0;
    bool m_productChosen = false;
    QString m_productCode, m_productName;
};

} // namespace cv
