// SPDX-License-Identifier: LicenseRef-Corvantis
// The receipt list's filter ("Nyugták szűrése"): the issue dates from and to and one option, only the
// receipts not invoiced yet. OK keeps the criteria (result mrOk), "Teljes lista" asks for every
// receipt (mrIgnore), Cancel leaves them (mrCancel). A start date after the end date is refused.
#pragma once

#include "receipts/list/ReceiptListQuery.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace cv {

class TPblokkszuresform : public QDialog {
    Q_OBJECT
public:
    explicit TPblokkszuresform(QWidget* parent = nullptr);

    ReceiptListCriteria Criteria;
    int Run();

    QLabel* lblDatumTol;
    QDateEdit* DatumTol;
    QLabel* lblDatumIg;
    QDateEdit* DatumIg;
    QCheckBox* cbSzamlazatlan;
    QPushButton* OKBtn;
    QPushButton* btnTeljesLista;
    QPushButton* CancelBtn;

    void FormShow();
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace cv
