// SPDX-License-Identifier: LicenseRef-Corvantis
// "Készletkönyvelés lekérdezése": every item row of the company year's documents, a tab of the main
// window. The list is paged and sorted on the server by one of eighteen orders (StockLedgerQuery), its
// footer totals come from one aggregate, its filter is TKeszletLekerdSzuresForm; the running-quantity
// upkeep is switched through TfrmAktMennyConfirm.
#pragma once

#include "common/VoidedRowColors.h"
#include "stock/ledger/StockLedgerQuery.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QToolBar;

namespace cv {

class GridFooter;

class DataGrid;
class DataSource;
class SqlDataSet;

class TKeszletLekerdForm : public QWidget {
    Q_OBJECT
public:
    explicit TKeszletLekerdForm(QWidget* parent = nullptr);
    ~TKeszletLekerdForm() override;

    SqlDataSet* KeszletLekQuery;
    DataSource* wwDataSource1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    TKeszletLekerdSzuresForm* Szures;
    // The footer: quantity, weight, net, gross, VAT, margin, quantity × purchase price.
    QLabel* MennyisegOsszesen;
    QLabel* SulyOsszesen;
    GridFooter* Footer = nullptr; // the totals under their columns
    QLabel* NettoOsszesen;
    QLabel* BruttoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* ArresOsszesen;
    QLabel* MennyBeszerzOsszesen;

    QAction* TeljesLista;
    QAction* ActSzures;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* ActKalkulacio;
    // "Bejövő számlatételnél számlaszám": the rows of incoming invoices name the supplier's number too.
    QAction* BejovoSzlaszamMn;
    QAction* Ablakbezarasa;
    QList<QAction*> OrderActions;

    QString FRendezes = QStringLiteral("sorszam");
    bool FSzurt = false;
    QStringList FilterLines;
    StockLedgerQuery::Totals Totals;

    void InitList();
    void InitForm();
    void RunQuery();
    void ResetFilter();
    void SetFiltered(bool filtered);
    void SetOrderBy(const QString& caption);
    void CalcTotals();
    // The list's total of a summed column of the list print: the totals of all pages, each with the
    // decimals of its kind; empty for a column without one.
    QString ListTotal(const QString& field) const;
    void ActSzuresExecute();
    void TeljesListaExecute();
    // The running-quantity dialog, then its choice.
    void ActKalkulacioExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateActions();
    QString formText(const char* key, const QString& hungarian) const;
    QHash<int, QString> m_departments;
    QHash<int, QString> m_jobs;
    int m_remembered = 0;
    VoidedRowColors m_voided;
};

} // namespace cv
