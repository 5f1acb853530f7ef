// SPDX-License-Identifier: LicenseRef-Corvantis
// The one scheme for passwords the programs keep between sessions (the SMTP login of a company, ...):
// in the machine settings, whose file only the installation's user may read or write (0600), under
// the company schema the password belongs to; never in a settings table of the database, where every
// user of the company could read it.
//
// A password kept by an older version in the company's settings table is read while the machine has
// none; the next save moves it here and the caller deletes the old row.
#pragma once

#include <QString>
#include <functional>

namespace cv {

// The kept password, else what `legacy` gives (the old settings-table row), else empty.
QString ReadKeptPassword(const QString& companySchema, const QString& name,
                         const std::function<QString()>& legacy = {});
// Whether the machine settings hold the password (an empty one counts).
bool HasKeptPassword(const QString& companySchema, const QString& name);
// Keeps the password and makes the machine settings file readable by its owner only.
void WriteKeptPassword(const QString& companySchema, const QString& name, const QString& password);

} // namespace cv
