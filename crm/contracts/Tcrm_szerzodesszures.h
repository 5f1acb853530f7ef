// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szerződések lekérdezése - szűrés": the criteria of the contract list, kept between showings (Criteria):
// the conclusion and expiry ranges, the contract types to tick, the customer (typed, or chosen from the
// browser) and the product (chosen from the browser, or its code typed, or a name typed). Each date
// range has its period button. OK stores the controls into the criteria; Cancel leaves them;
// "&Teljes lista" ends with the full-list result, which the list answers by resetting the criteria.
// The window's bounds are kept under "SzerződésSzűrés".
#pragma once

#include "crm/contracts/ContractListQuery.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cv {

class Tcrm_szerzodesszures : public QDialog {
    Q_OBJECT
public:
    explicit Tcrm_szerzodesszures(QWidget* parent = nullptr);
    static constexpr int kFullListResult = 5;

    ContractFilter Criteria;
    bool LastFullList = false;

    QDateEdit* KeltTolPicker;
    QDateEdit* KeltIgPicker;
    QDateEdit* LejaratTolPicker;
    QDateEdit* LejaratIgPicker;
    QListWidget* TipusList;
    QLineEdit* VevoEdit;
    QLineEdit* TermekKodEdit;
    QLineEdit* TermekNevEdit;
    QPushButton* SpeedButton1; // the conclusion's period (Alt+1)
    QPushButton* SpeedButton3; // the expiry's period (Alt+2)
    QPushButton* OKBtn;
    QPushButton* TeljesListaBtn;
    QPushButton* CancelBtn;

    int Run();
    // The contract types in the current language, every one unticked.
    void LoadChoices();
    void LoadCriteria();
    void SaveCriteria();
    void ChooseCustomer();
    // The product browse, opened from the code's button or the name's (its cursor then in the name
    // column): the chosen product fills both.
    void ChooseProduct(bool fromName);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_chosenCustomer = 0;
    int m_chosenProduct = 0;
};

} // namespace cv
