// SPDX-License-Identifier: LicenseRef-Corvantis
// "Főkönyvi szám": the incoming and the outgoing ledger account of one VAT rate, edited on the row of
// the VAT-rate list the caller stands on; OK posts the row, Mégse cancels it.
#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace cv {

class DataSet;
class TCegesDM;

class TBeallitAfaFokszamForm : public QDialog {
    Q_OBJECT
public:
    TBeallitAfaFokszamForm(DataSet& vatRates, TCegesDM& dm, QWidget* parent = nullptr);

    int Run();
    void FormShow();
    void btnOKClick();
    void btnMegseClick();

    QComboBox* cbAfakulcs;
    QComboBox* cbFokszamBejovo;
    QComboBox* cbFokszamKimeno;
    QPushButton* btnOK;
    QPushButton* btnMegse;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DataSet& m_rates;
    TCegesDM& m_dm;
};

} // namespace cv
