// SPDX-License-Identifier: LicenseRef-Corvantis
// The company upgrade of an old-form database with 100,000 ledger rows: the whole step list, the
// system upgrade and the driver's own work, as the administrator's connect runs them, side by side
// with a dump of the same old schema and its restore, and with one rewrite of the ledger by a
// column's type change (the rows and their indexes written once) through raw libpq on the same
// server. Each run makes the old company anew and measures the three; the figures are the medians
// of the runs and of each run's own ratio, with their spread (five runs, CV_BENCH_RUNS=<n> for
// another number).
//
// The cluster writes to disk as an office's server does (fsync, full pages and synchronous commits
// on): both sides are timed on it. The steps of the upgrade commit without waiting for the disk, a
// restore waits for it at each of its commits, so a cluster that never waits (CV_BENCH_THROWAWAY=1,
// fsync and synchronous commits off) speeds the restore up far more than the upgrade and shows a
// higher ratio than an office sees. Before each side the server writes a checkpoint, so that
// neither pays for what the other left to write.
//
//   bench_schemaupgrade [rows]
#include "BenchOldCompany.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "RawLibpq.h"
#include "core/datamodule/TCegesDM.h"
#include "core/upgrade/TDatabaseUpgrade.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/DbStatementTrace.h"
#include "platform/LocalServer.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <unistd.h>

using namespace cv;

