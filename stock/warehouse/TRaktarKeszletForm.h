// SPDX-License-Identifier: LicenseRef-Corvantis
// "Raktárak szerinti lekérdezés": the stock of every product that is not a service in every
// warehouse, a tab of the main window, with the product filter's criteria (WarehouseStockQuery), and
// below it the stock card ("Raktári nyilvántartó karton") of the current row: the movements of that
// product in that warehouse with the opening balance of the period and the running stock. The card
// prints through TDMKartonnyomt, the list through the list printer.
#pragma once

#include "stock/warehouse/WarehouseStockQuery.h"

#include <QColor>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenuBar;
class QSplitter;
class QToolBar;

namespace cv {

class GridFooter;

class DataGrid;
class DataSource;
class MemDataSet;
class SqlDataSet;
class TDMKartonnyomt;

class TRaktarKeszletForm : public QWidget {
    Q_OBJECT
public:
    explicit TRaktarKeszletForm(QWidget* parent = nullptr);
    ~TRaktarKeszletForm() override;

    SqlDataSet* RaktarkeszletLekQuery;
    DataSource* wwDataSource1;
    DataGrid* wwDBGrid1;
    MemDataSet* KartonLekQuery;
    DataSource* KartonDataSource;
    DataGrid* KartonDBGrid;
    QSplitter* Splitter1;
    QWidget* KartonPanel;
    QToolBar* KartonToolBar;
    QLabel* NyitoKeszletLabel;
    GridFooter* Footer = nullptr;       // the totals under their columns
    GridFooter* KartonFooter = nullptr; // the card's increases and decreases under theirs
    QLabel* MennyisegOsszesen;
    QLabel* OsszSulyOsszesen;
    QLabel* AnnoMennyisegOsszesen;
    QLabel* NovekedesOsszesen;
    QLabel* CsokkenesOsszesen;
    QComboBox* RendezettsegCombo;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;

    QAction* TeljesLista;
    QAction* ActSzures;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* ActKartonNYomt;
    QAction* ActKarton;
    QAction* ActIdoszakiMennyiseg;
    QAction* Ubeszerz;
    QAction* Ablakbezarasa;
    QList<QAction*> OrderActions;

    // The window's own criteria; the product filter edits them under the caller "Raktarkeszletform".
    products::TAruSzuroAdatok Criteria;
    int FRendezes = 3;
    bool FSzurt = false;
    bool FStarted = false;
    QStringList FilterLines;
    WarehouseStockQuery::Totals Totals;
    double NyitoKeszlet = 0;
    double KartonNovekedes = 0;
    double KartonCsokkenes = 0;
    QList<WarehouseStockQuery::CardRow> Karton;

    // Resets the criteria (as a fresh opening from the main window does).
    void InitList();
    void RunQuery();
    void OpenStockCard();
    void SetOrder(int order);
    void SetOrderByField(const QString& field);
    void UpdateOptionalColumns();
    void ActSzuresExecute();
    void TeljesListaExecute();
    void ActKartonNYomtExecute();
    // The card's print module, made on the first print.
    TDMKartonnyomt& CardPrint();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateActions();
    void layoutCard();
    QString formText(const char* key, const QString& hungarian) const;
    int m_remembered = 0;
    QColor m_productBack, m_productFont, m_assemblyBack, m_assemblyFont;
    TDMKartonnyomt* m_print = nullptr;
};

} // namespace cv
