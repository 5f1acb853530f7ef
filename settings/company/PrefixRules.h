// SPDX-License-Identifier: LicenseRef-Corvantis
// The rules of the invoice and delivery-note prefixes (texts compared exactly, case included): the
// two may not be equal, the invoice prefix may not be "F_" (the prefix of manual invoices), and the
// delivery-note prefix needs at least one character. Each rule gives the key of its warning.
#pragma once

#include "platform/MessageText.h"

#include <QString>

namespace cv {

// The key of the rule the invoice prefix breaks; empty when it keeps them.
QString InvoicePrefixRule(const QString& invoicePrefix, const QString& deliveryPrefix);
QString DeliveryPrefixRule(const QString& deliveryPrefix, const QString& invoicePrefix);
// The warning of a rule's key in the current language.
MessageText PrefixRuleMessage(const QString& ruleKey);

} // namespace cv
