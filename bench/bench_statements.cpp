// SPDX-License-Identifier: LicenseRef-Corvantis
// The statements of a document save next to raw libpq, on a throwaway cluster of its own, in the
// same run: a bound statement through DbConnection against PQexecPrepared of the same statement,
// and a batch of a header and 50 lines through DbBatch against a raw libpq pipeline of the same rows
// with one sync. The rounds alternate between the two, so that a drift of the machine's load meets
// both alike; the medians are printed, the target ratios last.
//   bench_statements [rounds]   (default 200)
#include "BenchCluster.h"
#include "BenchTargets.h"
#include "RawLibpq.h"
#include "platform/DbBatch.h"
#include "platform/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlQuery>
#include <cstdio>

namespace {

using namespace cv;
using bench::Median;
using bench::Milliseconds;
using bench::RawConnection;

// Also the divisor that turns a round's time into a time per statement: a loop of 100 taking 20 ms
// is noted as 0.2 ms.
constexpr int kStatements = 100; // bound statements per round
constexpr int kLines = 50;       // lines per batch

// The raw side prepares these texts as they stand and DbBatch takes them with their $n markers;
// for DbConnection::exec, Run rewrites the markers to question marks.
const char* kInsertLine = "INSERT INTO tetel (szamla, sor, termek, netto) VALUES ($1, $2, $3, $4)";
const char* kInsertHead = "INSERT INTO szamla (szam, vevo) VALUES ($1, $2)";
const char* kReadLine = "SELECT termek, netto FROM tetel WHERE szamla = $1 AND sor = $2";

// Parameters in the form libpq takes them: zero-terminated texts behind an array of pointers. The
// pointers lead into the arrays held in texts, so they are valid only as long as those are held
// and unchanged. An empty or null QByteArray still gives a pointer to an empty text, so an SQL
// NULL cannot be bound this way.
struct RawValues {
    std::vector<QByteArray> texts;
    std::vector<const char*> pointers;
    explicit RawValues(const QList<QByteArray>& values) {
        for (const QByteArray& v : values)
            texts.push_back(v);
        for (const QByteArray& t : texts)
            pointers.push_back(t.constData());
    }
};

// No parameter types are given, so the server infers them from the columns. The name belongs to
// the one connection and has to be prepared there before rawExecPrepared or rawPipeline uses it.
void rawPrepare(PGconn* conn, const char* name, const char* sql, int values) {
    RawConnection::check(PQprepare(conn, name, sql, values, nullptr));
}

void rawExecPrepared(PGconn* conn, const char* name, const QList<QByteArray>& values, bool read = false) {
    const RawValues v(values);
    PGresult* r = PQexecPrepared(conn, name, int(v.pointers.size()), v.pointers.data(), nullptr, nullptr, 0);
    // The values are fetched before the result goes to check. A failed statement has no rows, so
    // it skips this and is reported by check.
    if (read && PQntuples(r) > 0) {
        volatile const char* termek = PQgetvalue(r, 0, 0);
        // Turned into a double as the DbConnection side does with its netto, so that both timings
        // include the conversion; volatile keeps the compiler from dropping it.
        volatile double netto = QByteArray(PQgetvalue(r, 0, 1)).toDouble();
        (void)termek;
        (void)netto;
    }
    RawConnection::check(r);
}

// The rows of one document in one pipeline with one sync, read back in order.
void rawPipeline(PGconn* conn, int document) {
    // In pipeline mode the statements are queued without waiting for their answers. With no BEGIN
    // around them, the one sync also ends their implicit transaction, so its commit falls within
    // the measured time.
    if (!PQenterPipelineMode(conn))
        throw std::runtime_error(PQerrorMessage(conn));
    const RawValues head({QByteArray::number(document), QByteArrayLiteral("Vevő Kft.")});
    PQsendQueryPrepared(conn, "head", 2, head.pointers.data(), nullptr, nullptr, 0);
    std::vector<RawValues> lines;
    lines.reserve(kLines);
    for (int line = 1; line <= kLines; ++line) {
        lines.emplace_back(QList<QByteArray>{QByteArray::number(document), QByteArray::number(line),
                                             QByteArrayLiteral("Tétel"), QByteArray::number(line * 10.5)});
        PQsendQueryPrepared(conn, "line", 4, lines.back().pointers.data(), nullptr, nullptr, 0);
    }
    PQpipelineSync(conn);
    // One result for the header and one for each line, 51 in all, each followed by a null that
    // ends its statement; PQclear accepts that null. Leaving one unread would shift every later
    // read.
    for (int i = 0; i < kLines + 1; ++i) {
        RawConnection::check(PQgetResult(conn));
        PQclear(PQgetResult(conn));
    }
    // The sync has a result of its own, with no null after it. It must be taken before pipeline
    // mode can be left, which fails while results are pending.
    RawConnection::check(PQgetResult(conn));
    if (!PQexitPipelineMode(conn))
        throw std::runtime_error(PQerrorMessage(conn));
}

void ourBatch(DbConnection& db, int document) {
    // Static, so that the conversion to QString is paid in the first batch, a warm-up one, and not
    // in the measured ones.
    static const QString head = QString::fromLatin1(kInsertHead);
    static const QString line = QString::fromLatin1(kInsertLine);
    DbBatch batch(db);
    batch.add(head, {document, QStringLiteral("Vevő Kft.")});
    for (int l = 1; l <= kLines; ++l)
        batch.add(line, {document, l, QStringLiteral("Tétel"), l * 10.5});
    batch.run();
}

int Run(int rounds) {
    // Declared outside the try block, so the cluster outlives both measured connections, also when
    // an exception unwinds them.
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    QList<double> ourInsert, rawInsert, ourRead, rawRead, ourBatches, rawBatches;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        {
            DbConnection admin(QStringLiteral("BenchAdmin"));
            admin.setParams({server.serverName(), QStringLiteral("master"), LocalServer::superuser(),
                             QString(), QStringLiteral("bench")});
            admin.open();
            // The key of tetel demands a new document number for each set of lines. No foreign key
            // ties tetel to szamla, so the bound INSERTs can write lines of documents that have no
            // header.
            admin.exec(QStringLiteral(
                "CREATE SCHEMA bench; CREATE TABLE bench.szamla (szam int PRIMARY KEY, vevo varchar(50)); "
                "CREATE TABLE bench.tetel (szamla int, sor int, termek varchar(20), netto numeric(19,4), "
                "PRIMARY KEY (szamla, sor))"));
        }
        db.setParams({server.serverName(), QStringLiteral("bench"), LocalServer::superuser(), QString(),
                      QStringLiteral("bench")});
        db.open();
        RawConnection raw(server, QStringLiteral("bench"));
        rawPrepare(raw.get(), "line", kInsertLine, 4);
        rawPrepare(raw.get(), "head", kInsertHead, 2);
        rawPrepare(raw.get(), "read", kReadLine, 2);

        int document = 0;
        // Gives "VALUES (?, ?, ?, ?)". The values are then bound by position, so the markers must
        // stand in rising order in the text; the pattern takes a single digit, and $10 would leave
        // "?0".
        const QString insertLine =
            QString::fromLatin1(kInsertLine)
                .replace(QRegularExpression(QStringLiteral("\\$\\d")), QStringLiteral("?"));
        const QString readLine = QString::fromLatin1(kReadLine).replace(
            QRegularExpression(QStringLiteral("\\$\\d")), QStringLiteral("?"));
        // A few rounds first, so that both sides run prepared statements on a warm server.
        for (int round = -5; round < rounds; ++round) {
            // Each round uses four numbers: the first takes 1 and 2 for the bound statements and 3
            // and 4 for the batches, the next 5 to 8.
            const int ours = ++document;
            const int theirs = ++document;
            // The transaction is opened and committed outside the timed part on both sides, so the
            // INSERT figures hold the statements without the cost of a commit.
            db.beginTrans();
            const double a = Milliseconds([&] {
                for (int i = 1; i <= kStatements; ++i)
                    db.exec(insertLine, {ours, i, QStringLiteral("Tétel"), i * 10.5});
            });
            db.commitTrans();
            raw.exec("BEGIN");
            const double b = Milliseconds([&] {
                for (int i = 1; i <= kStatements; ++i)
                    rawExecPrepared(raw.get(), "line",
                                    {QByteArray::number(theirs), QByteArray::number(i),
                                     QByteArrayLiteral("Tétel"), QByteArray::number(i * 10.5)});
            });
            raw.exec("COMMIT");
            // Each side reads back by full key the 100 lines it has just committed, so every read
            // finds one row.
            const double c = Milliseconds([&] {
                for (int i = 1; i <= kStatements; ++i) {
                    QSqlQuery q = db.exec(readLine, {ours, i});
                    if (q.next()) {
                        volatile double netto = q.value(1).toDouble();
                        (void)netto;
                    }
                }
            });
            const double d = Milliseconds([&] {
                for (int i = 1; i <= kStatements; ++i)
                    rawExecPrepared(raw.get(), "read", {QByteArray::number(theirs), QByteArray::number(i)},
                                    true);
            });
            const int ourDocument = ++document;
            const int rawDocument = ++document;
            const double e = Milliseconds([&] { ourBatch(db, ourDocument); });
            const double f = Milliseconds([&] { rawPipeline(raw.get(), rawDocument); });
            // The warm-up figures are dropped, but their rows stay in the tables.
            if (round < 0)
                continue;
            // The bound statements are kept per statement, the batches as the time of a whole
            // document.
            ourInsert << a / kStatements;
            rawInsert << b / kStatements;
            ourRead << c / kStatements;
            rawRead << d / kStatements;
            ourBatches << e;
            rawBatches << f;
        }
        const int lines = db.scalar(QStringLiteral("SELECT count(*) FROM tetel")).toInt();
        // Checks that neither side skipped work. The 5 stands for the warm-up rounds and must
        // follow the loop's start; with 200 rounds it is 205 * 2 * 150 = 61500 lines. Headers are
        // not counted.
        const int expected = (rounds + 5) * 2 * (kStatements + kLines);
        if (lines != expected)
            throw ECorvantis(
                MessageText(QStringLiteral("lines written: %1, expected %2").arg(lines).arg(expected)));
        db.close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Leaves before any figure is printed or any target compared, so a broken run cannot pass.
        return 1;
    }
    const double insert = Median(ourInsert), rawIns = Median(rawInsert);
    const double read = Median(ourRead), rawRd = Median(rawRead);
    const double batch = Median(ourBatches), rawBatch = Median(rawBatches);
    std::printf("rounds:                                   %d (medians below)\n", rounds);
    std::printf("bound INSERT, DbConnection::exec:         %8.4f ms   PQexecPrepared %8.4f ms\n", insert,
                rawIns);
    std::printf("bound SELECT by key, DbConnection::exec:  %8.4f ms   PQexecPrepared %8.4f ms\n", read,
                rawRd);
    std::printf("header and %d lines, DbBatch:             %8.4f ms   libpq pipeline %8.4f ms\n", kLines,
                batch, rawBatch);
    bench::Targets targets;
    // Ratios of medians from the same run, so the limits do not depend on the machine's absolute
    // speed: 0.12 ms against 0.10 ms gives 1.2, under the limit of 1.3.
    targets.atMost(QStringLiteral("bound INSERT / PQexecPrepared"), insert / rawIns, 1.3);
    targets.atMost(QStringLiteral("bound SELECT by key / PQexecPrepared"), read / rawRd, 1.3);
    targets.atMost(QStringLiteral("a header and its lines in DbBatch / a libpq pipeline"), batch / rawBatch,
                   1.5);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // An argument that is not a number converts to 0 and so runs one round, not the default 200.
    // At least one round is needed for the medians to have a figure.
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 200;
    return Run(rounds);
}
