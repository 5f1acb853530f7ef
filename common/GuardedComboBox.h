// SPDX-License-Identifier: LicenseRef-Corvantis
// A drop-down box that asks before its list opens: a box bound to a right checks the right again
// each time the user opens it (the right may have been taken away since the window filled it), and
// a refused opening leaves the list closed.
#pragma once

#include <QComboBox>
#include <functional>

namespace cv {

class GuardedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit GuardedComboBox(QWidget* parent = nullptr)
        : QComboBox(parent) {}

    // Called before the list opens; false keeps it closed (the guard tells the user why).
    std::function<bool()> beforePopup;

    void showPopup() override;
};

} // namespace cv
