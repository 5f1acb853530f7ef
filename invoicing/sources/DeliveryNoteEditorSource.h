// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window filled from delivery notes. The delivery-note list gives the window the checked
// choice (InvoiceFromDeliveryNotes) before showing it; when the window is shown for its new document
// Load fills the header (customer, address, terms, dates, the note in the upper comment), asks the
// 2012 rate-change question where it applies, writes one line per visible delivery-note line with its
// link in memBizKapcs, gives the notes' quantities back to the working stock, and merges identical
// lines by "Gongyoles szallitolevel". AttachToSave adds the notes' steps to the save.
#pragma once

#include "invoicing/sources/DeliveryNoteSource.h"

namespace cv {

class TSzamlaKeszitesForm;
struct InvoiceDocument;

class DeliveryNoteEditorSource {
public:
    explicit DeliveryNoteEditorSource(const DeliveryNoteChoice& choice)
        : Choice(choice) {}

    DeliveryNoteChoice Choice;
    // "Kulonbozeti szallitolevel", read at the load; a merge of lines clears it.
    bool DifferenceDeliveryNote = false;
    bool LinesMerged = false;
    // The quantity the notes took out per warehouse and product.
    QHash<QPair<int, int>, double> TakenOut;

    // Reports its own failure (MSG_SZALLITO_SZAMLAZAS_HIBA with the error's text); the lines loaded
    // so far stay.
    void Load(TSzamlaKeszitesForm& form);
    void AttachToSave(const TSzamlaKeszitesForm& form, InvoiceDocument& doc) const;

private:
    void loadHeader(TSzamlaKeszitesForm& form, const DeliveryNoteLoad& load);
    void loadLines(TSzamlaKeszitesForm& form, const DeliveryNoteLoad& load);
    void mergeLines(TSzamlaKeszitesForm& form);
};

} // namespace cv
