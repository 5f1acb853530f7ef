// SPDX-License-Identifier: LicenseRef-Corvantis
// The upgrade of the system schema, run on every open of the system connection: the settings table
// and its language rows, the rights catalogue, the event-log module's own tables, the translation
// table LANGUAGE reloaded from the installation's language file, and the language columns and
// English and German texts of the catalogues. Only the administrator changes anything.
#pragma once

#include "common/SqlHelpers.h"

#include <optional>

namespace gatekeeper {
struct CatalogueTextColumns;
}

namespace cv {

class TCegesDM;
class TUpgradeMemok;
struct TUpgradeHost;

class TSystemUpgrade {
public:
    TSystemUpgrade(TCegesDM& dm, TUpgradeHost& host, TUpgradeMemok& memo);

    // RendszerConnectionAfterConnect: sets UpgradeSucceeded of the data module.
    void Run();
    // Why the last run did not succeed, in the user's language; empty after a successful run. The
    // failure is also written to the exception log.
    const QString& FailureText() const { return m_failure; }

    QString ReadSystemDBBuildNo();
    void WriteSystemDBBuildNo(const QString& build);
    void UpgradeSystemSettingsTable();
    void UpgradeSystemRights();
    // The administrator becomes a member of the ordinary-user role (a restore ends that role's
    // sessions); the grant needs the server's administrator, who is at hand on the embedded server.
    void UpgradeAdministratorSessions();
    bool NeedLanguageReload(int storedBuild, int programBuild);
    // Reloads LANGUAGE from the data folder's Lang.csv when the file exists.
    void LoadLanguageTable();
    void UpgradeSystemLanguageColumns();
    // The translation script of the catalogues exists only while the language step runs.
    void CreateLanguageScriptForm();
    void FreeLanguageScriptForm();
    bool LanguageScriptFormExists() const { return m_languageScript.has_value(); }

    static QString LanguageFileName() { return QStringLiteral("Lang.csv"); }

private:
    // The rights rows as one batch; false when a statement failed, which left nothing.
    bool UpgradeSystemRightsAtOnce(const gatekeeper::CatalogueTextColumns& texts);
    void showDefaultStep();
    void showStep(const QString& text);
    void logException(const std::exception& error);

    TCegesDM& m_dm;
    TUpgradeHost& m_host;
    TUpgradeMemok& m_memo;
    std::optional<SqlScript> m_languageScript;
    QString m_failure;
};

} // namespace cv
