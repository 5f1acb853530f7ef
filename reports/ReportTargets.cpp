// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/ReportTargets.h"

#include "common/ActionRegistry.h"
#include "common/CustomerInvoices.h"
#include "common/DocumentRoutines.h"
#include "common/MainWindowServices.h"
#include "common/SettingsStore.h"
#include "common/WaitCursor.h"
#include "core/datamodule/TCegesDM.h"
#include "reports/ReportLinks.h"
#include "reports/drilldown/TTermekenkentSzamlakForm.h"
#include "reports/intrastat/TIStermekenkentlekerdform.h"
#include "reports/itemised/TfrmTetelesBizLekerd.h"
#include "reports/productfee/TfrmKTKimutatas.h"
#include "reports/productfee/TfrmKTKimutatasSzures.h"
#include "reports/products/TAruAfaValtForm.h"
#include "reports/products/Ttermekenkentlekerdform.h"
#include "reports/products/Ttermekenkentszuresform.h"
#include "reports/singleentry/TOszlopAtvetPandorbolForm.h"
#include "reports/summary/TTermekenkentiOsszesitoLekerdForm.h"
#include "reports/turnover/TVevoForgLekerdForm.h"
#include "reports/turnover/TVevoForgSzuresForm.h"
#include "reports/vat/TAfaEgyenlegForm.h"

#include <QPointer>

// The reports folder's own part of the catalogue (reports/ReportMessages.h).
#define CV_FOLDER_MESSAGES "reports/ReportMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

