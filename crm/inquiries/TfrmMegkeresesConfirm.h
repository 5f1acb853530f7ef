// SPDX-License-Identifier: LicenseRef-Corvantis
// The confirmation the inquiry editor shows before it saves: whether to print the inquiry's entry
// sheet at once and in how many copies (digits only), whether to make a PDF, and a preview of the
// editor's current data that leaves the dialog open. An inquiry has no totals.
#pragma once

#include "crm/shared/CrmConfirmDialog.h"

namespace cv {

class TfrmMegkeresesConfirm : public CrmConfirmDialog {
    Q_OBJECT
public:
    explicit TfrmMegkeresesConfirm(QWidget* parent);

    bool PrintInquiry() const { return PrintChosen(); }
    bool MakePdf() const { return PdfChosen(); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cv
