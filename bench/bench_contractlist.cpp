// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract list over 100,000 CRM contracts in a company schema of its current form, on a throwaway
// cluster of its own: the time to show the first page of the paged list as the window opens it (all
// contracts, by number), next to the page's own statement run through raw libpq; and the footer
// total, one aggregate, next to the bare sum run the same way.
//   bench_contractlist [contracts] [rounds]   (defaults 100000 and 15)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchLists.h"
#include "RawLibpq.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "crm/contracts/ContractListQuery.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QObject>
#include <cstdio>

namespace {

using namespace cv;
using bench::BenchDataModule;
using bench::RawConnection;

const QString kSchema = QStringLiteral("cv_szamla_szerzodes_2026");
constexpr int kPage = 100;

int Run(int contracts, int rounds) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        BenchDataModule module(db);
        RegisterDataModule(&module);
        db.exec(
            QStringLiteral(
                "INSERT INTO crm_szerzodestipus (kod, megnevezes) VALUES (1, 'Éves'), (2, 'Havi');"
                "INSERT INTO ugyfel1 (kod, nev) SELECT g, 'Ügyfél ' || g FROM generate_series(1, 5000) g;"
                "INSERT INTO crm_szerzodes (kod, evszam, ugyfelkod, tipus, azonosito, ertek, kelt, lejarat) "
                "SELECT g, 2026, 1 + g % 5000, 1 + g % 2, g || '/2026', g * 10, date '2025-01-01' + (g % "
                "700), "
                "date '2026-01-01' + (g % 700) FROM generate_series(1, %1) g; ANALYZE crm_szerzodes; "
                "ANALYZE ugyfel1")
                .arg(contracts));
        RawConnection raw(server, kSchema);
        QObject owner;
        owner.setObjectName(QStringLiteral("crm_szerzodeslekerd"));
        const CrmFormTexts texts(&owner, ContractListQuery::FormTexts());
        const ContractListQuery::Statement statement = ContractListQuery::Build({}, 0, texts);
        SqlDataSet list(QStringLiteral("SzerzodesekLekQuery"), &db);
        list.sql = statement.lines();
        list.setPaged(kPage, QStringLiteral("sz.kod"));
        const bench::ListFigure first = bench::FirstPage(list, raw, rounds);
        const double page = first.ours, serverPage = first.raw;
        list.close();
        double total = 0;
        const double footer =
            bench::Timed([&] { total = ContractListQuery::Total(db, statement).net; }, {}, rounds);
        const bench::RawStatement sum(QStringLiteral("SELECT sum(ertek) FROM crm_szerzodes"), {});
        const double serverSum = bench::Timed([&] { sum.run(raw.get()); }, {}, rounds);
        UnregisterDataModule(&module);
        std::printf("first page of %d contracts: %8.2f ms  (server time of the page %.2f ms)  ratio %.2f "
                    "(target <= 3)\n",
                    contracts, page, serverPage, page / serverPage);
        std::printf("footer total %.0f: %8.2f ms  (server time of the bare sum %.2f ms)  ratio %.2f\n", total,
                    footer, serverSum, footer / serverSum);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int contracts = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15;
    return Run(contracts > 0 ? contracts : 100000, rounds > 0 ? rounds : 15);
}
