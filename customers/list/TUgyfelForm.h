// SPDX-License-Identifier: LicenseRef-Corvantis
// "Ügyfelek": the customer list, docked as a tab of the main window. It shows the shared customer
// dataset TCegesDM.Ugyfel1, paged and sorted on the server, with the full list, the filter, sorting,
// the quick search, a locate, the extra columns, inactive rows in their colours, new customer,
// deletion (inactivation, reactivation), list print, labels, bulk e-mail, a period discount for
// every listed customer and batch invoicing through the main window.
#pragma once

#include "customers/CustomerSheetHook.h"
#include "customers/list/CustomerFilterCriteria.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TUgyfelSzuresForm;

class TUgyfelForm : public QWidget {
    Q_OBJECT
public:
    explicit TUgyfelForm(QWidget* parent = nullptr);
    ~TUgyfelForm() override;

    // The CRM customer data sheet opens the customers once it is installed. Until then a new customer
    // is recorded in the customer editor and an existing one cannot be modified.
    static CustomerSheetFunction& CustomerDataSheet();

    // Routines other windows call.
    void RunQuery();
    void CloseCustomerQuery();
    void ApplyFilter();
    void ShowFullList();
    bool BuildFilteredQuery();
    void ResetFilterCriteria();
    void EditCustomer(int customerCode);
    void ReopenKeepingPosition();

    // The opening (the first use of the action) and the handlers.
    void FormShow();
    void SetSortColumn(int index);
    void TovabbiCbClick(bool fromMenu);
    void UjUgyfelExecute();
    void UgyfelModositasExecute();
    void UgyfelTorlesExecute();
    void SzuresExecute();
    void KeresesExecute();
    void NyomtatasListaExecute();
    void NyomtatasEtikettExecute();
    void ActDymoExecute();
    void ActDymoListExecute();
    void PostmanesExecute();
    void ActCsoportEngedmenyExecute();
    void UpdateDeleteCaption();

    SqlDataSet& List() const;
    bool IsAddressRow() const;
    const QString& SortField() const;

    CustomerFilterCriteria Criteria;
    QStringList FilterDescription;
    bool Filtered = false;
    bool Busy = false;
    int SortColumn = 3; // 1..14 into CustomerListQuery::SortFields()
    int RememberedCode = 0;
    qint64 InactiveBackground = 8421631, InactiveFont = 0;

    TUgyfelSzuresForm* SzuresForm;
    DataGrid* wwDBGrid1;
    DataSource* Ugyfel1ds;
    QMenuBar* MainMenu;
    QMenu *mnUgyfel, *mnLista, *mnRendezes, *mnPopup, *mnPopupRendezes;
    QToolBar* ToolBar1;
    QComboBox* RendezettsegCombo;
    QAction *Szures, *Frissites, *UjUgyfel, *UgyfelModositas, *UgyfelTorles, *TeljesLista, *Kereses,
        *NyomtatasLista, *NyomtatasEtikett, *ActDymo, *ActDymoList, *Postmanes, *ActCsoportEngedmeny,
        *KotegeltSzamla, *TovabbiCb, *Bezaras;
    // The windows of the customers' programs and the simplified list, which the main window registers
    // but shows nowhere else.
    QAction *Licenszlekerdezes, *SzupportElhatarolas, *EgyszerusitettUgyfellista;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildActions();
    void applyColumns();
    void setTitles();
    void updateActions();
    void rebuildSortChoices();
    bool gridKeyPress(QKeyEvent* event);
    QString groupTitle(int level) const;
    bool hasRight(const char* right) const;

    bool m_opened = false;
};

} // namespace cv
