// SPDX-License-Identifier: LicenseRef-Corvantis
// The posting of a stock document in one transaction on the company connection: the header in
// BIZONYLAT (its identity is the document number), one KONYV and one KONYV2 row per line with the
// partners' names, the stock per warehouse (RAKKESZ), the product totals and weighted-average figures
// (ARU2, or ARU2P for a product in the recycle bin), the cost and margin of each line by the company's
// valuation method, the serial-number register, the row versions of the products and the partner,
// and what the caller adds inside the same transaction (the supplier-order side of a receipt made
// from orders). Everything that asks the user is decided before (the repricing answers come in the
// rules); nothing is written unless everything is.
//
// Inside the transaction the partners and warehouses are read again under a lock, and the stock of
// every warehouse a line takes from is locked and checked: two workstations cannot both issue the
// last unit. A refusal raises EStockDocumentRefused (the message says why); a server failure raises
// EDbError (deadlocks and serialization failures keep their SQLSTATE).
#pragma once

#include "stock/documents/StockDocumentKind.h"

#include "platform/Errors.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace cv {

class DbConnection;

// A refusal of the posting that the user can act on (deleted or hidden partner or warehouse, a
// product whose data cannot be updated, too little stock).
class EStockDocumentRefused : public ECorvantis {
public:
    using ECorvantis::ECorvantis;
    const char* className() const noexcept override { return "EStockDocumentRefused"; }
};

struct StockDocumentHeader {
    StockKind kind = StockKind::Receipt;
    int source = 0; // supplier (receipt, 0 none) or warehouse
    int target = 0; // warehouse, or customer (issue, 0 none)
    QDate date;
    double net = 0;
    double gross = 0;
    int department = 0;
    int job = 0;
    bool priceless = false;
    QString remark;
    int unitPriceDecimals = 2;
    int netDecimals = 0;
    int vatDecimals = 0;
    int grossDecimals = 0;
    int quantityDecimals = 0;
    int weightDecimals = 0;
    int baseCurrencyCode = 1;
    QString baseCurrencyName = QStringLiteral("Ft");
    // The serial-number register follows the lines ("Gyari szam kezelese").
    bool serialsManaged = false;
};

struct StockDocumentLine {
    int product = 0;
    QString name;
    QString unit;
    QString customs;
    QString serial;
    QString remark;
    QString vatCode;
    double vatRate = 0;
    double quantity = 0;
    double unitPrice = 0;
    double net = 0;
    double gross = 0;
    double otherCost = 0;
    int orderItemId = 0;
    QDate date;
};

// What the posting takes as decided before its transaction.
struct StockPostingRules {
    QString valuationMethod = QStringLiteral("Nem számol");
    bool negativeStockAllowed = false;
    // Receipts: the products whose selling prices follow the new purchase price.
    QSet<int> repricedProducts;
    // Runs inside the transaction after the partner's lock (the documents of the lock order): the
    // source documents locked, giving the products whose order figures the posting changes.
    std::function<QList<int>()> lockDocuments;
    // Runs inside the transaction after the document's rows are written, with its number.
    std::function<void(int documentNumber)> insideTransaction;
};

// The limits of the document's figures and dates (common/DocumentChecks): the sentence of the first
// one broken, or nothing. The editor checks them at OK, the posting again before it writes.
std::optional<MessageText> StockDocumentRefusal(const StockDocumentHeader& header,
                                                const QList<StockDocumentLine>& lines);

class StockDocumentPosting {
public:
    explicit StockDocumentPosting(DbConnection& connection)
        : m_connection(connection) {}

    // Posts the document and returns its number; the event of the kind is recorded in the posting's
    // transaction and commits with it. Raises without writing anything (see above). Inside a transaction the
    // caller opened, the posting joins it: the caller commits or rolls back and records the event.
    int Post(const StockDocumentHeader& header, const QList<StockDocumentLine>& lines,
             const StockPostingRules& rules);

    // The partners and warehouses of a document (CheckDocumentParties): a deleted or missing partner,
    // a missing or hidden warehouse raises EStockDocumentRefused. Returns the source and target names
    // the ledger rows carry. With `lock` the rows are held until the transaction ends.
    QPair<QString, QString> CheckParties(StockKind kind, int source, int target, bool lock);

    // 10008 receipt, 10009 issue, 10010 transfer.
    static int PostedEvent(StockKind kind);

private:
    DbConnection& m_connection;
};

} // namespace cv
