// SPDX-License-Identifier: LicenseRef-Corvantis
// The backup and the restore of a company of 1,000,000 item rows (KONYV with their KONYV2 rows)
// through the backup tool, against the server's own programs on the same schema, on a throwaway
// cluster of its own: the backup against "pg_dump -Fc -n <schema> -f <file>", the restore of the
// tool's archive (its whole check, the rows loaded into the form the program makes, the swap with
// the program's code and the grants) against "pg_restore -d" of that dump file. Each round times a baseline
// and the tool one after the other; a ratio is the median over the rounds of the tool's time over the
// baseline's, printed with its spread (the lowest and the highest round). The backup also dumps the
// (small) system schema, packs the set list and writes the information file.
//   bench_backup [rows] [rounds]   (defaults 1000000 5; five rounds at least)
// With CV_BENCH_LOG=<file> the server logs every statement with its duration, and its log is
// copied to that file at the end.
#include "BenchCluster.h"
#include "BenchInstallation.h"
#include "BenchTiming.h"
#include "core/companies/CompanyLifecycle.h"
#include "modules/gatekeeper/Installation.h"
#include "platform/Registry.h"
#include "tools/ment/BackupCompanies.h"
#include "tools/ment/BackupRun.h"
#include "tools/ment/PgTools.h"
#include "tools/ment/RestoreRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

using namespace cv;
using namespace cv::ment;

const QString kPrefix = QStringLiteral("cv_bench");
const QString kPassword = QStringLiteral("rendszergazda-jelszo");

