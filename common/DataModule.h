// SPDX-License-Identifier: LicenseRef-Corvantis
// What the shared routines need of the central data module: its connections and scratch objects.
// The data module implements this interface and registers itself when it is created, so that the
// routines of this folder reach it without depending on the folder that defines it.
#pragma once

#include "platform/DbQuery.h"

namespace cv {

class IDataModule {
public:
    virtual ~IDataModule() = default;
    virtual DbConnection& CompanyConnection() = 0; // ADOConnection1
    virtual DbConnection& SystemConnection() = 0;  // RendszerConnection
    virtual DbQuery& ScratchQuery() = 0;           // EmptyQuery
    virtual DbCommand& ScratchCommand() = 0;       // EmptyCommand
    virtual DbQuery& CompanySettingQuery() = 0;    // Beallit
    virtual DbQuery& SystemSettingQuery() = 0;     // qryRendszer
    // The translation look-ups, all on the system connection.
    virtual DbQuery& LanguageMessageQuery() = 0; // MessageLanguageQuery: every 'M' row, kept open
    virtual DbQuery& LanguageFormQuery() = 0;    // DynamicLanguageQuery: the 'D' or 'N' rows of one window
    virtual DbQuery& SystemScratchQuery() = 0;   // EmptyRendszerQuery
    // The logged-in user's login name (empty before the login).
    virtual QString LoginUserName() const = 0;
    // Reports an exception into the exception log (the main window's writer in the program).
    virtual void WriteExceptionLog(const std::exception& error) = 0;
};

// The registered data module; raises when none is registered.
IDataModule& DataModule();
bool HasDataModule();
void RegisterDataModule(IDataModule* module);
void UnregisterDataModule(IDataModule* module);

} // namespace cv
