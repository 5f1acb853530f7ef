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
#include "reports/products/Ttermekenkentlekerdform.h"
#include "reports/products/Ttermekenkentszuresform.h"
#include "reports/turnover/TVevoForgLekerdForm.h"
#include "reports/turnover/TVevoForgSzuresForm.h"

#include <QPointer>

namespace cv {

namespace {

QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

// The default document date in the invoice-date pair, or in the fulfilment pair when the company
// offers the fulfilment date.
template <class Filter> void proposeDate(Filter& f, bool incoming) {
    const QDate today = GetDefaultDocumentDate();
    const QString offered = ReadCompanySetting(incoming ? QStringLiteral("Bejovo Datum felajanlas")
                                                        : QStringLiteral("Datum felajanlas"),
                                               QStringLiteral("Számla kelte"));
    if (offered != QLatin1String("Számla kelte"))
        f.TeljesitesTol = f.TeljesitesIg = today;
    else
        f.KeltTol = f.KeltIg = today;
}

void registerProductList(const char* action, bool incoming) {
    ActionTarget target;
    target.windowName = QStringLiteral("Ttermekenkentlekerdform");
    target.create = []() -> QWidget* {
        return new Ttermekenkentlekerdform(TCegesDM::Instance(), mainWindow());
    };
    target.everyUse = [incoming](QWidget* w, const ActionUse&) {
        static_cast<Ttermekenkentlekerdform*>(w)->SetIncomingMode(incoming);
        return true;
    };
    target.prepare = [incoming](QWidget* w, const ActionUse&) {
        auto* form = static_cast<Ttermekenkentlekerdform*>(w);
        form->InitList();
        proposeDate(form->Szures->Szuro, incoming);
        form->SetFiltered(true);
    };
    target.saveListState = [](QWidget* w) { static_cast<Ttermekenkentlekerdform*>(w)->SaveListState(); };
    target.restoreListState = [](QWidget* w) {
        static_cast<Ttermekenkentlekerdform*>(w)->RestoreListState();
    };
    ActionTargets().registerTarget(QString::fromLatin1(action), std::move(target));
}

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
    static QPointer<TTermekenkentSzamlakForm> window;
    if (!window)
        window = new TTermekenkentSzamlakForm(TCegesDM::Instance(), mainWindow() ? mainWindow() : owner);
    KeptInvoiceList kept;
    window->Mode = caller == CustomerInvoicesCaller::InvoiceCustomer ? DrillDownMode::InvoiceCustomer
                                                                     : DrillDownMode::CustomerRecord;
    window->CustomerMode = true;
    window->TurnoverFilter = nullptr;
    window->CallerDescription.clear();
    window->CallerName = name;
    window->SortField = QStringLiteral("szamlaszam");
    {
        WaitCursor wait;
        window->RunQuery(customer);
    }
    window->Run();
}

} // namespace

void RegisterReportTargets() {
    registerProductList("TermekenkentiEladasok", false);
    registerProductList("BejovoTermekenkentiEladasok", true);
    registerTurnoverList("VevoForgLekerdMeghiv", false);
    registerTurnoverList("SzallitoForgLekerdMeghiv", true);
    SetCustomerInvoicesViewer(showCustomerInvoices);
}

} // namespace cv
