// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/ProductRecord.h"

#include <QStringList>

namespace cv::products {

// Names the keys under which roundLevelPrices in the store finds prices to round; they must match
// the upper-case keys of ProductRecord::aru2.
QStringList LevelPriceColumns() {
    return {QStringLiteral("NETTO1"),  QStringLiteral("NETTO2"),  QStringLiteral("NETTO3"),
            QStringLiteral("NETTO4"),  QStringLiteral("BRUTTO1"), QStringLiteral("BRUTTO2"),
            QStringLiteral("BRUTTO3"), QStringLiteral("BRUTTO4"), QStringLiteral("ELSZAMOLOAR")};
}

} // namespace cv::products
