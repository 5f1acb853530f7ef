// SPDX-License-Identifier: LicenseRef-Corvantis
// How the invoice saves hand their values to the server: numbers in full precision, arrays as
// literals for unnest, timestamps as text in a fixed form, typed NULLs, and the flags as 0/1; and the
// one transaction every save runs in.
#pragma once

#include "platform/RunInTransaction.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

namespace cv::invoicesave {

// The one transaction every save runs in (see platform/RunInTransaction.h).
using cv::RunInTransaction;

inline QString sqlNumber(double value) {
    return QString::number(value, 'g', 17);
}

inline QString intArray(const QList<int>& values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

inline QString numberArray(const QList<double>& values) {
    QStringList parts;
    for (double v : values)
        parts << sqlNumber(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

inline QVariant nullText() {
    return QVariant(QMetaType(QMetaType::QString));
}

inline QVariant nullInt() {
    return QVariant(QMetaType(QMetaType::Int));
}

inline QVariant nullDouble() {
    return QVariant(QMetaType(QMetaType::Double));
}

// Timestamps go as text in a fixed form (a local QDateTime would be shifted by the client's offset).
inline QVariant timestampParam(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return nullText();
    const QDateTime t = value.toDateTime();
    if (!t.isValid())
        return nullText();
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// A text for a column that holds no NULL.
inline QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

inline int flag(bool on) {
    return on ? 1 : 0;
}

} // namespace cv::invoicesave
