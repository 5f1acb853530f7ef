// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/editor/DeliveryNoteSave.h"

#include "common/DataModule.h"
#include "common/DocumentChecks.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/OrderReservation.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/InvoiceStockPosting.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/OrderConfirmationSource.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace cv {

using namespace invoicesave;

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

[[noreturn]] void refuse(const MessageText& message) {
    throw EDeliveryNoteSaveRefused(message);
}

struct Product {
    bool service = false;
    bool kit = false;
    double purchasePrice = 0;
};

struct Component {
    int product = 0;
    double perUnit = 1;
    QString name;
    QString unit;
    bool service = false;
    double purchasePrice = 0; // the component's own, for its hidden pair
};

constexpr int kSavedEvent = 10007;

QString prefixSetting() {
    return ReadCompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), QStringLiteral("SZ"));
}

class SaveRun {
public:
    explicit SaveRun(const DeliveryNoteDraft& draft)
        : d(draft)
        , db(company())
        , dec(InvoiceDecimals::FromSession())
        , settings(InvoiceSaveSettings::Read()) {}

    DeliveryNoteSaveResult run();

private:
    // With `lock` RowLock::None nothing is locked and the KONYV row numbers come too (see atOnce).
    void read(RowLock lock);
    void takeOrders(QSqlQuery locked);
    bool atOnce();
    InvoiceStockChange stockChange() const;
    QList<int> lockedProducts(const InvoiceStockChange& change) const;
    // The note's other products (services, kits, the kits' service components), kept from deletion.
    QList<int> keptProducts(const QList<int>& locked) const;
    // Every product of the note as it was read, for the check under the locks.
    QList<ProductAsRead> productsAsRead() const;
    int rowsNeeded() const;
    // False when a product changed between its reading and its lock: the transaction is then begun
    // again.
    bool post();
    // The rows of the note with the number the server takes in their round trip; with `last` the
    // commit goes with them.
    void write(bool last);
    // The item texts, the numbering, the header and the ledger rows; returns the numbering's statement.
    int queueRows(DbBatch& batch);
    void takeNumber(const DbBatch& batch, int numbering);
    void orderSide();
    void logEvent();
    bool movesStock(const InvoiceLine& l) const {
        const auto it = products.constFind(l.Arukod);
        return l.Arukod > 0 && it != products.constEnd() && !it->service && !it->kit;
    }

    const DeliveryNoteDraft& d;
    DbConnection& db;
    InvoiceDecimals dec;
    InvoiceSaveSettings settings;
    QString customerName;
    QHash<int, QString> warehouseNames;
    QHash<int, Product> products;
    QHash<int, QList<Component>> components; // of each kit on the note
    QList<int> orderProducts;
    QList<int> rows; // the KONYV row numbers of the pairs
    DeliveryNoteSaveResult result;
};

