// SPDX-License-Identifier: LicenseRef-Corvantis
// The import of 100,000 new rows from an xlsx through each mapping the program ships for the masses of
// rows (customers, products), on a throwaway cluster of its own: from reading the sheet to the commit (the
// mapping, the workbook, the staging, every row decided, the bulk write of the mode's tables in one
// transaction) against a bare COPY of the very rows the import wrote into the same tables through raw libpq
// in one transaction, their text taken from the tables after a first import, before the clock starts. The
// sheet has a column for every header the mapping reads, those a user fills with a value in each row. Each
// round runs one import and one COPY, each into emptied tables; the median of the rounds is judged. Target:
// within 3 times.
//   bench_sheetload [rounds]   (default 5)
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
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <libpq-fe.h>

namespace {

using namespace cv;
using bench::RawConnection;

const QString kSchema = QStringLiteral("cv_szamla_import_2026");
// Data rows only: the sheet gets one more row, its row 0, for the headers.
constexpr int kRows = 100000;

// One shipped mapping: its mode, the tables its rows go into, and the value a user writes in each row
// for the headers it fills (the others stay empty).
struct Shipped {
    // Picks the ModeSpec through ModeOf, whose mapping file decides which headers the sheet gets.
    sheetload::ImportMode mode;
    const char* name;
    // The order counts: the bare COPY fills the tables in this order, so a table whose rows refer
    // to another's through an immediately checked foreign key has to stand after it.
    QStringList tables;
    // Gives an empty string for a header the user leaves blank; the cell is then not written at
    // all, though its header still is.
    std::function<QString(const QString& header, int row)> value;
};

// The text of one customer cell, derived from the row number alone, so that each run builds the
// same sheet. Row 12 gives the name "Ügyfél 12 Kft.", the postal code 1012 and the tax number
// 10000012-2-41. Names and codes differ from row to row, while postal codes repeat after 9000 rows
// and streets after 200.
QString customerValue(const QString& header, int i) {
    const QString number = QString::number(i);
    static const QHash<QString, std::function<QString(const QString&)>> values{
        {QStringLiteral("Név"), [](const QString& n) { return QStringLiteral("Ügyfél %1 Kft.").arg(n); }},
        {QStringLiteral("Ügyfélkód"), [](const QString& n) { return QStringLiteral("U") + n; }},
        {QStringLiteral("Irányítószám"),
         [](const QString& n) { return QString::number(1000 + n.toInt() % 9000); }},
        {QStringLiteral("Város"), [](const QString&) { return QStringLiteral("Budapest"); }},
        {QStringLiteral("Utca"),
         [](const QString& n) { return QStringLiteral("Fő utca %1.").arg(n.toInt() % 200); }},
        {QStringLiteral("Ügyintéző"), [](const QString& n) { return QStringLiteral("Kiss Anna %1").arg(n); }},
        {QStringLiteral("Ország"), [](const QString&) { return QStringLiteral("Magyarország"); }},
        {QStringLiteral("Telefon"), [](const QString& n) { return QStringLiteral("+36 1 %1").arg(n); }},
        {QStringLiteral("Fax"), [](const QString& n) { return QStringLiteral("+36 1 9%1").arg(n); }},
        {QStringLiteral("Honlap"),
         [](const QString& n) { return QStringLiteral("https://ugyfel%1.hu").arg(n); }},
        {QStringLiteral("E-mail"),
         [](const QString& n) { return QStringLiteral("iroda@ugyfel%1.hu").arg(n); }},
        {QStringLiteral("Bankszámlaszám"),
         [](const QString& n) {
             // Padded with zeros to eight digits: row 12 becomes 11700000-00000012.
             return QStringLiteral("11700000-%1").arg(n.toInt(), 8, 10, QLatin1Char('0'));
         }},
        {QStringLiteral("Adószám"),
         [](const QString& n) { return QStringLiteral("%1-2-41").arg(10000000 + n.toInt()); }},
        {QStringLiteral("Megjegyzés"),
         [](const QString& n) { return QStringLiteral("Törzsvásárló %1").arg(n); }},
    };
    // A header missing from the table is no error: it yields an empty string, which leaves the
    // cell out. A header renamed in the mapping file would therefore silently lose its values
    // here, and the printed count of filled columns would drop.
    const auto found = values.constFind(header);
    return found == values.cend() ? QString() : (*found)(number);
}

// The product counterpart of customerValue. Row 12 gives the code T12, the purchase price "112,5"
// with a decimal comma, the net price 212 and the gross price 266; the prices repeat after 900
// rows.
QString productValue(const QString& header, int i) {
    const QString number = QString::number(i);
    // Static because the function runs for each header of each row; the table is built once, on
    // the first call.
    static const QHash<QString, std::function<QString(const QString&)>> values{
        {QStringLiteral("Termékkód"), [](const QString& n) { return QStringLiteral("T") + n; }},
        {QStringLiteral("Mennyiségi egység"), [](const QString&) { return QStringLiteral("db"); }},
        {QStringLiteral("VTSZ"), [](const QString& n) { return QString::number(8400 + n.toInt() % 100); }},
        {QStringLiteral("Beszerzési ár"),
         [](const QString& n) { return QStringLiteral("%1,5").arg(100 + n.toInt() % 900); }},
        {QStringLiteral("Nettó ár 1"),
         [](const QString& n) { return QString::number(200 + n.toInt() % 900); }},
        {QStringLiteral("Bruttó ár 1"),
         [](const QString& n) { return QString::number(254 + n.toInt() % 900); }},
        {QStringLiteral("Szolgáltatás"), [](const QString&) { return QStringLiteral("N"); }},
        {QStringLiteral("Minimális mennyiség"), [](const QString&) { return QStringLiteral("1"); }},
        {QStringLiteral("Megjegyzés"),
         [](const QString& n) { return QStringLiteral("Raktári tétel %1").arg(n); }},
        {QStringLiteral("Cikkszám"), [](const QString& n) { return QStringLiteral("C-%1").arg(n); }},
        {QStringLiteral("Megnevezés"),
         [](const QString& n) { return QStringLiteral("Termék %1 (fehér)").arg(n); }},
    };
    const auto found = values.constFind(header);
    return found == values.cend() ? QString() : (*found)(number);
}

// The headers the shipped mapping file reads, in its order, each once.
QStringList mappedHeaders(const QString& mappingFile) {
    QFile file(mappingFile);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the shipped mapping cannot be read");
    QStringList headers;
    bool fields = false;
    for (const QString& line :
         QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")))) {
        // A section line switches the reading on or off, so entries before [MEZOK] or in a later
        // section are passed over.
        if (line.startsWith(QLatin1Char('[')))
            fields = line.trimmed() == QLatin1String("[MEZOK]");
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!fields || equals < 0)
            continue;
        // The right side of an entry may join several headers with plus signs, and "[]" stands
        // among them without being a header: "x=A + [] + B" gives A and B. A header that several
        // entries use gets one column, at the place of its first use.
        for (const QString& part : line.mid(equals + 1).split(QLatin1Char('+'))) {
            const QString header = part.trimmed();
            if (!header.isEmpty() && header != QLatin1String("[]") && !headers.contains(header))
                headers << header;
        }
    }
    return headers;
}

