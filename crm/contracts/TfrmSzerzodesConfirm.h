// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation the contract editor shows before it saves: the contract's title line and net
// total, whether to print it at once and in how many copies, whether to make a PDF, and a print
// preview of the editor's current data that leaves the dialog open.
#pragma once

#include "crm/shared/CrmConfirmDialog.h"

class QLabel;

namespace cv {

class TfrmSzerzodesConfirm : public CrmConfirmDialog {
    Q_OBJECT
public:
    explicit TfrmSzerzodesConfirm(QWidget* parent);

    bool GetPrintContract() const { return PrintChosen(); }
    bool GetPrintAsPdf() const { return PdfChosen(); }
    int GetCopies() const { return Copies(); }

    // "Szerződés végösszesen:" under the contract's title line.
    QLabel* lblTitle;
};

} // namespace cv
