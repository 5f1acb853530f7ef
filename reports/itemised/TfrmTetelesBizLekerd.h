// SPDX-License-Identifier: LicenseRef-Corvantis
// "Bizonylatok tételes lekérdezése": the item rows of every document but the receipts
// (ItemisedListQuery), a tab of the main window on the data module's qryTetelesBizLekerd read page by
// page, narrowed by TfrmTetelesBizSzures, with the type of each row, the net, VAT and gross totals of
// all rows (one aggregate), sorting by any column and the list print.
#pragma once

#include "reports/common/ReportListWindow.h"
#include "reports/itemised/ItemisedListQuery.h"

class QComboBox;
class QLabel;

namespace cv {

class TfrmTetelesBizSzures;

class TfrmTetelesBizLekerd : public ReportListWindow {
    Q_OBJECT
public:
    explicit TfrmTetelesBizLekerd(TCegesDM& dm, QWidget* parent = nullptr);
    ~TfrmTetelesBizLekerd() override;

    QComboBox* cmbRendezes;
    QLabel* lblNetto;
    QLabel* lblAfa;
    QLabel* lblBrutto;
    TfrmTetelesBizSzures* Szures;

    QString Rendezes = QStringLiteral("sorszam");
    ReportStatement Statement;
    ItemisedListTotals Totals;

    void InitList();
    void ResetFilter() override;
    void RunQuery() override;
    void SetOrderBy(const QString& field);
    // The filter on the action's use: false when it was cancelled.
    bool RunActionFilter();

protected:
    int runFilter() override;
    QString layoutKey() const override { return QStringLiteral("TételesBizonylatLekérd"); }
    void firstShow() override;
    void retranslate() override { setColumns(); }

private:
    void setColumns();
};

} // namespace cv
