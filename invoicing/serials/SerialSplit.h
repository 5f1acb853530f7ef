// SPDX-License-Identifier: LicenseRef-Corvantis
// Serial numbers of goods in invoice lines: a line of several units split into one line per serial
// number (one unit each, minus one on a credit, the units left without a number on one more line),
// and the lines whose serial number has less in stock than the line's quantity.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "platform/MessageText.h"

#include <QStringList>
#include <optional>

namespace cv {

class DataSet;

struct SerialSplit {
    // Above this many units the batch entry asks before it opens its dialog.
    static constexpr int kLargeQuantity = 1000;

    // The lines the line becomes: the first keeps the line's place with the first number, each
    // further number gets a copy at the same unit price, and the units left without a number one
    // more copy. The amounts follow from the unit price (the gross from the rate, or from net and
    // VAT amount where the rate is not shown). Positions (Tetelsorszam) count on from the line's.
    // An empty list gives the line unchanged.
    static QList<InvoiceLine> Split(const InvoiceLine& line, const QStringList& serials, bool grossFromRate);
    // With fee components: each copy's group is the product's components loaded again, with the
    // use, the transaction code and the code of the first line's components, and every line's fee
    // follows its quantity (the quantity per unit of a component stays as it is).
    static void SplitFeeGroups(QList<InvoiceLine>& lines, DataSet& components);
    // The positions (Tetelsorszam) of the lines whose serial number has less in stock in the
    // line's warehouse than the line's quantity.
    static QList<int> ShortSerialLines(const QList<InvoiceLine>& lines);
    // The warning of the short lines, nothing when there is none.
    static std::optional<MessageText> ShortSerialWarning(const QList<InvoiceLine>& lines);
};

} // namespace cv
