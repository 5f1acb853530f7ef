// SPDX-License-Identifier: LicenseRef-Corvantis
// What the printed production or dismantling document holds, read from the stored document: the
// kind's name and the number, the target warehouse, the finished product with its quantity, its
// total and unit cost, the component lines, the finished product's serial numbers, the remark, the
// closing date and the spoiled mark, each already in its display format. ProductionDocumentPrint lays
// it out on the band engine; the tests read it directly.
#pragma once

#include <QList>
#include <QString>

namespace cv::products {

struct ProductionReportLine {
    QString code;
    QString serial;
    QString name;
    QString quantity;
    QString unit;
    QString warehouse;
    QString costPrice;
};

struct ProductionDocumentReport {
    int id = 0;               // GYARTAS_FEJLEC.ID; 0 when the document is not stored
    bool dismantling = false; // kind 2
    QString title;            // "Gyártási bizonylat" or "Szétszerelési bizonylat"
    QString number;           // IKTATOSZAM/EV
    QString warehouse;        // the header's warehouse
    QString productName;
    QString productCode;
    QString quantity;  // with the header's decimals and unit
    QString totalCost; // the lines' cost price × quantity, in the base currency
    QString unitCost;  // the total over the header quantity, in the default currency
    QString remark;
    QString closingDate;
    bool voided = false;
    bool serialColumn = false;  // the lines' serial numbers have a column of their own
    bool dividingLines = false; // "Szallitolevelen sortagolo vonal"
    QString serials;            // "Késztermék gyári számok: ..." or empty
    QList<ProductionReportLine> lines;

    // The title of the PDF copy: the kind's name, a blank and the number.
    QString PdfTitle() const;
};

// The captions of the print in the user's language.
struct ProductionReportTexts {
    QString productionTitle = QStringLiteral("Gyártási bizonylat");
    QString dismantlingTitle = QStringLiteral("Szétszerelési bizonylat");
    QString serialsCaption = QStringLiteral("Késztermék gyári számok:");
};

// Reads the stored document; an unknown id gives a report without lines (id 0). `serialColumn`
// says whether the document was saved with serial-number handling.
ProductionDocumentReport BuildProductionDocumentReport(int id, bool serialColumn,
                                                       const ProductionReportTexts& texts = {});

} // namespace cv::products
