// SPDX-License-Identifier: LicenseRef-Corvantis
// "Árajánlatok lekérdezése - szűrés": the criteria of the offer list, kept in the dialog between
// showings (Criteria). OK stores the controls into the criteria; "&Teljes lista" ends with Retry, which
// the list answers by resetting the criteria; Cancel leaves them as they were.
#pragma once

#include "orders/offers/OfferListQuery.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QComboBox;
class QTabWidget;
class QToolButton;

namespace cv {

class TAjanlatSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TAjanlatSzuresForm(QWidget* parent = nullptr);

    // The result of "&Teljes lista".
    static constexpr int kFullListResult = 4;
    TAjanlatSzuroadatok Criteria;
    // The result of the last showing (1 OK, 2 Cancel, 4 full list).
    int LastResult = 1;

    QDateEdit* KeltetolPicker;
    QDateEdit* KelteigPicker;
    QDateEdit* ErvenyessegTolPicker;
    QDateEdit* ErvenyessegIgPicker;
    QDateEdit* AktivalastolPicker;
    QDateEdit* AktivalasigPicker;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QLineEdit* EditAzonosito;
    QLineEdit* EditIktatoTol;
    QLineEdit* EditIktatoig;
    // The product-code, product-name and customer-name boxes, each with its browse button.
    QLineEdit* TermekKodCombo;
    QLineEdit* TermekNevCombo;
    QLineEdit* VevoCombo;
    QTabWidget* PageControl1;
    QListWidget* Ucsop1Box;
    QListWidget* Ucsop2Box;
    QListWidget* Ucsop3Box;
    QListWidget* Acsop1Box;
    QListWidget* Acsop2Box;
    QListWidget* Acsop3Box;
    QListWidget* AACsopokBox;
    QListWidget* CsoportVBox;
    QCheckBox* cbxLezart;
    QCheckBox* cbxAktiv;
    QCheckBox* cbxRontott;
    QCheckBox* cbxNormal;
    QCheckBox* cbxLejart;
    QCheckBox* cbxNyitott;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* Button1;

    // The customer, product, offer-group and currency lists of the criteria.
    void LoadGroups();
    void ShowCriteria();
    void StoreCriteria();
    // The shared browser over all products and services (byName: the name column first); a choice
    // fills the code and the name box.
    void TermekComboButtonClick(bool byName);
    // The shared browser over the customers; a choice is the customer itself, not a name beginning.
    void VevoComboButtonClick();
    // Shows the dialog; its result.
    int Run();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The customer chosen in the browser while the dialog is open; stored on OK.
    int m_customerCode = 0;
    bool m_customerChosen = false;
};

} // namespace cv
