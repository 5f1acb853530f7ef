// SPDX-License-Identifier: LicenseRef-Corvantis
// The elements a report built in code puts on its bands: an element at its place in millimetres in
// Arial, registered with the report, and a label of one line of text in a size and weight.
#pragma once

#include "printing/report/Report.h"

namespace cv {

ReportElement* AddReportElement(Report& r, ReportBand* band, ReportElementKind kind, const QString& name,
                                double left, double top, double width, double height);
// An element of the band, or of the region inside the band when one is given, at no place yet and in
// the engine's default font; registered with the report.
ReportElement* AddBandElement(Report& r, ReportBand* band, ReportElementKind kind, const QString& name,
                              ReportElement* region = nullptr);
// A label as tall as one line of its point size.
ReportElement* AddReportLabel(Report& r, ReportBand* band, const QString& name, const QString& text,
                              double left, double top, double width, double points = 8, bool bold = false);

} // namespace cv
