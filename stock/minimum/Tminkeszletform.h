// SPDX-License-Identifier: LicenseRef-Corvantis
// "Minimális mennyiség": the goods whose total stock has fallen below their minimum quantity, with the
// shortfall, paged and sorted on the server, the totals of the whole list in its footer. The list reads
// the product tables only. The product filter (TAruSzuresForm) and the list printer belong to later
// parts of the program: their actions are there, disabled, naming those windows; ApplyFilter is where
// the filter hands its criteria.
#pragma once

#include "stock/minimum/MinimumStockQuery.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolBar;

namespace cv {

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
    QString Order = QStringLiteral("AruKod");
    bool Filtered = false;
    QStringList FilterLines;
    int Count = 0;

    void InitForm();
    void TablakAktiv(bool active);
    void RunQuery();
    void SetOrder(int index);
    // The product filter's result: its criteria (filtered), or its reset (the list read again whole).
    void ApplyFilter(const MinimumStockCriteria& criteria);
    void ResetFilter();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString formText(const char* key, const QString& hungarian) const;
};

} // namespace cv
