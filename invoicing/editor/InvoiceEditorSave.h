// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's OK: the lines checked, the document handed to the confirmation and saved
// in one transaction, then the XML export, the print and the reset for the next invoice.
#pragma once

#include <QString>
#include <exception>

namespace cv {

struct InvoiceDocument;
struct InvoiceSaveResult;
class TSzamlaKeszitesForm;

class InvoiceEditorSave {
public:
    explicit InvoiceEditorSave(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void storeDocumentTexts();
    bool ValidateItemsForSave();
    bool CheckItemWarehousesUsable();
    InvoiceDocument document() const;
    bool takeDocumentIntoHeader();
    void OKBtnClick();
    void saveClicked();
    bool saveFailed(const std::exception& error);
    void finishSave(const InvoiceSaveResult& saved);
    bool exportInvoiceXml(const QString& number);

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
