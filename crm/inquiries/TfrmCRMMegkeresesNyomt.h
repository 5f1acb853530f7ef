// SPDX-License-Identifier: LicenseRef-Corvantis
// "Megkeresés történet": the history of one inquiry as a read-only list of the snapshot rows its
// saves left (when each operation happened and what the inquiry looked like then), paged on the
// server, sorted by a column (the expected revenue descending, the others ascending), in the default
// or all columns; printed as a list through the list printer or as the history report (one block per
// event). The same window prints the entry sheet ("Megkeresés felviteli lap") of an inquiry, saved or
// not, without being shown. A caller makes one window per use and frees it afterwards: the inquiry
// list shows the history modally or prints its report straight away; the editor prints entry sheets.
// Only the printer needs an installed printer; the preview and the PDF work without one.
#pragma once

#include "crm/inquiries/InquiryEntrySheet.h"
#include "crm/inquiries/InquiryHistoryQuery.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

namespace cv {

class DataGrid;
class DataSource;
class DbConnection;
class InquiryHistoryReport;
class SqlDataSet;

class TfrmCRMMegkeresesNyomt : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCRMMegkeresesNyomt(DbConnection& company, QWidget* parent = nullptr);
    ~TfrmCRMMegkeresesNyomt() override;
    static QList<CrmFormText> FormTexts();

    // ---- the history ---------------------------------------------------------------------------
    // Prepares the window for the history of the inquiry `serial` (its number as text): the columns,
    // their sort actions and menus, the list sorted by the operation time. An empty serial prepares
    // nothing, and showing the window then says so and closes it.
    void OpenHistory(const QString& serial, bool allColumns);
    int Run();
    void SetAllColumns(bool allColumns);
    void ApplyColumnMode();
    // Sorts by the column when this mode may sort by it, else by the list's first column; reloads.
    void SetSortField(const QString& field);
    // `empty`: the statement that lists nothing, with the saved column layout; else the rows, with the
    // columns as the user left them in the grid.
    void LoadList(bool empty);
    void PrintList();
    // The history report of the list's rows in their order: preview (printing from it when `print`),
    // printer, printer then PDF, or PDF. False when nothing went out; the reason has been shown.
    bool PrintHistoryReport(bool print, bool preview, bool pdf);
    // The title of the history's PDF: "Megkeresés történet (17. számú megkeresés)".
    QString HistoryPdfTitle() const;

    QString Serial() const { return m_serial; }
    bool AllColumns() const { return m_allColumns; }
    QString SortField() const { return m_sortField; }
    const QList<TColRec>& Columns() const { return m_columns; }
    InquiryHistoryQuery::Statement LastStatement() const { return m_statement; }

    SqlDataSet* qryMegkerTortenet;
    DataSource* dsMegkerTortenet;
    DataGrid* dbgMain;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    QMenu* mitSorrend;
    QMenu* mitPopSorrend;
    QToolButton* tbPrint;
    QComboBox* cbSort;
    QAction *actAllCols, *actDefCols, *actFind, *actRefresh, *actPrintList, *actPrintHistory, *actClose,
        *actPdf;
    QList<QAction*> SortActions;

    // ---- the entry sheet -----------------------------------------------------------------------
    // The inquiry the next entry sheet prints; the window does not own it.
    void SetSource(const InquiryData* inquiry) { m_source = inquiry; }
    // Prints the source's entry sheet: preview (printing from it when `print`), printer in `copies`,
    // printer then PDF, or PDF. False when nothing went out (no source, no printer for the printer,
    // the PDF not written); the reason has been shown.
    bool PrintEntrySheet(bool print, bool preview, bool pdf, int copies);
    // The title with its suffix: " (17. számú megkeresés)" or " (Még nem mentett megkeresés)".
    QString DocumentTitle() const;
    // The last report printed (entry sheet or history).
    Report* report() const;
    const InquiryEntrySheet& Sheet() const { return m_sheet; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void BuildColumns();
    void CreateSortActions();
    void CreateSortMenus();
    void ApplySavedColumnLayout();
    void SyncColumnPositions();
    void LoadTexts();
    void storeLayout();
    void showSortColumn();
    bool send(Report& report, bool print, bool preview, bool pdf, int copies, const QString& pdfTitle,
              const QString& printer);

    DbConnection& m_company;
    CrmFormTexts m_texts;
    bool m_textsLoaded = false;
    QString m_serial;
    bool m_allColumns = false;
    QString m_sortField;
    QList<TColRec> m_columns;
    QStringList m_filterLines;
    InquiryHistoryQuery::Statement m_statement;
    bool m_layoutStored = false;

    const InquiryData* m_source = nullptr;
    InquiryEntrySheet m_sheet;
    InquirySheetLabels m_captions;
    std::unique_ptr<Report> m_report;
    std::unique_ptr<SqlDataSet> m_reportData;
    std::unique_ptr<InquiryHistoryReport> m_history;
};

} // namespace cv
