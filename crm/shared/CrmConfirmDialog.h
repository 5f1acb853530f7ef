// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation a CRM editor shows before it saves (a contract, an inquiry): whether to print the
// document at once and in how many copies, whether to make a PDF, and a print preview of the editor's
// current data that leaves the dialog open. OK lets the save go on, "Mégse" returns to the editor.
#pragma once

#include "common/DocumentConfirmDialog.h"

#include <functional>

class QPushButton;

namespace cv {

class CrmConfirmDialog : public DocumentConfirmDialog {
public:
    CrmConfirmDialog(const QString& objectName, const QString& title, const QString& printCaption,
                     QWidget* parent);

    // Shows the preview of the editor's data with the state of "PDF készítése" and the copies.
    std::function<void(bool pdf, int copies)> Preview;

    bool PrintChosen() const;
    bool PdfChosen() const;
    // The copies typed; 1 when the field holds no whole number of at least 1.
    int Copies() const;

    QPushButton* btnPrintPreview;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cv
