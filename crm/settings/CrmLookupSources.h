// SPDX-License-Identifier: LicenseRef-Corvantis
// The lists the generic record editor offers in the lookup boxes of the CRM's code tables: the CRM
// data module's code lists, the lists bound to the CRM rights of the record's login and position,
// the system's users, the departments and jobs, the print templates and the document kinds of the
// inquiry results. A position chosen for a clerk brings its department and job along.
#pragma once

namespace cv {

// Registers the lists with the record editor; a second call changes nothing.
void RegisterCrmLookupSources();

} // namespace cv
