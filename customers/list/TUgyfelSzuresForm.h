// SPDX-License-Identifier: LicenseRef-Corvantis
// "Ügyfelek lekérdezése - szűrés": the filter of the customer list. The dialog shows the criteria the
// list window holds and copies its controls back into them on OK; "&Teljes lista" ends with result 4
// (the list then shows every active customer).
#pragma once

#include "customers/list/CustomerFilterCriteria.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace cv {

class TUgyfelSzuresForm : public QDialog {
    Q_OBJECT
public:
    explicit TUgyfelSzuresForm(CustomerFilterCriteria& criteria, QWidget* parent = nullptr);

    static constexpr int mrTeljesLista = 4;

    int Run();
    // Fills the check lists and sizes the criteria's arrays (the list window calls it when it opens).
    void LoadCriteriaLists();
    void LoadFromCriteria();
    void StoreToCriteria();

    void FormShow();
    void OKBtnClick();
    // Opens the contract products on the list of products with a contract or without one; the field
    // shows the first product's name afterwards.
    void ChooseContractProducts(bool withContract);

    QLineEdit *NevEdit, *IrszamEdit, *VarosEdit, *UgyintezoEdit, *UtcaEdit, *EMailEdit, *MegjegyzesEdit,
        *UgyfelKodEdit;
    QDateEdit *BeiktatastolPicker, *BeiktatasigPicker, *UmodositastolPicker, *Umodositasigpicker,
        *UVasarlastolPicker, *UVasarlasigPicker, *SzerzodesLejarattolPicker, *SzerzodesLejaratigPicker;
    QPushButton *btnBeiktatasIdoszak, *btnModositasIdoszak, *btnVasarlasIdoszak;
    QCheckBox *ToroltCb, *KFizmodCb, *HirlevelCB, *CBSzallcim, *CBSzlaCim, *CBPostaCim, *CBAlapcimNegal;
    QComboBox *FizmodCombo, *cbVevofokszamTol, *cbVevofokszamIg, *cbSzallfokszamTol, *cbSzallfokszamIg;
    QLineEdit *AlapitasTolEdit, *AlapitasIgEdit, *BeveteltolEdit, *BeveteligEdit, *LetszamtolEdit,
        *LetszamigEdit;
    QListWidget *Csoport1Box, *Csoport2Box, *Csoport3Box, *TevkorokBox, *CegformaBox, *ELEGEDETTSEGBox,
        *FORRASBox, *KapcsolattartoReszlegBox, *KapcsolattartoBox;
    QRadioButton *rbLastPurchase, *rbNoPurchase;
    QLineEdit *HozzaadMegnevezesCombo, *KivonMegnevezesCombo;
    QPushButton *HozzaadBtn, *KivonBtn;
    QTabWidget* PageControl1;
    QPushButton *OKBtn, *CancelBtn, *TeljesListaBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showContractProducts();

    CustomerFilterCriteria& m_criteria;
};

} // namespace cv