// Feeds data, already in COPY's text format, to a COPY ... FROM STDIN statement. It opens no
// transaction itself; the caller's BEGIN and COMMIT enclose it.
void copyIn(PGconn* conn, const QByteArray& statement, const QByteArray& data) {
    PGresult* r = PQexec(conn, statement.constData());
    if (PQresultStatus(r) != PGRES_COPY_IN)
        RawConnection::check(r);
    PQclear(r);
    // The whole text goes in one call whose length is an int, so a table's text has to stay below
    // 2 GiB.
    PQputCopyData(conn, data.constData(), int(data.size()));
    PQputCopyEnd(conn, nullptr);
    // The outcome of the COPY, such as a violated constraint, arrives only after the end of the
    // data. The results must also be read up to the null one before the connection accepts its
    // next command.
    while ((r = PQgetResult(conn)) != nullptr)
        RawConnection::check(r);
}

// Returns a table's rows in COPY's text format, line ends included, which copyIn can send back
// unchanged.
QByteArray copyOut(PGconn* conn, const QString& table) {
    PGresult* r = PQexec(conn, QStringLiteral("COPY %1 TO STDOUT").arg(table).toUtf8().constData());
    if (PQresultStatus(r) != PGRES_COPY_OUT)
        RawConnection::check(r);
    PQclear(r);
    QByteArray data;
    char* line = nullptr;
    int length = 0;
    // Each call hands over one row in a buffer that libpq allocated, hence PQfreemem; a negative
    // length ends the loop.
    while ((length = PQgetCopyData(conn, &line, 0)) > 0) {
        data.append(line, length);
        PQfreemem(line);
    }
    while ((r = PQgetResult(conn)) != nullptr)
        RawConnection::check(r);
    return data;
}

