// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/RibbonHelpers.h"

#include "common/DataGrid.h"
#include "common/IListTabHost.h"
#include "common/RibbonButton.h"
#include "common/RibbonPager.h"
#include "common/RibbonToolBar.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Docks list windows as tabs of a host and turns their menus into ribbon pages. ShowFormInTab ties
// window, tab and opener together through handles in their "Tag" properties; a close watch and a
// data set hook then report back to the registered host, which may be null and is looked up anew
// at each event. BuildFormRibbonPage makes tool bars and buttons from the menu bar and ends by
// giving them key tips through LocalizeRibbonPages. The remaining functions rebind, resize or find
// the buttons made this way.
IListTabHost* g_host = nullptr;
const char* kTag = "Tag";

quintptr tagOf(const QObject* o) {
    // An object without the property gives 0 as well, so 0 means that nothing is tied yet.
    return o ? o->property(kTag).value<quintptr>() : 0;
}

void setTag(QObject* o, quintptr value) {
    o->setProperty(kTag, QVariant::fromValue(value));
}

// A docked list that closes itself (its Esc action) takes its tab with it, as the tab's x would:
// once the close has gone through, the host hides the tab and unties its action.
class DockedCloseWatch : public QObject {
public:
    using QObject::QObject;
    // The filter sees the close before the window does, when it may still be refused. The check
    // therefore waits for the next turn of the event loop and reports only a window that is hidden
    // by then. With the window as the timer's context, nothing runs if it is deleted meanwhile.
    // Returning false lets the close go on to the window.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            auto* window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, window, [window] {
                if (IListTabHost* h = ListTabHost(); h && window->isHidden())
                    h->ListWindowClosed(window);
            });
        }
        return false;
    }
};

// Moves the window into the tab, creating the tab's margin-free layout the first time. The window
// may come from another tab, so this runs repeatedly for the same window.
void dock(QWidget* window, QWidget* tab) {
    window->setParent(tab, Qt::Widget);
    if (!tab->layout()) {
        auto* layout = new QVBoxLayout(tab);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    tab->layout()->addWidget(window);
    // The property keeps a window that is docked again from getting a second watch, which would
    // report each close twice. The watch is a child of the window and is deleted with it.
    if (!window->property("cvCloseWatch").toBool()) {
        window->setProperty("cvCloseWatch", true);
        window->installEventFilter(new DockedCloseWatch(window));
    }
    // setParent hides a widget, so it has to be shown again even if it was visible before.
    window->show();
}

// Menu items whose buttons are toggles, per list window.
bool isToggle(const QString& window, const QString& item) {
    // Names are compared with case: "TovabbiCb" is a toggle in UgyfelForm, "TovabbiCB" in
    // crm_megkereseslekerd. The first entry with the window's name decides.
    static const QList<QPair<const char*, QStringList>> table = {
        {"UgyfelForm", {QStringLiteral("TovabbiCb")}},
        {"crm_megkereseslekerd", {QStringLiteral("TovabbiCB")}},
        {"AruForm", {QStringLiteral("RakkeszG"), QStringLiteral("OsszesensorGb")}},
        {"Kbontform", {QStringLiteral("osszesen")}},
        {"termekenkentlekerdform", {QStringLiteral("cbMennyiseg")}},
        {"KeszletLekerdForm",
         {QStringLiteral("BejovoSzlaszamMn"), QStringLiteral("KalkulcAktulismennyisgnettsbruttegysgr1")}},
        {"szamlalekerdform", {QStringLiteral("TovabbiCb")}},
        {"RaktarKeszletForm",
         {QStringLiteral("Ubeszerz"), QStringLiteral("Raktrnyilvntartkarton1"),
          QStringLiteral("IdoszakiMenny")}},
    };
    for (const auto& [name, items] : table)
        if (window == QLatin1String(name))
            return items.contains(item);
    return false;
}

// Decides which menu items become buttons and are counted for the width of the group. An item with
// the text "-" counts as a separator too.
bool buttonItem(const QAction* a) {
    return a->isVisible() && !a->isSeparator() && a->text() != QLatin1String("-") &&
           a->shortcut() != QKeySequence(Qt::Key_Escape);
}

QString withoutAmpersand(QString text) {
    return text.remove(QLatin1Char('&'));
}

} // namespace

void MarkListGrid(DataGrid* grid) {
    grid->setProperty("cvListGrid", true);
}

// The grid marked by MarkListGrid wins wherever it stands among the window's children; without a
// mark the first one found is taken, and without a grid the result is null.
DataGrid* ListGrid(QWidget* window) {
    const QList<DataGrid*> grids = window->findChildren<DataGrid*>();
    for (DataGrid* g : grids)
        if (g->property("cvListGrid").toBool())
            return g;
    return grids.isEmpty() ? nullptr : grids.first();
}

