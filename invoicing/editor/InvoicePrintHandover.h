// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window's hand-over to the invoice print: the print image of the lines, the request
// for the printer, the PDF copy, the electronic copy or the preview.
#pragma once

#include "invoicing/editor/InvoiceEditorPrint.h"

#include <QString>

namespace cv {

class TSzamlaKeszitesForm;

class InvoicePrintHandover {
public:
    explicit InvoicePrintHandover(TSzamlaKeszitesForm& form)
        : m_form(form) {}

    void BuildPrintItems();
    bool printInvoice(EditorPrintRequest::Output output, const QString& file = {});
    void NyomtKepActionExecute();

private:
    TSzamlaKeszitesForm& m_form;
};

} // namespace cv
