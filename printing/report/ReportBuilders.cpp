// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/report/ReportBuilders.h"

namespace cv {

// Creates elements and enters each in two places: the list of the band or region that holds it,
// and the report's register, through which it is found by name. The band or region is also passed
// as the QObject parent. Labels go through the general builder and then get their text and font.
ReportElement* AddReportElement(Report& r, ReportBand* band, ReportElementKind kind, const QString& name,
                                double left, double top, double width, double height) {
    auto* e = new ReportElement(kind, name, band);
    e->band = band;
    e->setBounds(left, top, width, height);
    e->font.family = QStringLiteral("Arial");
    band->elements << e;
    r.registerElement(e);
    return e;
}

ReportElement* AddBandElement(Report& r, ReportBand* band, ReportElementKind kind, const QString& name,
                              ReportElement* region) {
    auto* e = new ReportElement(kind, name, region ? static_cast<QObject*>(region) : band);
    e->band = band;
    // A region's element is listed under the region alone, yet its band pointer still names the
    // band around it.
    if (region) {
        region->children << e;
        e->parentElement = region;
    } else {
        band->elements << e;
    }
    r.registerElement(e);
    return e;
}

ReportElement* AddReportLabel(Report& r, ReportBand* band, const QString& name, const QString& text,
                              double left, double top, double width, double points, bool bold) {
    // For example, 8 points give 8 * 0.3528 * 1.3, about 3.67 mm.
    ReportElement* e =
        AddReportElement(r, band, ReportElementKind::Label, name, left, top, width, points * 0.3528 * 1.3);
    e->setCaption(text);
    e->font.pointSize = points;
    e->font.bold = bold;
    return e;
}

} // namespace cv
