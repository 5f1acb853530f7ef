// SPDX-License-Identifier: LicenseRef-Corvantis
// General-ledger account numbers of partners, products and VAT rates, the default accounts of the
// company settings, and the rules (ARUFOKSZAM) that propose a product's accounts from its groups,
// customs code and kind.
#pragma once

#include <QString>

namespace cv {

QString GetPartnerLedgerAccount(bool isCustomer, int partnerId);
QString GetProductLedgerAccount(bool domestic, bool purchase, int productId);
QString GetVatRateLedgerAccount(bool outgoing, const QString& vatCode);
QString GetDefaultPartnerLedgerAccount(bool isCustomer, bool domestic);
// Empty, or the home country's name without regard to case.
bool IsHomeCountry(const QString& country);
// The account of the first matching rule with the most conditions, else the company's default.
QString FindProductLedgerAccount(bool isService, bool domestic, bool purchase, const QString& group1,
                                 const QString& group2, const QString& group3, const QString& customsCode);

} // namespace cv
