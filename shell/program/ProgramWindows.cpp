// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/program/ProgramWindows.h"

#include "common/CashRegisterSale.h"
#include "core/companies/CompanyAdministrationTargets.h"
#include "crm/CrmTargets.h"
#include "crm/sheet/CustomerSheetSave.h"
#include "customers/CustomerTargets.h"
#include "deliverynotes/DeliveryNoteTargets.h"
#include "invoicelists/InvoiceListTargets.h"
#include "invoicing/InvoicingTargets.h"
#include "orders/OrdersTargets.h"
#include "printing/list/TUgyfelListaNyomtForm.h"
#include "products/ProductTargets.h"
#include "receipts/ReceiptTargets.h"
#include "reports/ReportTargets.h"
#include "settings/SettingsTargets.h"
#include "stock/StockTargets.h"

namespace cv {

// Connects the business folders to the program: it installs the list printer, has the folders
// register their targets, and lends the customer sheet a check on the cash register sale. The
// program's entry calls it once the data module exists and before the main window is constructed.
void RegisterProgramWindows() {
    InstallListPrinter();
    RegisterCompanyAdministrationTargets();
    RegisterCustomerTargets();
    RegisterInvoicingTargets();
    RegisterInvoiceListTargets();
    RegisterSettingsTargets();
    products::RegisterProductTargets();
    RegisterStockTargets();
    RegisterOrdersTargets();
    RegisterDeliveryNoteTargets();
    RegisterCrmTargets();
    RegisterReceiptTargets();
    RegisterReportTargets();
    // The customer data sheet keeps the customer of a receipt being issued from change.
    CustomerSheetSave::CashReceiptInProgress() = [](int customer) {
        // Asked anew at each call, so the answer follows the sale open at that moment, not the one
        // at registration.
        return IsCustomerOnOpenCashRegisterSale(customer);
    };
}

} // namespace cv
