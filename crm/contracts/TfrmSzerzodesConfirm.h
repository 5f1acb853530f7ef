// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation the contract editor shows before it saves: the contract's title line and net
// total, whether to print it at once and in how many copies, whether to make a PDF, and a print
// preview of the editor's current data that leaves the dialog open. OK lets the save go on, "Mégse"
// returns to the editor.
#pragma once

#include "common/DocumentConfirmDialog.h"

#include <functional>

class QPushButton;

namespace cv {

class TfrmSzerzodesConfirm : public DocumentConfirmDialog {
    Q_OBJECT
public:
    explicit TfrmSzerzodesConfirm(QWidget* parent);

    // Shows the preview of the editor's data with the state of "PDF készítése" and the copies.
    std::function<void(bool pdf, int copies)> PreviewContract;

    bool GetPrintContract() const;
    bool GetPrintAsPdf() const;
    // The copies typed; 1 when the field holds no number or less than 1.
    int GetCopies() const;

    QPushButton* btnPrintPreview;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cv
