// SPDX-License-Identifier: LicenseRef-Corvantis
// The support fee of one program a customer uses: 48 % of the program's unit price, raised by the
// companies or persons of its variant (by program type), by the number of machines, divided for a
// quarterly or half-yearly support and lowered by the customer's discount. A variant that is not a
// number, or a payroll head count that is not a multiple of 25, flags the row with a remark.
#pragma once

#include <QString>

namespace cv {

struct SupportFeeInput {
    double unitPrice = 0;
    QString variant; // the number of companies or persons (" céges" removed), "EGYCÉGES" or other text
    int machines = 1;
    int programType = -1; // 0 multi-company, 1 per company, 2 payroll by persons; -1 none
    QString version;      // "negyedév", "félév" or any other support period
    double discount = 0;  // percent
};

struct SupportFee {
    double fee = 0;
    bool error = false;
    QString remark;
};

SupportFee CalcSupportFee(const SupportFeeInput& input);

} // namespace cv
