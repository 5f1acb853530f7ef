// SPDX-License-Identifier: LicenseRef-Corvantis
// The product browse over 100,000 products on a throwaway cluster of its own: the time to show the
// first page of the paged list, to find a typed text with the quick search, to narrow the list with
// the quick filter and to jump to its end, each next to the server's own time for the statement the
// list sends (EXPLAIN ANALYZE, planning and execution, through raw libpq on the same cluster in the
// same run). The first page's query also runs through raw libpq for the client's side of it.
//   bench_lookuplist [rows]   (default 100000)
#include "BenchCluster.h"
#include "RawLibpq.h"
#include "common/SqlDataSet.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

namespace {

using namespace cv;
using bench::Median;
using bench::Milliseconds;
using bench::RawConnection;
using bench::ServerTime;
using bench::Timed;

const char* kListSql =
    "SELECT a3.kod, a1.arukod, a3.cikkszam, a3.megnevezes, a2.mennyiseg, a2.mee, a2.netto1\n"
    "FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod JOIN aru1 a1 ON a1.kod = a3.kod\n"
    "WHERE a2.szolgaltatas = 0\n"
    "order by a3.megnevezes";
constexpr int kPage = 200;

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();

    double open = 0, rawPage = 0, search = 0, filter = 0, end = 0, counted = 0, pageRatio = 0;
    double serverList = 0, serverPage = 0, serverFilter = 0, serverEnd = 0;
    int fetched = 0, queries = 0;
    try {
        {
            RawConnection admin(server);
            admin.exec("CREATE SCHEMA IF NOT EXISTS bench");
        }
        RawConnection raw(server, QStringLiteral("bench"));
        raw.exec(QStringLiteral(
                     "CREATE TABLE aru1 (kod int PRIMARY KEY, arukod varchar(25));"
                     "CREATE TABLE aru2 (kod int PRIMARY KEY, mennyiseg double precision, mee varchar(5), "
                     "szolgaltatas smallint, netto1 double precision);"
                     "CREATE TABLE aru3 (kod int PRIMARY KEY, cikkszam varchar(25), megnevezes varchar(80));"
                     "INSERT INTO aru1 SELECT g, 'K' || g FROM generate_series(1, %1) g;"
                     "INSERT INTO aru2 SELECT g, g % 50, 'db', 0, g * 1.5 FROM generate_series(1, %1) g;"
                     "INSERT INTO aru3 SELECT g, 'C' || g, chr(65 + g % 26) || chr(97 + (g / 26) % 26) || "
                     "' termék ' || g FROM generate_series(1, %1) g;"
                     "CREATE INDEX aru3_nev ON aru3 (megnevezes, kod);"
                     "ANALYZE aru1; ANALYZE aru2; ANALYZE aru3")
                     .arg(rows)
                     .toUtf8());

        DbConnection db(QStringLiteral("ADOConnection1"));
        db.setParams({server.serverName(), QStringLiteral("bench"), LocalServer::superuser(), QString(),
                      QStringLiteral("bench")});
        db.open();

        const QString list = QString::fromUtf8(kListSql);
        // The statements as the list sends them: its first page with one row beyond it, and the page
        // that holds the last row.
        const QString ordered = list + QStringLiteral(", a3.kod");
        const QString page = ordered + QStringLiteral("\nLIMIT %1 OFFSET 0").arg(kPage + 1);
        const QString lastPage =
            ordered + QStringLiteral("\nLIMIT %1 OFFSET %2").arg(kPage).arg((rows - 1) / kPage * kPage);
        const QString filtered = QString(list).replace(QStringLiteral("a2.szolgaltatas = 0"),
                                                       QStringLiteral("a2.szolgaltatas = 0 AND a3.megnevezes "
                                                                      "ILIKE 'Zk%'")) +
                                 QStringLiteral(", a3.kod\nLIMIT %1 OFFSET 0").arg(kPage + 1);
        serverList = ServerTime(raw, ordered);
        serverFilter = ServerTime(raw, filtered);
        serverEnd = ServerTime(raw, QStringLiteral("SELECT count(*) FROM (%1) c").arg(list)) +
                    ServerTime(raw, lastPage);
        const QByteArray pageText = page.toUtf8();
        SqlDataSet q(QStringLiteral("TallozAru"), &db);
        q.setSql(list);
        q.setPaged(kPage, QStringLiteral("a3.kod"));
        // The first page, its query through raw libpq and its server time in turn, round by round,
        // so that a drift of the machine's load meets all three alike.
        QList<double> opens, raws, servers, ratios;
        for (int round = 0; round < bench::kRounds; ++round) {
            q.close();
            q.resetFetchStats();
            opens << Milliseconds([&] { q.open(); });
            fetched = q.rowsFetched();
            queries = q.queriesRun();
            raws << Milliseconds([&] {
                RawConnection::check(
                    PQexecParams(raw.get(), pageText.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
            });
            servers << ServerTime(raw, page, 1);
            ratios << opens.last() / servers.last();
        }
        open = Median(opens);
        rawPage = Median(raws);
        serverPage = Median(servers);
        pageRatio = Median(ratios);
        // The count follows while the window goes on; the bench waits for it here.
        counted = Timed([&] { q.recordCount(); },
                        [&] {
                            q.close();
                            q.open();
                        });
        end = Timed([&] { q.last(); },
                    [&] {
                        q.close();
                        q.open();
                    });
        search = Timed(
            [&] {
                q.locate(QStringLiteral("megnevezes"), {QStringLiteral("Zk")}, {true, true});
            },
            [&] { q.first(); });
        filter = Timed(
            [&] {
                q.sql = list.split(QLatin1Char('\n'));
                q.sql[2] += QStringLiteral(" AND a3.megnevezes ILIKE :cv_gyorsszures");
                q.setParam(QStringLiteral("cv_gyorsszures"), QStringLiteral("Zk%"));
                q.open();
            },
            [&] { q.close(); });
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("products in the list:            %d\n", rows);
    std::printf("shown at open:                   %d rows, %d statement(s)\n", fetched, queries);
    std::printf("server time of the whole query:  %8.2f ms\n", serverList);
    std::printf("first page shown:                %8.2f ms  (its query through raw libpq %.2f ms, server "
                "time %.2f ms)\n",
                open, rawPage, serverPage);
    std::printf("count of the list, after it:     %8.2f ms\n", counted);
    std::printf("jump to the end (count + page):  %8.2f ms  (%.2f x their server time %.2f ms)\n", end,
                end / serverEnd, serverEnd);
    std::printf("quick search found \"Zk\":         %8.2f ms  (%.2f x the whole query's server time)\n",
                search, search / serverList);
    std::printf(
        "quick filter \"Zk\" shown:         %8.2f ms  (%.2f x the filtered page's server time %.2f ms)\n",
        filter, filter / serverFilter, serverFilter);
    std::printf(
        "target: first page of the list <= 3 x the server time of its query: %.2f (median of %d rounds)\n",
        pageRatio, bench::kRounds);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
