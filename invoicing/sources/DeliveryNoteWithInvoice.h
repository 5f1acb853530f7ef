// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery note issued with an ordinary outgoing invoice ("Szamla melle szallitolevel"), inside the
// invoice's save transaction after its rows are written: one KSZALLITO header in the base currency,
// one "Y" pair per invoice line that settles no advance (the hidden component pairs of an assembled
// product after it, priced by the component's list price), a link invoice line -> note line (S -> Y)
// per visible line, the header's totals over the visible pairs, KIMENO.SZALLITO and event 10007.
// "Szallitolevel arnelkul" makes a note without prices: code "4", rate 4 and zero amounts, while the
// quantities, purchase prices and currency unit prices are still copied.
//
// The serial (KSZALLITO.SORSZAM: the highest plus one, or "Nyito szallitolevel" for the first) and the
// identifier (prefix, the yearly serial, "/", the year of the day of saving) are taken under the
// delivery-note numbering lock, so two workstations never take one number. A note that would hold no
// line is dropped again; the editor shows MSG_SZAMLASZALLITO_NULLA_SOR after the commit.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace cv {

class DbConnection;
struct InvoiceDocument;
struct InvoiceKind;
struct InvoiceSaveResult;

struct DeliveryNoteWithInvoiceSettings {
    bool withoutPrices = false; // "Szallitolevel arnelkul"
    bool itemRemarks = false;   // "Szamlamegjegyzes"
    QString prefix;             // "Szallitolevel azonosito elotag"
    int openingSerial = 1;      // "Nyito szallitolevel"
    static DeliveryNoteWithInvoiceSettings Read();
};

struct DeliveryNoteWithInvoiceResult {
    int serial = 0; // KSZALLITO.SORSZAM, 0 when the note was dropped
    QString identifier;
    bool dropped = false;
};

// The editor's switch: an ordinary outgoing invoice not made from delivery notes nor corrective, with
// "Szamla melle szallitolevel" on.
bool DeliveryNoteGoesWithInvoice(const InvoiceKind& kind);

// `addressCode` is the delivery address chosen in the confirmation (UGYFELCIMKOD, 0 for none).
DeliveryNoteWithInvoiceResult IssueDeliveryNoteWithInvoice(DbConnection& db, const InvoiceDocument& doc,
                                                           const InvoiceSaveResult& saved, int addressCode,
                                                           const DeliveryNoteWithInvoiceSettings& settings);
// The step into the document's save; the result is filled when the transaction has written it.
void AttachDeliveryNoteWithInvoice(InvoiceDocument& doc, int addressCode,
                                   const DeliveryNoteWithInvoiceSettings& settings,
                                   std::shared_ptr<DeliveryNoteWithInvoiceResult> result);

// The print of a delivery note to the printer with the copies of the invoice confirmation. The
// delivery-note print module (TDMSzallitoLevelNyomt) registers it; until it does, the confirmation's
// "Szállítólevél nyomtatása" box stays disabled and nothing is printed.
using DeliveryNotePrinter = std::function<bool(int serial, int copies)>;
void SetDeliveryNotePrinter(DeliveryNotePrinter printer);
bool HasDeliveryNotePrinter();
// False when the print found no printer (MSG_NINCS_NYOMTATO) or no print module is registered.
bool PrintDeliveryNoteOfInvoice(int serial, int copies);

} // namespace cv
