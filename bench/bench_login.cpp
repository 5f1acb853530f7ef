// SPDX-License-Identifier: LicenseRef-Corvantis
// The login check of an ordinary user on a throwaway cluster of its own: the server-side check with
// the right password (a user without failures) against the same call with the same values through
// raw libpq, prepared once as the program prepares a statement that repeats, and, for comparison, the
// waits that consecutive wrong passwords meet.
//   bench_login [runs]   (default 500)
#include "BenchInstallation.h"
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/PasswordDigest.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace cv;
using bench::Median;
using bench::Milliseconds;

const QString kPrefix = QStringLiteral("cv_bench");
const QString kSharedPassword = QStringLiteral("kozos-jelszo");

int Run(int runs) {
    bench::BenchCluster cluster;
    const QString server = cluster.serverName();
    double lookup = 0, right = 0;
    QList<double> waits;
    try {
        const auto superuser = bench::SetUpInstallation(cluster, kPrefix, kSharedPassword);
        DbConnection& su = *superuser;
        const QString system = kPrefix + QStringLiteral("_rendszer");
        su.exec(
            QStringLiteral("INSERT INTO %1.felhasznalok (username, password) VALUES ('Anna', ?)").arg(system),
            {gatekeeper::StoredPasswordDigest(QStringLiteral("Titok123"))});

        DbConnection user(QStringLiteral("RendszerConnection"));
        user.setParams(
            {server, system, gatekeeper::UserRole(kPrefix), kSharedPassword, QStringLiteral("bench")});
        user.open();
        const QString rightDigest = gatekeeper::StoredPasswordDigest(QStringLiteral("Titok123"));
        const QString wrongDigest = gatekeeper::StoredPasswordDigest(QStringLiteral("rossz"));
        auto check = [&](const QString& digest) {
            QSqlQuery q = user.exec(QStringLiteral("SELECT eredmeny FROM FelhasznaloBelepes(?, ?, 'bench')"),
                                    {QStringLiteral("Anna"), digest});
            q.next();
            return q.value(0).toInt();
        };
        // The two kinds alternate, so that a drift of the machine's load meets both alike.
        std::vector<double> lookupTimes, rightTimes;
        for (int i = 0; i < runs; ++i) {
            rightTimes.push_back(Milliseconds([&] {
                if (check(rightDigest) != 0)
                    throw ECorvantis(MessageText(QStringLiteral("the right password was refused")));
            }));
        }
        right = Median(rightTimes);
        // The same call through raw libpq, on the same server.
        bench::RawConnection raw(cluster.server(), system);
        const bench::RawStatement call(
            QStringLiteral("SELECT eredmeny FROM FelhasznaloBelepes(:u, :d, 'bench')"),
            {{QStringLiteral("u"), QStringLiteral("Anna")}, {QStringLiteral("d"), rightDigest}});
        for (int i = 0; i < runs; ++i)
            lookupTimes.push_back(Milliseconds([&] { call.runPrepared(raw.get(), "belepes"); }));
        lookup = Median(lookupTimes);
        // Wrong passwords one after the other, then the right one.
        for (int i = 0; i < 4; ++i)
            waits << Milliseconds([&] { check(wrongDigest); });
        waits << Milliseconds([&] { check(rightDigest); });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("checks measured:                              %d each\n", runs);
    std::printf("right password, no failures before:           %8.3f ms (median)\n", right);
    std::printf("the same call through raw libpq:              %8.3f ms (median)\n", lookup);
    for (int i = 0; i < 4; ++i)
        std::printf("wrong password after %d failure(s):            %8.1f ms\n", i, waits[i]);
    std::printf("right password after 4 failures (then reset): %8.1f ms\n", waits[4]);
    bench::Targets targets;
    targets.atMost(QStringLiteral("the login check / the same call through raw libpq"), right / lookup, 1.5);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 500;
    return Run(runs);
}
