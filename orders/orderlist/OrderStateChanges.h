// SPDX-License-Identifier: LicenseRef-Corvantis
// The state changes of an order of the order list, each one transaction on the company connection
// with the per-warehouse order figures (RAKKESZM) changed with it, and its event written after the
// commit: activating and inactivating a supplier order (its items move between ordered and
// incoming), the batch activation with one date, closing a supplier order of services (its items
// leave the incoming figure), closing a confirmation by the number of the invoice that settled it
// (its reservations are released), and voiding either kind (its figures are taken back and the
// offers or confirmations it was made from are released). The checks read the order from the
// database, because the list row may be stale; a refusal is the sentence the user reads. Each change
// holds the order's header from its first statement and checks the order again as it finds it then,
// so that of two workstations changing one order the second works on what the first left.
#pragma once

#include "orders/orderlist/OrderListQuery.h"
#include "platform/Errors.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace cv {

class DbConnection;

// A state change refused inside its transaction: another workstation changed the order after the
// window's checks. The sentence is the one those checks give now.
class EOrderStateRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EOrderStateRefused"; }
};

// An order's state as the state changes read it from its header.
struct OrderState {
    bool found = false;
    int kod = 0;
    QString identifier; // AZONOSITO/EVSZAM
    bool voided = false;
    int carriedOver = 0; // ATVEZETVE
    QString invoiceNumber;
    int documentNumber = 0;
    bool closed = false; // supplier orders: LEZART
    QDate activation;    // supplier orders; null when inactive
    QDate issued;        // KKELT or KELT
    QDate deadline;      // SZALLITAS
    int warehouse = 0;
    int supplierOrder = 0; // confirmations: MEGRENDELES
};

class OrderStateChanges {
public:
    explicit OrderStateChanges(OrderListMode mode);

    OrderState Read(int kod) const;

    // The activation date of the dialog, for one order: free (the company setting) or bounded by
    // the order's issue date and deadline; the proposal and the bounds.
    struct DateChoice {
        QDate proposed;
        QDate minimum; // null: unbounded
        QDate maximum;
    };
    static bool ActivationDateFree();
    static DateChoice ActivationDateChoice(const OrderState& order, const QDate& today);
    // A batch date brought into one order's own range.
    static QDate BatchDateFor(const QDate& chosen, const QDate& issued, const QDate& deadline);

    // Refusal sentence, empty when the change may go on.
    QString ActivationRefusal(const OrderState& order, const QDate& date) const;
    // Activates (a valid date) or inactivates (a null date) the supplier order. This and the other
    // changes raise EOrderStateRefused when the order no longer allows them.
    void SetActivation(int kod, const QDate& date);
    // Activates every listed order that is live, not carried over and inactive; gives their number.
    int ActivateAll(const QList<int>& kods, const QDate& chosen);

    // Every item of the supplier order is a service (an order without items counts as one).
    bool IsServiceOnly(int kod) const;
    QString SupplierOrderClosingRefusal(const OrderState& order) const;
    void CloseSupplierOrder(int kod);

    QString ConfirmationClosingRefusal(const OrderState& order, const QString& invoiceNumber) const;
    void CloseConfirmation(int kod, const QString& invoiceNumber);

    // The supplier orders of a list that one stock receipt takes over: the first rule they break, the
    // inactive ones with the bounds of one activation date for all, and those holding services.
    struct ReceiptListCheck {
        QString refusal;           // voided, taken over, several suppliers or warehouses; empty when none
        QList<int> inactive;       // in list order
        QDate latestInactiveIssue; // a date for all of them is not before this ...
        QDate earliestInactiveDeadline; // ... nor after this
        QStringList serviceOrders;      // identifiers of the orders with service items
        bool goods = false;             // some order holds goods
    };
    ReceiptListCheck CheckReceiptList(const QList<int>& kods) const;

    // The confirmations of a list that one invoice or one delivery note takes over, walked in list
    // order up to the first voided or taken-over one (an invoice or a delivery note was made from it):
    // the first rule broken of voided, taken over, several customers, then several currencies (an
    // invoice) or no goods at all (a delivery note); empty when the list may go on.
    QString ConfirmationListRefusal(const QList<int>& kods, bool deliveryNote) const;
    // Whether an invoice or a delivery note may still be made from the confirmation: the refusal
    // (voided, invoiced or delivered meanwhile), or the question to ask first when the supplier order
    // made from it was neither received nor invoiced by an ordinary incoming invoice.
    struct StillOpenCheck {
        QString refusal;
        QString question;
    };
    StillOpenCheck ConfirmationStillOpen(const OrderState& order) const;
    // A stock receipt is refused for a supplier order that holds services only (it is closed instead).
    QString ReceiptRefusal(const OrderState& order) const;

    QString VoidRefusal(const OrderState& order) const;
    void Void(int kod);

    // The warehouse of the order is hidden (RAKTAR.AKTIV set); ShowWarehouse shows it again.
    static bool WarehouseHidden(int warehouse);
    static void ShowWarehouse(int warehouse);

private:
    struct Item {
        int product = 0;
        int warehouse = 0;
        double quantity = 0;
    };
    QList<Item> items(int kod) const;
    QList<Item> lockedItems(int kod) const;
    // Read with the header held to the end of the transaction: a second workstation changing the
    // order waits here, and then reads what the first one left.
    OrderState lockedRead(DbConnection& c, int kod) const;
    void logEvent(int id, const OrderState& order, const QString& extra = {}) const;

    OrderListMode m_mode;
};

} // namespace cv
