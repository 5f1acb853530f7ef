// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/StockTargets.h"

#include "stock/ProductionStockLink.h"
#include "stock/documents/Tkeszletkonyvelesform.h"
#include "stock/inventory/TLeltarModulClass.h"
#include "stock/ledger/TKeszletLekerdForm.h"
#include "stock/list/TBizonylatLekerdForm.h"
#include "stock/list/TBizonylatszuresform.h"
#include "stock/minimum/Tminkeszletform.h"
#include "stock/serials/TfrmGyariszamLekerd.h"
#include "stock/valuation/Tkeszletertekszamitasform.h"
#include "stock/warehouse/TRaktarKeszletForm.h"

#include "common/ActionRegistry.h"
#include "common/DocumentRoutines.h"
#include "common/MainWindowServices.h"
#include "common/SettingsStore.h"

#include <QAction>

namespace cv {

namespace {

// Registers one target per stock action: a window name, a function that creates the window and a
// hook that sets its state. The three editor actions share one window name and differ in the
// StockKind their everyUse hook stores, while the lists use a prepare hook that fills or resets
// their criteria. The create functions look up the main window when they run, so it need not exist
// when the targets are registered. The unchecked casts in the hooks rely on the create function of
// the same target having built the window.
QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    // Without installed services the result is null, and the new window is created without a
    // parent.
    return services ? services->MainWindow() : nullptr;
}

// Since the window name is the same for all three kinds, the kind cannot be fixed in create: the
// hook sets it on each use, and the same editor class serves as receipt, issue or transfer.
void registerEditor(const char* action, StockKind kind) {
    ActionTarget target;
    target.windowName = QStringLiteral("Tkeszletkonyvelesform");
    target.create = []() -> QWidget* {
        auto* editor = new Tkeszletkonyvelesform(mainWindow());
        // A new editor for every document session; the window registry makes the next one.
        editor->setAttribute(Qt::WA_DeleteOnClose);
        return editor;
    };
    // The kind is captured by value because the hook outlives this call. Both origin flags are
    // cleared with it, so that an editor that still has one set is treated as opened from the main
    // window's action.
    target.everyUse = [kind](QWidget* window, const ActionUse&) {
        auto* editor = static_cast<Tkeszletkonyvelesform*>(window);
        editor->Tag = int(kind);
        editor->OpenedFromProductList = false;
        editor->OpenedFromOrders = false;
        return true;
    };
    ActionTargets().registerTarget(QString::fromLatin1(action), std::move(target));
}

} // namespace

void RegisterStockTargets() {
    InstallProductionStockServices();
    registerEditor("BevetMeghiv", StockKind::Receipt);
    registerEditor("KivetMeghiv", StockKind::Issue);
    registerEditor("AtadasMeghiv", StockKind::Transfer);

    ActionTarget list;
    list.windowName = QStringLiteral("TBizonylatLekerdForm");
    list.create = []() -> QWidget* { return new TBizonylatLekerdForm(mainWindow()); };
    // A fresh list shows the normal documents of the default document date.
    list.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TBizonylatLekerdForm*>(window);
        // InitList comes first, so the criteria written after it stand whatever InitList has put
        // there.
        form->InitList();
        form->Szures->Criteria.FTipus = 1;
        // One reading of the default date goes into both date criteria, so the two cannot differ.
        form->Szures->Criteria.FDatumTol = form->Szures->Criteria.FDatumIg = GetDefaultDocumentDate();
        form->Szures->LastFullList = false;
    };
    ActionTargets().registerTarget(QStringLiteral("BizonylatUtoMeghiv"), std::move(list));

    ActionTarget minimum;
    minimum.windowName = QStringLiteral("Tminkeszletform");
    minimum.create = []() -> QWidget* { return new Tminkeszletform(mainWindow()); };
    minimum.prepare = [](QWidget* window, const ActionUse&) {
        // Assigning a default-constructed value resets the whole set of criteria at once,
        // including fields added to the struct later.
        static_cast<Tminkeszletform*>(window)->Criteria = MinimumStockCriteria{};
    };
    ActionTargets().registerTarget(QStringLiteral("ActMinkeszlet"), std::move(minimum));

    // The stock ledger opens on the non-voided rows of the default document date.
    ActionTarget ledger;
    ledger.windowName = QStringLiteral("TKeszletLekerdForm");
    ledger.create = []() -> QWidget* { return new TKeszletLekerdForm(mainWindow()); };
    ledger.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TKeszletLekerdForm*>(window);
        form->InitList();
        form->Szures->SetOpeningValues();
    };
    ActionTargets().registerTarget(QStringLiteral("KeszletkonyvelesLekerdMeghiv"), std::move(ledger));

    // The valuation takes the company's method on every opening.
    ActionTarget valuation;
    valuation.windowName = QStringLiteral("Tkeszletertekszamitasform");
    valuation.create = []() -> QWidget* { return new Tkeszletertekszamitasform(mainWindow()); };
    valuation.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<Tkeszletertekszamitasform*>(window);
        // Here the value is set before InitList, so the list can already be built with it. The
        // setting is read inside the hook rather than at registration, and a company without it
        // gets "Nem számol".
        form->Method = ValuationMethodFromSetting(
            ReadCompanySetting(QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol")));
        form->InitList();
    };
    ActionTargets().registerTarget(QStringLiteral("Actkeszletertek"), std::move(valuation));

    // The stock by warehouse opens on the full list of the product filter's reset criteria.
    ActionTarget warehouseStock;
    warehouseStock.windowName = QStringLiteral("TRaktarKeszletForm");
    warehouseStock.create = []() -> QWidget* { return new TRaktarKeszletForm(mainWindow()); };
    warehouseStock.prepare = [](QWidget* window, const ActionUse&) {
        static_cast<TRaktarKeszletForm*>(window)->InitList();
    };
    ActionTargets().registerTarget(QStringLiteral("ActRaktarkeszlet"), std::move(warehouseStock));

    // The serial numbers in stock open on the whole list.
    ActionTarget serials;
    serials.windowName = QStringLiteral("TfrmGyariszamLekerd");
    serials.create = []() -> QWidget* { return new TfrmGyariszamLekerd(mainWindow()); };
    serials.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TfrmGyariszamLekerd*>(window);
        form->InitList();
        form->ResetFilter();
    };
    ActionTargets().registerTarget(QStringLiteral("ActRaktariGyariszamok"), std::move(serials));

    // The targets of TLeltarModulClass are kept in that class and not listed here.
    TLeltarModulClass::RegisterTargets();
}

} // namespace cv
