// SPDX-License-Identifier: LicenseRef-Corvantis
// How soon a company upgrade started again after a kill commits its next step: the old company of
// 100,000 ledger rows (as bench_schemaupgrade makes it) is upgraded by the second program of the
// upgrade tests (cv_upgrade_killer), which this program kills (SIGKILL) at a chosen moment, then
// starts again; the figure is the time from the restarted run's first statement to the first commit
// that moves the run on: the company's resume point (the BEALLIT row DBUpgradeStep), or a range of a
// step's pass written in ranges (the pass waiting for its next range stands in the comment of the
// table's primary-key index, its step counts as done with its last range); every restarted sequence
// is let go to its end, which must be the upgrade succeeded.
//
// The kills, a table of cases each run five times (CV_BENCH_RUNS=<n> for another number) on a company
// made anew: inside the first folded group's ledger pass, inside the second group's ledger pass and
// during its type change of the ledger, at random moments 0.1-1.5 s apart (each restarted run killed
// again at its moment once it has committed, until a run reaches the end by itself), and inside the
// first group's pass with the restarted run killed again 0-300 ms into whatever it does first. The
// kills are aimed from the bench's own superuser connection by the statement the server shows
// running for the program (pg_stat_activity, asked again every quarter of a millisecond), then a
// random time into it; the statements' patterns stand in one table below. The random moments are
// drawn from CV_KILL_SEED when it is set (the seed is printed). After a kill the server ends the dead
// program's sessions (as it does with a workstation gone) before the next run starts.
// CV_BENCH_CASE=<text> runs only the cases whose name holds the text; CV_BENCH_LOG=1 prints the
// server's log, with every statement of the runs, at the end.
//
// Time zero is the restarted run's first statement: the company's login logs every statement
// (log_statement = all for that role only; the bench's own sessions are not logged), each line
// stamped with the server's clock in milliseconds since the epoch, and the program's first session
// is its company connection, opened before any other. The process's start-up and its login come
// before that line and are printed apart, not counted. The end is the moment the bench's connection,
// reading the row every quarter of a millisecond, first sees it moved (the commit made visible to
// the others): at most one reading late. Both clocks are the same machine's. The restarted run pays
// for the logging of its statements (some 80 ms over the whole upgrade's thousands of statements; a
// run restarted inside a folded group sent some 130 up to its commit: a few ms).
//
// The cluster writes to disk as an office's server does (fsync, full pages and synchronous commits
// on); a checkpoint is written after each old company is made.
//
//   bench_upgraderestart [rows]
#include "BenchOldCompany.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "RawLibpq.h"
#include "core/upgrade/TUpgradeResumePoint.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace cv;

namespace {

const QString& kSchema = bench::kOldCompanySchema;
const QString& kLogin = bench::kOldCompanyLogin;
const QString& kPassword = bench::kOldCompanyPassword;
// The name the upgrading program gives its sessions.
const QByteArray kProgram = QByteArrayLiteral("cv_upgrade_killer");
constexpr int kPollMicroseconds = 250;

// The statements the kills are aimed at, as the server shows them running (regular expressions, case
// ignored): the one place to adjust when the upgrade's statements change.
enum Statement { FirstGroupPass, SecondGroupPass, LedgerTypeChange };
const char* const kStatements[] = {
    // The first folded group's pass over the ledger (not the plan asked for it before), and some time
    // into it whatever follows it in the group.
    "(^|;)\\s*update konyv set kbrutto\\s*=",
    // The second folded group's pass over the ledger: the gross values, the unit prices before
    // discount.
    "(^|;)\\s*update konyv set (brutto|eredetiegysegar)\\s*=",
    // The type change of the ledger's VAT rate.
    "(^|;)\\s*alter table konyv [^;]*alter column afakulcs type",
};

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One kill of a run: once the statement runs, a random time into it; or a random time after the run's
// login (a moment), then only once the run has committed a step when `afterCommit`.
struct Kill {
    std::optional<Statement> statement;
    int lowMs = 0;
    int highMs = 0;
    bool afterCommit = false;
};

struct Case {
    const char* name;
    QList<Kill> kills;   // the first run's kill, then each restarted run's before the one measured
    bool series = false; // the last kill repeats for every restarted run until one ends by itself
};

const QList<Case> kCases = {
    {"killed inside the first folded group's ledger pass", {{FirstGroupPass, 0, 300}}},
    {"killed inside the second folded group's ledger pass", {{SecondGroupPass, 0, 300}}},
    {"killed during the second group's type change of the ledger", {{LedgerTypeChange, 0, 100}}},
    {"killed at random moments 0.1-1.5 s apart", {{std::nullopt, 100, 1500, true}}, true},
    {"killed inside the first group's pass, the restarted run killed in its first work",
     {{FirstGroupPass, 0, 300}, {std::nullopt, 0, 300}}},
};

// The bench's own connection to the server, as its superuser: where the resume point stands, what
// the upgrading program's sessions run, their end after a kill.
class Watch {
public:
    explicit Watch(const LocalServer& server)
        : m_raw(server) {
        // A session that ended between the look and its end is no news.
        m_raw.exec("SET client_min_messages = error");
    }

