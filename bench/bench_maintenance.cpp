// SPDX-License-Identifier: LicenseRef-Corvantis
// The maintenance program's integrity check over 1,000,000 item rows, on a throwaway cluster of its
// own, next to a baseline of the same server in the same run: one sequential scan of KONYV and one of
// KONYV2 through raw libpq. The check's first run also makes the current form to compare the catalogue
// with (once per run of the program); the rounds after it time the check as the administrator runs it
// again. A ratio is the median over the rounds.
//   bench_maintenance [rows] [products] [rounds]   (defaults 1000000 1000 5)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchLedger.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/SchemaMaintenance.h"
#include "tools/dbmaint/StockRecount.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace cv;
using namespace cv::dbmaint;

int Run(int rows, int products, int repeats) {
    bench::BenchCluster cluster;
    QTemporaryDir folder;
    RepairLog log(folder.path());
    log.OpenRepairLog();
    DbConnection db(QStringLiteral("bit32ADOConnection1"));
    db.setCommandTimeout(3600);
    bench::OpenNewCompanySchema(cluster.server(), QStringLiteral("cv_szamla_ellenor_2026"), db);
    db.exec(QStringLiteral("ALTER TABLE konyv SET (autovacuum_enabled = off)"));
    bench::FillLedger(db, rows, products, 10);
    RepairContext balances{db, nullptr, log, {}, {}, {}, {}, false};
    StockRecount::RakkeszUjraszamitas(balances);
    bench::RawConnection raw(cluster.server(), QStringLiteral("cv_szamla_ellenor_2026"));
    bench::NoIndexScans(raw);
    SchemaMaintenance maintenance(folder.filePath(QStringLiteral("Session")));
    int findings = 0;
    const auto check = [&] {
        RepairContext c{db, nullptr, log, {}, {}, {}, {}, false};
        maintenance.IntegritasEllenorzes(c);
        findings = int(maintenance.Findings().size());
    };
    const double first = bench::Milliseconds(check);
    QList<double> scans, checks, ratios;
    for (int round = 0; round < repeats; ++round) {
        scans << bench::Milliseconds([&] { bench::ScanTables(raw, {"konyv", "konyv2"}); });
        checks << bench::Milliseconds(check);
        ratios << checks.last() / scans.last();
    }
    std::printf("item rows:                         %d\n", rows);
    std::printf("findings of the check:             %d\n", findings);
    std::printf("first check (with the current form): %8.1f ms\n", first);
    std::printf("sequential scans of KONYV, KONYV2: %8.1f ms\n", bench::Median(scans));
    std::printf("integrity check:                   %8.1f ms   ratio %5.2f\n", bench::Median(checks),
                bench::Median(ratios));
    bench::Targets targets;
    targets.atMost(QStringLiteral("integrity check / one sequential scan of KONYV and KONYV2"),
                   bench::Median(ratios), 3);
    targets.holds(QStringLiteral("a sound ledger gives no finding"), findings == 0);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 1000000;
    const int products = args.size() > 2 ? args[2].toInt() : 1000;
    const int repeats = args.size() > 3 ? args[3].toInt() : 5;
    if (rows <= 0 || products <= 0 || repeats <= 0) {
        std::fprintf(stderr, "usage: bench_maintenance [rows] [products] [rounds]\n");
        return 2;
    }
    try {
        return Run(rows, products, repeats);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
