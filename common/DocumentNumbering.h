// SPDX-License-Identifier: LicenseRef-Corvantis
// The numbers of business documents: the yearly serial of outgoing invoices and its opening value,
// the serial of delivery notes, the text forms of invoice, offer, order and receipt numbers, and the
// next receipt number.
//
// The proposing routines read what is stored and lock nothing: two workstations may be shown the same
// proposal. The Allocate... routines are what a save calls inside its transaction, last in the lock
// order (docs/ARCHITECTURE.md): they hold a transaction lock per document kind and year until the
// save's commit is written, so that two workstations saving at once never take the same number and
// the numbers stay without a gap. A transaction that numbers several documents takes the kinds in
// the order invoice, incoming invoice, delivery note, receipt, stock document, production, count
// sheet, order, offer.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>

namespace cv {

class DbBatch;
class DbConnection;
class EDbBatchError;

// The year of today's calendar date on this workstation.
qint16 CurrentYear();
// "15/2024"
QString FormatDocumentNumber(int serial, int year);
// The statement that takes `count` (an SQL expression of the caller's own) line numbers of KONYV from
// its sequence, one a row, in rising order; the sequence is looked up once, not for every number.
QString LedgerRowNumbersStatement(const QString& count);

// The opening-serial dialog of the invoice window ("Nyitó számlaszám"), shown with the suffix text;
// it may store a new "Nyito szamlaszam". The invoice window registers it.
void SetOpeningSerialDialog(std::function<void(const QString& suffix)> dialog);
int GetOpeningInvoiceSerial(bool ask, const QString& suffix);
bool IsNewYearWithoutInvoices();
// The next serial of each year (ordinary and advance invoices share the serial; voided ones count).
std::pair<int, int> GetNextInvoiceSerials(int previousYear, int currentYear);
int GetOpeningDeliveryNoteSerial();
int GetNextDeliveryNoteSerial();

// The offer flag wins over the customer-order flag; eight digits at least.
QString FormatOrderNumber(bool isCustomerOrder, bool isOffer, int number);
int NextReceiptNumber();
// Six digits at least, with "F_" in front when asked.
QString FormatReceiptNumber(int number, bool withPrefix);
bool ReceiptNumberExists(int number);
// Without a leading "F_" while the invoice window edits a manual invoice.
QString StripFPrefix(const QString& number, bool manualInvoice);

// Inside the save's transaction on `connection` (raises outside one): the serial the invoice of this
// year takes, the delivery-note serial of the current year, the receipt number. The opening serial
// is the one read before the transaction (GetOpeningInvoiceSerial, GetOpeningDeliveryNoteSerial).
int AllocateInvoiceSerial(DbConnection& connection, int year, int openingSerial);
// The invoice numbering lock of the year without a serial: a manual invoice checks its typed number
// under it.
void LockInvoiceNumbering(DbConnection& connection, int year);
// The number of a new invoice taken by the server inside the save's pipeline, so that the numbering
// lock is held for the server's writing of the rows alone: the lock, then a statement of its own
// after it that reads the year's last serial, composes prefix, serial "/" year and suffix, leaves
// serial and number for the statements queued after it (InvoiceSerialValue, InvoiceNumberValue: SQL
// expressions) and returns them; its number comes back. It fails, and the batch with it, when the
// number is longer than `maxLength` (InvoiceNumberRefused). A manual invoice keeps its typed number
// and takes no serial: its statement fails so when an invoice holds that number already.
int QueueInvoiceNumber(DbConnection& connection, DbBatch& batch, int year, int openingSerial,
                       const QString& prefix, const QString& suffix, int maxLength);
int QueueManualInvoiceNumber(DbConnection& connection, DbBatch& batch, int year, const QString& number);
QString InvoiceNumberValue();
QString InvoiceSerialValue();
// The name of the setting that holds the invoice's number as its event records it (the prefix, serial
// "/" year; a manual invoice's typed number), for ServerNumberedEventLog.
QString InvoiceEventNumberSetting();
// The same as an SQL expression, for the statements queued after the number.
QString InvoiceEventNumberValue();
// The name of the setting that holds the whole number (InvoiceNumberValue's), for a storno's event.
QString InvoiceNumberSetting();
// Whether the batch failed on the refusal of the number statement `statement` (a failure of the
// queued numbering of invoices or delivery notes).
bool NumberRefused(const EDbBatchError& error, int statement);
// The serial the next invoice of the year takes as the invoices stand now, read without a lock.
int NextInvoiceSerial(DbConnection& connection, int year, int openingSerial);
// The registration number (BEJOVO.KOD) of a new incoming invoice: the highest plus one, taken under
// the incoming invoices' lock until the transaction ends.
int AllocateIncomingInvoiceKey(DbConnection& connection);
// The same taken by the server inside the save's pipeline, as QueueInvoiceNumber takes an invoice's:
// the lock, then the key, left for the statements after it (IncomingInvoiceKeyValue, an integer SQL
// expression; IncomingInvoiceNumberValue, its text as the rows' document number) and returned.
int QueueIncomingInvoiceKey(DbConnection& connection, DbBatch& batch);
QString IncomingInvoiceKeyValue();
QString IncomingInvoiceNumberValue();
// The name of the setting that holds the key as text, for ServerNumberedEventLog.
QString IncomingInvoiceKeySetting();
// The yearly serial of a new delivery note (KSZALLITO.SZSORSZAM) under the delivery notes' lock of the
// year, with the highest row key (KSZALLITO.SORSZAM, null without a note) read under it, in one round
// trip.
struct DeliveryNoteNumbers {
    int serial = 0;
    QVariant highestKey;
};
DeliveryNoteNumbers AllocateDeliveryNoteNumbers(DbConnection& connection, int year, int openingSerial);
// The same taken by the server inside the save's pipeline, as QueueInvoiceNumber takes an invoice's:
// the lock, then the key, the yearly serial and the identifier (prefix, serial "/" year) left for the
// statements after it (DeliveryNoteKeyValue, DeliveryNoteSerialValue, DeliveryNoteIdentifierValue)
// and returned in that order.
int QueueDeliveryNoteNumber(DbConnection& connection, DbBatch& batch, int year, int openingSerial,
                            const QString& prefix);
QString DeliveryNoteKeyValue();
QString DeliveryNoteSerialValue();
QString DeliveryNoteIdentifierValue();
// The name of the setting that holds the yearly serial, for ServerNumberedEventLog.
QString DeliveryNoteSerialSetting();
// The name of the setting that holds the row key (KSZALLITO.SORSZAM), for ServerNumberedEventLog.
QString DeliveryNoteKeySetting();
int AllocateDeliveryNoteSerial(DbConnection& connection, int year, int openingSerial);
int AllocateReceiptNumber(DbConnection& connection);
// The number (BIZONYLAT.SORSZAM) of a new stock document: the highest plus one, so that a failed
// posting uses no number.
int AllocateStockDocumentNumber(DbConnection& connection);
// The same inside the caller's pipeline, so that the numbering lock is held for the server's writing
// of the rows alone: the two statements to queue in this order, the second returning the number and
// leaving it for the statements queued after it (StockDocumentNumberValue, an SQL expression). Once
// the pipeline ran, the caller marks the connection (DbConnection::locksReleasedAtCommit).
QStringList StockDocumentNumberStatements();
QString StockDocumentNumberValue();
// The name of the setting the second statement leaves the number in, for ServerNumberedEventLog.
QString StockDocumentNumberSetting();
// The registration number (KOD) a new customer order confirmation or supplier order takes: the highest
// of its table plus 1, under the same kind of lock, so that two workstations never take one number.
int AllocateOrderCode(DbConnection& connection, bool customerOrder);
// The same for a new price offer (ARAJANLAT).
int AllocateOfferCode(DbConnection& connection);
// The same for a new CRM contract (CRM_SZERZODES).
int AllocateContractCode(DbConnection& connection);

} // namespace cv
