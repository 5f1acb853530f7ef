// SPDX-License-Identifier: LicenseRef-Corvantis
// The event-log row on the road of a document save, on a throwaway cluster of its own: a transaction
// of the ordinary-user login that writes one header and 50 lines in one batch (DbBatch), without and
// with the company event the save records through the event-log module inside the same transaction.
// The baseline is raw libpq on the same cluster in the same run: one pipeline with one sync that
// writes the same rows (the header, the lines, the event row) as one transaction.
//   bench_eventlog [runs]   (default 200)
#include "BenchInstallation.h"
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "modules/gatekeeper/Installation.h"
#include "modules/gatekeeper/SystemSchema.h"
#include "modules/journal/TNaplozas.h"
#include "platform/DbBatch.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace cv;

// Role names and the system schema name are built from this prefix, while kCompany is a literal of
// its own, so changing the prefix does not rename the company schema.
const QString kPrefix = QStringLiteral("cv_bench");
const QString kCompany = QStringLiteral("cv_bench_ceg_2026");
const QString kSharedPassword = QStringLiteral("kozos-jelszo");

using bench::Median;
using bench::Milliseconds;
using bench::RawConnection;

QList<QVariantList> Lines(int document) {
    QList<QVariantList> rows;
    for (int line = 1; line <= 50; ++line)
        rows << QVariantList{document, line, QStringLiteral("T%1").arg(line), line * 10};
    return rows;
}

// The same rows through raw libpq, its statements prepared once: one pipeline, one sync, one
// implicit transaction.
void RawPrepare(PGconn* conn, const QString& company) {
    const QByteArray schema = company.toUtf8();
    QByteArray lines = "INSERT INTO " + schema + ".tetel (szamla, sor, termek, netto) VALUES ";
    for (int line = 0; line < 50; ++line)
        lines += (line > 0 ? ", (" : "(") + QByteArray("$") + QByteArray::number(4 * line + 1) + ", $" +
                 QByteArray::number(4 * line + 2) + ", $" + QByteArray::number(4 * line + 3) + ", $" +
                 QByteArray::number(4 * line + 4) + ")";
    RawConnection::check(PQprepare(
        conn, "head", "INSERT INTO " + schema + ".szamla (szam, vevo) VALUES ($1, 'Vevő Kft.')", 1, nullptr));
    RawConnection::check(PQprepare(conn, "lines", lines.constData(), 200, nullptr));
    // Preparing makes the server look up enaplo, so the table must already exist; Run therefore
    // records an event through the module before it calls RawPrepare.
    RawConnection::check(PQprepare(conn, "event",
                                   "INSERT INTO " + schema +
                                       ".enaplo (tipus, kod, megjegyzes, bizonylatszam, felhasznaloid, "
                                       "felhasznalousername, szamitogep) VALUES (0, 10001, '', $1, "
                                       "'00000000-0000-0000-0000-000000000000', '', 'bench')",
                                   1, nullptr));
}

// Needs the statements of RawPrepare on this same connection and a document number not used
// before, as szamla.szam is the primary key.
void RawSave(PGconn* conn, int document, bool event) {
    const QByteArray number = QByteArray::number(document);
    std::vector<QByteArray> texts;
    for (int line = 1; line <= 50; ++line)
        texts.insert(texts.end(), {number, QByteArray::number(line), "T" + QByteArray::number(line),
                                   QByteArray::number(line * 10)});
    // These are bare pointers into the strings of texts, so texts must be complete before they are
    // taken and stay unchanged until the lines are sent.
    std::vector<const char*> values;
    for (const QByteArray& t : texts)
        values.push_back(t.constData());
    // The header and the event both take just the document number, so one parameter array serves
    // the two statements.
    const char* head[] = {number.constData()};
    PQenterPipelineMode(conn);
    PQsendQueryPrepared(conn, "head", 1, head, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "lines", 200, values.data(), nullptr, nullptr, 0);
    if (event)
        PQsendQueryPrepared(conn, "event", 1, head, nullptr, nullptr, 0);
    // The sync closes the implicit transaction: the statements queued before it commit together,
    // or none does if one fails.
    PQpipelineSync(conn);
    // Results arrive in the order of sending, and in pipeline mode a null follows the result of
    // each statement. The second PQgetResult takes that null, without which the next statement's
    // result would not come.
    for (int i = 0; i < (event ? 3 : 2); ++i) {
        RawConnection::check(PQgetResult(conn));
        PQclear(PQgetResult(conn));
    }
    // The sync has a result of its own with no null after it. It must be read before leaving
    // pipeline mode, which libpq refuses while results are outstanding.
    RawConnection::check(PQgetResult(conn));
    PQexitPipelineMode(conn);
}

