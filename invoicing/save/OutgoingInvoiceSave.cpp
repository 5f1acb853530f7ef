// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/OutgoingInvoiceSave.h"

#include "common/DocumentChecks.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DocumentNumbering.h"
#include "common/LedgerAccounts.h"
#include "common/LockOrder.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "common/TextHelpers.h"
#include "core/datamodule/KerekitRounding.h"
#include "invoicing/advances/AdvanceDeduction.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/save/InvoiceStockPosting.h"
#include "invoicing/save/KitComponents.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"
#include "platform/PgSession.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

using namespace invoicesave;

// Amounts rounded as the server's Kerekit rounds them (RoundLikeKerekit gives its results without a
// round trip): queue them, run once, read them by their number.
class Roundings {
public:
    int add(int decimals, double amount) {
        m_requests.append({decimals, amount});
        return int(m_requests.size()) - 1;
    }
    void run() {
        m_results.resize(m_requests.size());
        for (qsizetype i = 0; i < m_requests.size(); ++i)
            m_results[i] = RoundLikeKerekit(m_requests[i].decimals, m_requests[i].amount);
    }
    double operator[](int index) const { return m_results.value(index); }

private:
    QList<RoundingRequest> m_requests;
    QList<double> m_results;
};

struct ProductInfo {
    bool present = false;
    bool binned = false;
    bool service = false;
    bool assembled = false;
    QString accountDomestic;
    QString accountForeign;
};

struct ComponentInfo : KitComponent {
    double settlementPrice = 0;
    double listPrice = 0;
    double averageQuantity = 0;
    double averageValue = 0;
};

// A product's stock columns as they stood before the invoice lowered them.
struct ProductStock {
    double quantity = 0;
    double averageQuantity = 0;
    double averageValue = 0;
    double settlementPrice = 0;
};

// A line of the invoice a corrective invoice corrects, as stored: under FIFO the corrective line takes
// its cost and margin instead of walking the receipts again, and a kit's components take the cost of
// the kit's hidden component rows.
struct CorrectedLine {
    double quantity = 0;
    double cost = 0;
    double margin = 0;
    QHash<int, double> componentCost;
};

// What the save computes for one KONYV row before it writes it.
struct RowValues {
    double unitPrice = 0, originalUnitPrice = 0, net = 0, vat = 0, gross = 0;
    double currencyUnitPrice = 0, currencyValue = 0, currencyOriginalUnitPrice = 0;
    double quantity = 0, cost = 0, margin = 0;
    double costTotal = 0; // a component row: its quantity x unit cost, rounded
};

// The figures the stock step with the rows was computed from changed before its locks were taken:
// the save is made again with the stock taken first.
struct StockChangedMeanwhile {};

class SaveRun {
public:
    // With `stockWithRowsAllowed` a save that may (stockWithRows()) takes its stock in the rows' round trip.
    SaveRun(const InvoiceDocument& doc, bool stockWithRowsAllowed)
        : d(doc)
        , db(company())
        , dec(doc.decimals)
        , stockWithRowsAllowed(stockWithRowsAllowed) {}

    InvoiceSaveResult run();

private:
    bool movesStock() const {
        return !d.kind.IsAdvanceInvoice() && (d.kind.IsOrdinaryOutgoingInvoice() || d.stockIssue);
    }
    // The lines' movement: "S" issues stock, "E" is a manual invoice's line without it.
    QString lineMovement() const {
        return d.kind.IsManualInvoice() && !d.stockIssue ? QStringLiteral("E") : QStringLiteral("S");
    }
    const ProductInfo* productOf(const InvoiceLine& l) const {
        auto it = products.constFind(l.Arukod);
        return l.Arukod > 0 && it != products.constEnd() && it->present ? &*it : nullptr;
    }
    bool lineMovesStock(const InvoiceLine& l) const {
        const ProductInfo* p = productOf(l);
        return movesStock() && p && (p->assembled || !p->service);
    }
    int customer() const { return d.value("UGYFELKOD").toInt(); }
    int rowCount() const {
        int rows = 0;
        for (const InvoiceLine& l : d.lines) {
            const ProductInfo* info = productOf(l);
            rows += 1 + (info && info->assembled && !d.kind.IsAdvanceInvoice()
                             ? int(components.value(l.Arukod).size())
                             : 0);
        }
        return rows;
    }

    void read();
    void checkWarehouses(QSqlQuery rows);
    QList<int> warehouseIds() const {
        QList<int> ids;
        for (const InvoiceLine& l : d.lines)
            if (l.Raktar > 0)
                ids << l.Raktar;
        return ids;
    }
    void lockSources();
    // The statements of the stock step queued in a batch: the product locks, the stock lowered, the
    // FIFO receipts and the line numbers.
    struct StockStep {
        QList<int> locked;
        int lock = -1;
        bool checkLocks = true;
        InvoiceStockStatements stock;
        int fifoRows = -1;
        int numberRows = -1;
    };
    InvoiceStockChange stockChange() const;
    InvoiceStockChange guessedStockChange() const;
    bool canGuessStock() const { return d.lockSources.isEmpty() && !d.beforeStock; }
    // The products locked and the stock lowered in the rows' round trip, so that the locks are held
    // for the server's work alone and never over a round trip: for a save whose figures do not depend
    // on the stock as it stands under the lock (no FIFO walk), with no serial numbers to post under
    // the products' locks and nothing to run before the stock. The cost figures are then read without
    // a lock with the master data and checked under the locks (see write()).
    bool stockWithRows() const {
        return stockWithRowsAllowed && canGuessStock() && movesStock() &&
               d.settings.valuation != StockValuation::Fifo && !d.settings.serialNumbersHandled;
    }
    int queueStockWithRows(DbBatch& batch);
    // The line products that the stock step does not lock (services, kits), kept from deletion, and a
    // check that every line product stands as read; `locked` are the products the step locks.
    QList<int> keptProducts(const QList<int>& locked) const;
    StockCheckCondition productsAsRead() const;
    StockStep queueStock(DbBatch& batch, const InvoiceStockChange& change, int rows, bool lockProducts);
    void takeStock(const DbBatch& batch, const StockStep& step, bool present);
    void post();
    int invoiceYear() const;
    int queueNumbering(DbBatch& batch);
    [[noreturn]] void refuseNumber();
    void computeValues();
    void number(const DbBatch& batch, int statement);
    int queueHeader(DbBatch& batch);
    struct LineRows {
        QList<QVariantList> konyv, konyv2;
    };
    LineRows lineRows();
    QList<int> queueDeductions(DbBatch& batch);
    void queueOwnRemainder(DbBatch& batch);
    void checkAdvances(DbBatch& batch, const QList<int>& updates) const;
    int queueCorrection(DbBatch& batch);
    bool write(bool last);
    int eventId() const;
    void logEvent();
    void postSerialNumbers();
    double componentCostTotal(int line) const;
    // A corrective invoice's line that takes the corrected line's figures (FIFO valuation).
    bool costsFromCorrected(const InvoiceLine& l) const {
        return d.kind.Corrective && l.Sablonszam > 0 && d.settings.valuation == StockValuation::Fifo;
    }
    void readCorrectedLines(QSqlQuery rows);
    QString vatAccount(const QString& code) const { return vatAccounts.value(code); }

    const InvoiceDocument& d;
    DbConnection& db;
    InvoiceDecimals dec;
    const bool stockWithRowsAllowed;
    Roundings round;
    InvoiceSaveResult result;

    QHash<int, ProductInfo> products;
    QHash<int, QList<ComponentInfo>> components;
    QHash<int, ProductStock> stockBefore;
    QHash<int, QList<FifoReceipt>> receipts;
    QHash<int, CorrectedLine> correctedLines;
    QHash<QString, QString> vatAccounts;
    QHash<int, QString> warehouseNames;
    QList<int> sourceProducts;
    QString partnerAccount;
    QString customerName;
    bool settledMode = false;
    QList<int> lineNumbers;
    // The stock step went with the master data, or goes with the rows (see read()): no step of its own.
    bool stockTaken = false;

    QList<RowValues> lineValues;
    QList<QList<RowValues>> componentValues;
    double headerMargin = 0;
    // The header's amounts as stored (invoice currency and the VAT of an advance invoice).
    double currencyNet = 0, currencyGross = 0, advanceVat = 0, advanceCurrencyVat = 0;
};

