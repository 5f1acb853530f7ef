// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/orderlist/OrderListTargets.h"

#include "orders/orderlist/TMegrendelesSzuresForm.h"
#include "orders/orderlist/TMegrendeleslekerdform.h"
#include "orders/orderlist/TTermekenkentRendelForm.h"
#include "orders/orderlist/TTermekenkentRendelSzuresForm.h"

#include "common/ActionRegistry.h"
#include "common/DocumentRoutines.h"
#include "common/MainWindowServices.h"

namespace cv {

namespace {

// Registers the order list actions with the main window's action registry, each as a set of
// callbacks that create the window, prepare it and, for the order lists, save and restore its
// state. Both order list actions share one window class and differ in the flag captured here,
// which everyUse passes on as the window's mode. The list per product has a window of its own and
// gets no mode or state callbacks.
void registerList(const char* name, bool confirmations) {
    ActionTarget list;
    list.windowName = QStringLiteral("TMegrendeleslekerdform");
    list.create = []() -> QWidget* {
        // Without main window services the window is created with no parent.
        IMainWindowServices* services = MainWindowServices();
        return new TMegrendeleslekerdform(services ? services->MainWindow() : nullptr);
    };
    // The mode is set here and not in create, because both actions name the same window and an
    // existing one may still be in the other mode.
    list.everyUse = [confirmations](QWidget* window, const ActionUse&) {
        static_cast<TMegrendeleslekerdform*>(window)->SetConfirmationMode(confirmations);
        return true;
    };
    // A mode's first showing lists the live, open orders of the default document date.
    list.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TMegrendeleslekerdform*>(window);
        form->InitList();
        TMegrendelesSzuroadatok& c = form->Szures->Criteria;
        // The same day at both ends makes a range of one day.
        c.IssueDateFrom = c.IssueDateTo = GetDefaultDocumentDate();
        c.IncludeVoided = false;
        c.IncludeClosed = false;
        form->SetFiltered(true);
    };
    list.saveListState = [](QWidget* window) {
        static_cast<TMegrendeleslekerdform*>(window)->SaveListState();
    };
    list.restoreListState = [](QWidget* window) {
        static_cast<TMegrendeleslekerdform*>(window)->RestoreListState();
    };
    ActionTargets().registerTarget(QString::fromLatin1(name), std::move(list));
}

} // namespace

void RegisterOrderListTargets() {
    registerList("VisszaigazolasLekerd", true);
    registerList("MegrendelesLekerd", false);

    // The order items per product open on the live, open confirmations of the default document date.
    ActionTarget perProduct;
    perProduct.windowName = QStringLiteral("TTermekenkentRendelForm");
    perProduct.create = []() -> QWidget* {
        IMainWindowServices* services = MainWindowServices();
        return new TTermekenkentRendelForm(services ? services->MainWindow() : nullptr);
    };
    perProduct.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TTermekenkentRendelForm*>(window);
        form->InitList();
        ProductOrderCriteria& c = form->Szures->Criteria;
        // The filter is filled in after InitList and before the form is marked as filtered, as in
        // the order lists.
        c.IssueDateFrom = c.IssueDateTo = GetDefaultDocumentDate();
        c.IncludeVoided = false;
        c.IncludeClosed = false;
        c.IncludeSupplierOrders = false;
        form->Filtered = true;
    };
    ActionTargets().registerTarget(QStringLiteral("TermekenkentRendelLEkerd"), std::move(perProduct));
}

} // namespace cv
