// SPDX-License-Identifier: LicenseRef-Corvantis
// What an upgrade step works with: the data module, the toolkits on the company and the system
// connection, the memo module's scripts, the host hooks and the attempt's succeeded flag, and the
// declarative entry by which a step stands in the ordered list.
#pragma once

#include "common/SqlHelpers.h"
#include "core/upgrade/UpgradeHost.h"
#include "core/upgrade/UpgradeToolkit.h"

#include <QHash>
#include <QList>
#include <QString>

namespace cv {

class TCegesDM;
class TUpgradeMemok;

class TUpgradeContext {
public:
    TUpgradeContext(TCegesDM& dm, TUpgradeMemok& memo, TUpgradeHost& host);

    TCegesDM& dm;
    TUpgradeMemok& memo;
    TUpgradeHost& host;
    TUpgradeToolkit db;  // the company connection
    TUpgradeToolkit sys; // the system connection

    const MarketSwitches& market() const { return host.Market; }
    bool hungarian() const { return host.Market.hungarian; }

    // The step text (the default one: the upgrade may take minutes), shown before a step changes
    // anything; the window system handles its pending events afterwards.
    void ShowStep(const QString& text);
    void ShowDefaultStep();

    // A memo script on the company connection inside the step's transaction, batch by batch at its
    // GO lines. A failing batch is written to the exception log and raised, except for the memo
    // CRMUpgrade, whose failing batches are logged and skipped (each batch runs in a savepoint).
    void RunScript(const QString& memoName);
    // The same with the script itself (its name says whether its failing batches are skipped).
    void RunScript(const SqlScript& script);
    // A server object (function, view, trigger) in its current form, as the company schema defines
    // it (the memo of the same name where the schema carries no definition of its own).
    void RunServerObject(const QString& name);
    // The definition of one server object in the company schema's object scripts; empty when none.
    static QString ServerObjectDefinition(const QString& objectName);
    // The seed rows of a table as the company schema's seed scripts insert them (each list only where
    // it is missing); the memo of the fallback name where the schema carries none.
    void RunSeedRows(const QString& table, const QString& fallbackMemo);
    // The memo's whole text as one command.
    void ExecScript(const QString& memoName);
    // A memo whose failure is shown in an error box and undone but not raised; true when it ran.
    bool RunMemo(const QString& memoName);

    // Rows of the rights catalogue into the system schema, from the catalogue's one list: the listed
    // groups that are missing with the rights they bring, or the listed rights that are missing.
    void AddCatalogueGroups(const QList<int>& groups);
    void AddCatalogueRights(const QStringList& names);

    // A step that swallows a failure it cannot repair marks the attempt as failed.
    void ClearSucceeded();
    void LogException(const std::exception& error);

    // A message text in a language, from the system schema's LANGUAGE table (the Hungarian column
    // when the language's one is empty), else the built-in Hungarian text.
    QString LanguageText(const QString& key, const QString& languageCode);

    QString CompanySetting(const QString& key, const QString& defaultValue);
    bool CompanySettingExists(const QString& key);
    void WriteCompanySetting(const QString& key, const QString& value);

    // Adds the language columns <base>2 .. <base>6 of a text column when the probe column is missing,
    // copying the base column's value into them when asked. A failure is rolled back, clears the
    // succeeded flag and is not raised.
    void AddLanguageColumns(const QString& table, const QString& probeColumn, bool copy,
                            const QString& columnType, const QString& baseColumn);

    // Step 5 gave the ledger's new name columns the names of the driver's pass before step 19 too, in
    // this run, so that pass would change no row (a later attempt of the run, after step 5 was undone
    // with its group, runs step 5 again; a run that finds the columns there runs the driver's pass).
    bool ledgerNamesFilled = false;

    // Step 135 shows its warning at most once per connect of the company database.
    bool* prefixWarningShown = nullptr;

    void beginStep(int number);
    int currentStep() const { return m_step; }
    // Told the number of every step begun (the driver shows the progress with it).
    std::function<void(int number)> stepBegun;

private:
    bool m_stepTextShown = false;
    int m_step = 0;
    // The message texts of the LANGUAGE table, read at the first one asked for (the steps ask for
    // hundreds and change none): the first row of each key with its language columns, empty where the
    // table lacks the column.
    struct LanguageTexts {
        bool loaded = false;
        bool tableExists = false;
        bool columns[6] = {};
        QHash<QString, QStringList> rows;
    };
    LanguageTexts m_languageTexts;
};

struct TUpgradeStep {
    int number;
    void (*run)(TUpgradeContext&);
    // The step manages its transactions itself (it reconnects the company database).
    bool ownTransaction = false;
    // The steps from this one through the step of this number (none managing its own transaction)
    // run in one transaction, and their fills of a large table (TUpgradeToolkit::Fill) write it in one
    // pass at the end: each of them fills columns of the ledger that none of the steps in between reads.
    int foldThrough = 0;
};

// The installation's prefix, taken from the system schema's name ("<prefix>_rendszer"), and its
// ordinary login; empty when the system schema is not named so or the login does not exist (a schema
// outside an installation).
QString InstallationPrefix(const TCegesDM& dm);
QString InstallationUserRole(TCegesDM& dm);
// The same when the company schema has the routine too (empty otherwise), in one statement.
QString InstallationUserRoleWithRoutine(TCegesDM& dm, const QString& routine);

// The tables and columns of older builds that the steps drop or rename, lower case, as "table" or
// "table.column", each with its definition as the step that made it gave it (a column's type with
// its default and nullability; a table's column list): a schema of an older build may hold them
// beyond the current form, and the upgrade takes them away. A step that drops or renames a table
// or column adds it here.
struct RetiredName {
    QString name;
    QString definition;
};
QList<RetiredName> CompanyUpgradeRetiredNames();

// The steps of the company-database upgrade, in order: the 196 of the series and the program's own
// closing steps from 197 on.
const QList<TUpgradeStep>& CompanyUpgradeSteps();
QList<TUpgradeStep> UpgradeSteps001();
QList<TUpgradeStep> UpgradeSteps034();
QList<TUpgradeStep> UpgradeSteps066();
QList<TUpgradeStep> UpgradeSteps101();
QList<TUpgradeStep> UpgradeSteps131();
QList<TUpgradeStep> UpgradeSteps161();
QList<TUpgradeStep> UpgradeSteps197();
void UpgradeStep149ProductFee(TUpgradeContext& c);
// The English and German names of the standard rows of the warehouses, address kinds, invoice groups
// and price levels, where the further names still repeat the Hungarian one or are empty (step 152;
// step 210 for the companies that step 152 left with the Hungarian names).
void NameStandardCodeListRows(TUpgradeContext& c);

} // namespace cv
