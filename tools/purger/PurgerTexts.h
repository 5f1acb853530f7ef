// SPDX-License-Identifier: LicenseRef-Corvantis
// The removal program's own message table in Hungarian, English and German, chosen by -L: LAN1 and
// LAN4 to LAN6 read Hungarian, LAN2 English, LAN3 German. A key the table does not hold is its own
// text.
#pragma once

#include <QString>

namespace cv::purger {

// The language number of the first valid -L switch (its third character, 1 to 6); 1 without one.
int LanguageOf(const QStringList& arguments);
QString LookupText(const QString& key, int language);

} // namespace cv::purger
