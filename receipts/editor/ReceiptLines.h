// SPDX-License-Identifier: LicenseRef-Corvantis
// The lines of a receipt as the editor builds them: a product found by its code, priced at its first
// price level and worked out by the invoice editor's line arithmetic (net, VAT and gross from the
// quantity and the unit price), and the receipt's totals.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "platform/MessageText.h"

#include <optional>

namespace cv {

class DbConnection;

struct ReceiptLines {
    // The product of the code (ARU1.ARUKOD, case ignored), `quantity` of it from `warehouse`;
    // nothing when there is no such product, with the sentence the user reads in `error`.
    static std::optional<InvoiceLine> ForProductCode(DbConnection& db, const QString& code, double quantity,
                                                     int warehouse, MessageText& error);
    // The same line with a new quantity.
    static void SetQuantity(InvoiceLine& line, double quantity);
    static double Gross(const QList<InvoiceLine>& lines);
    // Whether the stock of the line's warehouse bears `added` beside the lines already on the receipt
    // (a kit through its components); the sentence of the refusal, with the bookable quantity, or
    // nothing. Nothing is refused while stock may go negative.
    static std::optional<MessageText> StockRefusal(const QList<InvoiceLine>& lines, const InvoiceLine& added);
};

} // namespace cv
