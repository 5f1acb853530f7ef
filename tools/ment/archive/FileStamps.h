// SPDX-License-Identifier: LicenseRef-Corvantis
// The dates and attributes of archived files. A date is a day number: whole days since 1899-12-30,
// the fraction being the time of day in local time (before that day the fraction still counts
// forward from midnight). Attributes are the DOS bits, mapped from and to what a POSIX file has:
// read-only (no write permission), directory, and archive for every file.
#pragma once

#include <QDateTime>
#include <QString>

class QFileInfo;

namespace cv::archive {

namespace DosAttr {
constexpr qint32 ReadOnly = 0x01;
constexpr qint32 Hidden = 0x02;
constexpr qint32 SysFile = 0x04;
constexpr qint32 VolumeID = 0x08;
constexpr qint32 Directory = 0x10;
constexpr qint32 Archive = 0x20;
} // namespace DosAttr

// 0 for an invalid date-time.
double DayNumberFromDateTime(const QDateTime& local);
// Invalid for a value that names no day between the years 1 and 9999 (a NaN, an infinity, damage).
QDateTime DateTimeFromDayNumber(double dayNumber);

qint32 DosAttributesOf(const QFileInfo& info);
// Read-only takes every write permission away; otherwise the owner may write. False when the
// permissions cannot be set.
bool ApplyDosAttributes(const QString& path, qint32 attributes);

// The folders of a path made one level at a time, each that did not exist readable by its owner
// alone (0700, whatever the umask); false when one cannot be made.
bool MakePrivateFolders(const QString& path);

} // namespace cv::archive
