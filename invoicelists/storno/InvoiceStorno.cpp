// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicelists/storno/InvoiceStorno.h"

#include "common/DataModule.h"
#include "common/DocumentNumbering.h"
#include "common/DocumentRoutines.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/Stock.h"
#include "common/Translation.h"
#include "invoicelists/actions/InvoiceDocumentChecks.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/InvoiceStockPosting.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"
#include "platform/RunInTransaction.h"

#include <QSqlRecord>
#include <algorithm>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

using namespace invoicesave;

bool isForeignCurrency(int currencyCode) {
    return currencyCode != Session().BaseCurrencyCode;
}

// The columns of the tables the storno copies, each in its order, from the catalogue in one read
// (the copies below name them all).
QHash<QString, QStringList> columnsOf(DbConnection& db, const QStringList& tables) {
    QHash<QString, QStringList> columns;
    QSqlQuery q = db.exec(QStringLiteral("SELECT lower(table_name), lower(column_name) FROM "
                                         "information_schema.columns WHERE table_schema = current_schema() "
                                         "AND table_name = ANY(CAST(? AS text[])) ORDER BY table_name, "
                                         "ordinal_position"),
                          {QLatin1Char('{') + tables.join(QLatin1Char(',')) + QLatin1Char('}')});
    while (q.next())
        columns[q.value(0).toString()] << q.value(1).toString();
    return columns;
}

