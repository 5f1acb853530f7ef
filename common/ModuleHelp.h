// SPDX-License-Identifier: LicenseRef-Corvantis
// The help of a module's windows: a topic ("Lapok\\Esemenynaplo.htm") opens from the host's help
// folder (the module's ProgramHelp) when the host names one, else from the program's help pages.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace cv {

void ShowModuleHelpTopic(const QString& helpFolder, const QString& topic);
// F1 on the window shows the topic (the window's action "actSugo"); the folder is asked at the press.
void InstallModuleHelpTopic(QWidget* window, std::function<QString()> helpFolder, const QString& topic);

} // namespace cv
