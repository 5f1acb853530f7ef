// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/ProductTargets.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "products/codelists/TTorzsForm.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/list/TArlistaNyomtForm.h"
#include "products/list/TAruForm.h"
#include "products/list/TAruSzuresForm.h"
#include "products/production/TGyartasiBizoForm.h"
#include "products/production/TGyartasiBizonylatLekerdForm.h"

#include <QAction>

namespace cv::products {

namespace {

// Connects named actions of the main window to the product windows they open. Targets with a run
// function do the whole job themselves, while the others give a window name, a function that
// creates the window and one that sets it up. The functions are only stored at registration and
// run later, so they must not refer to locals of RegisterProductTargets. The main window is looked
// up at the time of use and may be null, which leaves a new window without a parent.
QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

} // namespace

void RegisterProductTargets() {
    ActionTargetRegistry& targets = ActionTargets();

    // A new product in the one product editor; closing it clears the main window's busy state.
    ActionTarget newProduct;
    // The editor outlives this call, so each field is set again before Run; otherwise a product id
    // or browse left by an earlier use would carry over.
    newProduct.run = [](const ActionUse&) {
        TAruSzerkesztesForm& editor = ProductEditor();
        editor.ProductId = 0;
        editor.OpenedForSingleProduct = true;
        editor.ReleasesGroupsOnClose = true;
        editor.ProductBrowse = nullptr;
        editor.Run();
    };
    targets.registerTarget(QStringLiteral("ActUjtermek"), std::move(newProduct));

    ActionTarget list;
    list.windowName = QStringLiteral("TAruForm");
    list.create = []() -> QWidget* { return new TAruForm(); };
    // The cast is unchecked, so create must go on making a TAruForm; the same pairing holds for
    // the other windows here.
    list.prepare = [](QWidget* window, const ActionUse&) { static_cast<TAruForm*>(window)->InitList(); };
    targets.registerTarget(QStringLiteral("AruMeghiv"), std::move(list));

    ActionTarget priceList;
    priceList.windowName = QStringLiteral("TArlistaNyomtForm");
    priceList.create = []() -> QWidget* { return new TArlistaNyomtForm(); };
    priceList.prepare = [](QWidget* window, const ActionUse&) {
        auto* form = static_cast<TArlistaNyomtForm*>(window);
        // The filter is not made here but obtained by reference, so it gets its caller, options
        // and a reset before the list is initialised and queried. RunQuery stays last, after the
        // form has been marked as unfiltered.
        TAruSzuresForm& filter = ProductFilter();
        filter.CallerId = QStringLiteral("ArlistaNyomt");
        filter.Configure(true, false, false, true, true);
        filter.ResetFilter();
        form->SetFiltered(false);
        form->InitList();
        form->RunQuery();
    };
    targets.registerTarget(QStringLiteral("ActArlistaKeszitese"), std::move(priceList));

    ActionTarget accounts;
    accounts.windowName = QStringLiteral("TTorzsForm");
    accounts.create = []() -> QWidget* { return new TTorzsForm(mainWindow()); };
    accounts.everyUse = [](QWidget* window, const ActionUse& use) {
        auto* form = static_cast<TTorzsForm*>(window);
        // Menu captions mark their shortcut letter with an ampersand, which a title bar would
        // show: "&Accounts" becomes "Accounts". Without an action the form keeps the title it has.
        if (use.action)
            form->setWindowTitle(use.action->text().remove(QLatin1Char('&')));
        form->SetKeyColumn(QStringLiteral("FOKSZAM"));
        form->SetTableName(QStringLiteral("SZAMLATUKOR"));
        return true;
    };
    accounts.freeAfterUse = true;
    targets.registerTarget(QStringLiteral("actFokonyviSzamok"), std::move(accounts));

    // A new production or dismantling document: the editor made for the one use, freed after it.
    for (const auto& [name, kind] : {std::pair{"actUjGyartas", ProductionKind::Production},
                                     std::pair{"actUjSzetszereles", ProductionKind::Dismantling}}) {
        ActionTarget document;
        // The kind is captured by value because the loop variable is gone by the time the action
        // runs.
        document.run = [kind](const ActionUse&) {
            // The editor lives on the stack and is destroyed when the function returns, so nothing
            // may keep a pointer to it after Run.
            TGyartasiBizoForm editor(mainWindow());
            editor.Kind = kind;
            editor.ViewId = 0;
            editor.Run();
        };
        targets.registerTarget(QString::fromLatin1(name), std::move(document));
    }

    ActionTarget productionList;
    productionList.windowName = QStringLiteral("TGyartasiBizonylatLekerdForm");
    productionList.create = []() -> QWidget* { return new TGyartasiBizonylatLekerdForm(); };
    productionList.prepare = [](QWidget* window, const ActionUse&) {
        static_cast<TGyartasiBizonylatLekerdForm*>(window)->InitList();
    };
    targets.registerTarget(QStringLiteral("actGyartasibizonylatok"), std::move(productionList));
}

} // namespace cv::products
