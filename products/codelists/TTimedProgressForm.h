// SPDX-License-Identifier: LicenseRef-Corvantis
// "Kapcsolódás folyamatban...": the small waiting window shown while a connection is being made; its
// bar steps once a second until it reaches its maximum.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace cv {
class Timer;
}

namespace cv::products {

class TTimedProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TTimedProgressForm(QWidget* parent = nullptr);
    void Start(int maximum);
    void Stop();
    void Timer1Timer();

    QLabel* Label1;
    QProgressBar* ProgressBar1;
    Timer* Timer1;
};

// The program's one waiting window, made on first use.
TTimedProgressForm& TimedProgressForm();

} // namespace cv::products
