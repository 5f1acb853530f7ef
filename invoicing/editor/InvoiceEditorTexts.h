// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's texts: the amount in words, the address placeholders of the upper and lower
// texts, the buyer's block, the line's remarks and the Intrastat captions. The rules are
// InvoiceTexts'; this class moves them in and out of the header.
#pragma once

#include <QString>

namespace cv {

class TSzamlaKeszitesForm;

class InvoiceEditorTexts {
public:
    explicit InvoiceEditorTexts(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void FillAmountInWords();
    void ResolveAddressPlaceholders();
    void RestoreHeaderTexts();
    void ApplyLongRemark();
    void MegjegyzesEditExit();
    bool MegjegyzesEditKeyDown(int key);
    void SetIntrastatCaptions();
    void BuildBuyerDataBlock(QString& text) const;

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
