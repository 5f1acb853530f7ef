// SPDX-License-Identifier: LicenseRef-Corvantis
// Conversions that never raise: numbers typed by users (with a comma or a point), text cutting,
// file-name checks and the time of day as text.
#pragma once

#include <QString>
#include <QVariant>

namespace cv {

int StrToIntOrDefault(const QString& text, int defaultValue);
int StrToIntOrZero(const QString& text);
bool IsCanonicalIntegerText(const QString& text);
bool TryParseInteger(const QString& text, int& number);
bool IsIntegerText(const QString& text);

// With the workstation's decimal separator (QLocale()).
bool CanParseFloat(const QString& text);
bool TryParseFloat(const QString& text, double& number);
bool IsFloatText(const QString& text);
// Either separator is read as the workstation's one.
double TextToFloatWithDefault(const QString& text, double defaultValue);
double TextToFloatDef(const QString& text);
// Tries the comma, then the point; 0 when neither works.
double ParseFloatLenient(const QString& text);
// A number read from the server or a dataset: text (a numeric column) through ParseFloatLenient, a
// number as it is; 0 for NULL, "NaN" and the infinities, which no amount may carry.
double VariantToFloat(const QVariant& value);

QString CopyAfterChar(const QString& text, QChar c);
QString CopyBeforeChar(const QString& text, QChar c);
int LastPos(const QString& part, const QString& text);
bool NotEndsWith(const QString& suffix, const QString& text);
QString GetTrailingDigitOrOne(const QString& text);
bool IsValidFileName(const QString& name);
// Lines of at most 78 characters, broken after a space, comma or hyphen where the line has one.
QString WrapLongText(const QString& text);
// The current UTC time of day as h:m:s.ms without leading zeros.
QString FormatSystemTime();
QString FormatWithMessage(const QString& fieldCaption);
QVariant CoalesceVariant(const QVariant& a, const QVariant& b);

// The prompts of the margin price update after a purchase-price change (msgHKTermek, msgHKRBizonylat,
// msgHKBSzamla), looked up once in the Hungarian column of the translation table; a prompt already
// found is not looked up again.
void LoadMarginPromptTexts();
enum class MarginPrompt { Product, StockDocument, IncomingInvoice };
QString MarginPromptText(MarginPrompt prompt);

} // namespace cv
