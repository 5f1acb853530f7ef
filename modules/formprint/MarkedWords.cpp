// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/formprint/MarkedWords.h"

#include "modules/formprint/FormprintTexts.h"
#include "platform/Errors.h"

#include <cmath>

namespace formprint {

namespace {

constexpr QChar kMarker = QLatin1Char('#');

const char* const kUnits[] = {"nulla", "egy", "kettő", "három", "négy",
                              "öt",    "hat", "hét",   "nyolc", "kilenc"};
const char* const kTens[] = {"",      "tizen",  "huszon", "harminc",  "negyven",
                             "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};

QString marked(const char* word) {
    return kMarker + QString::fromUtf8(word) + kMarker;
}

QString unitWord(QChar digit) {
    return marked(kUnits[digit.digitValue()]);
}

} // namespace

QString HundredsToMarkedWords(const QString& digits) {
    const int n = int(digits.size());
    if (n < 1 || n > 3)
        return {};
    QString result = unitWord(digits[n - 1]);
    if (n >= 2) {
        const int tensDigit = digits[n - 2].digitValue();
        const int lastTwo = tensDigit * 10 + digits[n - 1].digitValue();
        if (lastTwo % 10 == 0) {
            result = lastTwo == 10   ? marked("tíz")
                     : lastTwo == 20 ? marked("húsz")
                     : lastTwo == 0  ? QString()
                                     : marked(kTens[tensDigit]);
        } else {
            result = (tensDigit == 0 ? QString(kMarker) : marked(kTens[tensDigit])) + result;
        }
    }
    if (n == 3 && digits[0] != QLatin1Char('0'))
        result = unitWord(digits[0]) + marked("száz") + result;
    return result;
}

QChar NextUnmarkedChar(const QString& text, int position) {
    for (int i = position + 1; i < text.size(); ++i)
        if (text[i] != kMarker)
            return text[i];
    return QChar();
}

QString AmountToMarkedWords(int width, int line, double amount) {
    const double value = std::fabs(amount);
    if (!std::isfinite(value) || value >= 1e12)
        throw cv::ECorvantis(
            Message(QStringLiteral("MSG_NYOMTATVANY_OSSZEG_TUL_NAGY"), {QString::number(amount, 'f', 2)}));
    // Rounded to cents first, so that 12.999 is thirteen and not twelve and a hundred cents.
    const auto cents = static_cast<qint64>(std::nearbyint(value * 100.0));
    const qint64 whole = cents / 100;
    const int fraction = int(cents % 100);

    QString text;
    if (whole == 0 && fraction == 0) {
        text = QStringLiteral("nulla");
    } else {
        const auto group = [](qint64 v) { return HundredsToMarkedWords(QString::number(v)); };
        const qint64 units = whole % 1000, thousands = (whole / 1000) % 1000;
        const qint64 millions = (whole / 1000000) % 1000, billions = (whole / 1000000000) % 1000;
        if (billions > 0)
            text += group(billions) + QStringLiteral("# #milliárd# #");
        if (millions > 0)
            text += group(millions) + marked("millió");
        if (thousands > 0) {
            if (millions > 0)
                text += QLatin1Char('-');
            text += group(thousands) + marked("ezer");
        }
        if (units > 0) {
            if (thousands > 0 || millions > 0)
                text += QLatin1Char('-');
            text += group(units);
        }
        if (fraction > 0)
            text += QLatin1Char('/') + QString::number(fraction);
    }
    while (text.startsWith(kMarker))
        text.remove(0, 1);
    if (!text.isEmpty() && text[0] >= QLatin1Char('a') && text[0] <= QLatin1Char('z'))
        text[0] = text[0].toUpper();

    if (width <= 0)
        return text.remove(kMarker);
    if (line < 0)
        return {};
    QString rest = text, produced;
    for (int n = 0; n <= line; ++n) {
        QString l;
        int cut = 0;
        int atBreak = int(rest.size());
        bool hyphen = false;
        int i = 0;
        for (; i < rest.size() && l.size() < width; ++i) {
            const QChar c = rest[i];
            if (c == kMarker) {
                cut = i;
                atBreak = int(l.size());
                const QChar next = NextUnmarkedChar(rest, i);
                hyphen = !(l.endsWith(QLatin1Char('-')) || l.endsWith(QLatin1Char(' ')) ||
                           i == rest.size() - 1 || next == QLatin1Char('-') || next == QLatin1Char(' '));
            } else {
                l += c;
            }
        }
        if (i < rest.size()) {
            l.truncate(atBreak);
            if (hyphen)
                l += QLatin1Char('-');
            rest.remove(0, cut);
        } else {
            // The whole rest went onto this line: nothing is left for the next.
            rest.clear();
        }
        produced = l;
    }
    while (produced.startsWith(QLatin1Char(' ')))
        produced.remove(0, 1);
    return produced;
}

} // namespace formprint
