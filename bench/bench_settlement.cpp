// SPDX-License-Identifier: LicenseRef-Corvantis
// Part payments of one outgoing invoice from several workstations at once, on a throwaway cluster of
// its own: each worker has its own connection and records its parts through the settlement's own
// write (the header locked, the paid amount raised by a statement). Every part must count: the paid
// amount and the payment rows are checked at the end. The throughput is printed next to the same
// number of transactions through raw libpq that write the same rows (the payment row inserted and the
// paid amount raised, in one pipeline with one sync each), from as many connections at once, measured
// in the same run on the same server.
//   bench_settlement [workers] [parts per worker]   (default 8 and 50)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "common/SessionState.h"
#include "invoicelists/settlement/InvoicePayments.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace cv;

constexpr const char* kInvoice = "B-1";

// Runs `work(connection)` on `workers` threads, each on a connection of its own; the wall time in ms.
template <class Work>
double Parallel(const LocalServer& server, const QString& schema, int workers, std::atomic<int>& failures,
                Work work) {
    QElapsedTimer timer;
    timer.start();
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i)
        threads.emplace_back([&, i] {
            try {
                DbConnection db(QStringLiteral("BenchWorker%1").arg(i));
                db.setParams({server.serverName(), schema, LocalServer::superuser(), QString(),
                              QStringLiteral("bench")});
                db.open();
                work(db);
                db.close();
            } catch (const ECorvantis& e) {
                std::fprintf(stderr, "%s\n", e.what());
                ++failures;
            }
        });
    for (std::thread& t : threads)
        t.join();
    return double(timer.nsecsElapsed()) / 1e6;
}

int Run(int workers, int parts) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    const QString schema = QStringLiteral("cv_szamla_bench_2026");
    std::atomic<int> failures = 0;
    double settlement = 0, bare = 0;
    double paid = 0;
    int rows = 0;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, schema, db);
        db.exec(
            QStringLiteral("INSERT INTO kimeno (szamlaszam, szamlaev, szamlasorszam, kelt, esedekesseg, "
                           "fizetesimod, valutanem, valutakod, netto, brutto, kiegyenlitve, tipus, "
                           "valutabrutto, knetto, kbrutto) VALUES (?, 2026, 1, DATE '2026-03-01', DATE "
                           "'2026-03-20', 1, 'Ft', 1, 1000000, 1000000, 0, '1', 1000000, 2, 2), ('B-2', "
                           "2026, 2, DATE '2026-03-01', DATE '2026-03-20', 1, 'Ft', 1, 1000000, 1000000, 0, "
                           "'1', 1000000, 2, 2)"),
            {QString::fromLatin1(kInvoice)});
        const SettlementInvoice invoice = InvoicePayments::Load(db, false, QString::fromLatin1(kInvoice), 1);
        const QDate today(2026, 3, 10);
        settlement = Parallel(server, schema, workers, failures, [&](DbConnection& c) {
            for (int p = 0; p < parts; ++p)
                InvoicePayments::AddPart(c, invoice, 1.0, today, today);
        });
        QElapsedTimer rawTimer;
        rawTimer.start();
        std::vector<std::thread> rawWorkers;
        for (int i = 0; i < workers; ++i)
            rawWorkers.emplace_back([&] {
                try {
                    bench::RawConnection raw(server, schema);
                    PGconn* conn = raw.get();
                    for (int p = 0; p < parts; ++p) {
                        PQenterPipelineMode(conn);
                        for (const char* sql :
                             {"BEGIN",
                              "INSERT INTO kkiegy (szamlaszam, datum, brutto, knetto) VALUES ('B-2', DATE "
                              "'2026-03-10', 1, 2)",
                              "UPDATE kimeno SET kiegyenlitve = kiegyenlitve + 1 WHERE szamlaszam = 'B-2'",
                              "COMMIT"})
                            PQsendQueryParams(conn, sql, 0, nullptr, nullptr, nullptr, nullptr, 0);
                        PQpipelineSync(conn);
                        for (int r = 0; r < 4; ++r) {
                            bench::RawConnection::check(PQgetResult(conn));
                            PQclear(PQgetResult(conn));
                        }
                        bench::RawConnection::check(PQgetResult(conn));
                        PQexitPipelineMode(conn);
                    }
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "%s\n", e.what());
                    ++failures;
                }
            });
        for (std::thread& t : rawWorkers)
            t.join();
        bare = double(rawTimer.nsecsElapsed()) / 1e6;
        paid = db.scalar(QStringLiteral("SELECT kiegyenlitve FROM kimeno WHERE szamlaszam = ?"),
                         {QString::fromLatin1(kInvoice)})
                   .toDouble();
        rows = db.scalar(QStringLiteral("SELECT count(*) FROM kkiegy WHERE szamlaszam = ?"),
                         {QString::fromLatin1(kInvoice)})
                   .toInt();
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const int expected = workers * parts;
    std::printf("workers: %d, parts each: %d\n", workers, parts);
    std::printf("part payments            %8.2f ms  (%.0f parts/s)\n", settlement,
                expected / settlement * 1000);
    std::printf("raw libpq transactions   %8.2f ms  (%.0f parts/s)\n", bare, expected / bare * 1000);
    std::printf("paid %.0f of %d, %d payment rows, %d failed workers\n", paid, expected, rows, int(failures));
    bench::Targets targets;
    targets.atMost(QStringLiteral("part payments / raw libpq transactions writing the same rows"),
                   settlement / bare, 4);
    targets.holds(QStringLiteral("every part counted, no worker failed"),
                  paid == expected && rows == expected && failures == 0);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int workers = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 8;
    const int parts = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 50;
    return Run(workers > 0 ? workers : 8, parts > 0 ? parts : 50);
}