// The master data in one round trip, with the first steps of the lock order: the customer, the
// confirmations the note delivers and the warehouses kept from change until the commit, the products
// and the kits' components.
void SaveRun::read(RowLock lock) {
    // Read afresh when a save made at once gave way to the step-by-step one.
    products.clear();
    components.clear();
    warehouseNames.clear();
    orderProducts.clear();
    QSet<int> warehouses, ids;
    QList<int> lineProducts;
    for (const InvoiceLine& l : d.lines) {
        warehouses.insert(l.Raktar);
        ids.insert(l.Arukod);
        lineProducts << l.Arukod;
    }
    const QList<int> productIds(ids.cbegin(), ids.cend());
    DbBatch batch(db);
    const int customerRow = QueuePartnerLock(batch, d.header.customer, lock);
    const int orderRows =
        d.orders.isEmpty()
            ? -1
            : batch.add(QStringLiteral("SELECT kod, coalesce(rontott, 0), coalesce(szamlaszam, ''), "
                                       "coalesce(bizonylatszam, 0) FROM vmegrendeles WHERE kod = "
                                       "ANY(CAST(? AS integer[])) ORDER BY kod FOR UPDATE"),
                        {intArray(d.orders)});
    const int warehouseRows =
        QueueWarehouseLocks(batch, QList<int>(warehouses.cbegin(), warehouses.cend()), lock);
    const int productRows =
        batch.add(QStringLiteral("SELECT a2.kod, coalesce(a2.szolgaltatas, 0), "
                                 "coalesce(a2.kesztermek, 0), coalesce(a2.beszerzesiar, 0) "
                                 "FROM aru2 a2 WHERE a2.kod = ANY(CAST(? AS integer[]))"),
                  {intArray(productIds)});
    const int componentRows =
        batch.add(QStringLiteral(
                      "SELECT a.kesztermekkod, a.alkatreszkod, a.mennyiseg, coalesce(a3.megnevezes, ''), "
                      "coalesce(a2.mee, ''), coalesce(a2.szolgaltatas, 0), coalesce(a2.beszerzesiar, 0) FROM "
                      "alkatreszek a JOIN aru2 a2 ON "
                      "a2.kod = a.alkatreszkod LEFT JOIN aru3 a3 ON a3.kod = a.alkatreszkod JOIN aru2 k ON "
                      "k.kod = a.kesztermekkod AND coalesce(k.kesztermek, 0) <> 0 WHERE a.kesztermekkod = "
                      "ANY(CAST(? AS integer[])) ORDER BY a.kesztermekkod, a.alkatreszkod"),
                  {intArray(productIds)});
    // Sequence numbers are handed out outside transactions: taken now, they cost the locked round
    // trip nothing. One per line and one per component of each kit line, counted as the components
    // above are read.
    const int rowNumbers =
        lock != RowLock::None
            ? -1
            : batch.add(
                  LedgerRowNumbersStatement(QStringLiteral(
                      "CAST(? AS integer) + (SELECT count(*) FROM unnest(CAST(? AS integer[])) AS u(kod) "
                      "JOIN "
                      "alkatreszek a ON a.kesztermekkod = u.kod JOIN aru2 a2 ON a2.kod = a.alkatreszkod JOIN "
                      "aru2 k ON k.kod = a.kesztermekkod AND coalesce(k.kesztermek, 0) <> 0)")),
                  {int(d.lines.size()), intArray(lineProducts)});
    batch.run();
    if (rowNumbers >= 0)
        for (QSqlQuery n = batch.result(rowNumbers); n.next();)
            rows << n.value(0).toInt();
    QSqlQuery c = batch.result(customerRow);
    if (!c.next() || c.value(0).toInt() != 0)
        refuse(Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZALLITO);
    customerName = c.value(1).toString();
    if (orderRows >= 0)
        takeOrders(batch.result(orderRows));
    QSqlQuery w = batch.result(warehouseRows);
    QHash<int, int> hidden;
    while (w.next()) {
        hidden.insert(w.value(0).toInt(), w.value(1).toInt());
        warehouseNames.insert(w.value(0).toInt(), w.value(2).toString());
    }
    for (int warehouse : warehouses) {
        if (!hidden.contains(warehouse))
            refuse(Msg::MSG_FUNKCIO_TOROLT_RAKTAR_SZALLITO);
        if (hidden.value(warehouse) != 0)
            refuse(Msg::MSG_RAKTAR_INAKTIV);
    }
    QSqlQuery p = batch.result(productRows);
    while (p.next())
        products.insert(p.value(0).toInt(),
                        Product{p.value(1).toInt() != 0, p.value(2).toInt() != 0, p.value(3).toDouble()});
    for (int id : ids)
        if (!products.contains(id))
            refuse(Msg::MSG_FUNKCIO_ARU_TOROLT_SZALLITO);
    QSqlQuery k = batch.result(componentRows);
    while (k.next())
        components[k.value(0).toInt()]
            << Component{k.value(1).toInt(),    k.value(2).toDouble(),   k.value(3).toString(),
                         k.value(4).toString(), k.value(5).toInt() != 0, k.value(6).toDouble()};
}

// The confirmations are taken while they are neither delivered, invoiced nor voided: a second
// workstation that delivered one meanwhile ends this save.
void SaveRun::takeOrders(QSqlQuery q) {
    QHash<int, bool> free;
    while (q.next())
        free.insert(q.value(0).toInt(), q.value(1).toInt() == 0 &&
                                            q.value(2).toString().trimmed().isEmpty() &&
                                            q.value(3).toInt() == 0);
    for (int order : d.orders)
        if (!free.value(order))
            refuse(Msg::MSG_IDOKOZBEN_SZALLITOZOTT_VISSZAIGAZOLAS.arg(QString::number(order)));
    orderProducts = OrderItemProducts(db, d.orders, false);
}

