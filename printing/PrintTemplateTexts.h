// SPDX-License-Identifier: LicenseRef-Corvantis
// The caption lists the print-template editors offer (offers, order confirmations, supplier orders,
// CRM inquiry sheets, contracts): the print-template constants joined by "|", rebuilt for a language.
// Before the first rebuild they hold the built-in Hungarian captions.
#pragma once

#include <QString>
#include <QStringList>

namespace cv {

QString TemplateItemCaptions();
QString OfferHeaderCaptions();
QString ConfirmationHeaderCaptions();
QString SupplierOrderHeaderCaptions();
QString InquiryItemCaptions();
QString InquirySheetCaptions();

// Loads the print-template constants of the language column (LAN1 ...) and rebuilds the lists.
void LoadPrintTemplateTexts(const QString& languageCode);
void LoadPrintTemplateTextsForCurrentLanguage();
// The contract sheet's captions from the constants as they are now.
void BuildContractTemplateFieldList(QStringList& list);

} // namespace cv
