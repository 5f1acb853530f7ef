// SPDX-License-Identifier: LicenseRef-Corvantis
// One delivery note as its print reads it: the header (KSZALLITO) with the decimals the note was
// issued with, and its item rows (KONYV rows of movement "Z" or "Y" with their KONYV2 texts), each
// with the values before and after the item's discount. A stored note is read from the company
// database; the delivery-note editor hands the note it is issuing through IDeliveryNotePrintSource.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace cv {

class DbConnection;

struct DeliveryNoteItem {
    QString productCode; // ARU1.ARUKOD
    QString name;
    QString vtsz;
    QString serial;
    double quantity = 0;
    QString unit;
    QString vatCode; // AFAKOD: a whole number from 1 to 100
    double vatRate = 0;
    // Before the discount (from the original unit price) and after it.
    double unitPrice = 0, discountedUnitPrice = 0;
    double net = 0, discountedNet = 0;
    double vat = 0, discountedVat = 0;
    double gross = 0, discountedGross = 0;
    int orderItemId = 0;        // VMEGRENDELES.KOD of the order the item was delivered for; 0: none
    QString remark;             // the long remark, or the short one when there is none
    double discountPercent = 0; // negative: a surcharge
};

struct DeliveryNoteHeader {
    int sorszam = 0;
    QString identifier; // AZONOSITO, "12/2024"
    QDate date;
    QDate receipt; // ATVET
    int customer = 0;
    int deliveryAddress = 0; // UGYFELCIMKOD; 0: the customer's own address
    QString currency;        // VALUTANEM
    bool withPrices = false; // ARRAL
    bool withoutVat = false; // AFANELKUL
    int sellerProfile = 1;   // SZALLITOKOD: the SZALLITOTORZS row
    bool voided = false;
    QString remark;
    // NYELV: the document language the note prints in, 0 the base language, 1 to 5 the company's;
    // -1 (null) for a note stored before notes had a language, which prints in the program's.
    int language = 0;
    // The decimals of the note's currency: the header's own, VAT and gross from its items.
    int quantityDecimals = 2;
    int unitPriceDecimals = 2;
    int netDecimals = 0;
    int vatDecimals = 0;
    int grossDecimals = 0;
};

struct DeliveryNoteDocument {
    DeliveryNoteHeader header;
    QList<DeliveryNoteItem> items;
};

// The stored note of that KSZALLITO.SORSZAM; nothing when there is none.
std::optional<DeliveryNoteDocument> ReadStoredDeliveryNote(DbConnection& connection, int sorszam);

// What the delivery-note editor hands the print while it issues a note.
class IDeliveryNotePrintSource {
public:
    virtual ~IDeliveryNotePrintSource() = default;
    // The note as the editor holds it (header and every item).
    virtual DeliveryNoteDocument deliveryNote() const = 0;
    // The copies typed in the confirmation window.
    virtual QString copiesText() const = 0;
};

} // namespace cv