InvoiceStockChange SaveRun::stockChange() const {
    InvoiceStockChange change;
    for (const InvoiceLine& l : d.lines) {
        if (movesStock(l))
            change.add(l.Raktar, l.Arukod, l.Mennyiseg);
        for (const Component& c : components.value(l.Arukod))
            if (!c.service)
                change.add(l.Raktar, c.product, l.Mennyiseg * c.perUnit);
    }
    return change;
}

// The products locked: the stock-moving ones, the kits' components, those whose order figures change.
QList<int> SaveRun::lockedProducts(const InvoiceStockChange& change) const {
    QList<int> locked = orderProducts;
    for (const auto& [id, q] : change.perProduct)
        locked << id;
    return locked;
}

QList<int> SaveRun::keptProducts(const QList<int>& locked) const {
    QSet<int> kept;
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        kept.insert(it.key());
    for (const QList<Component>& kit : components)
        for (const Component& c : kit)
            kept.insert(c.product);
    for (int id : locked)
        kept.remove(id);
    return QList<int>(kept.cbegin(), kept.cend());
}

QList<ProductAsRead> SaveRun::productsAsRead() const {
    QList<ProductAsRead> read;
    for (auto it = products.cbegin(); it != products.cend(); ++it)
        read << ProductAsRead{it.key(), false, it->service, it->kit, it->purchasePrice};
    for (const QList<Component>& kit : components)
        for (const Component& c : kit)
            read << ProductAsRead{c.product, false, c.service, std::nullopt, c.purchasePrice};
    return read;
}

int SaveRun::rowsNeeded() const {
    int needed = 0;
    for (const InvoiceLine& l : d.lines)
        needed += 1 + int(components.value(l.Arukod).size());
    return needed;
}

// A note that delivers no confirmation and posts no serial numbers is saved in two round trips: the
// master data and the row numbers read without a lock, then, in one round trip, the locks in their
// order, the stock, a check of what the read saw, the rows with the number and the commit, so that
// every lock is held for the server's work alone and never over a round trip. When the check finds
// that something changed (the customer or a warehouse gone or hidden, a product gone, moved to the
// recycle bin, of another kind or with another cost, stock that would go below zero) the batch rolls
// back and false is returned: the save is then made step by step, which tells the reason or saves
// the note as the products now stand. The transaction begins with the read, which locks nothing and
// has the server give the transaction its id: the commit's round trip, which carries its first
// writes, is settled by that id should the link go in it.
bool SaveRun::atOnce() {
    db.beginTrans();
    db.assignTransactionIdWithNext();
    try {
        try {
            read(RowLock::None);
        } catch (const EDeliveryNoteSaveRefused&) {
            db.rollbackTrans();
            return false;
        }
        if (rows.size() < rowsNeeded()) {
            // A kit got components between the two reads of the first round trip.
            rows.clear();
            db.rollbackTrans();
            return false;
        }
        const InvoiceStockChange change = stockChange();
        const QList<int> locked = lockedProducts(change);
        QList<int> warehouses;
        for (const InvoiceLine& l : d.lines)
            warehouses << l.Raktar;
        const QList<int> warehouseKeys = LockKeys(warehouses);
        DbBatch batch(db);
        QueuePartnerLock(batch, d.header.customer, RowLock::Share);
        QueueWarehouseLocks(batch, warehouseKeys, RowLock::Share);
        QueueProductLocks(batch, locked);
        QueueProductKeyLocks(batch, keptProducts(locked));
        QueueInvoiceStockChange(batch, change, dec.quantity);
        const StockCheckCondition stock =
            InvoiceStockCheck(locked, change, settings.negativeStockAllowed, dec.quantity);
        const StockCheckCondition asRead = ProductsAsReadCheck(productsAsRead());
        const int check = batch.add(
            QStringLiteral(
                "SELECT 1 / CAST((SELECT count(*) FROM ugyfel1 WHERE kod = ? AND coalesce(torolt, 0) = "
                "0) = 1 AND (SELECT count(*) FROM raktar WHERE kod = ANY(CAST(? AS integer[])) AND "
                "coalesce(aktiv, 0) = 0) = ? AND ") +
                stock.sql + QStringLiteral(" AND ") + asRead.sql + QStringLiteral(" AS integer)"),
            QVariantList{d.header.customer, intArray(warehouseKeys), int(warehouseKeys.size())} +
                stock.values + asRead.values);
        const int numbering = queueRows(batch);
        // The event row goes with the rows and the commit when the event log reads the number on
        // the server; otherwise it is written once the number came back.
        const bool numberedOnServer = Session().LogEvent && ServerNumberedEventLog();
        if (numberedOnServer)
            batch.addSentWithNext(
                [&] { ServerNumberedEventLog()(db, kSavedEvent, DeliveryNoteSerialSetting()); });
        const bool logged = Session().LogEvent && !numberedOnServer;
        try {
            if (logged)
                batch.run();
            else
                batch.runAndCommit();
        } catch (const EDbBatchError& e) {
            // The batch rolled the transaction back.
            if (e.statement() != check || e.sqlState() != QLatin1String("22012"))
                throw;
            rows.clear();
            result = {};
            return false;
        }
        takeNumber(batch, numbering);
        if (logged)
            logEvent();
        db.commitTrans();
    } catch (...) {
        if (db.isOpen() && db.inTransaction())
            db.rollbackTrans();
        throw;
    }
    return true;
}

