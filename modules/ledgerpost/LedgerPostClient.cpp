// SPDX-License-Identifier: LicenseRef-Corvantis
// The host's side of the ledger-posting module is its interfaces and their inline creation functions
// (IFeladWizard.h); this source gives the client library its object file.
#include "modules/ledgerpost/IFeladWizard.h"
