// SPDX-License-Identifier: LicenseRef-Corvantis
// The per-product query of order items: the item rows of customer order confirmations ('R'), of
// supplier orders ('M') or of outgoing invoices ('S') with their document's header, product and
// partner, filtered by the criteria of TTermekenkentRendelSzuresForm (every value of the user a bound
// parameter) and sorted by product and document.
#pragma once

#include "common/ListFilters.h"
#include "orders/orderlist/OrderListQuery.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>

namespace cv {

struct ProductOrderCriteria {
    bool IncludeConfirmations = true;
    bool IncludeInvoices = true;
    bool IncludeSupplierOrders = true;
    bool IncludeNormal = true, IncludeVoided = true;
    bool IncludeOpen = true, IncludeClosed = true;
    QDate IssueDateFrom, IssueDateTo;
    QDate DeadlineFrom, DeadlineTo;
    QString ProductCodeText, ProductNameText;
    int ProductKod = 0;
    bool ProductChosen = false;
    QString TariffNumberText;
    TSzuresCsoportArray CustomerGroups, ProductGroups;
};

class ProductOrderQuery {
public:
    // The SQL lines of one kind's items; the description lines are filled for the list printer.
    static QStringList Sql(OrderListMode mode, const ProductOrderCriteria& criteria, QVariantMap& params,
                           QStringList* description = nullptr);
    // The outgoing invoices' item rows ('S') under the same criteria: the issue date is the
    // invoice's, the deadline its fulfilment date, the open/closed status does not apply.
    static QStringList InvoiceSql(const ProductOrderCriteria& criteria, QVariantMap& params,
                                  QStringList* description = nullptr);
};

} // namespace cv
