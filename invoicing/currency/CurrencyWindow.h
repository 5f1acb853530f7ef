// SPDX-License-Identifier: LicenseRef-Corvantis
// The currency window the document windows share before a new document: made on first use on the
// company connection as a child of the main window, and kept. Several currencies are in use when the
// currency table holds more than one; otherwise a new document is in the base currency without the
// window.
#pragma once

namespace cv {

class TValutaValasztForm;

TValutaValasztForm& SharedCurrencyWindow();
bool SeveralCurrenciesInUse();

} // namespace cv
