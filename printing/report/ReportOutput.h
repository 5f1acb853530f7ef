// SPDX-License-Identifier: LicenseRef-Corvantis
// The outputs of a generated report. The PDF goes to a temporary file beside the target that is
// renamed to the target only when every page was written, so a failure leaves no file behind.
#pragma once

#include "printing/PageRange.h"
#include "printing/report/ReportDocument.h"

#include <QList>
#include <QString>

class QPrinter;

namespace cv {

// Raises ECorvantis (MSG_FAJL_NEM_IRHATO) when the file cannot be written.
void WriteReportPdf(const ReportDocument& document, const QString& fileName);

// The pages of the selection in their order; the copies are collated. The printer's name, paper and
// resolution are the caller's; raises ECorvantis (MSG_NYOMTATAS_SIKERTELEN) when the printer cannot be
// started or refuses the job.
void PrintReportDocument(const ReportDocument& document, QPrinter& printer, const PageSelection& pages = {},
                         int copies = 1);
// The same pages and copies as one PDF document, for printers named by a device or a file.
QByteArray ReportPdfBytes(const ReportDocument& document, const PageSelection& pages = {}, int copies = 1);
// Prints the report on the printer of the setup: a queue of the print server through Qt's printing
// back-end, or a device or file (PrinterCatalog) that receives the PDF. "Default" and "Screen" are the
// workstation's default printer. The report is generated anew for the printer (device Printer, Screen
// again afterwards) with the pages and copies of the setup. Refuses before any output copies outside 1
// to 999 (MSG_HIBAS_PELDANYSZAM), pages the report does not have (MSG_HIBAS_OLDALTARTOMANY) and a
// printer that is not installed (MSG_NINCS_NYOMTATO).
class Report;
struct ReportPrinterSetup;
void PrintReport(Report& report, const ReportPrinterSetup& setup);

// The checks of PrintReport alone; `typed` is the copies as the user typed them, for the message.
void CheckCopies(int copies, const QString& typed = {});
void CheckPages(const PageSelection& pages, int pageCount);

} // namespace cv
