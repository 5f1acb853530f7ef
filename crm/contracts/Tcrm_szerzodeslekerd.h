// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szerződések lekérdezése": the contract list, a tab of the main window over its own paged
// SzerzodesekLekQuery, sorted on the server by the seven sorts, its footer total from one aggregate
// and its criteria in Tcrm_szerzodesszures. From it the user records, changes, copies and deletes
// contracts in the contract editor, prints the list and opens the product pairs of the listed
// contracts, prints a contract and records an inquiry of a contract's customer.
#pragma once

#include "crm/contracts/ContractListQuery.h"
#include "crm/shared/CrmFormTexts.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class GridFooter;

class DataGrid;
class DataSource;
class SqlDataSet;
class Tcrm_szerzodesszures;
class TfrmTermekPar;

class Tcrm_szerzodeslekerd : public QWidget {
    Q_OBJECT
public:
    explicit Tcrm_szerzodeslekerd(QWidget* parent = nullptr);
    ~Tcrm_szerzodeslekerd() override;

    SqlDataSet* SzerzodesekLekQuery;
    DataSource* wwDataSource1;
    DataGrid* dbgMain;
    QComboBox* RendezettsegCombo;
    GridFooter* Footer = nullptr; // the totals under their columns
    QLabel* NettoOsszesen;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    Tcrm_szerzodesszures* Szures;

    QAction* ActUj;
    QAction* ActSzerkeszt;
    QAction* actMasol;
    QAction* AcTorol;
    QAction* TeljesLista;
    QAction* ActSzures;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* actSzerzNyomt;
    QAction* ActTermekParLeker;
    QAction* actMegkereses;
    QAction* Ablakbezarasa;
    QList<QAction*> Rendezettseg;

    int Sort = ContractListQuery::kDefaultSort;
    bool Filtered = false;
    double NetTotal = 0;
    QStringList FilterLines;

    // What the main window calls before it shows the list the first time: the criteria reset, the
    // contract types loaded, the conclusion dated on the default document date.
    void InitList();
    void RunQuery();
    void SetOrderBy(int sort);
    void SetFiltered(bool filtered);
    void ResetFilter();
    int CurrentCode() const;
    // The actions as the user runs them.
    void NewContract();
    void ModifyContract();
    void CopyContract();
    void DeleteContract();
    void FilterExecute();
    // The list print (right SZERZODES_LISTANYOMTATAS, event 22204) and the product pairs of the listed
    // contracts.
    void PrintList();
    // The selected contract's report in the preview (right SZERZODES_NYOMTATAS, event 22202).
    void PrintContract();
    void ProductPairs();
    // "Megkeresés készítése szerződés alapján" (Ctrl+M): a new inquiry of the selected contract's
    // customer, which the inquiry cannot change (rights MEGKER_KIALLITAS and the CRM create right).
    void InquiryFromContract();
    TfrmTermekPar* TermekPar = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateActions();
    bool runEditor(int code, bool copy);

    CrmFormTexts m_texts;
    int m_remembered = 0;
    ContractListQuery::Statement m_statement;
};

} // namespace cv