// The products locked in key order, then the stock in one round trip with the KONYV row numbers and
// a look at whether the products still stand as they were read before their locks.
bool SaveRun::post() {
    const InvoiceStockChange change = stockChange();
    const QList<int> locked = lockedProducts(change);
    DbBatch batch(db);
    const int lock = QueueProductLocks(batch, locked);
    const int kept = QueueProductKeyLocks(batch, keptProducts(locked));
    const InvoiceStockStatements stock = QueueInvoiceStockChange(batch, change, dec.quantity);
    const StockCheckCondition asRead = ProductsAsReadCheck(productsAsRead());
    const int unchanged = batch.add(QStringLiteral("SELECT ") + asRead.sql, asRead.values);
    const int ids = batch.add(LedgerRowNumbersStatement(QStringLiteral("?")), {rowsNeeded()});
    batch.run();
    if (!AllProductsLocked(batch, lock, locked) || !AllProductsLocked(batch, kept, keptProducts(locked)))
        refuse(Msg::MSG_FUNKCIO_ARU_TOROLT_SZALLITO);
    QSqlQuery same = batch.result(unchanged);
    if (!same.next() || !same.value(0).toBool())
        return false;
    for (QSqlQuery n = batch.result(ids); n.next();)
        rows << n.value(0).toInt();
    if (settings.negativeStockAllowed)
        return true;
    // The refusal names the product that would go below zero (a kit's component too).
    if (const int product = FirstProductBelowZero(batch, stock)) {
        QSqlQuery q = db.exec(QStringLiteral("SELECT a1.arukod, a3.megnevezes FROM aru1 a1 LEFT JOIN aru3 a3 "
                                             "ON a3.kod = a1.kod WHERE a1.kod = ?"),
                              {product});
        const QString named = q.next() ? q.value(0).toString().trimmed() + QStringLiteral(" (") +
                                             q.value(1).toString().trimmed() + QLatin1Char(')')
                                       : QString::number(product);
        refuse(MessageText::keyedText(QStringLiteral("MSG_SZALLITOLEVEL_RAKTAR_MINUSZ"),
                                      Msg::MSG_SZALLITOLEVEL_RAKTAR_MINUSZ.text() + QStringLiteral("\r\n") +
                                          named));
    }
    return true;
}

void SaveRun::write(bool last) {
    DbBatch batch(db);
    const int numbering = queueRows(batch);
    if (last)
        batch.runAndCommit();
    else
        batch.run();
    takeNumber(batch, numbering);
}

