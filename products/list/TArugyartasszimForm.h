// SPDX-License-Identifier: LicenseRef-Corvantis
// "Gyártás szimuláció": how many pieces of the current finished product the free stock of its
// components allows in the chosen warehouses. Nothing is written.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace cv::products {

class TArugyartasszimForm : public QDialog {
    Q_OBJECT
public:
    explicit TArugyartasszimForm(QWidget* parent = nullptr);

    int ProductId = 0;
    QString ProductName;

    int Run();
    void FormShow();
    void OKBtnClick();

    QLabel* lblTermek;
    QListWidget* lbRaktarak;
    QWidget* pnlEredmeny;
    QLabel* lblEredmeny;
    QLineEdit* edtEredmeny;
    QPushButton* OKBtn;
    QPushButton* MegseBtn;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv::products
