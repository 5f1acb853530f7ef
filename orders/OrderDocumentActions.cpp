// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/OrderDocumentActions.h"

#include "invoicing/sources/InvoiceFromOrders.h"
#include "orders/OrderKind.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "orders/offers/OfferEditorStart.h"
#include "orders/offers/OfferSourceChecks.h"
#include "orders/offers/OfferVoiding.h"
#include "orders/offers/TAjanlatKivetitForm.h"
#include "orders/offers/TDMAjanlatNyomt.h"
#include "orders/orderlist/OrderListActions.h"
#include "orders/orderlist/TMegrendelesKivetitForm.h"
#include "stock/StockWindowHelpers.h"

#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentActions.h"
#include "common/Messages.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <memory>

namespace cv {

namespace {

// Runs the actions on one stored offer, confirmation or supplier order for callers that know just
// its code. A handler is registered for each kind; Offers tells which actions the kind takes, and
// Run checks that the document still exists, then goes through the checks and windows of the order
// and offer modules. Run gives true once the request was dealt with, also when a right or a check
// refused it, and false when the document is gone or the offer already has a confirmation. State
// is read from the database at the time of the action, not taken from the caller's row.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The header columns the order view reads, of the orders in `codes`, in the order of their KOD.
QString viewedOrdersSql(OrderKind kind) {
    const bool confirmation = kind == OrderKind::Confirmation;
    // Every kind gives the same columns, with a typed NULL or 0 where its table has no value to
    // offer, so the view can read them alike. UGYFEL is the first line of the address text: "A",
    // carriage return, "B" gives "A".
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

// Writes the codes as a PostgreSQL array literal, so a list of any length fits in one text
// parameter: 3 and 7 give "{3,7}". An empty list gives "{}", which matches no row.
QString intArray(const QList<int>& values) {
    QStringList items;
    for (int v : values)
        items << QString::number(v);
    return QLatin1Char('{') + items.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The stored offer as the offer list's checks read its row.
OfferRow storedOffer(int kod) {
    // The identifier joins the trimmed number and the year, so " A12 " and 2024 give "A12/2024".
    // Nulls are turned into empty text or 0.
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT kod, trim(coalesce(azonosito, '')) || '/' || coalesce(CAST(evszam AS text), ''), "
            "coalesce(rontott, 0), coalesce(megrendeles, 0), coalesce(raktarkod, 0) FROM arajanlat "
            "WHERE kod = ?"),
        {kod});
    OfferRow row;
    // When the offer is no longer there, the row keeps the initial values of OfferRow.
    if (q.next()) {
        row.kod = q.value(0).toInt();
        row.identifier = q.value(1).toString();
        row.voided = q.value(2).toInt() != 0;
        row.confirmation = q.value(3).toInt();
        row.warehouse = q.value(4).toInt();
    }
    return row;
}

// The offer list's question before an offer with a confirmation is modified.
QString confirmedOfferQuestion() {
    const QString text =
        GetFormText(QStringLiteral("AjanlatLekerdForm"), QStringLiteral("msgMarKeszultVisszaig"));
    return text.isEmpty() ? QStringLiteral("Az árajánlatból már készült visszaigazolás. Biztosan folytatja?")
                          : text;
}

// The editor's source: the one document as the lists give it (its KOD, state and currency).
struct EditorSource {
    // Must stay declared before the source that points to it: members are destroyed in reverse
    // order, so the source goes first.
    SqlDataSet rows;
    DataSource source{QStringLiteral("SablonDS")};
    EditorSource(OrderKind kind, int kod)
        : rows(QStringLiteral("SablonQuery"), &company()) {
        // Supplier orders get a constant 0 as MEGRENDELES, which keeps the columns the same for
        // every kind.
        rows.setSql(
            QStringLiteral("SELECT kod AS \"KOD\", rontott AS \"RONTOTT\", %1 AS \"MEGRENDELES\", "
                           "coalesce(valutakod, 0) AS \"VALUTAKOD\" FROM %2 WHERE kod = :kod")
                .arg(kind == OrderKind::SupplierOrder ? QStringLiteral("0") : QStringLiteral("megrendeles"),
                     OrderHeaderTable(kind)));
        rows.setParam(QStringLiteral("kod"), kod);
        rows.open();
        source.setDataSet(&rows);
    }
    int currency() const { return rows.fieldValue(QStringLiteral("VALUTAKOD")).toInt(); }
};

// The offer editor in the offer list's mode, modally, on the one offer.
void editOffer(OfferEditorUse use, int kod, QWidget* owner) {
    // Declared before the editor and so destroyed after it; the editor works on a pointer into
    // this object.
    EditorSource source(OrderKind::Offer, kod);
    TAjanlatKeszitesForm editor(TCegesDM::Instance(), owner);
    OfferEditorStart::Prepare(editor, use, &source.source, source.currency());
    modalRunner().runModal(editor);
}

// The editor on a stored confirmation or supplier order for its modification, as the order list
// opens it: the partner locked.
void modifyOrder(OrderKind kind, int kod, QWidget* owner) {
    EditorSource source(kind, kod);
    TAjanlatKeszitesForm editor(TCegesDM::Instance(), owner);
    editor.SablonDS = &source.source;
    editor.FromInquiry = editor.FromProductOrderList = false;
    editor.FromOffer = editor.FromWholeList = false;
    editor.SelectCurrency(source.currency());
    // One of the two modes is on, never both. Offers do not come here, as Run sends them to
    // editOffer.
    editor.SetConfirmationMode(kind == OrderKind::Confirmation);
    editor.SetSupplierOrderMode(kind == OrderKind::SupplierOrder);
    editor.StartFromSource = true;
    editor.LockPartnerFields(true);
    editor.PrepareDocument(true);
    modalRunner().runModal(editor);
}

// Any kind but Confirmation gives SupplierOrders, so offers have to be branched off before the
// call, as Run does for voiding and modifying.
OrderListMode listMode(OrderKind kind) {
    return kind == OrderKind::Confirmation ? OrderListMode::Confirmations : OrderListMode::SupplierOrders;
}

class OrderDocumentHandler : public IDocumentKindHandler {
public:
    explicit OrderDocumentHandler(OrderKind kind)
        : m_kind(kind) {}

