// SPDX-License-Identifier: LicenseRef-Corvantis
#include "PlainPicture.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

namespace cv::test {

// Makes test logos by encoding a one-coloured image to PNG in memory, and feeds the places a logo
// may take to data-driven tests.
QByteArray PlainPng(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QStringList LogoPlacements() {
    return {QString(), QStringLiteral("Háttérben"), QStringLiteral("Bal oldalt"),
            QStringLiteral("Jobb oldalt"), QStringLiteral("Fent")};
}

void AddLogoPlacementRows() {
    QTest::addColumn<QString>("place");
    // The empty place gets a readable row name, while its value stays empty for the test to
    // recognise.
    for (const QString& place : LogoPlacements())
        QTest::newRow(place.isEmpty() ? "no logo" : qPrintable(place)) << place;
}

} // namespace cv::test
