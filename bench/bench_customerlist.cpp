// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer list over 100,000 customers (and a further address for every fifth) in a company schema
// of its current form, on a throwaway cluster of its own: the time to show the first page of the paged
// list by name, its last page, the list sorted again by city, and a name filter opened twelve times
// (the worst of the opens from the sixth on), each next to the same statement with the same values
// through raw libpq as the program sends it, its rows read, measured in the same run.
//   bench_customerlist [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchLists.h"
#include "BenchTargets.h"
#include "common/SqlDataSet.h"
#include "customers/list/CustomerListQuery.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

using namespace cv;
using bench::ListFigure;
using bench::PrintList;
using bench::RawConnection;

constexpr int kPage = 200; // the list's page, as the data module pages it

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    const QString schema = QStringLiteral("cv_szamla_bench_2026");
    ListFigure byName, byCity, filtered, last;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, schema, db);
        const QStringList setup = {
            QStringLiteral("INSERT INTO ugyfel1 (kod, nev, irszam, varos, utca, torolt, ugyfeltermekkod) "
                           "SELECT g, chr(65 + g % 26) || chr(97 + (g / 26) % 26) || ' Kft ' || g, "
                           "(1000 + g % 9000)::text, 'Város ' || (g % 3000), 'Fő utca ' || g, "
                           "CASE WHEN g % 50 = 0 THEN 1 ELSE 0 END, 'U' || g FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral("INSERT INTO ugyfel2 (kod, email, ugyintezo) SELECT g, 'u' || g || '@pelda.hu', "
                           "'Ügyintéző ' || g FROM generate_series(1, %1) g")
                .arg(rows),
            QStringLiteral("INSERT INTO ugyfel3 (kod, cimkod, nev1, irszam, varos, utca) SELECT g, 2, "
                           "'Telephely ' || g, '1111', 'Város ' || (g % 3000), 'Mellék utca ' || g "
                           "FROM generate_series(5, %1, 5) g")
                .arg(rows),
            QStringLiteral("ANALYZE ugyfel1"),
            QStringLiteral("ANALYZE ugyfel2"),
            QStringLiteral("ANALYZE ugyfel3")};
        for (const QString& s : setup)
            db.exec(s);

        RawConnection raw(server, schema);
        SqlDataSet list(QStringLiteral("Ugyfel1"), &db);
        list.setPaged(kPage, QStringLiteral("l.kod, l.sorszam"));
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        byName = bench::FirstPage(list, raw);
        last = bench::LastPage(list, raw, byName.ours);
        CustomerListQuery::Apply(list, CustomerListQuery::FullList(false, QStringLiteral("VAROS")));
        byCity = bench::FirstPage(list, raw);
        CustomerFilterCriteria criteria;
        criteria.Name = QStringLiteral("Zk");
        CustomerListQuery::Apply(list,
                                 CustomerListQuery::Compose(criteria, false, db, QStringLiteral("NEV")));
        filtered = bench::WorstLaterOpen(list, raw);
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("customers in the list: %d (a further address for every fifth), pages of %d\n", rows, kPage);
    PrintList("first page by name:", byName);
    PrintList("the last page by name (the list counted):", last, "the first page");
    PrintList("sorted again by city:", byCity);
    PrintList("name filter \"Zk\" (worst of opens 6-12):", filtered);
    bench::Targets targets;
    targets.atMost(QStringLiteral("first page by name / raw libpq"), byName.ratio(), 3);
    targets.atMost(QStringLiteral("last page / first page"), last.ratio(), 3);
    targets.atMost(QStringLiteral("first page by city / raw libpq"), byCity.ratio(), 3);
    targets.atMost(QStringLiteral("name filter, worst later open / raw libpq"), filtered.ratio(), 3);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
