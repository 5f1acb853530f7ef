// SPDX-License-Identifier: LicenseRef-Corvantis
// Values the stock of 1,000 products over 1,000,000 item-ledger rows, first in first out and at the
// weighted average, on a throwaway cluster of its own, and prints the times next to a baseline of the
// same server in the same run: one sequential scan of the same rows (SELECT count(*) FROM KONYV).
// The baseline is a sequential scan of the heap; the times are medians of repeated runs on a warm
// cache. Before timing, the whole-stock FIFO figures of a sample of products are checked against the
// per-product cost routine.
//   bench_stock_valuation [rows] [products] [rounds]   (defaults 1000000 1000 9)
#include "BenchCluster.h"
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

// The data module the cost routines reach: the bench's own connection.
class BenchDataModule : public IDataModule {
public:
    explicit BenchDataModule(DbConnection& connection)
        : m_connection(connection) {}
    DbConnection& CompanyConnection() override { return m_connection; }
    DbConnection& SystemConnection() override { return m_connection; }
    DbQuery& ScratchQuery() override { return m_scratch; }
    DbCommand& ScratchCommand() override { return m_command; }
    DbQuery& CompanySettingQuery() override { return m_settings; }
    DbQuery& SystemSettingQuery() override { return m_settings; }
    DbQuery& LanguageMessageQuery() override { return m_scratch; }
    DbQuery& LanguageFormQuery() override { return m_scratch; }
    DbQuery& SystemScratchQuery() override { return m_scratch; }
    QString LoginUserName() const override { return {}; }
    void WriteExceptionLog(const std::exception&) override {}

private:
    DbConnection& m_connection;
    DbQuery m_scratch{QStringLiteral("EmptyQuery"), &m_connection};
    DbCommand m_command{QStringLiteral("EmptyCommand"), &m_connection};
    DbQuery m_settings{QStringLiteral("Beallit"), &m_connection};
};

double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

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
    // At rest, as autovacuum leaves a table: statistics read and every page marked visible (a second
    // pass, because the analysis may still hold back the first one).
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

// One sequential scan of the item rows: count(*) with the heap read, not one of the table's narrow
// indexes, which the server would otherwise prefer.
const QString kScan = QStringLiteral("SELECT count(*) FROM konyv");
void SequentialScan(DbConnection& db) {
    db.beginTrans();
    db.exec(QStringLiteral("SET LOCAL enable_indexonlyscan = off; SET LOCAL enable_indexscan = off; "
                           "SET LOCAL enable_bitmapscan = off"));
    db.scalar(kScan);
    db.commitTrans();
}

// The plan of the baseline, to show that it is a sequential scan.
QString ScanPlan(DbConnection& db) {
    db.beginTrans();
    db.exec(QStringLiteral("SET LOCAL enable_indexonlyscan = off; SET LOCAL enable_indexscan = off; "
                           "SET LOCAL enable_bitmapscan = off"));
    QSqlQuery q = db.exec(QStringLiteral("EXPLAIN (COSTS OFF) ") + kScan);
    QStringList plan;
    while (q.next())
        plan << q.value(0).toString().trimmed();
    db.commitTrans();
    return plan.join(QStringLiteral(" / "));
}

int Run(int rows, int products, int repeats) {
    bench::BenchCluster cluster;

    constexpr int decimals = 2;
    // Each round times the baseline and both valuations one after the other, so that a round's ratios
    // are taken under the same load of the machine; the medians over the rounds are printed.
    QList<double> scans, fifos, averages, fifoRatios, averageRatios;
    QString plan;
    int wrong = 0;
    QList<StockValue> fifo;
    try {
        DbConnection admin(QStringLiteral("BenchAdmin"));
        admin.setParams({cluster.serverName(), QStringLiteral("master"), LocalServer::superuser(), QString(),
                         QStringLiteral("bench")});
        admin.open();
        CompanySchema::Create(admin, kSchema, SchemaMarket::Hungarian);
        admin.close();

        DbConnection db(QStringLiteral("ADOConnection1"));
        db.setParams(
            {cluster.serverName(), kSchema, LocalServer::superuser(), QString(), QStringLiteral("bench")});
        db.setCommandTimeout(3600);
        db.open();
        Fill(db, rows, products);
        BenchDataModule module(db);
        RegisterDataModule(&module);

        // Warm the cache once, then take the median of the runs of each.
        SequentialScan(db);
        plan = ScanPlan(db);
        fifo = ValueStockFifo(db, decimals);
        ValueStockAverage(db, decimals);
        wrong = CheckSample(fifo, decimals);
        for (int round = 0; round < repeats; ++round) {
            scans << Milliseconds([&] { SequentialScan(db); });
            fifos << Milliseconds([&] { ValueStockFifo(db, decimals); });
            averages << Milliseconds([&] { ValueStockAverage(db, decimals); });
            fifoRatios << fifos.last() / scans.last();
            averageRatios << averages.last() / scans.last();
        }
        UnregisterDataModule(&module);
        db.close();
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("ledger rows:                 %d\n", rows);
    std::printf("products valued:             %lld\n", qlonglong(fifo.size()));
    std::printf("sample against CalcFifoCost: %s\n", wrong == 0 ? "equal" : "DIFFERENT");
    std::printf("rounds:                      %d (medians below)\n", repeats);
    std::printf("sequential scan (count(*)):  %8.1f ms   (%s)\n", Median(scans), qPrintable(plan));
    std::printf("FIFO valuation:              %8.1f ms   ratio %5.2f\n", Median(fifos), Median(fifoRatios));
    std::printf("weighted-average valuation:  %8.1f ms   ratio %5.2f\n", Median(averages),
                Median(averageRatios));
    return wrong == 0 ? 0 : 1;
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
