// SPDX-License-Identifier: LicenseRef-Corvantis
// Lays a report out into pages. Each pass runs the report's handlers band by band, measures texts and
// rich texts at the layout resolution and places the bands on pages: the page header at the top of
// every page, the page footer at its bottom, the title on the first page, the detail band once per
// record with the group headers and footers around runs of records, the summary at the end. A band
// that does not fit on the rest of a page breaks between its lines; a group or region kept together
// moves to the next page when it fits there whole. The last pass's pages are the result.
#pragma once

#include "printing/report/Report.h"
#include "printing/report/ReportDocument.h"

namespace cv {

class ReportEngine {
public:
    explicit ReportEngine(Report& report);
    ~ReportEngine();
    ReportEngine(const ReportEngine&) = delete;
    ReportEngine& operator=(const ReportEngine&) = delete;

    // Runs beforePrint, the passes and afterPrint (also when a handler raises, which ends the
    // generation with that exception).
    ReportDocument generate();

    struct Impl;

private:
    Report& m_report;
};

// Shortcut: a report generated into pages.
ReportDocument GenerateReport(Report& report);

} // namespace cv