IListTabHost* ListTabHost() {
    return g_host;
}

void SetListTabHost(IListTabHost* host) {
    g_host = host;
}

void ShowFormInTab(QWidget* window, IListTabHost& host, QObject* opener) {
    QTabWidget* pages = host.PageControl();
    const quintptr handle = WindowHandle(window);
    QWidget* tab = nullptr;
    // Page 0 is never taken for a list's tab. Both ties must match: the tab's tag names this
    // window and the opener's tag names this tab. A second action opening the same window fails
    // the second test and so gets a tab of its own.
    for (int i = 1; i < pages->count() && !tab; ++i)
        if (tagOf(pages->widget(i)) == handle && WindowHandle(pages->widget(i)) == tagOf(opener))
            tab = pages->widget(i);
    if (tab) {
        // The list went to another action's tab meanwhile: it comes back.
        if (window->parentWidget() != tab)
            dock(window, tab);
        pages->setCurrentWidget(tab);
        return;
    }
    // An opener that is no action leaves this null, and the tab is then titled with the window's
    // title.
    auto* action = qobject_cast<QAction*>(opener);
    QPalette white = window->palette();
    white.setColor(QPalette::Window, Qt::white);
    window->setPalette(white);
    window->setAutoFillBackground(true);
    tab = new QWidget(pages);
    tab->setObjectName(window->objectName() + QStringLiteral("Tab"));
    host.PrepareListTab(tab);
    pages->addTab(tab, action ? action->text() : window->windowTitle());
    dock(window, tab);
    if (DataGrid* grid = ListGrid(window)) {
        DataSet* ds = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
        // The mark on the data set keeps repeated docking from connecting it again, which would
        // report one opening several times. The window is the connection's context, so the
        // connection ends with it.
        if (ds && !ds->property("cvListHook").toBool()) {
            ds->setProperty("cvListHook", true);
            QObject::connect(ds, &DataSet::afterOpen, window, [window, ds] {
                if (IListTabHost* h = ListTabHost())
                    h->ListDataSetOpened(window, *ds);
            });
        }
    }
    // These two tags are what the search above looks for on the next call. The opener holds one
    // tab, the latest made for it.
    setTag(tab, handle);
    if (opener)
        setTag(opener, WindowHandle(tab));
    pages->setCurrentWidget(tab);
}

int RibbonToolBarWidth(int buttonCount) {
    // The large button takes 65 pixels, and each column of three small ones adds 150, with a part
    // column counted in proportion: 1 button gives 65, 4 give 65 + 150 = 215, and 7 give 365.
    return 65 + int((buttonCount - 1) / 3.0 * 150);
}

