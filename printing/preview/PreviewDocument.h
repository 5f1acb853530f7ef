// SPDX-License-Identifier: LicenseRef-Corvantis
// What a print module hands the print preview with its report: whether the preview may print, which
// event a print records with which document number and remark, the title of a PDF copy, the
// printer-setup limits, an optional spreadsheet export and e-mail, and, for modules that print their own way
// (the invoice's reprint loop), the print itself. The preview knows no print module by itself.
#pragma once

#include "printing/report/Report.h"

#include <QString>
#include <functional>

namespace cv {

struct PreviewDocument {
    Report* report = nullptr;
    // The invoice's text pages instead of the report (dot-matrix schemes).
    bool textMode = false;
    // The print, printer-setup and PDF commands are offered.
    bool printEnabled = true;
    QString helpPage;

    // After a print through the preview: the event recorded (0: none) with the document number and
    // the remark, to which the preview adds "Példányszám:" and the copies in the base language.
    int printEvent = 0;
    QString documentNumber;
    QString printRemark;

    // The title of the PDF copy; the report's document name when empty.
    QString pdfTitle;
    // The PDF command is offered (with printing); the official forms print on paper only.
    bool pdfExport = true;
    // A page indicator ("2 / 5") follows the page shown.
    bool pageIndicator = false;

    // Printer setup: the copies box is offered; only all pages may be printed; the report's own
    // printer and copies preset the dialog.
    bool showCopies = true;
    bool lockPageRange = false;
    bool useReportPrinter = false;

    // The Excel command: offered when set; writes the workbook and tells whether it succeeded.
    std::function<bool(const QString& fileName)> spreadsheetExport;
    QString spreadsheetName;

    // The e-mail command: offered when set; the module sends the document and tells the outcome
    // itself. The preview stays open.
    std::function<void()> mail;

    // A module that prints its own way gets the printer settings chosen in the preview and prints;
    // it records and counts what it printed itself. Without it the preview prints the report.
    std::function<void(const ReportPrinterSetup& setup)> print;
};

} // namespace cv
