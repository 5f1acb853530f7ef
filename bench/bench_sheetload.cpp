// SPDX-License-Identifier: LicenseRef-Corvantis
// The customer import of 100,000 new customers from an xlsx, on a throwaway cluster of its own: from
// reading the sheet to the commit (the mapping, the workbook, the staging, every row decided, the
// bulk write of UGYFEL1, UGYFEL2 and CRM_UGYFEL in one transaction) against a bare COPY of the same
// rows into the three tables through raw libpq in one transaction, its text built before the clock
// starts. Each round runs one import and one COPY, each into emptied tables. Target: within 3 times.
//   bench_sheetload [rounds]   (default 3)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "RawLibpq.h"
#include "platform/LocalServer.h"
#include "platform/XlsxWorkbook.h"
#include "tools/sheetload/TExcelKonverter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <libpq-fe.h>

namespace {

using namespace cv;
using bench::RawConnection;

const QString kSchema = QStringLiteral("cv_szamla_import_2026");
constexpr int kCustomers = 100000;

void copy(PGconn* conn, const char* statement, const QByteArray& data) {
    PGresult* r = PQexec(conn, statement);
    if (PQresultStatus(r) != PGRES_COPY_IN)
        RawConnection::check(r);
    PQclear(r);
    PQputCopyData(conn, data.constData(), int(data.size()));
    PQputCopyEnd(conn, nullptr);
    while ((r = PQgetResult(conn)) != nullptr)
        RawConnection::check(r);
}

// The COPY text of the same customers' three rows.
struct CopyRows {
    QByteArray one, two, crm;
};

CopyRows copyRows() {
    CopyRows rows;
    for (int i = 0; i < kCustomers; ++i) {
        const QByteArray kod = QByteArray::number(i + 1);
        rows.one +=
            kod + "\tÜgyfél " + QByteArray::number(i) + "\tU" + QByteArray::number(i) + "\tBudapest\t0\n";
        rows.two += kod + "\t+36 1 " + QByteArray::number(i) + "\t100\t1\t0\t0\n";
        rows.crm += kod + "\t0\n";
    }
    return rows;
}

// The rows copied straight into the tables.
void bareCopy(PGconn* conn, const CopyRows& rows) {
    RawConnection::check(PQexec(conn, "BEGIN"));
    copy(conn, "COPY ugyfel1 (kod, nev, ugyfeltermekkod, varos, torolt) FROM STDIN", rows.one);
    copy(conn,
         "COPY ugyfel2 (kod, telefon, arszazalek, fizetesimod, hasznalandoar, hasznalandoar2) FROM STDIN",
         rows.two);
    copy(conn, "COPY crm_ugyfel (kod, hirlevel) FROM STDIN", rows.crm);
    RawConnection::check(PQexec(conn, "COMMIT"));
}

int Run(int rounds) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    bench::Targets targets;
    QStandardPaths::setTestModeEnabled(true);
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        QTemporaryDir folder;
        QFile mapping(QDir(folder.path()).filePath(QStringLiteral("ugyfellista.ini")));
        mapping.open(QIODevice::WriteOnly);
        mapping.write("[AZONOSITO]\nUGYFELTERMEKKOD=\n[MEZOK]\nUGYFEL1.NEV=Név\nUGYFEL1.UGYFELTERMEKKOD=Kód\n"
                      "UGYFEL1.VAROS=Város\nUGYFEL2.TELEFON=Telefon\n");
        mapping.close();
        const QString workbook = QDir(folder.path()).filePath(QStringLiteral("ugyfelek.xlsx"));
        {
            XlsxWorkbook book(workbook);
            const QStringList header{QStringLiteral("Név"), QStringLiteral("Kód"), QStringLiteral("Város"),
                                     QStringLiteral("Telefon")};
            for (int c = 0; c < header.size(); ++c)
                book.writeText(0, c, header[c]);
            for (int i = 0; i < kCustomers; ++i) {
                book.writeText(i + 1, 0, QStringLiteral("Ügyfél %1").arg(i));
                book.writeText(i + 1, 1, QStringLiteral("U%1").arg(i));
                book.writeText(i + 1, 2, QStringLiteral("Budapest"));
                book.writeText(i + 1, 3, QStringLiteral("+36 1 %1").arg(i));
            }
            book.close();
        }
        sheetload::ImportLog log;
        RawConnection raw(server, kSchema);
        const CopyRows rows = copyRows();
        const QString empty = QStringLiteral("TRUNCATE ugyfel1, ugyfel2, crm_ugyfel, crm_ugyfel_struktura");
        std::vector<double> imports, bare;
        for (int round = 0; round <= rounds; ++round) {
            db.exec(empty);
            bool finished = false;
            const double ms = bench::Milliseconds([&] {
                sheetload::TExcelKonverter run(db, folder.path(), log);
                if (run.ImportInditas(sheetload::ModeOf(sheetload::ImportMode::Customers), workbook))
                    run.Run();
                finished = run.Befejezve && run.MindenRogzitve;
            });
            if (!finished)
                throw std::runtime_error("the import did not finish");
            db.exec(empty);
            const double copied = bench::Milliseconds([&] { bareCopy(raw.get(), rows); });
            if (round > 0) { // the first round warms the server up
                imports.push_back(ms);
                bare.push_back(copied);
            }
        }
        const double import = bench::Median(imports);
        const double copied = bench::Median(bare);
        std::printf(
            "import of %d new customers from an xlsx: %9.2f ms  (a bare COPY of their rows %.2f ms)\n",
            kCustomers, import, copied);
        targets.atMost(QStringLiteral("customer import / a bare COPY of its rows"), import / copied, 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;
    return Run(rounds > 0 ? rounds : 3);
}
