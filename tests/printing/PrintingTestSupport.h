// SPDX-License-Identifier: LicenseRef-Corvantis
// What the printing tests share: bytes written as hexadecimal text, and a queue name of the test's own.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace cv::test {

// "1B 50 0A" -> the three bytes.
inline QByteArray hex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A print queue name that no other test process uses.
inline QString queueName(const char* test, const char* what) {
    return QStringLiteral("cv_%1_%2_%3")
        .arg(QLatin1String(test), QLatin1String(what))
        .arg(QCoreApplication::applicationPid());
}

} // namespace cv::test
