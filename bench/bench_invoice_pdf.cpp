// SPDX-License-Identifier: LicenseRef-Corvantis
// Prints a stored invoice of 1,000 items to PDF through the invoice print module (its statements, the
// two layout passes of the band report and the PDF output), on a throwaway cluster of its own, and
// prints the time next to a baseline measured in the same run: the same 1,000 item lines drawn with
// QPainter straight onto a QPdfWriter, nine texts and the dotted rule a line, a new page every 50 lines.
// It also counts the statements a print sends to the server for 10 and for 1,000 items, which must be
// equal.
//   bench_invoice_pdf [items] [rounds]   (defaults 1000 7)
#include "BenchCluster.h"
#include "BenchTargets.h"
#include "common/Amounts.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "core/schema/CompanySchema.h"
#include "platform/BuildConstants.h"
#include "platform/DbStatementTrace.h"
#include "platform/Errors.h"
#include "invoiceprint/TDMSzamlaNyomt.h"
#include "printing/report/ReportTypes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace cv;

// The name goes into the setup's SQL through arg() without quotes, so it has to stay a plain
// lower-case identifier.
const QString kSchema = QStringLiteral("cv_szamla_pdf_2026");

// Wall-clock time of one call, taken in nanoseconds and divided as a double so that fractions of a
// millisecond survive. If the work throws, the exception passes through and no time is returned.
double Milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The list is taken by value, so sorting leaves the caller's order alone. Of an even count the
// upper middle is taken: four values give index 2, the third smallest; seven give index 3.
double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

// An outgoing invoice of `items` item rows at 27 %.
void Invoice(DbConnection& db, const QString& number, int items) {
    // The parameters bind in column order: the number, then the buyer's text in egyedicim and the
    // seller's in szallitocim.
    db.exec(QStringLiteral(
                "INSERT INTO kimeno (szamlaszam, kelt, teljesites, esedekesseg, fizetesimod, valutanem, "
                "valutakod, arfolyam, nyelv, egyedicim, szallitocim, peldanyszam, tipus) VALUES "
                "(?, '2026-03-02', '2026-03-02', '2026-03-10', 1, 'Ft', 1, 1, '0', ?, ?, 0, '1')"),
            {number, QStringLiteral("Vevő Kft.\r\n1111 Budapest, Fő utca 1."),
             QStringLiteral("Eladó Bt.\r\n2000 Szentendre, Kert utca 2.")});
    // One statement writes both tables: the sorszam values returned by the konyv insert feed
    // konyv2, so each item's pair shares its key. For g = 10 the quantity is 10 % 7 + 1 = 4 and
    // the price 110, which gives net 440, VAT round(118.8) = 119 and gross 559.
    db.exec(
        QStringLiteral("WITH rows AS (INSERT INTO konyv (bizonylatszam, mozgaskod, afakod, afakulcs, "
                       "valutakod, arfolyam, "
                       "arukod, mennyiseg, egysegar, valutaegysegar, valutaeredetiegysegar, eredetiegysegar, "
                       "valutaertek, "
                       "netto, afaertek, brutto, kegysegar, knetto, kafa, kbrutto, mee, rontott) "
                       "SELECT ?, 'S', '27', 27, 1, 1, 0, g % 7 + 1, 100 + g, 100 + g, 100 + g, 100 + g, (g "
                       "% 7 + 1) * (100 + g), "
                       "(g % 7 + 1) * (100 + g), round((g % 7 + 1) * (100 + g) * 0.27), "
                       "(g % 7 + 1) * (100 + g) + round((g % 7 + 1) * (100 + g) * 0.27), 2, 0, 0, 0, 'db', 0 "
                       "FROM generate_series(1, ?) g RETURNING sorszam) "
                       "INSERT INTO konyv2 (sorszam, arumegnevezes, engedmenyszazalek, rejtett) "
                       "SELECT sorszam, 'Termék ' || sorszam, 0, 0 FROM rows"),
        {number, items});
}

