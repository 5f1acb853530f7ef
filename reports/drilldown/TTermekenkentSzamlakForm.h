// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számlák": the invoices behind one row of a report (the turnover list's customer or supplier, the
// per-product list's product, a selection of the Intrastat list or of the product-fee statement) or
// every invoice of a customer (the customer editor, the invoice window's customer dialog), read-only
// and modal, on the data module's invoice-list datasets. It opens the invoice view and prints the
// invoice or the list; every activation reads the list again sorted by invoice number.
#pragma once

#include "invoicelists/list/InvoiceListQuery.h"
#include "reports/drilldown/InvoiceDrillDownQuery.h"

#include <QDialog>
#include <QPointer>

class QAction;
class QLabel;
class QToolBar;
class QToolButton;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TCegesDM;
class TSzamlalekerdform;

class TTermekenkentSzamlakForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermekenkentSzamlakForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TTermekenkentSzamlakForm() override;

    DrillDownMode Mode = DrillDownMode::TurnoverList;
    bool CustomerMode = false;
    bool Incoming = false;
    QString SortField = QStringLiteral("szamlaszam");
    QString UnitOfMeasure;
    // The callers' criteria and row, kept for the queries run again at each activation.
    const TVevoForgSzuroAdatok* TurnoverFilter = nullptr;
    const TSzallitoSzuroAdatok* ProductFilter = nullptr;
    QString SelectionSql;
    QVariantMap SelectionParams;
    // The lines the list print heads with (the caller's filter), and the caller's row name.
    QStringList CallerDescription;
    QString CallerName;

    QToolBar* ToolBar1;
    DataGrid* wwDBGrid1;
    QAction* Kivetites;
    QAction* ActUNyomt;
    QAction* ActLNyomt;
    QLabel* NettoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* BruttoOsszesen;
    QLabel* FennmaradoOsszesen;
    QLabel* NettoKedvezmenyOsszesen;
    QLabel* BruttoKedvezmenyOsszesen;
    InvoiceListStatement Statement;
    InvoiceListTotals Totals;
    InvoiceDiscountTotals Discounts;
    // The customer's code, town, groups and contact and the discounts shown (the workstation setting
    // "Számlalista további oszlopok", for the per-product and the outgoing product-fee drill-downs).
    bool ExtraColumns = false;

    SqlDataSet& List() const;
    bool HasRows() const;
    void RunQuery(int customerCode);
    void RunIncomingQuery(int supplierCode);
    void RunProductQuery(int productCode, const QString& itemText);
    void RunIncomingProductQuery(int productCode, const QString& itemText);
    // Modes 3, 6 and 7: the invoices of the caller's selection.
    void RunSelectionQuery();
    // The mode's query again (a re-sort, an activation).
    void Rerun();
    // Shows the window modally (the caller ran the query).
    int Run();
    void KivetitesExecute();
    void ActUNyomtExecute();
    void ActLNyomtExecute();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void open(const InvoiceListStatement& statement);
    // Whether the mode's query shows the further columns (read from the setting each time).
    bool furtherColumns() const;
    void setColumns();
    void updateActions();
    QString helpPage() const;
    TSzamlalekerdform& viewer();

    TCegesDM& m_dm;
    int m_code = 0;
    QString m_text;
    QPointer<TSzamlalekerdform> m_viewer;
    DataSource* m_source;
    QList<QLabel*> m_footer;
    QLabel* m_discountCaptions[2];
};

} // namespace cv
