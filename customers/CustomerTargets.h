// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's customer actions: the customer list (UgyfelMeghiv), a new customer (ActUjUgyfel),
// labels for another list's customers (EtikettAction), the register of customers' programs
// (Actlicenszlekerd), the support-fee accrual (actSzupportElhatarolas) and the simplified customer
// list (actEgyszerusitettUgyfellista). The program registers them at start-up.
#pragma once

namespace cv {

class TUgyfelSzerkesztesForm;

void RegisterCustomerTargets();

// The one customer editor of the program (its LastSavedCode is what the document windows read).
TUgyfelSzerkesztesForm& CustomerEditor();

} // namespace cv
