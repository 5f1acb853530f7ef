// SPDX-License-Identifier: LicenseRef-Corvantis
#include "customers/programs/SupportFee.h"

#include "common/Messages.h"

namespace cv {

// Takes 48 % of the unit price as the base, then applies the variant, the machines, the period and
// the discount in turn. Unusual input still gives a fee, and the remarks add up.
SupportFee CalcSupportFee(const SupportFeeInput& in) {
    SupportFee r;
    const double p = in.unitPrice;
    double s = p * 0.48;
    bool isNumber = false;
    int n = in.variant.trimmed().toInt(&isNumber);
    if (!isNumber) {
        r.error = true;
        r.remark += Msg::msgValtozatNemSzam.text();
        n = in.variant.trimmed().toUpper() == QStringLiteral("EGYCÉGES") ? 1 : 0;
    }
    if (in.programType == 2 && n % 25 != 0) {
        r.error = true;
        r.remark += Msg::msgBerLetszamNemOszthato25.text();
    }
    switch (in.programType) {
    case 1:
        if (n != 1)
            s = p * 0.48 + p * 0.48 * 0.7 * (n - 1);
        break;
    case 0:
        // Companies 2 to 15 add 8 % each, later ones 1 %: 20 companies give 1 + 1.12 + 0.05 = 2.17
        // times the base.
        if (n != 1)
            s = n <= 15 ? s + s * 0.08 * (n - 1) : s + s * 0.08 * 14 + s * 0.01 * (n - 15);
        break;
    // The first 25 persons are included; 200 persons give 1 + 0.9 + 0.6 = 2.5 times the base.
    case 2:
        if (n > 25 && n <= 100)
            s = s + s * 0.012 * (n - 25);
        else if (n > 100)
            s = s + s * 0.012 * 75 + s * 0.006 * (n - 100);
        break;
    default:
        break;
    }
    if (in.machines != 1)
        s = s * (1 + 0.1 * in.machines);
    if (in.version == QStringLiteral("negyedév"))
        s /= 4;
    else if (in.version == QStringLiteral("félév"))
        s /= 2;
    r.fee = (100 - in.discount) * s / 100;
    return r;
}

} // namespace cv
