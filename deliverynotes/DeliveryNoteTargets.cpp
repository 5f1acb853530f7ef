// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/DeliveryNoteTargets.h"

#include "deliverynotes/actions/DeliveryNoteActions.h"
#include "deliverynotes/editor/TSzallitolevelKeszitesForm.h"
#include "deliverynotes/list/TSzallitolevellekerdform.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/sources/DeliveryNoteSource.h"
#include "orders/orderlist/DeliveryNoteFromOrders.h"
#include "platform/MessageService.h"

namespace cv {

// Hooks the delivery-note windows and actions into the registries that other parts of the program
// call. Nothing opens here: the lambdas are stored and run later, when an action is used, so this
// has to run before the first such use. The menu's editor and list are registered targets, while
// the order list gets a modal editor of its own.
void RegisterDeliveryNoteTargets() {
    ActionTarget editor;
    editor.windowName = QStringLiteral("TSzallitolevelKeszitesForm");
    // The main window is looked up when the editor is created, not at registration. Without main
    // window services the editor has no parent.
    editor.create = []() -> QWidget* {
        IMainWindowServices* main = MainWindowServices();
        return new TSzallitolevelKeszitesForm(TCegesDM::Instance(), main ? main->MainWindow() : nullptr);
    };
    // Clears what ties the editor to an order list before PrepareDocument runs, so a note opened
    // from the menu does not start from earlier order codes. The cast relies on create making this
    // very type.
    editor.everyUse = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TSzallitolevelKeszitesForm*>(window);
        form->FromOrderList = form->FromWholeOrderList = false;
        form->OrderListDS = nullptr;
        form->OrderCodes.clear();
        return form->PrepareDocument();
    };
    ActionTargets().registerTarget(QStringLiteral("SzallitolevelMeghiv"), std::move(editor));

    ActionTarget list;
    list.windowName = QStringLiteral("TSzallitolevellekerdform");
    list.create = []() -> QWidget* {
        IMainWindowServices* services = MainWindowServices();
        return new TSzallitolevellekerdform(services ? services->MainWindow() : nullptr);
    };
    list.prepare = [](QWidget* window, const ActionUse&) {
        static_cast<TSzallitolevellekerdform*>(window)->InitList();
    };
    list.saveListState = [](QWidget* window) {
        static_cast<TSzallitolevellekerdform*>(window)->SaveListState();
    };
    list.restoreListState = [](QWidget* window) {
        static_cast<TSzallitolevellekerdform*>(window)->RestoreListState();
    };
    ActionTargets().registerTarget(QStringLiteral("SzallitolevellekerdMeghiv"), std::move(list));

    // The order list's confirmations become a note in an editor of their own, shown modally.
    SetDeliveryNoteFromOrdersWindow([](const DeliveryNoteFromOrdersRequest& r) {
        IMainWindowServices* main = MainWindowServices();
        // The form lives on the stack until runModal returns, apart from the registered editor,
        // whose fields stay untouched. The request's owner is the parent only when there are no
        // main window services.
        TSzallitolevelKeszitesForm form(TCegesDM::Instance(), main ? main->MainWindow() : r.owner);
        form.OrderCodes = r.codes;
        // Exactly one of the two flags is true: wholeList = false gives FromOrderList. They and
        // the codes must be set before PrepareDocument, and if that returns false no window
        // appears.
        form.FromOrderList = !r.wholeList;
        form.FromWholeOrderList = r.wholeList;
        if (form.PrepareDocument())
            modalRunner().runModal(form);
    });
    // The customer sheet's actions on delivery notes.
    RegisterDeliveryNoteDocumentActions();
    SetDifferenceDeliveryNoteMaker(&TSzallitolevellekerdform::CreateDifferenceDeliveryNote);
}

} // namespace cv
