// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's page control as the host of docked lists: the fixed welcome tab at index 0 and
// one tab per docked list. Closing a tab hides it and unties it from its action, so that the next
// use of the action prepares the list anew; switching to a tab whose list sits in another tab (a
// list shared by two actions) runs that tab's action again, which brings the list back in its mode.
#pragma once

#include "common/IListTabHost.h"

#include <QObject>
#include <functional>

class QMenu;
class QTabWidget;

namespace cv {

class TabHost : public QObject, public IListTabHost {
    Q_OBJECT
public:
    TabHost(QTabWidget* pageControl, QMenu* tabMenu, QObject* parent = nullptr);

    // IListTabHost
    QTabWidget* PageControl() override { return m_pages; }
    void PrepareListTab(QWidget* tab) override;
    void ListDataSetOpened(QWidget* window, DataSet& dataSet) override;
    void ListWindowClosed(QWidget* window) override;

    // The docked form of a tab (its "Tag"), or null.
    static QWidget* DockedForm(const QWidget* tab);
    QWidget* ActiveForm() const;
    bool WelcomeActive() const;

    // Closing: nothing on the welcome tab; the list window is closed when no other visible tab shows
    // it; the tab is hidden and every opener tied to it untied. Errors are swallowed.
    void Bezrs1Click();
    void OsszesBezarasaClick();
    void CloseTab(int index, bool closingAll);
    // The tab control's own close button.
    void PageControl1CanClose(int index);

    // Hooks of the main window.
    std::function<void(quintptr tabHandle)> untieOpeners;    // openers whose Tag is the tab get 0
    std::function<void(quintptr tabHandle)> rerunTabActions; // actions whose Tag is the tab run again
    std::function<void(QWidget* form)> showListTools;        // null hides the list-tools page
    std::function<void(const QString& first, const QString& second)> setStatus;
    std::function<void()> showWelcomeStatus;

    // The active tab changed (or its list changed language): list tools, focus and status line.
    void PageControl1Change(int index);

private:
    void PageControl1ContextPopup(const QPoint& pos);
    QWidget* visibleTabShowing(const QWidget* form, const QWidget* except) const;
    void hideTab(int index, bool closingAll);
    void showListCount(const QString& tab, DataSet* dataSet);

    QTabWidget* m_pages;
    QMenu* m_tabMenu;
    bool m_switching = false;
    QMetaObject::Connection m_countWatch;
};

} // namespace cv
