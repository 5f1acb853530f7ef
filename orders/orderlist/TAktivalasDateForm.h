// SPDX-License-Identifier: LicenseRef-Corvantis
// "Aktiválás": the date of a supplier order's activation, for one order (bounded by the order's
// issue date and deadline unless the company leaves the date free) or for the batch (bounded by the
// latest issue date and the earliest deadline of the orders).
#pragma once

#include "orders/orderlist/OrderStateChanges.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace cv {

class TAktivalasDateForm : public QDialog {
    Q_OBJECT
public:
    explicit TAktivalasDateForm(QWidget* parent = nullptr);

    bool BatchMode = false;
    QDate BatchFirstDate, BatchLastDate;
    // The order of the single mode.
    OrderState Order;

    QLabel* Label1;
    QDateEdit* AktivalasPicker;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    void InitDateRange();
    // Shows the dialog; a valid date on OK.
    QDate Run();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
