// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/upgrade/TCompanyUpgradeDriver.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/WaitCursor.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "core/upgrade/TSystemUpgrade.h"
#include "core/upgrade/TUpgradeMemok.h"
#include "core/upgrade/UpgradeMessages.h"
#include "platform/DbAsync.h"
#include "platform/ExceptionLog.h"
#include "platform/PgSession.h"
#include "platform/RunInTransaction.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>
#include <libpq-fe.h>

#define CV_FOLDER_MESSAGES "core/upgrade/UpgradeMessages.inc"
#include "common/FolderMessageDefinitions.inc"

namespace cv {

namespace {

// The failure of one step, named by its number, with the cause's text.
class EUpgradeStepError : public EDbError {
public:
    EUpgradeStepError(int step, const std::exception& cause)
        : EDbError(Msg::MSG_FRISSITESI_LEPES_HIBA.arg(step, ExceptionMessage(cause)),
                   dynamic_cast<const EDbError*>(&cause) ? dynamic_cast<const EDbError&>(cause).sqlState()
                                                         : QString()) {}
    const char* className() const noexcept override { return "EUpgradeStepError"; }
};

} // namespace

TCompanyUpgradeDriver::TCompanyUpgradeDriver(TCegesDM& dm, TUpgradeHost& host, TUpgradeMemok& memo,
                                             TSystemUpgrade& system)
    : Steps(CompanyUpgradeSteps())
    , m_dm(dm)
    , m_host(host)
    , m_memo(memo)
    , m_system(system) {}

void TCompanyUpgradeDriver::logException(const std::exception& error) {
    m_host.ReportException(error, m_dm);
}

QString TCompanyUpgradeDriver::ReadDBBuildNo() {
    return TUpgradeToolkit(m_dm.ADOConnection1).ReadBuildNo();
}

void TCompanyUpgradeDriver::WriteDBBuildNo(const QString& build) {
    TUpgradeToolkit(m_dm.ADOConnection1).WriteBuildNo(build);
}

void TCompanyUpgradeDriver::ParseServerVersion(const QString& text, int& major, int& minor, int& build) {
    int parts[3] = {0, 0, 0};
    const QStringList fields = text.trimmed().section(QLatin1Char(' '), 0, 0).split(QLatin1Char('.'));
    for (int i = 0; i < 3 && i < fields.size(); ++i) {
        bool ok = false;
        const int v = fields[i].toInt(&ok);
        if (!ok)
            break;
        parts[i] = v;
    }
    major = parts[0];
    minor = parts[1];
    build = parts[2];
}

void TCompanyUpgradeDriver::CheckServerVersion() {
    try {
        int major = 0, minor = 0, build = 0;
        // The server tells its version when the session starts.
        PGconn* conn = LibpqConnection(m_dm.ADOConnection1);
        const char* version = conn ? PQparameterStatus(conn, "server_version") : nullptr;
        ParseServerVersion(version
                               ? QString::fromUtf8(version)
                               : m_dm.ADOConnection1.scalar(QStringLiteral("SHOW server_version")).toString(),
                           major, minor, build);
        if (major == 7 && minor == 0 && build < 1063)
            ShowWarning(Msg::MSG_MSSQL7_SP4_KELL);
    } catch (const std::exception&) {
    }
}

bool TCompanyUpgradeDriver::CheckServerCollation() {
    // The program's texts are Hungarian: the database must store them in UTF-8 (or in the Central
    // European code page the older installations used). The server tells the database's encoding
    // when the session starts.
    PGconn* conn = LibpqConnection(m_dm.RendszerConnection);
    const char* told = conn ? PQparameterStatus(conn, "server_encoding") : nullptr;
    const QString encoding =
        (told ? QString::fromUtf8(told)
              : m_dm.RendszerConnection
                    .scalar(QStringLiteral("SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE "
                                           "datname = current_database()"))
                    .toString())
            .toUpper();
    if (encoding == QLatin1String("UTF8") || encoding == QLatin1String("WIN1250"))
        return true;
    ShowWarning(Msg::MSG_COLLATION_CONFLICT);
    RequestTerminate();
    return false;
}

void TCompanyUpgradeDriver::ShowUpgradeStep(const QString& text) {
    m_host.ShowStep(text, m_dm.BulkUpgrade);
}

void TCompanyUpgradeDriver::ShowDefaultUpgradeStep() {
    ShowUpgradeStep(Msg::MSG_DB_FRISSITES_HOSSZADALMAS.text());
}

void TCompanyUpgradeDriver::HideUpgradeProgress() {
    if (m_host.Progress)
        m_host.Progress->HideWindow();
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TCompanyUpgradeDriver::SetBulkUpgradeMode(bool bulk) {
    m_dm.BulkUpgrade = bulk;
}

void TCompanyUpgradeDriver::SetUpgradeCompanyName(const QString& name) {
    m_dm.UpgradeCompanyName = name;
}

void TCompanyUpgradeDriver::SetUpgradeYear(const QString& year) {
    m_dm.UpgradeYear = year;
}

void TCompanyUpgradeDriver::finishConnect() {
    // A company without the currency table has no decimals of its own (one statement; its failure
    // is undone by its savepoint inside a transaction).
    DbConnection& company = m_dm.ADOConnection1;
    m_dm.MaxCurrencyPriceDecimals = 0;
    Savepoint guard(company);
    try {
        m_dm.MaxCurrencyPriceDecimals =
            company.scalar(QStringLiteral("SELECT MAX(KEGYSEGAR) KEGY FROM VALUTA")).toInt();
        guard.release();
    } catch (const EDbError& e) {
        if (e.sqlState() != QLatin1String("42P01"))
            throw;
    }
    if (m_host.ApplyNegativeStockBrowseRule)
        m_host.ApplyNegativeStockBrowseRule();
    else
        m_dm.ApplyNegativeStockBrowseRule();
}

// The settings of a step's transaction, sent with its BEGIN and its first statement (a step that sends
// none sends nothing). The server's notices about objects that exist already are of no interest here. The
// commit does not wait for the server's disk: a step lost by a crash of the server is one that did not run
// (the transaction stands or falls whole, and the next upgrade runs it again), and the build number written
// at the end waits for the disk, and with it every step before it. A step may stand between its
// statements while the program reads what it writes next: the limit of the company connection on
// idle transactions does not end it.
void TCompanyUpgradeDriver::beginStepTransaction(DbConnection& c) {
    c.session().sendWithNext(QByteArrayLiteral("SET LOCAL client_min_messages TO warning"));
    c.session().sendWithNext(QByteArrayLiteral("SET LOCAL synchronous_commit TO off"));
    c.session().sendWithNext(QByteArrayLiteral("SET LOCAL idle_in_transaction_session_timeout TO 0"));
}

void TCompanyUpgradeDriver::runInTransaction(TUpgradeContext& ctx, int number,
                                             const std::function<void()>& work, qsizetype position) {
    DbConnection& c = m_dm.ADOConnection1;
    ctx.beginStep(number);
    ctx.db.StepStarted();
    try {
        // The BEGIN waits for the transaction's first statement: whatever reaches the server
        // changes the session's exchange mark.
        const quint64 before = c.session().lastExchange();
        RunInTransaction(c, [&] {
            beginStepTransaction(c);
            work();
            // A step whose type change waits for its group's end, or whose pass waits for its next
            // range, is not done before they have run.
            if (position >= 0 && m_dm.UpgradeSucceeded && !ctx.db.HoldsTypeChanges())
                m_resume.Send(c, position, c.session().lastExchange() != before);
            ctx.db.StepCommitting();
        });
        m_resume.Committed();
        ctx.db.StepEnded(true);
    } catch (const std::exception& e) {
        m_resume.Dropped();
        ctx.db.StepEnded(false);
        throw EUpgradeStepError(number, e);
    }
}

void TCompanyUpgradeDriver::runStep(TUpgradeContext& ctx, const TUpgradeStep& step, qsizetype position) {
    if (step.ownTransaction) {
        ctx.beginStep(step.number);
        try {
            step.run(ctx);
        } catch (const std::exception& e) {
            throw EUpgradeStepError(step.number, e);
        }
        return;
    }
    runInTransaction(
        ctx, step.number, [&] { step.run(ctx); }, position);
}

void TCompanyUpgradeDriver::runFoldedSteps(TUpgradeContext& ctx, qsizetype first, qsizetype last) {
    DbConnection& c = m_dm.ADOConnection1;
    // The steps before the group that changed nothing left the point behind them: it is moved to the
    // group first, so that a run killed inside the group's long transaction begins again at the
    // group, step by step (see runGroupStepByStep).
    if (first > 0 && m_resume.done() < first - 1 && m_dm.UpgradeSucceeded) {
        const int before = Steps[first - 1].number;
        runInTransaction(ctx, before, [&] {
            beginStepTransaction(c);
            m_resume.Write(c, first - 1);
        });
    }
    int number = Steps[first].number;
    ctx.db.StepStarted();
    ctx.db.BeginFold();
    try {
        const quint64 before = c.session().lastExchange();
        RunInTransaction(c, [&] {
            beginStepTransaction(c);
            for (qsizetype i = first; i <= last; ++i) {
                number = Steps[i].number;
                ctx.beginStep(number);
                Steps[i].run(ctx);
            }
            ctx.db.EndFold();
            if (m_dm.UpgradeSucceeded)
                m_resume.Send(c, last, c.session().lastExchange() != before);
            ctx.db.StepCommitting();
        });
        m_resume.Committed();
        ctx.db.StepEnded(true);
    } catch (const std::exception& e) {
        // Every step of the group is undone with the one that failed.
        m_resume.Dropped();
        ctx.db.DiscardFold();
        ctx.db.StepEnded(false);
        throw EUpgradeStepError(number, e);
    }
}

// A group of folded steps is one transaction, of about a second at 100,000 ledger rows: a run killed
// inside it and begun again would run the whole group again before its next commit, and a run killed
// again as often never got further. The run begun again at such a group goes through it step by
// step: each step's fills write the table in one pass at the step's end (two passes in one
// transaction would find no room beside the first one's row versions), a pass over a large table in
// ranges of its key committed one by one (TUpgradeRangedFill), and the step's last commit moves the
// point on. A type change that rewrites a table given room still waits, so that it rewrites the table
// once, compact, after the fills; the steps committed while it waits do not move the point (a run
// killed before it ran begins again at the step that asked for it, whose probe finds the column's old
// type), and it runs in a transaction after the group's last step, which moves the point past it.
void TCompanyUpgradeDriver::runGroupStepByStep(TUpgradeContext& ctx, qsizetype first, qsizetype last) {
    ctx.db.BeginFold(true);
    try {
        for (qsizetype i = first; i <= last; ++i) {
            runInTransaction(
                ctx, Steps[i].number,
                [&] {
                    Steps[i].run(ctx);
                    ctx.db.EndFoldedStep();
                },
                i);
            runPendingRanges(ctx, Steps[i].number, i);
        }
        runInTransaction(
            ctx, Steps[last].number,
            [&] {
                beginStepTransaction(m_dm.ADOConnection1);
                ctx.db.EndFold();
            },
            last);
    } catch (...) {
        ctx.db.DiscardFold();
        throw;
    }
}

void TCompanyUpgradeDriver::runPendingRanges(TUpgradeContext& ctx, int number, qsizetype position) {
    while (ctx.db.HasPendingFill())
        runInTransaction(
            ctx, number,
            [&] {
                beginStepTransaction(m_dm.ADOConnection1);
                ctx.db.FillNextRange();
            },
            position);
}

qsizetype TCompanyUpgradeDriver::groupEnd(qsizetype first, const std::function<bool(int)>& workDue) const {
    // A group ends before a step that manages its transactions or that the driver's own work comes
    // before.
    const TUpgradeStep& step = Steps[first];
    qsizetype last = first;
    while (step.foldThrough > 0 && !step.ownTransaction && last + 1 < Steps.size() &&
           Steps[last + 1].number <= step.foldThrough && !Steps[last + 1].ownTransaction &&
           !workDue(Steps[last + 1].number))
        ++last;
    return last;
}

// The tables the run's updates were given room in are written compact again, in a transaction of
// their own; also after a failing step, so that the next attempt starts from their usual form. The
// indexes held back for them are built then, and so are those that a run that never reached its end
// left held back. Several of them are built at once on connections of their own, over the committed
// compact tables, and take their stand-ins' places in a transaction after; a failure of a build is
// reported as one of the transaction's.
void TCompanyUpgradeDriver::finishBulkUpdates(TUpgradeContext& ctx) {
    if (!ctx.db.HasBulkUpdates() && !ctx.db.HasHeldIndexes())
        return;
    const int number = Steps.isEmpty() ? 0 : Steps.last().number;
    runInTransaction(ctx, number, [&] { ctx.db.FinishBulkUpdates(); });
    if (!ctx.db.HasBuiltIndexes())
        return;
    ctx.beginStep(number);
    try {
        ctx.db.BuildHeldIndexes(beginStepTransaction);
    } catch (const std::exception& e) {
        throw EUpgradeStepError(number, e);
    }
    runInTransaction(ctx, number, [&] { ctx.db.PlaceBuiltIndexes(); });
}

void TCompanyUpgradeDriver::runSequence(TUpgradeContext& ctx, qsizetype from) {
    // The driver's own work between two steps: the ledger's names before step 19, the product
    // procedures before 41, the dunning settings before 75; due before the step of this number. A run
    // that begins after the steps a run before it committed finds the work before them done.
    constexpr int kLedgerNamesBefore = 19, kProductProcsBefore = 41, kDunningBefore = 75;
    const int done = from > 0 && from <= Steps.size() ? Steps[from - 1].number : 0;
    bool ledgerNamesDone = done >= kLedgerNamesBefore, productProcsDone = done >= kProductProcsBefore,
         dunningDone = done >= kDunningBefore;
    struct Finish {
        TCompanyUpgradeDriver* driver;
        TUpgradeContext& ctx;
        bool armed = true;
        ~Finish() {
            if (!armed)
                return;
            try {
                driver->finishBulkUpdates(ctx);
            } catch (...) {
                // The step's own failure is the one reported; the next attempt finishes the tables.
            }
        }
    } finish{this, ctx};
    // A run killed before its end left tables with room and held-back indexes: this one ends them.
    // The rest of a step's pass that it left between two ranges is written first, before the step
    // runs again (the resume point stands before that step).
    ctx.db.FindUnfinishedRun();
    runPendingRanges(ctx, from < Steps.size() ? Steps[from].number : 0, -1);
    const auto workDue = [&](int number) {
        return (!ledgerNamesDone && number >= kLedgerNamesBefore) ||
               (!productProcsDone && number >= kProductProcsBefore) ||
               (!dunningDone && number >= kDunningBefore);
    };
    for (qsizetype i = from; i < Steps.size(); ++i) {
        const TUpgradeStep& step = Steps[i];
        if (!ledgerNamesDone && step.number >= kLedgerNamesBefore) {
            ledgerNamesDone = true;
            if (!ctx.ledgerNamesFilled &&
                ctx.db.HasColumn(QStringLiteral("konyv"), QStringLiteral("forrasnev")))
                runInTransaction(ctx, 18, [&] { m_memo.FillStockLedgerNamesEx(false, true); });
            m_memo.SetDefaultLayout(QStringLiteral("ValutaSzámlakivetít"),
                                    TUpgradeMemok::DefaultCurrencyInvoiceLayout());
            m_memo.SetDefaultLayout(QStringLiteral("ÁruRakkesz"), TUpgradeMemok::DefaultProductStockLayout());
        }
        if (!productProcsDone && step.number >= kProductProcsBefore) {
            productProcsDone = true;
            runInTransaction(ctx, 40,
                             [&] { ctx.RunServerObject(QStringLiteral("AruTorlesVisszaTorlesProc")); });
        }
        if (!dunningDone && step.number >= kDunningBefore) {
            dunningDone = true;
            if (m_host.DunningKellUpgrade && m_host.DunningKellUpgrade(QStringLiteral("BEALLIT")) &&
                m_host.DunningUpgrade)
                m_host.DunningUpgrade(QStringLiteral("BEALLIT"));
        }
        // A run begun again where an earlier one stood, at or inside a group of folded steps, goes
        // through the rest of the group step by step.
        if (i == from && from > 0) {
            qsizetype head = from;
            while (head > 0 && Steps[head].foldThrough == 0)
                --head;
            const qsizetype last = groupEnd(head, workDue);
            if (last > head && last >= from) {
                runGroupStepByStep(ctx, from, last);
                i = last;
                continue;
            }
        }
        const qsizetype last = groupEnd(i, workDue);
        if (last > i) {
            runFoldedSteps(ctx, i, last);
            i = last;
            continue;
        }
        runStep(ctx, step, i);
    }
    finish.armed = false;
    finishBulkUpdates(ctx);
    // The ordinary login runs the program's routines that the steps made by name: no default
    // privilege gives it whatever is made in the schema.
    const QString user = InstallationUserRole(m_dm);
    if (!user.isEmpty())
        runInTransaction(ctx, Steps.isEmpty() ? 0 : Steps.last().number, [&] {
            CompanySchema::GrantRoutines(m_dm.ADOConnection1, m_dm.ADOConnection1.schema(), user);
        });
    m_system.CreateLanguageScriptForm();
    try {
        m_system.UpgradeSystemLanguageColumns();
    } catch (...) {
        m_system.FreeLanguageScriptForm();
        throw;
    }
    m_system.FreeLanguageScriptForm();
}

void TCompanyUpgradeDriver::Run() {
    // 1. A reopening in the middle of an upgrade (step 27) keeps the attempt's outcome.
    const bool reopening = !m_dm.UpgradeOnConnect;
    if (!reopening) {
        m_prefixWarningShown = false;
        m_dm.UpgradeSucceeded = true;
    }
    const bool admin = m_host.IsAdministrator();

    // 2. and 3.
    CheckServerVersion();
    if (m_host.LedgerPostDBUpgrade && m_host.LedgerLinkActive && m_host.LedgerLinkActive() && admin) {
        try {
            // The module opens its connection from the text: it works on the company's session.
            const DbConnection::SessionLoan loan(m_dm.ADOConnection1);
            m_host.LedgerPostDBUpgrade(m_dm.ADOConnection1.connectionString(), 0);
        } catch (const std::exception& e) {
            if (m_host.SetLedgerLinkActive)
                m_host.SetLedgerLinkActive(false);
            const QString module = m_host.LedgerPostModuleName.isEmpty() ? Msg::rsLedgerpostid.text()
                                                                         : m_host.LedgerPostModuleName;
            ShowWarning(Msg::MSG_MODUL_INITERROR.arg(module, LoggedUserMessageText(e)));
        }
    }

    // 4. The reopening: the database counts as not upgraded until the running upgrade ends.
    if (reopening) {
        m_dm.UpgradeOnConnect = true;
        if (m_dm.UpgradeSucceeded)
            WriteDBBuildNo(QString());
        finishConnect();
        return;
    }

    // 5. The system connections, and with them the system upgrade.
    if (m_host.Progress)
        m_host.Progress->SetPanelText(Msg::MSG_DB_FRISSITES_HOSSZADALMAS.text());
    // The company connection's check of its temporary tables (7.) runs on the server while the
    // system connection opens and upgrades; its outcome is read in its place.
    const std::shared_ptr<DbDeferred> tempCheck = m_dm.SendTempTableCheck();
    m_dm.ReconnectSystemConnections();
    // The system upgrade tells nobody why it failed; without it the company is not entered, so the
    // user learns here what to mend (a language file that does not load, for instance).
    if (!m_dm.UpgradeSucceeded && !m_system.FailureText().isEmpty())
        ShowError(Msg::MSG_RENDSZER_FRISSITES_HIBA.arg(m_system.FailureText()));
    CheckServerCollation();

    // 6. and 7.
    if (m_host.SetUpgradeRan)
        m_host.SetUpgradeRan(false);
    m_dm.FinishTempTableCheck(tempCheck);
    const int programBuild = m_host.ProgramBuild();
    const QString stored = ReadDBBuildNo();
    bool numeric = false;
    const int storedBuild = stored.toInt(&numeric);
    if (!numeric)
        throw ECorvantis(Msg::MSG_HIBAS_BUILDSZAM.arg(stored));

    // 8.
    if (m_dm.BulkUpgrade && m_host.Progress)
        m_host.Progress->ShowBulkPanel(Msg::MSG_UPGRADE_FRISSIT.text(), m_dm.UpgradeCompanyName,
                                       m_dm.UpgradeYear,
                                       QStringLiteral("%1/%2").arg(m_dm.UpgradeIndex).arg(m_dm.UpgradeTotal));

    // 9. The stock-card routine runs for the ordinary login (not for every role of the server).
    if (admin) {
        const QString user = InstallationUserRoleWithRoutine(m_dm, QStringLiteral("kartonrakkesz"));
        if (!user.isEmpty())
            m_dm.ADOConnection1.exec(
                QStringLiteral("GRANT EXECUTE ON FUNCTION kartonrakkesz TO %1").arg(user));
    }

    // 10.
    const bool older = storedBuild <= 0 || storedBuild < programBuild;
    if (!(m_dm.UpgradeSucceeded && admin && older)) {
        if (!admin && older) {
            ShowWarning(Msg::msgCsakRendGazdaFrissithet);
            RequestTerminate();
            m_dm.UpgradeSucceeded = false;
        }
        finishConnect();
        return;
    }

    // One upgrade of a company at a time: a second workstation waits for the first one's end, then
    // finds the build number current and changes nothing.
    if (!holdUpgradeLock()) {
        // The program ends while it waits: the company stays as it is.
        m_dm.UpgradeSucceeded = false;
        finishConnect();
        return;
    }
    // Released on every way out of the upgrade, a failure's too.
    const auto unlock = qScopeGuard([this] { releaseUpgradeLock(); });
    qsizetype resumeAt = 0;
    const int storedNow = readBuildAndResumePoint(resumeAt).toInt();
    if (storedNow > 0 && storedNow >= programBuild) {
        HideUpgradeProgress();
        finishConnect();
        return;
    }

    // 11. The attempts, their progress shown at every step and while a long statement runs (the
    // window repaints with the time; the user's input waits for the upgrade's end).
    TUpgradeContext ctx(m_dm, m_memo, m_host);
    ctx.prefixWarningShown = &m_prefixWarningShown;
    ctx.db.beginBesideTransaction = beginStepTransaction;
    findProgressNames();
    ctx.stepBegun = [this](int number) {
        m_progress.step = m_progress.positions.value(number, m_progress.step);
        showProgress();
    };
    struct WaitHook {
        explicit WaitHook(TCompanyUpgradeDriver* driver) {
            if (driver->m_host.Progress)
                SetServerWaitHook([driver] {
                    driver->showProgress();
                    if (QCoreApplication::instance())
                        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                });
        }
        ~WaitHook() { SetServerWaitHook({}); }
    } waitHook(this);
    bool done = false;
    for (int attempt = 1; attempt <= MaxAttempts && !done; ++attempt) {
        ShowDefaultUpgradeStep();
        m_dm.UpgradeSucceeded = true;
        try {
            // A later attempt runs every step again: the one before failed on the way.
            runSequence(ctx, attempt == 1 ? resumeAt : 0);
            if (m_host.SetUpgradeRan)
                m_host.SetUpgradeRan(true);
        } catch (const std::exception& e) {
            m_dm.UpgradeSucceeded = false;
            logException(e);
        }
        if (m_dm.UpgradeSucceeded) {
            DbConnection& c = m_dm.ADOConnection1;
            RunInTransaction(c, [&] {
                m_resume.SendRemoval(c);
                WriteDBBuildNo(QString::number(programBuild));
            });
            if (m_host.LogEvent)
                m_host.LogEvent(9001, QString::number(programBuild), QString(), 0);
            done = true;
        }
    }

    // 12.
    HideUpgradeProgress();
    m_dm.CheckTempTableInsert();
    if (!done) {
        ShowError(m_dm.Text(QStringLiteral("msgHibaAFrissitesKozben")));
        RequestTerminate();
    }
    finishConnect();
}

QString TCompanyUpgradeDriver::readBuildAndResumePoint(qsizetype& resumeAt) {
    m_resume.Reset(Steps, m_host.ProgramBuild());
    QString build, point;
    QSqlQuery q = m_dm.ADOConnection1.exec(
        QStringLiteral(
            "SELECT lower(cim), ertek FROM beallit WHERE lower(cim) IN (lower('DBBuildNo'), lower(?))"),
        {TUpgradeResumePoint::Key()});
    while (q.next())
        (q.value(0).toString() == QLatin1String("dbbuildno") ? build : point) = q.value(1).toString();
    resumeAt = m_resume.Take(point);
    return build.isEmpty() ? QStringLiteral("0") : build;
}

void TCompanyUpgradeDriver::findProgressNames() {
    m_progress.company = m_dm.UpgradeCompanyName;
    m_progress.year = m_dm.UpgradeYear;
    m_progress.positions.clear();
    for (qsizetype i = 0; i < Steps.size(); ++i)
        m_progress.positions.insert(Steps[i].number, int(i + 1));
    m_progress.step = 0;
    m_progress.clock.start();
    const QString schema = m_dm.ADOConnection1.schema();
    if (m_progress.company.isEmpty() && m_dm.RendszerConnection.isOpen() &&
        !m_dm.RendszerConnection.inTransaction()) {
        try {
            const QStringList row = ExecParamsRow(
                m_dm.RendszerConnection,
                QStringLiteral(
                    "SELECT cegnev, ev::text FROM evek WHERE lower(adatbazis) = lower($1) LIMIT 1"),
                {schema});
            if (row.size() == 2) {
                m_progress.company = row[0];
                m_progress.year = row[1];
            }
        } catch (const EDbError&) {
            // A system schema without the years' table: the schema's own name is shown.
        }
    }
    if (m_progress.company.isEmpty()) {
        m_progress.company = schema;
        m_progress.year = schema.section(QLatin1Char('_'), -1);
    }
}

void TCompanyUpgradeDriver::showProgress() {
    if (!m_host.Progress)
        return;
    const qint64 seconds = m_progress.clock.isValid() ? m_progress.clock.elapsed() / 1000 : 0;
    const QString elapsed =
        QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    const int steps = int(Steps.size());
    m_host.Progress->SetStepProgress(
        Msg::MSG_FRISSITES_ALLASA.arg(m_progress.company, m_progress.year, m_progress.step, steps, elapsed)
            .text(),
        m_progress.step, steps);
}

bool TCompanyUpgradeDriver::holdUpgradeLock() {
    // The system connection is open from the driver's start to its end (the system upgrade ran on
    // it) and works in the same database as the company's; no session is started for the lock.
    DbConnection& system = m_dm.RendszerConnection;
    const QString schema = m_dm.ADOConnection1.schema();
    while (!system
                .scalar(QStringLiteral("SELECT pg_try_advisory_lock(?, hashtext(?))"),
                        {kUpgradeLockClass, schema})
                .toBool()) {
        ShowUpgradeStep(Msg::MSG_DB_FRISSITES_VARAKOZAS.text());
        if (TerminateRequested())
            return false;
        QThread::msleep(kUpgradeLockPollMs);
    }
    return true;
}

void TCompanyUpgradeDriver::releaseUpgradeLock() noexcept {
    DbConnection& system = m_dm.RendszerConnection;
    const auto release = [&] {
        system.exec(QStringLiteral("SELECT pg_advisory_unlock(?, hashtext(?))"),
                    {kUpgradeLockClass, m_dm.ADOConnection1.schema()});
    };
    try {
        release();
        return;
    } catch (const std::exception&) {
    }
    // A transaction that failed on the session (a step left it so) ends, and the lock is given back
    // after it: the session lock outlives the transaction.
    try {
        RollbackFailedWork(system);
        release();
        return;
    } catch (const std::exception&) {
    }
    // A lost session took the lock with it. One that is alive and still cannot give it back is closed
    // and opened again: the close resets it and ends its locks. Opening it runs the system upgrade
    // again, which tells its own outcome; the company upgrade's outcome is kept.
    try {
        PGconn* conn = LibpqConnection(system);
        if (conn && PQstatus(conn) == CONNECTION_OK) {
            const bool succeeded = m_dm.UpgradeSucceeded;
            const auto keep = qScopeGuard([&] { m_dm.UpgradeSucceeded = succeeded; });
            m_dm.ReconnectSystemConnections();
        }
    } catch (const std::exception&) {
    }
}

void TCompanyUpgradeDriver::RunAllDatabasesUpgrade() {
    // The main window's action refuses with an error (the connect's own refusal is a warning).
    if (!m_host.IsAdministrator()) {
        ShowError(Msg::msgCsakRendGazdaFrissithet);
        return;
    }
    m_dm.ADOQCegekSzama.open();
    const int count = m_dm.ADOQCegekSzama.value(QStringLiteral("EVEK")).toInt();
    m_dm.ADOQCegekSzama.close();
    if (count <= 1)
        return;
    if (AskQuestionWithCaption(Msg::MSG_OSSZES_DB_FRISSITES.arg(count), Msg::MSG_DB_UPGRADE.text()) != mrYes)
        return;

    const CompanyConnectionParams before = m_dm.GetConnectionParams();
    WaitCursor wait;
    SetBulkUpgradeMode(true);
    DbConnection system(QStringLiteral("FrissitesRendszerConnection"));
    auto restore = [&] {
        system.close();
        SetUpgradeCompanyName(QString());
        SetUpgradeYear(QString());
        SetBulkUpgradeMode(false);
        m_dm.SetCompanyConnected(false);
        m_dm.SetCompanyConnection(before.server, before.database, before.sqlUserName, before.sqlPassword,
                                  before.programIdentifier);
        m_dm.SetCompanyConnected(true);
    };
    try {
        // The system connection's own parameters: no connection text holding the password is made.
        system.setParams(m_dm.RendszerConnection.params());
        system.open();
        struct Year {
            QString company, year, database;
        };
        QList<Year> years;
        QSqlQuery companies =
            system.exec(QStringLiteral("SELECT cegnev FROM cegek WHERE lathato = 1 ORDER BY cegnev"));
        while (companies.next()) {
            const QString company = companies.value(0).toString();
            QSqlQuery y = system.execNamed(
                QStringLiteral(
                    "SELECT EV, ADATBAZIS FROM EVEK WHERE LATHATO = 1 AND CEGNEV = :CEGNEV ORDER BY EV"),
                {{QStringLiteral("CEGNEV"), company}});
            while (y.next())
                years << Year{company, y.value(0).toString(), y.value(1).toString()};
        }
        for (int i = 0; i < years.size(); ++i) {
            m_dm.UpgradeIndex = i + 1;
            m_dm.UpgradeTotal = int(years.size());
            SetUpgradeCompanyName(years[i].company);
            SetUpgradeYear(years[i].year);
            m_dm.SetCompanyConnected(false);
            m_dm.SetCompanyConnection(before.server, years[i].database, before.sqlUserName,
                                      before.sqlPassword, before.programIdentifier);
            m_dm.SetCompanyConnected(true);
            m_dm.SetCompanyConnected(false);
        }
        HideUpgradeProgress();
        ShowInformation(Msg::MSG_ADATBAZISOK_FRISSITVE);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

} // namespace cv
