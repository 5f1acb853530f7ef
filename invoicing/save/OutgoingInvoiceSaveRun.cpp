// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/OutgoingInvoiceSaveRun.h"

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
#include "invoicing/save/OutgoingInvoiceRows.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"
#include "platform/PgSession.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace cv::invoicesave {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

OutgoingInvoiceSaveRun::OutgoingInvoiceSaveRun(const InvoiceDocument& doc, bool stockWithRowsAllowed)
    : OutgoingInvoiceFacts(doc)
    , db(company())
    , dec(doc.decimals)
    , stockWithRowsAllowed(stockWithRowsAllowed)
    , values(*this, dec) {}

// The document's master data in one round trip, with the first steps of the lock order: the customer,
// the invoices the save changes (the corrected invoice, the advance invoices it deducts) and the
// warehouses, read again and kept from change until the commit (a customer deleted or a warehouse
// hidden by another workstation ends the save); the products and kit components, the ledger accounts,
// the payment mode.
void OutgoingInvoiceSaveRun::read() {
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
            LedgerRowNumbersStatement(QStringLiteral(
                "CAST(? AS integer) + (SELECT count(*) FROM unnest(CAST(? AS integer[])) AS u(kod) JOIN "
                "alkatreszek al ON al.kesztermekkod = u.kod WHERE coalesce((SELECT a2.kesztermek FROM aru2 "
                "a2 WHERE a2.kod = u.kod), (SELECT ap.kesztermek FROM aru2p ap WHERE ap.kod = u.kod), 0) <> "
                "0)")),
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

void OutgoingInvoiceSaveRun::readCorrectedLines(QSqlQuery rows) {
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
void OutgoingInvoiceSaveRun::checkWarehouses(QSqlQuery w) {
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
void OutgoingInvoiceSaveRun::lockSources() {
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
InvoiceStockChange OutgoingInvoiceSaveRun::stockChange() const {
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
InvoiceStockChange OutgoingInvoiceSaveRun::guessedStockChange() const {
    InvoiceStockChange change;
    if (!movesStock())
        return change;
    for (const InvoiceLine& l : d.lines)
        if (l.Arukod > 0 && !l.Szolgaltatas)
            change.add(l.Raktar, l.Arukod, l.Mennyiseg);
    return change;
}

OutgoingInvoiceSaveRun::StockStep OutgoingInvoiceSaveRun::queueStock(DbBatch& batch,
                                                                     const InvoiceStockChange& change,
                                                                     int rows, bool lockProducts) {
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
    step.numberRows = batch.add(LedgerRowNumbersStatement(QStringLiteral("?")), {rows});
    return step;
}

void OutgoingInvoiceSaveRun::takeStock(const DbBatch& batch, const StockStep& step, bool present) {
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
void OutgoingInvoiceSaveRun::post() {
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

QList<int> OutgoingInvoiceSaveRun::keptProducts(const QList<int>& locked) const {
    QList<int> kept;
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        if (!locked.contains(it.key()))
            kept << it.key();
    return kept;
}

StockCheckCondition OutgoingInvoiceSaveRun::productsAsRead() const {
    QList<ProductAsRead> read;
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        read << ProductAsRead{it.key(), it->binned, it->service, it->assembled, std::nullopt};
    return ProductsAsReadCheck(read);
}

// The invoice's year: the proposal's, or for a manual invoice (which has none) the year it was
// issued in.
int OutgoingInvoiceSaveRun::invoiceYear() const {
    const int year = d.value("SZAMLAEV").toInt();
    return year != 0 ? year : d.value("KELT").toDateTime().date().year();
}

// The numbering lock of the year and the number the server takes under it, for the rows after it; a
// manual invoice, which keeps its typed number and takes no serial, is refused there when an invoice
// was stored under that number meanwhile.
int OutgoingInvoiceSaveRun::queueNumbering(DbBatch& batch) {
    if (d.kind.IsManualInvoice())
        return QueueManualInvoiceNumber(db, batch, invoiceYear(), QStringLiteral("F_") + d.manualNumber);
    return QueueInvoiceNumber(db, batch, invoiceYear(), d.settings.openingSerial, d.numberParts.prefix,
                              d.numberParts.suffix, kInvoiceNumberLength);
}

// The number statement refused the invoice (the batch rolled the transaction back): a manual number
// stored meanwhile, or a number beyond the column's width, named as the next invoice would take it.
void OutgoingInvoiceSaveRun::refuseNumber() {
    if (d.kind.IsManualInvoice())
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::ManualNumberTaken,
                                  Msg::MSG_LETEZO_KEZISZAMLA.arg(d.manualNumber));
    const int year = invoiceYear();
    const QString number = d.numberParts.number(NextInvoiceSerial(db, year, d.settings.openingSerial), year);
    throw EInvoiceSaveRefused(EInvoiceSaveRefused::NumberTooLong,
                              Msg::MSG_SZAMLASZAM_TUL_HOSSZU.arg(number, kInvoiceNumberLength));
}

// What is left of an advance invoice: the sum of its lines' remainders.
const QString kAdvanceRemainder =
    QStringLiteral("UPDATE kimeno SET elolegfennmarado = coalesce((SELECT sum(k2.fennmarado) FROM konyv k "
                   "JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.bizonylatszam = kimeno.szamlaszam AND "
                   "k.mozgaskod = 'S' AND k2.rejtett = 0), 0) WHERE szamlaszam = %1");

// An advance invoice's own remainder, once its rows are written under the number.
void OutgoingInvoiceSaveRun::queueOwnRemainder(DbBatch& batch) {
    if (d.kind.IsAdvanceInvoice())
        batch.add(kAdvanceRemainder.arg(InvoiceNumberValue()));
}

// A deduction line lowers what is left of the advance it deducts (its VAT from the advance's rate
// when the line has none). The remainder is changed by one statement that returns it with the
// advance invoice's storno number, so that two invoices deducting one advance at once are told apart
// under the row lock. The advances are held since the master data were read, and none of this
// carries the invoice's number: it goes before the numbering.
QList<int> OutgoingInvoiceSaveRun::queueDeductions(DbBatch& batch) {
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
void OutgoingInvoiceSaveRun::checkAdvances(DbBatch& batch, const QList<int>& updates) const {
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
void OutgoingInvoiceSaveRun::number(const DbBatch& batch, int statement) {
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
int OutgoingInvoiceSaveRun::queueCorrection(DbBatch& batch) {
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
int OutgoingInvoiceSaveRun::queueStockWithRows(DbBatch& batch) {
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

bool OutgoingInvoiceSaveRun::write(bool last) {
    const OutgoingInvoiceRows rowsOf(*this, values, dec);
    const OutgoingInvoiceRows::LineRows rows = rowsOf.lineRows(result);
    DbBatch batch(db);
    const int stockCheck = queueStockWithRows(batch);
    // The item texts as one statement whose text does not depend on their number: planned once, for
    // the products' locks wait on it.
    batch.addRowArrays(QStringLiteral("konyv2"), OutgoingInvoiceRows::konyv2Columns(),
                       OutgoingInvoiceRows::konyv2Types(), rows.konyv2);
    QueueLineFeeComponents(batch, d.lines, result.lineRows, d.feeComponents);
    const QList<int> advances = queueDeductions(batch);
    const int numbering = queueNumbering(batch);
    const int settlement = rowsOf.queueHeader(batch, result);
    batch.addRowArrays(QStringLiteral("konyv"), OutgoingInvoiceRows::konyvColumns(),
                       OutgoingInvoiceRows::konyvTypes(), rows.konyv,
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

void OutgoingInvoiceSaveRun::postSerialNumbers() {
    if (!d.settings.serialNumbersHandled || !movesStock())
        return;
    for (const InvoiceLine& l : d.lines)
        if (!l.Gyariszam.isEmpty() && lineMovesStock(l))
            PostSerialNumberQuantity(l.Arukod, l.Raktar, l.Gyariszam, l.Mennyiseg, true);
}

InvoiceSaveResult OutgoingInvoiceSaveRun::run() {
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
int OutgoingInvoiceSaveRun::eventId() const {
    return d.kind.IsManualInvoice()    ? 10002
           : d.kind.IsAdvanceInvoice() ? 10006
           : d.kind.IsBatchMode()      ? 10005
                                       : 10001;
}

void OutgoingInvoiceSaveRun::logEvent() {
    if (Session().LogEvent)
        Session().LogEvent(eventId(), 0, QString(),
                           d.kind.IsManualInvoice() ? result.number
                                                    : d.numberParts.prefix + result.serialYear);
}

void OutgoingInvoiceSaveRun::computeValues() {
    values.compute();
}

} // namespace cv::invoicesave
