// SPDX-License-Identifier: LicenseRef-Corvantis
// The main window's invoice actions: "Számla" (Szamlameghiv, an ordinary outgoing invoice) and
// "Előlegszámla" (ElolegSzamlaMeghiv, an advance invoice) open the invoice window after the right
// check; the program registers them at start-up. The window frees itself when it closes, so the next
// use creates it again.
#pragma once

#include <QString>

class QObject;

namespace cv {

void RegisterInvoicingTargets();

// A document made from a stored outgoing invoice (a copy, or its corrective invoice): the invoice list
// opens the invoice window through the main window's action of the invoice's kind (its right and busy
// test apply), and that opening fills the window from the invoice.
struct InvoiceFromListRequest {
    QString invoiceNumber;
    bool corrective = false;
    int currencyCode = 1;
    double documentRate = 1;
    double vatRate = 1;
    bool withoutVat = false;
    // Made from an incoming invoice (invoiceNumber is its registration number, BEJOVO.KOD).
    bool incoming = false;
};
void OpenInvoiceFromList(const QString& actionName, const InvoiceFromListRequest& request, QObject* caller);

} // namespace cv
