// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/common/ReportListWindow.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/MultilingualFields.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "reports/ReportLinks.h"
#include "reports/common/ReportWindowParts.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

// Runs a report list tab from opening to closing. The constructor ties the given dataset to the
// grid and connects the actions, and the derived window completes the bars and the grid keys. On a
// first showing the derived window's first query comes before the stored layout; closing arms that
// step again. Filter, full list, refresh and the notice of a saved document all end in the derived
// RunQuery, which is called through the actions and never from the constructor, where the derived
// part does not exist yet.
ReportListWindow::ReportListWindow(TCegesDM& dm, SqlDataSet& list, const char* objectName, QWidget* parent,
                                   const ReportListActionNames& names)
    : QWidget(parent)
    , m_dm(dm)
    , m_list(list) {
    setObjectName(QString::fromLatin1(objectName));
    DeclareTextKind(this, TextKind::Caption);
    // A dataset that already has a connection keeps it; only an unconnected one is put on the data
    // module's main connection.
    if (!m_list.connection())
        m_list.setConnection(&m_dm.ADOConnection1);
    DataSource1 = new DataSource(QStringLiteral("DataSource1"), this);
    DataSource1->setDataSet(&m_list);
    m_layout = ListFrame(this, DataSource1, QStringLiteral("wwDBGrid1"), {}, MainMenu1, ToolBar1, wwDBGrid1);
    ActSzures = ListAction(this, names.filter, QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    TeljesLista = ListAction(this, names.fullList, QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActFrissit = ListAction(this, names.refresh, QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActKeres = ListAction(this, names.search, QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActNyomt = ListAction(this, names.print, QStringLiteral("Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    Ablakbezarasa = ListAction(this, names.close, QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    m_menu = ListMenu(MainMenu1, "Lista1", QStringLiteral("&Lista"));
    m_menu->addActions({ActSzures, TeljesLista, ActFrissit, ActKeres});
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(TeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        RunQuery();
    });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    ConnectQuickSearch(ActKeres, DataSource1, wwDBGrid1);
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    // A saved invoice, a settlement or a voiding changes the sums: a showing list reads them again.
    WatchDocumentSaves(this, [this] {
        // A save can be reported while the tab is hidden or before its first query, so both tests
        // come before the query is run again.
        if (isVisible() && m_list.isActive())
            RunQuery();
    });
}

// Call it once, after construction: the constructor has filled the menu only up to the search
// entry, and each call would add another separator.
void ReportListWindow::finishBars(const QList<QAction*>& afterPrint) {
    m_menu->addAction(ActNyomt);
    m_menu->addActions(afterPrint);
    m_menu->addSeparator();
    m_menu->addAction(Ablakbezarasa);
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomt});
    ToolBar1->addActions(afterPrint);
    ToolBar1->addActions({ActKeres, ActFrissit});
}

void ReportListWindow::handleGridKeys(const std::function<void()>& open,
                                      const std::function<bool(const QString&)>& sortBy) {
    // Enter gives true even on an empty list, where nothing opens. Copying is tried before the
    // search test, so a key that copies the cell never starts a search.
    wwDBGrid1->onKeyPress = [this, open, sortBy](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (HasRows())
                open();
            return true;
        }
        if (CopyCurrentCell(e, wwDBGrid1))
            return true;
        if (!IsReportSearchKey(e) || !HasRows())
            return false;
        const QString field = wwDBGrid1->selectedField();
        if (!sortBy(field))
            return false;
        // The column was noted before sorting and is selected again here, so the search runs where
        // the user stood even if the sort moved the selection.
        wwDBGrid1->setSelectedField(field);
        RunQuickSearch(this, DataSource1, field, e->text());
        return true;
    };
}

bool ReportListWindow::HasRows() const {
    return m_list.isActive() && !m_list.isEmpty();
}

// Keeps the flag and the full list action in step: the action is enabled only while a filter is
// on. Set the state through here, because printList reads Szurt for the print request.
void ReportListWindow::SetFiltered(bool filtered) {
    Szurt = filtered;
    TeljesLista->setEnabled(filtered);
}

// The flag is set before the query, so RunQuery already sees the new state. A result other than 1
// or 5, such as 2, changes neither the filter nor the rows.
void ReportListWindow::ActSzuresExecute() {
    const int result = runFilter();
    if (result == 1) {
        SetFiltered(true);
        RunQuery();
    } else if (result == 5) {
        ResetFilter();
        RunQuery();
    }
}

void ReportListWindow::printList(const QStringList& description, const QString& layoutFile,
                                 const QString& registryKey, const QString& helpPage) {
    if (!HasRows() || !ActNyomt->isEnabled())
        return;
    ListPrintRequest r;
    r.owner = this;
    // The list is the data module's dataset, or one the window owns.
    r.centralData = m_list.parent() != this;
    // Follows the parent test above: a dataset whose parent is this window is printed with the
    // window as data owner, any other with the data module.
    r.dataOwner = r.centralData ? static_cast<QObject*>(&m_dm) : this;
    r.dataSetName = m_list.objectName();
    r.caption = windowTitle();
    r.filterDescription = description;
    r.filtered = Szurt;
    r.layoutFile = ResolveIniFileForLanguage(layoutFile);
    r.registryKey = registryKey;
    r.helpPage = helpPage;
    PrintList(r);
}

void ReportListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    // Must follow the general translation, which would otherwise overwrite the captions that
    // depend on the mode.
    retranslate();
    PaintReportFooter(footerValues);
    if (!m_shown) {
        // Set before the first query, so a show event arriving while that query runs does not
        // start the first showing again.
        m_shown = true;
        firstShow();
        AblakParamRoutines().ApplyLayout(layoutKey(), this, wwDBGrid1);
        afterLayout();
    }
}

void ReportListWindow::closeEvent(QCloseEvent* event) {
    CloseListWindow(this, layoutKey(), wwDBGrid1, {&m_list});
    // The same window object can be shown again after closing; clearing the flag makes that
    // showing query and apply the layout anew.
    m_shown = false;
    QWidget::closeEvent(event);
}

} // namespace cv
