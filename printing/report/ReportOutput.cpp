// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportOutput.h"

#include "printing/report/Report.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportTypes.h"

#include "common/Messages.h"
#include "platform/Errors.h"
#include "platform/PrinterCatalog.h"
#include "platform/RawPrintJob.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <functional>

namespace cv {

namespace {

// Turns a generated report into a PDF file, PDF bytes or a print job. Each output picks its pages
// with pageOrder, sets page size and orientation on its device, begins a painter and leaves the
// page loop to drawCopies. PrintReport is the full path: it checks the copies, resolves the
// printer, generates the report, checks the pages and then sends PDF bytes to a device path or
// paints on a QPrinter. Failures are raised as ECorvantis.
QPageSize pageSizeOf(const ReportDocument& document) {
    const QSizeF size = document.landscape ? document.pageSize.transposed() : document.pageSize;
    return QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// The pages to print, from 1, in their order.
QList<int> pageOrder(const ReportDocument& document, const PageSelection& pages) {
    // Walking the document rather than the ranges gives ascending pages without repeats: a
    // selection of "3,1-2" yields 1, 2, 3.
    QList<int> order;
    for (int page = 1; page <= document.pageCount(); ++page)
        if (pages.contains(page))
            order << page;
    return order;
}

// Draws the pages of every copy on a device that is already set up; `newPage` starts the next page.
void drawCopies(const ReportDocument& document, QPainter& painter, double dpi, const QList<int>& order,
                int copies, const std::function<void()>& newPage) {
    bool first = true;
    // The copy loop is the outer one, so two copies of pages 1 and 3 come out as 1, 3, 1, 3. A
    // count below 1 still draws one copy.
    for (int copy = 0; copy < std::max(1, copies); ++copy)
        for (int page : order) {
            // Beginning the painter has already opened a page, so newPage runs only between pages:
            // four drawn pages need three calls.
            if (!first)
                newPage();
            first = false;
            document.drawPage(painter, page - 1, dpi);
        }
    // Still true only when the order is empty; the output is then the one page already open, with
    // a white unit square on it.
    if (first)
        painter.fillRect(QRectF(0, 0, 1, 1), Qt::white);
}

void writePdf(QIODevice& device, const ReportDocument& document, const QList<int>& order, int copies) {
    QPdfWriter writer(&device);
    // Equal to the dpi given to drawCopies below, so layout dots map one to one to PDF units.
    writer.setResolution(int(kReportDotsPerInch));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Corvantis"));
    writer.setPageSize(pageSizeOf(document));
    writer.setPageOrientation(document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&writer))
        throw ECorvantis(Msg::MSG_NYOMTATAS_SIKERTELEN.arg(document.title));
    drawCopies(document, painter, kReportDotsPerInch, order, copies, [&writer] { writer.newPage(); });
    // Ending the painter completes the PDF, so the callers may commit the file or read the buffer
    // once this returns.
    painter.end();
}

} // namespace

void WriteReportPdf(const ReportDocument& document, const QString& fileName) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ECorvantis(Msg::MSG_FAJL_NEM_IRHATO.arg(fileName, file.errorString()));
    // A printed document holds business data: readable by its owner only, a file it replaces too.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An exception here skips commit, and QSaveFile then discards its temporary file and leaves
    // the target as it was.
    writePdf(file, document, pageOrder(document, {}), 1);
    // Also reports write errors that happened while painting, because QSaveFile remembers them and
    // refuses to commit.
    if (!file.commit())
        throw ECorvantis(Msg::MSG_FAJL_NEM_IRHATO.arg(fileName, file.errorString()));
}

QByteArray ReportPdfBytes(const ReportDocument& document, const PageSelection& pages, int copies) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writePdf(buffer, document, pageOrder(document, pages), copies);
    return buffer.data();
}

void PrintReportDocument(const ReportDocument& document, QPrinter& printer, const PageSelection& pages,
                         int copies) {
    printer.setDocName(document.title);
    printer.setPageSize(pageSizeOf(document));
    printer.setPageOrientation(document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the origin at the paper's corner instead of the printable area's, matching the zero
    // margins of the PDF.
    printer.setFullPage(true);
    // drawCopies repeats the pages itself; a copy count of 3 here as well would print nine copies.
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ECorvantis(Msg::MSG_NYOMTATAS_SIKERTELEN.arg(printer.printerName()));
    drawCopies(document, painter, printer.resolution(), pageOrder(document, pages), copies,
               [&printer] { printer.newPage(); });
    // A job can fail after a successful begin, so the result of ending it and the printer's state
    // are both tested.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw ECorvantis(Msg::MSG_NYOMTATAS_SIKERTELEN.arg(printer.printerName()));
}

void CheckCopies(int copies, const QString& typed) {
    // Null means no typed text was given and the number is shown; an empty typed text is shown as
    // it is.
    if (copies < 1 || copies > 999)
        throw ECorvantis(Msg::MSG_HIBAS_PELDANYSZAM.arg(typed.isNull() ? QString::number(copies) : typed));
}

void CheckPages(const PageSelection& pages, int pageCount) {
    if (pages.allPages)
        return;
    QStringList text;
    bool outside = false;
    for (const auto& [first, last] : pages.ranges) {
        // All ranges are collected before raising, so the message repeats the whole selection: 2-3
        // and 5 on a four-page report give "2-3,5".
        text << (first == last ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(last));
        outside = outside || first < 1 || last > pageCount;
    }
    if (outside)
        throw ECorvantis(Msg::MSG_HIBAS_OLDALTARTOMANY.arg(text.join(QLatin1Char(','))));
}

void PrintReport(Report& report, const ReportPrinterSetup& setup) {
    CheckCopies(setup.copies);
    const bool byDefault = setup.printerName.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0 ||
                           setup.printerName.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
    const QString name = byDefault ? PrinterCatalog::DefaultPrinter() : setup.printerName;
    const bool device = PrinterCatalog::IsDevicePath(name);
    // A device path is not looked up in the catalog, since it names no installed queue.
    if (name.isEmpty() || (!device && !PrinterCatalog::Exists(name)))
        throw ECorvantis(Msg::MSG_NINCS_NYOMTATO);
    const ReportDevice before = report.device;
    report.device = ReportDevice::Printer;
    ReportDocument document;
    try {
        document = GenerateReport(report);
    } catch (...) {
        // A failed generation puts back the device the report had before, then passes the
        // exception on.
        report.device = before;
        throw;
    }
    report.device = ReportDevice::Screen;
    // The page count is known only after generation, so this check cannot stand beside
    // CheckCopies.
    CheckPages(setup.pages, document.pageCount());
    if (device) {
        // A printer named by its device or file takes the PDF as it is.
        RawPrintJob job;
        if (!job.open(name, document.title) ||
            !job.write(ReportPdfBytes(document, setup.pages, setup.copies)) || !job.finish())
            throw ECorvantis(Msg::MSG_NYOMTATAS_SIKERTELEN.arg(job.errorString()));
        return;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw ECorvantis(Msg::MSG_NINCS_NYOMTATO);
    QPrinter printer(info, QPrinter::HighResolution);
    PrintReportDocument(document, printer, setup.pages, setup.copies);
}

} // namespace cv
