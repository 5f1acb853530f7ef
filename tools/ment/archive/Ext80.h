// SPDX-License-Identifier: LicenseRef-Corvantis
// The 80-bit extended floating-point numbers of the archive format (dates and totals): 64-bit
// significand with an explicit integer bit, 15-bit exponent biased by 16383, a sign bit, 10 bytes
// little-endian. Converted from and to double by hand, so that no compiler's long double is needed.
#pragma once

#include <QtGlobal>
#include <array>

namespace cv::archive {

using Ext80 = std::array<quint8, 10>;

// Exact: every double has an extended value.
Ext80 Ext80FromDouble(double value);
// Rounded to the nearest double; an infinity or a NaN comes back as such.
double DoubleFromExt80(const quint8* bytes);

} // namespace cv::archive