// "INSERT INTO table (columns) SELECT expressions": each column from the source alias "s" unless an
// expression replaces it; the columns in `left` are not written (their defaults apply).
QString copyStatement(const QHash<QString, QStringList>& columns, const QString& table,
                      const QHash<QString, QString>& replaced, const QStringList& left, const QString& from) {
    QStringList names, values;
    for (const QString& c : columns.value(table)) {
        if (left.contains(c))
            continue;
        names << c;
        values << replaced.value(c, QStringLiteral("s.") + c);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 %4")
        .arg(table, names.join(QLatin1Char(',')), values.join(QLatin1Char(',')), from);
}

// The KONYV row numbers of the copies, taken in one statement and in rising order.
QList<int> newKonyvRows(DbConnection& db, int count) {
    QList<int> rows;
    QSqlQuery n = db.exec(LedgerRowNumbersStatement(QStringLiteral("?")), {count});
    while (n.next())
        rows << n.value(0).toInt();
    std::sort(rows.begin(), rows.end());
    return rows;
}

struct SourceRow {
    int row = 0;
    int product = 0;
    int warehouse = 0;
    double quantity = 0;
    bool voided = false;
    bool movesStock = false; // a product that is neither a service nor an assembled product
    QString serialNumber;
};

class StornoRun {
public:
    explicit StornoRun(const StornoRequest& r)
        : req(r)
        , db(company())
        , openingSerial(InvoiceSaveSettings::Read().openingSerial)
        , negativeStockAllowed(
              ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0")))
        , remark(InvoiceStorno::EventRemark(r.invoiceNumber)) {}
    StornoResult run();

private:
    void lockAndRecheck();
    void lockSources();
    void readItems();
    QList<int> readLinkedRows(const QString& movementCode, const QStringList& documents);
    void postStock();
    void checkNumbering();
    void prepareCopies();
    void writeNumbered();
    void queueHeader(DbBatch& batch);
    void queuePayments(DbBatch& batch);
    void queueItems(DbBatch& batch);
    void queueLinkedRows(DbBatch& batch, const QList<int>& oldRows, const QList<int>& newRows,
                         bool withLinks);
    void refuseNumber(const EDbBatchError& e, int numbering, int serialCheck);
    void giveAdvancesBack();
    void unlink();

    const StornoRequest& req;
    DbConnection& db;
    // Read before the transaction.
    int openingSerial;
    bool negativeStockAllowed;
    QString remark;
    StornoResult result;
    InvoiceDocumentChecks checks{db};
    QSqlRecord source;
    bool corrective = false;
    QString kind;
    int currencyCode = 1;
    QStringList deliveryNotes;
    int receipt = 0;
    QList<int> orders; // the confirmations the invoice settled
    QList<SourceRow> items;
    QList<int> noteRows, receiptRows; // the "V" and "I" rows negated with it
    InvoiceStockChange stock;
    // Made ready before the numbering: the number's parts, the copied tables' columns, the copies'
    // KONYV rows (items, then "V", then "I" rows) and the customer's side.
    InvoiceNumberParts parts;
    QHash<QString, QStringList> columns;
    QList<int> oldItemRows, newItemRows, newNoteRows, newReceiptRows;
    bool domestic = false;
};

// The cancelled invoice, locked until the commit and read again: a change made by another workstation
// since the user chose it ends the storno.
void StornoRun::lockAndRecheck() {
    // The lock order's invoices in key order: the cancelled one, the invoice it corrected, the advance
    // invoices it deducted.
    db.exec(QStringLiteral("SELECT szamlaszam FROM kimeno WHERE szamlaszam = ? OR helyesbitoszam = ? OR "
                           "szamlaszam IN (SELECT a.bizonylatszam FROM konyv a WHERE a.sorszam IN (SELECT "
                           "k2.elolegszam FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE "
                           "k.bizonylatszam = ? AND coalesce(k2.elolegszam, 0) > 0)) ORDER BY szamlaszam FOR "
                           "UPDATE"),
            {req.invoiceNumber, req.invoiceNumber, req.invoiceNumber});
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM kimeno WHERE szamlaszam = ?"), {req.invoiceNumber});
    if (!q.next())
        throw EStornoRefused(EStornoRefused::Changed, Msg::MSG_TETEL_ADAT_VALTOZOTT);
    source = q.record();
    const auto text = [this](const char* f) { return source.value(QLatin1String(f)).toString().trimmed(); };
    corrective = source.value(QStringLiteral("helyesbito")).toInt() != 0;
    kind = text("tipus");
    currencyCode = source.value(QStringLiteral("valutakod")).toInt();
    if (source.value(QStringLiteral("rontott")).toInt() != 0 ||
        source.value(QStringLiteral("storno")).toInt() != 0 || !text("stornoszam").isEmpty() ||
        (!corrective && !text("helyesbitoszam").isEmpty()))
        throw EStornoRefused(EStornoRefused::Changed, Msg::MSG_TETEL_ADAT_VALTOZOTT);
    // The delivery notes and the receipt the invoice invoiced, read under the lock.
    checks.GetInvoiceDeliveryNotes(req.invoiceNumber);
    for (const QString& quoted : checks.DeliveryNoteList.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        deliveryNotes << quoted.mid(1, quoted.size() - 2);
    receipt = checks.GetInvoiceReceipt(req.invoiceNumber);
}

// The documents the storno changes, after the invoices: the delivery notes it invoiced and the one
// issued with it, the receipts, the confirmations it settled.
void StornoRun::lockSources() {
    db.exec(QStringLiteral("SELECT sorszam FROM kszallito WHERE azonosito = ANY(CAST(? AS varchar[])) OR "
                           "sorszam = ? ORDER BY sorszam FOR UPDATE"),
            {QLatin1Char('{') + deliveryNotes.join(QLatin1Char(',')) + QLatin1Char('}'),
             source.value(QStringLiteral("szallito")).toInt()});
    db.exec(QStringLiteral("SELECT sorszam FROM penztargep_blokk WHERE sorszam = ? OR szamlaszam = ? ORDER "
                           "BY sorszam FOR UPDATE"),
            {receipt, req.invoiceNumber});
    QSqlQuery o =
        db.exec(QStringLiteral("SELECT kod FROM vmegrendeles WHERE szamlaszam = ? ORDER BY kod FOR UPDATE"),
                {req.invoiceNumber});
    while (o.next())
        orders << o.value(0).toInt();
}

// The "S" rows of the cancelled invoice: what comes back to the stock.
void StornoRun::readItems() {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT k.sorszam, coalesce(k.arukod, 0), coalesce(k.forras, 0), "
                       "coalesce(k.mennyiseg, 0), coalesce(k.rontott, 0), "
                       "k.arukod IS NOT NULL AND coalesce(a2.szolgaltatas, ap.szolgaltatas, 0) = 0 AND "
                       "coalesce(a2.kesztermek, ap.kesztermek, 0) = 0 AND "
                       "(a2.kod IS NOT NULL OR ap.kod IS NOT NULL), coalesce(k2.gyariszam, '') "
                       "FROM konyv k LEFT JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
                       "LEFT JOIN aru2 a2 ON a2.kod = k.arukod LEFT JOIN aru2p ap ON ap.kod = k.arukod "
                       "WHERE k.bizonylatszam = ? AND k.mozgaskod = 'S' ORDER BY k.sorszam"),
        {req.invoiceNumber});
    while (q.next())
        items.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(),
                      q.value(4).toInt() != 0, q.value(5).toBool(), q.value(6).toString()});
    for (const SourceRow& s : items)
        if (!s.voided && s.movesStock)
            stock.add(s.warehouse, s.product, -s.quantity);
}

