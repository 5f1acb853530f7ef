// SPDX-License-Identifier: LicenseRef-Corvantis
// Values the stock of 1,000 products over 1,000,000 item-ledger rows, first in first out and at the
// weighted average, on a throwaway cluster of its own, and prints the times next to a baseline of the
// same server in the same run: one sequential scan of the same rows (SELECT count(*) FROM KONYV with
// the heap read), through raw libpq. Each round times the baseline and both valuations one after the
// other; a ratio is the median over the rounds of the valuation's time over the scan's time in the
// same round.
//
// The ledger is measured in two states, because they differ: just written (the state after a year's
// rollover or an import, before the server's vacuum has marked the pages all-visible) and at rest
// (vacuumed). A read through an index on a ledger just written visits the table row by row, which a
// sequential scan does not; the earlier figures (about 2.3 times) were taken at rest, the slower
// figure of about 6 times on a ledger just written.
//
// Before timing, the whole-stock FIFO figures of a sample of products are checked against the
// per-product cost routine.
//   bench_stock_valuation [rows] [products] [rounds]   (defaults 1000000 1000 9)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "common/DataModule.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "core/schema/CompanySchema.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace cv;

const QString kSchema = QStringLiteral("cv_szamla_ertek_2026");

using bench::BenchDataModule;

using bench::Median;
using bench::Milliseconds;
using bench::RawConnection;

// Products with receipts and issues spread over two warehouses, a few voided rows, and the quantity
// on hand of each product as the ledger gives it (never below zero).
void Fill(DbConnection& db, int rows, int products) {
    db.exec(QStringLiteral(
        "DELETE FROM raktar; INSERT INTO raktar (kod, megnevezes) VALUES (1, 'R1'), (2, 'R2')"));
    db.exec(QStringLiteral(
                "INSERT INTO aru1 (kod, arukod, hely) SELECT g, 'T' || g, 'A' FROM generate_series(1, %1) g;"
                "INSERT INTO aru2 (kod, afakod, mee) SELECT g, '27', 'db' FROM generate_series(1, %1) g;"
                "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, %1) g")
                .arg(products));
    // Receipts (B, Q) come first in each block of ten rows of a product, issues (K, S) after them.
    db.exec(
        QStringLiteral(
            "INSERT INTO konyv (bizonylatszam, afakod, datum, arukod, forras, cel, mennyiseg, mozgaskod, "
            "egysegar, beszerzesiar, rontott, brutto) "
            "SELECT (g / 50)::text, '27', timestamp '2026-01-01' + (g / 3000) * interval '1 day', "
            "g % %2 + 1, CASE WHEN (g / %2) % 10 < 6 THEN 0 ELSE 1 + g % 2 END, "
            "CASE WHEN (g / %2) % 10 < 6 THEN 1 + g % 2 ELSE 0 END, 1 + (g * 7) % 10, "
            "CASE (g / %2) % 10 WHEN 0 THEN 'Q' WHEN 1 THEN 'B' WHEN 2 THEN 'B' WHEN 3 THEN 'B' "
            "WHEN 4 THEN 'B' WHEN 5 THEN 'B' WHEN 6 THEN 'S' WHEN 7 THEN 'K' WHEN 8 THEN 'K' ELSE 'S' END, "
            "100 + (g * 13) % 50, 100 + (g * 13) % 50, CASE WHEN g % 97 = 0 THEN 1 ELSE 0 END, 0 "
            "FROM generate_series(0, %1 - 1) g")
            .arg(rows)
            .arg(products));
    db.exec(QStringLiteral(
        "UPDATE aru2 a SET mennyiseg = greatest(0, s.q) FROM (SELECT arukod, sum(CASE WHEN mozgaskod IN "
        "('B', 'Q') "
        "THEN mennyiseg ELSE -mennyiseg END) AS q FROM konyv WHERE rontott = 0 GROUP BY arukod) s "
        "WHERE s.arukod = a.kod"));
    // Just written: statistics read, the pages not yet marked all-visible.
    db.exec(QStringLiteral("ANALYZE konyv; ANALYZE aru2"));
}

// At rest, as autovacuum leaves a table: every page marked visible (a second pass, because the
// analysis may still hold back the first one).
void Vacuum(DbConnection& db) {
    db.exec(QStringLiteral("VACUUM ANALYZE konyv"));
    db.exec(QStringLiteral("VACUUM konyv"));
    db.exec(QStringLiteral("VACUUM ANALYZE aru2"));
}

// The whole-stock figures of a sample of products equal what the per-product routine gives.
int CheckSample(const QList<StockValue>& fifo, int decimals) {
    Session().UnitPriceDecimals = quint8(decimals);
    int wrong = 0;
    for (int i = 0; i < fifo.size(); i += qMax(1, int(fifo.size()) / 25)) {
        TCostOfSale cost;
        CalcFifoCost(QStringLiteral("K"), fifo[i].productId, cost, fifo[i].quantity, 0, fifo[i].quantity);
        if (cost.TotalCost != fifo[i].value || cost.UnitCost != fifo[i].unitCost)
            ++wrong;
    }
    return wrong;
}

