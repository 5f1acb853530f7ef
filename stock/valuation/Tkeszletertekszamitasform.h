// SPDX-License-Identifier: LicenseRef-Corvantis
// "Készletérték számítás ... szerint": every product that is not a service with its stock and the
// value of that stock by the company's method (StockValuation), a tab of the main window, sorted by
// code, name or quantity, totalled in the footer, narrowed by the product filter (caller
// "Keszletertek"), printed through the list printer.
#pragma once

#include "products/list/ProductCriteria.h"
#include "stock/valuation/StockValuation.h"

#include <QStringList>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace cv {

class GridFooter;

class DataGrid;
class DataSource;
class MemDataSet;

class Tkeszletertekszamitasform : public QWidget {
    Q_OBJECT
public:
    explicit Tkeszletertekszamitasform(QWidget* parent = nullptr);
    ~Tkeszletertekszamitasform() override;

    MemDataSet* KeszletErtekQuery;
    DataSource* wwDataSource1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QToolBar* ToolBar1;
    GridFooter* Footer = nullptr; // the totals under their columns
    QLabel* NettoOsszesen;
    QLabel* BruttoOsszesen;
    QAction* TeljesLista;
    QAction* ActSzukit;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* Ablakbezarasa;
    QList<QAction*> OrderActions;

    ValuationMethod Method = ValuationMethod::None;
    // The window's product criteria; the ticked warehouses (none: all) and the zero-stock choice
    // come from them.
    products::TAruSzuroAdatok Criteria;
    bool FSzurt = false;
    // The lines describing the filter, for the print.
    QStringList FilterLines;
    QList<int> Warehouses;
    bool WithZeroStock = true;
    QString FRendezes = QStringLiteral("Arukod");
    StockValuationTotals Totals;

    void InitList();
    void RunQuery();
    void SetOrderBy(const QString& caption);
    void ActSzukitExecute();
    void TeljesListaExecute();
    // Warehouses and the zero-stock choice from the criteria.
    void ApplyCriteria();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString formText(const char* key, const QString& hungarian) const;
    int m_remembered = 0;
};

} // namespace cv