// The reversal rows ("V" of delivery notes, "I" of a receipt) that the cancelled invoice wrote: their
// stock goes out again.
QList<int> StornoRun::readLinkedRows(const QString& movementCode, const QStringList& documents) {
    QList<int> oldRows;
    if (documents.isEmpty())
        return oldRows;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT k.sorszam, coalesce(k.arukod, 0), coalesce(k.forras, 0), "
                       "coalesce(k.mennyiseg, 0), k.arukod IS NOT NULL AND "
                       "coalesce(a2.szolgaltatas, ap.szolgaltatas, 0) = 0 AND "
                       "(a2.kod IS NOT NULL OR ap.kod IS NOT NULL) FROM konyv k "
                       "LEFT JOIN aru2 a2 ON a2.kod = k.arukod LEFT JOIN aru2p ap ON ap.kod = k.arukod "
                       "WHERE k.bizonylatszam = ANY(CAST(? AS varchar[])) AND k.mozgaskod = ? AND "
                       "coalesce(k.rontott, 0) = 0 ORDER BY k.sorszam"),
        {QLatin1Char('{') + documents.join(QLatin1Char(',')) + QLatin1Char('}'), movementCode});
    while (q.next()) {
        oldRows << q.value(0).toInt();
        if (q.value(4).toBool())
            stock.add(q.value(2).toInt(), q.value(1).toInt(), q.value(3).toDouble());
    }
    return oldRows;
}

// The products locked (the stock given back and taken again, the confirmations' figures), the stock
// posted and the serial numbers given back, all before the numbering.
void StornoRun::postStock() {
    QList<int> products;
    for (const auto& [id, q] : stock.perProduct)
        products << id;
    if (!orders.isEmpty())
        products << OrderItemProducts(db, orders, false);
    DbBatch batch(db);
    QueueProductLocks(batch, products);
    const InvoiceStockStatements posted = QueueInvoiceStockChange(batch, stock, Session().QuantityDecimals);
    batch.run();
    if (AnyBalanceBelowZero(batch, posted) && !negativeStockAllowed)
        throw EStornoRefused(EStornoRefused::StockNegative, Msg::MSG_STORNO_MINUSZ);
    // Serial numbers come back only when no delivery note took the goods.
    const bool serials = deliveryNotes.isEmpty() &&
                         ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0"));
    if (serials)
        for (const SourceRow& s : items)
            if (!s.voided && s.movesStock && !s.serialNumber.isEmpty())
                PostSerialNumberQuantity(s.product, s.warehouse, s.serialNumber, s.quantity, false);
}

// The refusals the numbering had, before its lock: the last valid invoice dated after today refuses
// invoicing (the guard of the invoice window), and the chosen year must be one.
void StornoRun::checkNumbering() {
    parts = InvoiceNumberParts::Read(isForeignCurrency(currencyCode));
    InvoiceNumberProposal proposal;
    if (!InvoiceNumbering::Propose(false, true, true, parts, req.today, proposal))
        throw EStornoRefused(EStornoRefused::DateAfterToday, Msg::MSG_SZAMLA_ROSSZ_DATUM);
    result.year = req.today.year() - (req.previousYear ? 1 : 0);
    if (result.year <= 0)
        throw EStornoRefused(EStornoRefused::NoSerial, Msg::MSG_STORNO_SZAMLA_DBERROR);
}

// What the numbered rows need and no other workstation waits for: the copied tables' columns, the
// copies' KONYV rows in one statement (each kind's in rising order) and the customer's side.
void StornoRun::prepareCopies() {
    columns = columnsOf(db, {QStringLiteral("kimeno"), QStringLiteral("konyv"), QStringLiteral("konyv2"),
                             QStringLiteral("konyv_ktkod")});
    for (const SourceRow& s : items)
        if (!s.voided)
            oldItemRows << s.row;
    const qsizetype count = oldItemRows.size() + noteRows.size() + receiptRows.size();
    if (count > 0) {
        const QList<int> rows = newKonyvRows(db, int(count));
        newItemRows = rows.mid(0, oldItemRows.size());
        newNoteRows = rows.mid(oldItemRows.size(), noteRows.size());
        newReceiptRows = rows.mid(oldItemRows.size() + noteRows.size());
    }
    if (!oldItemRows.isEmpty())
        domestic = IsInvoiceCustomerDomestic(req.invoiceNumber);
}

