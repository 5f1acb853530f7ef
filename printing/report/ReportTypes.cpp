// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportTypes.h"

#include <QImage>
#include <QStringList>
#include <cmath>

namespace cv {

// Converts report fonts between text, fields and a QFont, and supplies the device to measure them
// on. Points become pixels at the layout resolution: 8 points are 8 / 72 * 1200 = 133.33, rounded
// to 133, and never less than 1.
QFont ReportFont::toQFont() const {
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(pointSize / 72.0 * kReportDotsPerInch))));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    // Outlines without hinting measure the same on every device.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    return font;
}

ReportFont ReportFont::Parse(const QString& text) {
    ReportFont f;
    // Missing or unusable parts keep the defaults: "/10" stays Tahoma at 10 points, and
    // "Arial/x/b" is bold Arial at 8.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (!parts.value(0).trimmed().isEmpty())
        f.family = parts.value(0).trimmed();
    bool ok = false;
    const double size = parts.value(1).toDouble(&ok);
    if (ok && size > 0)
        f.pointSize = size;
    const QString flags = parts.value(2);
    f.bold = flags.contains(QLatin1Char('b'));
    f.italic = flags.contains(QLatin1Char('i'));
    f.underline = flags.contains(QLatin1Char('u'));
    f.strikeOut = flags.contains(QLatin1Char('s'));
    return f;
}

// The colour is not part of the text, so a font read back through Parse is black.
QString ReportFont::toText() const {
    QString flags;
    if (bold)
        flags += QLatin1Char('b');
    if (italic)
        flags += QLatin1Char('i');
    if (underline)
        flags += QLatin1Char('u');
    if (strikeOut)
        flags += QLatin1Char('s');
    return QStringLiteral("%1/%2/%3").arg(family).arg(pointSize).arg(flags);
}

QPaintDevice* ReportMeasureDevice() {
    // One image is built on first use and shared by all callers. QImage takes dots per meter: 1200
    // / 0.0254 rounds to 47244.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(kReportDotsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

} // namespace cv
