// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/PdfExport.h"

#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SettingsStore.h"
#include "common/TextHelpers.h"
#include "platform/Errors.h"
#include "platform/MessageService.h"
#include "platform/ProcessRunner.h"
#include "printing/report/ReportEngine.h"
#include "printing/report/ReportOutput.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QUrl>

namespace cv {

namespace {

// Proposes a file name, lets the user choose the file, and writes the report there as a PDF.
// `SaveReportAsPdf` runs the whole sequence: it checks the proposed name, shows the dialog in the
// folder from `PdfFolder`, stores the chosen folder for the next time, and then generates and
// writes the document. The report's device is switched to PDF for the generation.
const QString kSettingsKey = QStringLiteral("Beállítások");
const QString kFolderValue = QStringLiteral("PDF_fájlok");

// The separator the workstation writes between the parts of a date.
QChar dateSeparator() {
    // Takes the first character of the locale's short date format that is neither letter, digit
    // nor blank: "dd/MM/yyyy" gives "/". The dot is used when there is none.
    for (const QChar c : QLocale().dateFormat(QLocale::ShortFormat))
        if (!c.isLetterOrNumber() && !c.isSpace())
            return c;
    return QLatin1Char('.');
}

} // namespace

QString ProposedPdfFileName(const QString& title) {
    QString date = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    // The dots in the pattern are literal, so where the separator is "." 2 March 2026 becomes
    // "2026-03-02".
    date.replace(dateSeparator(), QLatin1Char('-'));
    return QString(title).replace(QLatin1Char('/'), QLatin1Char('-')) + QStringLiteral(" - ") + date +
           QStringLiteral(".pdf");
}

QString PdfFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder is only the default, used until a folder has been stored.
    return ReadRegistryString(kSettingsKey, kFolderValue, documents);
}

bool SaveReportAsPdf(Report& report, const QString& title, QWidget* parent, QString* savedFile) {
    const QString proposed = ProposedPdfFileName(title);
    // Only "/" was replaced in the title, so another forbidden character can still be in the name;
    // it is reported before the dialog opens.
    if (!IsValidFileName(proposed)) {
        ShowError(Msg::MSG_HIBAS_FAJLNEV.arg(proposed));
        return false;
    }
    QFileDialog dialog(parent, Msg::rsPdfFajlNevenekMegadasa.text(), PdfFolder());
    dialog.setObjectName(QLatin1String(kPdfSaveDialogName));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({Msg::rsPdfFajlok.text() + QStringLiteral(" (*.pdf)"),
                           Msg::rsMindenFajl.text() + QStringLiteral(" (*)")});
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(proposed);
    if (modalRunner().runModal(dialog) != QDialog::Accepted)
        return false;
    const QString file = dialog.selectedFiles().value(0);
    if (file.isEmpty())
        return false;
    // Stored as soon as a file is chosen, so the next dialog starts there even if writing the PDF
    // fails.
    WriteRegistryString(kSettingsKey, kFolderValue, QFileInfo(file).absolutePath() + QDir::separator());
    // The question whether to show the PDF "after the save" comes before it, the note that it was
    // written after it; the file opens last.
    const bool show = AskQuestion(Msg::MSG_PDF_MEGJELENITESE) == mrYes;
    // Remembered so that the failure branch can give the report its former device back; after a
    // success it is set to the screen instead.
    const ReportDevice device = report.device;
    report.device = ReportDevice::PdfFile;
    try {
        ReportDocument document = GenerateReport(report);
        document.title = title;
        WriteReportPdf(document, file);
    } catch (const ECorvantis&) {
        report.device = device;
        ShowError(Msg::MSG_PDF_SIKERTELEN);
        return false;
    }
    report.device = ReportDevice::Screen;
    // Filled only after the write succeeded; on a cancel or a failure the caller's string keeps
    // its value.
    if (savedFile)
        *savedFile = file;
    ShowInformation(Msg::MSG_PDF_SIKERES);
    if (show)
        processRunner().openUrl(QUrl::fromLocalFile(file));
    return true;
}

} // namespace cv
