// SPDX-License-Identifier: LicenseRef-Corvantis
// Units and fonts of the band report engine. Reports are designed in millimetres; the engine lays
// them out in dots of 1/1200 inch, the resolution the PDF output writes in, and every output scales
// from those dots to its own device. Fonts carry their size in points and are built with a pixel size
// at that resolution, so that a line breaks at the same word on screen, on paper and in the PDF.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QPaintDevice;

namespace cv {

inline constexpr double kReportDotsPerInch = 1200.0;
inline constexpr double kReportDotsPerMm = kReportDotsPerInch / 25.4;

inline double MmToDots(double mm) {
    return mm * kReportDotsPerMm;
}
inline double DotsToMm(double dots) {
    return dots / kReportDotsPerMm;
}

struct ReportFont {
    QString family = QStringLiteral("Tahoma");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;

    // The font at the layout resolution (pixel size of the point size at 1200 dots per inch).
    QFont toQFont() const;
    // "Tahoma/8/bi": family, size in points, flags b(old) i(talic) u(nderline) s(trike-out).
    static ReportFont Parse(const QString& text);
    QString toText() const;
    bool operator==(const ReportFont& other) const = default;
};

// The paint device every measurement of the layout is made on (an image of 1200 dots per inch).
QPaintDevice* ReportMeasureDevice();

// "0 .. 100": horizontal alignment of a text element.
enum class ReportAlign { Left, Center, Right };

} // namespace cv