namespace {

// Ties the report windows to the program's named actions. RegisterReportTargets calls one helper
// per window, and each helper fills an ActionTarget with functions to create the window, set it up
// and keep its list state, then moves it into the registry. Nothing is opened at that point: the
// functions run later, when an action is used. For this reason they capture their flags by value
// and ask for the main window only when they create something. The customer's invoices take
// another way, as a viewer function for other folders.
QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

// The default document date in the invoice-date pair, or in the fulfilment pair when the company
// offers the fulfilment date.
template <class Filter> void proposeDate(Filter& f, bool incoming) {
    // Both ends of the pair get the same day, so the list opens on a single day. The other pair is
    // left as it was.
    const QDate today = GetDefaultDocumentDate();
    // Incoming and outgoing documents have separate settings. The default is the very text
    // compared below, so a company that has set nothing gets the invoice date, and any other text
    // selects the fulfilment date.
    const QString offered = ReadCompanySetting(incoming ? QStringLiteral("Bejovo Datum felajanlas")
                                                        : QStringLiteral("Datum felajanlas"),
                                               QStringLiteral("Számla kelte"));
    if (offered != QLatin1String("Számla kelte"))
        f.TeljesitesTol = f.TeljesitesIg = today;
    else
        f.KeltTol = f.KeltIg = today;
}

// Serves two actions that name the same window and differ only in direction.
void registerProductList(const char* action, bool incoming) {
    ActionTarget target;
    target.windowName = QStringLiteral("Ttermekenkentlekerdform");
    target.create = []() -> QWidget* {
        return new Ttermekenkentlekerdform(TCegesDM::Instance(), mainWindow());
    };
    // The direction is set on every use and not in create, which does not know it; otherwise a
    // window last used for sales could show sales under the purchase action.
    target.everyUse = [incoming](QWidget* w, const ActionUse&) {
        static_cast<Ttermekenkentlekerdform*>(w)->SetIncomingMode(incoming);
        return true;
    };
    target.prepare = [incoming](QWidget* w, const ActionUse&) {
        auto* form = static_cast<Ttermekenkentlekerdform*>(w);
        form->InitList();
        // The dates go into the filter before SetFiltered switches it on, so that the list is
        // filtered by them.
        proposeDate(form->Szures->Szuro, incoming);
        form->SetFiltered(true);
    };
    target.saveListState = [](QWidget* w) { static_cast<Ttermekenkentlekerdform*>(w)->SaveListState(); };
    target.restoreListState = [](QWidget* w) {
        static_cast<Ttermekenkentlekerdform*>(w)->RestoreListState();
    };
    ActionTargets().registerTarget(QString::fromLatin1(action), std::move(target));
}

// Same pattern as the product list, for the turnover window: one window name, two actions, and the
// direction set on each use.
void registerTurnoverList(const char* action, bool incoming) {
    ActionTarget target;
    target.windowName = QStringLiteral("TVevoForgLekerdForm");
    target.create = []() -> QWidget* { return new TVevoForgLekerdForm(TCegesDM::Instance(), mainWindow()); };
    target.everyUse = [incoming](QWidget* w, const ActionUse&) {
        static_cast<TVevoForgLekerdForm*>(w)->SetIncomingMode(incoming);
        return true;
    };
    target.prepare = [incoming](QWidget* w, const ActionUse&) {
        auto* form = static_cast<TVevoForgLekerdForm*>(w);
        form->InitList();
        proposeDate(form->Szures->Szuro, incoming);
        form->SetFiltered(true);
    };
    target.saveListState = [](QWidget* w) { static_cast<TVevoForgLekerdForm*>(w)->SaveListState(); };
    target.restoreListState = [](QWidget* w) { static_cast<TVevoForgLekerdForm*>(w)->RestoreListState(); };
    ActionTargets().registerTarget(QString::fromLatin1(action), std::move(target));
}

// The customer's invoices for the windows of other folders, in a drill-down kept for the session.
void showCustomerInvoices(int customer, const QString& name, CustomerInvoicesCaller caller, QWidget* owner) {
    // Kept between calls and reused. The guarded pointer becomes null when the window is
    // destroyed, for instance together with its parent, and the next call then builds a new one.
    static QPointer<TTermekenkentSzamlakForm> window;
    if (!window)
        window = new TTermekenkentSzamlakForm(TCegesDM::Instance(), mainWindow() ? mainWindow() : owner);
    // Stays alive to the end of the function, so the invoice list gets its state back only after
    // Run has returned.
    KeptInvoiceList kept;
    // Everything the query and the window use is set again on each call, because the reused window
    // still holds the values of the previous customer.
    window->Mode = caller == CustomerInvoicesCaller::InvoiceCustomer ? DrillDownMode::InvoiceCustomer
                                                                     : DrillDownMode::CustomerRecord;
    window->CustomerMode = true;
    window->TurnoverFilter = nullptr;
    window->CallerDescription.clear();
    window->CallerName = name;
    window->SortField = QStringLiteral("szamlaszam");
    {
        // The block ends the wait cursor as soon as the query is done, before the window is run.
        WaitCursor wait;
        window->RunQuery(customer);
    }
    window->Run();
}

// The VAT balance: its filter first; Mégse opens nothing.
void registerVatBalance() {
    ActionTarget target;
    target.windowName = QStringLiteral("TAfaEgyenlegForm");
    target.create = []() -> QWidget* { return new TAfaEgyenlegForm(mainWindow()); };
    // There is no prepare step here: the list is set up and the dates are put back to the default
    // day on every use, so an earlier choice of period is not kept.
    target.everyUse = [](QWidget* w, const ActionUse&) {
        auto* form = static_cast<TAfaEgyenlegForm*>(w);
        form->InitList();
        form->Szures->Szuro.from = form->Szures->Szuro.to = GetDefaultDocumentDate();
        form->LastFilterResult = form->Szures->Run();
        // A result of 2 is the cancelled filter. The function then returns false, which stops the
        // window from opening; any other result lets it open.
        return form->LastFilterResult != 2;
    };
    ActionTargets().registerTarget(QStringLiteral("AfaEgyenlegMeghiv"), std::move(target));
}

// The Intrastat list opens on the current month.
void registerIntrastat(const char* action, bool arrivals) {
    ActionTarget target;
    target.windowName = QStringLiteral("TIStermekenkentlekerdform");
    target.create = []() -> QWidget* {
        return new TIStermekenkentlekerdform(TCegesDM::Instance(), mainWindow());
    };
    // Sales and purchases share this window as well, so the direction is set on each use.
    target.everyUse = [arrivals](QWidget* w, const ActionUse&) {
        static_cast<TIStermekenkentlekerdform*>(w)->SetIncomingMode(arrivals);
        return true;
    };
    target.prepare = [](QWidget* w, const ActionUse&) {
        auto* form = static_cast<TIStermekenkentlekerdform*>(w);
        form->InitList();
        const QDate today = QDate::currentDate();
        // The month number serves as the period kind and the first of the month as the date: on 15
        // May the call gets 1 May and 5.
        const Period month = PeriodForKind(QDate(today.year(), today.month(), 1), today.month());
        form->Szures->Szuro.from = month.from;
        form->Szures->Szuro.to = month.to;
        form->SetFiltered(true);
    };
    target.saveListState = [](QWidget* w) { static_cast<TIStermekenkentlekerdform*>(w)->SaveListState(); };
    target.restoreListState = [](QWidget* w) {
        static_cast<TIStermekenkentlekerdform*>(w)->RestoreListState();
    };
    ActionTargets().registerTarget(QString::fromLatin1(action), std::move(target));
}

// The VAT-rate change of the products, modal and freed after its use.
void registerVatRateChange() {
    ActionTarget target;
    target.windowName = QStringLiteral("TAruAfaValtForm");
    target.create = []() -> QWidget* { return new TAruAfaValtForm(mainWindow()); };
    // The window is not kept, so each use starts with a newly created one, and no list state
    // functions are needed.
    target.freeAfterUse = true;
    ActionTargets().registerTarget(QStringLiteral("actAfakulcsValtozas"), std::move(target));
}

// The product-fee statement opens filtered on the default document date.
void registerProductFeeStatement() {
    ActionTarget target;
    target.windowName = QStringLiteral("TfrmKTKimutatas");
    target.create = []() -> QWidget* { return new TfrmKTKimutatas(TCegesDM::Instance(), mainWindow()); };
    // Switches the filter on again at each use but leaves its criteria alone; the dates are set
    // only in prepare.
    target.everyUse = [](QWidget* w, const ActionUse&) {
        static_cast<TfrmKTKimutatas*>(w)->SetFiltered(true);
        return true;
    };
    target.prepare = [](QWidget* w, const ActionUse&) {
        auto* form = static_cast<TfrmKTKimutatas*>(w);
        form->InitList();
        // From and to are the same day, so the statement first covers one day only.
        form->Szures->Szuro.DatumTol = form->Szures->Szuro.DatumIg = GetDefaultDocumentDate();
        form->SetFiltered(true);
    };
    ActionTargets().registerTarget(QStringLiteral("actKTKimutatas"), std::move(target));
}

// The itemised document list: every use starts from the reset criteria and the proposed dates in its
// filter; Mégse opens nothing.
void registerItemisedList() {
    ActionTarget target;
    target.windowName = QStringLiteral("TfrmTetelesBizLekerd");
    target.create = []() -> QWidget* { return new TfrmTetelesBizLekerd(TCegesDM::Instance(), mainWindow()); };
    // The filter's answer is passed on as it is, so a cancelled filter keeps the window closed.
    target.everyUse = [](QWidget* w, const ActionUse&) {
        return static_cast<TfrmTetelesBizLekerd*>(w)->RunActionFilter();
    };
    ActionTargets().registerTarget(QStringLiteral("actTetelesBizLekerd"), std::move(target));
}

// The per-product summary: the first opening builds the full list.
void registerProductSummary() {
    ActionTarget target;
    target.windowName = QStringLiteral("TTermekenkentiOsszesitoLekerdForm");
    target.create = []() -> QWidget* {
        return new TTermekenkentiOsszesitoLekerdForm(TCegesDM::Instance(), mainWindow());
    };
    // No criteria are set and no filter is switched on, unlike in the other lists that have a
    // prepare step.
    target.prepare = [](QWidget* w, const ActionUse&) {
        static_cast<TTermekenkentiOsszesitoLekerdForm*>(w)->InitList();
    };
    ActionTargets().registerTarget(QStringLiteral("ActTermekenkentiOsszesito"), std::move(target));
}

// The single-entry bookkeeping columns, modal and freed after its use.
void registerSingleEntryColumns() {
    ActionTarget target;
    target.windowName = QStringLiteral("TOszlopAtvetPandorbolForm");
    target.create = []() -> QWidget* { return new TOszlopAtvetPandorbolForm(mainWindow()); };
    target.freeAfterUse = true;
    ActionTargets().registerTarget(QStringLiteral("ActPandorOszlopok"), std::move(target));
}

} // namespace

// Has to run before any of these actions is used. The flag of the paired calls is true for the
// incoming side, meaning purchases, arrivals and suppliers, and false for sales and customers.
void RegisterReportTargets() {
    registerProductSummary();
    registerSingleEntryColumns();
    registerItemisedList();
    registerProductFeeStatement();
    registerVatBalance();
    registerIntrastat("IntrastatLekerdEladas", false);
    registerIntrastat("Intrastatlekerdvetel", true);
    registerVatRateChange();
    registerProductList("TermekenkentiEladasok", false);
    registerProductList("BejovoTermekenkentiEladasok", true);
    registerTurnoverList("VevoForgLekerdMeghiv", false);
    registerTurnoverList("SzallitoForgLekerdMeghiv", true);
    // Hands over the function itself, so other folders can show a customer's invoices without
    // including the report windows.
    SetCustomerInvoicesViewer(showCustomerInvoices);
}

} // namespace cv
