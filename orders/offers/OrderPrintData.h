// SPDX-License-Identifier: LicenseRef-Corvantis
// What the print of an offer, a customer order confirmation or a supplier order reads: the header of
// the stored document (with the issuer's letterhead), its item rows with the amounts rounded by the
// server, its print template, and the same header and items taken from the editor's datasets. The
// template's captions and flags say which header and item entries print and under which caption.
#pragma once

#include "orders/OrderKind.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace cv {

class DataSet;
class DbConnection;
struct OrderDocument;

struct OrderPrintHeader {
    int kod = 0;
    QString azonosito;
    int evszam = 0;
    QDate issued;   // KELT (offer) or KKELT
    QDate deadline; // ERVENYES (offer) or SZALLITAS
    QDate arrival;  // BKELT (confirmations)
    bool voided = false;
    QString issuer;  // LEIRAS of the issuer profile; its first line is the issuer's name
    QString partner; // EGYEDICIM; its first line is the partner's name
    QString upperText;
    QString lowerText;
    int templateNo = 0;
    bool noVat = false;
    int grandTotalDecimals = 0;
    int language = 0;
    // AZONOSITO "/" EVSZAM.
    QString identifier() const;
};

struct OrderPrintItem {
    QString productCode;
    QString articleNumber;
    QString name;  // the first-language name
    QString name2; // the second-language name
    QString tariffNumber;
    QString serialNumber;
    double quantity = 0;
    QString unit;
    QString unit2;
    QString vatCode;
    double vatRate = 0;
    QString vatLetter;
    double unitPrice = 0;
    double net = 0;
    double vat = 0;
    double gross = 0;
    double discountedUnitPrice = 0;
    double discountedNet = 0;
    double discountedVat = 0;
    double discountedGross = 0;
    double discountPercent = 0;
    QString remark;
    QString longRemark;
    int currencyCode = 0;
    int unitPriceDecimals = 0;
    int quantityDecimals = 0;
    int netDecimals = 0;
    int vatDecimals = 0;
    int grossDecimals = 0;
    // The name and unit of the document's language: the second-language ones where they exist.
    QString printedName(int language) const;
    QString printedUnit(int language) const;
};

// The captions and flags of a document's print template; the kind's defaults when it has none.
struct OrderPrintTemplate {
    bool found = false;
    QStringList headerCaptions; // at most 14, each at most 30 characters
    QString headerFlags;
    QStringList itemCaptions; // at most 15, each at most 30 characters
    QString itemFlags;
    QString fontName;
    bool headerOn(int index) const;
    bool itemOn(int index) const;
    QString header(int index) const { return headerCaptions.value(index); }
    QString item(int index) const { return itemCaptions.value(index); }
};

// Splits a "|"-separated caption text into at most `count` captions of at most 30 characters.
QStringList SplitTemplateCaptions(const QString& text, int count);

// The template whose SORSZAM is `number`; without one the kind's default captions in the current
// language with every header flag on and every item flag on except the item number.
OrderPrintTemplate ReadOrderPrintTemplate(DbConnection& company, OrderKind kind, int number);

// The stored document of the kind with its issuer's letterhead (left join: a document whose profile
// is gone still prints). Nothing when there is no such document.
std::optional<OrderPrintHeader> ReadStoredOrderHeader(DbConnection& company, OrderKind kind, int kod);
// The item rows that are not hidden, in their order, with the amounts rounded by the server.
QVector<OrderPrintItem> ReadStoredOrderItems(DbConnection& company, OrderKind kind, int kod);

// The header and the items of the editor's datasets (fields named as the stored ones). A header
// without the issuer's letterhead (LEIRAS) takes that of its issuer profile (SZALLITOKOD).
OrderPrintHeader OrderHeaderFromDataSet(DbConnection& company, const DataSet& header, OrderKind kind);
QVector<OrderPrintItem> OrderItemsFromDataSet(DbConnection& company, const DataSet& items);
// The editor's document as it stands, not yet saved: the header with its issuer profile's letterhead,
// and the lines with the decimals the save gives them.
OrderPrintHeader OrderHeaderFromDocument(DbConnection& company, const OrderDocument& doc);
QVector<OrderPrintItem> OrderItemsFromDocument(DbConnection& company, const OrderDocument& doc);

struct OrderPrintTotals {
    double net = 0;
    double vat = 0;
    double gross = 0;
    // The gross rounded to the document's grand-total decimals.
    double rounded = 0;
};
// The sums of the discounted values.
OrderPrintTotals SumOrderItems(const QVector<OrderPrintItem>& items, int grandTotalDecimals);

} // namespace cv
