// SPDX-License-Identifier: LicenseRef-Corvantis
// Puts the offer editor into the mode of an offer list's row action, with the list as its source:
// modifying the selected offer (customer, warehouse and identifier locked), a new offer from its data,
// or a customer order confirmation from the selected offer or from every listed offer.
#pragma once

namespace cv {

class DataSource;
class TAjanlatKeszitesForm;

enum class OfferEditorUse { Modify, Copy, ConfirmationFromOffer, ConfirmationFromList };

class OfferEditorStart {
public:
    // Sets the editor's mode and source flags and fills the document; `currency` is the offer's
    // VALUTAKOD (0: the base currency).
    static void Prepare(TAjanlatKeszitesForm& editor, OfferEditorUse use, DataSource* list, int currency);
};

} // namespace cv
