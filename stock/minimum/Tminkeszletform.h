// SPDX-License-Identifier: LicenseRef-Corvantis
// "Minimális mennyiség": the goods whose total stock has fallen below their minimum quantity, with the
// shortfall, paged and sorted on the server, the totals of the whole list in its footer. The list reads
// the product tables only. "Szűrés" opens the shared product filter (TAruSzuresForm), whose criteria
// reach the list through ApplyFilter; the list prints through the list printer.
#pragma once

#include "products/list/ProductCriteria.h"
#include "stock/minimum/MinimumStockQuery.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace cv {

class GridFooter;

class DataGrid;
class DataSource;
class SqlDataSet;

class Tminkeszletform : public QWidget {
    Q_OBJECT
public:
    explicit Tminkeszletform(QWidget* parent = nullptr);

    SqlDataSet* MinQuery; // the data module's shared query
    DataSource* MinQueryds;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QToolBar* ToolBar1;
    GridFooter* Footer = nullptr; // the totals under their columns
    QLabel* MennyisegOsszesen;
    QLabel* MinimalisOsszesen;
    QLabel* KulonOsszesen;
    QLabel* OptimalisOsszesen;
    QAction* ActSzukit;
    QAction* TeljesLista;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* Ablakbezarasa;
    QAction* RendezettsegKodra;
    QAction* RendezettsegMegnevezesre;
    QAction* RendezettsegMennyisegre;
    QAction* RendezettsegMinMennyisegre;
    QAction* RendezettsegKulonre;
    QAction* RendezettsegMeere;

    MinimumStockCriteria Criteria;
    // What the product filter last showed for this list, and whether its lists have been read.
    products::TAruSzuroAdatok ProductCriteria;
    bool ProductCriteriaRead = false;
    QString Order = QStringLiteral("AruKod");
    bool Filtered = false;
    QStringList FilterLines;
    int Count = 0;

    void InitForm();
    void TablakAktiv(bool active);
    void RunQuery();
    void SetOrder(int index);
    // The product filter's result: its criteria (filtered), or its reset (the list read again whole).
    void ActSzukitExecute();
    static MinimumStockCriteria CriteriaFromProductFilter(const products::TAruSzuroAdatok& criteria);
    void ApplyFilter(const MinimumStockCriteria& criteria);
    void ResetFilter();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString formText(const char* key, const QString& hungarian) const;
};

} // namespace cv
