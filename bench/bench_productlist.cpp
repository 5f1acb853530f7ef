// SPDX-License-Identifier: LicenseRef-Corvantis
// The product list over 100,000 products in a company schema of its current form, on a throwaway
// cluster of its own: the time to show the first page of the paged list by product code, by name and
// by article number, and a name filter, each next to the server's own time for that page's statement
// (EXPLAIN ANALYZE), and the stock-value totals of the whole list next to the server's time for their
// one aggregate, measured in the same run.
//   bench_productlist [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "RawLibpq.h"
#include "common/SqlDataSet.h"
#include "platform/Errors.h"
#include "products/list/ProductListQuery.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

using namespace cv;
using namespace cv::products;
using bench::RawConnection;
using bench::ServerTime;
using bench::Timed;

constexpr int kPage = 200; // the list's page, as the data module pages it

struct Figure {
    double shown = 0, server = 0;
};

// Shows the first page as the list does (it opens without counting the whole list), next to the
// server's time for the page's statement with its tie-breaker.
Figure FirstPage(SqlDataSet& list, const RawConnection& raw, const ProductListStatement& statement) {
    Figure f;
    list.sql = statement.sql;
    f.shown = Timed([&] { list.open(); }, [&] { list.close(); });
    f.server = ServerTime(raw, statement.sql.join(QLatin1Char('\n')) +
                                   QStringLiteral(", a1.kod LIMIT %1").arg(kPage + 1));
    return f;
}

void Print(const char* what, const Figure& f) {
    std::printf("%-26s %8.2f ms  (server time %.2f ms)  ratio %.2f (target <= 3)\n", what, f.shown, f.server,
                f.shown / f.server);
}

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    const QString schema = QStringLiteral("cv_szamla_bench_2026");
    Figure byCode, byName, byArticle, filtered, totals;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, schema, db);
        const QStringList setup = {
            QStringLiteral(
                "INSERT INTO aru1 (kod, arukod, hely) OVERRIDING SYSTEM VALUE SELECT g, "
                "'T' || lpad((g::bigint * 7919 % %1)::text, 7, '0'), 'A' FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral(
                "INSERT INTO aru2 (kod, mee, afakod, mennyiseg, netto1, netto2, netto3, netto4, "
                "brutto1, szolgaltatas) SELECT g, 'db', '27', g % 40, 100 + g % 900, 90, 80, 70, 127, "
                "CASE WHEN g % 10 = 0 THEN 1 ELSE 0 END FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral("INSERT INTO aru3 (kod, megnevezes, cikkszam) SELECT g, chr(65 + g % 26) || "
                           "chr(97 + (g / 26) % 26) || ' termék ' || g, 'C' || (g::bigint * 104729 % %1) "
                           "FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral("ANALYZE aru1"),
            QStringLiteral("ANALYZE aru2"),
            QStringLiteral("ANALYZE aru3")};
        for (const QString& s : setup)
            db.exec(s);

        RawConnection raw(server, schema);
        SqlDataSet list(QStringLiteral("AruLekQuery"), &db);
        list.setPaged(kPage, QStringLiteral("a1.kod"));
        TAruSzuroAdatok criteria;
        ResetProductCriteria(criteria);
        criteria.NullasKeszlet = true;
        byCode = FirstPage(list, raw, BuildProductListStatement(criteria, QStringLiteral("Arukod"), 2));
        byName = FirstPage(list, raw, BuildProductListStatement(criteria, QStringLiteral("Megnevezes"), 2));
        byArticle = FirstPage(list, raw, BuildProductListStatement(criteria, QStringLiteral("Cikkszam"), 2));
        const ProductListStatement all = BuildProductListStatement(criteria, QStringLiteral("Arukod"), 2);
        criteria.Megnevezes = QStringLiteral("Zk");
        filtered = FirstPage(list, raw, BuildProductListStatement(criteria, QStringLiteral("Megnevezes"), 2));
        totals.shown = Timed([&] { ProductListStockValueTotals(all.sql, db); });
        totals.server =
            ServerTime(raw, QStringLiteral("SELECT sum(ossznetto1), sum(ossznetto2), sum(ossznetto3), "
                                           "sum(ossznetto4) FROM (%1) l")
                                .arg(ProductListSelect(all.sql)));
        db.close();
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("products in the list: %d (every tenth a service)\n", rows);
    Print("first page by code:", byCode);
    Print("first page by name:", byName);
    Print("first page by article no.:", byArticle);
    Print("name filter \"Zk\":", filtered);
    Print("stock-value totals:", totals);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
