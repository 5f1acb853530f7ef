// SPDX-License-Identifier: LicenseRef-Corvantis
// The script of a PDF save as the tests answer it: the save dialog takes the file, the offer to show
// the PDF after the save is declined, and the message that the PDF is made is answered OK.
#pragma once

#include "printing/PdfExport.h"
#include "support/ScriptedDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace cv::test {

// Scripts the next PDF save into the file; with proposed, keeps the file name the dialog proposed.
// Gives the expectation of the success message, which may name its sentence.
inline ScriptedDialogs::Expectation SaveNextPdfAs(ScriptedDialogs& dialogs, const QString& file,
                                                  QString* proposed = nullptr) {
    dialogs.onWindow(QString::fromLatin1(kPdfSaveDialogName), [file, proposed](QDialog& d) {
        auto& fd = static_cast<QFileDialog&>(d);
        if (proposed)
            *proposed = QFileInfo(fd.selectedFiles().value(0)).fileName();
        fd.selectFile(file);
        return int(QDialog::Accepted);
    });
    dialogs.expect(DialogKind::Confirmation, QStringLiteral("MSG_PDF_MEGJELENITESE")).answer(mrNo);
    return dialogs.expect(DialogKind::Information, QStringLiteral("MSG_PDF_SIKERES")).answer(mrOk);
}

} // namespace cv::test
