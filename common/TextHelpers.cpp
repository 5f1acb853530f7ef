// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/TextHelpers.h"

#include "common/Messages.h"
#include "common/Translation.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace cv {

namespace {

// The workstation's number format; group separators are not accepted, as in the original routines.
QLocale workstationLocale() {
    QLocale l;
    // On a workstation with the decimal point, "1,234" is refused with this option instead of
    // being read as 1234.
    l.setNumberOptions(l.numberOptions() | QLocale::RejectGroupSeparator);
    return l;
}

// Finite numbers only: the locale's reading also takes "nan" and "inf".
bool toDouble(const QLocale& locale, const QString& text, double& value) {
    bool ok = false;
    value = locale.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(value);
}

// Any separator other than the comma gives the C locale.
QLocale localeWithSeparator(QChar separator) {
    // Hungarian uses the comma, the C locale the point.
    QLocale l = separator == QLatin1Char(',') ? QLocale(QLocale::Hungarian, QLocale::Hungary) : QLocale::c();
    l.setNumberOptions(l.numberOptions() | QLocale::RejectGroupSeparator);
    return l;
}

} // namespace

int StrToIntOrDefault(const QString& text, int defaultValue) {
    bool ok = false;
    // Surrounding blanks are dropped, so " 12 " gives 12. An empty text, "12a" and a number
    // outside the int range all give the default.
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : defaultValue;
}

int StrToIntOrZero(const QString& text) {
    return StrToIntOrDefault(text, 0);
}

bool IsCanonicalIntegerText(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    // The number is written back and compared with the untrimmed text, so " 12", "007" and "-0"
    // are refused although they convert.
    return ok && QString::number(v) == text;
}

bool TryParseInteger(const QString& text, int& number) {
    // Cleared first: after a refusal the caller finds 0 here, not the value it passed in.
    number = 0;
    if (!IsCanonicalIntegerText(text))
        return false;
    number = text.toInt();
    return true;
}

bool IsIntegerText(const QString& text) {
    int n;
    return TryParseInteger(text, n);
}

bool CanParseFloat(const QString& text) {
    double v;
    // The separator is not replaced here: with a decimal comma "1,5" is accepted and "1.5" is not.
    return toDouble(workstationLocale(), text, v);
}

bool TryParseFloat(const QString& text, double& number) {
    number = 0;
    double v;
    if (!toDouble(workstationLocale(), text, v))
        return false;
    number = v;
    return true;
}

bool IsFloatText(const QString& text) {
    double v;
    return TryParseFloat(text, v);
}

double TextToFloatWithDefault(const QString& text, double defaultValue) {
    const QLocale l = workstationLocale();
    // With a decimal comma "2.5" becomes "2,5" and reads as 2.5, while "1.234,5" becomes "1,234,5"
    // and gives the default. With any other separator the text is read unchanged.
    const QString sep = l.decimalPoint();
    QString t = text;
    if (sep == QLatin1String("."))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    else if (sep == QLatin1String(","))
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    double v;
    return toDouble(l, t, v) ? v : defaultValue;
}

double TextToFloatDef(const QString& text) {
    return TextToFloatWithDefault(text, 0);
}

double ParseFloatLenient(const QString& text) {
    double v;
    // Both attempts replace every separator, so "3.5" and "3,5" give 3.5, but "1.234,5" has two
    // separators in either form and ends as 0.
    QString withComma = text;
    withComma.replace(QLatin1Char('.'), QLatin1Char(','));
    if (toDouble(localeWithSeparator(QLatin1Char(',')), withComma, v))
        return v;
    QString withPoint = text;
    withPoint.replace(QLatin1Char(','), QLatin1Char('.'));
    if (toDouble(localeWithSeparator(QLatin1Char('.')), withPoint, v))
        return v;
    return 0;
}

