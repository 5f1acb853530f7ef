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
    }
    void addPage(RibbonPage* page) { addTab(page, page->caption); }
    RibbonPage* page(int index) const { return qobject_cast<RibbonPage*>(widget(index)); }
};

} // namespace cv
