// SPDX-License-Identifier: LicenseRef-Corvantis
// Stock documents on a throwaway cluster of their own, each figure next to a baseline of the same
// server in the same run:
//  - the posting of a 50-line receipt (header, KONYV and KONYV2 rows, stock rows of the warehouse,
//    product totals and row versions, the event recorded after the commit) against a bare
//    transaction that inserts the header and its 50 lines in one pipeline through raw libpq (and,
//    for comparison, the same rows in one batch of the program's own statement path);
//  - the first page of the stock-document list over 100,000 documents against the same statement with
//    the same values through raw libpq as the program sends it, its rows read, and the list's totals
//    against their aggregate through raw libpq.
//   bench_stockdoc_post [documents] [rounds]   (defaults 100000 15)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchLists.h"
#include "BenchTargets.h"
#include "common/DataModule.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "core/schema/CompanySchema.h"
#include "platform/DbBatch.h"
#include "platform/Errors.h"
#include "platform/LocalServer.h"
#include "stock/documents/StockDocumentPosting.h"
#include "stock/list/StockDocumentListQuery.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

namespace {

using namespace cv;
using bench::RawConnection;

// The program's connection and the raw libpq connection are both opened on this one schema, so
// both sides of the comparison write to and read from the same tables.
const QString kSchema = QStringLiteral("cv_szamla_keszlet_2026");
// Sizes the receipt, the prepared statements and the batch alike. The setup SQL in Run creates
// products 1 to 50 as a literal, so a larger value here would put products on the receipt that
// have no master rows.
constexpr int kLines = 50;

using bench::BenchDataModule;

QList<StockDocumentLine> receiptLines() {
    QList<StockDocumentLine> lines;
    for (int i = 1; i <= kLines; ++i) {
        StockDocumentLine l;
        l.product = i;
        l.name = QStringLiteral("Termék %1").arg(i);
        l.unit = QStringLiteral("db");
        l.vatCode = QStringLiteral("27");
        l.vatRate = 27;
        l.quantity = 3;
        l.unitPrice = 100 + i;
        l.net = l.quantity * l.unitPrice;
        l.gross = l.net * 1.27;
        l.date = QDate::currentDate();
        lines << l;
    }
    return lines;
}

// The bare transaction: the header and its 50 lines (KONYV and KONYV2) in one pipeline.
void rawPrepare(PGconn* conn) {
    // Only two values per row are parameters, the rest are literals in the text. Row i takes $(2i
    // + 1) and $(2i + 2): the first row $1 and $2, the last $99 and $100. rawSave must supply its
    // values in this order.
    QByteArray konyv =
        "INSERT INTO konyv (sorszam, bizonylatszam, afakod, arukod, mennyiseg, netto, mozgaskod) "
        "VALUES ";
    QByteArray konyv2 = "INSERT INTO konyv2 (sorszam, arumegnevezes) VALUES ";
    for (int i = 0; i < kLines; ++i) {
        konyv += (i ? ", (" : "(") + QByteArray("$") + QByteArray::number(2 * i + 1) + ", $" +
                 QByteArray::number(2 * i + 2) + ", '27', 1, 3, 300, 'B')";
        konyv2 += (i ? ", (" : "(") + QByteArray("$") + QByteArray::number(2 * i + 1) + ", $" +
                  QByteArray::number(2 * i + 2) + ")";
    }
    // Prepared statements belong to the session, so rawSave has to be given this same connection.
    // PQprepare waits for its answer and is not allowed in pipeline mode, which is why the
    // preparing is done here, ahead of the timing.
    RawConnection::check(
        PQprepare(conn, "head",
                  "INSERT INTO bizonylat (datum, netto, brutto, mozgasnem) VALUES (now(), 1, 1, 'B') "
                  "RETURNING sorszam",
                  0, nullptr));
    RawConnection::check(PQprepare(conn, "konyv", konyv.constData(), 2 * kLines, nullptr));
    RawConnection::check(PQprepare(conn, "konyv2", konyv2.constData(), 2 * kLines, nullptr));
}

// Sends one whole transaction and waits once for its answers. nextRow is advanced by the lines
// written, so each call has fresh row numbers: a call starting at 1000000 uses 1000000 to 1000049
// and leaves 1000050.
void rawSave(PGconn* conn, int& nextRow) {
    std::vector<QByteArray> rows, rows2;
    for (int i = 0; i < kLines; ++i) {
        rows.insert(rows.end(), {QByteArray::number(nextRow + i), "1"});
        rows2.insert(rows2.end(), {QByteArray::number(nextRow + i), "Termék " + QByteArray::number(i)});
    }
    nextRow += kLines;
    // These arrays only point into the texts held by rows and rows2, which must stay unchanged
    // until the statements have been sent.
    std::vector<const char*> v1, v2;
    for (const QByteArray& t : rows)
        v1.push_back(t.constData());
    for (const QByteArray& t : rows2)
        v2.push_back(t.constData());
    // Pipeline mode refuses PQsendQuery, so BEGIN and COMMIT go through PQsendQueryParams with no
    // parameters.
    PQenterPipelineMode(conn);
    PQsendQueryParams(conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "head", 0, nullptr, nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "konyv", 2 * kLines, v1.data(), nullptr, nullptr, 0);
    PQsendQueryPrepared(conn, "konyv2", 2 * kLines, v2.data(), nullptr, nullptr, 0);
    PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
    PQpipelineSync(conn);
    // One turn for each of the five statements sent above; a statement added there needs another
    // turn here. Each statement gives its result and then a null that ends it, which PQclear
    // accepts.
    for (int i = 0; i < 5; ++i) {
        RawConnection::check(PQgetResult(conn));
        PQclear(PQgetResult(conn));
    }
    // The sync point has a result of its own, with no null after it. It must be read before
    // leaving pipeline mode, because PQexitPipelineMode fails while results are pending.
    RawConnection::check(PQgetResult(conn));
    PQexitPipelineMode(conn);
}

// The cluster is declared outside the try block, so the connections opened inside are destroyed
// before it, also when an exception ends the run.
int Run(int documents, int rounds) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    bench::Targets targets;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        BenchDataModule module(db);
        RegisterDataModule(&module);
        // Only products 1 to 25 start with a RAKKESZ row in warehouse 1, so the first receipt
        // meets products both with and without one.
        db.exec(QStringLiteral(
            "DELETE FROM raktar; INSERT INTO raktar (kod, megnevezes) VALUES (1, 'R1'), (2, 'R2');"
            "INSERT INTO aru1 (kod, arukod, hely) SELECT g, 'T' || g, 'A' FROM generate_series(1, 50) g;"
            "INSERT INTO aru2 (kod, afakod, mee, mennyiseg, merlegdb, merlegar) SELECT g, '27', 'db', 10, "
            "10, 1000 "
            "FROM generate_series(1, 50) g;"
            "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, 50) g;"
            "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) SELECT 1, g, 10, 2 FROM "
            "generate_series(1, 25) g;"
            "CREATE TABLE bench_esemeny (id int GENERATED BY DEFAULT AS IDENTITY, kod int, bizonylatszam "
            "text)"));
        SessionState& s = Session();
        s.UnitPriceDecimals = 2;
        s.QuantityDecimals = 2;
        // Writes the event through the same connection as the posting. The callback holds db by
        // reference, so it may be called only while db exists.
        s.LogEvent = [&db](int id, int, const QString&, const QString& number) {
            db.exec(QStringLiteral("INSERT INTO bench_esemeny (kod, bizonylatszam) VALUES (?, ?)"),
                    {id, number});
        };

