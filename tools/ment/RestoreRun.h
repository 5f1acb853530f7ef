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
#include "tools/ment/RestoreSource.h"

#include <QStringList>
#include <functional>
#include <future>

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
    QString schema;  // what the set becomes
    QString staging; // where it is staged
    // The archive's routines, triggers and views, dropped before the swap: those the program does
    // not make again are named to the user.
    QStringList archiveCode;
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

private:
    bool cancelled() const { return Cancelled && Cancelled(); }
    void status(const QString& key, const QVariantList& args = {}) const;
    void report(const MessageText& text) const;
    int dropInterruptedStaging();
    QList<RestoreTarget> plan();
    void stage(RestoreTarget& target, class MentArchiver& archive);
    // The staged schema's catalogue read as the restore's role: what the program never makes refuses
    // the set, the archive's code is dropped.
    void checkStaged(RestoreTarget& target);
    // The company schema this build's creation code makes (made once a run, in a transaction rolled
    // back): what the upgrade brings a set of an older build to.
    const struct SchemaShape& companyReference();
    void startCompanyReference();
    // Waits for the reference started above, if any.
    void awaitCompanyReference();
    QString referenceScratch() const;
    // The program's own server objects of the system schema, made anew from this build.
    void makeSystemObjects(const QString& systemSchema);
    // False when the restore is to stop (exit); skipped is set when the user skipped the schema.
    bool resolveSessions(const QString& schema, const QString& display, bool systemSchema, bool& skipped);
    void swap(QList<RestoreTarget>& targets);
    void installCompany(const RestoreTarget& target);
    void dropStaging(const QList<RestoreTarget>& targets);
    void replaceDataFiles(const QString& workFolder);
    // The restore's role with a password of this run, and its tools; the password is taken away at
    // the end of the run.
    void prepareRestoreRole(const QString& folder);
    void closeRestoreRole();

    RestoreRequest m_request;
    QString m_prefix;
    std::unique_ptr<DbConnection> m_system;
    std::unique_ptr<CompanyLifecycle> m_lifecycle;
    std::unique_ptr<class PgTools> m_tools;
    QString m_restoreRole;
    std::unique_ptr<class PgTools> m_restoreTools;
    // The tables and views of the company schema this build makes, for the staged sets.
    std::unique_ptr<struct SchemaShape> m_reference;
    std::future<std::unique_ptr<struct SchemaShape>> m_referenceBuild;
};

} // namespace cv::ment
