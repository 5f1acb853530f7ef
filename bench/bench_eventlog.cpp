// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log row on the road of a document save, on a throwaway cluster of its own: a transaction
// of the ordinary-user login that inserts one header and 50 lines in one statement, without and with
// the company event the save records through the event-log module inside the same transaction.
//   bench_eventlog [runs]   (default 200)
#include "BenchInstallation.h"
#include "BenchTiming.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "modules/journal/TNaplozas.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace cv;
using bench::Elapsed;
using bench::Median;

const QString kPrefix = QStringLiteral("cv_bench");
const QString kCompany = QStringLiteral("cv_bench_ceg_2026");
const QString kSharedPassword = QStringLiteral("kozos-jelszo");

QString LinesStatement(int document) {
    QStringList rows;
    for (int line = 1; line <= 50; ++line)
        rows << QStringLiteral("(%1, %2, 'T%2', %3)").arg(document).arg(line).arg(line * 10);
    return QStringLiteral("INSERT INTO tetel (szamla, sor, termek, netto) VALUES ") +
           rows.join(QStringLiteral(", "));
}

int Run(int runs) {
    bench::BenchCluster cluster;
    const QString server = cluster.serverName();
    double bare = 0, withEvent = 0;
    try {
        const auto superuser = bench::SetUpInstallation(cluster, kPrefix, kSharedPassword);
        DbConnection& su = *superuser;
        const QString system = kPrefix + QStringLiteral("_rendszer");
        const QString user = gatekeeper::UserRole(kPrefix);
        su.exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2")
                    .arg(kCompany, gatekeeper::OwnerRole(kPrefix)));
        su.exec(QStringLiteral(
                    "CREATE TABLE %1.szamla (szam int PRIMARY KEY, vevo varchar(50)); CREATE TABLE "
                    "%1.tetel (szamla int, sor int, termek varchar(20), netto numeric(19,4)); GRANT USAGE "
                    "ON SCHEMA %1 TO %2; GRANT INSERT ON %1.szamla, %1.tetel TO %2")
                    .arg(kCompany, user));
        su.exec(QStringLiteral(
                    "INSERT INTO %1.evek (cegnev, ev, lathato, adatbazis) VALUES ('Bench', 2026, 1, ?)")
                    .arg(system),
                {kCompany});
        DbConnection rendszer(QStringLiteral("RendszerConnection"));
        rendszer.setParams({server, system, LocalServer::superuser(), QString(), QStringLiteral("bench")});
        rendszer.open();
        journal::TNaplozas upgrade;
        upgrade.SetDBID(kPrefix);
        upgrade.UpgradeRendszerDb(rendszer);
        rendszer.exec(QStringLiteral("UPDATE enaplokategoria SET sikeres = 1 WHERE kod = 10"));

        DbConnection host(QStringLiteral("ADOConnection1"));
        host.setParams({server, kCompany, user, kSharedPassword, QStringLiteral("bench")});
        host.open();
        journal::TNaplozas module;
        module.SetSzamitogepnev(server);
        module.SetDBID(kPrefix);
        module.SetRendszerDb(system);
        module.SetConnection(&host);
        module.SetFelhasznalo(QUuid::createUuid());
        // The first event makes the company's log.
        module.EsemenyRogzit(nullptr, 10001, QStringLiteral("0"), QString(), 0);

        auto save = [&](int document, bool event) {
            host.beginTrans();
            host.exec(QStringLiteral("INSERT INTO szamla (szam, vevo) VALUES (?, 'Vevő Kft.')"), {document});
            host.exec(LinesStatement(document));
            if (event)
                module.EsemenyRogzit(nullptr, 10001, QString::number(document), QString(), 0);
            host.commitTrans();
        };
        // The two kinds alternate, so that a drift of the machine's load meets both alike.
        std::vector<double> bareTimes, eventTimes;
        for (int i = 0; i < runs; ++i) {
            bareTimes.push_back(Elapsed([&] { save(1 + 2 * i, false); }));
            eventTimes.push_back(Elapsed([&] { save(2 + 2 * i, true); }));
        }
        bare = Median(bareTimes);
        withEvent = Median(eventTimes);
        const int rows = host.scalar(QStringLiteral("SELECT count(*) FROM enaplo")).toInt();
        if (rows != runs + 1)
            throw ECorvantis(MessageText(QStringLiteral("event rows: %1").arg(rows)));
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("saves measured:                         %d each\n", runs);
    std::printf("header and 50 lines, bare transaction:  %8.3f ms (median)\n", bare);
    std::printf("the same with its event-log row:        %8.3f ms (median, %.2f x the bare transaction)\n",
                withEvent, withEvent / bare);
    std::printf("the event-log row alone:                %8.3f ms\n", withEvent - bare);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    return Run(runs);
}
