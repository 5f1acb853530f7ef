// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderDocumentActions.h"

#include "invoicing/sources/InvoiceFromOrders.h"
#include "orders/OrderKind.h"
#include "orders/offers/TAjanlatKivetitForm.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/DocumentActions.h"
#include "common/SqlDataSet.h"
#include "common/WaitCursor.h"
#include "platform/DbConnection.h"

#include <QStringList>
#include <memory>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The header columns the order view reads, of the orders in `codes`, in the order of their KOD.
QString viewedOrdersSql(OrderKind kind) {
    const bool confirmation = kind == OrderKind::Confirmation;
    return QStringLiteral(
               "SELECT kod AS \"KOD\", azonosito AS \"AZONOSITO\", evszam AS \"EVSZAM\", CAST(%1 AS date) AS "
               "\"KKELT\", %2 AS \"BKELT\", CAST(aktivalas AS date) AS \"AKTIVALAS\", "
               "split_part(coalesce(egyedicim, ''), chr(13), 1) AS \"UGYFEL\", szamlaszam AS \"SZAMLASZAM\", "
               "bizonylatszam AS \"BIZONYLATSZAM\", %3 AS \"LEZART\", atvezetve AS \"ATVEZETVE\", rontott AS "
               "\"RONTOTT\" FROM %4 WHERE kod = ANY(CAST(:kodok AS integer[])) ORDER BY kod")
        .arg(confirmation ? QStringLiteral("kkelt") : QStringLiteral("kelt"),
             confirmation ? QStringLiteral("CAST(bkelt AS date)") : QStringLiteral("CAST(NULL AS date)"),
             confirmation ? QStringLiteral("0") : QStringLiteral("lezart"), OrderHeaderTable(kind));
}

QString intArray(const QList<int>& values) {
    QStringList items;
    for (int v : values)
        items << QString::number(v);
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

class OrderDocumentHandler : public IDocumentKindHandler {
public:
    explicit OrderDocumentHandler(OrderKind kind)
        : m_kind(kind) {}

    bool Offers(DocumentAction action) const override {
        return action == DocumentAction::View || action == DocumentAction::Print ||
               (action == DocumentAction::InvoiceFromConfirmation && m_kind == OrderKind::Confirmation) ||
               (action == DocumentAction::IncomingInvoiceFromOrder && m_kind == OrderKind::SupplierOrder);
    }

    bool Run(DocumentAction action, const DocumentRow& row, const DocumentActionContext& context) override {
        const bool exists =
            company()
                .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE kod = ?").arg(OrderHeaderTable(m_kind)),
                        {row.code})
                .toInt() > 0;
        if (!exists)
            return false;
        // The invoice windows take the order as the order list hands it over.
        if (action == DocumentAction::InvoiceFromConfirmation) {
            InvoiceFromOrders({row.code}, false, context.owner);
            return true;
        }
        if (action == DocumentAction::IncomingInvoiceFromOrder) {
            IncomingInvoiceFromSupplierOrders({row.code}, false);
            return true;
        }
        if (action == DocumentAction::Print) {
            // The caller checked its print right; a supplier order also needs its own, as in the
            // per-product orders window the print of an order goes through.
            if (m_kind == OrderKind::SupplierOrder &&
                !StockHasRight(QStringLiteral("MEGRENDELES_NYOMTATAS"))) {
                ShowNoRightMessage();
                return true;
            }
            // As the lists print one document: into the preview, which prints from there.
            WaitCursor wait;
            PrintOrderDocument(m_kind, row.code, OrderPrintTarget::Preview);
            return true;
        }
        if (m_kind == OrderKind::Offer) {
            TAjanlatKivetitForm view(context.owner);
            view.Run(row.code);
            return true;
        }
        // The view steps through the confirmations the caller lists; a supplier order stands alone.
        QList<int> codes;
        if (m_kind == OrderKind::Confirmation && context.listedConfirmationCodes.contains(row.code))
            codes = context.listedConfirmationCodes;
        else
            codes = {row.code};
        SqlDataSet orders(QStringLiteral("MegrendelesFejlec"), &company());
        orders.setSql(viewedOrdersSql(m_kind));
        orders.setParam(QStringLiteral("kodok"), intArray(codes));
        orders.open();
        orders.locate(QStringLiteral("KOD"), {row.code});
        TMegrendelesKivetitForm view(context.owner);
        view.FejlecDS = &orders;
        view.ConfirmationMode = m_kind == OrderKind::Confirmation;
        view.SupplierOrderMode = m_kind == OrderKind::SupplierOrder;
        view.Run();
        return true;
    }

private:
    OrderKind m_kind;
};

} // namespace

void RegisterOrderDocumentActions() {
    const struct {
        DocumentKind document;
        OrderKind order;
    } kinds[] = {{DocumentKind::Offer, OrderKind::Offer},
                 {DocumentKind::Confirmation, OrderKind::Confirmation},
                 {DocumentKind::SupplierOrder, OrderKind::SupplierOrder}};
    for (const auto& k : kinds)
        DocumentActions().Register(k.document, std::make_shared<OrderDocumentHandler>(k.order));
}

} // namespace cv
