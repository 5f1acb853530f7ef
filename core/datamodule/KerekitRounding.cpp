// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/datamodule/KerekitRounding.h"

#include <QString>

#include <cmath>

namespace cv {

namespace {

// A decimal number: its digits (no leading sign) and how many of them stand after the point.
struct Decimal {
    bool negative = false;
    QString digits;
    int scale = 0;
};

Decimal parse(double amount) {
    Decimal d;
    QString text = QString::number(amount, 'g', 17);
    if (text.startsWith(QLatin1Char('-'))) {
        d.negative = true;
        text.remove(0, 1);
    }
    int exponent = 0;
    const int e = int(text.indexOf(QLatin1Char('e')));
    if (e >= 0) {
        exponent = text.mid(e + 1).toInt();
        text.truncate(e);
    }
    const int point = int(text.indexOf(QLatin1Char('.')));
    if (point >= 0) {
        d.scale = int(text.size()) - point - 1;
        text.remove(point, 1);
    }
    d.digits = text;
    d.scale -= exponent;
    if (d.scale < 0) {
        d.digits += QString(-d.scale, QLatin1Char('0'));
        d.scale = 0;
    }
    return d;
}

// Rounds half away from zero to `decimals` places (negative: to tens, hundreds, ...).
void roundTo(Decimal& d, int decimals) {
    const int drop = d.scale - decimals;
    if (drop <= 0)
        return;
    if (drop > d.digits.size())
        d.digits = QString(drop - int(d.digits.size()), QLatin1Char('0')) + d.digits;
    const bool up = d.digits.at(d.digits.size() - drop) >= QLatin1Char('5');
    QString kept = d.digits.left(d.digits.size() - drop);
    if (up) {
        int i = int(kept.size()) - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i >= 0)
            kept[i] = QChar(kept.at(i).unicode() + 1);
        else
            kept.prepend(QLatin1Char('1'));
    }
    if (decimals < 0) {
        kept += QString(-decimals, QLatin1Char('0'));
        d.scale = 0;
    } else {
        d.scale = decimals;
    }
    d.digits = kept.isEmpty() ? QStringLiteral("0") : kept;
}

double toDouble(const Decimal& d) {
    QString text = d.digits;
    if (d.scale > 0) {
        if (text.size() <= d.scale)
            text = QString(d.scale - int(text.size()) + 1, QLatin1Char('0')) + text;
        text.insert(text.size() - d.scale, QLatin1Char('.'));
    }
    const double value = text.toDouble();
    return d.negative ? -value : value;
}

} // namespace

double RoundLikeKerekit(int decimals, double amount) {
    if (!std::isfinite(amount))
        return amount;
    Decimal d = parse(amount);
    roundTo(d, 6);
    roundTo(d, decimals);
    const double result = toDouble(d);
    return result == 0 ? 0.0 : result;
}

} // namespace cv
