// SPDX-License-Identifier: LicenseRef-Corvantis
// Number and date display formats in the notation the system's windows store and set on fields:
// "###,###0.00 Ft" (digit placeholders 0 and #, a comma anywhere for thousands separators, the first
// point for the decimals, other characters literal), "yyyy.mm.dd. hh:nn" for dates and times.
#pragma once

#include <QDateTime>
#include <QString>

namespace cv {

// Separators are the workstation's (QLocale()).
QString FormatFloat(const QString& format, double value);
QString FormatDateTime(const QString& format, const QDateTime& value);
// "###,###0." followed by the given number of zeros.
QString DecimalDisplayFormat(int decimals);

} // namespace cv