int SaveRun::queueRows(DbBatch& batch) {
    const DeliveryNoteDraftHeader& h = d.header;
    const int year = QDate::currentDate().year();
    result.year = year;
    const bool priced = h.priced;
    double net = 0, gross = 0;
    for (const InvoiceLine& l : d.lines) {
        net += l.KedvezmenyesNetto;
        gross += l.KedvezmenyesBrutto;
    }
    const QString issued = h.issued.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QString handover = h.handover.isValid()
                                 ? h.handover.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
                                 : issued;
    const QString currency = h.currencyName.left(4);
    const QString headerSql =
        QStringLiteral(
            "INSERT INTO kszallito (sorszam, datum, atvet, celkod, celkodtipusa, ugyfelcimkod, netto, "
            "brutto, arral, rontott, afanelkul, szamla, valutanem, megjegyzes, engedmenyar, "
            "engedmenyszazalek, kegysegar, kmennyiseg, knetto, szallitokod, reszlegszam, munkaszam, "
            "atvezetve, azonosito, evszam, szsorszam, nyelv) VALUES (") +
        DeliveryNoteKeyValue() +
        QStringLiteral(
            ", CAST(? AS timestamp), CAST(? AS timestamp), ?, 'U', ?, ?, ?, ?, 0, ?, '', ?, ?, 0, 0, "
            "?, ?, ?, ?, ?, ?, 0, ") +
        DeliveryNoteIdentifierValue() + QStringLiteral(", ?, ") + DeliveryNoteSerialValue() +
        QStringLiteral(", ?)");
    const QVariantList headerValues{issued,
                                    handover,
                                    h.customer,
                                    h.addressCode > 0 ? QVariant(h.addressCode) : nullInt(),
                                    priced ? net : 0.0,
                                    priced ? gross : 0.0,
                                    flag(priced),
                                    flag(priced && h.withoutVat),
                                    currency,
                                    h.remark,
                                    dec.unitPrice,
                                    dec.quantity,
                                    dec.net,
                                    qMax(1, h.supplierProfile),
                                    h.department.isNull() || h.department.toInt() == 0 ? nullInt()
                                                                                       : h.department,
                                    h.job.isNull() || h.job.toInt() == 0 ? nullInt() : h.job,
                                    year,
                                    qBound(0, h.language, 5)};

    // One row number per pair, the hidden component pairs after their kit's line.
    // The columns that differ from pair to pair; those the same in every pair follow as constants.
    const QStringList konyvColumns =
        QStringLiteral("sorszam,arukod,forras,mennyiseg,mee,afakod,afakulcs,egysegar,eredetiegysegar,"
                       "netto,afaertek,brutto,valutaegysegar,valutaertek,valutaeredetiegysegar,beszerzesiar,"
                       "arres,forrasnev")
            .split(QLatin1Char(','));
    const QStringList konyv2Columns =
        QStringLiteral("sorszam,arumegnevezes,arumegnevezes2,vtsz,gyariszam,rejtett,reszlegszam,munkaszam,"
                       "engedmenyszazalek,engedmenyar,knetto,orderitemid,megjegyzes,hosszumegjegyzes")
            .split(QLatin1Char(','));
    const QString today =
        QDate::currentDate().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    const QVariant customerText = QVariant(customerName.left(50));
    const QString componentRemark = Msg::rsOsszetevo.text();
    const bool remarks = settings.itemRemarks;
    QList<QVariantList> konyv, konyv2;
    int next = 0;
    auto pair = [&](int row, const InvoiceLine& l, int product, double quantity, const QString& unit,
                    bool hidden, const QString& name, bool withAmounts, double cost) {
        const bool amounts = withAmounts && priced;
        const QString vatCode = amounts ? l.Afakod : QStringLiteral("4");
        konyv << QVariantList{row,
                              product,
                              l.Raktar,
                              quantity,
                              unit.left(5),
                              vatCode,
                              amounts ? l.Afakulcs : 4.0,
                              amounts ? l.KedvezmenyesEgysegar : 0.0,
                              amounts ? l.EgysegAr : 0.0,
                              amounts ? l.KedvezmenyesNetto : 0.0,
                              amounts ? l.KedvezmenyesAfaErtek : 0.0,
                              amounts ? l.KedvezmenyesBrutto : 0.0,
                              amounts ? l.KedvezmenyesEgysegar : 0.0,
                              amounts ? l.KedvezmenyesNetto : 0.0,
                              amounts ? l.EgysegAr : 0.0,
                              cost,
                              amounts ? l.KedvezmenyesNetto - cost * quantity : 0.0,
                              warehouseNames.value(l.Raktar).left(50)};
        konyv2 << QVariantList{
            row,
            text(name.left(140)),
            hidden ? QString() : l.Megnevezes2.left(140),
            hidden ? QString() : l.Vtsz.left(15),
            hidden ? QString() : text(l.Gyariszam.left(20)),
            flag(hidden),
            d.header.department.toInt() > 0 ? d.header.department : nullInt(),
            d.header.job.toInt() > 0 ? d.header.job : nullInt(),
            amounts ? l.EngedmenySzazalek : 0.0,
            amounts ? l.EgysegAr - l.KedvezmenyesEgysegar : 0.0,
            dec.net,
            hidden || l.OrderItemID.isNull() ? nullInt() : l.OrderItemID,
            hidden ? componentRemark.left(30) : (remarks ? l.Megjegyzes.left(30) : QString()),
            hidden ? componentRemark + QStringLiteral(" (") + l.AruMegnevezes + QLatin1Char(')')
                   : (remarks ? l.HosszuMegjegyzes : QString())};
    };
    for (const InvoiceLine& l : d.lines) {
        const int row = rows.value(next++);
        result.lineRows << row;
        pair(row, l, l.Arukod, l.Mennyiseg, l.Mee, false, l.AruMegnevezes, true,
             products.value(l.Arukod).purchasePrice);
        // A component's pair carries the component's own cost, on a line of its own or not.
        for (const Component& c : components.value(l.Arukod))
            pair(rows.value(next++), l, c.product, l.Mennyiseg * c.perUnit, c.unit, true, c.name, false,
                 c.purchasePrice);
    }
    // The item texts carry no number: they go before the numbering, the header and the ledger rows
    // after it, so that the lock is held for the server's writing of those alone. Both as statements
    // whose text does not depend on the number of rows, planned once per session.
    static const QStringList konyv2Types =
        QStringLiteral(
            "integer,text,text,text,text,integer,integer,integer,float8,float8,integer,integer,text,text")
            .split(QLatin1Char(','));
    batch.addRowArrays(QStringLiteral("konyv2"), konyv2Columns, konyv2Types, konyv2);
    const int numbering =
        QueueDeliveryNoteNumber(db, batch, year, GetOpeningDeliveryNoteSerial(), prefixSetting());
    batch.add(headerSql, headerValues);
    // The ledger rows as one statement of any length, prepared and planned once: the lock waits on it.
    // The values the same in every pair travel once, so that the server reads 18 arrays under the
    // lock, not 34.
    static const QStringList konyvTypes =
        QStringLiteral("integer,integer,integer,float8,text,text,float8,float8,float8,float8,float8,float8,"
                       "float8,float8,float8,float8,float8,text")
            .split(QLatin1Char(','));
    const auto constant = [](const char* column, const char* type, const QVariant& value) {
        return DbBatch::RowConstant{QLatin1String(column), QLatin1String(type), value};
    };
    batch.addRowArrays(
        QStringLiteral("konyv"), konyvColumns, konyvTypes, konyv,
        {{QStringLiteral("bizonylatszam"), DeliveryNoteIdentifierValue()}},
        {constant("datum", "timestamp", today), constant("cel", "integer", d.header.customer),
         constant("mozgaskod", "text", QStringLiteral("Z")), constant("valutanem", "text", currency),
         constant("afavalutanem", "text", currency), constant("egyebkoltseg", "float8", 0.0),
         constant("kmennyiseg", "integer", dec.quantity), constant("kegysegar", "integer", dec.unitPrice),
         constant("knetto", "integer", dec.net), constant("kafa", "integer", dec.vat),
         constant("kbrutto", "integer", dec.gross), constant("rontott", "integer", 0),
         constant("arfolyam", "float8", 1.0), constant("afaarfolyam", "float8", 1.0),
         constant("valutakod", "integer", Session().BaseCurrencyCode),
         constant("celnev", "text", customerText)});
    return numbering;
}

