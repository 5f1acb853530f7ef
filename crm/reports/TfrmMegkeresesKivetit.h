// SPDX-License-Identifier: LicenseRef-Corvantis
// "Megkeresések kivetítése": the inquiries one row of the inquiry-result report counted, under the
// report's criteria, deleted ones in the deleted rows' colours; sorted by a column title, printed
// through the list printer. "&Kivetítés" opens the row's inquiry in the inquiry editor, whose previous
// and next buttons step through this window's rows. Made for one drill-down.
#pragma once

#include "crm/reports/InquiryResultQuery.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>

class QAction;
class QToolBar;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;

class TfrmMegkeresesKivetit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMegkeresesKivetit(QWidget* parent = nullptr);

    void SetCriteria(InquiryResultMode mode, int rowCode, const InquiryResultFilter& filter);
    int Run();
    void RunQuery();
    void SetOrderBy(const QString& field);
    void PrintList();
    void ShowDetails();

    SqlDataSet* MegkereseslekQuery;
    DataSource* dsrMain;
    DataGrid* dbgMain;
    QToolBar* ToolBar1;
    QAction *actShowDetails, *actListPrint, *actFromClose;
    QStringList FilterLines;
    QString SortField;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCaption();

    CrmFormTexts m_texts;
    InquiryResultMode m_mode = InquiryResultMode::PerClerk;
    int m_row = 0;
    InquiryResultFilter m_filter;
};

} // namespace cv
