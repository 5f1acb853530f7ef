// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer list over 100,000 customers (and a further address for every fifth) in a company schema
// of its current form, on a throwaway cluster of its own: the time to show the first page of the paged
// list by name, to sort it again by city, and to show a name filter, each next to the server's own time
// for the same statement (EXPLAIN ANALYZE of its first page and of the whole ordered query), measured in
// the same run.
//   bench_customerlist [rows]   (default 100000)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "RawLibpq.h"
#include "common/SqlDataSet.h"
#include "customers/list/CustomerListQuery.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>
#include <functional>

namespace {

using namespace cv;
using bench::RawConnection;
using bench::ServerTime;
using bench::Timed;

constexpr int kPage = 200; // the list's page, as the data module pages it

// The statement with its bound values written in, for EXPLAIN (which takes no parameters here).
QString Literal(const ComposedQuery& q) {
    QString sql = q.sql.join(QLatin1Char('\n'));
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(it.key())),
                    QLatin1Char('\'') +
                        it.value().toString().replace(QLatin1Char('\''), QStringLiteral("''")) +
                        QLatin1Char('\''));
    return sql;
}

struct Figure {
    double shown = 0, serverPage = 0, serverWhole = 0;
    int fetched = 0;
};

// Shows the first page of the query as the list does (it opens without counting the whole list)
// and measures the server's own time for that page's statement and for the whole ordered query.
Figure Measure(SqlDataSet& list, const RawConnection& raw, const ComposedQuery& query) {
    Figure f;
    CustomerListQuery::Apply(list, query);
    f.shown = Timed(
        [&] {
            list.open();
            f.fetched = list.rowsFetched();
        },
        [&] {
            list.close();
            list.resetFetchStats();
        });
    const QString sql = Literal(query) + QStringLiteral(", l.kod, l.sorszam");
    f.serverPage = ServerTime(raw, sql + QStringLiteral(" LIMIT %1").arg(kPage + 1));
    f.serverWhole = ServerTime(raw, sql, 3);
    return f;
}

void Print(const char* what, const Figure& f) {
    std::printf("%-24s %8.2f ms  (%d rows read; server time of the first page %.2f ms, of the whole "
                "ordered query %.2f ms)  ratio %.2f (target <= 3)\n",
                what, f.shown, f.fetched, f.serverPage, f.serverWhole, f.shown / f.serverPage);
}

int Run(int rows) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    const QString schema = QStringLiteral("cv_szamla_bench_2026");
    Figure byName, byCity, filtered;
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
        byName = Measure(list, raw, CustomerListQuery::FullList(false, QStringLiteral("NEV")));
        byCity = Measure(list, raw, CustomerListQuery::FullList(false, QStringLiteral("VAROS")));
        CustomerFilterCriteria criteria;
        criteria.Name = QStringLiteral("Zk");
        filtered = Measure(list, raw, CustomerListQuery::Compose(criteria, false, db, QStringLiteral("NEV")));
        db.close();
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("customers in the list: %d (a further address for every fifth)\n", rows);
    Print("first page by name:", byName);
    Print("sorted again by city:", byCity);
    Print("name filter \"Zk\":", filtered);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    return Run(rows > 0 ? rows : 100000);
}
