// SPDX-License-Identifier: LicenseRef-Corvantis
// The company-database upgrade driver: it runs inside every open of the company connection, derives
// and opens the system connections (which runs the system upgrade), compares the database's build
// number (BEALLIT row DBBuildNo) with the program's and, for the administrator, runs the ordered
// upgrade steps in up to six attempts. Each step runs in a transaction of its own, so a failing step
// leaves nothing half done; the build number is written only after a complete run. The attempts run
// under an advisory lock of the company, so that two administrators never upgrade it at once.
#pragma once

#include "core/upgrade/TUpgradeContext.h"
#include "core/upgrade/TUpgradeResumePoint.h"

#include <QElapsedTimer>
#include <QHash>
#include <functional>
#include <memory>

namespace cv {

class TCegesDM;
class TSystemUpgrade;
class TUpgradeMemok;

class TCompanyUpgradeDriver {
public:
    TCompanyUpgradeDriver(TCegesDM& dm, TUpgradeHost& host, TUpgradeMemok& memo, TSystemUpgrade& system);

    // ADOConnection1AfterConnect: the driver.
    void Run();

    QString ReadDBBuildNo();
    void WriteDBBuildNo(const QString& build);
    // Warns about a database engine older than the one the program needs; failures are ignored.
    void CheckServerVersion();
    // Whether the database can hold the program's texts; a mismatch warns and ends the program.
    bool CheckServerCollation();
    void ShowUpgradeStep(const QString& text);
    void ShowDefaultUpgradeStep();
    void HideUpgradeProgress();
    void SetBulkUpgradeMode(bool bulk);
    void SetUpgradeCompanyName(const QString& name);
    void SetUpgradeYear(const QString& year);

    // The main window's "Összes adatbázis frissítése": upgrades every visible company year.
    void RunAllDatabasesUpgrade();

    // The ordered steps; the company steps unless replaced.
    QList<TUpgradeStep> Steps;
    int MaxAttempts = 6;

    // Parses "major.minor.build" of a server version; the parts that do not parse count as 0.
    static void ParseServerVersion(const QString& text, int& major, int& minor, int& build);

    // The class of the session-level advisory lock that one company's upgrade holds (the second key
    // is hashtext of the schema's name), and how often a waiting driver asks again.
    static constexpr int kUpgradeLockClass = 0x43560002;
    static constexpr int kUpgradeLockPollMs = 200;

private:
    // The steps from the place `from` of the list on (0: all of them), then the run's end.
    void runSequence(TUpgradeContext& ctx, qsizetype from);
    void runStep(TUpgradeContext& ctx, const TUpgradeStep& step, qsizetype position);
    // The steps first .. last of the list in one transaction, their fills folded.
    void runFoldedSteps(TUpgradeContext& ctx, qsizetype first, qsizetype last);
    // The steps first .. last of such a group, where a run begun again after a kill starts: each in a
    // transaction of its own, their type changes of the tables given room waiting for a transaction
    // after the group's last step.
    void runGroupStepByStep(TUpgradeContext& ctx, qsizetype first, qsizetype last);
    // The ranges of a step's pass still to be written, a transaction each; the last one moves the
    // resume point to `position` (-1: not).
    void runPendingRanges(TUpgradeContext& ctx, int number, qsizetype position);
    // The place of the last step of the group that begins at `first` (first itself when none does);
    // workDue tells the steps before which the driver's own work comes.
    qsizetype groupEnd(qsizetype first, const std::function<bool(int)>& workDue) const;
    void finishBulkUpdates(TUpgradeContext& ctx);
    static void beginStepTransaction(DbConnection& connection);
    // The work of the step `number` in a transaction of its own; `position`, the step's place in the
    // list, moves the resume point on with the commit (-1: the driver's own work, which does not).
    void runInTransaction(TUpgradeContext& ctx, int number, const std::function<void()>& work,
                          qsizetype position = -1);
    // Reads the build number and the resume point after the upgrade lock is held, in one statement.
    QString readBuildAndResumePoint(qsizetype& resumeAt);
    void finishConnect();
    void logException(const std::exception& error);
    // Takes the upgrade lock of the open company on the system connection, a session that lives
    // through the whole upgrade (step 27 reopens the company connection, which would end a lock of
    // its session); waits (showing why) while another workstation holds it. False when the program
    // is told to end meanwhile.
    bool holdUpgradeLock();
    // Gives the lock back; a session that cannot is reset, which ends every lock it holds.
    void releaseUpgradeLock() noexcept;
    // The company and year the upgrade shows: the all-databases upgrade's, else the system's row of
    // the schema (the schema's name when it has none).
    void findProgressNames();
    // Shows the step of the steps begun, the company, the year and the time elapsed.
    void showProgress();

    struct Progress {
        QString company, year;
        QHash<int, int> positions; // step number -> its place in the list, from 1
        int step = 0;
        QElapsedTimer clock;
    } m_progress;

    TCegesDM& m_dm;
    TUpgradeHost& m_host;
    TUpgradeMemok& m_memo;
    TSystemUpgrade& m_system;
    bool m_prefixWarningShown = false;
    TUpgradeResumePoint m_resume;
};

} // namespace cv