void SaveRun::takeNumber(const DbBatch& batch, int numbering) {
    QSqlQuery n = batch.result(numbering);
    n.next();
    result.serial = n.value(0).toInt();
    result.identifier = n.value(2).toString();
    result.identifierChanged = !d.proposedIdentifier.isEmpty() && d.proposedIdentifier != result.identifier;
}

// The event row belongs to the note's transaction: the event log writes on this connection.
void SaveRun::logEvent() {
    if (Session().LogEvent)
        Session().LogEvent(kSavedEvent, 0, QString(), QString::number(result.serial));
}

void SaveRun::orderSide() {
    if (d.orders.isEmpty())
        return;
    const bool differences =
        ReadCompanySettingBool(QStringLiteral("Kulonbozeti visszaigazolas keszitese"), QStringLiteral("1"));
    // The reserved figures: what each line delivered while a difference order keeps the rest;
    // otherwise the orders' whole quantities.
    if (differences) {
        for (const InvoiceLine& l : d.lines)
            if (!l.OrderItemID.isNull())
                ReleaseConfirmationReservation(l.Arukod, l.Raktar, l.Mennyiseg);
    } else {
        QStringList keys;
        for (int code : d.orders)
            keys << QString::number(code);
        ReverseOrderStockFigures(true, keys.join(QLatin1Char(',')));
    }
    for (int order : d.orders) {
        db.exec(QStringLiteral("UPDATE vmegrendeles SET bizonylatszam = ? WHERE kod = ?"),
                {result.serial, order});
        if (!differences)
            continue;
        CreateDifferenceOrderOfLines(order, result.identifier, QStringLiteral("Z"), d.lines);
    }
}