// The baseline: the same lines drawn straight onto a PDF writer.
void DrawLines(const QString& file, int items) {
    // Declared before the painter, so the painter is destroyed first and ends its work while the
    // writer still exists. Both go at the end of this function, which keeps finishing the file
    // inside the measured time.
    QPdfWriter writer(file);
    writer.setResolution(1200);
    // Set before the painter starts, because a page size given later would not reach the first
    // page.
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter p(&writer);
    QFont font = ReportFont::Parse(QStringLiteral("Tahoma/8")).toQFont();
    p.setFont(font);
    // Rows are 4.5 mm apart. Starting at 80 mm and running to 270 mm, the first page takes 43 of
    // them; later pages start at 20 mm and take up to 56.
    const double line = MmToDots(4.5);
    double y = MmToDots(80);
    const QLocale locale;
    for (int i = 1; i <= items; ++i) {
        // Tested before a row is drawn, not after, so a page is begun only when there is a row to
        // put on it.
        if (y > MmToDots(270)) {
            writer.newPage();
            y = MmToDots(20);
        }
        // Quantity and price follow the formulas of the SQL in Invoice, with i in place of g, so
        // both sides format amounts of the same size.
        const int quantity = i % 7 + 1;
        const int price = 100 + i;
        const QStringList cells{QStringLiteral("Termék %1").arg(i),
                                QString::number(quantity),
                                QStringLiteral("db"),
                                FormatAmount(2, price) + QStringLiteral(" Ft"),
                                FormatAmount(0, quantity * price) + QStringLiteral(" Ft"),
                                QStringLiteral("27%"),
                                FormatAmount(0, quantity * price * 0.27) + QStringLiteral(" Ft"),
                                FormatAmount(0, quantity * price * 1.27) + QStringLiteral(" Ft"),
                                locale.toString(i)};
        // The dotted rule over the item, as the invoice draws it.
        p.setPen(QPen(Qt::black, MmToDots(0.18), Qt::DotLine));
        // y is the text's baseline, so the rule lies 0.8 of a row, 3.6 mm, above it.
        p.drawLine(QPointF(MmToDots(5), y - line * 0.8), QPointF(MmToDots(205), y - line * 0.8));
        p.setPen(Qt::black);
        double x = MmToDots(5);
        // Nine cells at a step of 21 mm from 5 mm: the last starts at 173 mm, still under the rule
        // that ends at 205 mm.
        for (const QString& cell : cells) {
            p.drawText(QPointF(x, y), cell);
            x += MmToDots(21);
        }
        y += line;
    }
}

