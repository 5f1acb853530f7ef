// SPDX-License-Identifier: LicenseRef-Corvantis
// An invoice as the save takes it: the header's values by the Fejlec field names, the lines, and
// what the save needs of the editor beside them (kind, currency and rates, the settings read when
// the editor was set up, the decimals of the document). The editor builds it from its datasets;
// other callers (benchmarks, later the sources of documents) fill it themselves.
#pragma once

#include "common/ProductFee.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceLine.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "platform/MessageText.h"

#include <QDate>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace cv {

class DataSet;
class DbBatch;
class DbConnection;
struct InvoiceSaveResult;

// The decimals the document was computed with (the session state's, copied when the save starts).
struct InvoiceDecimals {
    int unitPrice = 0, quantity = 0, net = 0, vat = 0, gross = 0, grandTotal = 0, weight = 0;
    int baseUnitPrice = 0, baseNet = 0, baseVat = 0, baseGross = 0;
    static InvoiceDecimals FromSession();
};

// Valuation of the cost of sales ("Keszletertek szamitasa").
enum class StockValuation { None, SettlementPrice, Fifo, WeightedAverage };
StockValuation ParseStockValuation(const QString& setting);

struct InvoiceSaveSettings {
    StockValuation valuation = StockValuation::None;
    bool negativeStockAllowed = false; // "Raktarkeszlet mehet minuszba"
    bool serialNumbersHandled = false; // "Gyari szam kezelese"
    bool itemRemarks = false;          // "Szamlamegjegyzes"
    bool hungarianBuild = true;
    int openingSerial = 1; // "Nyito szamlaszam"
    // The company settings as the editor reads them when it is set up, in one statement.
    static InvoiceSaveSettings Read();
    // The keys Read reads and those of the invoice number's parts (InvoiceNumberParts::Read): a
    // CompanySettingsSnapshot of them reads both in one statement.
    static QStringList Keys();
};

struct InvoiceDocument {
    QVariantMap header; // Fejlec
    QList<InvoiceLine> lines;
    // The in-use product-fee components of the lines, by the lines' KTID (their KONYV_KTKOD rows).
    ProductFeeComponents feeComponents;
    InvoiceKind kind;
    // The stock-issue box of manual invoices ("Készlet kivételezése").
    bool stockIssue = true;
    // The number typed for a manual invoice (without "F_").
    QString manualNumber;
    // The proposal the editor showed (serial "/" year), compared with the stored one.
    QString proposedSerialYear;
    // Currency: VALUTA code of the document, whether it is the base currency, the base currency's name.
    int currencyCode = 1;
    bool baseCurrency = true;
    QString baseCurrencyName;
    double documentRate = 1; // DocumentRate
    double vatRate = 1;      // VatRate
    // The customer's country is empty or the home country (ledger accounts of the lines).
    bool domesticCustomer = true;
    InvoiceNumberParts numberParts;
    InvoiceDecimals decimals;
    InvoiceSaveSettings settings;
    // The day of saving (KONYV.DATUM) and the day the guarantee deadline is compared with.
    QDate today = QDate::currentDate();
    // The document links of the editor's links page, queued into the save's batch under the saved
    // number; unset while the page was never opened.
    std::function<void(DbBatch& batch, const QString& number)> queueLinks;
    // An incoming invoice with the stock receipt: the products whose selling prices follow the new
    // purchase price (asked before the transaction), with that price in the base currency.
    QList<std::pair<int, double>> repricing;
    // The steps of the invoice's source documents inside the save's transaction, in the lock order
    // (docs/ARCHITECTURE.md): the sources locked and checked, giving the products whose stock or order
    // figures they change (locked with the invoice's own); before the invoice posts its stock (a
    // source that gives its goods back first); and after the invoice's rows are written, with the
    // document and its stored number and line rows. A step refuses by raising EInvoiceSaveRefused.
    QList<std::function<QList<int>(DbConnection& db)>> lockSources;
    std::function<void(DbConnection& db)> beforeStock;
    QList<std::function<void(DbConnection& db, const InvoiceDocument& doc, const InvoiceSaveResult& saved)>>
        afterRows;
    // The source documents' statements that carry the invoice's number, queued into the rows' round
    // trip after the invoice's rows, the number read on the server (InvoiceNumberValue), with the
    // invoice's line rows; so that nothing of them falls under the numbering lock but the server's
    // writing. Each gives the statements that refuse the save by dividing by zero and the sentence
    // the user then reads.
    struct QueuedRefusal {
        int statement = -1;
        MessageText message;
    };
    QList<std::function<QList<QueuedRefusal>(DbConnection& db, DbBatch& batch, const InvoiceDocument& doc,
                                             const QList<int>& lineRows)>>
        queueWithRows;
    // Once the rows' round trip has answered (its commit too, one lost and found committed among
    // them), what the queued statements' answers tell: the numbers the server took for the sources.
    QList<std::function<void(const DbBatch& batch)>> readWithRows;
    // The source documents' side of the save (orders taken, their figures released), run inside the
    // transaction once the invoice's rows are written, with the stored number and the lines.
    std::function<void(const QString& number, const QList<InvoiceLine>& lines)> sourceUpdates;

    // The document held by the editor's header and items.
    static InvoiceDocument FromDataSets(const DataSet& fejlec, const DataSet& tetelek);
    QVariant value(const char* field) const { return header.value(QLatin1String(field)); }
};

// The limits of the document's figures and dates (common/DocumentChecks), for the editor's OK and
// for each save before anything is written: the sentence of the first one broken, or nothing.
std::optional<MessageText> InvoiceDocumentRefusal(const InvoiceDocument& doc);

} // namespace cv