// One sequential scan of the item rows through raw libpq: count(*) with the heap read, not one of
// the table's narrow indexes, which the server would otherwise prefer (a count over an index is no
// scan of the rows).
const QByteArray kScan = "SELECT count(*) FROM konyv";
void SequentialScan(const RawConnection& raw) {
    raw.scalar(kScan);
}

// The plan of the baseline, to show that it is a sequential scan.
QString ScanPlan(const RawConnection& raw) {
    QStringList plan;
    for (const QString& line : raw.lines("EXPLAIN (COSTS OFF) " + kScan))
        plan << line.trimmed();
    return plan.join(QStringLiteral(" / "));
}

struct Figures {
    double scan = 0, fifo = 0, average = 0, fifoRatio = 0, averageRatio = 0;
};

// Each round times the baseline and both valuations one after the other, so that a round's ratios
// are taken under the same load of the machine; the medians over the rounds come back.
Figures Measure(DbConnection& db, const RawConnection& raw, int decimals, int repeats) {
    // Warm the cache once.
    SequentialScan(raw);
    ValueStockFifo(db, decimals);
    ValueStockAverage(db, decimals);
    QList<double> scans, fifos, averages, fifoRatios, averageRatios;
    for (int round = 0; round < repeats; ++round) {
        scans << Milliseconds([&] { SequentialScan(raw); });
        fifos << Milliseconds([&] { ValueStockFifo(db, decimals); });
        averages << Milliseconds([&] { ValueStockAverage(db, decimals); });
        fifoRatios << fifos.last() / scans.last();
        averageRatios << averages.last() / scans.last();
    }
    return {Median(scans), Median(fifos), Median(averages), Median(fifoRatios), Median(averageRatios)};
}

int Run(int rows, int products, int repeats) {
    bench::BenchCluster cluster;

    constexpr int decimals = 2;
    Figures fresh, rest;
    QString plan;
    int wrong = 0;
    QList<StockValue> fifo;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        db.setCommandTimeout(3600);
        bench::OpenNewCompanySchema(cluster.server(), kSchema, db);
        // The server's own vacuum would change the state while it is measured.
        db.exec(QStringLiteral("ALTER TABLE konyv SET (autovacuum_enabled = off)"));
        Fill(db, rows, products);
        BenchDataModule module(db);
        RegisterDataModule(&module);
        RawConnection raw(cluster.server(), kSchema);
        RawConnection::check(PQexec(raw.get(), "SET enable_indexonlyscan = off; SET enable_indexscan = off; "
                                               "SET enable_bitmapscan = off"));
        plan = ScanPlan(raw);

        fresh = Measure(db, raw, decimals, repeats);
        Vacuum(db);
        rest = Measure(db, raw, decimals, repeats);
        fifo = ValueStockFifo(db, decimals);
        wrong = CheckSample(fifo, decimals);
        UnregisterDataModule(&module);
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("ledger rows:                 %d\n", rows);
    std::printf("products valued:             %lld\n", qlonglong(fifo.size()));
    std::printf("sample against CalcFifoCost: %s\n", wrong == 0 ? "equal" : "DIFFERENT");
    std::printf("rounds:                      %d per state (medians below)\n", repeats);
    std::printf("baseline plan:               %s\n", qPrintable(plan));
    for (const auto& [name, f] : {std::pair{"just written", fresh}, std::pair{"at rest", rest}}) {
        std::printf("ledger %s:\n", name);
        std::printf("  sequential scan (count(*)): %8.1f ms\n", f.scan);
        std::printf("  FIFO valuation:             %8.1f ms   ratio %5.2f\n", f.fifo, f.fifoRatio);
        std::printf("  weighted-average valuation: %8.1f ms   ratio %5.2f\n", f.average, f.averageRatio);
    }
    bench::Targets targets;
    targets.atMost(QStringLiteral("FIFO valuation / one sequential scan, just written"), fresh.fifoRatio, 3);
    targets.atMost(QStringLiteral("FIFO valuation / one sequential scan, at rest"), rest.fifoRatio, 3);
    targets.atMost(QStringLiteral("weighted-average valuation / one sequential scan, just written"),
                   fresh.averageRatio, 3);
    targets.atMost(QStringLiteral("weighted-average valuation / one sequential scan, at rest"),
                   rest.averageRatio, 3);
    targets.holds(QStringLiteral("the sample's FIFO costs equal CalcFifoCost"), wrong == 0);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args[1].toInt() : 1000000;
    const int products = args.size() > 2 ? args[2].toInt() : 1000;
    const int repeats = args.size() > 3 ? args[3].toInt() : 9;
    if (rows <= 0 || products <= 0 || repeats <= 0) {
        std::fprintf(stderr, "usage: bench_stock_valuation [rows] [products] [rounds]\n");
        return 2;
    }
    try {
        return Run(rows, products, repeats);
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
