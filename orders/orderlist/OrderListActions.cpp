// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/OrderListActions.h"

#include "orders/orderlist/OrderEditing.h"
#include "orders/orderlist/OrderStateChanges.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "platform/MessageService.h"

namespace cv {

namespace {

// Leads the user through the dialogs that come before an order is voided or opened for
// modification. Both paths read the order anew, show a refusal if there is one, ask for
// confirmation where needed and then deal with a hidden warehouse. A refusal or an answer other
// than yes ends the path with false.
bool refused(const QString& refusal) {
    if (refusal.isEmpty())
        return false;
    ShowWarning(MessageText(refusal));
    return true;
}

} // namespace

bool OrderListActions::ReactivateHiddenWarehouse(int warehouse) {
    // A warehouse that is not hidden passes without a question.
    if (!OrderStateChanges::WarehouseHidden(warehouse))
        return true;
    if (AskQuestion(MessageText(
            OrderListText("msgRaktarRejtett",
                          QStringLiteral("A kiválasztott bizonylaton szereplő raktárat időközben rejtett "
                                         "állapotúvá állította. Kéri a raktár aktiválását?")))) != mrYes)
        return false;
    OrderStateChanges::ShowWarehouse(warehouse);
    return true;
}

bool OrderListActions::Void(OrderListMode mode, int kod) {
    const bool confirmation = mode == OrderListMode::Confirmations;
    OrderStateChanges changes(mode);
    const OrderState order = changes.Read(kod);
    if (refused(changes.VoidRefusal(order)))
        return false;
    const QString question =
        confirmation ? OrderListText("msgVisszaigRontKerdes",
                                     QStringLiteral("Biztosan rontja a %s. számú visszaigazolást?"))
                     : OrderListText("msgMegrendRontKerdes",
                                     QStringLiteral("Biztosan rontja a %s. számú megrendelést?"));
    // The text is copied first because replace() changes the string in place and the question is
    // const.
    if (AskQuestionWithCaption(
            MessageText(QString(question).replace(QStringLiteral("%s"), QString::number(kod))),
            Msg::MSG_FIGYELEM.text()) != mrYes)
        return false;
    // Asked after the void is confirmed, so declining the void leaves the warehouse hidden.
    if (!ReactivateHiddenWarehouse(order.warehouse))
        return false;
    try {
        changes.Void(kod);
    } catch (const EOrderStateRefused& refusal) {
        // A refusal raised during the void is shown with its own text; other failures get the
        // general sentence below.
        ShowWarning(refusal.messageText());
        return false;
    } catch (const std::exception& e) {
        // The returned text is not used: the user reads the fixed sentence, not the exception's.
        LoggedUserMessageText(e);
        ShowWarning(MessageText(
            confirmation ? OrderListText("msgVisszaigRontasHiba",
                                         QStringLiteral("A visszaigazolás rontása közben hiba lépett fel."))
                         : OrderListText("msgMegrendRontasHiba",
                                         QStringLiteral("A megrendelés rontása közben hiba lépett fel."))));
        return false;
    }
    return true;
}

bool OrderListActions::CanModify(OrderListMode mode, int kod) {
    const OrderState order = OrderStateChanges(mode).Read(kod);
    if (!order.found) {
        // The helper is called for its warning alone; the text is never empty here, so its result
        // needs no check.
        refused(OrderListText("msgTetelNemTalalhato", QStringLiteral("A tétel nem található!")));
        return false;
    }
    if (refused(OrderEditing::ModifyRefusal(order)))
        return false;
    // The conditions are tested from left to right, so the question appears only for a
    // confirmation with a supplier order.
    if (mode == OrderListMode::Confirmations && order.supplierOrder != 0 &&
        AskQuestionWithCaption(MessageText(OrderEditing::LinkedSupplierOrderQuestion()),
                               Msg::MSG_FIGYELEM.text()) != mrYes)
        return false;
    // Comes last, so that no warehouse is reactivated for an order that was refused or declined.
    return ReactivateHiddenWarehouse(order.warehouse);
}

} // namespace cv
