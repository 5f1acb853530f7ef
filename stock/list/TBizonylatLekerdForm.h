// SPDX-License-Identifier: LicenseRef-Corvantis
// "Bizonylatok lekérdezése": the list of the stock documents (receipts, issues, transfers), a tab of
// the main window. The list is paged and sorted on the server; its totals come from one aggregate;
// its filter is TBizonylatszuresform. From it the user views a document, voids it, prints it, and
// starts a new receipt, issue or transfer. The list printer (bizlek.ini) and the product labels belong
// to a later part of the program: their actions are there, disabled, naming those windows.
#pragma once

#include "common/VoidedRowColors.h"
#include "stock/list/StockDocumentListQuery.h"

#include <QHash>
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
class TBizonylatKivetitForm;
class TBizonylatszuresform;

class TBizonylatLekerdForm : public QWidget {
    Q_OBJECT
public:
    explicit TBizonylatLekerdForm(QWidget* parent = nullptr);
    ~TBizonylatLekerdForm() override;

    SqlDataSet* BizQuery;
    DataSource* wwDataSource1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    GridFooter* Footer = nullptr; // the totals under their columns
    QLabel* NettoOsszesen;
    QLabel* BruttoOsszesen;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    TBizonylatszuresform* Szures;
    TBizonylatKivetitForm* Kivetit;

    QAction* TeljesLista;
    QAction* ActSzures;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* RendezettsegSorszam;
    QAction* RendezettsegForras;
    QAction* RendezettsegCel;
    QAction* RendezettsegDatumra;
    QAction* RendezettsegNettora;
    QAction* RendezettsegBrutto;
    QAction* RendezettsegMozgasnemre;
    QAction* ActMegtekintes;
    QAction* BizonylatRontas;
    QAction* ActNyomt;
    QAction* ActNyomt2;
    QAction* ActTermekEtikett;
    QAction* ActDymo;
    QAction* ActBevet;
    QAction* ActKivet;
    QAction* ActAtadas;
    QAction* Ablakbezarasa;

    // State.
    QString FRendezes = QStringLiteral("Sorszam");
    bool FSzurt = false;
    StockDocumentListQuery::Totals Totals;
    QStringList FilterLines;

    void InitList();
    void InitForm();
    void RunQuery();
    void SetOrderBy(const QString& caption);
    void SetFiltered(bool filtered);
    void ResetFilter();
    void CalcOsszesen();
    void ActSzuresExecute();
    // The labels of the products of the listed documents, as many as their whole units.
    void ActTermekEtikettExecute();
    void ActDymoExecute();
    void TeljesListaExecute();
    void ActMegtekintesExecute();
    void BizonylatRontasExecute();
    void ActNyomt2Execute();
    int CurrentNumber() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void updateActions();
    bool gridKeyPress(QKeyEvent* event);
    QString formText(const char* key, const QString& hungarian) const;
    StockListTexts texts() const;

    QHash<int, QString> m_departments;
    QHash<int, QString> m_jobs;
    int m_rememberedNumber = 0;
    VoidedRowColors m_voided;
};

} // namespace cv
