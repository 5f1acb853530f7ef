// SPDX-License-Identifier: LicenseRef-Corvantis
// EAN-13 and EAN-8 barcodes drawn by the program itself: a code of 12 (7) digits gets its check digit,
// one of 13 (8) digits must carry the right one; anything else is refused with a message that names
// the code. The bars are the 95 (67) modules of the symbol, drawn as a picture of a given size.
#pragma once

#include <QImage>
#include <QString>

namespace cv {

enum class EanKind { Ean13, Ean8 };

// "EAN 13" or "EAN 8".
QString EanKindName(EanKind kind);
// The check digit of the data digits (weights 3 and 1 from the right).
int EanCheckDigit(const QString& dataDigits);

struct EanCode {
    QString digits; // the whole code, check digit included; empty when refused
    QString error;  // why the code is refused, in the user's language
    bool ok() const { return error.isEmpty(); }
};
// The code with its check digit, or the reason it cannot be printed as that kind.
EanCode CompleteEanCode(const QString& code, EanKind kind);

// The modules of the symbol, '1' a bar and '0' a space, guards included (95 for EAN-13, 67 for
// EAN-8); empty for digits that are not a complete code of the kind.
QString EanModules(const QString& digits, EanKind kind);

// The bars on a white picture of the size (millimetres at the resolution), with a quiet zone of
// one module either side; a null picture for an empty module list.
QImage EanImage(const QString& modules, double widthMm, double heightMm, int dotsPerInch = 300);

} // namespace cv
