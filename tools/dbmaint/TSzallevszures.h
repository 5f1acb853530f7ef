// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szállítólevelek szűrése": what the delivery-note export takes (the customer code, the from and to
// dates, whether voided notes travel too). OK only closes it; an empty date is not set.
#pragma once

#include "tools/dbmaint/DeliveryNoteTransfer.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace cv::dbmaint {

class TSzallevszures : public QDialog {
    Q_OBJECT
public:
    explicit TSzallevszures(QWidget* parent = nullptr);

    TransferFilter filter() const;

    QLineEdit* UgyfelkodEdit = nullptr;
    QDateEdit* DatumTolPicker = nullptr;
    QDateEdit* DatumIgPicker = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
};

} // namespace cv::dbmaint
