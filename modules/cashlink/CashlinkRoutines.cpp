// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/cashlink/CashlinkRoutines.h"

#include "common/AmountWords.h"
#include "common/Amounts.h"
#include "modules/cashlink/TKonfig.h"

#include <QRegularExpression>

#include <cmath>

namespace cashlink {

// Converts names, codes, dates and amounts into the forms a petty-cash recording uses, with
// results handed back by value. Apart from its arguments, SettingKey also reads Konfig, which
// decides whether a key passes through StripAccents. Amounts are rounded to whole units by
// cv::RoundHalfAwayFromZero before remainders or digits are taken from them. BreakDownByVat fills
// three fixed slots and falls back to a single slot without a code when the groups do not fit.
// CashAmountToWords picks one of two word builders, and both work on the absolute value.
QString StripAccents(const QString& text) {
    static const QString from = QStringLiteral("ÁÉÍÓÖŐÜŰáéíóöőüű");
    static const QString to = QStringLiteral("AEIOOOUUaeiooouu");
    QString out = text;
    for (QChar& c : out)
        if (const qsizetype i = from.indexOf(c); i >= 0)
            c = to.at(i);
    return out;
}

QString SettingKey(const QString& key) {
    return Konfig().BelsoKomp ? key : StripAccents(key);
}

double RoundToDecimals(double value, int decimals) {
    // Zero and negative counts both mean whole units; a negative count does not round to tens or
    // hundreds.
    if (decimals <= 0)
        return double(cv::RoundHalfAwayFromZero(value));
    // With 2 decimals the scale is 100, so 2.346 becomes 234.6, is rounded to 235 and comes back
    // as 2.35.
    const long double scale = std::pow(10.0L, decimals);
    return double(cv::RoundHalfAwayFromZero(static_cast<long double>(value) * scale) / scale);
}

QString NormalizeCurrencyCode(const QString& code, const QString& alternative) {
    // Trimming and upper-casing come first, so " huf " and "Ft." are both recognised and replaced
    // by the alternative.
    const QString upper = code.trimmed().toUpper();
    if (upper == QLatin1String("HUF") || upper.startsWith(QLatin1String("FT")))
        return alternative.toUpper();
    return upper;
}

double RoundCashAmount(bool roundingCurrency, const QDate& date, double amount) {
    if (!roundingCurrency || !date.isValid() || date < QDate(2008, 3, 1))
        return amount;
    // Rounding runs in two steps, which decides values near the middle: 1232.4 becomes 1232 and
    // then 1230, while 1232.5 becomes 1233 and then 1235.
    const qint64 whole = cv::RoundHalfAwayFromZero(amount);
    // The sign is set aside because % keeps the sign of its left operand: -13 % 5 is -3, which
    // would pass the "at most 2" test. With magnitude 13 the remainder is 3, giving 15 and finally
    // -15.
    const qint64 sign = whole < 0 ? -1 : 1;
    const qint64 magnitude = whole * sign;
    const qint64 remainder = magnitude % 5;
    const qint64 rounded = remainder <= 2 ? magnitude - remainder : magnitude + (5 - remainder);
    return double(rounded * sign);
}

QString FormatCashDocumentNumber(bool separateSeries, bool receipt, const QString& prefixCharacter,
                                 const QString& currencyPrefix, qint64 serial) {
    QString number;
    if (separateSeries)
        number = receipt ? QStringLiteral("B") : QStringLiteral("K");
    return number + prefixCharacter + currencyPrefix + cv::PadIntWithZeros(serial, 6);
}

VatItems BreakDownByVat(const QList<VatGroup>& groups, double amount, double retention) {
    VatItems items;
    // Without any groups this stays the only item, with no VAT code.
    items.amount[0] = amount;
    // VatItems has three slots, so a longer list must not reach the loop below, which indexes the
    // slots by group number.
    const bool unusable = groups.size() > 3;
    if (!unusable && !groups.isEmpty()) {
        items.amount[0] = retention != 0 ? amount : groups[0].gross;
        // A code is stored only beside a non-zero amount, so an empty slot carries no code.
        if (items.amount[0] != 0)
            items.vatCode[0] = groups[0].vatCode;
        for (int i = 1; i < groups.size(); ++i) {
            items.amount[i] = groups[i].gross;
            if (items.amount[i] != 0)
                items.vatCode[i] = groups[i].vatCode;
        }
    }
    // Moves amount and code together and empties the source, so no item is counted twice.
    auto move = [&items](int from, int to) {
        items.amount[to] = items.amount[from];
        items.vatCode[to] = items.vatCode[from];
        items.amount[from] = 0;
        items.vatCode[from].clear();
    };
    // The order matters for a lone third item: it goes from slot 2 to slot 1 here, and the next
    // step can then take it to slot 0.
    if (items.amount[1] == 0)
        move(2, 1);
    if (items.amount[0] == 0)
        move(1, 0);
    // Compares each pair of slots and skips zeros, since an empty slot has no sign to conflict
    // with.
    bool mixed = false;
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
            if (items.amount[i] != 0 && items.amount[j] != 0 &&
                (items.amount[i] < 0) != (items.amount[j] < 0))
                mixed = true;
    if (mixed || unusable) {
        // Starts again from an empty VatItems so that no code or amount of the groups survives;
        // the single amount keeps its sign here.
        items = VatItems{};
        items.amount[0] = amount;
        return items;
    }
    for (double& a : items.amount)
        a = std::fabs(a);
    return items;
}

QString MovementLetters(const QString& list) {
    // The pattern is anchored at both ends, so "'KE'" or an unquoted K fails, and one failing part
    // empties the whole result. "'K', 'E'" gives "K,E".
    static const QRegularExpression item(QStringLiteral("^\\s*'([A-Za-z])'\\s*$"));
    QStringList letters;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            return QString();
        letters << m.captured(1);
    }
    return letters.join(QLatin1Char(','));
}

