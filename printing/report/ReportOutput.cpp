// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportOutput.h"

#include "printing/report/Report.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportTypes.h"

#include "common/Messages.h"
#include "platform/Errors.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace cv {

namespace {

QPageSize pageSizeOf(const ReportDocument& document) {
    const QSizeF size = document.landscape ? document.pageSize.transposed() : document.pageSize;
    return QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

} // namespace

void WriteReportPdf(const ReportDocument& document, const QString& fileName) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ECorvantis(Msg::MSG_FAJL_NEM_IRHATO.arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(kReportDotsPerInch));
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Corvantis"));
        writer.setPageSize(pageSizeOf(document));
        writer.setPageOrientation(document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter painter;
        if (!painter.begin(&writer))
            throw ECorvantis(Msg::MSG_FAJL_NEM_IRHATO.arg(fileName, file.errorString()));
        for (int i = 0; i < document.pageCount(); ++i) {
            if (i > 0)
                writer.newPage();
            document.drawPage(painter, i, kReportDotsPerInch);
        }
        if (document.pageCount() == 0)
            painter.fillRect(QRectF(0, 0, 1, 1), Qt::white);
        painter.end();
    }
    if (!file.commit())
        throw ECorvantis(Msg::MSG_FAJL_NEM_IRHATO.arg(fileName, file.errorString()));
}

void PrintReportDocument(const ReportDocument& document, QPrinter& printer, const QList<int>& pages,
                         int copies) {
    QList<int> order = pages;
    if (order.isEmpty())
        for (int i = 1; i <= document.pageCount(); ++i)
            order << i;
    printer.setDocName(document.title);
    printer.setPageSize(pageSizeOf(document));
    printer.setPageOrientation(document.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(true);
    printer.setCopyCount(1);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ECorvantis(Msg::MSG_NYOMTATAS_SIKERTELEN.arg(printer.printerName()));
    const double dpi = printer.resolution();
    bool first = true;
    for (int copy = 0; copy < std::max(1, copies); ++copy)
        for (int page : std::as_const(order)) {
            if (page < 1 || page > document.pageCount())
                continue;
            if (!first)
                printer.newPage();
            first = false;
            document.drawPage(painter, page - 1, dpi);
        }
    painter.end();
}

void CheckCopies(int copies, const QString& typed) {
    if (copies < 1 || copies > 999)
        throw ECorvantis(Msg::MSG_HIBAS_PELDANYSZAM.arg(typed.isNull() ? QString::number(copies) : typed));
}

void CheckPages(const QList<int>& pages, int pageCount) {
    for (int page : pages)
        if (page < 1 || page > pageCount) {
            QStringList text;
            for (int p : pages)
                text << QString::number(p);
            throw ECorvantis(Msg::MSG_HIBAS_OLDALTARTOMANY.arg(text.join(QLatin1Char(','))));
        }
}

namespace {

ReportPrinterFactory& printerFactory() {
    static ReportPrinterFactory factory;
    return factory;
}

std::unique_ptr<QPrinter> systemPrinter(const QString& name) {
    const QPrinterInfo info =
        name == QLatin1String("Default") ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace

void SetReportPrinterFactory(ReportPrinterFactory factory) {
    printerFactory() = std::move(factory);
}

void PrintReport(Report& report, const ReportPrinterSetup& setup) {
    CheckCopies(setup.copies);
    const QString name = setup.printerName.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("Default")
                             : setup.printerName;
    std::unique_ptr<QPrinter> printer = printerFactory() ? printerFactory()(name) : systemPrinter(name);
    if (!printer)
        throw ECorvantis(Msg::MSG_NINCS_NYOMTATO);
    const ReportDevice device = report.device;
    report.device = ReportDevice::Printer;
    ReportDocument document;
    try {
        document = GenerateReport(report);
    } catch (...) {
        report.device = device;
        throw;
    }
    report.device = ReportDevice::Screen;
    CheckPages(setup.pages, document.pageCount());
    PrintReportDocument(document, *printer, setup.pages, setup.copies);
}

bool ParsePageList(const QString& text, QList<int>& pages) {
    pages.clear();
    const QStringList items = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        const int dash = int(item.indexOf(QLatin1Char('-')));
        bool ok1 = false, ok2 = false;
        int a = 0, b = 0;
        if (dash < 0) {
            a = b = item.toInt(&ok1);
            ok2 = ok1;
        } else {
            a = item.left(dash).trimmed().toInt(&ok1);
            b = item.mid(dash + 1).trimmed().toInt(&ok2);
        }
        if (!ok1 || !ok2 || a < 1 || b < 1)
            return false;
        if (b < a)
            std::swap(a, b);
        for (int p = a; p <= b; ++p)
            pages << p;
    }
    return !pages.isEmpty();
}

} // namespace cv
