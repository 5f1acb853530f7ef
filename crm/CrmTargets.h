// SPDX-License-Identifier: LicenseRef-Corvantis
// What the CRM gives the main window and the lower folders: the CRM rights editor (actCrmAdatbizt)
// and the users' incoming-invoice groups (ActBCsopEngedely) as action targets, and the customer data
// sheet as the customer list's sheet hook, which is also what the main window's new customer and the
// document editors' new-customer command open. The program registers them at start-up, after the
// customers' own targets.
#pragma once

namespace cv {

void RegisterCrmTargets();

} // namespace cv
