// SPDX-License-Identifier: LicenseRef-Corvantis
// The support-fee accrual: the invoiced support fees whose service period runs across a cutoff date,
// each net amount divided in proportion to days into the part up to the cutoff and the part after it.
// The part up to the cutoff counts the days from the period's start to the cutoff, at least none and
// at most the whole period; the part after it is the rest of the net amount, so the two always add up
// to the net amount.
#pragma once

#include "common/ListFilters.h"
#include "customers/list/CustomerListQuery.h"

#include <QDate>

namespace cv {

struct AccrualFilter {
    QDate InvoiceFrom, InvoiceTo, PerformanceFrom, PerformanceTo;
    QDate Cutoff; // required
    QString CustomerText;
    int CustomerCode = 0; // chosen in the browser, while the text is still its name
    QString ProductName;
    int ProductId = 0; // chosen in the browser
    TSzuresCsoportArray CustomerGroups, ProductGroups;
    TSzuresCsoportList PaymentModes, InvoiceTypes, Departments, DepartmentNumbers, WorkNumbers;
    // 0 all invoices, 1 settled, 2 outstanding, 3 overdue outstanding, 4 late payment, 5 late settlement
    int Settlement = 0;
    bool Filtered = false;
    // The reset filter: no criterion, the cutoff 30 June of the current year.
    void Reset();
};

ComposedQuery BuildAccrualQuery(const AccrualFilter& filter, const QString& orderField);
// The fields the list may order by (its non-calculated columns).
const QStringList& AccrualColumns();

} // namespace cv