void StornoRun::queueHeader(DbBatch& batch) {
    const auto neg = [](const char* c) { return QStringLiteral("-s.") + QLatin1String(c); };
    // A payment mode with due days leaves the storno unpaid; one without is paid on its issue date.
    const QString unpaid = QStringLiteral("coalesce((SELECT f.esed FROM fizmod f WHERE f.kod = "
                                          "CAST(:mode AS integer)), 0) <> 0");
    QHash<QString, QString> r;
    r.insert(QStringLiteral("szamlaszam"), QStringLiteral("CAST(%1 AS varchar)").arg(InvoiceNumberValue()));
    r.insert(QStringLiteral("szamlaev"), QStringLiteral("CAST(:year AS integer)"));
    r.insert(QStringLiteral("szamlasorszam"), InvoiceSerialValue());
    r.insert(QStringLiteral("szallito"), QStringLiteral("NULL"));
    r.insert(QStringLiteral("kelt"), QStringLiteral("CAST(:today AS timestamp)"));
    r.insert(QStringLiteral("fizetesimod"), QStringLiteral("CAST(:mode AS integer)"));
    r.insert(QStringLiteral("teljesites"), QStringLiteral("CAST(:fulfilment AS timestamp)"));
    r.insert(QStringLiteral("esedekesseg"), QStringLiteral("CAST(:due AS timestamp)"));
    r.insert(QStringLiteral("kifizetes"),
             QStringLiteral("CASE WHEN %1 THEN NULL ELSE CAST(:today AS timestamp) END").arg(unpaid));
    r.insert(QStringLiteral("kiegyenlitve"),
             QStringLiteral("CASE WHEN %1 THEN 0 ELSE -coalesce(s.kiegyenlitve, 0) END").arg(unpaid));
    for (const char* c : {"netto", "brutto", "valutabrutto", "valutanetto", "arres", "afaertek",
                          "valutaafaertek", "joteljesites", "garancialis"})
        r.insert(QLatin1String(c), neg(c));
    r.insert(QStringLiteral("storno"), QStringLiteral("1"));
    r.insert(QStringLiteral("stornoszam"), QStringLiteral("s.szamlaszam"));
    r.insert(QStringLiteral("peldanyszam"), QStringLiteral("NULL"));
    r.insert(QStringLiteral("hazikod"), QStringLiteral("NULL"));
    r.insert(
        QStringLiteral("elolegfennmarado"),
        QStringLiteral("CASE WHEN trim(s.tipus) = '4' THEN -s.elolegfennmarado ELSE s.elolegfennmarado END"));
    // The storno of a corrective invoice is no corrective invoice itself; any other invoice keeps its
    // marks (it has no corrective number, or it could not be cancelled). The ledger and electronic
    // flags belong to the new document.
    if (corrective) {
        r.insert(QStringLiteral("helyesbito"), QStringLiteral("0"));
        r.insert(QStringLiteral("helyesbitoszam"), QStringLiteral("''"));
    }
    for (const char* c : {"fokonyv", "naplofokonyv", "elektronikus"})
        r.insert(QLatin1String(c), QStringLiteral("0"));
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    batch.addNamed(copyStatement(columns, QStringLiteral("kimeno"), r, {},
                                 QStringLiteral("FROM kimeno s WHERE s.szamlaszam = :cancelled")),
                   {{QStringLiteral("year"), result.year},
                    {QStringLiteral("today"), req.today.startOfDay().toString(format)},
                    {QStringLiteral("mode"), req.paymentMode},
                    {QStringLiteral("fulfilment"), req.fulfilment.startOfDay().toString(format)},
                    {QStringLiteral("due"), req.dueDate.startOfDay().toString(format)},
                    {QStringLiteral("cancelled"), req.invoiceNumber}});
    batch.add(QStringLiteral("UPDATE kimeno SET stornoszam = ") + InvoiceNumberValue() +
                  QStringLiteral(" WHERE szamlaszam = ?"),
              {req.invoiceNumber});
}

