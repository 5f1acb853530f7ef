// SPDX-License-Identifier: LicenseRef-Corvantis
// "Raktáron lévő gyári számok lekérdezése": the serial numbers in stock by product and warehouse, a
// tab of the main window, filtered by TfrmGyariszamSzures, sorted by any column, the total quantity
// in the footer, printed through the list printer.
#pragma once

#include "stock/serials/SerialsInStockQuery.h"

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
class TfrmGyariszamSzures;

class TfrmGyariszamLekerd : public QWidget {
    Q_OBJECT
public:
    explicit TfrmGyariszamLekerd(QWidget* parent = nullptr);
    ~TfrmGyariszamLekerd() override;

    SqlDataSet* GyariszamQuery;
    DataSource* wwDataSource1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    GridFooter* Footer = nullptr; // the totals under their columns
    QLabel* MennyisegOsszesen;
    TfrmGyariszamSzures* Szures;

    QAction* TeljesLista;
    QAction* ActSzures;
    QAction* ActKeres;
    QAction* ActFrissit;
    QAction* ActNyomt;
    QAction* Ablakbezarasa;
    QList<QAction*> SortActions;

    QString FRendezes;
    bool FSzurt = false;
    QStringList FilterLines;
    double Osszesen = 0;

    void InitList();
    void ResetFilter();
    void SetFiltered(bool on);
    void SetOrderBy(const QString& field);
    void RunQuery(bool empty = false);
    void ActSzuresExecute();
    void TeljesListaExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateActions();
    QString formText(const char* key, const QString& hungarian) const;
};

} // namespace cv