DeliveryNoteSaveResult SaveRun::run() {
    const bool serialNumbers = settings.serialNumbersHandled &&
                               std::any_of(d.lines.cbegin(), d.lines.cend(),
                                           [](const InvoiceLine& l) { return !l.Gyariszam.isEmpty(); });
    if (d.orders.isEmpty() && !serialNumbers && !db.inTransaction() && atOnce())
        return result;
    // A product changed while the save waited for its lock: the note is read and saved again, as
    // the products then stand, a few times at most.
    for (int attempt = 1;; ++attempt) {
        db.beginTrans();
        try {
            read(RowLock::Share);
            if (post())
                break;
        } catch (...) {
            if (db.inTransaction())
                db.rollbackTrans();
            throw;
        }
        db.rollbackTrans();
        rows.clear();
        if (attempt == 3)
            refuse(Msg::MSG_FUNKCIO_ARU_TOROLT_SZALLITO);
    }
    try {
        if (settings.serialNumbersHandled)
            for (const InvoiceLine& l : d.lines)
                if (!l.Gyariszam.isEmpty() && movesStock(l))
                    PostSerialNumberQuantity(l.Arukod, l.Raktar, l.Gyariszam, l.Mennyiseg, true);
        // The numbering comes last, with the rows that carry the number. With no order to update
        // after them and no event to write with the number, they commit in their round trip.
        const bool rowsLast = d.orders.isEmpty() && !Session().LogEvent;
        write(rowsLast);
        if (!rowsLast) {
            orderSide();
            logEvent();
        }
        // After a commit with the rows this only clears the connection's mark of it.
        db.commitTrans();
    } catch (...) {
        if (db.inTransaction())
            db.rollbackTrans();
        throw;
    }
    return result;
}

} // namespace

std::optional<MessageText> DeliveryNoteSave::CheckBeforeSave(const DeliveryNoteDraft& draft) {
    if (draft.header.customer <= 0)
        return Msg::MSG_NINCS_UGYFEL_SZALLITO;
    if (draft.lines.isEmpty())
        return Msg::MSG_NINCS_TETEL;
    for (int i = 0; i < draft.lines.size(); ++i)
        if (draft.lines[i].Arukod <= 0 || draft.lines[i].Mennyiseg == 0)
            return Msg::MSG_AJANLAT_URES_TETEL.arg(i + 1);
    for (const InvoiceLine& l : draft.lines)
        if (const std::optional<MessageText> refused = InvoiceLineRefusal(l))
            return refused;
    for (const QDate& d : {draft.header.issued, draft.header.handover})
        if (const std::optional<MessageText> refused = RefuseDocumentDate(d))
            return refused;
    return std::nullopt;
}

DeliveryNoteSaveResult DeliveryNoteSave::Save(const DeliveryNoteDraft& draft) {
    if (const std::optional<MessageText> refusal = CheckBeforeSave(draft))
        throw EDeliveryNoteSaveRefused(*refusal);
    return SaveRun(draft).run();
}

QString DeliveryNoteSave::ProposedIdentifier(const QDate& day) {
    return prefixSetting() + QString::number(GetNextDeliveryNoteSerial()) + QLatin1Char('/') +
           QString::number(day.year());
}

std::optional<MessageText> DeliveryNoteSaveFailureMessage(const std::exception& error) {
    const QString restart = QStringLiteral("\r\n") + Msg::MSG_FUNKCIO_UJRA_SZALLITO.text();
    if (const auto* refused = dynamic_cast<const EDeliveryNoteSaveRefused*>(&error))
        return refused->messageText();
    if (const auto* db = dynamic_cast<const EDbError*>(&error);
        db && (db->isDeadlock() || db->isSerializationFailure()))
        return MessageText::keyedText(QStringLiteral("MSG_DEADLOCK2"), Msg::MSG_DEADLOCK2.text() + restart);
    return std::nullopt;
}

} // namespace cv
