// SPDX-License-Identifier: LicenseRef-Corvantis
// The progress window of a backup or restore run: its status line, a progress bar and the cancel
// button. The cancel asks first; a confirmed cancel is noted for the run, which stops at its next
// step (a running dump or restore program is ended). The window itself cannot be closed while a run
// works.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace cv::ment {

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);

    // Shows the window with its caption, an empty status and the bar at 0, without waiting.
    void Start(const QString& caption);
    void SetStatus(const QString& text);
    void SetProgress(int position, int maximum);
    // Whether the user confirmed the cancel; the run asks between its steps.
    bool CancelRequested() const { return m_cancelRequested; }
    void ResetCancel() { m_cancelRequested = false; }
    // The cancel button's handler: asks, and notes a confirmed cancel.
    void MegseBtnClick();

    QLabel* StatusLabel;
    QProgressBar* ProgressBar1;
    QPushButton* MegseBtn;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool m_cancelRequested = false;
};

} // namespace cv::ment
