// SPDX-License-Identifier: LicenseRef-Corvantis
// "Automatikus átárazás": reprices the marked price levels of every product of the product list in
// its current filtering, by a percentage or a fixed amount, all or nothing (see Repricing).
#pragma once

#include "products/list/Repricing.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace cv {
class DataSet;
}

namespace cv::products {

class AmountEdit;

class TAtarazForm : public QDialog {
    Q_OBJECT
public:
    explicit TAtarazForm(QWidget* parent = nullptr);

    // The product list and its statement without the order.
    DataSet* ProductList = nullptr;
    QString ProductListSelect;
    bool Repriced = false;
    QString ChangeDescription;

    int Run();
    void FormShow();
    void AtarazasEngedely();
    // Leaving a value of a group above zero sets the group's other value to 0.
    void ValueNullaz(int group, bool percent);
    RepriceRequest Request() const;
    void Button1Click();

    QTabWidget* PageControl1;
    QLabel* lblUtmutato;
    QLabel* lblFigyelmeztetes;
    std::array<QGroupBox*, 8> GroupBox;
    std::array<AmountEdit*, 8> ceSZ;
    std::array<AmountEdit*, 8> ceERTEK;
    std::array<QCheckBox*, 8> CheckBox;
    QProgressBar* ProgressBar1;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv::products
