// SPDX-License-Identifier: LicenseRef-Corvantis
// "Leggyakoribb termékpárosítások": which products the customers of a product also have contracts
// for, and how often, over the contracts the contract list shows. Opened modally by the contract
// list, which hands it its statement; the main products are narrowed by the shared product filter
// (caller "TermekPar"), sorted by code, name or share, and printed through the list printer.
#pragma once

#include "crm/contracts/ProductPairQuery.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TfrmTermekPar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTermekPar(QWidget* parent = nullptr);
    ~TfrmTermekPar() override;

    SqlDataSet* TermekParQuery;
    DataSource* DataSource1;
    DataGrid* dbgMain;
    QComboBox* RendezettsegCombo;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;

    QAction* TeljesLista;
    QAction* ActSzukit;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* RendezettsegKodra;
    QAction* RendezettsegMegnevezesre;
    QAction* RendezettsegGyakorisagra;
    QAction* Ablakbezarasa;

    // The listed contracts: the contract list's codes subquery and its bound parameters.
    void SetContracts(const QString& codesSubquery, const QVariantMap& params);
    int Run();

    void InitForm();
    void RunQuery();
    void SetOrderBy(ProductPairQuery::Sort sort);
    void SetFiltered(bool filtered);
    void ResetFilter();
    void FilterExecute();
    void PrintList();

    ProductPairQuery::Sort Sort = ProductPairQuery::Sort::Code;
    bool Filtered = false;
    products::TAruSzuroAdatok Criteria;
    QStringList FilterLines;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void updateActions();

    CrmFormTexts m_texts;
    QString m_codes = QStringLiteral("SELECT 0");
    QVariantMap m_codeParams;
    bool m_criteriaRead = false;
};

} // namespace cv
