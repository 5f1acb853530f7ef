// SPDX-License-Identifier: LicenseRef-Corvantis
// The open dialog of the workbook to import: the program's own dialog ("OD"), started in the folder
// the machine setting "Induló mappa" of the chosen installation names (its key's subkey "Egyedi"),
// else where the dialog itself starts.
#pragma once

#include <QString>

class QWidget;

namespace cv {
struct InstalledProgram;
}

namespace cv::sheetload {

// The folder the machine settings name for the installation's open dialog; empty without one.
QString WorkbookStartFolder(const InstalledProgram& program);

// The chosen workbook's path; empty when the dialog was cancelled.
QString ChooseWorkbook(QWidget* parent, const InstalledProgram& program);

} // namespace cv::sheetload
