// SPDX-License-Identifier: LicenseRef-Corvantis
// The progress window of a company or year creation: a please-wait text, "Állapot:" and the status
// line, which only TCegekForm::SetCreationStatus writes; a running bar stands for the animation.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace cv {

class TCegekUjCegProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TCegekUjCegProgressForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* StatusLabel;
    QProgressBar* Animate1;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    // The creation closes it; the user cannot.
    void reject() override {}
};

} // namespace cv