// The document's master data in one round trip, with the first steps of the lock order: the customer,
// the invoices the save changes (the corrected invoice, the advance invoices it deducts) and the
// warehouses, read again and kept from change until the commit (a customer deleted or a warehouse
// hidden by another workstation ends the save); the products and kit components, the ledger accounts,
// the payment mode.
void SaveRun::read() {
    QSet<int> ids;
    QSet<QString> codes;
    for (const InvoiceLine& l : d.lines) {
        if (l.Arukod > 0)
            ids.insert(l.Arukod);
        codes.insert(l.Afakod);
    }
    QList<int> productIds(ids.cbegin(), ids.cend());
    std::sort(productIds.begin(), productIds.end());
    const QList<int> warehouses = warehouseIds();
    DbBatch batch(db);
    const int customerRow = QueuePartnerLock(batch, customer(), RowLock::Share);
    QList<int> advanceRows;
    for (const InvoiceLine& l : d.lines)
        if (l.Elolegszam > 0)
            advanceRows << l.Elolegszam;
    const QString corrected = d.kind.Corrective ? d.value("HELYESBITOSZAM").toString() : QString();
    if (!advanceRows.isEmpty() || !corrected.isEmpty())
        batch.add(
            QStringLiteral("SELECT szamlaszam FROM kimeno WHERE szamlaszam = ? OR szamlaszam IN (SELECT "
                           "bizonylatszam FROM konyv WHERE sorszam = ANY(CAST(? AS integer[]))) ORDER BY "
                           "szamlaszam FOR UPDATE"),
            {corrected, intArray(advanceRows)});
    // The warehouses follow the documents: with source documents of their own, after those.
    const int warehouseRows =
        d.lockSources.isEmpty() ? QueueWarehouseLocks(batch, warehouses, RowLock::Share) : -1;
    // The stock step as the lines foretell it (every product there, none a kit, a service where the
    // line says so) goes in this round trip too, after the warehouses as the lock order has it and
    // inside a savepoint, the products read after its locks so that a change made while it waited is
    // read: a step that foretold them right stands, and one that did not is rolled back (with its
    // locks) and sent again as the products are.
    std::optional<InvoiceStockChange> guessed;
    StockStep guessedStep;
    if (!stockWithRows() && canGuessStock()) {
        guessed = guessedStockChange();
        batch.releaseLocksAtCommit();
        batch.add(QStringLiteral("SAVEPOINT cv_stock_foretold"));
        guessedStep = queueStock(batch, *guessed, int(d.lines.size()), true);
        QList<int> services;
        for (const InvoiceLine& l : d.lines)
            if (l.Arukod > 0 && l.Szolgaltatas)
                services << l.Arukod;
        QueueProductKeyLocks(batch, services);
    }
    const int productRows = batch.add(
        QStringLiteral(
            "SELECT p.kod, a1.kod IS NOT NULL AND (a2.kod IS NOT NULL OR ap.kod IS NOT NULL), "
            "coalesce(trim(a1.hely), '') = 'B', coalesce(a2.szolgaltatas, ap.szolgaltatas, 0), "
            "coalesce(a2.kesztermek, ap.kesztermek, 0), coalesce(a2.fokszamkibelfold, ap.fokszamkibelfold), "
            "coalesce(a2.fokszamkikulfold, ap.fokszamkikulfold) "
            "FROM unnest(CAST(? AS integer[])) AS p(kod) LEFT JOIN aru1 a1 ON a1.kod = p.kod "
            "LEFT JOIN aru2 a2 ON a2.kod = p.kod LEFT JOIN aru2p ap ON ap.kod = p.kod"),
        {intArray(productIds)});
    const int componentRows = batch.add(
        QStringLiteral(
            "SELECT al.kesztermekkod, al.alkatreszkod, al.mennyiseg, coalesce(a2.szolgaltatas, 0), "
            "coalesce(a3.megnevezes, ''), a2.mee, a2.vtsz, a2.afakod, coalesce(af.kulcs, 0), "
            "coalesce(a2.elszamoloar, 0), coalesce(a2.netto1, 0), coalesce(a2.merlegdb, 0), "
            "coalesce(a2.merlegar, 0) FROM alkatreszek al "
            "LEFT JOIN aru2 a2 ON a2.kod = al.alkatreszkod LEFT JOIN aru3 a3 ON a3.kod = al.alkatreszkod "
            "LEFT JOIN afakulcs af ON af.kod = a2.afakod "
            "WHERE al.kesztermekkod = ANY(CAST(? AS integer[])) "
            "ORDER BY al.kesztermekkod, a3.megnevezes, al.alkatreszkod"),
        {intArray(productIds)});
    const int vatRows = batch.add(
        QStringLiteral("SELECT kod, fokszamkimeno FROM afakulcs WHERE kod = ANY(CAST(? AS varchar[]))"),
        {QLatin1Char('{') + QStringList(codes.cbegin(), codes.cend()).join(QLatin1Char(',')) +
         QLatin1Char('}')});
    const int partnerRow =
        batch.add(QStringLiteral("SELECT fokszamvevo FROM ugyfel2 WHERE kod = ?"), {customer()});
    const int paymentRow =
        batch.add(QStringLiteral("SELECT coalesce(kiegyenlitheto, 0) FROM fizmod WHERE kod = ?"),
                  {d.value("FIZETESIMOD")});
    // The corrected invoice's rows (locked with its header above), in their order: a kit's hidden
    // component rows follow its line.
    const int correctedRows =
        !corrected.isEmpty() && d.settings.valuation == StockValuation::Fifo
            ? batch.add(
                  QStringLiteral(
                      "SELECT k.sorszam, k.arukod, coalesce(k.mennyiseg, 0), coalesce(k.beszerzesiar, 0), "
                      "coalesce(k.arres, 0), coalesce(k2.rejtett, 0) FROM konyv k LEFT JOIN konyv2 k2 ON "
                      "k2.sorszam = k.sorszam WHERE k.bizonylatszam = ? AND k.mozgaskod = 'S' "
                      "ORDER BY k.sorszam"),
                  {corrected})
            : -1;
    // For the stock with the rows: the cost figures of the products and of the kits' components as
    // they stand, the row numbers too (sequence numbers are given outside transactions), one per line
    // and one per component of a kit line, counted as rowCount() counts them.
    int stockFigures = -1, rowNumbers = -1;
    if (stockWithRows()) {
        QList<int> lineProducts;
        for (const InvoiceLine& l : d.lines)
            lineProducts << l.Arukod;
        const QString figures = QStringLiteral(
            "SELECT %2, s.kod, coalesce(s.merlegdb, 0), coalesce(s.merlegar, 0), coalesce(s.elszamoloar, 0) "
            "FROM %1 s WHERE s.kod = ANY(CAST(? AS integer[])) OR s.kod IN (SELECT alkatreszkod FROM "
            "alkatreszek WHERE kesztermekkod = ANY(CAST(? AS integer[])))");
        stockFigures = batch.add(
            figures.arg(QStringLiteral("aru2"), QStringLiteral("0")) + QStringLiteral(" UNION ALL ") +
                figures.arg(QStringLiteral("aru2p"), QStringLiteral("1")) + QStringLiteral(" ORDER BY 1"),
            {intArray(productIds), intArray(productIds), intArray(productIds), intArray(productIds)});
        rowNumbers = batch.add(
            QStringLiteral(
                "SELECT nextval(pg_get_serial_sequence('konyv', 'sorszam')) FROM generate_series(1, "
                "CAST(? AS integer) + (SELECT count(*) FROM unnest(CAST(? AS integer[])) AS u(kod) JOIN "
                "alkatreszek al ON al.kesztermekkod = u.kod WHERE coalesce((SELECT a2.kesztermek FROM aru2 "
                "a2 WHERE a2.kod = u.kod), (SELECT ap.kesztermek FROM aru2p ap WHERE ap.kod = u.kod), 0) <> "
                "0))"),
            {int(d.lines.size()), intArray(lineProducts)});
    }
    batch.run();

    QSqlQuery c = batch.result(customerRow);
    if (!c.next() || c.value(0).toInt() != 0)
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::CustomerDeleted,
                                  Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZAMLA);
    customerName = c.value(1).toString();
    QSqlQuery p = batch.result(productRows);
    while (p.next()) {
        ProductInfo info;
        info.present = p.value(1).toBool();
        info.binned = p.value(2).toBool();
        info.service = p.value(3).toInt() != 0;
        info.assembled = p.value(4).toInt() != 0;
        info.accountDomestic = p.value(5).toString();
        info.accountForeign = p.value(6).toString();
        products.insert(p.value(0).toInt(), info);
    }
    // A product gone since it was put on the invoice ends the save.
    for (int id : productIds)
        if (!products.value(id).present)
            throw EInvoiceSaveRefused(EInvoiceSaveRefused::ProductChanged,
                                      Msg::MSG_FUNKCIO_ARU_TOROLT_SZAMLA);
    QSqlQuery k = batch.result(componentRows);
    while (k.next()) {
        if (!products.value(k.value(0).toInt()).assembled)
            continue;
        ComponentInfo info;
        static_cast<KitComponent&>(info) = ReadKitComponent(k);
        info.settlementPrice = k.value(9).toDouble();
        info.listPrice = k.value(10).toDouble();
        info.averageQuantity = k.value(11).toDouble();
        info.averageValue = k.value(12).toDouble();
        components[k.value(0).toInt()].append(info);
    }
    QSqlQuery v = batch.result(vatRows);
    while (v.next())
        vatAccounts.insert(v.value(0).toString(), v.value(1).toString());
    QSqlQuery a = batch.result(partnerRow);
    partnerAccount = a.next() ? a.value(0).toString() : QString();
    QSqlQuery m = batch.result(paymentRow);
    settledMode = m.next() && m.value(0).toInt() != 0;
    if (correctedRows >= 0)
        readCorrectedLines(batch.result(correctedRows));
    if (warehouseRows >= 0)
        checkWarehouses(batch.result(warehouseRows));
    if (stockFigures >= 0) {
        // Later rows win, as the stock step's own figures do: the bin's table after the products'.
        for (QSqlQuery f = batch.result(stockFigures); f.next();)
            stockBefore.insert(f.value(1).toInt(), {0, VariantToFloat(f.value(2)), VariantToFloat(f.value(3)),
                                                    VariantToFloat(f.value(4))});
        for (QSqlQuery n = batch.result(rowNumbers); n.next();)
            lineNumbers << n.value(0).toInt();
        std::sort(lineNumbers.begin(), lineNumbers.end());
        // A kit that got components between the statements of the round trip.
        if (lineNumbers.size() < rowCount())
            throw StockChangedMeanwhile{};
        stockTaken = true;
    }
    if (!guessed)
        return;
    const InvoiceStockChange change = stockChange();
    if (change.perWarehouse == guessed->perWarehouse && change.perProduct == guessed->perProduct &&
        rowCount() == int(d.lines.size())) {
        takeStock(batch, guessedStep, true);
        stockTaken = true;
        db.session().sendWithNext(QByteArrayLiteral("RELEASE SAVEPOINT cv_stock_foretold"));
    } else {
        db.session().sendWithNext(QByteArrayLiteral("ROLLBACK TO SAVEPOINT cv_stock_foretold"));
        db.session().sendWithNext(QByteArrayLiteral("RELEASE SAVEPOINT cv_stock_foretold"));
    }
}

