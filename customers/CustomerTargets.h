// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's customer actions: the customer list (UgyfelMeghiv), a new customer (ActUjUgyfel),
// labels for another list's customers (EtikettAction), the register of customers' programs
// (Actlicenszlekerd), the support-fee accrual (actSzupportElhatarolas) and the simplified customer
// list (actEgyszerusitettUgyfellista). The program registers them at start-up.
#pragma once

#include <QString>

namespace cv {

class TUgyfelSzerkesztesForm;

void RegisterCustomerTargets();

// The one customer editor of the program.
TUgyfelSzerkesztesForm& CustomerEditor();

// The new-customer command of the document and inquiry editors: the CRM data sheet when it is
// installed (opened as from a document), else the customer editor. True after OK with a saved
// customer, whose code and name it gives.
bool NewCustomerForDocument(int& code, QString& name);

} // namespace cv
