// SPDX-License-Identifier: LicenseRef-Corvantis
// Qt's own texts (the buttons and labels of its file and message dialogs) in the program's language:
// Qt speaks Hungarian or German only with its translator for qtbase, from Qt's translations folder.
#pragma once

#include <QString>

namespace cv {

// Installs the qtbase translator of the language (LAN1 Hungarian, LAN2 English, LAN3 German) in the
// application, in place of one installed before; English needs none. False when Qt has no
// translation of the language.
bool InstallQtTranslator(const QString& language);

} // namespace cv
