// SPDX-License-Identifier: LicenseRef-Corvantis
// How the customer windows and the document editors reach the CRM customer data sheet, which a higher
// folder installs: the request (the customer, 0 for a new one, and whether a document editor asks)
// and what came of it. Without the sheet a new customer is recorded in the customer editor and an
// existing one cannot be modified.
#pragma once

#include <QString>
#include <functional>

namespace cv {

struct CustomerSheetRequest {
    int customerCode = 0;
    // A document or inquiry editor asks for a new customer: the sheet leaves out its pages of
    // documents, inquiries, contracts and the ledger link.
    bool fromDocument = false;
};

struct CustomerSheetResult {
    bool accepted = false;    // closed with OK
    bool listChanged = false; // something was saved: the customer lists refresh themselves
    int savedCode = 0;        // the customer the last save wrote (a new customer's code)
    QString savedName;
};

using CustomerSheetFunction = std::function<CustomerSheetResult(const CustomerSheetRequest&)>;

} // namespace cv
