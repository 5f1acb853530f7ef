// SPDX-License-Identifier: LicenseRef-Corvantis
// The tab row of the main window's ribbon pages.
#pragma once

#include "common/RibbonPage.h"

#include <QTabWidget>

namespace cv {

class RibbonPager : public QTabWidget {
    Q_OBJECT
public:
    explicit RibbonPager(const QString& name, QWidget* parent = nullptr)
        : QTabWidget(parent) {
        setObjectName(name);
        connect(this, &QTabWidget::currentChanged, this, [this] { FitHeight(); });
    }
    void addPage(RibbonPage* page) { addTab(page, page->caption); }
    RibbonPage* page(int index) const { return qobject_cast<RibbonPage*>(widget(index)); }
    // The pager's height: the base height, and a scroll bar's height more while the current page
    // scrolls sideways, so that the scroll bar does not cover the captions of its groups.
    void SetBaseHeight(int height) {
        m_baseHeight = height;
        FitHeight();
    }
    void FitHeight() {
        if (m_baseHeight <= 0)
            return;
        const RibbonPage* current = page(currentIndex());
        setFixedHeight(m_baseHeight + (current ? current->ScrollBarRoom() : 0));
    }

private:
    int m_baseHeight = 0;
};

} // namespace cv
