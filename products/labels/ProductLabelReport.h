// SPDX-License-Identifier: LicenseRef-Corvantis
// The label sheet as a band report: one detail band per row of labels, the labels of a row side by
// side in the columns of the sheet. A label shows the product's name, unit, code line ("Cikkszám:"
// or "Termékkód:"), net and gross price and the barcode of its product code, as the sheet settings
// choose; a blank position prints nothing.
#pragma once

#include "printing/labels/EanBarcode.h"
#include "printing/report/Report.h"
#include "products/labels/ProductLabels.h"

#include <QHash>
#include <memory>

namespace cv {

struct ProductLabelSheet {
    ProductLabelSettings settings;
    QList<LabelProduct> products;
    QList<int> positions; // LabelPositions
    LabelPriceChoices choices;
    int priceIndex = 0;
    QString documentName;
};

class ProductLabelReport {
public:
    explicit ProductLabelReport(ProductLabelSheet sheet);
    ~ProductLabelReport();
    ProductLabelReport(const ProductLabelReport&) = delete;
    ProductLabelReport& operator=(const ProductLabelReport&) = delete;

    Report& report() { return m_report; }
    // The product codes that cannot be printed as the chosen barcode, one message each; the sheet is
    // printed only without them.
    QStringList refusedCodes() const { return m_refused; }
    // The label width w (the printable width per column, to the nearest millimetre with halves to
    // even, less 2) and the band height (the whole millimetres of the label height).
    double labelWidth() const { return m_width; }
    double bandHeight() const { return m_report.detailBand ? m_report.detailBand->height : 0; }

private:
    void build();
    const LabelProduct* productAt(int column) const;

    ProductLabelSheet m_sheet;
    Report m_report;
    FunctionPipeline m_rows;
    QHash<int, QImage> m_barcodes;
    QHash<int, QString> m_modules;
    QStringList m_refused;
    double m_width = 0;
};

} // namespace cv
