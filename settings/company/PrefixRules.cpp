// SPDX-License-Identifier: LicenseRef-Corvantis
#include "settings/company/PrefixRules.h"

#include "common/Messages.h"
#include "settings/frame/SettingsTexts.h"

namespace cv {

namespace {

// Compares the two prefixes and hands back a message key, which PrefixRuleMessage later turns into
// the warning.
const QString kSamePrefix = QStringLiteral("msgSzalllevElotagAzonosASzamlaeval");
const QString kEmptyDeliveryPrefix = QStringLiteral("msgSzallevElotagLegalabbEgyKarakter");
const QString kManualPrefix = QStringLiteral("F_");

} // namespace

// Equality is tested first: "F_" in both gives the same-prefix key, not the manual one.
QString InvoicePrefixRule(const QString& invoicePrefix, const QString& deliveryPrefix) {
    if (invoicePrefix == deliveryPrefix)
        return kSamePrefix;
    if (invoicePrefix == kManualPrefix)
        return Msg::MSG_KEZISZLA_ELOTAG_AZONOS_A_SZAMLAEVAL.key();
    return QString();
}

// Two empty prefixes count as equal; the empty-prefix key needs a non-empty invoice prefix.
QString DeliveryPrefixRule(const QString& deliveryPrefix, const QString& invoicePrefix) {
    if (deliveryPrefix == invoicePrefix)
        return kSamePrefix;
    if (deliveryPrefix.isEmpty())
        return kEmptyDeliveryPrefix;
    return QString();
}

// This one key belongs to the Msg catalogue, the others to the settings texts.
MessageText PrefixRuleMessage(const QString& ruleKey) {
    if (ruleKey == Msg::MSG_KEZISZLA_ELOTAG_AZONOS_A_SZAMLAEVAL.key())
        return Msg::MSG_KEZISZLA_ELOTAG_AZONOS_A_SZAMLAEVAL;
    return SettingsMessage(ruleKey);
}

} // namespace cv
