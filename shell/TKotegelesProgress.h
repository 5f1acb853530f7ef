// SPDX-License-Identifier: LicenseRef-Corvantis
// The batch-invoicing progress window: a status text and a bar that batch invoicing drives.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace cv {

class TKotegelesProgress : public QDialog {
    Q_OBJECT
public:
    // Translated once, when created.
    explicit TKotegelesProgress(QWidget* owner = nullptr);

    void SetStatus(const QString& text);
    QString Status() const;
    void SetMax(int maximum);
    void SetPosition(int position);
    int Position() const;

    QLabel* Label1;
    QLabel* lblAllapot;
    QProgressBar* ProgressBar1;
};

} // namespace cv
