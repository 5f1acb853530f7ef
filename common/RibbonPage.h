// SPDX-License-Identifier: LicenseRef-Corvantis
// A page of the main window's ribbon: its tool bars side by side, its caption and key tip. The
// main window's pager holds the pages; a list window's menus become the list-tools page.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QScrollArea;

namespace cv {

class RibbonToolBar;

class RibbonPage : public QWidget {
    Q_OBJECT
public:
    RibbonPage(const QString& name, const QString& caption, QWidget* parent = nullptr);

    QString caption;
    QString keyTip;
    void addToolBar(RibbonToolBar* toolBar);
    QList<RibbonToolBar*> toolBars() const;
    // Frees every tool bar with its buttons and their drop-down menus.
    void clear();
    // The width that shows every tool bar of the page without scrolling.
    int ContentWidth() const;
    // The height of the page's sideways scroll bar while the page scrolls, else 0.
    int ScrollBarRoom() const;

protected:
    // Captions that changed while the page was hidden (a language switch) get their room now.
    void showEvent(QShowEvent* event) override;

private:
    // The tool bars stand side by side in a row that scrolls when the window is narrower than the
    // page, so that no button is squeezed over another.
    QScrollArea* m_scroll;
    QWidget* m_bars;
    QHBoxLayout* m_row;
};

} // namespace cv
