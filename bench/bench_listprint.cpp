// SPDX-License-Identifier: LicenseRef-Corvantis
// The list printer's outputs for a list of 1,000 rows and 8 columns read from the server a page at a
// time (the paged dataset a list window holds), on a throwaway cluster of its own: the list report to
// PDF next to a baseline of the same cells drawn with QPainter straight onto a QPdfWriter, and the
// xlsx export next to the same cells written with libxlsxwriter directly.
//   bench_listprint [rows] [rounds]   (defaults 1000 5)
#include "BenchCluster.h"
#include "BenchCompanySchema.h"
#include "BenchTargets.h"
#include "BenchTiming.h"
#include "common/Field.h"
#include "common/SqlDataSet.h"
#include "platform/Errors.h"
#include "printing/list/ListExports.h"
#include "printing/list/ListLayouts.h"
#include "printing/list/ListReport.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

using namespace cv;

// Fills a table with generated rows, opens it as one paged data set and times four ways of turning
// that list into a file: the list report to PDF, the list export to xlsx, and a plain QPainter and
// libxlsxwriter baseline for each. All four read the same open list in every round, so the rounds
// differ only in timing. The medians are printed and the two ratios go to the targets, whose
// result becomes the exit code. The field order here fixes the column order in all four outputs.
const QStringList kFields = {QStringLiteral("kod"),   QStringLiteral("nev"),    QStringLiteral("varos"),
                             QStringLiteral("utca"),  QStringLiteral("irszam"), QStringLiteral("egyenleg"),
                             QStringLiteral("netto"), QStringLiteral("datum")};

// The field name doubles as the caption, and each name must match a column of the table that Run
// creates.
QList<ListColumn> Columns() {
    QList<ListColumn> columns;
    for (const QString& f : kFields) {
        ListColumn c;
        c.dataSet = QStringLiteral("Lista");
        c.field = f;
        c.caption = f;
        c.widthCm = 2.3;
        c.align = f == QLatin1String("egyenleg") || f == QLatin1String("netto") ? ColumnAlign::Right
                                                                                : ColumnAlign::Left;
        c.summed = f == QLatin1String("netto");
        columns << c;
    }
    return columns;
}

// The cells as the baselines write them: the list read once, as texts.
QList<QStringList> Cells(DataSet& list) {
    QList<QStringList> rows;
    // Starts from the first row on each call, so a baseline that calls this inside its timing also
    // pays for going through the paged list.
    for (list.first(); !list.eof(); list.next()) {
        QStringList row;
        for (const QString& f : kFields)
            row << list.fieldByName(f).displayText();
        rows << row;
    }
    return rows;
}

void PainterPdf(const QList<QStringList>& rows, const QString& file) {
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter p(&writer);
    p.setFont(QFont(QStringLiteral("Tahoma"), 9));
    // Dots per millimetre, about 11.81; the 300 must stay equal to the resolution set on the
    // writer, or the positions below no longer come out in millimetres.
    const double mm = 300 / 25.4;
    const int perPage = 50;
    for (int i = 0; i < rows.size(); ++i) {
        // The writer already begins on a page, hence no new page at row 0. Row 50 opens the second
        // page, and 1,000 rows fill 20.
        if (i > 0 && i % perPage == 0)
            writer.newPage();
        // The row's place on its page: row 49 starts at 15 + 49 * 5 = 260 mm, and row 50 is back
        // at 15 mm. The 23 mm columns match the 2.3 cm given to the report.
        const double y = (15 + (i % perPage) * 5) * mm;
        for (int c = 0; c < rows[i].size(); ++c)
            p.drawText(QRectF((10 + c * 23) * mm, y, 23 * mm, 5 * mm), Qt::AlignLeft | Qt::AlignVCenter,
                       rows[i][c]);
    }
}