    // Viewing, printing, voiding and modifying are open to each kind; the follow-on documents
    // belong to one kind each. Run does not repeat this test, so an action should reach it only
    // where this gives true.
    bool Offers(DocumentAction action) const override {
        switch (action) {
        case DocumentAction::View:
        case DocumentAction::Print:
        case DocumentAction::Void:
        case DocumentAction::Modify:
            return true;
        case DocumentAction::ConfirmationFromOffer:
            return m_kind == OrderKind::Offer;
        case DocumentAction::InvoiceFromConfirmation:
            return m_kind == OrderKind::Confirmation;
        case DocumentAction::IncomingInvoiceFromOrder:
            return m_kind == OrderKind::SupplierOrder;
        default:
            return false;
        }
    }

    bool Run(DocumentAction action, const DocumentRow& row, const DocumentActionContext& context) override {
        // The caller's list may be older than the database. A document deleted since then ends
        // here, before any check or window.
        const bool exists =
            company()
                .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE kod = ?").arg(OrderHeaderTable(m_kind)),
                        {row.code})
                .toInt() > 0;
        if (!exists)
            return false;
        switch (action) {
        case DocumentAction::Void:
            if (m_kind == OrderKind::Offer)
                OfferVoiding(company()).VoidOffer(storedOffer(row.code));
            else
                OrderListActions::Void(listMode(m_kind), row.code);
            return true;
        case DocumentAction::Modify:
            if (m_kind == OrderKind::Offer) {
                // The offer is read again for the check, so a confirmation made since the caller
                // listed it still brings up the question. A refusal leaves the offer as it is and
                // Run still gives true.
                if (OfferSourceChecks(company()).CanEditFrom(storedOffer(row.code), true,
                                                             confirmedOfferQuestion()))
                    editOffer(OfferEditorUse::Modify, row.code, context.owner);
            } else if (OrderListActions::CanModify(listMode(m_kind), row.code)) {
                modifyOrder(m_kind, row.code, context.owner);
            }
            return true;
        case DocumentAction::ConfirmationFromOffer:
            return confirmationFromOffer(row.code, context.owner);
        case DocumentAction::InvoiceFromConfirmation:
            // The order list's own right for its invoicing, whoever the caller is.
            if (!StockHasRight(QStringLiteral("VISSZAIGAZOLAS_SZAMLA_KIALLITAS"))) {
                ShowNoRightMessage();
                return true;
            }
            InvoiceFromOrders({row.code}, false, context.owner, context.documentsChanged);
            return true;
        case DocumentAction::IncomingInvoiceFromOrder:
            IncomingInvoiceFromSupplierOrders({row.code}, false, context.documentsChanged);
            return true;
        // View and Print both leave the switch here. Print returns from its own block below, so
        // the code after that block serves the view.
        default:
            break;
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
        // With 5, 8 and 9 listed and 8 chosen, the view gets all three. If 8 is not among the
        // listed codes, it gets 8 alone.
        if (m_kind == OrderKind::Confirmation && context.listedConfirmationCodes.contains(row.code))
            codes = context.listedConfirmationCodes;
        else
            codes = {row.code};
        SqlDataSet orders(QStringLiteral("MegrendelesFejlec"), &company());
        orders.setSql(viewedOrdersSql(m_kind));
        orders.setParam(QStringLiteral("kodok"), intArray(codes));
        orders.open();
        // The rows come in the order of KOD, not in that of the caller's list, so the chosen
        // document has to be looked up before the view opens.
        orders.locate(QStringLiteral("KOD"), {row.code});
        TMegrendelesKivetitForm view(context.owner);
        // The view borrows the local data set, which is declared before it and therefore outlives
        // it.
        view.FejlecDS = &orders;
        view.ConfirmationMode = m_kind == OrderKind::Confirmation;
        view.SupplierOrderMode = m_kind == OrderKind::SupplierOrder;
        view.Run();
        return true;
    }

private:
    // An offer voided or confirmed since the caller listed it is not a source any more.
    static bool confirmationFromOffer(int kod, QWidget* owner) {
        const OfferRow offer = storedOffer(kod);
        // The user is told here, so the request counts as dealt with.
        if (offer.voided) {
            ShowWarning(Msg::MSG_RONTOTTAT_NEM);
            return true;
        }
        // Gives false without a message, the same answer as for a deleted document; telling the
        // user is left to the caller.
        if (offer.confirmation != 0)
            return false;
        if (OfferSourceChecks(company()).CanMakeConfirmation(offer, false, {}, QDate::currentDate()))
            editOffer(OfferEditorUse::ConfirmationFromOffer, kod, owner);
        return true;
    }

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
    // Each kind gets its own handler, since the kind is fixed at construction. A further kind
    // needs a row in the table above and its cases in Offers and Run.
    for (const auto& k : kinds)
        DocumentActions().Register(k.document, std::make_shared<OrderDocumentHandler>(k.order));
}

} // namespace cv
