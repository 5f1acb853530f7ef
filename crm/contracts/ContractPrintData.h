// SPDX-License-Identifier: LicenseRef-Corvantis
// What the contract report prints of one contract: the header, the items with their discounted
// amounts, VAT and gross, the totals, the upper and lower texts, the own company's description and
// logo, and the captions and flags of the contract's print template. The stored contract and the
// editor's unsaved data go through the same routine, so the preview of the editor and the print of
// the list show the same figures.
#pragma once

#include "crm/contracts/ContractData.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace cv {

class DbConnection;

struct ContractPrintItem {
    QString productCode;
    QString name;
    QString tariff;
    QString unit;
    QString remark;     // MEGJEGYZES (one line)
    QString longRemark; // HOSSZUMEGJEGYZES, else the remark
    double quantity = 0;
    double unitPrice = 0;
    double net = 0;
    double discountPercent = 0;
    double discountedUnitPrice = 0;
    double discountedNet = 0;
    double vatRate = 0; // of the product's VAT code (the item's when the product has none)
    double discountedVat = 0;
    double discountedGross = 0;
};

// The 19 header and 10 item captions with their flags; the defaults in the current language, all on,
// unless the contract's template holds lists of those lengths.
struct ContractPrintCaptions {
    QStringList header;
    QList<bool> headerOn;
    QStringList items;
    QList<bool> itemOn;
    QString fontName = QStringLiteral("Tahoma");
    int fontSize = 10;
    bool rules = true;

    QString headerText(int i) const { return header.value(i); }
    QString itemText(int i) const { return items.value(i); }
    bool headerShown(int i) const { return headerOn.value(i, false); }
    bool itemShown(int i) const { return itemOn.value(i, false); }
};

struct ContractPrint {
    int kod = 0;
    QString azonosito;
    QDate kelt;
    QDate lejarat;
    QString buyer; // EGYEDICIM: the customer's name, then the address
    int templateCode = 0;
    int currencyCode = 1;
    QString currencyName;
    QString upperText; // rich text
    QString lowerText;
    QString supplier; // the own company's description (LEIRAS)
    QByteArray logo;
    QList<ContractPrintItem> items;
    double netTotal = 0;
    double grossTotal = 0;
    double roundedGross = 0; // the gross total rounded to the net decimals
    ContractPrintCaptions captions;

    bool roundingShown() const;
    // The title of the print job and the PDF: the title caption, " - " and the identifier with
    // every "/" replaced by "-" ("Szerződés - 17-2024").
    QString documentTitle() const;
};

// The stored contract of that code, in the company's default currency; its texts are its own or, where
// it has none, the base texts of its template. Nothing when the contract does not exist.
std::optional<ContractPrint> ReadStoredContractPrint(DbConnection& company, int code);
// The editor's contract as it stands, with the texts it holds.
ContractPrint ContractPrintFromEditor(DbConnection& company, const ContractData& contract);

// The captions of the template `templateCode` (0 or a template that no longer exists: the defaults).
ContractPrintCaptions ReadContractPrintCaptions(DbConnection& company, int templateCode);

} // namespace cv
