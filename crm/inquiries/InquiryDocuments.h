// SPDX-License-Identifier: LicenseRef-Corvantis
// The documents the inquiry editor makes for the inquiry's customer: a price offer, a customer order
// confirmation (from one of the customer's open offers when the user wants) and an invoice from one of
// the customer's open confirmations. While the document window is open the editor is disabled and
// installed as the documents' CRM inquiry (common/CrmInquiryDocument.h); the window hands the saved
// document's number and movement letter back, and the editor records it with its result and history
// entry. Nothing is written to the inquiry until the inquiry is saved. With several currencies in use
// an offer or a confirmation not made from an offer asks its currency and rate first.
#pragma once

#include <QString>

namespace cv {

class SqlDataSet;
class Tcrm_megkeresesszerk;

class InquiryDocuments {
public:
    explicit InquiryDocuments(Tcrm_megkeresesszerk& editor);

    // "Árajá&nlat" (false) and "&Visszaigazolás" (true).
    void MakeOfferOrConfirmation(bool confirmation);
    // "Szám&la": an invoice from one of the customer's open confirmations.
    void MakeInvoice();

    // The customer's open offers (not voided, without an order) or open confirmations (not voided,
    // not invoiced, no delivery note), opened.
    static void OpenDocuments(SqlDataSet& documents, bool offers, int customerCode);

private:
    // The browser on the open documents, on the inquiry's own document when it is one of them; the
    // chosen document's KOD, 0 for none.
    int chooseDocument(SqlDataSet& documents, bool offers);
    bool customerChosen();
    void recordCreated();
    Tcrm_megkeresesszerk& m_editor;
};

} // namespace cv
