// SPDX-License-Identifier: LicenseRef-Corvantis
// Where the chart of accounts is referred to: the item rows' partner, net and VAT accounts, the
// partners' customer and supplier accounts, the products' sale and purchase accounts (also in the
// recycle bin), the VAT rates' accounts and the product account rules. A referenced account is
// neither renumbered nor deleted.
#pragma once

#include <QString>

namespace cv::products {

bool IsLedgerAccountReferenced(const QString& account);

} // namespace cv::products
