// SPDX-License-Identifier: LicenseRef-Corvantis
// The progress window of long loops: a bar and "Mégse". A loop that keeps the window open sets the
// keep-open flag, steps the bar, processes the window messages and stops at the cancel flag.
#pragma once

#include <QDialog>
#include <functional>

class QProgressBar;
class QPushButton;

namespace cv {

class TProgressBarForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressBarForm(QWidget* parent = nullptr);

    int GetMax() const;
    void SetMax(int maximum);
    int GetPosition() const;
    void SetPosition(int position);
    void StepIt();

    bool KeepOpen = false;
    bool Cancelled = false;
    // Stops the invoice window's batch when the window is cancelled without the keep-open flag; the
    // invoice window installs it while it exists.
    static std::function<void()> StopInvoiceBatch;

    void FormShow();
    void Button1Click();

    QProgressBar* ProgressBar1;
    QPushButton* Button1;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
};

TProgressBarForm& ProgressBarForm();

} // namespace cv
