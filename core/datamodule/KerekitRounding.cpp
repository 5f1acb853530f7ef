// SPDX-License-Identifier: LicenseRef-Corvantis
#include "core/datamodule/KerekitRounding.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace cv {

namespace {

// A decimal number: its digits (no leading sign) and how many of them stand after the point. The
// digits live in a buffer of their own, so that rounding the many amounts of a save allocates nothing:
// the widest number a double writes with six decimals has some 330 digits.
struct Decimal {
    bool negative = false;
    char digits[720];
    int length = 0;
    int scale = 0;
};

// The amount as the program sends it to the server: 17 significant digits (printf's %.17g).
void parse(double amount, Decimal& d) {
    char text[64];
    const std::to_chars_result written =
        std::to_chars(text, text + sizeof text, amount, std::chars_format::general, 17);
    const char* at = text;
    const char* end = written.ptr;
    if (at < end && *at == '-') {
        d.negative = true;
        ++at;
    }
    int exponent = 0;
    const char* e = static_cast<const char*>(std::memchr(at, 'e', size_t(end - at)));
    if (e) {
        // to_chars writes no terminating zero: the exponent is read within the written text only.
        const char* from = e + 1;
        if (from < end && *from == '+')
            ++from;
        std::from_chars(from, end, exponent);
        end = e;
    }
    bool afterPoint = false;
    for (; at < end; ++at) {
        if (*at == '.') {
            afterPoint = true;
            continue;
        }
        d.digits[d.length++] = *at;
        if (afterPoint)
            ++d.scale;
    }
    d.scale -= exponent;
    if (d.scale < 0) {
        std::memset(d.digits + d.length, '0', size_t(-d.scale));
        d.length += -d.scale;
        d.scale = 0;
    }
}

// Rounds half away from zero to `decimals` places (negative: to tens, hundreds, ...).
void roundTo(Decimal& d, int decimals) {
    const int drop = d.scale - decimals;
    if (drop <= 0)
        return;
    if (drop > d.length) {
        const int pad = drop - d.length;
        std::memmove(d.digits + pad, d.digits, size_t(d.length));
        std::memset(d.digits, '0', size_t(pad));
        d.length += pad;
    }
    const bool up = d.digits[d.length - drop] >= '5';
    int kept = d.length - drop;
    if (up) {
        int i = kept - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            std::memmove(d.digits + 1, d.digits, size_t(kept));
            d.digits[0] = '1';
            ++kept;
        }
    }
    d.length = kept;
    if (decimals < 0) {
        std::memset(d.digits + d.length, '0', size_t(-decimals));
        d.length += -decimals;
        d.scale = 0;
    } else {
        d.scale = decimals;
    }
    if (d.length == 0) {
        d.digits[0] = '0';
        d.length = 1;
    }
}

double toDouble(const Decimal& d) {
    char text[760];
    int n = 0;
    if (d.scale > 0 && d.length <= d.scale) {
        const int zeros = d.scale - d.length + 1;
        std::memset(text, '0', size_t(zeros));
        n = zeros;
    }
    std::memcpy(text + n, d.digits, size_t(d.length));
    n += d.length;
    if (d.scale > 0) {
        std::memmove(text + n - d.scale + 1, text + n - d.scale, size_t(d.scale));
        text[n - d.scale] = '.';
        ++n;
    }
    double value = 0;
    std::from_chars(text, text + n, value);
    return d.negative ? -value : value;
}

} // namespace

double RoundLikeKerekit(int decimals, double amount) {
    if (!std::isfinite(amount))
        return amount;
    Decimal d;
    parse(amount, d);
    roundTo(d, 6);
    roundTo(d, decimals);
    const double result = toDouble(d);
    return result == 0 ? 0.0 : result;
}

} // namespace cv
