// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/Ext80.h"

#include <cmath>
#include <limits>

namespace cv::archive {

namespace {
constexpr int kBias = 16383;
constexpr int kMaxExponent = 0x7FFF;
} // namespace

Ext80 Ext80FromDouble(double value) {
    Ext80 out{};
    const bool negative = std::signbit(value);
    quint64 significand = 0;
    int exponent = 0;
    if (std::isnan(value)) {
        exponent = kMaxExponent;
        significand = 0xC000000000000000ull;
    } else if (std::isinf(value)) {
        exponent = kMaxExponent;
        significand = 0x8000000000000000ull;
    } else if (value != 0) {
        // value = m * 2^e with 0.5 <= |m| < 1; m * 2^64 is a whole number with its top bit set.
        int e = 0;
        const double m = std::frexp(std::fabs(value), &e);
        significand = quint64(std::ldexp(m, 64));
        exponent = e - 1 + kBias;
    }
    for (int i = 0; i < 8; ++i)
        out[size_t(i)] = quint8(significand >> (8 * i));
    const quint16 top = quint16(exponent | (negative ? 0x8000 : 0));
    out[8] = quint8(top);
    out[9] = quint8(top >> 8);
    return out;
}

double DoubleFromExt80(const quint8* bytes) {
    quint64 significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[i];
    const int top = bytes[8] | (bytes[9] << 8);
    const bool negative = (top & 0x8000) != 0;
    const int exponent = top & kMaxExponent;
    double value;
    if (exponent == kMaxExponent) {
        value = (significand << 1) == 0 ? std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::quiet_NaN();
    } else {
        // The significand holds the integer bit at bit 63: value = significand * 2^(exponent - bias - 63).
        // The stored exponent 0 counts as 1 (the denormal range of the format).
        value = std::ldexp(double(significand), std::max(exponent, 1) - kBias - 63);
    }
    return negative ? -value : value;
}

} // namespace cv::archive
