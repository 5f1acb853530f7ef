// SPDX-License-Identifier: LicenseRef-Corvantis
// The language state of the program: the user's interface language and the installation's default
// language, as codes "LAN1" (Hungarian) to "LAN6".
#pragma once

#include <QString>

namespace cv {

QString CurrentLanguage();
QString BaseLanguage();
// Sets CurrentLanguage together with its number and suffix.
void SetCurrentLanguage(const QString& code);
void SetBaseLanguage(const QString& code);
// 1 to 6, the number of CurrentLanguage; the suffix is that number as text.
int CurrentLanguageNumber();
QString CurrentLanguageSuffix();

// The code's last character minus 1 ("LAN3" gives 2); 0 when it is not a digit.
int GetLanguageIndex(const QString& code);
int GetCurrentLanguageIndex();
QString MakeLanguageCode(int index);

} // namespace cv
