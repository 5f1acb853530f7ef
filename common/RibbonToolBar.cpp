// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/RibbonToolBar.h"

#include "common/RibbonButton.h"

#include <QEvent>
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
    if (event->type() == QEvent::WindowTitleChange && m_caption)
        m_caption->setText(windowTitle());
}

void RibbonToolBar::addButton(RibbonButton* button) {
    button->setParent(this);
    m_row->insertWidget(m_row->count() - 1, button);
}

QList<RibbonButton*> RibbonToolBar::buttons() const {
    return findChildren<RibbonButton*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace cv
