// SPDX-License-Identifier: LicenseRef-Corvantis
// The deduction of an earlier advance on a final invoice: the line made from the chosen advance item
// (gross = minus what is left of it, remark "<number> számla rendezése." with the advance's rate for
// a foreign currency), the VAT-exemption sentence a line's long remark carries by its VAT code, and
// the checks that keep a deduction within what is left of its advance: while the line is posted
// (WithinRemaining) and again, for every line, before the save (CheckLines). The save itself lowers
// the remainder in one statement and refuses a remainder below zero inside its transaction.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/sources/AdvanceQuery.h"
#include "platform/MessageText.h"

#include <optional>

namespace cv {

// The sentence of the VAT codes that carry one: "12", "14", "16", "17" and "18"; empty for others.
QString VatExemptionSentence(const QString& vatCode);
// The long remark with every exemption sentence taken out (the first occurrence of each, with the
// line break after it) and the code's own sentence, when it has one, put on top once.
QString WithVatExemptionSentence(const QString& longRemark, const QString& vatCode);

struct AdvanceDeductionContext {
    QString baseCurrencyName;    // the company's base currency
    QString invoiceCurrencyName; // VALUTANEM of the final invoice
    int rateDecimals = 4;        // "Arfolyam pontossag"
    // The company's setting (default 4 decimals).
    static int ReadRateDecimals();
};

// "<number> számla rendezése.", and for an advance in a foreign currency
// " Árfolyam: <rate> <base currency>/<invoice currency>".
QString AdvanceSettlementRemark(const AdvanceItem& item, const AdvanceDeductionContext& ctx);
// Turns the line into the deduction of the item: one unit of the advance's service at minus its
// remainder, its VAT code and rate, the remark, no discount, weight or product fee.
void MakeAdvanceDeductionLine(InvoiceLine& line, const AdvanceItem& item, const AdvanceDeductionContext& ctx,
                              const QString& productCode, double vatRate);

struct AdvanceChecks {
    // What is left of the advance item; in a corrective invoice what the corrected invoice deducted
    // of it counts as left again. Nothing when the item does not exist.
    static std::optional<double> Remaining(int advanceItem, const QString& correctedNumber);
    // The line deducts no more than is left of its advance (lines without an advance pass).
    static bool WithinRemaining(const InvoiceLine& line, bool corrective, const QString& correctedNumber);
    // No storno invoice was issued for the advance invoice meanwhile (always true when correcting).
    static bool HasNoStorno(const InvoiceLine& line, bool corrective);
    // The first refusal of the deduction lines, in this order per line: more than is left
    // (MSG_ELOLEGTETEL_FENMMARADOHIBA), the advance cancelled (msgElolegStornozva), a deduction that is
    // not negative (msgElolegTetelErtekNagyobbMintNulla; lines copied from a stored invoice excepted).
    static std::optional<MessageText> CheckLines(const QList<InvoiceLine>& lines, bool corrective,
                                                 const QString& correctedNumber);
};

} // namespace cv
