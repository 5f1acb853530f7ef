// SPDX-License-Identifier: LicenseRef-Corvantis
// "Nyitó számlaszám": shown before the first invoice of a new year. It tells that the numbering
// starts again and asks the opening serial; O&K stores it as "Nyito szamlaszam" only for a user with
// the right to change company settings (BEALLITAS_CEGFUGGO), otherwise the no-right message is shown
// and the dialog stays open. Closing it otherwise leaves the setting as it was.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cv {

class TNyitoSorszamForm : public QDialog {
    Q_OBJECT
public:
    explicit TNyitoSorszamForm(QWidget* parent = nullptr);

    // Shown after the year (the invoice number's suffix).
    QString Suffix;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* lbElotag;
    QLineEdit* edSzamlaszam;
    QLabel* lbEvszam;
    QPushButton* btnOK;

    void FormShow();
    void edSzamlaszamExit();
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// Asks the opening serial with the suffix (the dialog of GetOpeningInvoiceSerial).
void AskOpeningInvoiceSerial(const QString& suffix);

} // namespace cv
