// SPDX-License-Identifier: LicenseRef-Corvantis
// One restore. Nothing changes before the whole archive has been checked; then the plan is made
// (where each ticked set goes, the target-company window included), every planned set is staged in
// a fresh schema of its own, the sessions on the targets are dealt with, and one transaction swaps
// the staged schemas in with the installation's owner, grants and rows. A failure or a cancel at any
// point drops the staging schemas and leaves the installation as it was. The run holds active.lck,
// so that no program of the installation starts meanwhile.
#pragma once

#include "common/InstalledPrograms.h"
#include "core/companies/CompanyLifecycle.h"
#include "tools/ment/DumpTables.h"
#include "tools/ment/RestoreSource.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

namespace cv::ment {

struct RestoreRequest {
    InstalledProgram program; // the installation restored into
    QString login;            // the administrator's server role and password
    QString password;
    RestoreSource source;   // read and checked by the source page
    QStringList companies;  // the ticked companies of the backup
    bool reinstall = false; // the first restore after a reinstallation: the system schema too
    // The archive's "Adatok" files replace the program's once the databases are restored.
    bool restoreDataFiles = false;
    QString administratorName = QStringLiteral("Rendszergazda");
};

struct RestoreTarget {
    enum Kind { ExistingYear, NewYear, ChosenCompany, System };
    const BackupSet* set = nullptr;
    Kind kind = ExistingYear;
    QString company; // the installation's company
    int year = 0;
    QString schema;    // what the set becomes
    QString staging;   // where it is staged
    bool held = false; // the run holds the staging schema (its staging has begun)
    // The archive's routines, triggers and views, which the restore never makes: those the program
    // does not make again are named to the user.
    QStringList archiveCode;
    // A set of an older build whose tables lack what this build's code reads: its code comes with
    // the upgrade of its first entry.
    bool codeByUpgrade = false;
};

enum class RestoreResult { Succeeded, Failed, Cancelled };

// What the blocking-session window answered.
enum class BlockingAnswer { Retry, Terminate, Skip, Exit };

struct RestoreOutcome {
    RestoreResult result = RestoreResult::Failed;
    MessageText error; // why it failed
    QList<RestoreTarget> restored;
};

class RestoreRun {
public:
    explicit RestoreRun(RestoreRequest request);
    ~RestoreRun();

    std::function<void(const QString&)> Status;
    std::function<void(int position, int maximum)> Progress;
    std::function<bool()> Cancelled;
    // Messages along the way (a set not restored).
    std::function<void(const MessageText&)> ReportMessage;
    // An unknown company's year: the installation's companies of that year (name, schema); the index
    // chosen, or -1 (no target).
    std::function<int(const QString& company, int year, const QStringList& companies)> ChooseTarget;
    // A session holds a target: what the user wants (the window waits by itself).
    std::function<BlockingAnswer(const QString& display, const CompanyLifecycle::SchemaSession& session)>
        AskBlocking;
    // A confirmation of a skip: true skips.
    std::function<bool(bool systemSchema)> ConfirmSkip;
    // A session could not be ended.
    std::function<void(const MessageText&)> ShowError;

    RestoreOutcome Run();

    // The schema names of the staging sets: "<prefix>__visszatoltes_<n>" (a company's name never
    // gives two underscores after the prefix).
    static QString StagingPrefix(const QString& prefix) { return prefix + QStringLiteral("__visszatoltes_"); }
    // The comment of a staging schema: a killed run leaves such schemas for the next to drop.
    static QString StagingMark() { return QStringLiteral("cv: restore staging"); }

    // The time limit of every statement the run sends (the staging's, the swap's, the clearing up);
    // a lock is waited for a minute at most, or as long as a statement when that is shorter. A set
    // or a swap that passes it is refused, nothing changed. Thirty minutes unless set (for tests).
    static void SetStatementLimit(int milliseconds);

private:
    bool cancelled() const { return Cancelled && Cancelled(); }
    void status(const QString& key, const QVariantList& args = {}) const;
    void report(const MessageText& text) const;
    int dropInterruptedStaging();
    QList<RestoreTarget> plan();
    // The set's rows loaded into the form the program makes for it in a fresh schema, in one
    // transaction as the restore's role.
    void stage(RestoreTarget& target, class MentArchiver& archive);
    void stageSet(RestoreTarget& target, class MentArchiver& archive, const QString& set);
    // The code this build makes in a company schema (made once a run, in a transaction rolled back):
    // what a set of an older build gets from its upgrade.
    const QSet<QString>& companyCode();
    QString referenceScratch() const;
    // The program's own server objects of the system schema, made anew from this build.
    void makeSystemObjects(const QString& systemSchema);
    // False when the restore is to stop (exit); skipped is set when the user skipped the schema.
    bool resolveSessions(const QString& schema, const QString& display, bool systemSchema, bool& skipped);
    void swap(QList<RestoreTarget>& targets);
    void swapInTransaction(QList<RestoreTarget>& targets);
    void installCompany(RestoreTarget& target);
    void dropStaging(const QList<RestoreTarget>& targets);
    void replaceDataFiles(const QString& workFolder);
    // The restore's role, which owns what is staged and loads the rows; it never logs in.
    void prepareRestoreRole();

    RestoreRequest m_request;
    QString m_prefix;
    std::unique_ptr<DbConnection> m_system;
    std::unique_ptr<CompanyLifecycle> m_lifecycle;
    std::unique_ptr<class PgTools> m_tools;
    QString m_restoreRole;
    // What the check of the archive read of each set's dump (the sizes of its tables' data).
    QList<DumpTables> m_contents;
    std::optional<QSet<QString>> m_companyCode;
};

} // namespace cv::ment
