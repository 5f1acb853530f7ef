// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery note issued with an ordinary outgoing invoice ("Szamla melle szallitolevel"), inside the
// invoice's save transaction after its rows are written: one KSZALLITO header in the base currency,
// one "Y" pair per invoice line that settles no advance (the hidden component pairs of an assembled
// product after it, priced by the component's list price), a link invoice line -> note line (S -> Y)
// per visible line, the header's totals over the visible pairs, KIMENO.SZALLITO and event 10007.
// "Szallitolevel arnelkul" makes a note without prices: code "4", rate 4 and zero amounts, while the
// quantities, purchase prices and currency unit prices are still copied.
//
// The note goes into the invoice's rows' round trip, after the invoice's number: its key
// (KSZALLITO.SORSZAM: the highest plus one, or "Nyito szallitolevel" for the first), yearly serial and
// identifier (prefix, the yearly serial, "/", the year of the day of saving) taken by the server under
// the delivery-note numbering lock (QueueDeliveryNoteNumber), so two workstations never take one
// number and nothing of the note is written from the client under a numbering lock. An invoice none of
// whose lines would go onto the note makes none; the editor shows MSG_SZAMLASZALLITO_NULLA_SOR after
// the commit.
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace cv {

class DbBatch;
class DbConnection;
struct InvoiceDocument;
struct InvoiceKind;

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

// `addressCode` is the delivery address chosen in the confirmation (UGYFELCIMKOD, 0 for none). The
// note's statements queued into `batch` after the invoice's number, with its event row for an event
// log that reads the number on the server; returns the statement whose answer holds the note's key,
// yearly serial and identifier, -1 when no line goes onto the note (nothing is queued then).
int QueueDeliveryNoteWithInvoice(DbConnection& db, DbBatch& batch, const InvoiceDocument& doc,
                                 int addressCode, const DeliveryNoteWithInvoiceSettings& settings);
// The step into the document's save; the result is filled once the rows' round trip has answered.
void AttachDeliveryNoteWithInvoice(InvoiceDocument& doc, int addressCode,
                                   const DeliveryNoteWithInvoiceSettings& settings,
                                   std::shared_ptr<DeliveryNoteWithInvoiceResult> result);

// The print of the note issued with the invoice to the printer, with the copies typed in the invoice
// confirmation: through the delivery-note print module (TDMSzallitoLevelNyomt), which shows its own
// messages; a test may put another printer in its place (nullptr restores the module).
using DeliveryNotePrinter = std::function<bool(int serial, const QString& copiesText)>;
void SetDeliveryNotePrinter(DeliveryNotePrinter printer);
bool PrintDeliveryNoteOfInvoice(int serial, const QString& copiesText);

} // namespace cv
