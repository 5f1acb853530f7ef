// SPDX-License-Identifier: LicenseRef-Corvantis
// Workstations saving at once on a durable cluster of its own (fsync and synchronous commits on, as
// an office's server runs): 1, 2, 4, 8, 16 and 20 workstations, each a saver program of its own
// (cv_document_saver, the program's own save routines), saving invoices, invoices with the delivery
// note issued with them, delivery notes, stock receipts and incoming invoices of 1 to 50 lines (or to
// the number given), each save writing its event row with its commit as the program's event log does,
// once over 60 products and one partner that every workstation shares,
// once over products and a partner of each workstation's own. Each saver makes its documents before
// the start, so that what is timed is the save itself, and every save returns only once its commit is
// on disk. One saver saves four times as many documents as each of the others, so that its run lasts
// seconds (a quarter of a second for 250, whose ratios swung by a third). The counts run in rounds, each
// round in the other order than the one before, so that a change of the machine's load falls on both sides of
// a ratio; a ratio is the median of the rounds' ratios. Printed per run: documents per second, the 95th
// percentile of a save's time, deadlocks (SQLSTATE 40P01), other failures and the machine's load; last
// the ratios against the targets:
//   - no deadlock;
//   - disjoint products at 8 workstations at least 3 times the rate of one;
//   - shared products at every count at least the rate of one.
// The exit code is 1 when a target is missed.
//   bench_concurrent_saves [documents per workstation] [kind] [lines=N] [noevents] [rounds=N]
//                          [savers=N,N,...]
//                          (default 250 documents, every kind, 1 to 50 lines, 3 rounds, 1 to 20
//                          savers; kinds: all, invoice, invoicewithnote, deliverynote, stockreceipt,
//                          incoming; "lines=5": documents of 1 to 5 lines; "noevents": the saves write
//                          no event row; "savers=1,8": only those counts)
#include "BenchCluster.h"
#include "RawLibpq.h"
#include "core/schema/CompanySchema.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/ExceptionLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace cv;

const QString kSchema = QStringLiteral("cv_bench_mentes_2026");
const QString kLogin = QStringLiteral("cv_bench_mentes");
const QString kPassword = QStringLiteral("mentes-jelszo-1");
constexpr int kSharedProducts = 60;
constexpr int kOwnProducts = 60;
constexpr int kMaxLines = 50;
constexpr int kDocuments = 250;
constexpr int kStock = 10000000;
constexpr int kRounds = 3;
// One saver saves this many times the documents of each of the others (each saver makes its documents
// before the start, which for 50 lines takes longer than saving them).
constexpr int kOneSaverShare = 4;
const QList<int> kSavers{1, 2, 4, 8, 16, 20};

struct Run {
    QString load; // the machine's load average at the run's end
    int documents = 0;
    int deadlocks = 0;
    int failures = 0;
    double seconds = 0;
    double p95 = 0; // milliseconds
    QString firstFailure;
    double rate() const { return seconds > 0 ? documents / seconds : 0; }
};

struct Company {
    int sharedPartner = 0;
    QList<int> partners; // one per workstation
    QList<int> sharedProducts;
    QList<QList<int>> ownProducts; // per workstation
};