void BuildFormRibbonPage(RibbonPage* page, QWidget* window) {
    if (!page || !window)
        return;
    // The old bars go before the menu bar is looked for, so a window without one leaves the page
    // empty.
    page->clear();
    // The window's own tool bars give way to the ribbon.
    for (QToolBar* t : window->findChildren<QToolBar*>()) {
        t->hide();
        if (auto* panel = qobject_cast<QFrame*>(t->parentWidget()))
            panel->hide();
    }
    QMenuBar* menuBar = window->findChild<QMenuBar*>();
    if (!menuBar)
        return;
    for (QAction* top : menuBar->actions()) {
        QMenu* menu = top->menu();
        if (!top->isVisible() || !menu)
            continue;
        const QString itemName = menu->objectName().isEmpty() ? top->objectName() : menu->objectName();
        QList<QAction*> items;
        for (QAction* a : menu->actions())
            if (buttonItem(a))
                items.append(a);
        auto* bar = new RibbonToolBar(QStringLiteral("advtb") + itemName, withoutAmpersand(top->text()));
        DeclareTextKind(bar, TextKind::Caption);
        // The documented width is the least: captions longer in a language widen the group.
        bar->setLeastWidth(RibbonToolBarWidth(int(items.size())));
        for (int i = 0; i < items.size(); ++i) {
            QAction* item = items[i];
            auto* b = new RibbonButton(item->objectName() + QStringLiteral("button"));
            DeclareTextKind(b, TextKind::RibbonButton);
            b->setDefaultAction(item);
            // setDefaultAction copies the action's text into the button, so the caption without
            // its ampersand has to be set after it.
            b->setText(withoutAmpersand(item->text()));
            // A button that is not checkable ignores setChecked, hence this order. An item that is
            // checked now becomes a toggle even when the table does not name it.
            if (isToggle(window->objectName(), item->objectName()) || item->isChecked())
                b->setCheckable(true);
            b->setChecked(item->isChecked());
            if (QMenu* sub = item->menu()) {
                // A drop-down of the sub-items; the button itself runs the default item.
                auto* popup = new QMenu(b);
                popup->setObjectName(item->objectName() + QStringLiteral("popup"));
                for (QAction* s : sub->actions()) {
                    QAction* copy = popup->addAction(withoutAmpersand(s->text()));
                    copy->setObjectName(item->objectName() + QStringLiteral("popup") +
                                        QString::number(quintptr(s)));
                    copy->setVisible(s->isVisible());
                    // Visibility, enabled state and tag are copied as they stand now; later
                    // changes to the sub-item reach the copy when the page is rebuilt. Triggering
                    // the copy triggers the sub-item, so its own handlers do the work.
                    copy->setEnabled(s->isEnabled());
                    copy->setProperty(kTag, s->property(kTag));
                    QObject::connect(copy, &QAction::triggered, s, &QAction::trigger);
                    if (sub->defaultAction() == s)
                        popup->setDefaultAction(copy);
                }
                b->setMenu(popup);
                b->setPopupMode(QToolButton::MenuButtonPopup);
                // Clears the earlier clicked connections; done after the connect below, it would
                // remove that one too. The default item is read at the click, and without one the
                // handler does nothing.
                QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
                QObject::connect(b, &QToolButton::clicked, popup, [popup] {
                    if (QAction* d = popup->defaultAction(); d && d->isEnabled())
                        d->trigger();
                });
            }
            // The first item is the group's large button (at least 65 pixels, its caption wrapped
            // on two lines where needed); the others stand three high beside it, one line each.
            if (i == 0) {
                b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
                b->setIconSize(QSize(32, 32));
                b->setLeastSize(QSize(65, 70));
                b->setFixedHeight(70);
                bar->addButton(b);
            } else {
                b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                b->setIconSize(QSize(16, 16));
                bar->addSmallButton(b);
            }
        }
        page->addToolBar(bar);
    }
    // The pager is looked for exactly two parents up. For a page that stands elsewhere the key
    // tips are not set here.
    if (auto* pager =
            qobject_cast<RibbonPager*>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
        LocalizeRibbonPages(pager, pager->indexOf(page));
}

void LocalizeRibbonPages(RibbonPager* pager, int pageIndex) {
    if (!pager)
        return;
    for (int i = 0; i < pager->count(); ++i) {
        if (pageIndex != -1 && i != pageIndex)
            continue;
        RibbonPage* page = pager->page(i);
        if (!page)
            continue;
        // The page's caption is its tab's text, which the translation sets.
        page->caption = pager->tabText(i);
        page->keyTip = page->caption.isEmpty() ? QString() : KeyTipLetter(page->caption.at(0));
        // A button's tip is the letter of its bar's caption followed by its own: "Print" in the
        // bar "File" joins the letters for F and P. A bar without a caption leaves the button's
        // letter alone, and a button without text keeps its earlier tip.
        for (RibbonToolBar* bar : page->toolBars()) {
            const QString barCaption = bar->caption();
            const QString first = barCaption.isEmpty() ? QString() : KeyTipLetter(barCaption.at(0));
            for (RibbonButton* b : bar->buttons())
                if (!b->text().isEmpty())
                    b->keyTip = first + KeyTipLetter(b->text().at(0));
        }
    }
}

void InvalidateLayouts(QLayout* layout) {
    if (!layout)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Nested layouts are cleared before the one that holds them, since its size is worked out
        // from theirs. The layout inside a child widget is not entered; callers pass it
        // separately.
        if (item->layout())
            InvalidateLayouts(item->layout());
        item->invalidate();
    }
    layout->invalidate();
}

void AssignRibbonButtonAction(RibbonButton* button, QAction* action) {
    button->setDefaultAction(action);
    // The caption is the button's own row under its window, the action's text without one.
    const QWidget* owner = button->window();
    const QString text = owner ? GetNameText(owner->objectName(), button->objectName()) : QString();
    // Comes after setDefaultAction, which would overwrite the caption with the action's text.
    button->setText(text.isEmpty() ? withoutAmpersand(action->text()) : text);
    button->update();
}

void SetRibbonFontSize(RibbonPager* pager, int pointSize) {
    // Reaches the buttons of all pages, shown or not, and leaves the rest of each font as it is.
    for (RibbonButton* b : pager->findChildren<RibbonButton*>()) {
        QFont f = b->font();
        f.setPointSize(pointSize);
        b->setFont(f);
    }
}

// Compares the buttons' default actions, so an entry inside a drop-down is not found. Null when no
// button matches.
RibbonButton* FindRibbonControlForAction(RibbonPage* page, QAction* action) {
    RibbonButton* found = nullptr;
    for (RibbonToolBar* bar : page->toolBars())
        for (RibbonButton* b : bar->buttons())
            if (b->defaultAction() == action)
                found = b;
    return found;
}

} // namespace cv
