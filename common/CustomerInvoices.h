// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoices of one customer, as the windows of other folders offer them (the invoice window's
// customer dialog, the customer editor): the statistics' invoice drill-down installs the viewer;
// until it does, nothing offers it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cv {

// The callers of the customer's invoices (the drill-down's modes).
enum class CustomerInvoicesCaller { CustomerRecord = 2, InvoiceCustomer = 4 };

using CustomerInvoicesViewer = std::function<void(int customerCode, const QString& customerName,
                                                  CustomerInvoicesCaller caller, QWidget* owner)>;

void SetCustomerInvoicesViewer(CustomerInvoicesViewer viewer);
bool HasCustomerInvoicesViewer();
// Shows every outgoing invoice of the customer; does nothing without a viewer.
void ShowCustomerInvoices(int customerCode, const QString& customerName, CustomerInvoicesCaller caller,
                          QWidget* owner);

} // namespace cv
