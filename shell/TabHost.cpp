// SPDX-License-Identifier: LicenseRef-Corvantis
#include "shell/TabHost.h"

#include "common/DataGrid.h"
#include "common/DataSet.h"
#include "common/IListTabHost.h"
#include "common/Messages.h"
#include "common/WindowHelpers.h"

#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace cv {

namespace {

quintptr tagOf(const QObject* o) {
    return o ? o->property("Tag").value<quintptr>() : 0;
}

void setTag(QObject* o, quintptr value) {
    o->setProperty("Tag", QVariant::fromValue(value));
}

// The list's own grid when it is visible, else the first visible grid of the form.
DataGrid* firstVisibleGrid(QWidget* form) {
    if (DataGrid* own = ListGrid(form); own && own->isVisibleTo(form))
        return own;
    for (DataGrid* g : form->findChildren<DataGrid*>())
        if (g->isVisibleTo(form))
            return g;
    return nullptr;
}

DataSet* gridDataSet(const DataGrid* grid) {
    return grid && grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
}

} // namespace

TabHost::TabHost(QTabWidget* pageControl, QMenu* tabMenu, QObject* parent)
    : QObject(parent)
    , m_pages(pageControl)
    , m_tabMenu(tabMenu) {
    m_pages->setTabPosition(QTabWidget::South);
    m_pages->setTabsClosable(true);
    // The welcome tab has no close button.
    if (m_pages->count() > 0) {
        m_pages->tabBar()->setTabButton(0, QTabBar::RightSide, nullptr);
        m_pages->tabBar()->setTabButton(0, QTabBar::LeftSide, nullptr);
    }
    m_pages->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pages, &QTabWidget::currentChanged, this, &TabHost::PageControl1Change);
    connect(m_pages, &QTabWidget::tabCloseRequested, this, &TabHost::PageControl1CanClose);
    connect(m_pages, &QWidget::customContextMenuRequested, this, &TabHost::PageControl1ContextPopup);
}

void TabHost::PrepareListTab(QWidget* tab) {
    tab->setContextMenuPolicy(Qt::NoContextMenu);
}

void TabHost::ListDataSetOpened(QWidget* window, DataSet& dataSet) {
    QWidget* form = ActiveForm();
    if (!form || form != window)
        return;
    if (gridDataSet(firstVisibleGrid(form)) != &dataSet)
        return;
    showListCount(m_pages->tabText(m_pages->currentIndex()), &dataSet);
}

// The status line names the rows of the list; a paged list's count follows once the server has it,
// while the tab still shows that list.
void TabHost::showListCount(const QString& tab, DataSet* dataSet) {
    disconnect(m_countWatch);
    if (!setStatus)
        return;
    if (!dataSet || !dataSet->isActive()) {
        setStatus(tab, QString());
        return;
    }
    if (dataSet->recordCountKnown()) {
        setStatus(tab, Msg::rsTetellistazva.format(dataSet->recordCount()));
        return;
    }
    setStatus(tab, QString());
    const QPointer<DataSet> watched(dataSet);
    const int index = m_pages->currentIndex();
    m_countWatch = connect(dataSet, &DataSet::recordCountChanged, this, [this, watched, tab, index] {
        if (!watched || !watched->recordCountKnown())
            return;
        disconnect(m_countWatch);
        if (m_pages->currentIndex() == index && watched->isActive() && setStatus)
            setStatus(tab, Msg::rsTetellistazva.format(watched->recordCount()));
    });
}

QWidget* TabHost::DockedForm(const QWidget* tab) {
    return FindFormByHandle(tagOf(tab));
}

QWidget* TabHost::ActiveForm() const {
    const int i = m_pages->currentIndex();
    return i > 0 ? DockedForm(m_pages->widget(i)) : nullptr;
}

bool TabHost::WelcomeActive() const {
    return m_pages->currentIndex() <= 0;
}

QWidget* TabHost::visibleTabShowing(const QWidget* form, const QWidget* except) const {
    for (int i = 1; i < m_pages->count(); ++i) {
        QWidget* tab = m_pages->widget(i);
        if (tab != except && m_pages->isTabVisible(i) && tagOf(tab) == WindowHandle(form))
            return tab;
    }
    return nullptr;
}

