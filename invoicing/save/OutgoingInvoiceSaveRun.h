// SPDX-License-Identifier: LicenseRef-Corvantis
// One run of an outgoing invoice's save in its transaction (OutgoingInvoiceSave::Save): the master
// data read again under the first locks of the lock order, the stock taken (with the master data as
// the lines foretell it, with the rows when nothing depends on the stock as it stands under the lock,
// or in a step of its own), the serial numbers of goods, the figures computed
// (OutgoingInvoiceValues), the rows with the number the server takes (OutgoingInvoiceRows), the
// deductions of advances and the correction's links, the sources' steps, the links and the event.
#pragma once

#include "common/Stock.h"
#include "invoicing/save/InvoiceStockPosting.h"
#include "invoicing/save/OutgoingInvoiceFacts.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/OutgoingInvoiceValues.h"

#include <QSqlQuery>

namespace cv {
class DbBatch;
class DbConnection;
} // namespace cv

namespace cv::invoicesave {

// The figures the stock step with the rows was computed from changed before its locks were taken:
// the save is made again with the stock taken first.
struct StockChangedMeanwhile {};

class OutgoingInvoiceSaveRun : private OutgoingInvoiceFacts {
public:
    // With `stockWithRowsAllowed` a save that may (stockWithRows()) takes its stock in the rows' round trip.
    OutgoingInvoiceSaveRun(const InvoiceDocument& doc, bool stockWithRowsAllowed);

    // Raises EInvoiceSaveRefused, the database's error, or StockChangedMeanwhile.
    InvoiceSaveResult run();

private:
    void read();
    void checkWarehouses(QSqlQuery rows);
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
    void number(const DbBatch& batch, int statement);
    QList<int> queueDeductions(DbBatch& batch);
    void queueOwnRemainder(DbBatch& batch);
    void checkAdvances(DbBatch& batch, const QList<int>& updates) const;
    int queueCorrection(DbBatch& batch);
    // The figures of the rows, computed once the stock is taken.
    void computeValues();
    bool write(bool last);
    int eventId() const;
    void logEvent();
    void postSerialNumbers();
    void readCorrectedLines(QSqlQuery rows);

    DbConnection& db;
    InvoiceDecimals dec;
    const bool stockWithRowsAllowed;
    InvoiceSaveResult result;
    QList<int> sourceProducts;
    // The stock step went with the master data, or goes with the rows (see read()): no step of its own.
    bool stockTaken = false;
    OutgoingInvoiceValues values;
};

} // namespace cv::invoicesave