void SaveRun::readCorrectedLines(QSqlQuery rows) {
    int kit = 0;
    while (rows.next()) {
        const int row = rows.value(0).toInt();
        if (rows.value(5).toInt() != 0) {
            if (kit > 0)
                correctedLines[kit].componentCost.insert(rows.value(1).toInt(), rows.value(3).toDouble());
            continue;
        }
        kit = row;
        CorrectedLine& line = correctedLines[row];
        line.quantity = rows.value(2).toDouble();
        line.cost = rows.value(3).toDouble();
        line.margin = rows.value(4).toDouble();
    }
}

// The warehouses as they were locked: a deleted one of a stock-moving line or a hidden one ends the save.
void SaveRun::checkWarehouses(QSqlQuery w) {
    QHash<int, int> active;
    while (w.next()) {
        active.insert(w.value(0).toInt(), w.value(1).toInt());
        warehouseNames.insert(w.value(0).toInt(), w.value(2).toString());
    }
    for (const InvoiceLine& l : d.lines)
        if (lineMovesStock(l) && !active.contains(l.Raktar))
            throw EInvoiceSaveRefused(EInvoiceSaveRefused::WarehouseDeleted,
                                      Msg::MSG_FUNKCIO_TOROLT_RAKTAR_SZAMLA);
    for (auto it = active.cbegin(); it != active.cend(); ++it)
        if (it.value() != 0)
            throw EInvoiceSaveRefused(EInvoiceSaveRefused::WarehouseInactive, Msg::MSG_RAKTAR_INAKTIV);
}

// The source documents (with the documents of the lock order), with the products they move; the
// warehouses after them.
void SaveRun::lockSources() {
    if (d.lockSources.isEmpty())
        return;
    for (const auto& lock : d.lockSources)
        sourceProducts << lock(db);
    DbBatch batch(db);
    const int rows = QueueWarehouseLocks(batch, warehouseIds(), RowLock::Share);
    batch.run();
    checkWarehouses(batch.result(rows));
}

// The stock in one round trip: the products locked in key order (step 4 of the lock order), RAKKESZ
// and the product totals lowered by one statement each, rows in (warehouse, product) order; the
// figures the cost is taken from come back as they stood before. The line numbers of KONYV are taken
// with them. A source that gives its goods back does so under the products' locks, before.
// What the invoice takes from stock, as the products read show it: a kit's components for a kit, the
// product itself otherwise; services take nothing.
InvoiceStockChange SaveRun::stockChange() const {
    InvoiceStockChange change;
    for (const InvoiceLine& l : d.lines) {
        if (!lineMovesStock(l))
            continue;
        if (products[l.Arukod].assembled) {
            for (const ComponentInfo& c : components.value(l.Arukod))
                if (!c.service)
                    change.add(l.Raktar, c.id, l.Mennyiseg * c.perUnit);
        } else {
            change.add(l.Raktar, l.Arukod, l.Mennyiseg);
        }
    }
    return change;
}

// The same as the lines foretell it, before the products are read; summed in the same order, so
// that a right guess is equal to the figures above to the last bit.
InvoiceStockChange SaveRun::guessedStockChange() const {
    InvoiceStockChange change;
    if (!movesStock())
        return change;
    for (const InvoiceLine& l : d.lines)
        if (l.Arukod > 0 && !l.Szolgaltatas)
            change.add(l.Raktar, l.Arukod, l.Mennyiseg);
    return change;
}

SaveRun::StockStep SaveRun::queueStock(DbBatch& batch, const InvoiceStockChange& change, int rows,
                                       bool lockProducts) {
    StockStep step;
    step.locked = sourceProducts;
    for (const auto& [id, q] : change.perProduct)
        step.locked << id;
    step.checkLocks = lockProducts;
    if (lockProducts)
        step.lock = QueueProductLocks(batch, step.locked);
    step.stock = QueueInvoiceStockChange(batch, change, dec.quantity);
    if (!change.empty() && d.settings.valuation == StockValuation::Fifo) {
        QList<int> productIds;
        for (const auto& [id, q] : change.perProduct)
            productIds << id;
        step.fifoRows =
            batch.add(QStringLiteral(
                          "SELECT arukod, mennyiseg, beszerzesiar FROM konyv WHERE arukod = ANY(CAST(? AS "
                          "integer[])) AND rontott = 0 AND mozgaskod IN ('B', 'Q') ORDER BY arukod, sorszam"),
                      {intArray(productIds)});
    }
    step.numberRows = batch.add(
        QStringLiteral(
            "SELECT nextval(pg_get_serial_sequence('konyv', 'sorszam')) FROM generate_series(1, ?)"),
        {rows});
    return step;
}

void SaveRun::takeStock(const DbBatch& batch, const StockStep& step, bool present) {
    if (!present || (step.checkLocks && !AllProductsLocked(batch, step.lock, step.locked)))
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::ProductChanged, Msg::MSG_FUNKCIO_ARU_TOROLT_SZAMLA);
    if (AnyBalanceBelowZero(batch, step.stock) && !d.settings.negativeStockAllowed)
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::StockNegative, Msg::MSG_SZAMLA_RAKTAR_MINUSZ);
    for (int statement : step.stock.totals) {
        QSqlQuery a = batch.result(statement);
        while (a.next())
            stockBefore.insert(a.value(0).toInt(), {a.value(1).toDouble(), a.value(2).toDouble(),
                                                    a.value(3).toDouble(), a.value(4).toDouble()});
    }
    if (step.fifoRows >= 0) {
        QSqlQuery r = batch.result(step.fifoRows);
        while (r.next())
            receipts[r.value(0).toInt()].append({r.value(1).toDouble(), r.value(2).toDouble()});
    }
    QSqlQuery n = batch.result(step.numberRows);
    while (n.next())
        lineNumbers << n.value(0).toInt();
    std::sort(lineNumbers.begin(), lineNumbers.end());
}

// The stock in one round trip: the products locked in key order (step 4 of the lock order), RAKKESZ
// and the product totals lowered by one statement each, rows in (warehouse, product) order; the
// figures the cost is taken from come back as they stood before. The line numbers of KONYV are taken
// with them. A source that gives its goods back does so under the products' locks, before.
void SaveRun::post() {
    const InvoiceStockChange change = stockChange();
    DbBatch batch(db);
    bool present = true;
    if (d.beforeStock) {
        QList<int> locked = sourceProducts;
        for (const auto& [id, q] : change.perProduct)
            locked << id;
        const int lock = QueueProductLocks(batch, locked);
        batch.run();
        present = AllProductsLocked(batch, lock, locked);
        batch.clear();
        if (present)
            d.beforeStock(db);
    }
    const StockStep step = queueStock(batch, change, rowCount(), !d.beforeStock);
    // The products were read before their locks: one changed meanwhile sends the save again.
    QueueProductKeyLocks(batch, keptProducts(step.locked));
    const StockCheckCondition asRead = productsAsRead();
    const int check = batch.add(
        QStringLiteral("SELECT 1 / CAST(") + asRead.sql + QStringLiteral(" AS integer)"), asRead.values);
    try {
        batch.run();
    } catch (const EDbBatchError& e) {
        if (e.statement() == check && e.sqlState() == QLatin1String("22012"))
            throw StockChangedMeanwhile{};
        throw;
    }
    takeStock(batch, step, present);
}

QList<int> SaveRun::keptProducts(const QList<int>& locked) const {
    QList<int> kept;
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        if (!locked.contains(it.key()))
            kept << it.key();
    return kept;
}

StockCheckCondition SaveRun::productsAsRead() const {
    QList<ProductAsRead> read;
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        read << ProductAsRead{it.key(), it->binned, it->service, it->assembled, std::nullopt};
    return ProductsAsReadCheck(read);
}

// The invoice's year: the proposal's, or for a manual invoice (which has none) the year it was
// issued in.
int SaveRun::invoiceYear() const {
    const int year = d.value("SZAMLAEV").toInt();
    return year != 0 ? year : d.value("KELT").toDateTime().date().year();
}

// The numbering lock of the year and the number the server takes under it, for the rows after it; a
// manual invoice, which keeps its typed number and takes no serial, is refused there when an invoice
// was stored under that number meanwhile.
int SaveRun::queueNumbering(DbBatch& batch) {
    if (d.kind.IsManualInvoice())
        return QueueManualInvoiceNumber(db, batch, invoiceYear(), QStringLiteral("F_") + d.manualNumber);
    return QueueInvoiceNumber(db, batch, invoiceYear(), d.settings.openingSerial, d.numberParts.prefix,
                              d.numberParts.suffix, kInvoiceNumberLength);
}

// The number statement refused the invoice (the batch rolled the transaction back): a manual number
// stored meanwhile, or a number beyond the column's width, named as the next invoice would take it.
void SaveRun::refuseNumber() {
    if (d.kind.IsManualInvoice())
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::ManualNumberTaken,
                                  Msg::MSG_LETEZO_KEZISZAMLA.arg(d.manualNumber));
    const int year = invoiceYear();
    const QString number = d.numberParts.number(NextInvoiceSerial(db, year, d.settings.openingSerial), year);
    throw EInvoiceSaveRefused(EInvoiceSaveRefused::NumberTooLong,
                              Msg::MSG_SZAMLASZAM_TUL_HOSSZU.arg(number, kInvoiceNumberLength));
}