// Every cell goes out as a string, numbers and dates included. Sheet row 0 holds the field names,
// so list row r lands in sheet row r + 1.
void DirectXlsx(const QList<QStringList>& rows, const QString& file) {
    lxw_workbook* book = workbook_new(file.toLocal8Bit().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int c = 0; c < kFields.size(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), kFields[c].toUtf8().constData(), nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            worksheet_write_string(sheet, lxw_row_t(r + 1), lxw_col_t(c), rows[r][c].toUtf8().constData(),
                                   nullptr);
    // The file is written and the workbook freed only here.
    workbook_close(book);
}

int Run(int count, int rounds) {
    bench::BenchCluster cluster;
    const QString schema = QStringLiteral("cv_szamla_listprint_2026");
    QTemporaryDir dir;
    QList<double> pdf, painter, xlsx, direct;
    try {
        DbConnection db(QStringLiteral("ADOConnection1"));
        bench::OpenNewCompanySchema(cluster.server(), schema, db);
        // The modulo keeps irszam at four digits: 7 gives 0007, and 9999 wraps to 0000. The dates
        // repeat after 365 rows.
        db.exec(QStringLiteral("CREATE TABLE bench_lista AS SELECT g AS kod, 'Ügyfél ' || g AS nev, "
                               "'Budapest' AS varos, 'Fő utca ' || g AS utca, lpad((g % 9999)::text, 4, '0') "
                               "AS irszam, CAST(g * 1.5 AS double precision) AS egyenleg, CAST(g * 100 AS "
                               "double precision) AS netto, DATE '2026-01-01' + g % 365 AS datum FROM "
                               "generate_series(1, %1) g")
                    .arg(count));
        SqlDataSet list(QStringLiteral("Lista"), &db);
        list.setPaged(100, QStringLiteral("kod"));
        list.sql = QStringList{QStringLiteral("SELECT * FROM bench_lista")};
        list.open();
        ListReportInput in;
        in.title = QStringLiteral("Lista");
        in.columns = Columns();
        in.printCompany = false;
        // Whatever name is asked for, the one list is handed back; it is captured by reference, so
        // it must outlive both inputs.
        in.dataSet = [&list](const QString&) { return static_cast<DataSet*>(&list); };
        ListExportInput ex;
        ex.title = in.title;
        ex.columns = in.columns;
        ex.printCompany = false;
        ex.dataSet = in.dataSet;
        for (int i = 0; i < rounds; ++i) {
            pdf << bench::Milliseconds([&] {
                ListReport report(in);
                WriteReportPdf(GenerateReport(report.report()), dir.filePath(QStringLiteral("lista.pdf")));
            });
            // Cells is called inside the timed part, so the baseline bears the reading as the
            // report does.
            painter << bench::Milliseconds(
                [&] { PainterPdf(Cells(list), dir.filePath(QStringLiteral("alap.pdf"))); });
            xlsx << bench::Milliseconds(
                [&] { WriteListXlsx(ex, dir.filePath(QStringLiteral("lista.xlsx"))); });
            direct << bench::Milliseconds(
                [&] { DirectXlsx(Cells(list), dir.filePath(QStringLiteral("alap.xlsx"))); });
        }
        db.close();
    } catch (const ECorvantis& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Reached only when no ECorvantis was caught, with one time per round in each list.
    const double a = bench::Median(pdf), b = bench::Median(painter), c = bench::Median(xlsx),
                 d = bench::Median(direct);
    std::printf("rows: %d, 8 columns, read in pages of 100\n", count);
    std::printf("list report to PDF   %8.2f ms  (QPainter %.2f ms)\n", a, b);
    std::printf("list to xlsx         %8.2f ms  (libxlsxwriter %.2f ms)\n", c, d);
    bench::Targets targets;
    targets.atMost(QStringLiteral("the list report's PDF / its cells drawn with QPainter"), a / b, 3);
    targets.atMost(QStringLiteral("the list's xlsx / its cells written with libxlsxwriter"), c / d, 1.5);
    return targets.report();
}

} // namespace

int main(int argc, char* argv[]) {
    // Fonts and the PDF writer need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is constructed, so the variable has to be set
    // before it; a value already present is kept.
    QApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
    const int rounds = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    // toInt gives 0 for text that is no number, so "abc", 0 and negative values all fall back to
    // the defaults.
    return Run(rows > 0 ? rows : 1000, rounds > 0 ? rounds : 5);
}
