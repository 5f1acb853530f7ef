// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyomtatási sémák": the scheme list in a window of its own, opened from the print dialogs through
// their scheme button. The schemes can be changed by users who hold the right BEALLITAS_GEPFUGGO;
// after it closes the caller refills its scheme box (FillPrinterSchemeCombo).
#pragma once

#include <QDialog>

namespace cv {

class TPrinterSemaCV;

class TPrinterSemaDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TPrinterSemaDialogForm(QWidget* parent = nullptr);
    ~TPrinterSemaDialogForm() override;

    TPrinterSemaCV* PrinterSema1;

    void FormShow();
    void AblakBezarExecute();
    int Run();

protected:
    void showEvent(QShowEvent* event) override;
    // Esc (AblakBezar) closes the window with the cancel result.
    void reject() override;
};

// The program's one scheme window, created on first use and kept; shows it modally.
int ShowPrinterSchemeDialog();

} // namespace cv
