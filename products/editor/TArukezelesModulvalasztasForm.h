// SPDX-License-Identifier: LicenseRef-Corvantis
// "Modul választás": which of the two component-based kinds a product is, asked when its first
// component is added. OK with "Gyártás modul" gives OK, OK with "Receptúra modul" gives Cancel,
// "Mégse" (or Escape) gives Abort.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

namespace cv::products {

class TArukezelesModulvalasztasForm : public QDialog {
    Q_OBJECT
public:
    explicit TArukezelesModulvalasztasForm(QWidget* parent = nullptr);
    int Run();

    QLabel* lblKerdes;
    QRadioButton* rbReceptura;
    QLabel* lblReceptura;
    QRadioButton* rbGyartas;
    QLabel* lblGyartas;
    QPushButton* OKBtn;
    QPushButton* MegseBtn;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv::products
