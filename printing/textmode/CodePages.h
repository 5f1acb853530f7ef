// SPDX-License-Identifier: LicenseRef-Corvantis
// The code pages at the printer edge. Texts are Unicode inside the program; text-mode printing works
// on the bytes of the Central European Windows code page (1250), which the line printer's letter
// tables turn into the printer's own code page, and the page view turns printer bytes back into
// letters.
#pragma once

#include <QByteArray>
#include <QString>

namespace cv {

// The text in code page 1250; a character that page does not hold becomes "?".
QByteArray ToWindowsText(const QString& text);
QString FromWindowsText(const QByteArray& bytes);
// The text in ISO-8859-2 for XML files; a character that page does not hold becomes a numeric
// character reference ("&#8364;").
QByteArray ToLatin2WithCharacterReferences(const QString& text);

// The letter of one byte of an OEM code page (437 or 852), as a printer of that page prints it.
QChar Cp437Char(uchar byte);
QChar Cp852Char(uchar byte);

} // namespace cv
