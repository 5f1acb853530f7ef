// SPDX-License-Identifier: LicenseRef-Corvantis
// An invoice made from the selected offer of the offer list: a customer order confirmation is made
// from the offer and saved without its confirmation dialog, then the invoice window opens on that
// confirmation as on any other, the offer named in its top text. Nothing opens when the offer cannot
// become a confirmation or the confirmation was not saved.
#pragma once

namespace cv {

class TAjanlatLekerdForm;
class TSzamlaKeszitesForm;

// The invoice window, or nullptr.
TSzamlaKeszitesForm* InvoiceFromOffer(TAjanlatLekerdForm& list);

} // namespace cv