QString join(const QList<int>& ids) {
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

// The login and its schemas, the code lists, the partners and the products with their stock.
Company SetUp(bench::BenchCluster& cluster, DbConnection& db) {
    DbConnection su(QStringLiteral("BenchAdmin"));
    su.setParams({cluster.serverName(), QStringLiteral("master"), LocalServer::superuser(), QString(),
                  QStringLiteral("bench")});
    su.open();
    su.exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(kLogin, kPassword));
    su.exec(QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE corvantis TO %1").arg(kLogin));
    su.exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(build::SystemDatabaseName(), kLogin));
    CompanySchema::Create(su, kSchema, SchemaMarket::Hungarian, kLogin);
    db.setParams(
        {cluster.serverName(), kSchema, LocalServer::superuser(), QString(), QStringLiteral("bench")});
    db.open();
    db.exec(QStringLiteral(
        "DELETE FROM valuta; DELETE FROM afakulcs; DELETE FROM raktar; DELETE FROM fizmod;"
        "INSERT INTO valuta (valutakod, valutanem, arfolyam, leiras, kegysegar, knetto, kafa, kbrutto, "
        "kvbrutto, afanelkul, nyelv) VALUES (1, 'Ft', 1, 'Ft', 0, 0, 0, 0, 0, 0, 0);"
        "INSERT INTO afakulcs (kod, kulcs, sorszam, betukod, megnevezes, rejtett) VALUES ('27', 27, 1, 'A', "
        "'27', 0);"
        "INSERT INTO raktar (kod, megnevezes, aktiv) VALUES (1, 'Központi raktár', 0), (2, 'Bolt', 0);"
        "INSERT INTO fizmod (kod, szoveg1, esed) VALUES (2, 'Átutalás', 8)"));
    Company c;
    const auto partner = [&db](int n) {
        const int id = db.scalar(QStringLiteral("INSERT INTO ugyfel1 (nev) VALUES (?) RETURNING kod"),
                                 {QStringLiteral("Partner %1 Kft.").arg(n)})
                           .toInt();
        db.exec(QStringLiteral(
                    "INSERT INTO ugyfel2 (kod, fokszamvevo, fokszamszallito) VALUES (?, '311', '454')"),
                {id});
        return id;
    };
    int made = 0;
    const auto products = [&db, &made](int count) {
        QList<int> ids;
        QSqlQuery q = db.exec(
            QStringLiteral("INSERT INTO aru1 (arukod, hely) SELECT 'T' || (CAST(? AS integer) + g), 'A' "
                           "FROM generate_series(1, ?) g RETURNING kod"),
            {made, count});
        made += count;
        while (q.next())
            ids << q.value(0).toInt();
        db.exec(
            QStringLiteral("INSERT INTO aru2 (kod, afakod, mee, mennyiseg, merlegdb, merlegar, netto1, "
                           "fokszamkibelfold) SELECT k, '27', 'db', ? * 2, ? * 2, ? * 200, 1000, '911' FROM "
                           "unnest(CAST(? AS integer[])) k"),
            {kStock, kStock, kStock, QLatin1Char('{') + join(ids) + QLatin1Char('}')});
        db.exec(QStringLiteral("INSERT INTO aru3 (kod, megnevezes) SELECT k, 'Termék ' || k FROM "
                               "unnest(CAST(? AS integer[])) k"),
                {QLatin1Char('{') + join(ids) + QLatin1Char('}')});
        db.exec(QStringLiteral("INSERT INTO rakkesz (rakkod, arukod, mennyiseg) SELECT w, k, ? FROM "
                               "unnest(CAST(? AS integer[])) k CROSS JOIN (VALUES (1), (2)) AS r(w)"),
                {kStock, QLatin1Char('{') + join(ids) + QLatin1Char('}')});
        return ids;
    };
    c.sharedPartner = partner(0);
    c.sharedProducts = products(kSharedProducts);
    for (int w = 0; w < kSavers.last(); ++w) {
        c.partners << partner(w + 1);
        c.ownProducts << products(kOwnProducts);
    }
    db.exec(QStringLiteral("ANALYZE"));
    return c;
}

// The machine's load average over the last minute, for the figures' context.
QString LoadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 0)
                                       : QStringLiteral("?");
}

// The saver beside this program when there is one (a copy of the build's programs runs its own),
// else the build's.
QString SaverProgram() {
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/cv_document_saver");
    return QFile::exists(beside) ? beside : QStringLiteral(CV_DOCUMENT_SAVER);
}

// The documents of the last run go, so that every run starts from the same tables.
void Clear(DbConnection& db) {
    db.exec(QStringLiteral("TRUNCATE kimeno, kkiegy, konyv, konyv2, konyv_ktkod, kszallito, bizonylat, "
                           "bizonylat_kapcsolat, bejovo, bkiegy"));
    db.exec(QStringLiteral("VACUUM ANALYZE konyv"));
}

