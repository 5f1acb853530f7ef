// SPDX-License-Identifier: LicenseRef-Corvantis
// The value sets of the settings window's choice settings: the stored Hungarian texts in the order of
// the combo's items, with the settings store's converters to and from the current language.
#pragma once

#include "settings/frame/SettingsBinding.h"

namespace cv::choices {

ChoiceSet Valuation();     // stock valuation
ChoiceSet CostBasis();     // purchase price offered at stock receipt (all four)
ChoiceSet DateBasis();     // date offered
ChoiceSet StockScope();    // product browse scope
ChoiceSet UnitPriceKind(); // delivery-note unit price
ChoiceSet PagePrintMode(); // top note pages
ChoiceSet DueDateBasis();  // due-date basis
ChoiceSet Merging();       // "Nem", "Rákérdez", "Igen"
ChoiceSet LogoPosition();
ChoiceSet OrderDateBasis(); // invoicing order of confirmations
ChoiceSet ListOpenMode();
ChoiceSet InvoiceFieldOffer();
ChoiceSet PeriodOffer();

} // namespace cv::choices
