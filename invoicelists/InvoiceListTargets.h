// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's invoice lists: "Számlák listája" (SzamlalekerdMeghiv) and "Bejövő számlák
// listája" (BejovoSzamlaLekerdMeghiv) dock one list window, one mode each; the first use of each
// lists the invoices of the default document date, and coming back from the other mode's tab returns
// the mode's earlier list. The outgoing invoices' view and print are registered for the windows that
// only list documents (the CRM customer sheet's documents page). The program registers both at
// start-up.
#pragma once

namespace cv {

void RegisterInvoiceListTargets();

} // namespace cv
