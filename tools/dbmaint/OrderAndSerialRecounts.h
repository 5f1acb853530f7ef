// SPDX-License-Identifier: LicenseRef-Corvantis
// The repair list's recounts beside the stock balances: the stock of each serial number per product
// and warehouse (GYARISZAM) and the quantities open orders tie up per product and warehouse (RAKKESZM:
// reserved, incoming, ordered). Each is set-wise, in one transaction: a cancel or a failure leaves the
// table as it was.
#pragma once

namespace cv::dbmaint {

struct RepairContext;

class OrderAndSerialRecounts {
public:
    // "GyariszamosRakkeszUjraszamitas": false when cancelled or failed (the result text says which).
    static bool GyariszamosRakkeszUjraszamitas(RepairContext& context);
    // "MegrendelesModulRakkeszUjraszamitas": false when cancelled.
    static bool MegrendelesModulRakkeszUjraszamitas(RepairContext& context);
};

} // namespace cv::dbmaint