// The payments of the cancelled invoice, negated; the storno's settled amount follows them.
void StornoRun::queuePayments(DbBatch& batch) {
    const QString number = InvoiceNumberValue();
    batch.add(QStringLiteral("INSERT INTO kkiegy (szamlaszam, datum, brutto, knetto, arfolyam, valutakod) "
                             "SELECT %1, datum, -brutto, knetto, arfolyam, valutakod FROM kkiegy "
                             "WHERE szamlaszam = ? ORDER BY kkiegyid")
                  .arg(number),
              {req.invoiceNumber});
    batch.add(QStringLiteral("UPDATE kimeno SET kiegyenlitve = p.total * kimeno.arfolyam FROM (SELECT "
                             "sum(brutto) AS total FROM kkiegy WHERE szamlaszam = %1) AS p WHERE "
                             "kimeno.szamlaszam = %1 AND p.total IS NOT NULL AND "
                             "kimeno.kiegyenlitve IS DISTINCT FROM p.total * kimeno.arfolyam")
                  .arg(number));
}

// The "S" rows of the cancelled invoice negated under the storno's number (the "E" rows of a manual
// invoice without stock are not copied), with their texts, ledger accounts and product fees, and the
// link of each copied row to its source.
void StornoRun::queueItems(DbBatch& batch) {
    if (oldItemRows.isEmpty())
        return;
    const QString map =
        QStringLiteral("JOIN unnest(CAST(:old AS integer[]), CAST(:new AS integer[])) AS m(old, new) ON ");
    const QVariantMap params{
        {QStringLiteral("old"), intArray(oldItemRows)},
        {QStringLiteral("new"), intArray(newItemRows)},
        {QStringLiteral("today"), req.today.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))},
        {QStringLiteral("knetto"), int(Session().NetDecimals)},
        {QStringLiteral("domestic"), domestic},
        {QStringLiteral("customer"), source.value(QStringLiteral("ugyfelkod"))}};

    QHash<QString, QString> k;
    k.insert(QStringLiteral("sorszam"), QStringLiteral("m.new"));
    k.insert(QStringLiteral("datum"), QStringLiteral("CAST(:today AS timestamp)"));
    k.insert(
        QStringLiteral("mennyiseg"),
        QStringLiteral("kerekit(CAST(-s.mennyiseg AS numeric), CAST(coalesce(s.kmennyiseg, 0) AS integer))"));
    k.insert(QStringLiteral("suly"),
             QStringLiteral("kerekit(CAST(-s.suly AS numeric), CAST(coalesce(s.ksuly, 0) AS integer))"));
    for (const char* c : {"netto", "brutto", "arres", "valutaertek", "afaertek"})
        k.insert(QLatin1String(c), QStringLiteral("-s.") + QLatin1String(c));
    k.insert(QStringLiteral("bizonylatszam"),
             QStringLiteral("CAST(%1 AS varchar)").arg(InvoiceNumberValue()));

    QHash<QString, QString> k2;
    k2.insert(QStringLiteral("sorszam"), QStringLiteral("m.new"));
    k2.insert(QStringLiteral("knetto"), QStringLiteral("CAST(:knetto AS smallint)"));
    k2.insert(
        QStringLiteral("fokszamugyfel"),
        QStringLiteral("(SELECT u.fokszamvevo FROM ugyfel2 u WHERE u.kod = CAST(:customer AS integer))"));
    k2.insert(
        QStringLiteral("fokszamnetto"),
        QStringLiteral("(SELECT CASE WHEN CAST(:domestic AS boolean) THEN coalesce(a2.fokszamkibelfold, "
                       "ap.fokszamkibelfold) ELSE coalesce(a2.fokszamkikulfold, ap.fokszamkikulfold) END "
                       "FROM konyv o LEFT JOIN aru2 a2 ON a2.kod = o.arukod LEFT JOIN aru2p ap ON "
                       "ap.kod = o.arukod WHERE o.sorszam = m.old)"));
    k2.insert(QStringLiteral("fokszamafa"),
              QStringLiteral("(SELECT f.fokszamkimeno FROM konyv o JOIN afakulcs f ON f.kod = o.afakod "
                             "WHERE o.sorszam = m.old)"));

    QHash<QString, QString> fee;
    fee.insert(QStringLiteral("konyvsorszam"), QStringLiteral("m.new"));
    fee.insert(QStringLiteral("fizetendo_dij"), QStringLiteral("-s.fizetendo_dij"));

    batch.addNamed(copyStatement(columns, QStringLiteral("konyv"), k, {},
                                 QStringLiteral("FROM konyv s ") + map + QStringLiteral("s.sorszam = m.old")),
                   params);
    batch.addNamed(
        copyStatement(columns, QStringLiteral("konyv2"), k2, {},
                      QStringLiteral("FROM konyv2 s ") + map + QStringLiteral("s.sorszam = m.old")),
        params);
    batch.addNamed(copyStatement(columns, QStringLiteral("konyv_ktkod"), fee, {QStringLiteral("kod")},
                                 QStringLiteral("FROM konyv_ktkod s ") + map +
                                     QStringLiteral("s.konyvsorszam = m.old ORDER BY s.kod")),
                   params);
    batch.addNamed(
        QStringLiteral("INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, s_sorszam, "
                       "d_sorszam, s_mozgaskod, d_mozgaskod, helyesbitett, stornozott) "
                       "SELECT s.bizonylatszam, CAST(%1 AS varchar), s.sorszam, m.new, "
                       "s.mozgaskod, s.mozgaskod, 0, 1 FROM konyv s ")
                .arg(InvoiceNumberValue()) +
            map + QStringLiteral("s.sorszam = m.old ORDER BY m.new"),
        params);
}

