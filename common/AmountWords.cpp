// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/AmountWords.h"

#include "common/Messages.h"
#include "platform/Errors.h"

#include <cmath>

namespace cv {

namespace {

// Turns amounts into words from the tables below. AmountToWords checks the range and picks the
// language. Hungarian splits the whole part into groups of three digits and joins the words of
// each, while English and German share one recursion, groupedWords, and differ in their group
// names and in the words below 100. All three take the cents from the fraction through cents() and
// append them with withCents(). The tables are indexed by the digit or number itself, so the order
// of their entries matters.
const char* const kHuOnes[] = {"nulla", "egy", "kettő", "három", "négy",
                               "öt",    "hat", "hét",   "nyolc", "kilenc"};
// Entries 1 and 2 are the forms used before a ones digit (tizenegy, huszonegy);
// ThreeDigitsToHungarianWords replaces them for a round 10 or 20.
const char* const kHuTens[] = {"",      "tizen",  "huszon", "harminc",  "negyven",
                               "ötven", "hatvan", "hetven", "nyolcvan", "kilencven"};

const char* const kEnSmall[] = {"Zero",    "One",     "Two",       "Three",     "Four",
                                "Five",    "Six",     "Seven",     "Eight",     "Nine",
                                "Ten",     "Eleven",  "Twelve",    "Thirteen",  "Fourteen",
                                "Fifteen", "Sixteen", "Seventeen", "Eightteen", "Nineteen"};
// The tens written as words of their own; 60, 70 and 90 are the digit's word + "ty".
const char* const kEnTens[] = {nullptr, nullptr, "Twenty", "Thirty", "Forty",
                               "Fifty", nullptr, nullptr,  "Eighty", nullptr};

// Entry 0 is empty, so NumberToGermanWords(0) gives no text, while the English table has a word
// for zero.
const char* const kDeSmall[] = {"",         "ein",       "zwei",     "drei",     "vier",
                                "fünf",     "sechs",     "sieben",   "acht",     "neun",
                                "zehn",     "elf",       "zwölf",    "dreizehn", "vierzehn",
                                "fünfzehn", "sechszehn", "siebzehn", "achtzehn", "neunzehn"};
const char* const kDeTens[] = {"",        "",         "zwanzig", "dreissig", "vierzig",
                               "fünfzig", "sechszig", "siebzig", "achtzig",  "neunzig"};

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

struct Group {
    quint64 size;
    const char* word; // with a leading space
};

// The shared recursion of the English and German words: groups down to the hundreds, then the
// language's words below 100.
template <typename Below100> QString groupedWords(quint64 n, const Group (&groups)[4], Below100 below100) {
    // The sizes must fall from entry to entry, because the first one that fits is taken. The count
    // of a group goes through the same recursion: 1234 in English gives the words of 1, "
    // Thousand", then those of 234, hence "One Thousand Two Hundred Thirty-Four".
    for (const Group& g : groups) {
        if (n >= g.size) {
            const quint64 rest = n % g.size;
            QString text = groupedWords(n / g.size, groups, below100) + u8(g.word);
            // Without this test a round 1000 would end in the word for zero in English and in a
            // stray space in German.
            if (rest != 0)
                text += QLatin1Char(' ') + groupedWords(rest, groups, below100);
            return text;
        }
    }
    // The smallest group is 100, so n is below 100 here and fits the tables.
    return below100(quint32(n));
}

// The cents of an amount: 0 when there is no fraction, else the fraction times 100, halves to even.
qint64 cents(double fraction) {
    // 0.125 gives 12.5 and so 12 cents.
    return fraction == 0 ? 0 : qint64(std::nearbyint(fraction * 100));
}

QString withCents(QString text, qint64 c) {
    // Zero and negative cents add nothing; 5 cents are written as "/05".
    if (c > 0)
        text += QLatin1Char('/') + PadIntWithZeros(c, 2);
    return text;
}

} // namespace

QString PadIntWithZeros(qint64 n, int width) {
    // Only pads: a number longer than width is kept whole.
    return QString::number(n).rightJustified(width, QLatin1Char('0'));
}

QString ThreeDigitsToHungarianWords(const QString& s) {
    const int n = int(s.size());
    if (n == 0)
        return {};
    auto digit = [&](int i) { return s.at(i).digitValue(); };
    // Built from the right: the ones first, then the tens and hundreds are put in front.
    QString r = u8(kHuOnes[digit(n - 1)]);
    if (n >= 2) {
        const int tens = digit(n - 2);
        r = u8(kHuTens[tens]) + r;
        // A last digit 0 has put "nulla" into the text, so the text is replaced by the round form.
        // "120" goes from "huszonnulla" to "húsz" and ends as "egyszázhúsz"; in "100" the tens
        // entry is empty and only "egyszáz" remains.
        if (digit(n - 1) == 0) {
            if (tens == 1)
                r = u8("tíz");
            else if (tens == 2)
                r = u8("húsz");
            else
                r = u8(kHuTens[tens]);
        }
    }
    if (n == 3 && digit(0) != 0)
        r = u8(kHuOnes[digit(0)]) + u8("száz") + r;
    return r;
}

QString AmountToHungarianWords(double x) {
    // Zero has no group above 0, so the steps below would give it no words.
    if (x == 0)
        return u8("nulla");
    x = std::fabs(x);
    const double whole = std::trunc(x);
    const qint64 w = qint64(whole);
    const qint64 c = cents(x - whole);
    const qint64 u = w % 1000;
    // Each step takes off the groups already found, so the division is exact. 1234567 gives u =
    // 567, t = 234 and m = 1, written "Egymillió-kettőszázharmincnégyezer-ötszázhatvanhét".
    const qint64 t = (w - u) / 1000 % 1000;
    const qint64 m = (w - u - 1000 * t) / 1000000 % 1000;
    // The last remainder would drop anything from 10^12 up; AmountToWords refuses such amounts
    // beforehand.
    const qint64 b = (w - u - 1000 * t - 1000000 * m) / 1000000000 % 1000;
    auto words = [](qint64 group) { return ThreeDigitsToHungarianWords(QString::number(group)); };
    QString text;
    // Set by the millions and thousands only; the word for the milliards brings its own space.
    bool hyphen = false;
    if (b > 0)
        text = words(b) + u8(" milliárd ");
    if (m > 0) {
        text += words(m) + u8("millió");
        hyphen = true;
    }
    if (t > 0) {
        if (hyphen)
            text += QLatin1Char('-');
        text += words(t) + u8("ezer");
        hyphen = true;
    }
    if (u > 0) {
        if (hyphen)
            text += QLatin1Char('-');
        text += words(u);
    }
    text = withCents(text, c);
    // The text is empty when a fraction such as 0.001 rounds to no cents, and then there is no
    // first letter to change.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QString NumberToEnglishWords(quint64 n) {
    static const Group groups[4] = {
        {1000000000u, " Billion"}, {1000000u, " Million"}, {1000u, " Thousand"}, {100u, " Hundred"}};
    return groupedWords(n, groups, [](quint32 v) {
        if (v < 20)
            return u8(kEnSmall[v]);
        const quint32 tens = v / 10, units = v % 10;
        if (kEnTens[tens])
            return units == 0 ? u8(kEnTens[tens])
                              : u8(kEnTens[tens]) + QLatin1Char('-') + u8(kEnSmall[units]);
        // The null entries of kEnTens lead here: 67 gives "Six" + "ty" + "-" + "Seven".
        const QString stem = u8(kEnSmall[tens]) + QStringLiteral("ty");
        return units == 0 ? stem : stem + QLatin1Char('-') + u8(kEnSmall[units]);
    });
}

QString NumberToGermanWords(quint64 n) {
    static const Group groups[4] = {
        {1000000000u, " billion"}, {1000000u, " million"}, {1000u, " tausend"}, {100u, " hundert"}};
    return groupedWords(n, groups, [](quint32 v) {
        if (v < 20)
            return u8(kDeSmall[v]);
        const quint32 tens = v / 10, units = v % 10;
        // German puts the ones before the tens: 21 is "ein" + "und" + "zwanzig".
        return units == 0 ? u8(kDeTens[tens])
                          : u8(kDeSmall[units]) + QStringLiteral("und") + u8(kDeTens[tens]);
    });
}

namespace {

template <typename Words> QString foreignAmount(double x, Words words) {
    const double whole = std::trunc(x);
    const qint64 w = qint64(whole);
    QString text;
    // Below one unit only the cents are written, so 0.5 gives "/50".
    if (w > 0)
        text = words(quint64(w));
    return withCents(text, cents(x - whole));
}

} // namespace

QString AmountToEnglishWords(double x) {
    return foreignAmount(x, NumberToEnglishWords);
}

QString AmountToGermanWords(double x) {
    return foreignAmount(x, NumberToGermanWords);
}

QString AmountToWords(int language, double amount) {
    // A value that is no finite number, or one whose whole part the words do not reach, is refused
    // rather than written as some other number.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e12)
        throw ECorvantis(Msg::MSG_SZOVEGES_OSSZEG_HIBAS.arg(QString::number(amount, 'g', 15)));
    switch (language) {
    case 1:
        return AmountToEnglishWords(amount);
    case 2:
        return AmountToGermanWords(amount);
    default:
        return AmountToHungarianWords(amount);
    }
}

} // namespace cv
