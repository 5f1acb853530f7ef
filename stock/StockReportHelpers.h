// SPDX-License-Identifier: LicenseRef-Corvantis
// What the stock prints built in code on the band engine share: an element placed on a band and
// registered with its report.
#pragma once

#include "printing/report/Report.h"

namespace cv {

ReportElement* AddReportElement(Report& report, ReportBand* band, ReportElementKind kind, const QString& name,
                                double left, double top, double width, double height,
                                const QString& caption = {}, ReportAlign align = ReportAlign::Left);

} // namespace cv