// The reversal rows the cancelled invoice wrote, negated under the storno's number.
void StornoRun::queueLinkedRows(DbBatch& batch, const QList<int>& oldRows, const QList<int>& newRows,
                                bool withLinks) {
    if (oldRows.isEmpty())
        return;
    const QString map =
        QStringLiteral("JOIN unnest(CAST(:old AS integer[]), CAST(:new AS integer[])) AS m(old, new) ON "
                       "s.sorszam = m.old");
    const QVariantMap params{{QStringLiteral("old"), intArray(oldRows)},
                             {QStringLiteral("new"), intArray(newRows)},
                             {QStringLiteral("knetto"), int(Session().NetDecimals)}};
    QHash<QString, QString> k;
    k.insert(QStringLiteral("sorszam"), QStringLiteral("m.new"));
    for (const char* c : {"mennyiseg", "netto", "afaertek", "arres"})
        k.insert(QLatin1String(c), QStringLiteral("-s.") + QLatin1String(c));
    k.insert(QStringLiteral("bizonylatszam"),
             QStringLiteral("CAST(%1 AS varchar)").arg(InvoiceNumberValue()));
    QHash<QString, QString> k2;
    k2.insert(QStringLiteral("sorszam"), QStringLiteral("m.new"));
    k2.insert(QStringLiteral("knetto"), QStringLiteral("CAST(:knetto AS smallint)"));
    batch.addNamed(
        copyStatement(columns, QStringLiteral("konyv"), k, {}, QStringLiteral("FROM konyv s ") + map),
        params);
    batch.addNamed(
        copyStatement(columns, QStringLiteral("konyv2"), k2, {}, QStringLiteral("FROM konyv2 s ") + map),
        params);
    if (withLinks)
        batch.addNamed(
            QStringLiteral("INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, "
                           "s_sorszam, d_sorszam, s_mozgaskod, d_mozgaskod, helyesbitett, stornozott) "
                           "SELECT s.bizonylatszam, CAST(%1 AS varchar), s.sorszam, m.new, "
                           "s.mozgaskod, s.mozgaskod, 0, 0 FROM konyv s ")
                    .arg(InvoiceNumberValue()) +
                map + QStringLiteral(" ORDER BY m.new"),
            params);
}

// The advance items that the cancelled invoice deducted get their amounts back, and their invoices'
// remainders follow.
void StornoRun::giveAdvancesBack() {
    if (kind == QLatin1String("4"))
        return;
    DbBatch batch(db);
    const QString deductions =
        QStringLiteral("FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam WHERE k.bizonylatszam = ? AND "
                       "k.mozgaskod = 'S' AND coalesce(k.rontott, 0) = 0 AND coalesce(k2.elolegszam, 0) > 0");
    batch.add(
        QStringLiteral("UPDATE konyv2 t SET fennmarado = coalesce(t.fennmarado, 0) - d.amount FROM "
                       "(SELECT k2.elolegszam AS advance, sum(kerekit(CAST((k.netto + CASE WHEN "
                       "coalesce(k.afakulcs, 0) <> 0 THEN k.afaertek ELSE (coalesce((SELECT a.afakulcs "
                       "FROM konyv a WHERE a.sorszam = k2.elolegszam), 0) + 100) / 100 * k.netto - "
                       "k.netto END) / CASE WHEN coalesce(k.arfolyam, 0) = 0 THEN 1 ELSE k.arfolyam END "
                       "AS numeric), CAST(coalesce(k.knetto, 0) AS integer))) AS amount ") +
            deductions + QStringLiteral(" GROUP BY k2.elolegszam) AS d WHERE t.sorszam = d.advance"),
        {req.invoiceNumber});
    batch.add(
        QStringLiteral("UPDATE kimeno SET elolegfennmarado = coalesce((SELECT sum(x2.fennmarado) FROM "
                       "konyv x JOIN konyv2 x2 ON x2.sorszam = x.sorszam WHERE x.bizonylatszam = "
                       "kimeno.szamlaszam AND x.mozgaskod = 'S' AND x2.rejtett = 0), 0) WHERE szamlaszam "
                       "IN (SELECT a.bizonylatszam FROM konyv a WHERE a.sorszam IN (SELECT k2.elolegszam ") +
            deductions + QStringLiteral("))"),
        {req.invoiceNumber});
    batch.run();
}

