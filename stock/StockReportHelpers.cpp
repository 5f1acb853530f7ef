// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/StockReportHelpers.h"

namespace cv {

// Creates an element on a band, which must not be null, and sets its bounds, caption and alignment
// before it is added to the band's list and registered with the report.
ReportElement* AddReportElement(Report& r, ReportBand* band, ReportElementKind kind, const QString& name,
                                double left, double top, double width, double height, const QString& caption,
                                ReportAlign align) {
    auto* e = new ReportElement(kind, name, band);
    e->band = band;
    e->setBounds(left, top, width, height);
    e->setCaption(caption);
    e->align = align;
    band->elements << e;
    r.registerElement(e);
    return e;
}

} // namespace cv
