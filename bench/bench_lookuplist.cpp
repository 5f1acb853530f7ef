// SPDX-License-Identifier: LicenseRef-Corvantis
// The product browse over 100,000 products on a throwaway cluster of its own: the time to show the
// first page of the paged list, to find a typed text with the quick search, and to narrow the list
// with the quick filter, each next to the server's own time for the list's query (EXPLAIN ANALYZE of
// the whole ordered query and of its first page), measured in the same run.
//   bench_lookuplist [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchTiming.h"
#include "common/SqlDataSet.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

namespace {

using namespace cv;
using bench::Best;
using bench::ServerTime;

const char* kListSql =
    "SELECT a3.kod, a1.arukod, a3.cikkszam, a3.megnevezes, a2.mennyiseg, a2.mee, a2.netto1\n"
    "FROM aru3 a3 JOIN aru2 a2 ON a2.kod = a3.kod JOIN aru1 a1 ON a1.kod = a3.kod\n"
    "WHERE a2.szolgaltatas = 0\n"
    "order by a3.megnevezes";

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();

    double open = 0, search = 0, filter = 0, serverList = 0, serverPage = 0, serverFilter = 0;
    int fetched = 0;
    try {
        DbConnection admin(QStringLiteral("BenchAdmin"));
        admin.setParams({server.serverName(), QStringLiteral("master"), LocalServer::superuser(), QString(),
                         QStringLiteral("bench")});
        admin.open();
        admin.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS bench"));
        admin.close();
        DbConnection db(QStringLiteral("ADOConnection1"));
        db.setParams({server.serverName(), QStringLiteral("bench"), LocalServer::superuser(), QString(),
                      QStringLiteral("bench")});
        db.open();
        const QStringList setup = {
            QStringLiteral("CREATE TABLE aru1 (kod int PRIMARY KEY, arukod varchar(25))"),
            QStringLiteral(
                "CREATE TABLE aru2 (kod int PRIMARY KEY, mennyiseg double precision, mee varchar(5), "
                "szolgaltatas smallint, netto1 double precision)"),
            QStringLiteral(
                "CREATE TABLE aru3 (kod int PRIMARY KEY, cikkszam varchar(25), megnevezes varchar(80))"),
            QStringLiteral("INSERT INTO aru1 SELECT g, 'K' || g FROM generate_series(1, %1) g").arg(rows),
            QStringLiteral(
                "INSERT INTO aru2 SELECT g, g % 50, 'db', 0, g * 1.5 FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral(
                "INSERT INTO aru3 SELECT g, 'C' || g, chr(65 + g % 26) || chr(97 + (g / 26) % 26) || "
                "' termék ' || g FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral("CREATE INDEX aru3_nev ON aru3 (megnevezes, kod)"),
            QStringLiteral("ANALYZE aru1"),
            QStringLiteral("ANALYZE aru2"),
            QStringLiteral("ANALYZE aru3")};
        for (const QString& s : setup)
            db.exec(s);

        const QString list = QString::fromUtf8(kListSql);
        serverList = ServerTime(db, list + QStringLiteral(", a3.kod"));
        serverPage = ServerTime(db, list + QStringLiteral(", a3.kod LIMIT 200"));
        serverFilter =
            ServerTime(db, QString(list).replace(QStringLiteral("a2.szolgaltatas = 0"),
                                                 QStringLiteral("a2.szolgaltatas = 0 AND a3.megnevezes "
                                                                "ILIKE 'Zk%'")) +
                               QStringLiteral(", a3.kod LIMIT 200"));

        SqlDataSet q(QStringLiteral("TallozAru"), &db);
        q.setSql(list);
        q.setPaged(200, QStringLiteral("a3.kod"));
        open = Best([&] {
            q.close();
            q.resetFetchStats();
            q.open();
            fetched = q.rowsFetched();
        });
        search = Best([&] {
            q.first();
            q.locate(QStringLiteral("megnevezes"), {QStringLiteral("Zk")}, {true, true});
        });
        filter = Best([&] {
            q.close();
            q.sql = list.split(QLatin1Char('\n'));
            q.sql[2] += QStringLiteral(" AND a3.megnevezes ILIKE :cv_gyorsszures");
            q.setParam(QStringLiteral("cv_gyorsszures"), QStringLiteral("Zk%"));
            q.open();
        });
        db.close();
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("products in the list:           %d\n", rows);
    std::printf("rows read to show the list:     %d\n", fetched);
    std::printf("first page shown:               %8.2f ms  (%.2f x the whole query's server time %.2f ms,"
                " %.2f x the first page's %.2f ms)\n",
                open, open / serverList, serverList, open / serverPage, serverPage);
    std::printf("quick search found \"Zk\":        %8.2f ms  (%.2f x the whole query's server time)\n",
                search, search / serverList);
    std::printf(
        "quick filter \"Zk\" shown:        %8.2f ms  (%.2f x the filtered page's server time %.2f ms)\n",
        filter, filter / serverFilter, serverFilter);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
