// SPDX-License-Identifier: LicenseRef-Corvantis
// What the production documents of the products folder take from the stock documents: the voiding
// of the stock documents a production document made, and the serial-number dialog (which the
// invoice window asks through common/SerialNumbers as well); and what the product list takes: the
// stock-document editor on its product. Installed with the stock folder's targets.
#pragma once

namespace cv {

void InstallProductionStockServices();

} // namespace cv
