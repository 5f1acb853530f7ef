// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's product actions: the new product ("ActUjtermek"), the product list ("AruMeghiv"),
// the price list ("ActArlistaKeszitese") and the chart of accounts ("actFokonyviSzamok"); the program
// registers them at start-up.
#pragma once

namespace cv::products {

void RegisterProductTargets();

} // namespace cv::products