// One shipped mapping's import against the bare COPY of what it wrote; the median ratio.
double Bench(DbConnection& db, RawConnection& raw, const Shipped& shipped, int rounds) {
    const sheetload::ModeSpec& mode = sheetload::ModeOf(shipped.mode);
    QTemporaryDir folder;
    const QString mapping = QDir(folder.path()).filePath(mode.mappingFile);
    // The converter is given the temporary folder, so the mapping has to lie there under the file
    // name its mode expects.
    if (!QFile::copy(QStringLiteral(CV_SHIPPED_MAPPINGS "/") + mode.mappingFile, mapping))
        throw std::runtime_error("the shipped mapping cannot be copied");
    const QStringList headers = mappedHeaders(mapping);
    const QString workbook = QDir(folder.path()).filePath(QStringLiteral("import.xlsx"));
    int filled = 0;
    {
        XlsxWorkbook book(workbook);
        for (int c = 0; c < headers.size(); ++c) {
            book.writeText(0, c, headers[c]);
            // Row 0 can speak for all rows, because both value functions fill a header either in
            // each row or in none.
            filled += shipped.value(headers[c], 0).isEmpty() ? 0 : 1;
        }
        for (int i = 0; i < kRows; ++i)
            for (int c = 0; c < headers.size(); ++c)
                if (const QString v = shipped.value(headers[c], i); !v.isEmpty())
                    book.writeText(i + 1, c, v);
        book.close();
    }
    sheetload::ImportLog log;
    // One statement names all the tables, and CASCADE also empties those that refer to them. It
    // runs on db while the COPY runs on raw, so its lock must be released by a commit before raw
    // can write.
    const QString empty =
        QStringLiteral("TRUNCATE %1 CASCADE").arg(shipped.tables.join(QStringLiteral(", ")));
    auto import = [&] {
        db.exec(empty);
        bool finished = false;
        // The clock covers the converter's construction, the reading of the workbook and the run;
        // the TRUNCATE stays outside it.
        const double ms = bench::Milliseconds([&] {
            sheetload::TExcelKonverter run(db, folder.path(), log);
            if (run.ImportInditas(mode, workbook))
                run.Run();
            // Copied out here because the converter ends with this block. If ImportInditas
            // refuses, Run is skipped and the flags decide.
            finished = run.Befejezve && run.MindenRogzitve;
        });
        // An import that stopped early would look fast, so it ends the benchmark instead of
        // entering the ratios.
        if (!finished)
            throw std::runtime_error("the import did not finish");
        return ms;
    };
    // The rows the import writes, as their tables hold them.
    import();
    // Runs parallel to shipped.tables: written[t] is the text of tables[t]. It is taken once, so
    // each round's COPY writes the rows of this first, uncounted import.
    QList<QByteArray> written;
    for (const QString& table : shipped.tables)
        written << copyOut(raw.get(), table);
    auto bareCopy = [&] {
        db.exec(empty);
        return bench::Milliseconds([&] {
            // BEGIN and COMMIT lie inside the clock, so the baseline pays for its commit too.
            raw.exec("BEGIN");
            for (int t = 0; t < shipped.tables.size(); ++t)
                copyIn(raw.get(), QStringLiteral("COPY %1 FROM STDIN").arg(shipped.tables[t]).toUtf8(),
                       written[t]);
            raw.exec("COMMIT");
        });
    };
    std::vector<double> ratios, imports, copies;
    for (int round = 0; round < rounds; ++round) {
        const double ms = import();
        const double copied = bareCopy();
        imports.push_back(ms);
        copies.push_back(copied);
        // The ratio is taken per round, and the median of these is judged, not the ratio of the
        // medians. Imports of 900, 1000 and 1500 ms against copies of 400, 500 and 500 ms give
        // 2.25, 2 and 3, so 2.25, where the medians alone would give 2.
        ratios.push_back(ms / copied);
    }
    std::printf("%s: %d rows, %lld columns (%d filled): import %9.2f ms, a bare COPY of its rows %.2f ms "
                "(median of %d); ratios",
                shipped.name, kRows, qlonglong(headers.size()), filled, bench::Median(imports),
                bench::Median(copies), rounds);
    for (const double r : ratios)
        std::printf(" %.2f", r);
    std::printf("\n");
    return bench::Median(ratios);
}

int Run(int rounds) {
    bench::BenchCluster cluster;
    LocalServer& server = cluster.server();
    bench::Targets targets;
    // Turns QStandardPaths' writable locations to test folders before the first converter exists,
    // so that paths resolved through it miss the user's own.
    QStandardPaths::setTestModeEnabled(true);
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(server, kSchema, db);
        // Opened after the schema has been made, since the tables it copies must exist; the
        // cluster, declared first, outlives both connections.
        RawConnection raw(server, kSchema);
        const Shipped customers{sheetload::ImportMode::Customers,
                                "customers (ugyfellista.ini)",
                                {QStringLiteral("ugyfel1"), QStringLiteral("ugyfel2"),
                                 QStringLiteral("crm_ugyfel"), QStringLiteral("crm_ugyfel_struktura")},
                                customerValue};
        targets.atMost(QStringLiteral("customer import / a bare COPY of its rows"),
                       Bench(db, raw, customers, rounds), 3);
        const Shipped products{sheetload::ImportMode::Products,
                               "products (arulista.ini)",
                               {QStringLiteral("aru1"), QStringLiteral("aru2"), QStringLiteral("aru3")},
                               productValue};
        targets.atMost(QStringLiteral("product import / a bare COPY of its rows"),
                       Bench(db, raw, products, rounds), 3);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        // Leaves before the report, so a broken run exits with 1 and prints no verdict on the
        // targets.
        return 1;
    }
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5;
    // Text that is no number converts to 0, so "abc", 0 and -3 all fall back to five rounds, and
    // the medians have at least one value.
    return Run(rounds > 0 ? rounds : 5);
}
