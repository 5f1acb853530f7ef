// SPDX-License-Identifier: LicenseRef-Corvantis
// What a new company year inherits of its source year's stock and open documents: the opening stock
// as receipt rows ('B') valued by the source's valuation method, and the open supplier orders,
// customer order confirmations, price offers, delivery notes and CRM inquiries with their item rows
// and their reserved, ordered and incoming quantities. It works inside the caller's transaction on
// the two schemas of a SchemaPair, so a failure leaves neither half a year nor marks in the source.
#pragma once

#include "core/companies/SchemaPair.h"

#include <QDateTime>
#include <functional>

namespace cv {

// The decimals the written item rows carry (the source's "Egysegarnal tizedesek",
// "Mennyisegnel tizedesek" and "Netto erteknel tizedesek").
struct ItemDecimals {
    int unitPrice = 0;
    int quantity = 0;
    int net = 0;
};

enum class OpenDocumentKind { SupplierOrder, Confirmation, Offer, DeliveryNote, Inquiry };

class OpeningStockCarry {
public:
    explicit OpeningStockCarry(SchemaPair& schemas);

    // Filled by ReadSourceSettings(): the decimals, the valuation method ("Keszletertek szamitasa")
    // and the name of the base currency ("Alapertelmezett valuta").
    ItemDecimals Decimals;
    QString ValuationMethod = QStringLiteral("Nem számol");
    QString BaseCurrencyName = QStringLiteral("Ft");
    // The remarks of the opening receipts and of the compensating rows of carried delivery notes.
    QString OpeningRemark = QStringLiteral("Nyitó bevételezés");
    QString CompensationRemark = QStringLiteral("Szállítólevél-átvét: Technikai bevét");
    // The moment the written rows are dated by and the open documents are judged by.
    QDateTime Now = QDateTime::currentDateTime();
    // The status line ("Másik cég adatainak másolása (%s)...").
    std::function<void(const QString&)> Status;

    void ReadSourceSettings();
    // The opening stock is written at most once per copy run.
    bool OpeningStockWritten() const { return m_openingStockWritten; }
    void ResetRun() { m_openingStockWritten = false; }

    // One receipt row per warehouse, product and serial number with stock, valued by the method:
    // "FIFO" from the newest receipts back, "Mérlegelt átlagár" the product's weighted average,
    // "Elszámoló ár" its settlement price, 0 for any other method.
    void WriteOpeningStock();
    void CarryOverOpenDocuments(bool offers, bool confirmations, bool supplierOrders, bool deliveryNotes,
                                bool inquiries);

    // The identifier of the last document of the chain of follow-up documents (the one whose
    // KULONBOZETI names the previous one) that starts at `code`; the given identifier when there is no
    // follow-up. The walk stops where none or more than one document follows, and at a repeat.
    QString FindLatestDocumentId(OpenDocumentKind kind, int code, const QString& identifier) const;

    // The condition that makes a document of the kind open, on the alias h of its header table in
    // `schema`, with the named parameters :cv_today (date) and :cv_now (date and time).
    static QString OpenCondition(OpenDocumentKind kind, const QString& schema);
    // The open documents of a kind as the new-year wizard counts them (supplier orders need an item of
    // a product that is not a service; inquiries need no result yet).
    static int CountOpenDocuments(DbConnection& connection, const QString& schema, OpenDocumentKind kind,
                                  const QDateTime& now);
    static QVariantMap TimeParams(const QDateTime& now);

private:
    // Writes item rows of a kind 'B' or 'V' (with their KONYV2 rows) from a row source that gives the
    // columns sorszam, arukod, forras, cel, mennyiseg, mee, egysegar, beszerzesiar, mozgaskod,
    // arumegnevezes, vtsz, gyariszam, megjegyzes.
    void writeStockRows(const QString& rowSource, QVariantMap params);
    // Takes `count` numbers of the target's item rows; the first of them.
    int allocateItemNumbers(int count);
    void writeFifoOpeningStock(const QString& stockQuery);
    // The open headers of a kind, numbered from 1 in the source's order; the source's ATVEZETVE gets
    // the new number.
    void carryHeaders(OpenDocumentKind kind);
    void carryItems(bool offers, bool confirmations, bool supplierOrders, bool deliveryNotes);
    void moveOrderQuantities(const QString& itemJoins, QVariantMap params);
    void carryInquiries();
    void status(const QString& table) const;

    SchemaPair& m_schemas;
    bool m_openingStockWritten = false;
};

} // namespace cv