// The documents the cancelled invoice invoiced can be invoiced again.
void StornoRun::unlink() {
    const int attached = source.value(QStringLiteral("szallito")).toInt();
    if (attached > 0 && checks.DeliveryNoteHasInvoiceRows(attached))
        checks.SetDeliveryNoteVoided(attached, true);
    DbBatch batch(db);
    batch.add(QStringLiteral("DELETE FROM kszallitoszamla WHERE szamla = ?"), {req.invoiceNumber});
    if (!deliveryNotes.isEmpty())
        batch.add(
            QStringLiteral("UPDATE kszallito SET szamla = '' WHERE azonosito = ANY(CAST(? AS varchar[]))"),
            {QLatin1Char('{') + deliveryNotes.join(QLatin1Char(',')) + QLatin1Char('}')});
    if (receipt > 0)
        batch.add(QStringLiteral("UPDATE penztargep_blokk SET szamlaszam = '' WHERE sorszam = ?"), {receipt});
    batch.add(QStringLiteral("UPDATE penztargep_blokk SET szamlaszam = '' WHERE szamlaszam = ?"),
              {req.invoiceNumber});
    batch.run();
    // The confirmations the invoice settled reserve their goods again.
    if (!corrective)
        UpdateOrderCountersForDocument(QStringLiteral("R"), req.invoiceNumber);
    db.exec(QStringLiteral("UPDATE vmegrendeles SET szamlaszam = '' WHERE szamlaszam = ?"),
            {req.invoiceNumber});
    // Cancelling a corrective invoice makes the invoice it corrected correctable again.
    db.exec(QStringLiteral("UPDATE kimeno SET helyesbito = 0, helyesbitoszam = '' WHERE helyesbitoszam = ?"),
            {req.invoiceNumber});
}

// The numbering lock, the number the server takes under it and every row that carries it in one
// round trip, the event row and the commit with them, so that the lock is held for the server's
// writing of the storno alone. A serial below 1 (an opening serial of 0) and a number beyond the
// column's width refuse the storno there.
void StornoRun::writeNumbered() {
    DbBatch batch(db);
    const int numbering = QueueInvoiceNumber(db, batch, result.year, openingSerial, parts.prefix,
                                             parts.suffix, kInvoiceNumberLength);
    const int serialCheck =
        batch.add(QStringLiteral("SELECT 1 / CAST(%1 > 0 AS integer)").arg(InvoiceSerialValue()));
    queueHeader(batch);
    queuePayments(batch);
    queueItems(batch);
    queueLinkedRows(batch, noteRows, newNoteRows, true);
    queueLinkedRows(batch, receiptRows, newReceiptRows, false);
    const bool eventWithRows = Session().LogEvent && ServerNumberedEventLog();
    if (eventWithRows)
        batch.addSentWithNext([&] { ServerNumberedEventLog()(db, 10004, InvoiceNumberSetting(), remark); });
    try {
        if (eventWithRows || !Session().LogEvent)
            batch.runAndCommit();
        else
            batch.run();
    } catch (const EDbBatchError& e) {
        refuseNumber(e, numbering, serialCheck);
        throw;
    }
    QSqlQuery n = batch.result(numbering);
    n.next();
    result.serial = n.value(0).toInt();
    result.number = n.value(1).toString();
    // An event log that needs the number back writes its row with the commit.
    if (!eventWithRows && Session().LogEvent)
        Session().LogEvent(10004, 0, remark, result.number);
}

// The batch failed on the number (the transaction is rolled back): too long, named as the storno
// would have taken it, or no serial.
void StornoRun::refuseNumber(const EDbBatchError& e, int numbering, int serialCheck) {
    if (NumberRefused(e, numbering)) {
        const QString number = parts.number(NextInvoiceSerial(db, result.year, openingSerial), result.year);
        throw EStornoRefused(EStornoRefused::NumberTooLong,
                             Msg::MSG_SZAMLASZAM_TUL_HOSSZU.arg(number, kInvoiceNumberLength));
    }
    if (NumberRefused(e, serialCheck))
        throw EStornoRefused(EStornoRefused::NoSerial, Msg::MSG_STORNO_SZAMLA_DBERROR);
}

