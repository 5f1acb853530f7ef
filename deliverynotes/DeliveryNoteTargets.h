// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery-note folder's part of the main window: the editor ("SzallitolevelMeghiv") and the list
// ("SzallitolevellekerdMeghiv"), the order list's delivery notes from confirmations, and the
// difference delivery note the invoice save makes.
#pragma once

namespace cv {

void RegisterDeliveryNoteTargets();

} // namespace cv
