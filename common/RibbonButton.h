// SPDX-License-Identifier: LicenseRef-Corvantis
// One button of a ribbon tool bar, bound to an action, with its key tip.
#pragma once

#include <QToolButton>

namespace cv {

class RibbonButton : public QToolButton {
    Q_OBJECT
public:
    explicit RibbonButton(const QString& name, QWidget* parent = nullptr)
        : QToolButton(parent) {
        setObjectName(name);
        setAutoRaise(true);
    }
    QString keyTip;
};

} // namespace cv