double SaveRun::componentCostTotal(int line) const {
    double total = 0;
    for (const RowValues& c : componentValues.value(line))
        total += c.costTotal;
    return total;
}

void SaveRun::computeValues() {
    const bool base = d.baseCurrency;
    const int currencyUnit = base ? dec.baseUnitPrice : dec.unitPrice;
    const int currencyNetDecimals = base ? dec.baseNet : dec.net;
    const bool advance = d.kind.IsAdvanceInvoice();
    // The quantity each product still had before a line, as the earlier lines left it.
    QHash<int, double> onHand;
    for (auto it = stockBefore.cbegin(); it != stockBefore.cend(); ++it)
        onHand.insert(it.key(), it.value().quantity);
    auto leave = [&onHand](int id, double quantity) {
        const double before = onHand.value(id);
        onHand[id] = before - quantity;
        return before;
    };

    struct Pending {
        int unit = -1, original = -1, vat = -1, currencyUnit = -1, currencyOriginal = -1, costBase = -1;
        int net = -1, currencyValue = -1, price = -1, gross = -1, margin = -1, costUnit = -1, costMargin = -1;
        double fifoUnit = 0, marginPerUnit = 0;
        bool costed = false;
        // The cost and margin per unit of the corrected line (already rounded).
        bool fromCorrected = false;
        double correctedMargin = 0;
    };
    struct PendingComponent {
        int quantity = -1, net = -1, vat = -1, gross = -1, unitCost = -1, costTotal = -1;
        double rawUnitCost = 0;
        bool roundedCost = false;
    };
    QList<Pending> p(d.lines.size());
    QList<QList<PendingComponent>> pc(d.lines.size());
    lineValues = QList<RowValues>(d.lines.size());
    componentValues = QList<QList<RowValues>>(d.lines.size());

    // 1. The header's amounts in the invoice's currency, unit prices, VAT amounts, component quantities.
    const double rate = d.documentRate;
    const int headerNet = round.add(dec.net, d.value("VALUTANETTO").toDouble());
    const int headerGross = round.add(dec.gross, d.value("VALUTABRUTTO").toDouble());
    const int headerVat = round.add(dec.vat, d.value("AFA").toDouble());
    const int headerCurrencyVat = round.add(dec.vat, rate != 0 ? d.value("AFA").toDouble() / rate : 0);
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        const double r = l.ARFOLYAM;
        const double u = (100 - l.EngedmenySzazalek) / 100 * l.EgysegAr;
        p[i].unit = round.add(dec.baseUnitPrice, r * u);
        p[i].original = round.add(dec.baseUnitPrice, r * l.EgysegAr);
        p[i].vat = round.add(dec.baseVat, r * l.KedvezmenyesAfaErtek);
        p[i].currencyUnit = round.add(currencyUnit, u);
        p[i].currencyOriginal = round.add(currencyUnit, l.EgysegAr);
        const ProductInfo* info = productOf(l);
        p[i].costed = lineMovesStock(l) && !advance;
        if (p[i].costed && !info->assembled)
            p[i].costBase = round.add(dec.unitPrice, r * l.EgysegAr);
        if (info && info->assembled && !advance) {
            for (const ComponentInfo& c : components.value(l.Arukod)) {
                PendingComponent x;
                x.quantity = round.add(dec.quantity, l.Mennyiseg * c.perUnit);
                pc[i].append(x);
            }
        }
    }
    round.run();
    currencyNet = round[headerNet];
    currencyGross = d.value("AFANELKUL").toBool() ? currencyNet : round[headerGross];
    advanceVat = round[headerVat];
    advanceCurrencyVat = round[headerCurrencyVat];
    // 2. Nets, the discounted price of the cost, component nets and unit costs.
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        RowValues& v = lineValues[i];
        v.unitPrice = round[p[i].unit];
        v.originalUnitPrice = round[p[i].original];
        v.currencyUnitPrice = round[p[i].currencyUnit];
        v.currencyOriginalUnitPrice = round[p[i].currencyOriginal];
        v.quantity = l.Mennyiseg;
        if (advance) {
            v.net = l.Netto * l.ARFOLYAM;
            v.vat = l.Afaertek * l.ARFOLYAM;
            v.gross = l.Brutto * l.ARFOLYAM;
        } else {
            p[i].net = round.add(dec.baseNet, l.Mennyiseg * v.unitPrice);
            v.vat = round[p[i].vat];
        }
        p[i].currencyValue = round.add(currencyNetDecimals, l.Mennyiseg * v.currencyUnitPrice);
        if (p[i].costBase >= 0)
            p[i].price =
                round.add(dec.baseUnitPrice, (100 - l.EngedmenySzazalek) / 100 * round[p[i].costBase]);
        // The FIFO walk takes the stock in the order of the lines; a corrective line gives back or
        // takes at the corrected line's cost and margin per unit (0 and 0 when that line is gone).
        if (p[i].costBase >= 0 && d.settings.valuation == StockValuation::Fifo) {
            const double before = leave(l.Arukod, l.Mennyiseg);
            if (costsFromCorrected(l)) {
                p[i].fromCorrected = true;
                if (const auto it = correctedLines.constFind(l.Sablonszam); it != correctedLines.constEnd()) {
                    p[i].fifoUnit = RoundLikeKerekit(dec.baseUnitPrice, it->cost);
                    p[i].correctedMargin =
                        it->quantity != 0 ? RoundLikeKerekit(dec.baseUnitPrice, it->margin / it->quantity)
                                          : 0;
                }
            } else {
                const FifoTaken taken = FifoWalk(receipts.value(l.Arukod), before, l.Mennyiseg);
                p[i].fifoUnit = taken.quantity != 0 ? taken.value / taken.quantity : 0;
            }
        }
        const QList<ComponentInfo> parts = components.value(l.Arukod);
        for (int k = 0; k < pc[i].size(); ++k) {
            const ComponentInfo& c = parts[k];
            PendingComponent& x = pc[i][k];
            RowValues cv;
            cv.quantity = round[x.quantity];
            cv.unitPrice = cv.originalUnitPrice = c.listPrice;
            x.net = round.add(dec.baseNet, cv.quantity * c.listPrice);
            // The component's cost by the valuation method (no cost when the stock does not move).
            if (p[i].costed) {
                switch (d.settings.valuation) {
                case StockValuation::SettlementPrice:
                    x.rawUnitCost = c.settlementPrice;
                    break;
                case StockValuation::Fifo: {
                    const double before = leave(c.id, cv.quantity);
                    if (costsFromCorrected(l)) {
                        // The cost of the corrected kit's component row.
                        const CorrectedLine corrected = correctedLines.value(l.Sablonszam);
                        x.rawUnitCost =
                            RoundLikeKerekit(dec.baseUnitPrice, corrected.componentCost.value(c.id));
                        break;
                    }
                    const FifoTaken taken = FifoWalk(receipts.value(c.id), before, cv.quantity);
                    x.rawUnitCost = taken.quantity != 0 ? taken.value / taken.quantity : 0;
                    x.roundedCost = true;
                    break;
                }
                case StockValuation::WeightedAverage:
                    x.rawUnitCost = c.averageQuantity != 0 ? c.averageValue / c.averageQuantity : 0;
                    x.roundedCost = true;
                    break;
                case StockValuation::None:
                    break;
                }
                if (x.roundedCost)
                    x.unitCost = round.add(dec.unitPrice, x.rawUnitCost);
            }
            componentValues[i].append(cv);
        }
    }
    round.run();
    // 3. Gross values, the cost of the lines and of the components.
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        RowValues& v = lineValues[i];
        if (!advance) {
            v.net = round[p[i].net];
            p[i].gross = round.add(dec.baseGross, v.net + l.ARFOLYAM * l.KedvezmenyesAfaErtek);
        }
        v.currencyValue = round[p[i].currencyValue];
        if (p[i].price >= 0) {
            const double price = round[p[i].price];
            const ProductStock stock = stockBefore.value(l.Arukod);
            double unit = 0, margin = 0;
            bool rounded = true;
            switch (d.settings.valuation) {
            case StockValuation::None:
                rounded = false;
                break;
            case StockValuation::SettlementPrice:
                unit = stock.settlementPrice;
                margin = price - unit;
                rounded = false;
                break;
            case StockValuation::Fifo:
                unit = p[i].fifoUnit;
                margin = price - unit;
                if (p[i].fromCorrected) {
                    margin = p[i].correctedMargin;
                    rounded = false;
                }
                break;
            case StockValuation::WeightedAverage:
                unit = stock.averageQuantity != 0 ? stock.averageValue / stock.averageQuantity : 0;
                margin = price - unit;
                break;
            }
            if (rounded) {
                p[i].costUnit = round.add(dec.unitPrice, unit);
                p[i].costMargin = round.add(dec.unitPrice, margin);
            } else {
                v.cost = unit;
                p[i].marginPerUnit = margin;
            }
        }
        const QList<ComponentInfo> parts = components.value(l.Arukod);
        for (int k = 0; k < pc[i].size(); ++k) {
            PendingComponent& x = pc[i][k];
            RowValues& cv = componentValues[i][k];
            cv.net = round[x.net];
            x.vat = round.add(dec.baseVat, parts[k].vatRate * cv.net / 100);
            cv.cost = x.unitCost >= 0 ? round[x.unitCost] : x.rawUnitCost;
            x.costTotal = round.add(dec.net, cv.quantity * cv.cost);
        }
    }
    round.run();
    // 4. The line margins and the component rows' gross values.
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        RowValues& v = lineValues[i];
        if (!advance)
            v.gross = round[p[i].gross];
        if (p[i].costUnit >= 0) {
            v.cost = round[p[i].costUnit];
            p[i].marginPerUnit = round[p[i].costMargin];
        }
        if (p[i].price >= 0)
            p[i].margin = round.add(dec.baseUnitPrice, l.Mennyiseg * p[i].marginPerUnit);
        for (int k = 0; k < pc[i].size(); ++k) {
            PendingComponent& x = pc[i][k];
            RowValues& cv = componentValues[i][k];
            cv.vat = round[x.vat];
            cv.costTotal = round[x.costTotal];
            x.gross = round.add(dec.baseGross, cv.net + cv.vat);
        }
    }
    round.run();
    for (int i = 0; i < d.lines.size(); ++i) {
        const ProductInfo* info = productOf(d.lines[i]);
        RowValues& v = lineValues[i];
        for (int k = 0; k < pc[i].size(); ++k)
            componentValues[i][k].gross = round[pc[i][k].gross];
        if (p[i].margin >= 0) {
            v.margin = round[p[i].margin];
            headerMargin = RoundLikeKerekit(dec.baseUnitPrice, headerMargin + v.margin);
        } else if (info && info->assembled && !advance) {
            // The assembled line earns its net less what its components cost.
            const double costs = componentCostTotal(i);
            v.margin = v.net - costs;
            headerMargin = RoundLikeKerekit(dec.unitPrice, v.net - costs + headerMargin);
        }
    }
}

