// SPDX-License-Identifier: LicenseRef-Corvantis
// "Új árfolyam": asks the rate of a day that has none. OK is enabled only for a rate above 0.
#pragma once

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

namespace cv {

class TUjArfolyamForm : public QDialog {
    Q_OBJECT
public:
    explicit TUjArfolyamForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QDoubleSpinBox* ceArfolyam;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void ceArfolyamChange();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
