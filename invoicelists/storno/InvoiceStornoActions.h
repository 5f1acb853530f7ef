// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice list's storno and documents made from an invoice: the states of the actions "Stornózás",
// "Helyesbítő számla kiállítása" and "Bizonylat készítése számlából" by the rights and the selected
// invoice, and their handlers. The storno runs the dialog and InvoiceStorno::Issue and tells every
// refusal in a message; the other two open the invoice window filled from the invoice.
#pragma once

namespace cv {

class TSzamlalekerdform;

class InvoiceStornoActions {
public:
    // The states of the three actions for the list's current row (outgoing mode).
    static void Update(TSzamlalekerdform& list);
    static void Storno(TSzamlalekerdform& list);
    // A copy of the selected invoice, or (corrective) its corrective invoice, in the invoice window.
    static void MakeFromInvoice(TSzamlalekerdform& list, bool corrective);
};

} // namespace cv