namespace {

const QString& kSchema = bench::kOldCompanySchema;
const QString& kLogin = bench::kOldCompanyLogin;
const QString& kPassword = bench::kOldCompanyPassword;

double elapsedMs(const QElapsedTimer& t) {
    return double(t.nsecsElapsed()) / 1e6;
}

// What one run measured.
struct Run {
    double upgradeMs = 0;
    double baselineMs = 0;
    double dumpRestoreMs = 0;
    qint64 roundTrips = 0;
    qint64 connections = 0;
    int clusters = 0;
    bool succeeded = false;
    QString build;
    qlonglong named = 0;
    QStringList failures;
};

class NoDialogs : public IMessagePresenter {
public:
    int present(const MessageRequest& request) override {
        std::fprintf(stderr, "message: %s\n", qPrintable(request.message.text()));
        return mrOk;
    }
};

// Makes the old company (the system tables of its first run and its data), measures the type-change
// rewrite of its ledger and the dump and restore of its schema, then upgrades it, and drops it.
Run runOnce(LocalServer& server, DbConnection& admin, ConnectionParams p, const LocalServer::Options& options,
            const QString& folder, int rows) {
    Run figures;
    bench::MakeOldCompany(admin, p, kSchema, kLogin, kPassword, QStringLiteral(CV_OLD_FORM_SQL), rows);
    admin.exec(QStringLiteral("CHECKPOINT"));
    // The baseline: one rewrite of the ledger as a type change writes it (the rows and every
    // index written once), the change the upgrade makes to the VAT rate column, undone.
    {
        bench::RawConnection raw(server, kSchema);
        raw.exec("BEGIN");
        figures.baselineMs = bench::Milliseconds(
            [&] { raw.exec("ALTER TABLE konyv ALTER COLUMN afakulcs TYPE double precision"); });
        raw.exec("ROLLBACK");
    }

    // The measure the upgrade is held to: a dump of the old schema in the custom format and its
    // restore into a database of its own, as an administrator runs the two programs.
    {
        const QString file = folder + QStringLiteral("/old.dump");
        admin.exec(QStringLiteral("CREATE DATABASE corvantis_bench_restore"));
        admin.exec(QStringLiteral("CHECKPOINT"));
        const QStringList reach{QStringLiteral("-h"), server.socketDir(),
                                QStringLiteral("-p"), QString::number(server.port()),
                                QStringLiteral("-U"), LocalServer::superuser()};
        const auto run = [&](const QString& program, const QStringList& args) {
            QProcess process;
            process.start(LocalServer::pgBinDir() + QLatin1Char('/') + program, reach + args);
            if (!process.waitForFinished(-1) || process.exitCode() != 0)
                throw ECorvantis(MessageText(program + QStringLiteral(" failed: ") +
                                             QString::fromUtf8(process.readAllStandardError())));
        };
        figures.dumpRestoreMs = bench::Milliseconds([&] {
            run(QStringLiteral("pg_dump"), {QStringLiteral("-Fc"), QStringLiteral("-n"), kSchema,
                                            QStringLiteral("-f"), file, options.database});
            run(QStringLiteral("pg_restore"),
                {QStringLiteral("-d"), QStringLiteral("corvantis_bench_restore"), file});
        });
        admin.exec(QStringLiteral("DROP DATABASE corvantis_bench_restore"));
        QFile::remove(file);
    }
    // The server's log keeps the definition statements of the upgrade's login (a CLUSTER is one), to
    // count its rewrites; not every statement, whose logging the timed upgrade would pay for and a
    // user's server does not (some 80 ms at 100,000 ledger rows), as the dump and restore does not.
    admin.exec(QStringLiteral("ALTER ROLE %1 SET log_statement = 'ddl'").arg(kLogin));
    admin.exec(QStringLiteral("CHECKPOINT"));
    const qint64 logStart = QFileInfo(options.dataDir + QStringLiteral("/server.log")).size();

    // The upgrade, as the administrator's company connect runs it.
    {
        TCegesDM dm;
        TDatabaseUpgrade upgrade(dm);
        upgrade.Host.LoggedInUserName = [] { return QStringLiteral("Rendszergazda"); };
        upgrade.Host.WriteExceptionLog = [&](const std::exception& e) {
            figures.failures << QString::fromUtf8(e.what());
        };
        upgrade.Install();
        dm.SetCompanyConnection(server.serverName(), kSchema, kLogin, kPassword, build::ProgramIdentifier());
        QElapsedTimer timer;
        const DbTraffic before = ProcessDbTraffic();
        timer.start();
        dm.SetCompanyConnected(true);
        figures.upgradeMs = elapsedMs(timer);
        const DbTraffic after = ProcessDbTraffic();
        figures.roundTrips = after.roundTrips - before.roundTrips;
        figures.connections = after.connections - before.connections;
        figures.succeeded = dm.UpgradeSucceeded;
        figures.build =
            dm.ADOConnection1.scalar(QStringLiteral("SELECT ertek FROM beallit WHERE cim = 'DBBuildNo'"))
                .toString();
        figures.named =
            dm.ADOConnection1.scalar(QStringLiteral("SELECT count(*) FROM konyv WHERE forrasnev IS NOT NULL"))
                .toLongLong();
        dm.SetCompanyConnected(false);
        dm.RendszerConnection.close();
        dm.MasterConnection.close();
    }
    admin.exec(QStringLiteral("ALTER ROLE %1 RESET log_statement").arg(kLogin));
    // How often the upgrade wrote the ledger in the order of an index.
    {
        QFile log(options.dataDir + QStringLiteral("/server.log"));
        if (log.open(QIODevice::ReadOnly) && log.seek(qMax<qint64>(logStart, 0)))
            figures.clusters = int(QString::fromUtf8(log.readAll())
                                       .count(QRegularExpression(QStringLiteral("\\bCLUSTER\\s+konyv\\b"),
                                                                 QRegularExpression::CaseInsensitiveOption)));
    }
    // The next run makes the old company anew.
    bench::DropOldCompany(admin, kSchema);
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int runs = qMax(
        1, qEnvironmentVariableIsSet("CV_BENCH_RUNS") ? qEnvironmentVariableIntValue("CV_BENCH_RUNS") : 5);
    const QString folder = QDir::tempPath() + QStringLiteral("/cvbench-%1").arg(::getpid());
    const LocalServer::Options options =
        bench::UpgradeClusterOptions(folder, qEnvironmentVariableIntValue("CV_BENCH_THROWAWAY") == 1);
    LocalServer server(options);
    NoDialogs dialogs;
    setMessagePresenter(&dialogs);
    int rc = 0;
    bench::Targets targets;
    try {
        DbConnection admin(QStringLiteral("BenchAdmin"));
        const ConnectionParams p = bench::OpenUpgradeAdmin(admin, server, kLogin, kPassword);
        // With CV_BENCH_SLOW=<ms> the server's log keeps the statements that took longer.
        if (qEnvironmentVariableIsSet("CV_BENCH_SLOW"))
            admin.exec(QStringLiteral("ALTER ROLE %1 SET log_min_duration_statement = %2")
                           .arg(kLogin)
                           .arg(qEnvironmentVariableIntValue("CV_BENCH_SLOW")));
        // With CV_BENCH_EXPLAIN=<ms> it also keeps the plans of those statements as they ran.
        if (qEnvironmentVariableIsSet("CV_BENCH_EXPLAIN"))
            for (const QString& setting : {QStringLiteral("session_preload_libraries = 'auto_explain'"),
                                           QStringLiteral("auto_explain.log_min_duration = %1")
                                               .arg(qEnvironmentVariableIntValue("CV_BENCH_EXPLAIN")),
                                           QStringLiteral("auto_explain.log_analyze = on"),
                                           QStringLiteral("auto_explain.log_buffers = on")})
                admin.exec(QStringLiteral("ALTER ROLE %1 SET %2").arg(kLogin, setting));

        std::printf("schema upgrade of an old-form company with %d ledger rows, %d runs, on a %s cluster\n",
                    rows, runs, options.throwaway ? "throwaway (no fsync)" : "durable (fsync on)");
        QList<Run> all;
        for (int i = 0; i < runs; ++i) {
            const Run run = runOnce(server, admin, p, options, folder, rows);
            for (const QString& f : run.failures)
                std::fprintf(stderr, "failure: %s\n", qPrintable(f));
            std::printf("  run %d: upgrade %9.1f ms (%s, build %s, %lld rows named, %lld round trips, %lld "
                        "connections, %d CLUSTER of the ledger), dump and restore %8.1f ms, type-change "
                        "rewrite %7.1f ms\n",
                        i + 1, run.upgradeMs, run.succeeded ? "succeeded" : "FAILED", qPrintable(run.build),
                        run.named, run.roundTrips, run.connections, run.clusters, run.dumpRestoreMs,
                        run.baselineMs);
            std::fflush(stdout);
            all << run;
        }
        QList<double> upgrades, baselines, dumps, ratios;
        int clusters = 0;
        bool succeeded = true, allNamed = true;
        for (const Run& run : std::as_const(all)) {
            upgrades << run.upgradeMs;
            baselines << run.baselineMs;
            dumps << run.dumpRestoreMs;
            if (run.dumpRestoreMs > 0)
                ratios << run.upgradeMs / run.dumpRestoreMs;
            clusters = qMax(clusters, run.clusters);
            succeeded = succeeded && run.succeeded && run.failures.isEmpty();
            allNamed = allNamed && run.named == rows;
        }
        const double upgradeMs = bench::Median(upgrades);
        const double baselineMs = bench::Median(baselines);
        const double dumpRestoreMs = bench::Median(dumps);
        const auto [fewest, most] = std::minmax_element(ratios.cbegin(), ratios.cend());
        const double lowest = ratios.isEmpty() ? 0 : *fewest, highest = ratios.isEmpty() ? 0 : *most;
        const auto spread = [](const QList<double>& values) {
            const auto [low, high] = std::minmax_element(values.cbegin(), values.cend());
            return QStringLiteral("%1-%2").arg(*low, 0, 'f', 1).arg(*high, 0, 'f', 1);
        };
        std::printf("  upgrade (all steps, system upgrade, driver), median: %10.1f ms (runs %s)\n", upgradeMs,
                    qPrintable(spread(upgrades)));
        std::printf("  the upgrade's round trips: %lld, connections opened: %lld\n", all.last().roundTrips,
                    all.last().connections);
        std::printf("  baseline (one type-change rewrite of the ledger), median: %6.1f ms (raw libpq), the "
                    "upgrade %.1fx\n",
                    baselineMs, baselineMs > 0 ? upgradeMs / baselineMs : 0.0);
        std::printf("  baseline (pg_dump -Fc -n of the old schema + pg_restore), median: %6.1f ms (runs %s), "
                    "the upgrade %.2fx\n",
                    dumpRestoreMs, qPrintable(spread(dumps)),
                    dumpRestoreMs > 0 ? upgradeMs / dumpRestoreMs : 0.0);
        std::printf("  the upgrade / the dump and restore of the same run: median %.2fx, runs %.2f-%.2fx\n",
                    bench::Median(ratios), lowest, highest);
        std::printf("  CLUSTER of the ledger in a run, at most: %d\n", clusters);
        // The steps' own commits keep a killed run restartable, so the single rewrite is no target;
        // the dump and restore of the same old schema is, from 100,000 ledger rows: each upgrade against
        // the dump and restore of its own run, measured seconds apart under the same load of the
        // machine (the median of those ratios), and every run on its own.
        if (rows >= 100000) {
            targets.atMost(
                QStringLiteral("the upgrade / the dump and restore of its run (median of the runs)"),
                bench::Median(ratios), 3);
            targets.atMost(QStringLiteral("the upgrade / the dump and restore of its run, the highest run"),
                           highest, 3.3);
        }
        targets.atMost(QStringLiteral("CLUSTER of the ledger in a run"), clusters, 1);
        targets.holds(QStringLiteral("every upgrade succeeded without a failure"), succeeded);
        targets.holds(QStringLiteral("every ledger row named"), allNamed);
        admin.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    setMessagePresenter(nullptr);
    bench::EndUpgradeCluster(server, folder,
                             qEnvironmentVariableIsSet("CV_BENCH_SLOW") ||
                                 qEnvironmentVariableIsSet("CV_BENCH_EXPLAIN"));
    return rc != 0 ? rc : targets.report();
}
