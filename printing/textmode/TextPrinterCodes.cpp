// SPDX-License-Identifier: LicenseRef-Corvantis
#include "printing/textmode/TextPrinterCodes.h"

#include <array>
#include <utility>

namespace cv {

// Recognises an attribute code at one position in a page's bytes by comparing the engine's
// sequences in turn. The result carries the code's length, so a caller can apply the attribute and
// step over it. The first match wins, so where one code begins another, the table order decides
// between them.
std::optional<TAttributeMatch> MatchPrinterAttribute(const TTextPrinterCodes& codes, const QByteArray& bytes,
                                                     qsizetype at) {
    const std::array<std::pair<const QByteArray*, TPrinterAttribute>, 13> table{{
        {&codes.DoubleWidthOn, TPrinterAttribute::DoubleWidthOn},
        {&codes.DoubleWidthOff, TPrinterAttribute::DoubleWidthOff},
        {&codes.DoubleHeightOn, TPrinterAttribute::DoubleHeightOn},
        {&codes.DoubleHeightOff, TPrinterAttribute::DoubleHeightOff},
        {&codes.DraftMode, TPrinterAttribute::DraftMode},
        {&codes.NormalPitch, TPrinterAttribute::NormalPitch},
        {&codes.ElitePitch, TPrinterAttribute::ElitePitch},
        {&codes.DoubleStrikeOn, TPrinterAttribute::DoubleStrikeOn},
        {&codes.DoubleStrikeOff, TPrinterAttribute::DoubleStrikeOff},
        {&codes.BoldOn, TPrinterAttribute::BoldOn},
        {&codes.BoldOff, TPrinterAttribute::BoldOff},
        {&codes.CondensedOn, TPrinterAttribute::CondensedOn},
        {&codes.CondensedOff, TPrinterAttribute::CondensedOff},
    }};
    // An empty code would equal an empty slice and match everywhere with length 0. Near the end
    // mid() returns fewer bytes, so a cut-off code doesn't match.
    for (const auto& [code, attribute] : table)
        if (!code->isEmpty() && bytes.mid(at, code->size()) == *code)
            return TAttributeMatch{attribute, code->size()};
    return std::nullopt;
}

} // namespace cv
