// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TTermekenkentiRendelesekForm.h"

#include "orders/offers/TDMAjanlatNyomt.h"
#include "orders/orderlist/OrderListQuery.h"
#include "orders/orderlist/TTermekenkentRendelForm.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

// Wraps the per-product order list in a dialog and drives it for one product. ShowProduct stores
// the kind, runs the list's query and picks the matching data source; the caption, the print right
// and the printed document all follow from that stored kind. Until ShowProduct has run there is no
// data source, and the print handler returns without doing anything.
TTermekenkentiRendelesekForm::TTermekenkentiRendelesekForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TermekenkentiRendelesekForm"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Lista = new TTermekenkentRendelForm(this);
    // Clears the top-level window flag, so the list is laid out inside this dialog instead of
    // opening as a window of its own.
    Lista->setWindowFlags(Qt::Widget);
    layout->addWidget(Lista);
    // A component of the list, so that it is translated with it.
    ActBizNyomt =
        StockAction(Lista, "ActBizNyomt", QStringLiteral("Bizonylat &nyomtatása"), QStringLiteral("Ctrl+P"));
    Lista->ToolBar1->insertAction(Lista->ActBezar, ActBizNyomt);
    connect(ActBizNyomt, &QAction::triggered, this, [this] { ActBizNyomtExecute(); });
    // The embedded list's close action has to end the surrounding dialog, not just the list.
    connect(Lista->ActBezar, &QAction::triggered, this, &QDialog::reject);
    resize(1000, 600);
}

void TTermekenkentiRendelesekForm::ShowProduct(int product, const QString& productName, bool supplierOrders) {
    // Set before updatePrint runs below, because mayPrint picks the right to test from this flag.
    SupplierOrderLayout = supplierOrders;
    Lista->PrepareForProduct(product, supplierOrders);
    Lista->RunQuery();
    DataSource1 = supplierOrders ? Lista->MegrendelDS : Lista->VisszaigDS;
    const QString caption =
        supplierOrders
            ? OrderListText("msgCapTermekMegrendelesei", QStringLiteral("Szállítói megrendelések: %s"))
            : OrderListText("msgCapTermekVisszaigazolasai", QStringLiteral("Visszaigazolások: %s"));
    // QString::replace changes its object in place, so it works on a copy of the const caption.
    setWindowTitle(QString(caption).replace(QStringLiteral("%s"), productName));
    // Last, since it needs the new data source and the query's rows: a product without orders
    // leaves printing disabled.
    updatePrint();
}

OrderKind TTermekenkentiRendelesekForm::shownKind() const {
    return SupplierOrderLayout ? OrderKind::SupplierOrder : OrderKind::Confirmation;
}

// Each kind prints under its own right.
bool TTermekenkentiRendelesekForm::mayPrint() const {
    return StockHasRight(shownKind() == OrderKind::SupplierOrder
                             ? QStringLiteral("MEGRENDELES_NYOMTATAS")
                             : QStringLiteral("VISSZAIGAZOLAS_NYOMTATAS"));
}

void TTermekenkentiRendelesekForm::updatePrint() {
    DataSet* rows = DataSource1 ? DataSource1->activeDataSet() : nullptr;
    ActBizNyomt->setEnabled(rows && !rows->isEmpty() && mayPrint());
}

// The preview of the current row's document, as the order list prints one order.
void TTermekenkentiRendelesekForm::ActBizNyomtExecute() {
    DataSet* rows = DataSource1 ? DataSource1->activeDataSet() : nullptr;
    // The enabled state is computed only in ShowProduct, so rows and right are tested again at the
    // moment of printing.
    if (!rows || rows->isEmpty())
        return;
    if (!mayPrint()) {
        ShowNoRightMessage();
        return;
    }
    WaitCursor wait;
    PrintOrderDocument(shownKind(), rows->fieldValue(QStringLiteral("KOD")).toInt(),
                       OrderPrintTarget::Preview);
}

} // namespace cv
