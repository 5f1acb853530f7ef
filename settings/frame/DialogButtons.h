// SPDX-License-Identifier: LicenseRef-Corvantis
// The OK and Cancel row of the settings window's small dialogs: right-aligned, OK the default button,
// both named btnOK and btnMegse and translated as captions.
#pragma once

class QBoxLayout;
class QPushButton;
class QWidget;

namespace cv {

void AddOkCancelButtons(QWidget* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel);

} // namespace cv
