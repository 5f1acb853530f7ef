// SPDX-License-Identifier: LicenseRef-Corvantis
// The product browse over 100,000 products on a throwaway cluster of its own: the time to show the
// first page of the paged list, to jump to its end, to find a typed text with the quick search and to
// narrow the list with the quick filter (opened twelve times, the worst of the opens from the sixth
// on), each next to the statements the list sends, with the same values, through raw libpq as the
// program sends them (never prepared), their rows read, on the same cluster in the same run.
//   bench_lookuplist [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchLists.h"
#include "BenchTargets.h"
#include "common/SqlDataSet.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

using namespace cv;
using bench::ListFigure;
using bench::RawConnection;
using bench::RawStatement;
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
    bench::Targets targets;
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
        SqlDataSet q(QStringLiteral("TallozAru"), &db);
        q.setSql(list);
        q.setPaged(kPage, QStringLiteral("a3.kod"));
        const ListFigure first = bench::FirstPage(q, raw);
        q.open();
        const int fetched = q.rowsFetched();
        q.close();
        // The list's count (which follows while the window goes on) and the last page read backwards
        // from the end, against the same count and page statements through raw libpq.
        const RawStatement count(QStringLiteral("SELECT count(*) FROM (%1) c").arg(list), {});
        ListFigure end;
        end.ours = Timed(
            [&] {
                q.recordCount();
                q.last();
            },
            [&] {
                q.close();
                q.open();
            });
        const RawStatement lastPage(q.lastPageStatement().text, q.lastPageStatement().params);
        end.raw = Timed([&] {
            count.run(raw.get());
            end.rows = lastPage.run(raw.get());
        });
        // The quick search finds the first name beginning with the text typed, places it by the rows
        // before it and reads its page: against the list's count and first page through raw libpq.
        ListFigure search;
        search.ours = Timed(
            [&] {
                q.locate(QStringLiteral("megnevezes"), {QStringLiteral("Zk")}, {true, true});
            },
            [&] {
                q.close();
                q.open();
            });
        search.raw = Timed([&] { count.run(raw.get()); }) + first.raw;
        search.rows = q.recNo();
        // The quick filter, opened again and again.
        q.close();
        q.sql = list.split(QLatin1Char('\n'));
        q.sql[2] += QStringLiteral(" AND a3.megnevezes ILIKE :cv_gyorsszures");
        q.setParam(QStringLiteral("cv_gyorsszures"), QStringLiteral("Zk%"));
        const ListFigure filter = bench::WorstLaterOpen(q, raw);
        db.close();

        std::printf("products in the list: %d, pages of %d (%d rows read at open)\n", rows, kPage, fetched);
        bench::PrintList("first page shown:", first);
        bench::PrintList("jump to the end (count and last page):", end, "the same two statements raw");
        bench::PrintList("quick search found \"Zk\" (at its row):", search,
                         "the list's count and first page raw");
        bench::PrintList("quick filter \"Zk\" (worst of opens 6-12):", filter);
        targets.atMost(QStringLiteral("first page / raw libpq"), first.ratio(), 3);
        targets.atMost(QStringLiteral("jump to the end / its count and last page raw"), end.ratio(), 3);
        targets.atMost(QStringLiteral("quick search / the list's count and first page raw"), search.ratio(),
                       3);
        targets.atMost(QStringLiteral("quick filter, worst later open / raw libpq"), filter.ratio(), 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
