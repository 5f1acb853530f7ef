// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's stock actions: the receipt, issue and transfer editors (BevetMeghiv, KivetMeghiv,
// AtadasMeghiv), the stock-document list (BizonylatUtoMeghiv) and the minimum-stock list
// (ActMinkeszlet), the stock-ledger query (KeszletkonyvelesLekerdMeghiv) and the stock valuation
// (Actkeszletertek). The program registers
// them at start-up.
#pragma once

namespace cv {

void RegisterStockTargets();

} // namespace cv
