// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/CustomerInvoices.h"

namespace cv {

namespace {

// Holds one callback for the whole program, empty until a viewer is set, so that windows can open
// a customer's invoices without depending on the code that shows them.
CustomerInvoicesViewer& viewer() {
    static CustomerInvoicesViewer v;
    return v;
}

} // namespace

void SetCustomerInvoicesViewer(CustomerInvoicesViewer v) {
    viewer() = std::move(v);
}

bool HasCustomerInvoicesViewer() {
    return bool(viewer());
}

void ShowCustomerInvoices(int customerCode, const QString& customerName, CustomerInvoicesCaller caller,
                          QWidget* owner) {
    if (viewer())
        viewer()(customerCode, customerName, caller, owner);
}

} // namespace cv
