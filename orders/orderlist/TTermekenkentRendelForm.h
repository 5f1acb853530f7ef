// SPDX-License-Identifier: LicenseRef-Corvantis
// "Termékenkénti megrendelések és visszaigazolások": the order items per product, the confirmations'
// (TermekenkentVisszaigQuery), the supplier orders' (TermekenkentMegrendelQuery) and, with the
// filter's "Számla", the outgoing invoices' (TermekenkentSzamlaQuery) each on a page of their own,
// paged on the server and filtered by TTermekenkentRendelSzuresForm; a row opens its order in the
// order view, an invoice in the invoice view.
#pragma once

#include <QWidget>

class QAction;
class QTabWidget;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TMegrendelesKivetitForm;
class TTermekenkentRendelSzuresForm;

class TTermekenkentRendelForm : public QWidget {
    Q_OBJECT
public:
    explicit TTermekenkentRendelForm(QWidget* parent = nullptr);

    SqlDataSet* TermekenkentVisszaigQuery;
    SqlDataSet* TermekenkentMegrendelQuery;
    SqlDataSet* TermekenkentSzamlaQuery;
    DataSource* VisszaigDS;
    DataSource* MegrendelDS;
    DataSource* SzamlaDS;
    DataGrid* VisszaigGrid;
    DataGrid* MegrendelGrid;
    DataGrid* SzamlaGrid;
    QTabWidget* Lapok;
    QToolBar* ToolBar1;
    TTermekenkentRendelSzuresForm* Szures;
    TMegrendelesKivetitForm* Kivetit;
    QAction* ActSzures;
    QAction* ActTeljesLista;
    QAction* ActFrissit;
    QAction* ActKivetit;
    QAction* ActBezar;
    bool Filtered = false;

    void InitList();
    // The orders of one product, only the confirmations or only the supplier orders, as the product
    // editor shows them (the caller shows the window modally).
    void PrepareForProduct(int product, bool supplierOrders);
    void RunQuery();
    void ActSzuresExecute();
    void ActKivetitExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showInvoice();
};

} // namespace cv
