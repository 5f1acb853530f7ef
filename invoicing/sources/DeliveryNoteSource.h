// SPDX-License-Identifier: LicenseRef-Corvantis
// An outgoing invoice made from delivery notes: which notes may be invoiced together, and the invoice
// lines their visible "Z" lines become.
//
// InvoiceFromDeliveryNotes is the entry the delivery-note list calls: it refuses a voided note, a note
// that was already invoiced and notes of several customers, with the sentence the user reads, and
// gives the choice the invoice window loads from (ChosenSerials and ChosenIdentifiers are the display
// forms of the lists; every statement takes the serials as a bound array).
//
// LoadDeliveryNotes reads the notes and all their "Z" lines with their KONYV2 rows and the lines they
// were made from in one statement; DeliveryNoteInvoiceLines turns the visible ones into invoice lines
// (unit price, VAT code after the 2012 rate change, discount, texts, weights) with one link each to
// the delivery-note line. The window writes them into its datasets.
#pragma once

#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/sources/SourceItemRow.h"
#include "platform/Errors.h"

#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <functional>

namespace cv {

class DbBatch;
class DbConnection;

// A delivery note that cannot go on the invoice; the message is what the user reads.
class EDeliveryNoteRefused : public ECorvantis {
public:
    explicit EDeliveryNoteRefused(MessageText message)
        : ECorvantis(std::move(message)) {}
    const char* className() const noexcept override { return "EDeliveryNoteRefused"; }
};

struct DeliveryNoteChoice {
    QList<int> serials;      // KSZALLITO.SORSZAM, ascending
    QStringList identifiers; // their AZONOSITO, in the same order
    QString ChosenSerials;   // ('12', '13')
    QString ChosenIdentifiers;
    bool fromList = false; // "Számlázás a listából": department and job stay the editor's
    int customer = 0;
    bool isEmpty() const { return serials.isEmpty(); }
};

// Refuses (EDeliveryNoteRefused) a voided note (MSG_RONTOTT_SZALLITO), an invoiced one
// (MSG_KISZAMLAZOTT_SZALLITO), notes of several customers (MSG_SZALLITO_TOBB_UGYFEL) and a serial that
// does not exist (MSG_RONTOTT_SZALLITO).
DeliveryNoteChoice InvoiceFromDeliveryNotes(const QList<int>& serials, bool fromList);

// One "Z" line of a chosen note with what the invoice takes from it.
struct DeliveryNoteRow : SourceItemRow {
    int noteSerial = 0; // KSZALLITO.SORSZAM of its note
    QString noteId;     // its AZONOSITO (= BIZONYLATSZAM)
    bool priced = false;
    double vatRate = 0;
    double gross = 0;
    double originalUnitPrice = 0; // EREDETIEGYSEGAR
    double discount = 0;
    // The document line it was made from (SABLONSZAM), when it still exists.
    bool hasTemplate = false;
    double templateUnitPrice = 0, templateDiscount = 0, templateRate = 1;
    QString templateVatCode;
    int templateCurrency = 0;
    // The product's master data (ARU2), read with the line.
    QVariant productVatCode;                 // ARU2.AFAKOD, null without an ARU2 row
    double levelPrices[5] = {0, 0, 0, 0, 0}; // NETTO1..4, BESZERZESIAR
};

struct DeliveryNoteLoad {
    DeliveryNoteChoice choice;
    int customer = 0;
    int addressRow = 0; // UGYFELCIMKOD of the first note, 0 for none
    int supplierProfile = 1;
    QVariant department, job; // of the first note
    QDateTime firstIssued;    // DATUM of the first note
    QDateTime latestHandover; // the latest ATVET: the invoice's TELJESITES
    double net = 0, gross = 0;
    QList<DeliveryNoteRow> rows; // in KONYV.SORSZAM order, hidden ones included
    // The quantity the notes took out per warehouse and product (hidden component lines included).
    QHash<QPair<int, int>, double> takenOut;
};

DeliveryNoteLoad LoadDeliveryNotes(const DeliveryNoteChoice& choice);

// The 2012 rate change: a note issued before 2012 with a line at 25 % on an invoice fulfilled in
// 2012 or later, and the invoice is not without VAT.
bool NeedsVatChangeQuestion(const DeliveryNoteLoad& load, const QDate& performance, bool withoutVat);

struct DeliveryNoteLineContext {
    int currency = 1;
    double documentRate = 1;
    double vatRate = 1;
    bool withoutVat = false;
    int language = 0;
    QDate issued;                   // KELT, for the customer's special discounts
    double lineDiscountDefault = 0; // 100 - the customer's price ratio
    int priceLevel = -1, priceLevel2 = -1;
    // The answers of the rate-change question: codes "1" become "27", keeping the net or the gross.
    bool keepNetAt27 = false, keepGrossAt27 = false;
};

// An invoice line made from a delivery-note line and its link.
struct DeliveryNoteInvoiceLine {
    InvoiceLine line;
    int konyvRow = 0;             // KonyvSorszam
    QString noteId;               // the link's source number
    double originalUnitPrice = 0; // EredetiEgysegar
    int priceLevelIndex = -1;     // the level the price came from (a note without prices), -1 for none
};

// The visible lines in order, numbered from 1, VAT rate and amounts computed.
QList<DeliveryNoteInvoiceLine> DeliveryNoteInvoiceLines(const DeliveryNoteLoad& load,
                                                        const DeliveryNoteLineContext& ctx);

// The quantity the invoice's lines take of each "Z" line of a note, by the line's KONYV.SORSZAM.
using InvoicedQuantities = QHash<int, double>;

// The difference delivery note: what the invoice does not take of a note stays out on a new note.
// The delivery-note windows register the maker; without one no difference note is made. Called
// inside the save's transaction, after the note's lines were taken back and before the invoice's
// numbering, with the note's serial and the invoiced quantity of each of its visible lines (a line
// missing from `invoiced` was not invoiced at all): it reads what is left and takes those goods out
// again, and gives the statements that write the note, queued into the invoice's rows' round trip
// where the server takes its number (empty when nothing is left).
using DifferenceDeliveryNoteQueue = std::function<void(DbConnection& db, DbBatch& batch)>;
using DifferenceDeliveryNoteMaker =
    std::function<DifferenceDeliveryNoteQueue(int noteSerial, const InvoicedQuantities& invoiced)>;
void SetDifferenceDeliveryNoteMaker(DifferenceDeliveryNoteMaker maker);
DifferenceDeliveryNoteQueue CreateDifferenceDeliveryNote(int noteSerial, const InvoicedQuantities& invoiced);

} // namespace cv
