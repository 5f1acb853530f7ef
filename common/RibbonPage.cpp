// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/RibbonPage.h"

#include "common/RibbonToolBar.h"

#include <QHBoxLayout>

namespace cv {

RibbonPage::RibbonPage(const QString& name, const QString& pageCaption, QWidget* parent)
    : QWidget(parent)
    , caption(pageCaption) {
    setObjectName(name);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(2, 2, 2, 2);
    m_row->setSpacing(2);
    m_row->addStretch(1);
}

void RibbonPage::addToolBar(RibbonToolBar* toolBar) {
    toolBar->setParent(this);
    m_row->insertWidget(m_row->count() - 1, toolBar);
}

QList<RibbonToolBar*> RibbonPage::toolBars() const {
    return findChildren<RibbonToolBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonPage::clear() {
    for (RibbonToolBar* t : toolBars())
        delete t;
}

} // namespace cv
