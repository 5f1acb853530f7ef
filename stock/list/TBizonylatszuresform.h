// SPDX-License-Identifier: LicenseRef-Corvantis
// "Raktárbizonylatok lekérdezése - szűrés": the criteria of the stock-document list, kept in the
// dialog between showings (Criteria). OK stores the controls into the criteria; "&Teljes lista"
// ends with the full-list result (5), which the list answers by resetting the criteria.
#pragma once

#include "stock/list/StockDocumentListQuery.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cv {

class TBizonylatszuresform : public QDialog {
    Q_OBJECT
public:
    explicit TBizonylatszuresform(QWidget* parent = nullptr);

    static constexpr int kFullListResult = 5;
    StockListCriteria Criteria;
    // The dialog was last closed with its full-list button.
    bool LastFullList = false;

    QDateEdit* DatumTolPicker;
    QDateEdit* DatumigPicker;
    QToolButton* IdoszakGomb;
    QCheckBox* CBBevet;
    QCheckBox* CBKiad;
    QCheckBox* CBAtad;
    QCheckBox* NormalCb;
    QCheckBox* RontottCb;
    QLineEdit* EditMegjegyzes;
    QLineEdit* Raktarcombo;
    QComboBox* ReszlegszamCombo;
    QComboBox* MunkaszamCombo;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* TeljesListaBtn;

    int Run();
    void LoadCriteria();
    void SaveCriteria();
    void RaktarcomboButtonClick();
    // Fills both dates for a period of the list (0 clears them, 1-12 months, 13-16 quarters, 17-18
    // half-years, 19 the year).
    void ChoosePeriod(int kind);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace cv
