// SPDX-License-Identifier: LicenseRef-Corvantis
// What the text tests of the windows do on each window: show it in a language, look at it while it is
// shown, leave out the components whose texts the window sets from code, and keep pictures of it for a
// look by eye.
#pragma once

#include "support/LanguageSource.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace cv::test {

using Windows = std::vector<std::unique_ptr<QWidget>>;

// Shows the program in a language ("LAN1" Hungarian, "LAN2" English, "LAN3" German): the windows
// made afterwards translate themselves into it and the messages read in it.
void UseLanguage(const QString& language);
// The same by a language's column in the language source (0 Hungarian, 1 English, 2 German).
void UseLanguage(int column);

// The data of a test run once per language: the column "language" (0, 1, 2 as in UseLanguage) with
// the rows "magyar", "English" and "Deutsch".
void AddLanguageRows();

// The lines of a check (MissingLanguageRows, UntranslatedComponents) that name none of the components
// ("<window>/<component>") whose texts the windows set from code.
QStringList WithoutComponents(const QStringList& lines, const QStringList& components);

// The rows the shown windows lack (MissingLanguageRows) and the components that show another text than
// their row in the language (UntranslatedComponents, with pictures), each window shown in turn, the
// components whose texts the windows set from code ("<window>/<component>") left out.
QStringList MissingRowsOfShownWindows(const Windows& windows, const QList<LanguageRow>& rows,
                                      const QStringList& captionedByCode);
QStringList UntranslatedComponentsOfShownWindows(const Windows& windows, const QList<LanguageRow>& rows,
                                                 int language, const QStringList& captionedByCode);

// Shows each window in turn, lets look see it while it is shown and closes it again. With pictures and
// CV_SCREENSHOT_DIR set, each window is saved there first (suffix "<n>_<language>").
void ForEachShownWindow(const Windows& windows, const std::function<void(QWidget*)>& look,
                        bool pictures = false);

// With CV_SCREENSHOT_DIR set, saves the window there as "<object name>_<suffix>.png" and each further
// page of its tabs as "<object name>_<suffix>_<page>.png".
void SavePictures(QWidget* window, const QString& suffix);

} // namespace cv::test
