// SPDX-License-Identifier: LicenseRef-Corvantis
#include "platform/TextFormat.h"

namespace cv {

// Copies the format character by character and, at a '%', parses an optional minus, width and
// precision before the type letter. The type decides how the next argument becomes text, which is
// then padded to the width. What does not parse as a placeholder stays in the output as it stands.
QString FormatText(const QString& format, const QVariantList& args) {
    QString out;
    out.reserve(format.size() + 32);
    int next = 0;
    const int n = format.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= n) {
            out += c;
            continue;
        }
        if (format.at(i + 1) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[-][width][.precision]type
        int j = i + 1;
        bool left = false;
        if (j < n && format.at(j) == QLatin1Char('-')) {
            left = true;
            ++j;
        }
        int width = 0;
        while (j < n && format.at(j).isDigit())
            width = width * 10 + format.at(j++).digitValue();
        // -1 marks a precision that was not written and gives two decimals below, while "%.f"
        // gives 0 and so no decimals.
        int precision = -1;
        if (j < n && format.at(j) == QLatin1Char('.')) {
            precision = 0;
            ++j;
            while (j < n && format.at(j).isDigit())
                precision = precision * 10 + format.at(j++).digitValue();
        }
        if (j >= n) {
            out += format.mid(i);
            break;
        }
        const QChar type = format.at(j).toLower();
        if (type != QLatin1Char('s') && type != QLatin1Char('d') && type != QLatin1Char('f') &&
            type != QLatin1Char('n') && type != QLatin1Char('u')) {
            // Only the '%' is copied and no argument is used up; the scan goes on right behind it,
            // so "5% off" comes out whole.
            out += c;
            continue;
        }
        QString piece;
        if (next < args.size()) {
            const QVariant& v = args.at(next);
            if (type == QLatin1Char('f') || type == QLatin1Char('n'))
                piece = QString::number(v.toDouble(), 'f', precision < 0 ? 2 : precision);
            else if (type == QLatin1Char('d') || type == QLatin1Char('u'))
                piece = QString::number(v.toLongLong());
            else
                piece = v.toString();
        }
        ++next;
        // The width is a minimum: "%3d" turns 7 into two spaces and "7", but leaves 1234 uncut.
        if (piece.size() < width)
            piece = left ? piece.leftJustified(width) : piece.rightJustified(width);
        out += piece;
        i = j;
    }
    return out;
}

} // namespace cv
