// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szerződések tételes lekérdezése": one row per contract item with the contract's dates, the customer's
// address and phones, the product, the contract's type, support type, validity and the item's status,
// and the support fee of each item (the total under the list). The criteria are those of
// TfrmCRMSzerzTetelesSzures; the list sorts by any column but the fee, searches and prints. Read-only,
// shown modally by the main window's contract-item action.
#pragma once

#include "crm/reports/ContractItemList.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class CrmSortActions;
class DataGrid;
class DataSource;
class SqlDataSet;
class TfrmCRMSzerzTetelesSzures;

class TfrmCRMSzerzTetelesLekerd : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRMSzerzTetelesLekerd(TfrmCRMSzerzTetelesSzures* filter, QWidget* parent = nullptr);
    ~TfrmCRMSzerzTetelesLekerd() override;

    int Run();
    // The criteria cleared but the type, status and support-type choices and the validity.
    void ResetFilter();
    // ResetFilter and every choice list loaded anew.
    void InitList();
    void SetFiltered(bool filtered);
    void RunQuery();
    void SetSortField(const QString& field);
    void FilterExecute();
    void ShowFullList();
    void PrintList();

    TfrmCRMSzerzTetelesSzures* Szures;
    SqlDataSet* qrySzerzTetelesLista;
    DataSource* dsrMain;
    DataGrid* dbgMain;
    QComboBox* cbxRendezettseg;
    QLabel* SupportdijOsszesen;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QAction *actSzures, *actTeljesLista, *actFrissit, *actKeres, *actNyomt, *actAblakBezarasa;
    QMenu *mitSorrend, *mitPopSorrend;
    std::unique_ptr<CrmSortActions> SortActions;

    QString SortField;
    bool Filtered = false;
    QStringList FilterLines;
    double SupportFeeTotal = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void fillSortCombo();
    QString columnTitle(const QString& field) const;

    CrmFormTexts m_texts;
    bool m_prepared = false;
};

} // namespace cv
