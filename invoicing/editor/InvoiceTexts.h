// SPDX-License-Identifier: LicenseRef-Corvantis
// The texts the invoice window prepares besides the amounts: the amount in words of the "azaz" line,
// the address placeholders of the upper and lower texts resolved from the customer's shipping and
// postal addresses, and the buyer's data block of a customer's own record.
#pragma once

#include "invoicing/editor/InvoiceHeaderRules.h"

#include <QString>
#include <functional>

namespace cv {

// The amount the words name: the gross total with both guarantees, rounded on the server to the
// grand-total decimals, then to five for cash rounding.
double AmountForWords(double gross, double performanceGuarantee, double retention, int grandTotalDecimals,
                      bool roundToFive);
// "azaz" and the amount in words: in Hungarian (with the base language's "azaz") while the company
// is resident in Hungary, otherwise the current language's "azaz" and the invoice language's words
// (0 Hungarian, 1 English, 2 German).
QString AmountInWordsText(double amount, int invoiceLanguage, bool hungarianResidence);

// The address kind a placeholder names: 2 the shipping address ("[SZALLITASICIM]",
// "[SZÁLLÍTÁSICÍM]"), 3 the postal address ("[POSTAZASICIM]", "[POSTÁZÁSICÍM]"), 0 none. Case is
// ignored.
int AddressPlaceholderKind(const QString& placeholder);
// The first address of the kind of the customer (UGYFEL3); an empty address when it has none.
CustomerAddress CustomerAddressOfKind(int customerId, int kind);
// The text (Qt rich text or plain) with the first placeholder of each line replaced by the address's
// first name and its further lines inserted after that line: country (when given), postal code,
// street (when given), city, contact (when given), second name (when given). Inserted lines are not
// scanned again. Rich text keeps its formats.
QString ResolveAddressPlaceholderText(const QString& text,
                                      const std::function<CustomerAddress(int kind)>& address);

// The buyer's block of the customer's own record (EGYEDICIM): name, city, street and postal code,
// then the tax number, the EU tax number, the phone, "Email: " with the address and the customer code
// as the record and the settings give them, each line labelled in the invoice language (with the
// base language's label beside a foreign one while resident in Hungary).
QString BuildBuyerDataBlock(const CustomerData& customer, const CustomerBlockSettings& settings);

} // namespace cv
