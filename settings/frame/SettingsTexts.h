// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts the settings window sets from code: its own rows ('D') under the window's name
// "Beallitform", each with its Hungarian default, and the tree's node texts ("TREE_" + page key).
#pragma once

#include "platform/MessageText.h"

#include <QString>

namespace cv {

// The window's name in the language table.
inline const QString kSettingsWindowName = QStringLiteral("Beallitform");

// A text of the window in the current language; its Hungarian default when the row is missing.
QString SettingsText(const QString& key);
// The same in the base language (Hungarian), for the event log.
QString SettingsBaseText(const QString& key);
// A text of the window as a message to show, keeping its key.
MessageText SettingsMessage(const QString& key);
// The Hungarian default of a text; empty for a key the window does not have.
QString SettingsDefaultText(const QString& key);

} // namespace cv
