// SPDX-License-Identifier: LicenseRef-Corvantis
// The orders of one product as a window of its own, opened modally by another window (the product
// editor): the per-product order list on one kind only, supplier orders or confirmations, with the
// product in the caption. The print layout of the shown kind is kept for the print of the current
// row's document.
#pragma once

#include "orders/OrderKind.h"

#include <QDialog>

class QAction;

namespace cv {

class DataSource;
class TTermekenkentRendelForm;

class TTermekenkentiRendelesekForm : public QDialog {
    Q_OBJECT
public:
    explicit TTermekenkentiRendelesekForm(QWidget* parent = nullptr);

    bool SupplierOrderLayout = false;
    TTermekenkentRendelForm* Lista;
    // The shown list's rows.
    DataSource* DataSource1 = nullptr;
    QAction* ActBizNyomt;

    // Lists the product's supplier orders (true) or confirmations.
    void ShowProduct(int product, const QString& productName, bool supplierOrders);
    // Shows the document of the current row in the print preview.
    void ActBizNyomtExecute();

private:
    OrderKind shownKind() const;
    bool mayPrint() const;
    void updatePrint();
};

} // namespace cv