StornoResult StornoRun::run() {
    RunInTransaction(db, [&] {
        // The lock order: the invoices, the other documents, the products with the stock, the
        // numbering last; after it only the storno's rows, the event and the commit.
        lockAndRecheck();
        lockSources();
        readItems();
        noteRows = readLinkedRows(QStringLiteral("V"), deliveryNotes);
        if (receipt > 0)
            receiptRows = readLinkedRows(QStringLiteral("I"), {QString::number(receipt)});
        postStock();
        checkNumbering();
        // What needs no number changes rows held already, before the numbering.
        giveAdvancesBack();
        unlink();
        prepareCopies();
        writeNumbered();
    });
    return result;
}

} // namespace

std::optional<MessageText> InvoiceStorno::CheckBeforeDialog(const QString& invoiceNumber) {
    QSqlQuery q = company().exec(QStringLiteral("SELECT coalesce(storno, 0), coalesce(trim(stornoszam), ''), "
                                                "helyesbito, trim(helyesbitoszam), coalesce(rontott, 0) "
                                                "FROM kimeno WHERE szamlaszam = ?"),
                                 {invoiceNumber});
    if (!q.next())
        return MessageText(Msg::MSG_SZAMLAK_VALTOZTAK);
    const bool storno = q.value(0).toInt() != 0;
    const bool cancelled = !q.value(1).toString().isEmpty();
    if (storno && cancelled)
        return MessageText(Msg::MSG_STORNOT_STORNIROZNI);
    if (cancelled)
        return MessageText(Msg::MSG_MAR_STORNIROZOTT);
    if (q.value(2).toInt() == 0 && !q.value(3).toString().isEmpty())
        return MessageText(Msg::MSG_MAR_STORNIROZOTT);
    if (q.value(4).toInt() != 0)
        return MessageText(Msg::MSG_RONTOTTAT_STORNIROZNI);
    return std::nullopt;
}

StornoNumberChoice InvoiceStorno::ProposeNumbers(const QString& invoiceNumber, const QDate& today) {
    StornoNumberChoice c;
    QSqlQuery q = company().exec(
        QStringLiteral("SELECT valutakod, szamlaev FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber});
    const bool found = q.next();
    const InvoiceNumberParts parts = InvoiceNumberParts::Read(found && isForeignCurrency(q.value(0).toInt()));
    c.thisYear = today.year();
    c.lastYear = c.thisYear - 1;
    const auto [last, current] = GetNextInvoiceSerials(c.lastYear, c.thisYear);
    c.lastYearSerial = last;
    c.thisYearSerial = current;
    c.lastYearNumber = parts.number(last, c.lastYear);
    c.thisYearNumber = parts.number(current, c.thisYear);
    c.previousYearPreselected = found && q.value(1).toInt() + 1 == c.thisYear;
    return c;
}

QDate InvoiceStorno::ProposeDueDate(const QString& invoiceNumber, int paymentMode, const QDate& fulfilment) {
    const int days =
        company()
            .scalar(QStringLiteral("SELECT coalesce(esed, 0) FROM fizmod WHERE kod = ?"), {paymentMode})
            .toInt();
    const QString base =
        ReadCompanySetting(QStringLiteral("Esedekesseg szamitasa"), QStringLiteral("Teljesítéshez"));
    if (base == QLatin1String("Teljesítéshez"))
        return fulfilment.addDays(days);
    const QDate issued =
        company()
            .scalar(QStringLiteral("SELECT kelt FROM kimeno WHERE szamlaszam = ?"), {invoiceNumber})
            .toDate();
    return issued.addDays(days);
}

QString InvoiceStorno::EventRemark(const QString& cancelledNumber) {
    QString text = GetBaseLanguageFormText(QStringLiteral("Szamlalekerdform"),
                                           QStringLiteral("msgHelyesbitettStornozottSzamlaSzama"));
    if (text.isEmpty())
        text = QStringLiteral("Helyesbített/stornózott számla száma: ");
    return text + QLatin1Char(' ') + cancelledNumber;
}

StornoResult InvoiceStorno::Issue(const StornoRequest& request) {
    return StornoRun(request).run();
}

} // namespace cv