// The header and, when the invoice is settled at issue, its settlement; returns the number of the
// settlement's statement (-1 when there is none).
int SaveRun::queueHeader(DbBatch& batch) {
    const bool advance = d.kind.IsAdvanceInvoice();
    const bool withoutVat = d.value("AFANELKUL").toBool();
    const double rate = d.documentRate;
    const double net = d.value("NETTO").toDouble();
    const double gross = withoutVat ? net : d.value("BRUTTO").toDouble();
    const double vat = advance ? advanceVat : gross - net;
    const double currencyVat = advance ? advanceCurrencyVat : currencyGross - currencyNet;

    const double performance = d.value("JOTELJESITES").toDouble();
    const double retention = d.value("GARANCIALIS").toDouble();
    const QVariant deadline = retention != 0 ? d.value("GARANCIALIS_HATARIDO") : QVariant();
    const bool noGuarantee = performance == 0 && retention == 0 && (deadline.isNull() || !deadline.isValid());
    const bool deadlineAhead = !deadline.isNull() && deadline.isValid() && deadline.toDate() >= d.today;

    // Settled at issue: a payment mode settled at once and a payment date.
    const QVariant paid = d.value("KIFIZETES");
    const bool settled = settledMode && paid.isValid() && !paid.isNull();
    double settledAmount = 0, settledCurrency = 0;
    if (settled) {
        if (noGuarantee) {
            settledAmount = currencyGross * rate;
            settledCurrency = currencyGross;
        } else if (deadlineAhead) {
            settledAmount = (retention + performance) * rate + currencyGross * rate;
            settledCurrency = retention + currencyGross + performance;
        } else {
            settledAmount = performance * rate + currencyGross * rate;
            settledCurrency = performance + currencyGross;
        }
        if (d.value("KEREKIT05").toBool())
            settledAmount = RoundToFive(settledAmount);
    }

    QString type = d.value("TIPUS").toString();
    if (d.kind.IsManualInvoice())
        type = d.stockIssue ? QStringLiteral("2") : QStringLiteral("3");
    const bool corrective = d.kind.Corrective;
    const QList<std::pair<QString, QVariant>> columns = {
        {QStringLiteral("szamlaev"), result.year},
        {QStringLiteral("tipus"), type},
        {QStringLiteral("reszlegszam"), d.value("RESZLEGSZAM")},
        {QStringLiteral("munkaszam"), d.value("MUNKASZAM")},
        {QStringLiteral("teljesites"), timestampParam(d.value("TELJESITES"))},
        {QStringLiteral("kelt"), timestampParam(d.value("KELT"))},
        {QStringLiteral("esedekesseg"), timestampParam(d.value("ESEDEKESSEG"))},
        {QStringLiteral("kifizetes"), settled ? timestampParam(d.value("KELT")) : nullText()},
        {QStringLiteral("is_szallmod"), d.value("IS_SZALLMOD")},
        {QStringLiteral("is_szallfelt"), d.value("IS_SZALLFELT")},
        {QStringLiteral("is_ugyletkod"), d.value("IS_UGYLETKOD")},
        {QStringLiteral("is_orszag"), d.value("IS_ORSZAG")},
        {QStringLiteral("is_neuorszag"), d.value("IS_NEUORSZAG")},
        {QStringLiteral("fizetesimod"), d.value("FIZETESIMOD")},
        {QStringLiteral("kerekit05"), flag(d.value("KEREKIT05").toBool())},
        {QStringLiteral("csopkod"), d.value("CSOPKOD")},
        {QStringLiteral("csopkod2"), d.value("CSOPKOD2")},
        {QStringLiteral("rontott"), flag(d.value("RONTOTT").toBool())},
        {QStringLiteral("storno"), flag(d.value("STORNO").toBool())},
        {QStringLiteral("ugyfelkod"), customer()},
        {QStringLiteral("ugyfelcimkod"), d.value("UGYFELCIMKOD")},
        {QStringLiteral("valutanem"), d.value("VALUTANEM").toString().left(4)},
        {QStringLiteral("afavalutanem"), text(d.value("AFAVALUTANEM").toString().left(4))},
        {QStringLiteral("hazikod"), d.value("HAZIKOD")},
        {QStringLiteral("fokonyv"), flag(d.value("FOKONYV").toBool())},
        {QStringLiteral("naplofokonyv"), flag(d.value("NAPLOFOKONYV").toBool())},
        {QStringLiteral("netto"), net},
        {QStringLiteral("brutto"), gross},
        {QStringLiteral("afaertek"), vat},
        {QStringLiteral("valutanetto"), currencyNet},
        {QStringLiteral("valutabrutto"), currencyGross},
        {QStringLiteral("valutaafaertek"), currencyVat},
        {QStringLiteral("valutakod"), d.currencyCode},
        {QStringLiteral("engedmenyar"), d.value("ENGEDMENYAR").toDouble()},
        {QStringLiteral("engedmenyszazalek"), advance ? 100.0 : d.value("ENGEDMENYSZAZALEK").toDouble()},
        {QStringLiteral("arres"), headerMargin},
        {QStringLiteral("stornoszam"), d.value("STORNOSZAM")},
        {QStringLiteral("nyelv"), d.value("NYELV").toString().left(1)},
        {QStringLiteral("afanelkul"), flag(withoutVat)},
        {QStringLiteral("peldanyszam"), d.value("PELDANYSZAM").toInt()},
        {QStringLiteral("kegysegar"), dec.unitPrice},
        {QStringLiteral("kmennyiseg"), dec.quantity},
        {QStringLiteral("knetto"), dec.net},
        {QStringLiteral("kafa"), dec.vat},
        {QStringLiteral("kbrutto"), dec.gross},
        {QStringLiteral("kvbrutto"), dec.grandTotal},
        {QStringLiteral("arfolyam"), rate},
        {QStringLiteral("afaarfolyam"), d.vatRate},
        {QStringLiteral("felsoszoveg"), d.value("FELSOSZOVEG")},
        {QStringLiteral("alsoszoveg"), d.value("ALSOSZOVEG")},
        {QStringLiteral("egyedicim"), d.value("EGYEDICIM")},
        {QStringLiteral("szallitokod"),
         d.value("SZALLITOKOD").toInt() > 0 ? d.value("SZALLITOKOD").toInt() : 1},
        {QStringLiteral("szallitocim"), d.value("SZALLITOCIM")},
        {QStringLiteral("szovegesen"), d.value("SZOVEGESEN").toString().left(200)},
        {QStringLiteral("kt_info"), flag(d.value("KT_INFO").toBool())},
        {QStringLiteral("kt_info_teteles"), flag(d.value("KT_INFO_TETELES").toBool())},
        {QStringLiteral("joteljesites"), performance != 0 ? QVariant(performance) : nullDouble()},
        {QStringLiteral("garancialis"), retention != 0 ? QVariant(retention) : nullDouble()},
        {QStringLiteral("garancialis_hatarido"), timestampParam(deadline)},
        {QStringLiteral("helyesbito"), flag(corrective)},
        {QStringLiteral("helyesbitoszam"),
         text(corrective ? d.value("HELYESBITOSZAM").toString() : QString())},
        {QStringLiteral("kiegyenlitve"), settledAmount},
        {QStringLiteral("fennmaradovaluta"), settledCurrency},
    };
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        names << name;
        values << value;
    }
    batch.addRows(QStringLiteral("kimeno"), names, {values}, {},
                  {{QStringLiteral("szamlaszam"), InvoiceNumberValue()},
                   {QStringLiteral("szamlasorszam"), InvoiceSerialValue()}});
    result.margin = headerMargin;
    if (!settled)
        return -1;
    double amount =
        noGuarantee ? currencyGross
                    : (deadlineAhead ? currencyGross + performance + retention : currencyGross + performance);
    if (d.value("KEREKIT05").toBool())
        amount = RoundToFive(amount);
    return batch.add(
        QStringLiteral("INSERT INTO kkiegy (szamlaszam, datum, brutto, knetto, arfolyam, valutakod) "
                       "VALUES (") +
            InvoiceNumberValue() + QStringLiteral(", ?, ?, ?, ?, ?) RETURNING kkiegyid"),
        {timestampParam(d.value("KELT")), amount, dec.net, rate, d.currencyCode});
}