int Run(int items, int rounds) {
    // Declared first and so destroyed last, after the data module and the print module whose
    // connections use this server.
    bench::BenchCluster cluster;
    QTemporaryDir dir;
    // Has to come before any drawing: DrawLines builds a default QLocale, which takes its number
    // format from here.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    const QString system = build::SystemDatabaseName();
    {
        DbConnection admin(QStringLiteral("BenchAdmin"));
        admin.setParams({cluster.serverName(), QStringLiteral("master"), LocalServer::superuser(), QString(),
                         QStringLiteral("bench")});
        admin.open();
        admin.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1; CREATE SCHEMA IF NOT EXISTS %2")
                       .arg(kSchema, system));
        CompanySchema::Create(admin, kSchema, SchemaMarket::Hungarian, LocalServer::superuser());
        admin.exec(
            QStringLiteral(
                "CREATE TABLE %1.beallit (cim varchar(50) NOT NULL, ertek varchar(255));"
                "CREATE TABLE %1.language (id int GENERATED BY DEFAULT AS IDENTITY, str_key varchar(50), "
                "o_type char(1), frm varchar(50), lan1 text, lan2 text, lan3 text, lan4 text, lan5 text, "
                "lan6 text);"
                "CREATE TABLE %1.felhasznalok (username varchar(50), fullname varchar(60))")
                .arg(system));
        // The old rows are deleted first so that the fixed codes cannot collide with them. Code 1
        // in both tables is what Invoice writes as fizetesimod and valutakod.
        admin.exec(
            QStringLiteral(
                "DELETE FROM %1.fizmod; INSERT INTO %1.fizmod (kod, szoveg1) VALUES (1, 'Átutalás');"
                "DELETE FROM %1.valuta; INSERT INTO %1.valuta (valutakod, valutanem, arfolyam, leiras, "
                "kegysegar, knetto, kafa, kbrutto, kvbrutto, afanelkul, nyelv) VALUES "
                "(1, 'Ft', 1, 'forint', 2, 0, 0, 0, 0, 0, 0)")
                .arg(kSchema));
    }
    TCegesDM dm;
    dm.SetCompanyConnection(cluster.serverName(), kSchema, LocalServer::superuser(), QString(),
                            build::ProgramIdentifier());
    dm.SetCompanyConnected(true);
    dm.ReconnectSystemConnections();
    dm.LoggedInUserName = QStringLiteral("bench");
    Session().BaseCurrencyCode = 1;
    Session().BaseCurrencyName = QStringLiteral("Ft");
    // Invoice names its tables without a schema, so it runs on the company connection, while the
    // setup above spells the schema out.
    Invoice(dm.ADOConnection1, QStringLiteral("SZ-1/2026"), items);
    Invoice(dm.ADOConnection1, QStringLiteral("SZ-2/2026"), 10);

    TDMSzamlaNyomt module(dm);
    module.IsAdministrator = [] { return true; };
    // The list stands on the invoice as the invoice list leaves it; the print is what is timed.
    SqlDataSet& list = dm.SzamlaLekQuery;
    // Opened after both invoices are stored, so that locate can find either number.
    list.open();
    dm.SzamlaLekQueryds.setDataSet(&list);
    const auto print = [&](const QString& number, const QString& file) {
        // The number is not handed to the module; locate makes its row the current one in the
        // list, and that is how the invoice is chosen.
        if (!list.locate(QStringLiteral("szamlaszam"), {number}))
            throw ECorvantis(MessageText(QStringLiteral("no invoice ") + number));
        module.PrintFromList = true;
        module.ElectronicCopy = true;
        module.ElectronicFileName = file;
        module.PrintInvoice(true);
        module.ElectronicCopy = false;
    };

    // The statements of a print do not depend on the number of items (the first print of the program
    // reads the translations once more).
    print(QStringLiteral("SZ-2/2026"), dir.filePath(QStringLiteral("count.pdf")));
    int statements[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // A new trace for each pass, covering both connections, so each count belongs to one
        // print.
        DbStatementTrace trace({&dm.ADOConnection1, &dm.RendszerConnection});
        print(i == 0 ? QStringLiteral("SZ-2/2026") : QStringLiteral("SZ-1/2026"),
              dir.filePath(QStringLiteral("count.pdf")));
        statements[i] = trace.statements();
    }

    QList<double> baseline, invoice;
    for (int r = 0; r < rounds; ++r) {
        // Baseline and print alternate within a round, so a drift in the machine's load touches
        // both.
        baseline << Milliseconds([&] { DrawLines(dir.filePath(QStringLiteral("baseline.pdf")), items); });
        invoice << Milliseconds(
            [&] { print(QStringLiteral("SZ-1/2026"), dir.filePath(QStringLiteral("invoice.pdf"))); });
    }
    const double b = Median(baseline);
    const double v = Median(invoice);
    std::printf("invoice of %d items to PDF: %.1f ms (median of %d)\n", items, v, rounds);
    std::printf("baseline, %d lines drawn on QPdfWriter: %.1f ms\n", items, b);
    std::printf("statements of a print: %d for 10 items, %d for %d items\n", statements[0], statements[1],
                items);
    bench::Targets targets;
    // The ratio is taken between the two medians: 60 ms against 30 ms gives 2, within the limit of
    // 3. The test on b avoids a division by zero.
    targets.atMost(QStringLiteral("the invoice's PDF / its lines drawn on QPdfWriter"), b > 0 ? v / b : 0.0,
                   3);
    targets.holds(QStringLiteral("a print of 10 items and one of many send as many statements"),
                  statements[0] == statements[1]);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    // Must precede QApplication, which picks its platform plugin when constructed; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Text that is not a number converts to 0 and is then raised to the minimum below.
    const int items = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 7;
    try {
        // At least 10 items, so the large invoice is never smaller than the fixed one of 10, and
        // at least one round, so the medians have a value.
        return Run(std::max(10, items), std::max(1, rounds));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_invoice_pdf: %s\n", e.what());
        return 2;
    }
}
