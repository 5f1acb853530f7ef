// SPDX-License-Identifier: LicenseRef-Corvantis
// The batch-invoicing progress window: a status text and a bar that batch invoicing and the invoice
// window's loads from several documents drive.
#pragma once

#include "common/DocumentRoutines.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace cv {

class TKotegelesProgress : public QDialog, public IProgressWindow {
    Q_OBJECT
public:
    // Translated once, when created.
    explicit TKotegelesProgress(QWidget* owner = nullptr);

    void SetStatus(const QString& text);
    QString Status() const;
    void SetMax(int maximum);
    void SetPosition(int position);
    int Position() const;

    // IProgressWindow
    bool isVisible() const override { return QDialog::isVisible(); }
    void setCaption(const QString& text) override { SetStatus(text); }
    void setMax(int maximum) override { SetMax(maximum); }
    void setPosition(int position) override { SetPosition(position); }
    void stepIt() override { SetPosition(Position() + 1); }

    QLabel* Label1;
    QLabel* lblAllapot;
    QProgressBar* ProgressBar1;
};

} // namespace cv
