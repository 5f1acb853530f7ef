// SPDX-License-Identifier: LicenseRef-Corvantis
// The frame every report list window shares: a tab of the main window on one of the data module's
// datasets, its menu bar, tool bar and grid, the family's actions (filter, full list, refresh,
// search, list print, close), the filtered state, the filter dialog's results (1 filtered, 5 the
// full list), the list print with the window's caption and filter description, the rows read again
// when a document was saved, and the stored layout applied on the first showing and stored on
// closing. A report adds its own columns, statement, footer and drill-downs.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QVBoxLayout;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TCegesDM;

// The objectNames of the family's actions (each report keeps its documented ones).
struct ReportListActionNames {
    const char* filter = "ActSzures";
    const char* fullList = "TeljesLista";
    const char* refresh = "ActFrissit";
    const char* search = "ActKeres";
    const char* print = "ActNyomt";
    const char* close = "Ablakbezarasa";
};

class ReportListWindow : public QWidget {
    Q_OBJECT
public:
    ReportListWindow(TCegesDM& dm, SqlDataSet& list, const char* objectName, QWidget* parent = nullptr,
                     const ReportListActionNames& names = {});

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    DataGrid* wwDBGrid1;
    DataSource* DataSource1;
    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* ActFrissit;
    QAction* ActKeres;
    QAction* ActNyomt;
    QAction* Ablakbezarasa;

    bool Szurt = false;

    SqlDataSet& List() const { return m_list; }
    bool HasRows() const;
    bool IsIncomingMode() const { return m_incoming; }
    void SetFiltered(bool filtered);
    // The filter dialog: OK runs the filtered list, "Teljes lista" the full one, Mégse nothing.
    void ActSzuresExecute();

    virtual void ResetFilter() = 0;
    virtual void RunQuery() = 0;

protected:
    // The layout under the bars, for the grid's neighbours (the footer).
    QVBoxLayout* frameLayout() const { return m_layout; }
    // The "&Lista" menu (filter, full list, refresh, search), then the window's own entries.
    QMenu* listMenu() const { return m_menu; }
    // Ends the menu with the print entry, the entries after it and the close entry, and fills the
    // tool bar (full list, filter, print, the entries after it, search, refresh).
    void finishBars(const QList<QAction*>& afterPrint = {});
    // The filter dialog's result (1, 2 or 5).
    virtual int runFilter() = 0;
    virtual QString layoutKey() const = 0;
    // The first showing: the first query; the layout is applied after it.
    virtual void firstShow() = 0;
    // Every showing, after the translation (the mode's captions).
    virtual void retranslate() {}
    // After the stored layout was applied on the first showing (titles the layout overwrote).
    virtual void afterLayout() {}
    // The grid's keys: Enter opens the row, Ctrl+C copies the cell, and a key that starts a search
    // sorts by the selected column (`sortBy` gives false for a column that is not searched) and
    // searches in it.
    void handleGridKeys(const std::function<void()>& open, const std::function<bool(const QString&)>& sortBy);
    // The list print of the rows with the window's caption and filtered state.
    void printList(const QStringList& description, const QString& layoutFile, const QString& registryKey,
                   const QString& helpPage);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    TCegesDM& m_dm;
    bool m_incoming = false;
    // The values of the footer's totals, painted in the footer colours at every showing.
    QList<QLabel*> footerValues;

private:
    SqlDataSet& m_list;
    QVBoxLayout* m_layout;
    QMenu* m_menu;
    bool m_shown = false;
};

} // namespace cv
