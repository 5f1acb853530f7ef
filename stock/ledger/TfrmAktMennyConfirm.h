// SPDX-License-Identifier: LicenseRef-Corvantis
// "Aktuális mennyiség oszlop kalkuláció beállítás": the choice of the stock ledger's running-quantity
// upkeep: switch it on (1), switch it on and recalculate every row (2), switch it off (3). OK on the
// recalculation asks first and stays open on No. ApplyRunningQuantityChoice does what was chosen.
#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace cv {

class TfrmAktMennyConfirm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAktMennyConfirm(QWidget* parent = nullptr);

    QRadioButton* rbBekapcsolas;
    QRadioButton* rbUjrakalkulalas;
    QRadioButton* rbKikapcsolas;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // 1, 2 or 3; 0 until a choice is made.
    int Choice() const;
    void SetChoice(int choice);
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// Writes the company setting "Aktmennyiseg" by the choice; the recalculation empties every stored
// running quantity and computes them again. The running quantity is on afterwards for 1 and 2.
bool ApplyRunningQuantityChoice(int choice);

} // namespace cv
