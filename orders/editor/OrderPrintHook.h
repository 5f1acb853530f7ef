// SPDX-License-Identifier: LicenseRef-Corvantis
// The print of a saved offer or order from the editor. The offer and order print module installs
// the printer when the program starts; until it is installed the editor prints nothing and its
// confirmation keeps the print and PDF choices disabled.
#pragma once

#include "orders/OrderKind.h"

#include <functional>

namespace cv {

struct OrderPrintRequest {
    OrderKind kind = OrderKind::Offer;
    int code = 0;   // KOD of the saved document
    int copies = 1; // 0: no paper copy
    bool pdf = false;
};

// Prints or makes the PDF of the saved document, from the editor.
std::function<void(const OrderPrintRequest&)>& OrderDocumentPrinter();

struct OrderDocument;
// Shows the editor's document as it stands, not yet saved, in the print preview (which cannot print
// it: only a saved document is printed).
std::function<void(const OrderDocument&)>& OrderDocumentPreviewer();

} // namespace cv
