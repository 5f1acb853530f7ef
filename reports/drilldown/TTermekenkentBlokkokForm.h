// SPDX-License-Identifier: LicenseRef-Corvantis
// "Pénztárgépes nyugták": the cash-register receipts behind a row of the per-product sales (its
// product) or of the customer turnover (its customer), read-only and modal, on a query of its own;
// a receipt opens in the receipt view, the list prints through the list printer.
#pragma once

#include "reports/drilldown/ReceiptDrillDownQuery.h"

#include <QDialog>

class QAction;
class QLabel;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TPblokkkivetitForm;

class TTermekenkentBlokkokForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermekenkentBlokkokForm(QWidget* parent = nullptr);

    SqlDataSet* BizQuery;
    DataSource* BizSource;
    DataGrid* wwDBGrid1;
    QAction* ActLNyomt;
    QLabel* NettoOsszesen;
    QLabel* BruttoOsszesen;
    TPblokkkivetitForm* Kivetit = nullptr;

    // The unit of the calling per-product row, the caller's criteria and its description.
    QString Mee;
    const TSzallitoSzuroAdatok* ProductFilter = nullptr;
    const TVevoForgSzuroAdatok* TurnoverFilter = nullptr;
    QStringList CallerDescription;
    QString CallerName; // "termekenkentlekerdform" or "VevoForgLekerdForm"
    QString RowName;    // the row's product or customer name, for the print
    QString SortField = QStringLiteral("Sorszam");
    ReportStatement Statement;
    ReceiptDrillDownTotals Totals;

    void ShowForProduct(int productCode, const QString& name);
    void ShowForCustomer(int customerCode);
    int Run();
    bool HasRows() const;
    void OpenReceipt();
    void ActLNyomtExecute();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open(const ReportStatement& statement);
    void rerun();

    bool m_productMode = true;
    int m_code = 0;
    QString m_name;
};

} // namespace cv
