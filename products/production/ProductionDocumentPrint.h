// SPDX-License-Identifier: LicenseRef-Corvantis
// The printed production or dismantling document on the band engine (A4 portrait, 6.35 mm margins):
// the title band with the kind's name and number, the warehouse, the finished product with its cost
// and quantity and the column captions of the components (on two rows with serial-number handling);
// one detail band per component, a dotted line above every one but the first when the setting asks
// for it; the summary with the finished product's serial numbers, the remark, the receipt notes, the
// closing date and two signature lines. A spoiled document carries "R O N T O T T" across the title.
//
// PrintProductionDocument is the production editor's and list's print: the PDF copy after a save
// when asked, and the preview, from which the user prints.
#pragma once

#include "printing/report/Report.h"
#include "products/production/ProductionDocumentReport.h"
#include "products/production/ProductionPrint.h"

#include <functional>

namespace cv::products {

class ProductionDocumentPrint {
public:
    // `text` gives the captions of the print in the user's language (key, Hungarian).
    ProductionDocumentPrint(const ProductionDocumentReport& document,
                            std::function<QString(const QString& key, const QString& hungarian)> text);
    ProductionDocumentPrint(const ProductionDocumentPrint&) = delete;
    ProductionDocumentPrint& operator=(const ProductionDocumentPrint&) = delete;

    Report& report() { return m_report; }

private:
    void build();

    const ProductionDocumentReport& m_document;
    std::function<QString(const QString&, const QString&)> m_text;
    Report m_report;
    FunctionPipeline m_lines;
};

// The document of the request as a PDF (not from the list, when asked) and in the preview (from the
// list, or when printing was asked); the preview prints the copies of the request.
void PrintProductionDocument(const ProductionPrintRequest& request);

} // namespace cv::products