// The columns of the rows below and the types their values travel in; KONYV.BIZONYLATSZAM is the
// number the server takes (write).
const QStringList& konyvColumns() {
    static const QStringList columns =
        QStringLiteral(
            "sorszam,datum,arukod,forras,cel,mennyiseg,mee,mee2,afakod,afakulcs,egysegar,eredetiegysegar,"
            "netto,afaertek,brutto,valutaegysegar,valutaertek,valutaeredetiegysegar,suly,mozgaskod,"
            "valutanem,afavalutanem,egyebkoltseg,beszerzesiar,arres,ksuly,kmennyiseg,kegysegar,"
            "knetto,kafa,kbrutto,rontott,arfolyam,afaarfolyam,valutakod,termekdij,termekdijszovegesen,"
            "forrasnev,celnev")
            .split(QLatin1Char(','));
    return columns;
}

const QStringList& konyvTypes() {
    static const QStringList types =
        QStringLiteral("integer,timestamp,integer,integer,integer,float8,text,text,text,float8,float8,float8,"
                       "float8,float8,float8,float8,float8,float8,float8,text,text,text,float8,float8,float8,"
                       "integer,integer,integer,integer,integer,integer,integer,float8,float8,integer,float8,"
                       "text,text,text")
            .split(QLatin1Char(','));
    return types;
}

const QStringList& konyv2Columns() {
    static const QStringList columns =
        QStringLiteral(
            "sorszam,arumegnevezes,arumegnevezes2,vtsz,gyariszam,rejtett,reszlegszam,munkaszam,"
            "engedmenyszazalek,engedmenyar,knetto,orderitemid,sablonszam,fokszamugyfel,fokszamnetto,"
            "fokszamafa,ebevet,ekivet,fennmarado,elolegszam,megjegyzes,hosszumegjegyzes")
            .split(QLatin1Char(','));
    return columns;
}

const QStringList& konyv2Types() {
    static const QStringList types =
        QStringLiteral("integer,text,text,text,text,integer,integer,integer,float8,float8,integer,integer,"
                       "integer,text,text,text,text,text,float8,integer,text,text")
            .split(QLatin1Char(','));
    return types;
}

// The KONYV and KONYV2 rows of every line, an assembled product's hidden component rows after it, with
// the line numbers taken beforehand and the names of the source warehouse and the customer.
SaveRun::LineRows SaveRun::lineRows() {
    const QList<int>& ids = lineNumbers;
    const QString today = d.today.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // A manual invoice, typed in afterwards, dates its lines on its issue date (components: today).
    const QDate issued = d.value("KELT").toDateTime().date();
    const QString lineDate = d.kind.IsManualInvoice() && issued.isValid()
                                 ? issued.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                 : today;
    const bool hungarian = d.settings.hungarianBuild;
    const bool advance = d.kind.IsAdvanceInvoice();
    const QString baseCurrency = d.baseCurrencyName.left(4);
    const int baseCurrencyCode = Session().BaseCurrencyCode;
    const QString componentRemark = Msg::rsOsszetevo.text();
    const QVariant targetName = customer() != 0 ? QVariant(customerName.left(50)) : nullText();
    auto sourceName = [this](int warehouse) {
        const auto it = warehouseNames.constFind(warehouse);
        return it != warehouseNames.constEnd() ? QVariant(it->left(50)) : nullText();
    };
    auto discount = [](double percent) { return percent == 100 ? 99.999 : percent; };
    QList<QVariantList> konyv, konyv2;
    int next = 0;
    result.lineRows.clear();
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        const RowValues& v = lineValues[i];
        const ProductInfo* info = productOf(l);
        const int id = ids.value(next++);
        result.lineRows << id;
        QString vatCode = l.Afakod;
        bool numeric = false;
        if (vatCode.trimmed().toInt(&numeric) == 0 && numeric)
            vatCode = hungarian ? QStringLiteral("4") : QStringLiteral("1");
        const bool costFree = advance || !info || (info->service && !info->assembled);
        konyv << QVariantList{id,
                              lineDate,
                              l.Arukod > 0 ? QVariant(l.Arukod) : nullInt(),
                              l.Raktar,
                              customer(),
                              l.Mennyiseg,
                              l.Mee.left(5),
                              l.MEE2.left(5),
                              text(vatCode),
                              l.Afakulcs,
                              v.unitPrice,
                              v.originalUnitPrice,
                              v.net,
                              v.vat,
                              v.gross,
                              v.currencyUnitPrice,
                              v.currencyValue,
                              v.currencyOriginalUnitPrice,
                              l.NettoSuly,
                              lineMovement(),
                              d.value("VALUTANEM").toString().left(4),
                              text(d.value("AFAVALUTANEM").toString().left(4)),
                              0.0,
                              costFree ? 0.0 : v.cost,
                              costFree ? 0.0 : v.margin,
                              dec.weight,
                              dec.quantity,
                              dec.unitPrice,
                              dec.net,
                              dec.vat,
                              dec.gross,
                              0,
                              l.ARFOLYAM,
                              l.AFAARFOLYAM,
                              d.currencyCode,
                              l.TERMEKDIJ,
                              l.TERMEKDIJSZOVEGESEN,
                              sourceName(l.Raktar),
                              targetName};
        // Remarks are kept when the setting asks for them, on deductions and on the exempt VAT codes.
        const bool keepRemarks =
            d.settings.itemRemarks || l.isAdvanceDeduction() ||
            QStringList{QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16")}.contains(
                l.Afakod.trimmed());
        konyv2 << QVariantList{
            id,
            text(l.AruMegnevezes.left(140)),
            l.Megnevezes2.left(140),
            l.Vtsz.left(15),
            l.Gyariszam.isEmpty() ? nullText() : QVariant(l.Gyariszam.left(20)),
            0,
            d.value("RESZLEGSZAM"),
            d.value("MUNKASZAM"),
            discount(l.EngedmenySzazalek),
            0.0,
            dec.net,
            d.kind.FromOrders && !l.OrderItemID.isNull() ? l.OrderItemID : nullInt(),
            l.Sablonszam != 0 ? QVariant(l.Sablonszam) : nullInt(),
            partnerAccount,
            info ? (d.domesticCustomer ? info->accountDomestic : info->accountForeign) : QString(),
            vatAccount(l.Afakod),
            l.EBEVET,
            l.EKIVET,
            advance ? QVariant(l.Brutto) : nullDouble(),
            advance ? nullInt() : QVariant(l.Elolegszam),
            keepRemarks && !l.Megjegyzes.isEmpty() ? QVariant(l.Megjegyzes.left(30)) : nullText(),
            keepRemarks ? l.HosszuMegjegyzes : QString()};
        const QList<ComponentInfo> parts = components.value(l.Arukod);
        for (int k = 0; k < componentValues.value(i).size(); ++k) {
            const ComponentInfo& c = parts[k];
            const RowValues& cv = componentValues[i][k];
            const int cid = ids.value(next++);
            konyv << QVariantList{cid,
                                  today,
                                  c.id,
                                  l.Raktar,
                                  customer(),
                                  cv.quantity,
                                  c.unit.left(5),
                                  nullText(),
                                  text(c.vatCode),
                                  c.vatRate,
                                  cv.unitPrice,
                                  cv.originalUnitPrice,
                                  cv.net,
                                  cv.vat,
                                  cv.gross,
                                  cv.unitPrice,
                                  cv.net,
                                  cv.originalUnitPrice,
                                  0.0,
                                  lineMovement(),
                                  baseCurrency,
                                  text(d.value("AFAVALUTANEM").toString().left(4)),
                                  0.0,
                                  cv.cost,
                                  0.0,
                                  dec.weight,
                                  dec.quantity,
                                  dec.baseUnitPrice,
                                  dec.baseNet,
                                  dec.baseVat,
                                  dec.baseGross,
                                  0,
                                  1.0,
                                  1.0,
                                  baseCurrencyCode,
                                  nullDouble(),
                                  nullText(),
                                  sourceName(l.Raktar),
                                  targetName};
            const QString remark =
                componentRemark + QStringLiteral(" (") + l.AruMegnevezes + QLatin1Char(')');
            konyv2 << QVariantList{cid,
                                   text(c.name.left(140)),
                                   nullText(),
                                   c.customsCode.left(15),
                                   nullText(),
                                   1,
                                   d.value("RESZLEGSZAM"),
                                   d.value("MUNKASZAM"),
                                   discount(l.EngedmenySzazalek),
                                   0.0,
                                   dec.baseNet,
                                   nullInt(),
                                   nullInt(),
                                   partnerAccount,
                                   QString(),
                                   vatAccount(c.vatCode),
                                   nullText(),
                                   nullText(),
                                   nullDouble(),
                                   nullInt(),
                                   remark.left(30),
                                   remark};
        }
    }
    return {konyv, konyv2};
}

// What is left of an advance invoice: the sum of its lines' remainders.
const QString kAdvanceRemainder =
    QStringLiteral("UPDATE kimeno SET elolegfennmarado = coalesce((SELECT sum(k2.fennmarado) FROM konyv k "
                   "JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.bizonylatszam = kimeno.szamlaszam AND "
                   "k.mozgaskod = 'S' AND k2.rejtett = 0), 0) WHERE szamlaszam = %1");

// An advance invoice's own remainder, once its rows are written under the number.
void SaveRun::queueOwnRemainder(DbBatch& batch) {
    if (d.kind.IsAdvanceInvoice())
        batch.add(kAdvanceRemainder.arg(InvoiceNumberValue()));
}

