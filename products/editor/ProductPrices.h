// SPDX-License-Identifier: LicenseRef-Corvantis
// The price rules of the product editor: a level's gross from its net and its net from a gross, the
// test whether a gross can be reached by a rounded net, the levels filled from level 1 by their
// percentages, and the conversions of the price-list dialog. Every rounding goes to the server
// (RoundOnServer) with the decimals given; rates are percentages.
#pragma once

#include <QString>

namespace cv::products {

struct PricePair {
    double net = 0;
    double gross = 0;
    bool operator==(const PricePair&) const = default;
};

// A net entered: the net rounded, the gross R(net × (1 + r / 100)).
PricePair LevelFromNet(double net, double vatRate, int decimals);
// Whether a rounded net gives the gross back (through the rounded VAT amount).
bool IsGrossReachable(double gross, double vatRate, int decimals);
// A gross entered (reachable, or the user accepted the nearest pair): the net through the rounded
// VAT amount and the gross computed again from it.
PricePair LevelFromGross(double gross, double vatRate, int decimals);
// A level filled from level 1: net and gross each scaled by the level's percentage.
PricePair LevelFromLevel1(const PricePair& level1, double percent, int decimals);

// The price-list dialog: gross := R(R(net) + R(net × r / 100)); the gross test goes through
// c := R(gross / (1 + r / 100)); the net from a gross through the rounded VAT amount.
double PriceListGrossFromNet(double net, double vatRate, int decimals);
bool IsPriceListGrossReachable(double gross, double vatRate, int decimals);
double PriceListNetFromGross(double gross, double vatRate, int decimals);

// The warning of a gross that no rounded net reaches, through the message window with its
// "don't show again" box; true when the user answered OK (or suppressed the warning earlier).
bool ConfirmUnreachableGross();

} // namespace cv::products