    struct Look {
        QString resumePoint; // with the pass waiting for its next range after " | "

        bool loggedIn = false;
        bool running = false; // the aimed statement runs
    };
    Look look(const QString& pattern) const {
        const QByteArray sql =
            "SELECT coalesce((SELECT ertek FROM " + kSchema.toUtf8() + ".beallit WHERE lower(cim) = lower('" +
            TUpgradeResumePoint::Key().toUtf8() +
            "') LIMIT 1), '') || coalesce((SELECT ' | ' || d.description FROM pg_description d JOIN pg_class "
            "i "
            "ON i.oid = d.objoid JOIN pg_namespace n ON n.oid = i.relnamespace WHERE n.nspname = '" +
            kSchema.toUtf8() +
            "' AND starts_with(d.description, 'cv: filling: ') LIMIT 1), ''), EXISTS (SELECT 1 FROM "
            "pg_stat_activity WHERE " +
            sessions() + "), " +
            (pattern.isEmpty() ? QByteArray("false")
                               : "EXISTS (SELECT 1 FROM pg_stat_activity WHERE " + sessions() +
                                     " AND state = 'active' AND query ~* " + literal(pattern) + ")");
        PGresult* r = PQexec(m_raw.get(), sql.constData());
        Look l;
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) {
            l.resumePoint = QString::fromUtf8(PQgetvalue(r, 0, 0));
            l.loggedIn = PQgetvalue(r, 0, 1)[0] == 't';
            l.running = PQgetvalue(r, 0, 2)[0] == 't';
            PQclear(r);
        } else {
            bench::RawConnection::check(r);
        }
        return l;
    }

    // What the program's sessions do now: the running statement's beginning, or their state.
    QString doing() const {
        return m_raw.scalar(
            "SELECT coalesce((SELECT left(regexp_replace(regexp_replace(query, '^(\\s*set local "
            "[^;]*;)*\\s*', "
            "'', 'i'), '\\s+', ' ', 'g'), 60) FROM pg_stat_activity "
            "WHERE " +
            sessions() +
            " AND state = 'active' ORDER BY query_start LIMIT 1), (SELECT string_agg(DISTINCT state, ', ') "
            "FROM pg_stat_activity WHERE " +
            sessions() + "), 'no session')");
    }

    // The server ends the dead program's sessions and undoes their open transactions.
    void endSessions() const {
        for (int i = 0; i < 3000; ++i) {
            m_raw.scalar("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE " + sessions());
            if (m_raw.scalar("SELECT count(*) FROM pg_stat_activity WHERE " + sessions()) ==
                QStringLiteral("0"))
                return;
            QThread::msleep(10);
        }
        throw std::runtime_error("the killed program's sessions did not end within 30 s");
    }

    QString resumePoint() const { return look(QString()).resumePoint; }

private:
    static QByteArray sessions() {
        return "application_name = '" + kProgram + "' AND datname = current_database()";
    }
    QByteArray literal(const QString& text) const {
        const QByteArray utf8 = text.toUtf8();
        char* quoted = PQescapeLiteral(m_raw.get(), utf8.constData(), size_t(utf8.size()));
        const QByteArray out(quoted);
        PQfreemem(quoted);
        return out;
    }

    bench::RawConnection m_raw;
};