// A deduction line lowers what is left of the advance it deducts (its VAT from the advance's rate
// when the line has none). The remainder is changed by one statement that returns it with the
// advance invoice's storno number, so that two invoices deducting one advance at once are told apart
// under the row lock. The advances are held since the master data were read, and none of this
// carries the invoice's number: it goes before the numbering.
QList<int> SaveRun::queueDeductions(DbBatch& batch) {
    QList<int> updates;
    if (d.kind.IsAdvanceInvoice())
        return updates;
    for (const InvoiceLine& l : d.lines) {
        if (l.Elolegszam <= 0)
            continue;
        updates << batch.add(
            QStringLiteral(
                "UPDATE konyv2 SET fennmarado = fennmarado + kerekit(CAST(CASE WHEN ? THEN "
                "(coalesce((SELECT CAST(k.afakulcs AS double precision) FROM konyv k WHERE k.sorszam = ?), "
                "0) + 100) / 100 * CAST(? AS double precision) ELSE CAST(? AS double precision) END AS "
                "numeric), CAST(? AS integer)) WHERE sorszam = ? RETURNING round(CAST(fennmarado AS "
                "numeric), 6), (SELECT coalesce(trim(ki.stornoszam), '') FROM kimeno ki JOIN konyv k ON "
                "k.bizonylatszam = ki.szamlaszam WHERE k.sorszam = konyv2.sorszam)"),
            {l.Afakulcs == 0, l.Elolegszam, sqlNumber(l.Netto), sqlNumber(l.Netto + l.Afaertek), dec.net,
             l.Elolegszam});
        batch.add(
            kAdvanceRemainder.arg(QStringLiteral("(SELECT bizonylatszam FROM konyv WHERE sorszam = ?)")),
            {l.Elolegszam});
    }
    return updates;
}

// A deduction that took its advance below zero (another invoice deducted it meanwhile) or of an
// advance cancelled meanwhile rolls the whole save back.
void SaveRun::checkAdvances(DbBatch& batch, const QList<int>& updates) const {
    for (int index : updates) {
        QSqlQuery q = batch.result(index);
        if (!q.next())
            continue;
        if (q.value(0).toDouble() < 0)
            throw EInvoiceSaveRefused(EInvoiceSaveRefused::AdvanceRefused,
                                      Msg::MSG_ELOLEGTETEL_FENMMARADOHIBA);
        if (!d.kind.Corrective && !q.value(1).toString().isEmpty())
            throw EInvoiceSaveRefused(EInvoiceSaveRefused::AdvanceRefused, Msg::msgElolegStornozva);
    }
}

// The number the server took in the rows' round trip (queueNumbering).
void SaveRun::number(const DbBatch& batch, int statement) {
    QSqlQuery n = batch.result(statement);
    n.next();
    // A manual invoice keeps the typed number.
    if (d.kind.IsManualInvoice()) {
        result.number = n.value(0).toString();
        result.serialYear = result.number;
        return;
    }
    result.serial = n.value(0).toInt();
    result.number = n.value(1).toString();
    result.serialYear = FormatDocumentNumber(result.serial, result.year);
    result.numberChanged = !d.kind.IsBatchMode() && result.serialYear != d.proposedSerialYear;
}

// A corrective invoice: each line copied from the corrected invoice is linked to its source line,
// and the corrected invoice points to its corrective invoice. The corrected invoice must still be
// free: corrected, cancelled or voided by another workstation meanwhile, the update finds no row.
int SaveRun::queueCorrection(DbBatch& batch) {
    const QString corrected = d.value("HELYESBITOSZAM").toString();
    if (!d.kind.Corrective || corrected.isEmpty())
        return -1;
    QList<QVariantList> links;
    for (int i = 0; i < d.lines.size() && i < result.lineRows.size(); ++i)
        if (d.lines[i].Sablonszam != 0)
            links << QVariantList{
                corrected, d.lines[i].Sablonszam, result.lineRows[i], QStringLiteral("S"), lineMovement(), 1,
                0};
    if (!links.isEmpty())
        batch.addRows(QStringLiteral("bizonylat_kapcsolat"),
                      {QStringLiteral("s_bizonylatszam"), QStringLiteral("s_sorszam"),
                       QStringLiteral("d_sorszam"), QStringLiteral("s_mozgaskod"),
                       QStringLiteral("d_mozgaskod"), QStringLiteral("helyesbitett"),
                       QStringLiteral("stornozott")},
                      links, {}, {{QStringLiteral("d_bizonylatszam"), InvoiceNumberValue()}});
    return batch.add(QStringLiteral("UPDATE kimeno SET helyesbito = 0, helyesbitoszam = ") +
                         InvoiceNumberValue() +
                         QStringLiteral(" WHERE szamlaszam = ? AND trim(helyesbitoszam) = '' AND "
                                        "coalesce(trim(stornoszam), '') = '' AND coalesce(rontott, 0) = 0"),
                     {corrected});
}

// Every row of the invoice in one round trip, with the number the server takes in it: first what
// carries no number (the item texts, the product-fee rows, the deductions of advances), then the
// numbering lock and the number, the header and the ledger rows under it. As `last` work of the
// transaction the rows commit in that round trip too, unless they must be checked before the
// commit, so that the lock is held for the server's writing alone; true then.
// The products locked in key order, the stock lowered and one check that the cost figures the lines
// were computed from stand as they were read, that every product is there and that no stock goes
// below zero (unless it may); a failed check divides by zero. Returns the check's statement (-1 when
// the stock is not taken here).
int SaveRun::queueStockWithRows(DbBatch& batch) {
    if (!stockWithRows())
        return -1;
    const InvoiceStockChange change = stockChange();
    QList<int> locked, figureIds;
    QList<double> averageQuantity, averageValue, settlementPrice;
    for (const auto& [id, q] : change.perProduct) {
        locked << id;
        const ProductStock figures = stockBefore.value(id);
        figureIds << id;
        averageQuantity << figures.averageQuantity;
        averageValue << figures.averageValue;
        settlementPrice << figures.settlementPrice;
    }
    const StockCheckCondition stock =
        InvoiceStockCheck(locked, change, d.settings.negativeStockAllowed, dec.quantity);
    const StockCheckCondition asRead = productsAsRead();
    QueueProductLocks(batch, locked);
    QueueProductKeyLocks(batch, keptProducts(locked));
    QueueInvoiceStockChange(batch, change, dec.quantity);
    return batch.add(
        QStringLiteral("SELECT 1 / CAST(") + stock.sql + QStringLiteral(" AND ") + asRead.sql +
            QStringLiteral(
                " AND NOT EXISTS (SELECT 1 FROM unnest(CAST(? AS integer[]), CAST(? AS float8[]), CAST(? AS "
                "float8[]), CAST(? AS float8[])) AS t(k, q, v, e) LEFT JOIN aru2 a ON a.kod = t.k LEFT JOIN "
                "aru2p "
                "b ON b.kod = t.k WHERE CAST(CASE WHEN b.kod IS NOT NULL THEN coalesce(b.merlegdb, 0) ELSE "
                "coalesce(a.merlegdb, 0) END AS float8) IS DISTINCT FROM t.q OR CAST(CASE WHEN b.kod IS NOT "
                "NULL "
                "THEN coalesce(b.merlegar, 0) ELSE coalesce(a.merlegar, 0) END AS float8) IS DISTINCT FROM "
                "t.v OR "
                "CAST(CASE WHEN b.kod IS NOT NULL THEN coalesce(b.elszamoloar, 0) ELSE "
                "coalesce(a.elszamoloar, 0) "
                "END AS float8) IS DISTINCT FROM t.e) AS integer)"),
        stock.values + asRead.values +
            QVariantList{intArray(figureIds), numberArray(averageQuantity), numberArray(averageValue),
                         numberArray(settlementPrice)});
}

bool SaveRun::write(bool last) {
    const LineRows rows = lineRows();
    DbBatch batch(db);
    const int stockCheck = queueStockWithRows(batch);
    // The item texts as one statement whose text does not depend on their number: planned once, for
    // the products' locks wait on it.
    batch.addRowArrays(QStringLiteral("konyv2"), konyv2Columns(), konyv2Types(), rows.konyv2);
    QueueLineFeeComponents(batch, d.lines, result.lineRows, d.feeComponents);
    const QList<int> advances = queueDeductions(batch);
    const int numbering = queueNumbering(batch);
    const int settlement = queueHeader(batch);
    batch.addRowArrays(QStringLiteral("konyv"), konyvColumns(), konyvTypes(), rows.konyv,
                       {{QStringLiteral("bizonylatszam"), InvoiceNumberValue()}});
    queueOwnRemainder(batch);
    const int correction = queueCorrection(batch);
    QList<InvoiceDocument::QueuedRefusal> sourceRefusals;
    for (const auto& queue : d.queueWithRows)
        sourceRefusals += queue(db, batch, d, result.lineRows);
    const bool commit = last && advances.isEmpty() && correction < 0;
    // The event row goes with the rows and the commit, its number read from the numbering's setting.
    if (commit && Session().LogEvent && ServerNumberedEventLog())
        batch.addSentWithNext([&] { ServerNumberedEventLog()(db, eventId(), InvoiceEventNumberSetting()); });
    try {
        if (commit)
            batch.runAndCommit();
        else
            batch.run();
    } catch (const EDbBatchError& e) {
        if (NumberRefused(e, numbering))
            refuseNumber();
        if (e.statement() == stockCheck && e.sqlState() == QLatin1String("22012"))
            throw StockChangedMeanwhile{};
        for (const InvoiceDocument::QueuedRefusal& refusal : sourceRefusals)
            if (NumberRefused(e, refusal.statement))
                throw EInvoiceSaveRefused(EInvoiceSaveRefused::SourceChanged, refusal.message);
        throw;
    }
    number(batch, numbering);
    for (const auto& read : d.readWithRows)
        read(batch);
    checkAdvances(batch, advances);
    if (correction >= 0 && batch.rowsAffected(correction) == 0)
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::CorrectedMeanwhile, Msg::MSG_IDOKOZBEN_STORNOZOTT);
    if (settlement >= 0) {
        QSqlQuery s = batch.result(settlement);
        result.settlementId = s.next() ? s.value(0).toInt() : 0;
    }
    return commit;
}

