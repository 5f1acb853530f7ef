// SPDX-License-Identifier: LicenseRef-Corvantis
// The view and the print of offers, customer order confirmations and supplier orders for the windows
// that only list documents (the CRM customer data sheet): registered in DocumentActions() for the
// three kinds when the program starts.
#pragma once

namespace cv {

void RegisterOrderDocumentActions();

} // namespace cv
