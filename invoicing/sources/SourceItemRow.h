// SPDX-License-Identifier: LicenseRef-Corvantis
// What a line of a source document (a delivery note's "Z" line, a cash-register receipt's "P" line)
// gives every invoice line made from it: the product, warehouse and quantity, the texts of its KONYV2
// row, the product's master data, and the net, VAT and gross its unit price gives.
#pragma once

#include "invoicing/editor/InvoiceLine.h"

#include <QString>

namespace cv {

struct LineLookups;

struct SourceItemRow {
    int row = 0; // KONYV.SORSZAM
    bool hidden = false;
    int product = 0;
    int warehouse = 0; // FORRAS
    double quantity = 0;
    QString unit;
    QString vatCode;
    double unitPrice = 0; // EGYSEGAR
    QString remark, longRemark, name, serialNumber, customsCode;
    QString productCode; // empty when the product does not exist
    bool service = false;
    double weight = 0; // per unit, the product's
};

struct SourceLineRates {
    int currency = 1;
    double documentRate = 1;
    double vatRate = 1;
};

// The line's product, warehouse, quantity and unit, currency and rates, texts (the remark as the
// one-line remark; the long remark is the caller's), product data and weights, on the session's
// weight decimals.
void FillLineFromSourceRow(InvoiceLine& line, const SourceItemRow& row, const SourceLineRates& rates);
// Net = quantity x unit price; the VAT code's rate and name (the exempt code "4" on an invoice without
// VAT); gross from the net and VAT = gross - net.
void PriceSourceLine(InvoiceLine& line, const QString& vatCode, bool withoutVat, const LineLookups& lookups);

} // namespace cv