void Fill(DbConnection& db, const QString& schema, int rows) {
    db.exec(
        QStringLiteral(
            "INSERT INTO %1.konyv (sorszam, bizonylatszam, afakod, datum, arukod, forras, cel, mennyiseg, "
            "mozgaskod, egysegar, beszerzesiar, rontott, brutto) "
            "SELECT g, (g / 50)::text, '27', timestamp '2026-01-01' + (g / 3000) * interval '1 day', "
            "g % 1000 + 1, 0, 1, 1 + (g * 7) % 10, 'B', 100 + (g * 13) % 50, 100 + (g * 13) % 50, 0, 0 "
            "FROM generate_series(1, %2) g")
            .arg(schema)
            .arg(rows));
    db.exec(QStringLiteral("INSERT INTO %1.konyv2 (sorszam, arumegnevezes, megjegyzes) "
                           "SELECT g, 'Termék ' || (g % 1000 + 1), 'Sor ' || g FROM generate_series(1, %2) g")
                .arg(schema)
                .arg(rows));
    db.exec(QStringLiteral("ANALYZE %1.konyv; ANALYZE %1.konyv2").arg(schema));
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 1000000;
    const int rounds = std::max(5, args.size() > 2 ? args[2].toInt() : 5);
    try {
        bench::BenchCluster cluster;
        auto su = bench::SetUpInstallation(cluster, kPrefix, QStringLiteral("kozos-jelszo"));
        if (qEnvironmentVariableIsSet("CV_BENCH_LOG")) {
            su->exec(QStringLiteral("ALTER SYSTEM SET log_min_duration_statement = 0"));
            su->exec(QStringLiteral("ALTER SYSTEM SET log_line_prefix = '%m [%p] %a '"));
            su->exec(QStringLiteral("SELECT pg_reload_conf()"));
        }
        DbConnection system(QStringLiteral("BenchSystem"));
        system.setParams({cluster.serverName(), kPrefix + QStringLiteral("_rendszer"),
                          gatekeeper::AdminRole(kPrefix), kPassword, QStringLiteral("bench")});
        system.open();
        CompanyLifecycle lifecycle(system, kPrefix);
        CompanyCreation creation;
        creation.companyName = QStringLiteral("Mérő Kft");
        creation.year = 2026;
        const QString schema = lifecycle.CreateCompany(creation).schema;
        Fill(*su, schema, rows);

        const QString key = InstalledPrograms::MakerRoot() + QStringLiteral("Bench");
        Registry::writeValues(Hive::LocalMachine, key,
                              {{QStringLiteral("Programnév"), QStringLiteral("Mérés")},
                               {QStringLiteral("Kiszolgáló"), cluster.serverName()},
                               {QStringLiteral("RendszerAdatbázis"), kPrefix + QStringLiteral("_rendszer")},
                               {QStringLiteral("Program verziója"), QStringLiteral("1.0.0.1000")}});
        const InstalledProgram program =
            *InstalledPrograms::Find(InstalledPrograms::MakerRoot(), QStringLiteral("Bench"));
        QList<CompanyRecord> companies = BackupCompanies::Read(system);
        for (CompanyRecord& c : companies)
            c.selected = true;

        QTemporaryDir work;
        PgTools tools({cluster.serverName(), gatekeeper::AdminRole(kPrefix), kPassword}, work.path());
        std::vector<double> ratios;
        std::vector<double> restoreRatios;
        qint64 dumpSize = 0;
        qint64 archiveSize = 0;
        for (int round = 0; round < rounds; ++round) {
            const QString target = work.path() + QStringLiteral("/round%1").arg(round);
            QDir().mkpath(target);
            const QString file = target + QStringLiteral("/baseline.pgdump");
            const double baseline = bench::Milliseconds([&] {
                QProcess dump;
                dump.setProcessEnvironment(tools.Environment());
                dump.start(PgTools::Program(QStringLiteral("pg_dump")),
                           {QStringLiteral("-Fc"), QStringLiteral("-w"), QStringLiteral("-n"), schema,
                            QStringLiteral("-f"), file});
                dump.waitForFinished(-1);
                if (dump.exitCode() != 0)
                    throw ECorvantis(MessageText(QString::fromLocal8Bit(dump.readAllStandardError())));
            });
            dumpSize = QFileInfo(file).size();
            BackupRequest request;
            request.program = program;
            request.login = gatekeeper::AdminRole(kPrefix);
            request.password = kPassword;
            request.companies = companies;
            request.targetFolder = target;
            BackupOutcome outcome;
            const double backup = bench::Milliseconds([&] { outcome = BackupRun(request).Run(); });
            if (outcome.result != BackupResult::Succeeded)
                throw ECorvantis(MessageText(QStringLiteral("the backup failed")));
            archiveSize = QFileInfo(outcome.archivePath).size();
            std::printf("round %d: pg_dump %.0f ms, backup %.0f ms, ratio %.2f\n", round + 1, baseline,
                        backup, backup / baseline);
            ratios.push_back(backup / baseline);

            // The server's restore program puts the dump back where it came from: the schema steps
            // aside meanwhile and comes back afterwards.
            const QString aside = schema + QStringLiteral("_felre");
            su->exec(QStringLiteral("ALTER SCHEMA %1 RENAME TO %2").arg(schema, aside));
            const double restoreBaseline = bench::Milliseconds([&] {
                QProcess restore;
                restore.setProcessEnvironment(tools.Environment());
                restore.start(PgTools::Program(QStringLiteral("pg_restore")),
                              {QStringLiteral("-O"), QStringLiteral("-x"), QStringLiteral("-d"),
                               tools.Database(), file});
                restore.waitForFinished(-1);
                if (restore.exitCode() != 0)
                    throw ECorvantis(MessageText(QString::fromLocal8Bit(restore.readAllStandardError())));
            });
            su->exec(
                QStringLiteral(
                    "SET client_min_messages = warning; DROP SCHEMA %1 CASCADE; ALTER SCHEMA %2 RENAME TO %1")
                    .arg(schema, aside));
            RestoreRequest restoreRequest;
            restoreRequest.program = program;
            restoreRequest.login = gatekeeper::AdminRole(kPrefix);
            restoreRequest.password = kPassword;
            MessageText error;
            if (!restoreRequest.source.Read(outcome.archivePath, error))
                throw ECorvantis(error);
            restoreRequest.companies = {QStringLiteral("Mérő Kft")};
            RestoreOutcome restored;
            QElapsedTimer phase;
            phase.start();
            const double restore = bench::Milliseconds([&] {
                RestoreRun run(restoreRequest);
                // The time of each step, as the progress window names them.
                run.Status = [&](const QString& text) {
                    std::printf("  %6lld ms  %s\n", phase.elapsed(), qPrintable(text));
                };
                restored = run.Run();
            });
            if (restored.result != RestoreResult::Succeeded)
                throw ECorvantis(restored.error);
            std::printf("round %d: pg_restore -d %.0f ms, restore %.0f ms, ratio %.2f\n", round + 1,
                        restoreBaseline, restore, restore / restoreBaseline);
            std::fflush(stdout);
            restoreRatios.push_back(restore / restoreBaseline);
        }
        std::printf("rows %d, dump %lld bytes, archive %lld bytes\n", rows, dumpSize, archiveSize);
        auto spread = [](const std::vector<double>& r) {
            const auto [low, high] = std::minmax_element(r.begin(), r.end());
            return QStringLiteral("%1 (%2 to %3 over %4 rounds)")
                .arg(bench::Median(r), 0, 'f', 2)
                .arg(*low, 0, 'f', 2)
                .arg(*high, 0, 'f', 2)
                .arg(r.size());
        };
        std::printf("backup / pg_dump -Fc into a file: %s (target 1.5)\n", qPrintable(spread(ratios)));
        std::printf("restore / pg_restore -d of the same dump: %s (target 1.5)\n",
                    qPrintable(spread(restoreRatios)));
        Registry::removeKey(Hive::LocalMachine, key);
        if (qEnvironmentVariableIsSet("CV_BENCH_LOG"))
            QFile::copy(cluster.logFile(), qEnvironmentVariable("CV_BENCH_LOG"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_backup: %s\n", e.what());
        return 1;
    }
    return 0;
}