Run RunSavers(bench::BenchCluster& cluster, const Company& c, const QString& kind, bool shared, int savers,
              int documents, int lines, const QString& settings, bool events) {
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < savers; ++w) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(SaverProgram(),
                 {QStringLiteral("kind=") + kind, QStringLiteral("server=") + cluster.serverName(),
                  QStringLiteral("schema=") + kSchema, QStringLiteral("login=") + kLogin,
                  QStringLiteral("password=") + kPassword, QStringLiteral("settings=") + settings,
                  QStringLiteral("partner=%1").arg(shared ? c.sharedPartner : c.partners[w]),
                  QStringLiteral("products=") + join(shared ? c.sharedProducts : c.ownProducts[w]),
                  QStringLiteral("documents=%1").arg(documents), QStringLiteral("workstation=%1").arg(w),
                  QStringLiteral("lines=%1").arg(lines), QStringLiteral("events=%1").arg(events ? 1 : 0)});
        processes.push_back(std::move(p));
    }
    for (auto& p : processes)
        while (!p->canReadLine() && p->state() != QProcess::NotRunning)
            p->waitForReadyRead(60000);
    // With CV_BENCH_WAITS set, the savers' server sessions are looked at every millisecond while they
    // run, and what they were doing is printed after the run (what they waited for, or running);
    // with CV_BENCH_WAITS=lock, what the session that holds a numbering lock was doing (its state,
    // its wait, its statement), or that nobody held it.
    std::atomic<bool> sampling{qEnvironmentVariableIsSet("CV_BENCH_WAITS")};
    const bool holder = qEnvironmentVariable("CV_BENCH_WAITS") == QLatin1String("lock");
    QMap<QString, int> waits;
    std::thread sampler;
    if (sampling)
        sampler = std::thread([&] {
            bench::RawConnection raw(cluster.server());
            const QByteArray login = kLogin.toUtf8();
            const QByteArray sql =
                holder
                    ? "SELECT coalesce((SELECT string_agg(a.state || ' ' || coalesce(a.wait_event_type || "
                      "':' || a.wait_event, 'running') || ' ' || left(regexp_replace(a.query, '\\s+', ' ', "
                      "'g'), 40), '; ') FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid WHERE "
                      "l.locktype = 'advisory' AND l.mode = 'ExclusiveLock' AND l.objsubid = 2 AND l.granted "
                      "AND a.usename = '" +
                          login + "'), 'nobody holds it')"
                    : "SELECT coalesce(wait_event_type || ':' || wait_event, 'running') || ' ' || "
                      "left(regexp_replace(query, '\\s+', ' ', 'g'), 40) FROM pg_stat_activity WHERE "
                      "usename = '" +
                          login + "' AND state = 'active'";
            while (sampling) {
                for (const QString& w : raw.lines(sql))
                    ++waits[w];
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    QElapsedTimer wall;
    wall.start();
    for (auto& p : processes) {
        p->readLine();
        // Written now, not when this waits for the program: every workstation starts at once.
        p->write("go\n");
        p->waitForBytesWritten(10000);
        p->closeWriteChannel();
    }
    // The run ends with the last document's report; the programs' own ending is not timed.
    Run run;
    QList<double> times;
    std::vector<QString> output(processes.size());
    std::vector<bool> done(processes.size(), false);
    for (size_t left = processes.size(); left > 0;) {
        for (size_t i = 0; i < processes.size(); ++i) {
            QProcess& p = *processes[i];
            if (done[i])
                continue;
            p.waitForReadyRead(10);
            output[i] += QString::fromUtf8(p.readAll());
            if (output[i].contains(QLatin1String("\ndone")) || p.state() == QProcess::NotRunning) {
                done[i] = true;
                --left;
            }
        }
    }
    run.seconds = wall.nsecsElapsed() / 1e9;
    if (sampler.joinable()) {
        sampling = false;
        sampler.join();
        QList<std::pair<int, QString>> sorted;
        for (auto it = waits.cbegin(); it != waits.cend(); ++it)
            sorted << std::pair{it.value(), it.key()};
        std::sort(sorted.rbegin(), sorted.rend());
        for (const auto& [count, what] : sorted.mid(0, 12))
            std::printf("      %6d  %s\n", count, qPrintable(what));
    }
    for (size_t i = 0; i < processes.size(); ++i) {
        processes[i]->waitForFinished(-1);
        output[i] += QString::fromUtf8(processes[i]->readAll());
        for (const QString& line : output[i].split(QLatin1Char('\n'))) {
            const QStringList parts = line.trimmed().split(QLatin1Char(' '));
            if (parts.value(0) == QLatin1String("ok")) {
                ++run.documents;
                times << parts.value(2).toDouble();
            } else if (parts.value(0) == QLatin1String("fail")) {
                ++run.failures;
                if (parts.value(1) == QLatin1String("40P01"))
                    ++run.deadlocks;
                if (run.firstFailure.isEmpty())
                    run.firstFailure = line.trimmed();
            }
        }
    }
    std::sort(times.begin(), times.end());
    run.p95 = times.isEmpty() ? 0 : times[qMin(int(times.size()) - 1, int(times.size() * 95 / 100))];
    return run;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // The savers' run-time folder, private as Qt wants it.
    const QString runtime = QDir::tempPath() + QStringLiteral("/cvbench-runtime");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    const int documents = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : kDocuments;
    bool events = true;
    int lines = kMaxLines;
    int rounds = kRounds;
    QList<int> counts = kSavers;
    for (int i = 3; i < argc; ++i) {
        const QString option = QString::fromLatin1(argv[i]);
        if (option == QLatin1String("noevents"))
            events = false;
        else if (option.startsWith(QLatin1String("lines=")))
            lines = qBound(1, option.mid(6).toInt(), kMaxLines);
        else if (option.startsWith(QLatin1String("rounds=")))
            rounds = qBound(1, option.mid(7).toInt(), 99);
        else if (option.startsWith(QLatin1String("savers="))) {
            counts.clear();
            for (const QString& n : option.mid(7).split(QLatin1Char(',')))
                if (kSavers.contains(n.toInt()) && !counts.contains(n.toInt()))
                    counts << n.toInt();
            std::sort(counts.begin(), counts.end());
        }
    }
    // The ratios need one saver.
    if (!counts.contains(1))
        counts.prepend(1);
    try {
        bench::BenchCluster cluster(bench::BenchCluster::Durability::Durable);
        DbConnection db(QStringLiteral("ADOConnection1"));
        const Company company = SetUp(cluster, db);
        const QString settings = QDir::tempPath() + QStringLiteral("/cvbench-saver-settings");
        // With CV_BENCH_EXPLAIN=N the savers' sessions write every statement that takes N ms or more
        // with its plan and timings into the server's log, which is kept as cvbench-server.log in the
        // temporary folder.
        const QString explain = qEnvironmentVariable("CV_BENCH_EXPLAIN");
        if (!explain.isEmpty()) {
            // Loaded here first, so that the server knows the module's settings.
            db.exec(QStringLiteral("LOAD 'auto_explain'"));
            db.exec(QStringLiteral("ALTER SYSTEM SET session_preload_libraries = 'auto_explain'"));
            db.exec(QStringLiteral("ALTER SYSTEM SET auto_explain.log_min_duration = %1")
                        .arg(qMax(0, explain.toInt())));
            db.exec(QStringLiteral("ALTER SYSTEM SET auto_explain.log_analyze = on"));
            db.exec(QStringLiteral("ALTER SYSTEM SET auto_explain.log_nested_statements = on"));
            db.exec(QStringLiteral("SELECT pg_reload_conf()"));
        }
        std::printf("load average at the start: %s\n", qPrintable(LoadAverage()));
        std::printf("documents of 1 to %d lines, %d per saver (one saver: %d), %d rounds; %s\n", lines,
                    documents, documents * kOneSaverShare, rounds,
                    events ? "each save writes its event row with its commit" : "no event rows");
        std::printf("%-17s %-9s %5s %7s %9s %9s %9s %9s %6s\n", "documents", "products", "round", "savers",
                    "docs/s", "p95 ms", "deadlock", "failed", "load");
        QStringList ratios;
        bool missed = false;
        int deadlocks = 0;
        const QList<std::pair<QString, QString>> kinds{
            {QStringLiteral("invoice"), QStringLiteral("invoices")},
            {QStringLiteral("invoicewithnote"), QStringLiteral("invoices+notes")},
            {QStringLiteral("deliverynote"), QStringLiteral("delivery notes")},
            {QStringLiteral("stockreceipt"), QStringLiteral("stock receipts")},
            {QStringLiteral("incoming"), QStringLiteral("incoming invoices")}};
        const QString only = argc > 2 && QString::fromLatin1(argv[2]) != QLatin1String("all")
                                 ? QString::fromLatin1(argv[2])
                                 : QString();
        const auto median = [](QList<double> values) {
            std::sort(values.begin(), values.end());
            const qsizetype n = values.size();
            return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
        };
        for (const auto& [kind, name] : kinds) {
            if (!only.isEmpty() && kind != only)
                continue;
            for (const bool shared : {true, false}) {
                // Per round: the ratio against that round's one saver; per count: its rates.
                QList<double> roundRatios;
                QMap<int, QList<double>> rates;
                for (int round = 0; round < rounds; ++round) {
                    QList<int> order = counts;
                    if (round % 2)
                        std::reverse(order.begin(), order.end());
                    QMap<int, double> rate;
                    for (int savers : order) {
                        Clear(db);
                        const int each = savers == 1 ? documents * kOneSaverShare : documents;
                        Run r =
                            RunSavers(cluster, company, kind, shared, savers, each, lines, settings, events);
                        r.load = LoadAverage();
                        rate[savers] = r.rate();
                        rates[savers] << r.rate();
                        std::printf("%-17s %-9s %5d %7d %9.1f %9.1f %9d %9d %6s\n", qPrintable(name),
                                    shared ? "shared" : "disjoint", round + 1, savers, r.rate(), r.p95,
                                    r.deadlocks, r.failures, qPrintable(r.load));
                        if (!r.firstFailure.isEmpty())
                            std::printf("    first failure: %s\n", qPrintable(r.firstFailure));
                        std::fflush(stdout);
                        deadlocks += r.deadlocks;
                    }
                    const double one = rate.value(1);
                    if (rate.size() < 2)
                        continue;
                    if (shared) {
                        double lowest = -1;
                        for (auto it = rate.cbegin(); it != rate.cend(); ++it)
                            if (it.key() > 1)
                                lowest = lowest < 0 ? it.value() : qMin(lowest, it.value());
                        roundRatios << (one > 0 && lowest >= 0 ? lowest / one : 0);
                    } else if (rate.contains(8)) {
                        roundRatios << (one > 0 ? rate.value(8) / one : 0);
                    }
                }
                QStringList medians;
                for (auto it = rates.cbegin(); it != rates.cend(); ++it)
                    medians << QStringLiteral("%1: %2").arg(it.key()).arg(median(it.value()), 0, 'f', 1);
                std::printf("%-17s %-9s median docs/s by savers: %s\n", qPrintable(name),
                            shared ? "shared" : "disjoint", qPrintable(medians.join(QStringLiteral(", "))));
                if (roundRatios.isEmpty())
                    continue;
                const double ratio = median(roundRatios);
                QStringList each;
                for (double r : roundRatios)
                    each << QString::number(r, 'f', 2);
                if (shared) {
                    missed = missed || ratio < 1;
                    ratios << QStringLiteral("%1, shared products: lowest rate of 2 to 20 savers / one saver "
                                             "= %2 (median of %3; target >= 1)")
                                  .arg(name)
                                  .arg(ratio, 0, 'f', 2)
                                  .arg(each.join(QStringLiteral(", ")));
                } else {
                    missed = missed || ratio < 3;
                    ratios << QStringLiteral("%1, disjoint products: 8 savers / one saver = %2 (median of "
                                             "%3; target >= 3)")
                                  .arg(name)
                                  .arg(ratio, 0, 'f', 2)
                                  .arg(each.join(QStringLiteral(", ")));
                }
            }
        }
        std::printf("\n");
        for (const QString& r : ratios)
            std::printf("%s\n", qPrintable(r));
        std::printf("deadlocks: %d (target 0)\n", deadlocks);
        std::printf("load average at the end: %s\n", qPrintable(LoadAverage()));
        if (!explain.isEmpty()) {
            const QString kept = QDir::tempPath() + QStringLiteral("/cvbench-server.log");
            QFile::remove(kept);
            QFile::copy(cluster.logFile(), kept);
            std::printf("the server's log: %s\n", qPrintable(kept));
        }
        return missed || deadlocks > 0 ? 1 : 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(ExceptionMessage(e)));
        return 2;
    }
}
