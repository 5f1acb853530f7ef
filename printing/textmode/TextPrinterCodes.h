// SPDX-License-Identifier: LicenseRef-Corvantis
// The printer codes a text-mode engine is working with: taken from its line printer's model when the
// print starts, and handed to the page view with each page so that the view reads the bytes the way
// the engine wrote them. Each engine keeps its own set.
#pragma once

#include <QByteArray>

#include <optional>

namespace cv {

struct TTextPrinterCodes {
    QByteArray CondensedOn = QByteArray("\x0F", 1);
    QByteArray CondensedOff = QByteArray("\x12", 1);
    QByteArray NormalPitch = QByteArray("\x1B\x50", 2);
    QByteArray ElitePitch = QByteArray("\x1B\x4D", 2);
    QByteArray BoldOn = QByteArray("\x1B\x45", 2);
    QByteArray BoldOff = QByteArray("\x1B\x46", 2);
    QByteArray DoubleStrikeOn = QByteArray("\x1B\x47", 2);
    QByteArray DoubleStrikeOff = QByteArray("\x1B\x48", 2);
    QByteArray DoubleWidthOn = QByteArray("\x1B\x57\x01", 3);
    QByteArray DoubleWidthOff = QByteArray("\x1B\x57\x00", 3);
    QByteArray DoubleHeightOn = QByteArray("\x1B\x77\x01", 3);
    QByteArray DoubleHeightOff = QByteArray("\x1B\x77\x00", 3);
    QByteArray DraftMode = QByteArray("\x1B\x78\x00", 3);
    QByteArray LetterQualityMode = QByteArray("\x1B\x78\x01", 3);
    QByteArray FirstFont = QByteArray("\x1B\x6B\x00", 3);
    QByteArray SecondFont = QByteArray("\x1B\x6B\x01", 3);
    // Without the extra codes both prefixes are 00 00, which no sequence matches.
    QByteArray AbsoluteMovePrefix = QByteArray("\x1B\x24", 2);
    QByteArray VerticalJumpPrefix = QByteArray("\x1B\x4A", 2);
};

enum class TPrinterAttribute {
    DoubleWidthOn,
    DoubleWidthOff,
    DoubleHeightOn,
    DoubleHeightOff,
    DraftMode,
    NormalPitch,
    ElitePitch,
    DoubleStrikeOn,
    DoubleStrikeOff,
    BoldOn,
    BoldOff,
    CondensedOn,
    CondensedOff,
};

struct TAttributeMatch {
    TPrinterAttribute attribute;
    qsizetype length;
};

// The attribute sequence that begins at the position, tried in the order above; none when the bytes
// there are no attribute code.
std::optional<TAttributeMatch> MatchPrinterAttribute(const TTextPrinterCodes& codes, const QByteArray& bytes,
                                                     qsizetype at);

} // namespace cv
