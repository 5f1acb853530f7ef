// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/CrmTargets.h"

#include "common/ActionRegistry.h"
#include "common/MainWindowServices.h"
#include "crm/rights/TBCsopEngedelyForm.h"
#include "crm/rights/TfrmCrmRights.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "customers/list/TUgyfelForm.h"

namespace cv {

namespace {

QWidget* mainWindow() {
    IMainWindowServices* services = MainWindowServices();
    return services ? services->MainWindow() : nullptr;
}

CustomerSheetResult runSheet(const CustomerSheetRequest& request) {
    Tcrm_ugyfelszerk& sheet = CustomerDataSheet();
    sheet.CustomerCode = request.customerCode;
    sheet.OpenedFromDocument = request.fromDocument;
    sheet.SavedCustomerCode = 0;
    sheet.SavedCustomerName.clear();
    sheet.setEnabled(true);
    const int result = sheet.Run();
    CustomerSheetResult out;
    out.accepted = result == QDialog::Accepted;
    out.listChanged = sheet.CustomerListChanged || sheet.ContractsChanged;
    out.savedCode = sheet.SavedCustomerCode;
    out.savedName = sheet.SavedCustomerName;
    return out;
}

} // namespace

void RegisterCrmTargets() {
    ActionTargetRegistry& targets = ActionTargets();

    ActionTarget rights;
    rights.run = [](const ActionUse&) {
        TfrmCrmRights window(mainWindow());
        window.Run();
    };
    targets.registerTarget(QStringLiteral("actCrmAdatbizt"), std::move(rights));

    ActionTarget groups;
    groups.run = [](const ActionUse&) {
        TBCsopEngedelyForm window(mainWindow());
        window.Run();
    };
    targets.registerTarget(QStringLiteral("ActBCsopEngedely"), std::move(groups));

    TUgyfelForm::CustomerDataSheet() = runSheet;
}

} // namespace cv
