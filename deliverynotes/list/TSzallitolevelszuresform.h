// SPDX-License-Identifier: LicenseRef-Corvantis
// "Szállítólevelek szűrése": the criteria of the delivery-note list, kept in the dialog between
// showings (Criteria): the issue and handover date ranges, the customer (by name, or chosen from the
// browser), the serial range and whether voided and invoiced notes are listed. OK stores the
// controls into the criteria; "&Teljes lista" ends with the full-list result, which the list answers
// by resetting the criteria.
#pragma once

#include "deliverynotes/list/DeliveryNoteListQuery.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace cv {

class TSzallitolevelszuresform : public QDialog {
    Q_OBJECT
public:
    explicit TSzallitolevelszuresform(QWidget* parent = nullptr);
    static constexpr int kFullListResult = 5;

    DeliveryNoteCriteria Criteria;
    bool LastFullList = false;

    QDateEdit* DatumTolPicker;
    QDateEdit* DatumIgPicker;
    QDateEdit* AtvetTolPicker;
    QDateEdit* AtvetIgPicker;
    QCheckBox* UgyfelCb;
    QLineEdit* UgyfelEdit;
    QSpinBox* SorszamTolEdit;
    QSpinBox* SorszamIgEdit;
    QCheckBox* RontottCb;
    QCheckBox* SzamlazottCb;
    QPushButton* OKBtn;
    QPushButton* TeljesListaBtn;
    QPushButton* CancelBtn;

    int Run();
    void LoadCriteria();
    void SaveCriteria();
    void UgyfelEditButtonClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_chosenCustomer = 0;
};

} // namespace cv
