// SPDX-License-Identifier: LicenseRef-Corvantis
// The department's and the job number's names of a document list's row in the language given (the
// Hungarian name where the language has none), as the columns "ReszlegszamLU" and "MunkaszamLU" of
// the list's statement: the offer and order lists show them beside their other columns.
#pragma once

#include <QString>

namespace cv {

// `department` and `job` are the columns of the list's header holding the codes ("m.reszlegszam").
QString DepartmentJobNameColumns(const QString& department, const QString& job, int language);

} // namespace cv
