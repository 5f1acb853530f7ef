// SPDX-License-Identifier: LicenseRef-Corvantis
// The outputs of a generated report. The PDF goes to a temporary file beside the target that is
// renamed to the target only when every page was written, so a failure leaves no file behind. The
// printer output goes through Qt's printing back-end (CUPS) to the queue of the given name.
#pragma once

#include "printing/report/ReportDocument.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QPrinter;

namespace cv {

// Raises ECorvantis (MSG_FAJL_NEM_IRHATO) when the file cannot be written.
void WriteReportPdf(const ReportDocument& document, const QString& fileName);

// Pages from 1 in the order given (empty: all); the copies are collated. The printer's name, paper
// and resolution are the caller's; raises ECorvantis (MSG_NYOMTATAS_SIKERTELEN) when the printer
// cannot be started.
void PrintReportDocument(const ReportDocument& document, QPrinter& printer, const QList<int>& pages = {},
                         int copies = 1);

// Prints the report on the printer of the setup ("Default" and "Screen" are the system's default
// printer): generated anew for the printer (device Printer, Screen again afterwards), the pages and
// copies of the setup. Refuses before any output copies outside 1 to 999 (MSG_HIBAS_PELDANYSZAM),
// pages the report does not have (MSG_HIBAS_OLDALTARTOMANY) and a missing printer (MSG_NINCS_NYOMTATO).
class Report;
struct ReportPrinterSetup;
void PrintReport(Report& report, const ReportPrinterSetup& setup);
// Where PrintReport sends a print: the printer of that queue name, or none (nullptr) when it is not
// installed. The production source is Qt's printing back-end; tests install their own.
using ReportPrinterFactory = std::function<std::unique_ptr<QPrinter>(const QString& printerName)>;
void SetReportPrinterFactory(ReportPrinterFactory factory);
// The checks of PrintReport alone; `typed` is the copies as the user typed them, for the message.
void CheckCopies(int copies, const QString& typed = {});
void CheckPages(const QList<int>& pages, int pageCount);

// The page numbers of a page list ("1,3,5-7"; pages from 1, ends swapped when reversed); false for
// an item that is not a page or a range of pages.
bool ParsePageList(const QString& text, QList<int>& pages);

} // namespace cv