// The step the resume point names, or "no step" when there is no row.
// A step's pass written in ranges that waits for its next one is told after the step.
QString stepOf(const QString& resumePoint) {
    const QString point = resumePoint.section(QStringLiteral(" | "), 0, 0);
    const QString step = point.isEmpty() ? QStringLiteral("no step")
                                         : QStringLiteral("step ") + point.section(QLatin1Char(' '), -1);
    return resumePoint.contains(QStringLiteral(" | "))
               ? step + QStringLiteral(", a range of the next one's pass")
               : step;
}

// One run of the upgrading program, started on creation.
class UpgradeRun {
public:
    UpgradeRun(const LocalServer& server, const QString& logFile)
        : m_logFile(logFile)
        , m_logMark(QFileInfo(logFile).size()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CV_KILLER_PASSWORD"), kPassword);
        m_process.setProcessEnvironment(env);
        m_startedAt = nowMs();
        // Step 0 never comes: the program upgrades until it is killed or the upgrade ends.
        m_process.start(QStringLiteral(CV_UPGRADE_KILLER),
                        {server.serverName(), build::DatabasePrefix(), kSchema, kLogin, QStringLiteral("0")});
        if (!m_process.waitForStarted(30000))
            throw std::runtime_error("the upgrading program did not start");
    }

    bool ended() {
        if (m_process.state() != QProcess::NotRunning)
            m_process.waitForFinished(0);
        return m_process.state() == QProcess::NotRunning;
    }
    // Kills the program: false when it had ended by itself.
    bool kill() {
        m_process.kill();
        m_process.waitForFinished(30000);
        return m_process.exitStatus() == QProcess::CrashExit;
    }
    // Waits for the program's end: empty when it upgraded the company without a failure logged or a
    // message shown, else what went wrong.
    QString runToEnd() {
        if (!ended() && !m_process.waitForFinished(600000))
            return QStringLiteral("the upgrade did not end within 600 s");
        const QString out = QString::fromUtf8(m_process.readAllStandardOutput());
        if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
            return QStringLiteral("the upgrade ended with code %1: %2%3")
                .arg(m_process.exitCode())
                .arg(out, QString::fromUtf8(m_process.readAllStandardError()));
        if (!out.endsWith(QStringLiteral("upgraded\n")) || out.contains(QStringLiteral("log ")) ||
            out.contains(QStringLiteral("message ")))
            return QStringLiteral("the upgrade logged a failure or showed a message: ") + out;
        return {};
    }

    double startedAt() const { return m_startedAt; }

    // The server's clock at the run's first statement (ms since the epoch), from its log; 0 when none
    // is there.
    double firstStatementAt() const {
        QFile log(m_logFile);
        if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logMark))
            return 0;
        static const QRegularExpression entry(
            QStringLiteral("^(\\d+\\.\\d+) \\[\\d+\\] LOG:  (statement|execute [^:]*): "),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = entry.match(QString::fromUtf8(log.readAll()));
        return m.hasMatch() ? m.captured(1).toDouble() * 1000 : 0;
    }

private:
    QProcess m_process;
    QString m_logFile;
    qint64 m_logMark = 0;
    double m_startedAt = 0;
};

// What one run did under its kill (or none).
struct Outcome {
    bool killed = false;
    bool aimedMissed = false;         // the aimed statement never ran before the run's end
    QString killedIn;                 // what ran at the kill
    double killedAfterMs = 0;         // after the aimed statement began or after the login
    bool killWaitedForCommit = false; // the moment came before the run's first commit
    QString resumePoint;              // where it stood after the run
    double movedAt = 0;               // when the resume point was first seen moved (0: never)
    QString movedTo;
};

