// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's actions of the statistics and tax reports: the per-product sales and purchases
// (TermekenkentiEladasok, BejovoTermekenkentiEladasok) and the customer and supplier turnover
// (VevoForgLekerdMeghiv, SzallitoForgLekerdMeghiv), each pair one list window in two modes; and the
// invoice drill-down that windows of other folders open through the common entry.
#pragma once

namespace cv {

void RegisterReportTargets();

} // namespace cv
