// SPDX-License-Identifier: LicenseRef-Corvantis
// The printed stock document on the band engine: the title band with the kind's title and number,
// the date, the two address boxes and the department and job; the column captions in the page
// header; one detail band per item line (a second row for the two-row layout, the line's remark
// under it); the VAT summary, the totals and the remark in the summary; the page number in the page
// footer with the page it continues on, and the page it continues in the later pages' header; the
// notes of taking over with the issue date and two signature lines; the voided mark across the title.
#pragma once

#include "printing/report/Report.h"
#include "stock/report/StockDocumentReport.h"

#include <functional>

namespace cv {

class StockDocumentPrint {
public:
    // `text` gives the captions of the print in the user's language (key, Hungarian).
    StockDocumentPrint(const StockDocumentReport& document,
                       std::function<QString(const QString& key, const QString& hungarian)> text);
    StockDocumentPrint(const StockDocumentPrint&) = delete;
    StockDocumentPrint& operator=(const StockDocumentPrint&) = delete;

    Report& report() { return m_report; }

private:
    void build();

    const StockDocumentReport& m_document;
    std::function<QString(const QString&, const QString&)> m_text;
    Report m_report;
    FunctionPipeline m_lines;
};

} // namespace cv
