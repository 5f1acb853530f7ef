// SPDX-License-Identifier: LicenseRef-Corvantis
// The print of a stored production document (PrintProductionDocument on the band engine, which a
// test may replace): the editor hands it the confirmation's choices after a save, the list one copy
// in the preview. Without a printer the list's print action is disabled and the editor's save prints
// nothing.
#pragma once

#include <functional>

namespace cv::products {

struct ProductionPrintRequest {
    int id = 0;            // GYARTAS_FEJLEC.ID
    bool fromList = false; // one copy, no PDF, always the preview
    bool print = true;     // "Bizonylat nyomtatása"
    int copies = 1;
    bool pdf = false; // "PDF készítése"
    bool serialColumn = false;
};

using ProductionPrinter = std::function<void(const ProductionPrintRequest&)>;
ProductionPrinter& ProductionDocumentPrinter();

} // namespace cv::products
