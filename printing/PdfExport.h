// SPDX-License-Identifier: LicenseRef-Corvantis
// Saving a report as a PDF file: the file name is proposed from the document's title and today's
// date in the folder the user chose last (the workstation value "PDF_fájlok", the documents folder
// at first), checked for characters a file name may not hold, and the report is written through a
// temporary file that replaces the chosen file only when the PDF is complete. The file is opened
// with the desktop's handler when the user asks for it.
#pragma once

#include <QString>

class QWidget;

namespace cv {

class Report;

// The proposed file name: the title with "/" turned into "-", " - ", today's date as yyyy.mm.dd
// with the workstation's date separator turned into "-", and ".pdf".
QString ProposedPdfFileName(const QString& title);
// The folder the save dialog starts in.
QString PdfFolder();

// The save dialog's objectName, for the tests that answer it.
inline constexpr const char* kPdfSaveDialogName = "PSD";

// Asks for the file and writes the report to it; true when the PDF was written. Every failure shows
// its own message (MSG_HIBAS_FAJLNEV, MSG_PDF_SIKERTELEN); a cancelled dialog gives false silently.
// `savedFile`, when given, receives the name of the file written.
bool SaveReportAsPdf(Report& report, const QString& title, QWidget* parent = nullptr,
                     QString* savedFile = nullptr);

} // namespace cv
