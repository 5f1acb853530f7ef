// SPDX-License-Identifier: LicenseRef-Corvantis
// What the printing windows share: captioned components with their documented names and translation
// kind, and the texts a window sets from code.
#pragma once

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace cv {

QPushButton* PrintingButton(QWidget* parent, const QString& name, const QString& caption);
QLabel* PrintingLabel(QWidget* parent, const QString& name, const QString& caption);
QRadioButton* PrintingRadio(QWidget* parent, const QString& name, const QString& caption);
QGroupBox* PrintingGroup(QWidget* parent, const QString& name, const QString& caption);
// A text set from code: the 'D' row of the key under the window name in the current language, else
// the Hungarian text.
QString PrintingFormText(const QString& windowName, const QString& key, const QString& hungarian);

} // namespace cv
