// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's invoice actions: "Számla" (Szamlameghiv, an ordinary outgoing invoice) and
// "Előlegszámla" (ElolegSzamlaMeghiv, an advance invoice) open the invoice window after the right
// check; the program registers them at start-up. The window frees itself when it closes, so the next
// use creates it again.
#pragma once

namespace cv {

void RegisterInvoicingTargets();

} // namespace cv
