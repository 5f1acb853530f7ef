// SPDX-License-Identifier: LicenseRef-Corvantis
// "Ügyfél felvitele / módosítása": records one new customer with its further addresses and period
// discounts. The window holds the working copies; CustomerSave writes them in one transaction when
// the user confirms. Created on first use and kept; LastSavedCode and LastSavedName tell the
// windows that offer a new-customer command which customer was saved last.
#pragma once

#include "common/DataSet.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace cv {

class DataGrid;
class DataSource;
struct NewCustomer;

class TUgyfelSzerkesztesForm : public QDialog {
    Q_OBJECT
public:
    explicit TUgyfelSzerkesztesForm(QWidget* parent = nullptr);

    // Set by the callers before showing.
    int CustomerCode = 0;
    bool ResetListOnShow = false;
    // The customer saved last (the windows with a new-customer command read them).
    int LastSavedCode = 0;
    QString LastSavedName;
    bool AddressesChanged = false;
    bool AddressInUse = false;

    int Run();

    // Operations of the window.
    void LoadCustomer();
    bool IsModified() const;
    bool Validate();
    bool SaveCustomer();
    bool CanEdit() const;
    NewCustomer CollectCustomer() const;

    // Handlers.
    void FormShow();
    void OKBtnClick();
    void RxDBLookupCombo4Change();
    void wwDBEdit2Exit();
    void wwDBEdit3Exit();
    void wwDBEdit13Exit();
    bool wwDBEdit14Exit();
    void wwDBDateTimePicker1Exit();
    void btnINTM_FokszamBetoltClick();
    void btnFokUgyfelParTorleseClick();
    void UjCimExecute();
    void CimModositasExecute();
    void CimTorlesExecute();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void UpdateClassification();
    // After the name or the base address changed: reminds the user of the customer's billing
    // addresses, which keep the old texts (unless the user switched the reminder off).
    void WarnOfBillingAddresses(QLineEdit* edit);

    // The working discount list.
    MemDataSet* Kedvezmenyek;

    QTabWidget* PageControl1;
    QWidget *tsAlapadatok, *tsTovabbiAdatok, *tsTovabbiCimek, *tsAdatatado, *tsEgyediEngedmenyek;
    // Alapadatok
    QLineEdit *wwDBEdit1, *wwDBEdit5, *wwDBEdit2, *wwDBEdit3, *wwDBEdit4, *wwDBEdit6, *wwDBEdit7, *wwDBEdit8,
        *wwDBEdit9, *wwDBEdit10;
    QLabel *lblCsoport1, *lblCsoport2, *lblCsoport3;
    QComboBox *RxDBLookupCombo1, *RxDBLookupCombo2, *RxDBLookupCombo3;
    QCheckBox* DBCheckBox1;
    // További adatok
    QLineEdit *wwDBEdit11, *wwDBEdit15, *wwDBEdit12, *wwDBEdit16, *wwDBEdit17, *wwDBEdit13, *wwDBEdit14;
    QCheckBox *DBCheckBox2, *DBCheckBox3;
    QComboBox *RxDBLookupCombo4, *cbElsodlegesAr, *cbMasodlagosAr;
    QDateEdit* wwDBDateTimePicker1;
    QPlainTextEdit* DBMemo1;
    // További címek
    DataGrid* wwDBGrid1;
    DataSource* dsUgyfel3m;
    QPushButton *btnUjCim, *btnCimModositas, *btnCimTorles;
    QMenu* CimPopup;
    // Adatátadó rendszer
    QLabel* lblBesorolas;
    QComboBox *cbFokszamVevo, *cbFokszamSzallito;
    QPushButton *btnINTM_FokszamBetolt, *btnFokUgyfelParTorlese;
    // Egyedi engedmények
    DataGrid* wwDBGrid2;
    DataSource* dsKedvezmenyek;
    QPushButton *Button5, *Button6, *Button7;
    // Bottom
    QPushButton *OKBtn, *CancelBtn, *ElozoBtn, *KovetkezoBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBasicTab();
    void buildMoreTab();
    void buildAddressTab();
    void buildLedgerTab();
    void buildDiscountTab();
    void applyRights();
    void fillLookups();
    void refreshAddressGrid();
    void editDiscount(bool isNew);
    bool FormCloseQuery();
    void FormClose();
    DataSet& addresses() const;

    QList<int> m_priceValues;
    int m_initialPaymentMode = 0;
    int m_fokUgyfelKod = 0;
    bool m_closingByOk = false;
    QString m_lastPostalCode, m_lastCity;
    // The name and base address as last seen, to tell a change from leaving a field as it was.
    QHash<QLineEdit*, QString> m_addressTexts;
};

} // namespace cv