// Drives the run under the kill until it is killed or (without a kill, or the kill never due) until
// its first commit that moves the resume point; `before` is where the point stood at its start.
Outcome drive(UpgradeRun& run, Watch& watch, const QString& before, const Kill* kill,
              QRandomGenerator& random) {
    Outcome o;
    const QString pattern =
        kill && kill->statement ? QString::fromLatin1(kStatements[*kill->statement]) : QString();
    double seenAt = 0; // the aimed statement, or the login
    double killAt = 0;
    while (!run.ended()) {
        const Watch::Look l = watch.look(pattern);
        const double now = nowMs();
        if (o.movedAt == 0 && l.resumePoint != before) {
            o.movedAt = now;
            o.movedTo = l.resumePoint;
            if (!kill)
                break;
        }
        if (kill && seenAt == 0 && (kill->statement ? l.running : l.loggedIn)) {
            seenAt = now;
            killAt = now + double(random.bounded(kill->lowMs, kill->highMs + 1));
        }
        if (killAt > 0 && now >= killAt && (!kill->afterCommit || o.movedAt > 0)) {
            o.killedIn = watch.doing();
            o.killedAfterMs = nowMs() - seenAt;
            o.killWaitedForCommit = kill->afterCommit && o.movedAt > killAt;
            o.killed = run.kill();
            break;
        }
        ::usleep(kPollMicroseconds);
    }
    if (kill && !o.killed && kill->statement && seenAt == 0)
        o.aimedMissed = true;
    if (o.killed)
        watch.endSessions();
    o.resumePoint = watch.resumePoint();
    return o;
}

// One restarted run's figure.
struct Figure {
    double ms = 0;        // first statement to the resume point's first move
    double startupMs = 0; // the process's start to its first statement, not counted
};

// A sequence on a company made anew: the case's kills, then the run measured and let go to its end.
struct Sequence {
    QList<Figure> figures;
    QStringList events;
    bool succeeded = false;
    bool aimedAll = true;
    QString failure;
};

Sequence runSequence(const LocalServer& server, const QString& logFile, Watch& watch, const Case& c,
                     QRandomGenerator& random) {
    Sequence s;
    // Records the figure of a run whose resume point moved.
    const auto measured = [&](const UpgradeRun& run, const Outcome& o) {
        if (o.movedAt == 0)
            return;
        const double first = run.firstStatementAt();
        if (first == 0) {
            s.failure = QStringLiteral("the restarted run's first statement is not in the server's log");
            return;
        }
        s.figures << Figure{o.movedAt - first, first - run.startedAt()};
        s.events << QStringLiteral("restarted: %1 committed %2 ms after its first statement (start-up and "
                                   "login %3 ms before)")
                        .arg(o.movedTo.isEmpty() ? QStringLiteral("the upgrade's end") : stepOf(o.movedTo))
                        .arg(o.movedAt - first, 0, 'f', 1)
                        .arg(first - run.startedAt(), 0, 'f', 0);
    };
    const auto describeKill = [&](const Outcome& o, const Kill& k) {
        if (o.killed)
            s.events << QStringLiteral("killed %1 ms after %2%5 in '%3' (resume point: %4)")
                            .arg(o.killedAfterMs, 0, 'f', 0)
                            .arg(k.statement ? QStringLiteral("its statement began")
                                             : QStringLiteral("its login"),
                                 o.killedIn, stepOf(o.resumePoint),
                                 o.killWaitedForCommit ? QStringLiteral(", once it had committed,")
                                                       : QString());
        else
            s.events << QStringLiteral("the run ended before its kill");
        if (o.aimedMissed) {
            s.aimedAll = false;
            s.events << QStringLiteral("the statement '%1' did not run")
                            .arg(QLatin1String(kStatements[*k.statement]));
        }
    };

    bool first = true;
    for (qsizetype i = 0; i < c.kills.size(); ++i) {
        const Kill& k = c.kills[i];
        for (int round = 0;; ++round) {
            const QString before = watch.resumePoint();
            UpgradeRun run(server, logFile);
            const Outcome o = drive(run, watch, before, &k, random);
            if (!first)
                measured(run, o);
            first = false;
            describeKill(o, k);
            if (!o.killed) {
                // It reached its end: the sequence ends with it.
                s.failure = run.runToEnd();
                s.succeeded = s.failure.isEmpty() && watch.resumePoint().isEmpty();
                return s;
            }
            if (!c.series || i + 1 < c.kills.size() || round >= 50)
                break;
        }
    }
    // The run measured, then let go to its end.
    const QString before = watch.resumePoint();
    UpgradeRun run(server, logFile);
    const Outcome o = drive(run, watch, before, nullptr, random);
    measured(run, o);
    if (o.movedAt == 0)
        s.events << QStringLiteral("restarted: the resume point never moved");
    const QString failure = run.runToEnd();
    if (s.failure.isEmpty())
        s.failure = failure;
    s.succeeded = failure.isEmpty() && o.movedAt > 0 && watch.resumePoint().isEmpty();
    return s;
}

