// SPDX-License-Identifier: LicenseRef-Corvantis
// Small pieces the CRM's filter windows share.
#pragma once

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace cv {

// The edit with its browse button ("...") on its right, the button named and calling `click`.
QHBoxLayout* EditWithBrowseButton(QWidget* parent, QLineEdit* edit, const char* buttonName,
                                  const std::function<void()>& click);

} // namespace cv