        // The posting.
        StockDocumentHeader h;
        h.kind = StockKind::Receipt;
        h.target = 1;
        h.date = QDate::currentDate();
        h.quantityDecimals = 2;
        const QList<StockDocumentLine> lines = receiptLines();
        StockDocumentPosting posting(db);
        // One posting outside the timing, so that the first-use costs of the connection and the
        // server's cache stay out of the figure. rawSave gets the same treatment below.
        posting.Post(h, lines, {});
        const double post = bench::Timed([&] { posting.Post(h, lines, {}); }, {}, rounds);

        // The bare transaction through raw libpq, and through the program's batch.
        RawConnection raw(server, kSchema);
        rawPrepare(raw.get());
        // rawSave and the batch number their rows explicitly from this one counter, so neither
        // repeats a number the other has used.
        int nextRow = 1000000;
        rawSave(raw.get(), nextRow);
        const double bare = bench::Timed([&] { rawSave(raw.get(), nextRow); }, {}, rounds);
        const double batched = bench::Timed(
            [&] {
                // Inserts the same three sets of rows as rawSave, in the same order. Building the
                // value lists is inside the timed part, as building the parameter texts is in
                // rawSave.
                db.beginTrans();
                DbBatch batch(db);
                batch.add(QStringLiteral(
                    "INSERT INTO bizonylat (datum, netto, brutto, mozgasnem) VALUES (now(), 1, 1, "
                    "'B') RETURNING sorszam"));
                QList<QVariantList> k, k2;
                for (int i = 0; i < kLines; ++i) {
                    // The values follow the column list given to addRows below; the two must be
                    // changed together.
                    k << QVariantList{nextRow + i, QStringLiteral("1"), QStringLiteral("27"), 1, 3.0,
                                      300.0,       QStringLiteral("B")};
                    k2 << QVariantList{nextRow + i, QStringLiteral("Termék %1").arg(i)};
                }
                nextRow += kLines;
                batch.addRows(QStringLiteral("konyv"),
                              {QStringLiteral("sorszam"), QStringLiteral("bizonylatszam"),
                               QStringLiteral("afakod"), QStringLiteral("arukod"),
                               QStringLiteral("mennyiseg"), QStringLiteral("netto"),
                               QStringLiteral("mozgaskod")},
                              k);
                batch.addRows(QStringLiteral("konyv2"),
                              {QStringLiteral("sorszam"), QStringLiteral("arumegnevezes")}, k2);
                batch.run();
                db.commitTrans();
            },
            {}, rounds);

