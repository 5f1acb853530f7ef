// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/TTermekenkentiRendelesekForm.h"

#include "orders/editor/OrderPrintHook.h"
#include "orders/orderlist/OrderListQuery.h"
#include "orders/orderlist/TTermekenkentRendelForm.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"

#include <QAction>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

TTermekenkentiRendelesekForm::TTermekenkentiRendelesekForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("TermekenkentiRendelesekForm"));
    DeclareTextKind(this, TextKind::Caption);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Lista = new TTermekenkentRendelForm(this);
    Lista->setWindowFlags(Qt::Widget);
    layout->addWidget(Lista);
    // A component of the list, so that it is translated with it.
    ActBizNyomt =
        StockAction(Lista, "ActBizNyomt", QStringLiteral("Bizonylat &nyomtatása"), QStringLiteral("Ctrl+P"));
    Lista->ToolBar1->insertAction(Lista->ActBezar, ActBizNyomt);
    connect(ActBizNyomt, &QAction::triggered, this, [this] { ActBizNyomtExecute(); });
    connect(Lista->ActBezar, &QAction::triggered, this, &QDialog::reject);
    resize(1000, 600);
}

void TTermekenkentiRendelesekForm::ShowProduct(int product, const QString& productName, bool supplierOrders) {
    SupplierOrderLayout = supplierOrders;
    ConfirmationLayout = !supplierOrders;
    Lista->PrepareForProduct(product, supplierOrders);
    Lista->RunQuery();
    DataSource1 = supplierOrders ? Lista->MegrendelDS : Lista->VisszaigDS;
    const QString caption =
        supplierOrders
            ? OrderListText("msgCapTermekMegrendelesei", QStringLiteral("Szállítói megrendelések: %s"))
            : OrderListText("msgCapTermekVisszaigazolasai", QStringLiteral("Visszaigazolások: %s"));
    setWindowTitle(QString(caption).replace(QStringLiteral("%s"), productName));
    updatePrint();
}

void TTermekenkentiRendelesekForm::updatePrint() {
    if (!OrderDocumentPrinter()) {
        MarkUnavailable(ActBizNyomt, QStringLiteral("TDMAjanlatNyomt"));
        return;
    }
    DataSet* rows = DataSource1 ? DataSource1->activeDataSet() : nullptr;
    ActBizNyomt->setEnabled(rows && !rows->isEmpty() &&
                            StockHasRight(QStringLiteral("VISSZAIGAZOLAS_NYOMTATAS")));
}

void TTermekenkentiRendelesekForm::ActBizNyomtExecute() {
    DataSet* rows = DataSource1 ? DataSource1->activeDataSet() : nullptr;
    if (!rows || rows->isEmpty() || !OrderDocumentPrinter())
        return;
    if (!StockHasRight(QStringLiteral("VISSZAIGAZOLAS_NYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    OrderDocumentPrinter()({SupplierOrderLayout ? OrderKind::SupplierOrder : OrderKind::Confirmation,
                            rows->fieldValue(QStringLiteral("KOD")).toInt(), 1, false});
}

} // namespace cv
