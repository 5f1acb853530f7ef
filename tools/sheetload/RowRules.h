// SPDX-License-Identifier: LicenseRef-Corvantis
// The conversions every import mode shares: the truth of a sheet text, rounding half away from zero,
// numbers with a decimal comma or point, dates "yyyy-mm-dd" or "yyyy.mm.dd." with an optional time,
// and the text a value takes in the import's bulk load.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace cv::sheetload {

// True exactly for "1", "I" and "Y" (upper case only).
bool IgazErtek(const QString& text);
// Rounds half away from zero to the decimals (0.125 to 2 decimals gives 0.13, -2.5 to 0 gives -3).
double Kerekit(int decimals, double value);
// A number written with a decimal point or comma, blanks around it dropped; nothing for the empty
// text, a text that is no number, and numbers too large to store.
std::optional<double> SheetNumber(const QString& text);
// A whole number (a decimal part refuses it), within the range of the column's integers.
std::optional<qint64> SheetInteger(const QString& text, qint64 lowest, qint64 highest);
// "yyyy-mm-dd", "yyyy.mm.dd." or "yyyy.mm.dd", each with an optional " hh:mm" or " hh:mm:ss".
std::optional<QDateTime> SheetDate(const QString& text);

// The text of a value in a bulk load: "\N" for none, backslash, tab and line breaks escaped.
QByteArray CopyText(const std::optional<QString>& value);
// The same appended to `out`.
void AppendCopyText(QByteArray& out, const std::optional<QString>& value);
// The text of a number as the server reads it back exactly.
QString NumberValue(double value);
QString DateTimeValue(const QDateTime& value);

} // namespace cv::sheetload
