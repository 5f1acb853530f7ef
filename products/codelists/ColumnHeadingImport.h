// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt and expense column headings of the single-entry bookkeeping program, copied from one of
// its year databases into the open company's CIMEK. The program keeps a system schema that lists its
// companies and years and a schema per company year, on a server named in its machine settings
// (key Software\Corvantis\Pandor32: "Kiszolgáló", the password "ÜresJelszó" and, for installations
// whose login differs from the program's own, "Felhasználó"). Its databases are read only.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

namespace products {

// The single-entry program's system schema.
QString LedgerSystemSchema();

// Connects the connection to one schema of the single-entry program; false with the message to
// show in errorText (not installed, badly installed, not reachable).
bool ConnectLedgerDatabase(DbConnection& connection, const QString& schema, QString& errorText);

// Replaces CIMEK with the source's headings whose names begin with BEV or KIA, in one transaction
// of the company connection; a failure leaves CIMEK as it was. Raises on failure.
void CopyColumnHeadings(DbConnection& source);

} // namespace products
} // namespace cv
