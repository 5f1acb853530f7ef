// SPDX-License-Identifier: LicenseRef-Corvantis
// Helpers of the archive tests: a folder on a tmpfs, files with given contents and dates, the bytes
// of an archive and the text of the refusal a call raises.
#pragma once

#include "platform/Errors.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

namespace cv::test {

// A fresh folder on a tmpfs (/dev/shm), or in the system's temporary folder where there is none.
inline std::unique_ptr<QTemporaryDir> TmpfsFolder() {
    const QString base =
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    auto dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/cv-archive-XXXXXX"));
    return dir;
}

inline void WriteBytes(const QString& path, const QByteArray& bytes, const QDateTime& modified = {}) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
    // The data first, so that no later write moves the date.
    QVERIFY(f.flush());
    if (modified.isValid())
        QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
}

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Random bytes of a fixed seed: incompressible and the same in every run.
inline QByteArray RandomBytes(qsizetype n, quint32 seed = 7) {
    QByteArray bytes(n, '\0');
    quint32 x = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

inline void PutInt32(QByteArray& bytes, qsizetype at, qint32 value) {
    const quint32 v = quint32(value);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(v >> (8 * i));
}

inline qint32 GetInt32(const QByteArray& bytes, qsizetype at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(bytes[at + i]);
    return qint32(v);
}

// The text of the refusal the work raises, as the user reads it; empty when it raises none.
inline QString Refusal(const std::function<void()>& work) {
    try {
        work();
    } catch (const ECorvantis& e) {
        return e.message();
    }
    return {};
}

} // namespace cv::test
