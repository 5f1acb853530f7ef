// SPDX-License-Identifier: LicenseRef-Corvantis
// Docking list windows as tabs of the main window and building the ribbon page of a list from its
// menus, with key tips, fonts and the buttons of actions.
#pragma once

#include <QString>

class QAction;
class QLayout;
class QObject;
class QWidget;

namespace cv {

class IListTabHost;
class RibbonButton;
class RibbonPage;
class RibbonPager;

// Docks the window as a tab, or activates its tab: each tab remembers its window ("Tag" property)
// and the opener (an action or other object) remembers its tab, so that a list shared by two actions
// has a tab per action and moves between them.
void ShowFormInTab(QWidget* window, IListTabHost& host, QObject* opener);
// Rebuilds the page from the window's menu bar: one tool bar per visible menu, one button per
// visible item that is no separator and has no Escape shortcut.
void BuildFormRibbonPage(RibbonPage* page, QWidget* window);
// Key tips of one page (or of all pages for -1) and of their buttons.
void LocalizeRibbonPages(RibbonPager* pager, int pageIndex);
// Binds the button to the action; the caption comes from the translation of the button's name.
// Forgets the sizes a layout and the layouts inside it keep, so that widgets whose size hints changed
// while they were hidden (a ribbon page not shown) get their room.
void InvalidateLayouts(QLayout* layout);
void AssignRibbonButtonAction(RibbonButton* button, QAction* action);
void SetRibbonFontSize(RibbonPager* pager, int pointSize);
// The last button of the page bound to the action.
RibbonButton* FindRibbonControlForAction(RibbonPage* page, QAction* action);
// The width of a tool bar of n buttons.
int RibbonToolBarWidth(int buttonCount);

} // namespace cv
