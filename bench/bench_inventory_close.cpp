// SPDX-License-Identifier: LicenseRef-Corvantis
// The closing of a count sheet of 5,000 items (half of them short, half over) on a throwaway cluster
// of its own: the closing (the sheet's lock, the two stock documents through the posting with the
// stock, totals and valuation, the links) against a bare transaction that inserts the same two
// headers and 5,000 KONYV and KONYV2 rows through raw libpq in one pipeline. Target: within 10 times.
//   bench_inventory_close [rounds]   (default 5)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchDataModule.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "RawLibpq.h"
#include "common/DataModule.h"
#include "common/SessionState.h"
#include "core/schema/CompanySchema.h"
#include "platform/LocalServer.h"
#include "stock/inventory/CountSheet.h"
#include "stock/inventory/CountSheetClosing.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

namespace {

using namespace cv;
using bench::RawConnection;

const QString kSchema = QStringLiteral("cv_szamla_leltar_2026");
// Keep this even: the raw baseline writes kItems / 2 rows per document, so an odd count would drop
// one. It is also the number of parameters in each of its inserts, and PostgreSQL takes at most
// 65,535 per statement.
constexpr int kItems = 5000;

// Two headers and the rows of both documents in one pipelined transaction.
void rawInsert(PGconn* conn, int& nextRow) {
    const int half = kItems / 2;
    // Both statement texts are built once and sent for both documents; only the parameter values
    // differ.
    QByteArray konyv =
        "INSERT INTO konyv (sorszam, bizonylatszam, afakod, arukod, mennyiseg, netto, mozgaskod) VALUES ";
    QByteArray konyv2 = "INSERT INTO konyv2 (sorszam, arumegnevezes) VALUES ";
    std::vector<QByteArray> values, values2;
    for (int i = 0; i < half; ++i) {
        // Row i takes parameters 2i + 1 and 2i + 2: row 0 gives ($1, $2, ...), row 1 gives ($3,
        // $4, ...).
        konyv += (i ? ", (" : "(") + QByteArray("$") + QByteArray::number(2 * i + 1) + ", $" +
                 QByteArray::number(2 * i + 2) + ", '27', 1, 2, 200, 'K')";
        konyv2 += (i ? ", (" : "(") + QByteArray("$") + QByteArray::number(2 * i + 1) + ", $" +
                  QByteArray::number(2 * i + 2) + ")";
    }
    PQenterPipelineMode(conn);
    // PQsendQueryParams is used even without parameters because libpq refuses PQexec and
    // PQsendQuery in pipeline mode.
    PQsendQueryParams(conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0);
    // Counts the statements sent, so that as many results are read back: BEGIN, three per document
    // and COMMIT make 1 + 6 + 1 = 8.
    int results = 1;
    for (int document = 0; document < 2; ++document) {
        PQsendQueryParams(conn,
                          "INSERT INTO bizonylat (datum, netto, brutto, mozgasnem) VALUES (now(), 1, 1, 'K') "
                          "RETURNING sorszam",
                          0, nullptr, nullptr, nullptr, nullptr, 0);
        values.clear();
        values2.clear();
        for (int i = 0; i < half; ++i) {
            // The sorszam a header returns is not read before its rows go out, as that would cost
            // a round trip; the rows carry the constant "1" instead.
            values.insert(values.end(), {QByteArray::number(nextRow + i), "1"});
            values2.insert(values2.end(),
                           {QByteArray::number(nextRow + i), "Termék " + QByteArray::number(i)});
        }
        nextRow += half;
        // These pointers refer to the byte arrays in values and values2, so both must stay
        // untouched until the sends below, which copy the data.
        std::vector<const char*> v1, v2;
        for (const QByteArray& t : values)
            v1.push_back(t.constData());
        for (const QByteArray& t : values2)
            v2.push_back(t.constData());
        PQsendQueryParams(conn, konyv.constData(), 2 * half, nullptr, v1.data(), nullptr, nullptr, 0);
        PQsendQueryParams(conn, konyv2.constData(), 2 * half, nullptr, v2.data(), nullptr, nullptr, 0);
        results += 3;
    }
    PQsendQueryParams(conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0);
    ++results;
    PQpipelineSync(conn);
    for (int i = 0; i < results; ++i) {
        RawConnection::check(PQgetResult(conn));
        // Each statement's result is followed by a null that has to be read before the next one;
        // PQclear accepts null.
        PQclear(PQgetResult(conn));
    }
    // The sync point has a result of its own, and pipeline mode can be left only once it is read.
    RawConnection::check(PQgetResult(conn));
    PQexitPipelineMode(conn);
}

int Run(int rounds) {
    // Declared outside the try block so that the connections opened inside it are closed before
    // the cluster goes away.
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    bench::Targets targets;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        bench::BenchDataModule module(db);
        RegisterDataModule(&module);
        db.exec(
            QStringLiteral(
                "DELETE FROM raktar; INSERT INTO raktar (kod, megnevezes) VALUES (1, 'R1');"
                "INSERT INTO aru1 (kod, arukod, hely) SELECT g, 'T' || g, 'A' FROM generate_series(1, %1) g;"
                "INSERT INTO aru2 (kod, afakod, mee, mennyiseg, netto1) SELECT g, '27', 'db', 1000000, 100 "
                "FROM generate_series(1, %1) g;"
                "INSERT INTO aru3 (kod, megnevezes) SELECT g, 'Termék ' || g FROM generate_series(1, %1) g;"
                "INSERT INTO rakkesz (rakkod, arukod, mennyiseg, kmennyiseg) SELECT 1, g, 1000000, 2 FROM "
                "generate_series(1, %1) g")
                .arg(kItems));
        SessionState& s = Session();
        s.UnitPriceDecimals = 2;
        s.QuantityDecimals = 2;
        s.NetDecimals = 2;
        s.GrossDecimals = 2;
        QList<int> products;
        for (int i = 1; i <= kItems; ++i)
            products << i;
        // Read once; every round starts from a copy of these items, so the counted quantities are
        // the same each time.
        const QList<CountSheetItem> book = CountSheet::BookItems(db, 1, products, 0);
        std::vector<double> closings;
        for (int round = 0; round <= rounds; ++round) {
            CountSheetHeader h;
            h.fordulonap = QDate(2026, 12, 31);
            h.raktarkod = 1;
            h.raktarnev = QStringLiteral("R1");
            QList<CountSheetItem> items = book;
            // Even positions are 2 short and odd ones 2 over, 2,500 of each, so the closing has
            // both a shortage and a surplus to post.
            for (int i = 0; i < items.size(); ++i)
                items[i].mennyisegTalalt = items[i].mennyisegRaktar + (i % 2 ? 2 : -2);
            // Each round saves a new sheet outside the timing, and its sorszam and evszam identify
            // it to the closing.
            const CountSheetHeader saved = CountSheet::Save(db, h, items, 2, 2);
            const double ms = bench::Milliseconds(
                [&] { CountSheetClosing::Close(db, saved.sorszam, saved.evszam, QDate(2026, 12, 31)); });
            if (round > 0) // the first round warms the server up
                closings.push_back(ms);
        }
        RawConnection raw(server, kSchema);
        // The bare rows get explicit numbers from 10,000,000; each call commits and moves the
        // counter on by 5,000, so the untimed warm-up call below leaves it at 10,005,000.
        int nextRow = 10000000;
        rawInsert(raw.get(), nextRow);
        std::vector<double> bare;
        for (int round = 0; round < rounds; ++round)
            bare.push_back(bench::Milliseconds([&] { rawInsert(raw.get(), nextRow); }));
        // The module is local to this block, so it is unregistered before it is destroyed.
        UnregisterDataModule(&module);
        const double close = bench::Median(closings);
        const double insert = bench::Median(bare);
        std::printf(
            "closing of a %d-item count sheet: %8.2f ms  (the bare insert of its documents %.2f ms)\n",
            kItems, close, insert);
        targets.atMost(QStringLiteral("closing a count sheet / the bare insert of its documents"),
                       close / insert, 10);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0, which like a negative count falls back to 5 rounds.
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    return Run(rounds > 0 ? rounds : 5);
}
