// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's actions of the cash-register receipts: the receipt editor (PenztargepMeghiv), the
// receipt list (PenztargepLekerd) and the cash-register link (PenztargepBeallitMeghiv); and the shell's
// hooks of the link (set up after a company was entered, the receipt in progress at the end, closing).
#pragma once

namespace cv {

void RegisterReceiptTargets();
// After a company was entered: when the cash-register driver is registered and the workstation's
// register is active, the link and status windows are created (once), and a link created now
// connects.
void SetUpCashRegisterLink();

} // namespace cv
