// SPDX-License-Identifier: LicenseRef-Corvantis
// The hourglass until the scope ends, also when an exception passes; nothing without a GUI.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace cv {

class WaitCursor {
public:
    WaitCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_set = true;
        }
    }
    ~WaitCursor() {
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_set = false;
};

} // namespace cv
