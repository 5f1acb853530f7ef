// SPDX-License-Identifier: LicenseRef-Corvantis
// The actions on one delivery note that the list and the CRM customer sheet share: voiding after the
// question, the print preview of the stored note, the invoice window from notes, and the handler of
// the delivery notes in the program's document-action registry.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace cv {

struct DeliveryNoteChoice;

// Asks, then voids the note; every refusal is shown. True when the note was voided.
bool VoidDeliveryNoteAsked(int serial, const QString& identifier);
// The print module's preview of the stored note (with its own decimals).
void PreviewDeliveryNote(int serial);
// Opens the invoice window on the notes after the checks (shown when refused); `closed` runs when the
// window is gone. False when nothing opened.
bool OpenInvoiceFromDeliveryNotes(const QList<int>& serials, bool fromList, DeliveryNoteChoice* chosen,
                                  std::function<void()> closed);
// Registers the delivery notes' handler (view, print, void, invoice) for the customer sheet.
void RegisterDeliveryNoteDocumentActions();

} // namespace cv
