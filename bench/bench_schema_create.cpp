// SPDX-License-Identifier: LicenseRef-Corvantis
// Creates company schemas in their current form one after the other on a throwaway cluster of its own
// and prints the time per schema, next to a baseline through raw libpq on the same server in the same
// run: the schema's own DDL (its table, routine and seed files) replayed in one transaction.
//   bench_schema_create [count]   (default 50)
#include "BenchCluster.h"
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "core/schema/CompanySchema.h"
#include "core/schema/SchemaScripts.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

namespace {

using namespace cv;

double MillisecondsPerSchema(int count, const std::function<void(int)>& create) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        create(i);
    return double(timer.nsecsElapsed()) / 1e6 / count;
}

int Run(int count) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();

    double perSchema = 0;
    double baseline = 0;
    try {
        DbConnection admin(QStringLiteral("BenchAdmin"));
        admin.setParams({server.serverName(), QStringLiteral("master"), LocalServer::superuser(), QString(),
                         QStringLiteral("bench")});
        admin.open();

        // The schema's own DDL replayed through raw libpq: the same files of tables, routines and seed
        // rows, each as one text, in one transaction per schema.
        QByteArray script;
        for (const QString& stage :
             {QStringLiteral("tables"), QStringLiteral("objects"), QStringLiteral("seed")})
            for (const QString& name : SchemaScripts::Names(stage))
                script += SchemaScripts::Text(name).toUtf8() + "\n;\n";
        bench::RawConnection raw(server);
        baseline = MillisecondsPerSchema(count, [&](int i) {
            raw.exec(
                QStringLiteral("BEGIN; SET LOCAL cv.market = 'hu'; SET LOCAL client_min_messages = warning; "
                               "CREATE SCHEMA alap_%1; SET LOCAL search_path TO alap_%1")
                    .arg(i)
                    .toUtf8());
            raw.exec(script);
            raw.exec("COMMIT");
        });
        perSchema = MillisecondsPerSchema(count, [&](int i) {
            CompanySchema::Create(admin, QStringLiteral("cv_szamla_ceg%1_2026").arg(i),
                                  SchemaMarket::Hungarian);
        });
        admin.close();
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    std::printf("company schemas created: %d\n", count);
    std::printf("time per schema:          %8.1f ms\n", perSchema);
    std::printf(
        "baseline per schema:      %8.1f ms (raw libpq: the schema's own tables, routines and seed rows "
        "replayed in one transaction)\n",
        baseline);
    bench::Targets targets;
    targets.atMost(QStringLiteral("a company schema / a replay of its own DDL"),
                   baseline > 0 ? perSchema / baseline : 0.0, 1.5);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args[1].toInt() : 50;
    if (count <= 0) {
        std::fprintf(stderr, "usage: bench_schema_create [count]\n");
        return 2;
    }
    try {
        return Run(count);
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
