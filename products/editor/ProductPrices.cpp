// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/editor/ProductPrices.h"

#include "common/Amounts.h"
#include "common/Messages.h"
#include "common/TUzenetForm.h"
#include "platform/MsgDlg.h"

namespace cv::products {

namespace {

// Converts between net and gross prices with each intermediate amount rounded on the server. The
// order of the roundings is part of the result, so the reachability tests must follow the same
// steps as their conversions.
double R(int decimals, double value) {
    return RoundOnServer(decimals, value);
}

} // namespace

PricePair LevelFromNet(double net, double vatRate, int d) {
    const double n = R(d, net);
    return {n, R(d, n * (1 + vatRate / 100))};
}

// The gross must already be rounded to d decimals, because it is compared exactly. At 27 percent
// and 0 decimals, 7 gives VAT 1 and net 6, which leads back to 8, so 7 is not reachable; 4 gives
// net 3 and returns to 4.
bool IsGrossReachable(double gross, double vatRate, int d) {
    const double vat = R(d, gross - gross / (1 + vatRate / 100));
    return R(d, (1 + vatRate / 100) * (gross - vat)) == gross;
}

PricePair LevelFromGross(double gross, double vatRate, int d) {
    const double g = R(d, gross);
    const double vat = R(d, g - g / (1 + vatRate / 100));
    const double net = R(d, g - vat);
    return {net, R(d, R(d, net * (1 + vatRate / 100)))};
}

PricePair LevelFromLevel1(const PricePair& level1, double percent, int d) {
    return {R(d, level1.net * percent / 100), R(d, level1.gross * percent / 100)};
}

double PriceListGrossFromNet(double net, double vatRate, int d) {
    return R(d, R(d, net) + R(d, net * vatRate / 100));
}

bool IsPriceListGrossReachable(double gross, double vatRate, int d) {
    const double c = R(d, gross / (1 + vatRate / 100));
    return R(d, (1 + vatRate / 100) * c) == gross;
}

double PriceListNetFromGross(double gross, double vatRate, int d) {
    const double vat = R(d, gross - gross / (1 + vatRate / 100));
    const double net = R(d, gross - vat);
    // Subtracting the rounded VAT keeps net plus VAT equal to the gross entered.
    return gross - R(d, gross - net);
}

bool ConfirmUnreachableGross() {
    return UzenetForm().ShowInfo(Msg::msgRosszBrutto, Msg::MSG_FIGYELMEZTETES,
                                 Msg::rsUzenetNeJelenjenMegFigyelmeztetes,
                                 QStringLiteral("NeJelenjenMegRosszBrutto"), 0) == mrOk;
}

} // namespace cv::products
