// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/currency/DateFormats.h"

namespace cv {

// Supplies the separators and builds the date patterns from them; callers address both lists by
// index, so their order must stay.
const QStringList& DateSeparators() {
    static const QStringList separators = {QStringLiteral("."), QStringLiteral("-"), QStringLiteral("/"),
                                           QStringLiteral(":")};
    return separators;
}

QStringList DateFormatEntries(const QString& s, const DateFormatParts& parts) {
    const QString& y = parts.year;
    const QString &m2 = parts.month2, &m1 = parts.month1;
    const QString &d2 = parts.day2, &d1 = parts.day1;
    auto join = [&s](const QString& a, const QString& b, const QString& c) { return a + s + b + s + c; };
    // With "." the first entry is "éééé. hh. nn." and the second "éééé.hh.nn". A new pattern
    // belongs at the end, or stored indexes would point to other formats.
    return {
        y + s + QLatin1Char(' ') + m2 + s + QLatin1Char(' ') + d2 + s,
        join(y, m2, d2),
        join(d2, m2, y),
        join(m2, d2, y),
        join(y, m1, d2),
        join(d2, m1, y),
        join(m1, d2, y),
        join(y, m2, d1),
        join(d1, m2, y),
        join(m2, d1, y),
        join(y, m1, d1),
        join(d1, m1, y),
        join(m1, d1, y),
    };
}

} // namespace cv