QString CashAmountToWords(const QString& language, double amount) {
    return language.compare(QLatin1String("LAN2"), Qt::CaseInsensitive) == 0
               ? CashAmountToEnglishWords(amount)
               : CashAmountToHungarianWords(amount);
}

QString CashAmountToHungarianWords(double amount) {
    // Zero needs its own word because each part below is skipped when it is zero.
    if (amount == 0)
        return QStringLiteral("nulla");
    const double value = std::fabs(amount);
    const qint64 whole = qint64(std::floor(value));
    const qint64 hundredths = cv::RoundHalfAwayFromZero((value - double(whole)) * 100.0);
    // Splits the whole part into groups of three digits, with billions taking all that is left:
    // 1234567 gives 0 billions, 1 million, 234 thousands and 567 units.
    const qint64 billions = whole / 1000000000;
    const qint64 millions = whole / 1000000 % 1000;
    const qint64 thousands = whole / 1000 % 1000;
    const qint64 units = whole % 1000;
    auto words = [](qint64 n) { return cv::ThreeDigitsToHungarianWords(QString::number(n)); };
    QString text;
    if (billions)
        text += words(billions) + QStringLiteral(" milliárd ");
    if (millions)
        text += words(millions) + QStringLiteral("millió");
    if (thousands)
        text += (millions ? QStringLiteral("-") : QString()) + words(thousands) + QStringLiteral("ezer");
    if (units)
        text += (millions || thousands ? QStringLiteral("-") : QString()) + words(units);
    if (hundredths)
        text += QStringLiteral("/") + QString::number(hundredths);
    // An amount below 1 such as 0.5 gives "/50", which has no letter to capitalise.
    if (!text.isEmpty() && text.at(0).unicode() < 128 && text.at(0).isLetter())
        text[0] = text.at(0).toUpper();
    return text;
}

QString CashAmountToEnglishWords(double amount) {
    const double value = std::fabs(amount);
    const qint64 whole = qint64(std::floor(value));
    // The fraction is counted in thousandths, so 0.25 adds "250/1000".
    const qint64 thousandths = cv::RoundHalfAwayFromZero((value - double(whole)) * 1000.0);
    QString text;
    if (whole > 0)
        text = cv::NumberToEnglishWords(quint64(whole));
    if (thousandths > 0)
        text += QString::number(thousandths) + QStringLiteral("/1000");
    return text;
}

} // namespace cashlink
