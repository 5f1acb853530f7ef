// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/ment/archive/FileStamps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace cv::archive {

namespace {
constexpr qint64 kMsPerDay = 86400000;
const qint64 kEpochJulianDay = QDate(1899, 12, 30).toJulianDay();
// 0001-01-01 and 9999-12-31 as day numbers.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;
} // namespace

double DayNumberFromDateTime(const QDateTime& local) {
    if (!local.isValid())
        return 0;
    const QDateTime dt = local.toLocalTime();
    const qint64 days = dt.date().toJulianDay() - kEpochJulianDay;
    const double fraction = double(dt.time().msecsSinceStartOfDay()) / double(kMsPerDay);
    // Before the epoch the fraction is subtracted, so that its size remains the time of day:
    // 1899-12-29 06:00 is day -1 with fraction 0.25 and becomes -1.25. DateTimeFromDayNumber
    // undoes this by cutting toward zero and taking the absolute rest.
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

QDateTime DateTimeFromDayNumber(double dayNumber) {
    if (!std::isfinite(dayNumber) || dayNumber < kFirstDay || dayNumber >= kLastDay + 1)
        return {};
    double whole = std::trunc(dayNumber);
    qint64 ms = qint64(std::llround(std::fabs(dayNumber - whole) * double(kMsPerDay)));
    // Rounding to milliseconds can fill the whole day, which QTime cannot hold: 45000.9999999999
    // gives 86400000 ms and becomes midnight of day 45001.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += dayNumber < 0 ? -1 : 1;
    }
    const QDate date = QDate::fromJulianDay(kEpochJulianDay + qint64(whole));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(ms)), Qt::LocalTime);
}

qint32 DosAttributesOf(const QFileInfo& info) {
    qint32 attributes = info.isDir() ? DosAttr::Directory : DosAttr::Archive;
    if (!(info.permissions() & QFileDevice::WriteOwner))
        attributes |= DosAttr::ReadOnly;
    return attributes;
}

// Of the DOS bits only read-only has an effect here. Without it the owner's write permission is
// added, while those of group and others stay as they were.
bool ApplyDosAttributes(const QString& path, qint32 attributes) {
    QFileDevice::Permissions permissions = QFile::permissions(path);
    constexpr QFileDevice::Permissions writable =
        QFileDevice::WriteOwner | QFileDevice::WriteUser | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (attributes & DosAttr::ReadOnly)
        permissions &= ~writable;
    else
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    return QFile::setPermissions(path, permissions);
}

bool MakePrivateFolders(const QString& path) {
    constexpr QFileDevice::Permissions ownerOnly =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).isDir())
        return true;
    QStringList missing;
    QString level = clean;
    // Climbs from the full path to the first level that exists, putting each missing one in front,
    // so that parents are made before their children: for "/a/b/c" with only "/a" present the list
    // is "/a/b", "/a/b/c".
    while (!level.isEmpty() && !QFileInfo::exists(level)) {
        missing.prepend(level);
        const qsizetype slash = level.lastIndexOf(QLatin1Char('/'));
        level = slash > 0 ? level.left(slash) : QString();
    }
    // The umask cuts the mode given to mkdir, hence the second call that sets it outright.
    for (const QString& folder : missing)
        if (!QDir().mkdir(folder, ownerOnly) || !QFile::setPermissions(folder, ownerOnly))
            return false;
    return QFileInfo(clean).isDir();
}

} // namespace cv::archive
