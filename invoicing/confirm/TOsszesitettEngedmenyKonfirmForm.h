// SPDX-License-Identifier: LicenseRef-Corvantis
// "Engedmény": how a discount typed for the whole invoice reaches its lines: as a further discount
// on top of each line's own, added to it, or in its place. The first two make no sense for a zero
// percentage and are not offered on incoming and manual invoices.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace cv {

class TOsszesitettEngedmenyKonfirmForm : public QDialog {
    Q_OBJECT
public:
    enum Mode { FurtherDiscount, Added, Replaced };

    explicit TOsszesitettEngedmenyKonfirmForm(QWidget* parent = nullptr);

    // Prepares the dialog for the percentage; answers 1 on OK, 2 on cancel.
    int Run(double percent, bool incomingOrManual);
    Mode ChosenMode() const;

    QLabel* lblSzazalek;
    QLabel* SzazalekLabel;
    QRadioButton* rbTovabbi;
    QRadioButton* rbOsszeadva;
    QRadioButton* rbCserelve;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    double m_percent = 0;
    bool m_incomingOrManual = false;
};

} // namespace cv