void SaveRun::postSerialNumbers() {
    if (!d.settings.serialNumbersHandled || !movesStock())
        return;
    for (const InvoiceLine& l : d.lines)
        if (!l.Gyariszam.isEmpty() && lineMovesStock(l))
            PostSerialNumberQuantity(l.Arukod, l.Raktar, l.Gyariszam, l.Mennyiseg, true);
}

InvoiceSaveResult SaveRun::run() {
    // Nothing is written and no number taken for a document beyond its limits, whoever calls.
    if (std::optional<MessageText> refused = InvoiceDocumentRefusal(d))
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::BadValue, *refused);
    RunInTransaction(db, [&] {
        read();
        lockSources();
        if (!stockTaken)
            post();
        postSerialNumbers();
        computeValues();
        result.year = invoiceYear();
        // The numbering comes last, with the rows that carry the number. With nothing to run after
        // them that needs the number back (the sources' steps, the links, an event log that does
        // not read it on the server), they commit in their round trip, the event row with them.
        const bool rowsLast = d.afterRows.empty() && !d.sourceUpdates && !d.queueLinks &&
                              (!Session().LogEvent || ServerNumberedEventLog());
        if (write(rowsLast))
            return;
        for (const auto& step : d.afterRows)
            step(db, d, result);
        if (d.sourceUpdates)
            d.sourceUpdates(result.number, d.lines);
        // The event travels with the commit, the links with both.
        logEvent();
        if (d.queueLinks) {
            DbBatch links(db);
            d.queueLinks(links, result.number);
            links.runAndCommit();
        }
    });
    return result;
}

// The event row belongs to the invoice's transaction: the event log writes on this connection. The
// number is known once the numbering ran.
int SaveRun::eventId() const {
    return d.kind.IsManualInvoice()    ? 10002
           : d.kind.IsAdvanceInvoice() ? 10006
           : d.kind.IsBatchMode()      ? 10005
                                       : 10001;
}

void SaveRun::logEvent() {
    if (Session().LogEvent)
        Session().LogEvent(eventId(), 0, QString(),
                           d.kind.IsManualInvoice() ? result.number
                                                    : d.numberParts.prefix + result.serialYear);
}

} // namespace

namespace {

// An issued invoice with a customer and no buyer's block (an incoming invoice's block is its
// supplier's, which it does not print).
std::optional<MessageText> buyerBlockRefusal(const InvoiceDocument& doc) {
    if (doc.kind.IsIncomingInvoice())
        return std::nullopt;
    return RefuseEmptyBuyerBlock(doc.value("UGYFELKOD").toInt(), doc.value("EGYEDICIM").toString());
}

} // namespace

std::optional<EInvoiceSaveRefused> OutgoingInvoiceSave::CheckBeforeSave(const InvoiceDocument& doc) {
    using R = EInvoiceSaveRefused;
    DbConnection& db = company();
    const int customer = doc.value("UGYFELKOD").toInt();
    if (!doc.kind.IsBatchMode() && customer <= 0)
        return R(R::NoCustomer, Msg::MSG_NEM_ADOTT_MEG_VEVOT);
    if (std::optional<MessageText> refused = buyerBlockRefusal(doc))
        return R(R::NoBuyerBlock, *refused);
    if (doc.lines.isEmpty())
        return R(R::NoLines, Msg::MSG_NINCS_TETEL);
    if (std::optional<MessageText> refused = InvoiceDocumentRefusal(doc))
        return R(R::BadValue, *refused);
    if (doc.kind.IsAdvanceInvoice() &&
        (doc.value("NETTO").toDouble() == 0 || doc.value("BRUTTO").toDouble() == 0))
        return R(R::AdvanceTotalZero, Msg::msgElolegSzamlaOsszegNulla);
    if (std::optional<MessageText> refused =
            AdvanceChecks::CheckLines(doc.lines, doc.kind.Corrective, doc.value("HELYESBITOSZAM").toString()))
        return R(R::AdvanceRefused, *refused);
    // The customer and the warehouses of the lines in one round trip.
    QSet<int> used;
    for (const InvoiceLine& l : doc.lines)
        if (l.Raktar > 0)
            used.insert(l.Raktar);
    DbBatch batch(db);
    const int customerRow =
        doc.kind.IsBatchMode()
            ? -1
            : batch.add(QStringLiteral("SELECT coalesce(torolt, 0) FROM ugyfel1 WHERE kod = ?"), {customer});
    const int warehouseRows =
        used.isEmpty()
            ? -1
            : batch.add(
                  QStringLiteral(
                      "SELECT kod, coalesce(aktiv, 0) FROM raktar WHERE kod = ANY(CAST(? AS integer[]))"),
                  {intArray(QList<int>(used.cbegin(), used.cend()))});
    try {
        batch.run();
    } catch (const EDbBatchError& e) {
        // A customer that cannot be read counts as gone.
        if (e.statement() == customerRow)
            return R(R::CustomerDeleted, Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZAMLA);
        throw;
    }
    if (customerRow >= 0) {
        QSqlQuery c = batch.result(customerRow);
        if (!c.next() || c.value(0).toInt() != 0)
            return R(R::CustomerDeleted, Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZAMLA);
    }
    QHash<int, int> active;
    if (warehouseRows >= 0) {
        QSqlQuery q = batch.result(warehouseRows);
        while (q.next())
            active.insert(q.value(0).toInt(), q.value(1).toInt());
    }
    for (const InvoiceLine& l : doc.lines) {
        if (l.Raktar <= 0)
            continue;
        const auto it = active.constFind(l.Raktar);
        if (it == active.constEnd() && l.Arukod > 0)
            return R(R::WarehouseDeleted, Msg::MSG_FUNKCIO_TOROLT_RAKTAR_SZAMLA);
        if (it != active.constEnd() && it.value() != 0)
            return R(R::WarehouseInactive, Msg::MSG_RAKTAR_INAKTIV);
    }
    const QString number = doc.kind.IsManualInvoice() ? QStringLiteral("F_") + doc.manualNumber
                                                      : doc.value("SZAMLASZAM").toString();
    if (number.size() > kInvoiceNumberLength)
        return R(R::NumberTooLong, Msg::MSG_SZAMLASZAM_TUL_HOSSZU.arg(number, kInvoiceNumberLength));
    return std::nullopt;
}

void OutgoingInvoiceSave::PrepareHeaderTotals(InvoiceDocument& doc) {
    TotalsContext ctx;
    ctx.incoming = doc.kind.IsIncomingInvoice();
    ctx.advance = doc.kind.IsAdvanceInvoice();
    ctx.corrective = doc.kind.Corrective;
    ctx.baseCurrency = doc.baseCurrency;
    ctx.documentRate = doc.documentRate;
    InvoiceTotals totals;
    totals.Sum(doc.lines, -1, true, ctx);
    const InvoiceDecimals& dec = doc.decimals;
    // Rounded as the server's Kerekit rounds, without asking it.
    doc.header.insert(QStringLiteral("NETTO"), RoundLikeKerekit(dec.baseNet, totals.BaseNet));
    doc.header.insert(QStringLiteral("AFA"), RoundLikeKerekit(dec.baseVat, totals.BaseVat));
    doc.header.insert(QStringLiteral("BRUTTO"), RoundLikeKerekit(dec.baseGross, totals.BaseGross));
    doc.header.insert(QStringLiteral("VALUTANETTO"), RoundLikeKerekit(dec.net, totals.TotalNet));
    doc.header.insert(QStringLiteral("VALUTAAFA"), RoundLikeKerekit(dec.vat, totals.TotalVat));
    doc.header.insert(QStringLiteral("VALUTABRUTTO"), RoundLikeKerekit(dec.gross, totals.TotalGross));
}

InvoiceSaveResult OutgoingInvoiceSave::Save(const InvoiceDocument& doc) {
    // Whatever led here (a choice that stopped half way, a source, a batch): an invoice is not
    // stored without its buyer.
    if (std::optional<MessageText> refused = buyerBlockRefusal(doc))
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::NoBuyerBlock, *refused);
    // Rolled back when something changed while the save waited for its locks: the save again, the
    // stock taken under the locks first, tells what changed or saves the invoice as the products
    // then stand, a few times at most.
    for (int attempt = 0;; ++attempt) {
        try {
            return SaveRun(doc, attempt == 0).run();
        } catch (const StockChangedMeanwhile&) {
            if (attempt == 2)
                throw EInvoiceSaveRefused(EInvoiceSaveRefused::ProductChanged,
                                          Msg::MSG_FUNKCIO_ARU_TOROLT_SZAMLA);
        }
    }
}

std::optional<MessageText> InvoiceSaveFailureMessage(const std::exception& error) {
    const QString restart = QStringLiteral("\r\n") + Msg::MSG_FUNKCIO_UJRA_SZAMLA.text();
    if (const auto* refused = dynamic_cast<const EInvoiceSaveRefused*>(&error)) {
        if (!refused->withRestartHint())
            return refused->messageText();
        return MessageText::keyedText(refused->messageText().key(), refused->message() + restart);
    }
    if (const auto* db = dynamic_cast<const EDbError*>(&error);
        db && (db->isDeadlock() || db->isSerializationFailure()))
        return MessageText::keyedText(QStringLiteral("MSG_DEADLOCK2"), Msg::MSG_DEADLOCK2.text() + restart);
    return std::nullopt;
}

} // namespace cv
