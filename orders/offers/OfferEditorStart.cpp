// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/offers/OfferEditorStart.h"

#include "common/SessionState.h"
#include "orders/editor/TAjanlatKeszitesForm.h"

namespace cv {

// Copy and Modify differ only in the partner lock; both confirmation uses differ only in
// FromWholeList.
void OfferEditorStart::Prepare(TAjanlatKeszitesForm& editor, OfferEditorUse use, DataSource* list,
                               int currency) {
    const bool confirmation =
        use == OfferEditorUse::ConfirmationFromOffer || use == OfferEditorUse::ConfirmationFromList;
    editor.SetOfferMode(!confirmation);
    editor.SetConfirmationMode(confirmation);
    editor.SetSupplierOrderMode(false);
    editor.SablonDS = list;
    editor.StartFromSource = !confirmation;
    editor.FromOffer = confirmation;
    editor.FromWholeList = use == OfferEditorUse::ConfirmationFromList;
    editor.FromProductOrderList = editor.FromInquiry = false;
    editor.LockPartnerFields(use == OfferEditorUse::Modify);
    // A currency code of 0 or below falls back to the session's base currency.
    editor.SelectCurrency(currency > 0 ? currency : Session().BaseCurrencyCode);
    // Must stay last: PrepareDocument fills the document from the mode, source flags and currency
    // set above.
    editor.PrepareDocument(true);
}

} // namespace cv