        // The list over many documents.
        db.exec(
            QStringLiteral("INSERT INTO bizonylat (datum, netto, brutto, mozgasnem, forras, cel) SELECT "
                           "date '2026-01-01' + (g % 300), g, g * 1.27, (ARRAY['B', 'K', 'A'])[1 + g % 3], "
                           "CASE WHEN g % 3 = 0 THEN 0 ELSE 1 END, CASE WHEN g % 3 = 1 THEN 0 ELSE 2 END "
                           "FROM generate_series(1, %1) g; ANALYZE bizonylat")
                .arg(documents));
        // Criteria left at their defaults. BIZONYLAT now also holds the headers inserted by the
        // timings above, so the list covers somewhat more than the number of documents asked for.
        StockListCriteria all;
        QVariantMap params;
        const QStringList sql = StockDocumentListQuery::Sql(db, all, QStringLiteral("Sorszam"), params);
        SqlDataSet list(QStringLiteral("BizQuery"), &db);
        list.sql = sql;
        // Sql returns the statement and fills params with its values; each has to be handed to the
        // data set by name.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            list.setParam(it.key(), it.value());
        list.setPaged(100, QStringLiteral("B.SORSZAM"));
        const bench::ListFigure page = bench::FirstPage(list, raw, rounds);
        // Timed gets no round count here or for the raw aggregate, so the rounds argument of the
        // program does not govern these two figures.
        const double totals = bench::Timed([&] { StockDocumentListQuery::ReadTotals(db, all); });
        // The three kinds are those the generated documents cycle through: g % 3 of 0, 1 and 2
        // gives B, K and A.
        const bench::RawStatement sums(QStringLiteral("SELECT count(*), coalesce(sum(B.NETTO), 0), "
                                                      "coalesce(sum(B.BRUTTO), 0) FROM BIZONYLAT B WHERE "
                                                      "B.MOZGASNEM IN ('B', 'K', 'A')"),
                                       {});
        const double rawTotals = bench::Timed([&] { sums.run(raw.get()); });
        // The module is a local object registered by its address, so it is taken out before the
        // block ends.
        UnregisterDataModule(&module);
        std::printf("posting of a %d-line receipt:     %7.2f ms  (the bare pipelined transaction %.2f ms;"
                    " the same rows in one batch of the program %.2f ms)\n",
                    kLines, post, bare, batched);
        std::printf(
            "first page of %d documents:   %7.2f ms  (the same statement through raw libpq %.2f ms)\n",
            documents, page.ours, page.raw);
        std::printf(
            "totals of the list:                 %7.2f ms  (their aggregate through raw libpq %.2f ms)\n",
            totals, rawTotals);
        // The limits are on ratios, not on times: with a bare transaction of 5 ms, a posting may
        // take 20 ms. The program's batch is printed for comparison and has no limit.
        targets.atMost(QStringLiteral("posting a receipt / the bare pipelined transaction"), post / bare, 4);
        targets.atMost(QStringLiteral("first page of the list / raw libpq"), page.ratio(), 3);
        targets.atMost(QStringLiteral("totals of the list / raw libpq"), totals / rawTotals, 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

// A missing, non-numeric, zero or negative argument falls back to its default, since toInt gives 0
// for text it cannot read: "abc 5" runs 100000 documents in 5 rounds.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 15;
    return Run(documents > 0 ? documents : 100000, rounds > 0 ? rounds : 15);
}
