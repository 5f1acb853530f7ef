// SPDX-License-Identifier: LicenseRef-Corvantis
// "Készletérték számítás ... szerint": every product that is not a service with its stock and the
// value of that stock by the company's method (StockValuation), a tab of the main window, sorted by
// code, name or quantity, totalled in the footer. The product filter, which comes with the products,
// and the list printer belong to later parts of the program: their actions are there, disabled,
// naming those windows.
#pragma once

#include "stock/valuation/StockValuation.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace cv {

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
    // The warehouses of the filter (none: all) and whether products without stock are listed.
    QList<int> Warehouses;
    bool WithZeroStock = true;
    QString FRendezes = QStringLiteral("Arukod");
    StockValuationTotals Totals;

    void InitList();
    void RunQuery();
    void SetOrderBy(const QString& caption);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString formText(const char* key, const QString& hungarian) const;
    int m_remembered = 0;
};

} // namespace cv