int Run(int runs) {
    // Declared outside the try block, so the cluster outlives every connection opened inside it.
    bench::BenchCluster cluster;
    const QString server = cluster.serverName();
    double bare = 0, withEvent = 0, rawBare = 0, rawEvent = 0;
    try {
        const auto superuser = bench::SetUpInstallation(cluster, kPrefix, kSharedPassword);
        DbConnection& su = *superuser;
        const QString system = kPrefix + QStringLiteral("_rendszer");
        const QString user = gatekeeper::UserRole(kPrefix);
        su.exec(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2")
                    .arg(kCompany, gatekeeper::OwnerRole(kPrefix)));
        // The superuser connection creates the tables, so the ordinary login can write to them
        // only through these grants. They cover INSERT alone, which is enough for both kinds of
        // save.
        su.exec(QStringLiteral(
                    "CREATE TABLE %1.szamla (szam int PRIMARY KEY, vevo varchar(50)); CREATE TABLE "
                    "%1.tetel (szamla int, sor int, termek varchar(20), netto numeric(19,4)); GRANT USAGE "
                    "ON SCHEMA %1 TO %2; GRANT INSERT ON %1.szamla, %1.tetel TO %2")
                    .arg(kCompany, user));
        // The schema name is spliced into the text because an identifier cannot be a bound
        // parameter; the company's name is plain data here and is bound.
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
        // The module writes through the same connection as the save, which puts its event row
        // inside the transaction that save opens.
        module.SetConnection(&host);
        module.SetFelhasznalo(QUuid::createUuid());
        // The first event makes the company's log.
        module.EsemenyRogzit(nullptr, 10001, QStringLiteral("0"), QString(), 0);

        // The timed span runs from the begin to the commit. The event is recorded after the batch
        // has run, as a separate step, whereas RawSave sends it in the same pipeline as the other
        // rows.
        auto save = [&](int document, bool event) {
            host.beginTrans();
            DbBatch batch(host);
            batch.add(QStringLiteral("INSERT INTO szamla (szam, vevo) VALUES (?, 'Vevő Kft.')"), {document});
            batch.addRows(QStringLiteral("tetel"),
                          {QStringLiteral("szamla"), QStringLiteral("sor"), QStringLiteral("termek"),
                           QStringLiteral("netto")},
                          Lines(document));
            batch.run();
            if (event)
                module.EsemenyRogzit(nullptr, 10001, QString::number(document), QString(), 0);
            host.commitTrans();
        };
        RawConnection raw(cluster.server());
        RawPrepare(raw.get(), kCompany);
        // The kinds alternate, so that a drift of the machine's load meets them alike.
        QList<double> bareTimes, eventTimes, rawBareTimes, rawEventTimes;
        // Every round uses four fresh document numbers, one for each kind of save: round 0 takes 1
        // to 4, round 1 takes 5 to 8. The kinds share one szamla table, so an overlap would break
        // its primary key.
        for (int i = 0; i < runs; ++i) {
            bareTimes << Milliseconds([&] { save(1 + 4 * i, false); });
            eventTimes << Milliseconds([&] { save(2 + 4 * i, true); });
            rawBareTimes << Milliseconds([&] { RawSave(raw.get(), 3 + 4 * i, false); });
            rawEventTimes << Milliseconds([&] { RawSave(raw.get(), 4 + 4 * i, true); });
        }
        bare = Median(bareTimes);
        withEvent = Median(eventTimes);
        rawBare = Median(rawBareTimes);
        rawEvent = Median(rawEventTimes);
        // Each round logs two events, one by the module and one by raw libpq, and the first event
        // adds one more: 200 runs give 401 rows. Any other count means the saves did not do the
        // work being compared, so no figures are printed.
        const int rows = host.scalar(QStringLiteral("SELECT count(*) FROM enaplo")).toInt();
        if (rows != 2 * runs + 1)
            throw ECorvantis(MessageText(QStringLiteral("event rows: %1").arg(rows)));
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("saves measured:                         %d each (medians below)\n", runs);
    std::printf("header and 50 lines:                    %8.3f ms   raw libpq pipeline %8.3f ms\n", bare,
                rawBare);
    std::printf("the same with its event-log row:        %8.3f ms   raw libpq pipeline %8.3f ms\n", withEvent,
                rawEvent);
    // This is the difference of two medians, not a timing of its own, so noise can make it very
    // small or even negative.
    std::printf("the event-log row alone:                %8.3f ms   raw libpq pipeline %8.3f ms\n",
                withEvent - bare, rawEvent - rawBare);
    bench::Targets targets;
    // Only the whole save with its event is held to a limit: 6 ms against 2 ms gives 3, within the
    // 4 allowed.
    targets.atMost(QStringLiteral("the save with its event row / a libpq pipeline of the same rows"),
                   withEvent / rawEvent, 4);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1, as negative numbers are; the
    // default of 200 applies only when the argument is absent.
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    return Run(runs);
}