double VariantToFloat(const QVariant& value) {
    if (value.isNull())
        return 0;
    const int type = value.metaType().id();
    // Text takes the lenient way because QVariant's own conversion knows only the decimal point
    // and would fail on "12,5".
    if (type == QMetaType::QString || type == QMetaType::QByteArray)
        return ParseFloatLenient(value.toString());
    bool ok = false;
    const double v = value.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

QString CopyAfterChar(const QString& text, QChar c) {
    // Cuts at the first match: "a=b=c" with '=' gives "b=c". Without a match the whole text comes
    // back, whereas CopyBeforeChar then gives an empty one.
    const int at = text.indexOf(c);
    return at < 0 ? text : text.mid(at + 1);
}

QString CopyBeforeChar(const QString& text, QChar c) {
    const int at = text.indexOf(c);
    return at < 0 ? QString() : text.left(at);
}

int LastPos(const QString& part, const QString& text) {
    // Positions count from 1 and 0 means not found: "b" in "abcb" gives 4. An empty part is
    // stopped here, as lastIndexOf would report a match for it.
    if (part.isEmpty() || part.size() > text.size())
        return 0;
    return text.lastIndexOf(part) + 1;
}

bool NotEndsWith(const QString& suffix, const QString& text) {
    return !text.endsWith(suffix);
}

QString GetTrailingDigitOrOne(const QString& text) {
    // Only the last character counts, and only 0 to 9: "Ar12" gives "2", "Ar" and an empty text
    // give "1".
    if (!text.isEmpty() && text.back() >= QLatin1Char('0') && text.back() <= QLatin1Char('9'))
        return QString(text.back());
    return QStringLiteral("1");
}

bool IsValidFileName(const QString& name) {
    // Both slashes are in the set, so a name with a folder in front is refused as well.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (forbidden.contains(c))
            return false;
    return true;
}

QString WrapLongText(const QString& text) {
    constexpr int kWidth = 78;
    auto isBreak = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('-');
    };
    QString result;
    QString line;
    int lastBreak = 0; // cut position after the last break character of the line, 0 when none
    for (const QChar c : text) {
        line += c;
        if (isBreak(c))
            lastBreak = line.size();
        if (line.size() == kWidth) {
            // The break character stays on the upper line. If the last one is the 70th character,
            // 70 characters go out and the other 8 start the next line; a line without one is cut
            // at 78, inside the word.
            const int cut = lastBreak > 0 ? lastBreak : kWidth;
            result += line.left(cut);
            result += QChar(10);
            result += QChar(13);
            line = line.mid(cut);
            lastBreak = 0;
            for (int i = 0; i < line.size(); ++i)
                if (isBreak(line[i]))
                    lastBreak = i + 1;
        }
    }
    return result + line;
}

QString FormatSystemTime() {
    const QTime t = QDateTime::currentDateTimeUtc().time();
    // Five milliseconds past 9:05:07 reads "9:5:7.5", so the result suits neither sorting nor
    // fixed-width parsing.
    return QStringLiteral("%1:%2:%3.%4").arg(t.hour()).arg(t.minute()).arg(t.second()).arg(t.msec());
}

QString FormatWithMessage(const QString& fieldCaption) {
    return Msg::MSG_HIANYZO_MEZO.format(fieldCaption);
}

QVariant CoalesceVariant(const QVariant& a, const QVariant& b) {
    // Only null is replaced; an empty text that is not null stays.
    return a.isNull() ? b : a;
}

namespace {
QString g_marginPrompts[3];
// Same order as MarginPrompt, whose value indexes g_marginPrompts; a new prompt needs its place in
// both arrays and in the loop below.
const char* const kMarginPromptKeys[3] = {"msgHKTermek", "msgHKRBizonylat", "msgHKBSzamla"};
} // namespace

void LoadMarginPromptTexts() {
    for (int i = 0; i < 3; ++i) {
        // The look-up gives an empty text while there is no connection, so a prompt left empty is
        // tried again at the next call.
        if (g_marginPrompts[i].isEmpty())
            g_marginPrompts[i] =
                GetMessageTextInColumn(QString::fromLatin1(kMarginPromptKeys[i]), QStringLiteral("LAN1"));
    }
}

QString MarginPromptText(MarginPrompt prompt) {
    // Empty until LoadMarginPromptTexts has found the prompt.
    return g_marginPrompts[int(prompt)];
}

} // namespace cv
