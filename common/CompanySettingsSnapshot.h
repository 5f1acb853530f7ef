// SPDX-License-Identifier: LicenseRef-Corvantis
// The company settings read at once: while a snapshot stands, ReadCompanySetting answers from one
// read of the whole BEALLIT table of the company connection instead of a round trip per key, and
// WriteCompanySetting writes through to the table and to the snapshot. The start-up reads some fifty
// settings while it enters the company and builds the main window; a snapshot makes that one
// statement, and a save reads the few settings it needs in one. A snapshot belongs to a stretch of
// code that changes settings only through WriteCompanySetting (no statement of its own on BEALLIT,
// no window a user works in); it ends with its scope, and the company connection of another session
// is read anew. Snapshots nest.
#pragma once

#include <QStringList>

namespace cv {

class CompanySettingsSnapshot {
public:
    CompanySettingsSnapshot();
    // Only these keys, read in one statement; a key beyond them is read from the server as ever. Inside
    // another snapshot it adds nothing.
    explicit CompanySettingsSnapshot(const QStringList& keys);
    ~CompanySettingsSnapshot();
    CompanySettingsSnapshot(const CompanySettingsSnapshot&) = delete;
    CompanySettingsSnapshot& operator=(const CompanySettingsSnapshot&) = delete;
};

} // namespace cv
