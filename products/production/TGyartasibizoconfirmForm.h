// SPDX-License-Identifier: LicenseRef-Corvantis
// "Bizonylat": the confirmation before a production document is saved: its total cost, the remark
// printed on it, whether to print it and in how many copies, and whether to make a PDF file.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cv::products {

class TGyartasibizoconfirmForm : public QDialog {
    Q_OBJECT
public:
    explicit TGyartasibizoconfirmForm(QWidget* parent = nullptr);

    // Shows the dialog with the total cost text; OK (mrOk) or Mégse (mrCancel).
    int Run(const QString& totalCost);
    QString Remark() const;
    bool PrintChecked() const;
    int Copies() const;
    bool PdfChecked() const;

    void FormShow();
    void chkNyomtatasClick();

    QLabel* Label3;
    QLabel* lblOnkoltseg;
    QLabel* BruttoLabel;
    QLabel* Label1;
    QLineEdit* EditBMegjegyzes;
    QCheckBox* chkNyomtatas;
    QLineEdit* EditPeldszam;
    QLabel* Label7;
    QCheckBox* chkPDFNyomtatas;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv::products
