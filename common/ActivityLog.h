// SPDX-License-Identifier: LicenseRef-Corvantis
// The activity log (TEVEKENYSEGEK of the company schema: the latest activity of every live server
// session) and the change descriptions written as remarks of modification events.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

// Activity codes the main program writes.
inline constexpr int kActivityCustomerSheetOpened = 16002; // reference: the customer's code
inline constexpr int kActivityCustomerSheetClosed = 7001;

// Records the activity of this session, replacing its earlier row; rows of sessions that ended are
// removed first. Without the right to read the server's sessions, or without the table, nothing is
// recorded and nothing is shown; later failures are raised.
void LogActivity(int activityCode, const QString& reference, const QString& remark);

// One line per changed position: caption: "old" -> "new" followed by CR LF. A descriptor is a
// caption, or "!table;keyField;resultField;caption" for coded values shown through their table's
// row (the raw codes when either look-up finds nothing). Lists of unequal length give nothing.
void DescribeChangedValues(const QStringList& oldValues, const QStringList& newValues,
                           const QStringList& descriptors, QString& description);

// The CRC-32 of the text's UTF-8 bytes as 8 upper-case hexadecimal digits.
QString CalcCrc32Text(const QString& text);

} // namespace cv