void TabHost::CloseTab(int index, bool closingAll) {
    if (index <= 0 || index >= m_pages->count())
        return;
    QWidget* tab = m_pages->widget(index);
    try {
        if (QWidget* form = DockedForm(tab); form && !visibleTabShowing(form, tab))
            form->close();
    } catch (...) {
        // The tab host stays usable whatever the list's own close handling raised.
    }
    hideTab(index, closingAll);
}

void TabHost::hideTab(int index, bool closingAll) {
    QWidget* tab = m_pages->widget(index);
    try {
        if (untieOpeners)
            untieOpeners(WindowHandle(tab));
    } catch (...) {
        // As above: hiding the tab never fails.
    }
    setTag(tab, 0);
    m_pages->setTabVisible(index, false);
    if (!closingAll)
        m_pages->setCurrentIndex(0);
}

void TabHost::ListWindowClosed(QWidget* window) {
    // The list has closed already; only the tab it sits in goes (a tab that merely shares the list
    // through another action stays).
    for (int i = 1; i < m_pages->count(); ++i) {
        QWidget* tab = m_pages->widget(i);
        if (m_pages->isTabVisible(i) && tagOf(tab) == WindowHandle(window) && window->parentWidget() == tab) {
            hideTab(i, false);
            return;
        }
    }
}

void TabHost::Bezrs1Click() {
    CloseTab(m_pages->currentIndex(), false);
}

void TabHost::OsszesBezarasaClick() {
    for (int i = m_pages->count() - 1; i >= 1; --i) {
        if (!m_pages->isTabVisible(i))
            continue;
        m_pages->setCurrentIndex(i);
        CloseTab(i, true);
    }
    m_pages->setCurrentIndex(0);
}

void TabHost::PageControl1CanClose(int index) {
    // The control never closes a tab itself; the tab is closed as the menu item closes it.
    m_pages->setCurrentIndex(index);
    Bezrs1Click();
}

void TabHost::PageControl1Change(int index) {
    if (m_switching)
        return;
    m_switching = true;
    QWidget* tab = m_pages->widget(index);
    QWidget* form = index > 0 ? DockedForm(tab) : nullptr;
    try {
        if (form && form->parentWidget() != tab && rerunTabActions) {
            // A list shared by two actions sits in the other tab: this tab's action brings it back.
            rerunTabActions(WindowHandle(tab));
            m_pages->setCurrentWidget(tab);
        }
        if (showListTools)
            showListTools(form);
    } catch (...) {
        // Switching tabs never fails.
    }
    m_switching = false;
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->tabBar()->setTabTextColor(i, i == index ? m_pages->palette().color(QPalette::Highlight)
                                                         : m_pages->palette().color(QPalette::WindowText));
    if (index <= 0) {
        if (showWelcomeStatus)
            showWelcomeStatus();
        return;
    }
    if (!form)
        return;
    form->updateGeometry();
    DataGrid* first = nullptr;
    for (DataGrid* g : form->findChildren<DataGrid*>()) {
        if (!g->isVisibleTo(form))
            continue;
        if (DataSet* ds = gridDataSet(g); ds && !ds->isActive()) {
            try {
                ds->open();
            } catch (...) {
                // The list shows its own error when it is used; the tab still opens.
            }
        }
        if (!first)
            first = g;
    }
    if (DataGrid* own = ListGrid(form); own && own->isVisibleTo(form))
        first = own;
    if (first) {
        first->setFocus();
        showListCount(m_pages->tabText(index), gridDataSet(first));
    } else {
        showListCount(m_pages->tabText(index), nullptr);
    }
}

void TabHost::PageControl1ContextPopup(const QPoint& pos) {
    const int index = m_pages->tabBar()->tabAt(m_pages->tabBar()->mapFrom(m_pages, pos));
    if (index > 0)
        m_pages->setCurrentIndex(index);
    if (m_pages->currentIndex() <= 0 || !m_tabMenu)
        return;
    m_tabMenu->popup(m_pages->mapToGlobal(pos));
}

} // namespace cv
