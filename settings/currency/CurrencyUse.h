// SPDX-License-Identifier: LicenseRef-Corvantis
// Whether a currency is in use: once a document names a currency, the default currency cannot change
// and the currency cannot be deleted. The code is a VALUTAKOD, or "*" for any currency.
#pragma once

#include <QString>

namespace cv {

class DbConnection;

// An incoming or outgoing invoice, a delivery note (which keeps the currency's name), a stock receipt
// in the currency, or for "*" also any CRM contract.
bool IsCurrencyUsed(DbConnection& connection, const QString& code);
// A price list in the currency ("*": any price list).
bool IsCurrencyInPriceList(DbConnection& connection, const QString& code);

} // namespace cv
