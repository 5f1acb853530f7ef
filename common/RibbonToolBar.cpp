// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/RibbonToolBar.h"

#include "common/RibbonButton.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace cv {

RibbonToolBar::RibbonToolBar(const QString& name, const QString& caption, QWidget* parent)
    : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(1);
    m_row = new QHBoxLayout;
    m_row->setSpacing(1);
    // This stretch stays the row's last item. Both add methods insert at count() - 1, just before
    // it, so buttons line up from the left in the order they were added.
    m_row->addStretch(1);
    column->addLayout(m_row, 1);
    m_caption = new QLabel(caption, this);
    setWindowTitle(caption);
    m_caption->setAlignment(Qt::AlignCenter);
    column->addWidget(m_caption);
}

QString RibbonToolBar::caption() const {
    return m_caption->text();
}

void RibbonToolBar::setCaption(const QString& caption) {
    setWindowTitle(caption);
    m_caption->setText(caption);
}

void RibbonToolBar::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // setCaption(), the constructor and a translation all go through the window title, and the
    // label follows it here. The null test covers a title change that arrives before the label
    // exists.
    if (event->type() == QEvent::WindowTitleChange && m_caption)
        m_caption->setText(windowTitle());
}

void RibbonToolBar::addButton(RibbonButton* button) {
    button->setParent(this);
    m_row->insertWidget(m_row->count() - 1, button);
}

void RibbonToolBar::addSmallButton(RibbonButton* button) {
    if (!m_stack) {
        m_stack = new QGridLayout;
        m_stack->setSpacing(0);
        m_stack->setContentsMargins(0, 0, 0, 0);
        // The grid takes its place in the row when the first small button arrives. Later small
        // buttons join it there, while later large ones stand to its right.
        m_row->insertLayout(m_row->count() - 1, m_stack);
    }
    button->setParent(this);
    button->setCompact(true);
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // Columns fill from the top: the fifth small button, with a count of 4, goes to row 1, column
    // 1.
    m_stack->addWidget(button, m_smallCount % 3, m_smallCount / 3, Qt::AlignLeft | Qt::AlignTop);
    ++m_smallCount;
}

void RibbonToolBar::setLeastWidth(int width) {
    m_leastWidth = width;
    updateGeometry();
}

QSize RibbonToolBar::sizeHint() const {
    // The larger width wins: a layout needing 80 with a least width of 120 gives 120, one needing
    // 150 keeps 150. The 0 leaves the height alone.
    return QFrame::sizeHint().expandedTo(QSize(m_leastWidth, 0));
}

QSize RibbonToolBar::minimumSizeHint() const {
    return QFrame::minimumSizeHint().expandedTo(QSize(m_leastWidth, 0));
}

QList<RibbonButton*> RibbonToolBar::buttons() const {
    return findChildren<RibbonButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace cv
