// SPDX-License-Identifier: LicenseRef-Corvantis
// The maintenance program's stock recounts over 1,000,000 item rows of 1,000 products in 10
// warehouses, on a throwaway cluster of its own, next to a baseline of the same server in the same run:
// one sequential scan of KONYV through raw libpq. Each round times the scan, the stock recount, the
// serial-number recount and the FIFO margin and purchase-cost recount (which rewrites every item row's
// cost and margin) one after the other; a ratio is the median over the rounds, and the margin
// recount's time is split into its phases (reading the rows, the walk, writing). Before timing,
// the recount's balances are checked against the schema's own stock card (KartonRakkesz) for a sample.
//   bench_repairs [rows] [products] [warehouses] [rounds]   (defaults 1000000 1000 10 5)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchLedger.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "tools/dbmaint/MarginRecount.h"
#include "tools/dbmaint/OrderAndSerialRecounts.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/StockRecount.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace cv;
using namespace cv::dbmaint;

int Run(int rows, int products, int warehouses, int repeats) {
    bench::BenchCluster cluster;
    QTemporaryDir folder;
    RepairLog log(folder.path());
    log.OpenRepairLog();
    DbConnection db(QStringLiteral("bit32ADOConnection1"));
    db.setCommandTimeout(3600);
    bench::OpenNewCompanySchema(cluster.server(), QStringLiteral("cv_szamla_javitas_2026"), db);
    db.exec(QStringLiteral("ALTER TABLE konyv SET (autovacuum_enabled = off)"));
    bench::FillLedger(db, rows, products, warehouses);
    bench::RawConnection raw(cluster.server(), QStringLiteral("cv_szamla_javitas_2026"));
    bench::NoIndexScans(raw);
    const auto recount = [&] {
        RepairContext c{db, nullptr, log, {}, {}, {}, {}, false};
        StockRecount::RakkeszUjraszamitas(c);
    };
    const auto serials = [&] {
        RepairContext c{db, nullptr, log, {}, {}, {}, {}, false};
        OrderAndSerialRecounts::GyariszamosRakkeszUjraszamitas(c);
    };
    MarginRecount::Phases phases;
    const auto margins = [&] {
        RepairContext c{db, nullptr, log, {}, {}, {}, {}, false};
        MarginRecount::ArresUjraSzamitas(c, QStringLiteral("FIFO"), &phases);
    };
    recount();
    int wrong = 0;
    for (int p = 1; p <= products; p += std::max(1, products / 20))
        for (int w = 1; w <= warehouses; ++w)
            if (db.scalar(QStringLiteral(
                              "SELECT COALESCE((SELECT mennyiseg FROM rakkesz WHERE arukod = ? AND rakkod "
                              "= ?), 0) - KartonRakkesz(?, '2099-12-31', ?)"),
                          {p, w, p, w})
                    .toDouble() != 0.0)
                ++wrong;
    bench::ScanTables(raw, {"konyv"});
    serials();
    // The first margin recount writes every row's cost and margin; the dead rows it leaves are
    // cleared as the server's own vacuum would clear them in a company in use, so that the rounds
    // read the ledger as it stands.
    margins();
    db.exec(QStringLiteral("VACUUM ANALYZE konyv"));
    QList<double> scans, recounts, serialRuns, marginRuns, recountRatios, serialRatios, marginRatios;
    QList<double> reads, walks, writes, corrections;
    for (int round = 0; round < repeats; ++round) {
        scans << bench::Milliseconds([&] { bench::ScanTables(raw, {"konyv"}); });
        recounts << bench::Milliseconds(recount);
        serialRuns << bench::Milliseconds(serials);
        recountRatios << recounts.last() / scans.last();
        serialRatios << serialRuns.last() / scans.last();
        marginRuns << bench::Milliseconds(margins);
        marginRatios << marginRuns.last() / scans.last();
        reads << phases.read;
        walks << phases.walk;
        writes << phases.write;
        corrections << phases.corrections;
    }
    std::printf("item rows:                   %d (%d products, %d warehouses)\n", rows, products, warehouses);
    std::printf("sample against KartonRakkesz: %s\n", wrong == 0 ? "equal" : "DIFFERENT");
    std::printf("sequential scan of KONYV:    %8.1f ms\n", bench::Median(scans));
    std::printf("stock recount:               %8.1f ms   ratio %5.2f\n", bench::Median(recounts),
                bench::Median(recountRatios));
    std::printf("serial-number recount:       %8.1f ms   ratio %5.2f\n", bench::Median(serialRuns),
                bench::Median(serialRatios));
    std::printf("FIFO margin recount:         %8.1f ms   ratio %5.2f\n", bench::Median(marginRuns),
                bench::Median(marginRatios));
    std::printf("  of which read %.1f, walk %.1f, write %.1f, corrections %.1f ms\n", bench::Median(reads),
                bench::Median(walks), bench::Median(writes), bench::Median(corrections));
    bench::Targets targets;
    targets.atMost(QStringLiteral("stock recount / one sequential scan of KONYV"),
                   bench::Median(recountRatios), 3);
    targets.atMost(QStringLiteral("FIFO margin recount / one sequential scan of KONYV"),
                   bench::Median(marginRatios), 10);
    targets.holds(QStringLiteral("the recount's balances equal KartonRakkesz"), wrong == 0);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 1000000;
    const int products = args.size() > 2 ? args[2].toInt() : 1000;
    const int warehouses = args.size() > 3 ? args[3].toInt() : 10;
    const int repeats = args.size() > 4 ? args[4].toInt() : 5;
    if (rows <= 0 || products <= 0 || warehouses <= 0 || repeats <= 0) {
        std::fprintf(stderr, "usage: bench_repairs [rows] [products] [warehouses] [rounds]\n");
        return 2;
    }
    try {
        return Run(rows, products, warehouses, repeats);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
