// SPDX-License-Identifier: LicenseRef-Corvantis
// The product list over 100,000 products in a company schema of its current form, on a throwaway
// cluster of its own: the time to show the first page of the paged list by product code (and its
// last page), by name and by article number, and a name filter opened twelve times (the worst of the
// opens from the sixth on), each next to the same statement with the same values through raw libpq as
// the program sends it, its rows read; and the stock-value totals of the whole list next to their one
// aggregate through raw libpq, measured in the same run.
//   bench_productlist [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchLists.h"
#include "BenchTargets.h"
#include "common/SqlDataSet.h"
#include "platform/Errors.h"
#include "products/list/ProductListQuery.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

using namespace cv;
using namespace cv::products;
using bench::ListFigure;
using bench::PrintList;
using bench::RawConnection;
using bench::Timed;

constexpr int kPage = 200; // the list's page, as the data module pages it

ListFigure Open(SqlDataSet& list, const RawConnection& raw, const ProductListStatement& statement,
                bool repeated = false) {
    list.close();
    list.sql = statement.sql;
    list.clearParams();
    return repeated ? bench::WorstLaterOpen(list, raw) : bench::FirstPage(list, raw);
}

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    const QString schema = QStringLiteral("cv_szamla_bench_2026");
    ListFigure byCode, byName, byArticle, filtered, last, totals;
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
        byCode = Open(list, raw, BuildProductListStatement(criteria, QStringLiteral("Arukod"), 2));
        last = bench::LastPage(list, raw, byCode.ours);
        byName = Open(list, raw, BuildProductListStatement(criteria, QStringLiteral("Megnevezes"), 2));
        byArticle = Open(list, raw, BuildProductListStatement(criteria, QStringLiteral("Cikkszam"), 2));
        const ProductListStatement all = BuildProductListStatement(criteria, QStringLiteral("Arukod"), 2);
        criteria.Megnevezes = QStringLiteral("Zk");
        filtered =
            Open(list, raw, BuildProductListStatement(criteria, QStringLiteral("Megnevezes"), 2), true);
        list.close();
        // The totals' one aggregate, as the program composes it, against the same text through raw libpq.
        totals.ours = Timed([&] { ProductListStockValueTotals(all.sql, db); });
        const bench::RawStatement sums(
            QStringLiteral("SELECT sum(ossznetto1), sum(ossznetto2), sum(ossznetto3), "
                           "sum(ossznetto4) FROM (%1) l")
                .arg(ProductListSelect(all.sql)),
            {});
        totals.raw = Timed([&] { totals.rows = sums.run(raw.get()); });
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("products in the list: %d (every tenth a service), pages of %d\n", rows, kPage);
    PrintList("first page by code:", byCode);
    PrintList("the last page by code (the list counted):", last, "the first page");
    PrintList("first page by name:", byName);
    PrintList("first page by article no.:", byArticle);
    PrintList("name filter \"Zk\" (worst of opens 6-12):", filtered);
    PrintList("stock-value totals:", totals, "their aggregate through raw libpq");
    bench::Targets targets;
    targets.atMost(QStringLiteral("first page by code / raw libpq"), byCode.ratio(), 3);
    targets.atMost(QStringLiteral("last page / first page"), last.ratio(), 3);
    targets.atMost(QStringLiteral("first page by name / raw libpq"), byName.ratio(), 3);
    targets.atMost(QStringLiteral("first page by article number / raw libpq"), byArticle.ratio(), 3);
    targets.atMost(QStringLiteral("name filter, worst later open / raw libpq"), filtered.ratio(), 3);
    targets.atMost(QStringLiteral("stock-value totals / raw libpq"), totals.ratio(), 3);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
