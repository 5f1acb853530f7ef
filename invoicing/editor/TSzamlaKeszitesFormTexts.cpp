// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's texts: the amount in words, the address placeholders of the upper and lower
// texts, the buyer's block. The rules are InvoiceTexts'; this file moves them in and out of the
// header.
#include "common/DataSet.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/editor/InvoiceTexts.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"

#include <QTextEdit>

namespace cv {

void TSzamlaKeszitesForm::FillAmountInWords() {
    if (!Fejlec->isActive() || Fejlec->isEmpty())
        return;
    const double amount = AmountForWords(
        Totals.TotalGross, Fejlec->fieldByName(QStringLiteral("JOTELJESITES")).asFloat(),
        Fejlec->fieldByName(QStringLiteral("GARANCIALIS")).asFloat(), Session().GrandTotalDecimals,
        Fejlec->fieldByName(QStringLiteral("KEREKIT05")).asInteger() != 0);
    writeHeaderField(
        "SZOVEGESEN",
        AmountInWordsText(amount, invoiceLanguage(),
                          ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1")))
            .left(200));
}

void TSzamlaKeszitesForm::ResolveAddressPlaceholders() {
    if (!Fejlec->isActive() || Fejlec->isEmpty())
        return;
    const QVariant upper = Fejlec->fieldValue(QStringLiteral("FELSOSZOVEG"));
    const QVariant lower = Fejlec->fieldValue(QStringLiteral("ALSOSZOVEG"));
    if (!m_keptHeaderTexts)
        m_keptHeaderTexts = std::make_pair(upper, lower);
    const int customer = Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    const auto address = [customer](int kind) { return CustomerAddressOfKind(customer, kind); };
    writeHeaderField("FELSOSZOVEG", ResolveAddressPlaceholderText(upper.toString(), address));
    writeHeaderField("ALSOSZOVEG", ResolveAddressPlaceholderText(lower.toString(), address));
}

void TSzamlaKeszitesForm::RestoreHeaderTexts() {
    if (!m_keptHeaderTexts)
        return;
    const auto [upper, lower] = *m_keptHeaderTexts;
    m_keptHeaderTexts.reset();
    writeHeaderField("FELSOSZOVEG", upper);
    writeHeaderField("ALSOSZOVEG", lower);
    Editor1->setHtml(upper.toString());
    Editor2->setHtml(lower.toString());
}

void TSzamlaKeszitesForm::BuildBuyerDataBlock(QString& text) const {
    const int customer =
        Fejlec->isActive() ? Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger() : 0;
    text =
        cv::BuildBuyerDataBlock(CustomerData::Read(customer), CustomerBlockSettings::Read(invoiceLanguage()));
}

} // namespace cv
