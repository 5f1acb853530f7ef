// SPDX-License-Identifier: LicenseRef-Corvantis
// The code of a schema (its routines, triggers and views) by name, to tell which of an archive's
// code the program did not make again: the restore loads an archive's rows only, and the swap makes
// the program's code of this build; what the archive had besides is named to the user.
#pragma once

#include "platform/DbConnection.h"

#include <QSet>
#include <QStringList>

namespace cv::ment {

class StagedSchema {
public:
    // The routines, triggers (not those of the keys) and views of a schema, as "FUNCTION
    // name(types)", "PROCEDURE name(types)", "TRIGGER name ON table" and "VIEW name", as a dump's
    // table of contents names them (DumpTables::Code()).
    static QStringList Code(DbConnection& c, const QString& schema);
    // The code this build's creation code makes in a company schema, made in `scratch` inside a
    // transaction that is rolled back: nothing of it stays.
    static QSet<QString> CompanyCode(DbConnection& c, const QString& scratch);
};

} // namespace cv::ment
