// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/RibbonPage.h"

#include "common/RibbonHelpers.h"
#include "common/RibbonPager.h"
#include "common/RibbonToolBar.h"

#include <QCoreApplication>
#include <QEvent>

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace cv {

// Holds a row of tool bars inside an area that scrolls sideways when they do not fit. The bars are
// direct children of the inner widget, and that child list is the only record of them: toolBars
// reads it, and clear, showEvent and ContentWidth work from it. A change of the scroll range makes
// the nearest pager above fit its height again, for which ScrollBarRoom tells the room the bar
// needs.
RibbonPage::RibbonPage(const QString& name, const QString& pageCaption, QWidget* parent)
    : QWidget(parent)
    , caption(pageCaption) {
    setObjectName(name);
    auto* scroll = m_scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("qt_ribbon_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_bars = new QWidget;
    m_row = new QHBoxLayout(m_bars);
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(2);
    m_row->addStretch(1);
    scroll->setWidget(m_bars);
    auto* page = new QHBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    // The pager makes room for the scroll bar when the page begins or stops scrolling sideways.
    connect(scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* pager = qobject_cast<RibbonPager*>(w)) {
                pager->FitHeight();
                break;
            }
    });
}

int RibbonPage::ScrollBarRoom() const {
    const QScrollBar* bar = m_scroll->horizontalScrollBar();
    return bar->maximum() > bar->minimum() ? bar->sizeHint().height() : 0;
}

void RibbonPage::addToolBar(RibbonToolBar* toolBar) {
    toolBar->setParent(m_bars);
    // The stretch stays last and keeps the bars to the left: with two bars the row counts 3 items,
    // so a new bar goes in at index 2.
    m_row->insertWidget(m_row->count() - 1, toolBar);
}

void RibbonPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    for (RibbonToolBar* bar : toolBars()) {
        InvalidateLayouts(bar->layout());
        bar->updateGeometry();
    }
    InvalidateLayouts(m_row);
    // Posted rather than sent, so the layout is redone after the show has been handled.
    QCoreApplication::postEvent(m_bars, new QEvent(QEvent::LayoutRequest));
}

int RibbonPage::ContentWidth() const {
    // The bars' layouts are cleared before the row, whose minimum is built from theirs.
    for (RibbonToolBar* bar : toolBars())
        InvalidateLayouts(bar->layout());
    InvalidateLayouts(m_row);
    return m_row->minimumSize().width() + 4;
}

QList<RibbonToolBar*> RibbonPage::toolBars() const {
    return m_bars->findChildren<RibbonToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonPage::clear() {
    // The loop runs over a list of its own, so deleting children does not disturb it. The stretch
    // stays in the row.
    for (RibbonToolBar* t : toolBars())
        delete t;
}

} // namespace cv