QString spread(const QList<double>& values) {
    if (values.isEmpty())
        return QStringLiteral("none");
    const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
    return QStringLiteral("%1-%2").arg(*low, 0, 'f', 1).arg(*high, 0, 'f', 1);
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int runs = qMax(
        1, qEnvironmentVariableIsSet("CV_BENCH_RUNS") ? qEnvironmentVariableIntValue("CV_BENCH_RUNS") : 5);
    const quint32 seed = qEnvironmentVariableIsSet("CV_KILL_SEED")
                             ? qEnvironmentVariable("CV_KILL_SEED").toUInt()
                             : QRandomGenerator::global()->generate();
    QRandomGenerator random(seed);
    const QString folder = QDir::tempPath() + QStringLiteral("/cvbench-%1").arg(::getpid());
    const LocalServer::Options options = bench::UpgradeClusterOptions(folder, false);
    const QString logFile = options.dataDir + QStringLiteral("/server.log");
    LocalServer server(options);
    int rc = 0;
    bench::Targets targets;
    try {
        DbConnection admin(QStringLiteral("BenchAdmin"));
        const ConnectionParams p = bench::OpenUpgradeAdmin(admin, server, kLogin, kPassword);
        // The company's login logs every statement, stamped in milliseconds since the epoch.
        admin.exec(QStringLiteral("ALTER ROLE %1 SET log_statement = 'all'").arg(kLogin));
        admin.exec(QStringLiteral("ALTER SYSTEM SET log_line_prefix = '%n [%p] '"));
        admin.exec(QStringLiteral("SELECT pg_reload_conf()"));
        Watch watch(server);

        std::printf(
            "restarted company upgrades of an old-form company with %d ledger rows, %d runs a case, on a "
            "durable (fsync on) cluster, CV_KILL_SEED=%u\n",
            rows, runs, seed);
        std::fflush(stdout);
        QList<double> all;
        bool succeeded = true, aimed = true;
        const QString only = qEnvironmentVariable("CV_BENCH_CASE");
        for (const Case& c : kCases) {
            if (!QString::fromLatin1(c.name).contains(only, Qt::CaseInsensitive))
                continue;
            std::printf("%s\n", c.name);
            QList<double> figures;
            for (int i = 0; i < runs; ++i) {
                bench::MakeOldCompany(admin, p, kSchema, kLogin, kPassword, QStringLiteral(CV_OLD_FORM_SQL),
                                      rows);
                admin.exec(QStringLiteral("CHECKPOINT"));
                const Sequence s = runSequence(server, logFile, watch, c, random);
                bench::DropOldCompany(admin, kSchema);
                std::printf("  run %d:\n    %s\n    %s\n", i + 1,
                            qPrintable(s.events.join(QStringLiteral("\n    "))),
                            s.succeeded ? "the upgrade succeeded" : "the upgrade FAILED");
                if (!s.failure.isEmpty())
                    std::printf("    %s\n", qPrintable(s.failure));
                std::fflush(stdout);
                for (const Figure& f : s.figures)
                    figures << f.ms;
                succeeded = succeeded && s.succeeded;
                aimed = aimed && s.aimedAll;
            }
            std::printf("  restarted run's first step commit: median %.1f ms, runs %s ms\n",
                        bench::Median(figures), qPrintable(spread(figures)));
            std::fflush(stdout);
            all << figures;
        }
        std::printf("every case: median %.1f ms, runs %s ms (%lld restarted runs)\n", bench::Median(all),
                    qPrintable(spread(all)), qlonglong(all.size()));
        targets.atMost(QStringLiteral("restarted run's first step commit, the slowest run (ms)"),
                       all.isEmpty() ? 0 : *std::max_element(all.cbegin(), all.cend()), 500);
        targets.atMost(QStringLiteral("restarted run's first step commit, the median (ms)"),
                       bench::Median(all), 500);
        targets.holds(QStringLiteral("every aimed kill found its statement running"), aimed);
        targets.holds(QStringLiteral("every restarted sequence ended with the upgrade succeeded"), succeeded);
        admin.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    bench::EndUpgradeCluster(server, folder, qEnvironmentVariableIsSet("CV_BENCH_LOG"));
    return rc != 0 ? rc : targets.report();
}
