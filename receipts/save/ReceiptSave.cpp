// SPDX-License-Identifier: LicenseRef-Corvantis
#include "receipts/save/ReceiptSave.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DocumentChecks.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/save/InvoiceStockPosting.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/RunInTransaction.h"

#include <QHash>
#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

namespace {

// Saves one receipt in a single transaction, or refuses it with a message. ReceiptSave::Save hands
// the document to a SaveRun, whose run() tests the figures and then calls read, post and totals,
// takes the number and calls write. The order matters because each step leaves in the object what
// later ones need: product flags and kit components, then row numbers, then amounts.
// CheckBeforeSave gives the early answer without locks, so read() looks at the customer, warehouse
// and till again under locks. ReceiptSaveFailureMessage turns a caught error into the text for the
// user.
std::optional<MessageText> ReceiptRefusal(const ReceiptDocument& doc) {
    if (auto refused = RefuseUnstorable({doc.paid}))
        return refused;
    if (auto refused = RefuseDocumentDate(doc.issued))
        return refused;
    // The first refused line ends the check, so the user sees one message even when several lines
    // are out of range.
    for (const InvoiceLine& l : doc.lines)
        if (auto refused = InvoiceLineRefusal(l))
            return refused;
    return std::nullopt;
}

DbConnection& company() {
    return DataModule().CompanyConnection();
}

using R = EReceiptSaveRefused;

// One object serves one save: the row numbers and components are appended to its lists and never
// cleared, so a second run() on the same object would mix two receipts.
class SaveRun {
public:
    explicit SaveRun(const ReceiptDocument& doc)
        : d(doc)
        , db(company()) {}
    ReceiptSaveResult run();

private:
    void read();
    void post();
    void totals();
    void write();

    // Held by reference, so the document must outlive the run; Save keeps to this by using a
    // temporary SaveRun within its own call.
    const ReceiptDocument& d;
    DbConnection& db;
    ReceiptSaveResult result;
    // Holds an entry for every product row found, service or not, so contains() also tells whether
    // the product still exists.
    QHash<int, bool> services; // product -> service (moves no stock)
    QHash<int, bool> kits;     // product -> assembled from components (its components move instead)
    struct Component {
        int id = 0;
        double perUnit = 0;
        bool service = false;
        QString name, unit, customsCode, vatCode;
        double vatRate = 0;
    };
    // Filled only for products flagged as kits. For any other product value() gives an empty list,
    // so the component loops simply do nothing.
    QHash<int, QList<Component>> components; // kit -> its components, in the invoice save's order
    int rowCount() const;
    QString warehouseName, customerName;
    // Filled by post() and consumed in sequence by write(); the two must agree on how many rows
    // there are and in which order.
    QList<int> lineNumbers;
};

// The customer, the warehouse and the till as they stand now, kept from change until the commit.
void SaveRun::read() {
    // The statements are only queued here, and add() gives the index under which the result is
    // fetched after run(). An index of -1 marks a statement that was not queued because the
    // receipt has no customer or no till.
    DbBatch batch(db);
    const int customer =
        d.customer > 0
            ? batch.add(
                  QStringLiteral("SELECT nev FROM ugyfel1 WHERE kod = ? AND coalesce(torolt, 0) = 0 FOR "
                                 "SHARE"),
                  {d.customer})
            : -1;
    // The till's amount grows with the receipt: locked as it is changed, before the warehouse.
    const int till = d.till > 0
                         ? batch.add(QStringLiteral("SELECT lezarva FROM penztargep_kassza WHERE id = ? "
                                                    "FOR NO KEY UPDATE"),
                                     {d.till})
                         : -1;
    const int warehouse =
        batch.add(QStringLiteral("SELECT coalesce(aktiv, 0), megnevezes FROM raktar WHERE kod = ? FOR SHARE"),
                  {d.warehouse});
    // Each product is asked for once, however many lines carry it; lines with a code of 0 or less
    // have no product and are left out.
    QList<int> ids;
    for (const InvoiceLine& l : d.lines)
        if (l.Arukod > 0 && !ids.contains(l.Arukod))
            ids << l.Arukod;
    const int products = batch.add(
        QStringLiteral("SELECT kod, coalesce(szolgaltatas, 0), coalesce(kesztermek, 0) FROM aru2 WHERE kod = "
                       "ANY(CAST(? AS integer[]))"),
        {intArray(ids)});
    // The left joins keep a component that has no name row or no VAT rate row, the rate then
    // counting as 0. The component code as last sort key fixes the order of components with equal
    // names.
    const int parts = batch.add(
        QStringLiteral(
            "SELECT al.kesztermekkod, al.alkatreszkod, al.mennyiseg, coalesce(a2.szolgaltatas, 0), "
            "coalesce(a3.megnevezes, ''), coalesce(a2.mee, ''), coalesce(a2.vtsz, ''), "
            "coalesce(a2.afakod, ''), coalesce(af.kulcs, 0) FROM alkatreszek al "
            "JOIN aru2 a2 ON a2.kod = al.alkatreszkod LEFT JOIN aru3 a3 ON a3.kod = al.alkatreszkod "
            "LEFT JOIN afakulcs af ON af.kod = a2.afakod "
            "WHERE al.kesztermekkod = ANY(CAST(? AS integer[])) "
            "ORDER BY al.kesztermekkod, a3.megnevezes, al.alkatreszkod"),
        {intArray(ids)});
    batch.run();
    if (customer >= 0) {
        QSqlQuery q = batch.result(customer);
        if (!q.next())
            throw R(R::CustomerInactive, Msg::MSG_AZ_UGYFEL_NEM_AKTIV);
        customerName = q.value(0).toString();
    }
    QSqlQuery w = batch.result(warehouse);
    if (!w.next())
        throw R(R::WarehouseDeleted, Msg::MSG_FUNKCIO_TOROLT_RAKTAR_NYUGTA);
    // The value works opposite to what the column name suggests: anything but 0 refuses the
    // warehouse, and 0 or null lets it through.
    if (w.value(0).toInt() != 0)
        throw R(R::WarehouseInactive, Msg::MSG_RAKTAR_INAKTIV);
    warehouseName = w.value(1).toString();
    if (till >= 0) {
        QSqlQuery t = batch.result(till);
        if (!t.next() || t.value(0).toInt() != 0)
            throw R(R::TillClosed, Msg::MSG_LEZART_KASSZA);
    }
    QSqlQuery p = batch.result(products);
    while (p.next()) {
        services.insert(p.value(0).toInt(), p.value(1).toInt() != 0);
        kits.insert(p.value(0).toInt(), p.value(2).toInt() != 0);
    }
    QSqlQuery k = batch.result(parts);
    while (k.next()) {
        // Component rows can exist for a product that is not flagged as a kit. They are skipped,
        // so that such a product moves its own stock and gets no hidden rows. This needs the
        // product result to have been read first.
        if (!kits.value(k.value(0).toInt()))
            continue;
        components[k.value(0).toInt()].append(Component{
            k.value(1).toInt(), k.value(2).toDouble(), k.value(3).toInt() != 0, k.value(4).toString(),
            k.value(5).toString(), k.value(6).toString(), k.value(7).toString(), k.value(8).toDouble()});
    }
    // A product whose row was not found left no entry in services, and the whole receipt is
    // refused for it.
    for (const InvoiceLine& l : d.lines)
        if (l.Arukod > 0 && !services.contains(l.Arukod))
            throw R(R::ProductDeleted, Msg::MSG_NYUGTA_TOROLT_TERMEK);
}

// Every line, and after a kit's line one hidden row per component.
int SaveRun::rowCount() const {
    // Must count exactly the rows write() builds. A receipt with a kit of two components and one
    // plain product needs 2 + 2 = 4 numbers.
    int rows = int(d.lines.size());
    for (const InvoiceLine& l : d.lines)
        rows += int(components.value(l.Arukod).size());
    return rows;
}

// The stock in one round trip, and the KONYV row numbers with it. A kit leaves the stock as its
// components, as the invoice save posts it.
void SaveRun::post() {
    InvoiceStockChange change;
    for (const InvoiceLine& l : d.lines) {
        if (l.Arukod <= 0)
            continue;
        // Quantities are given as what leaves the stock, so a sale is positive. Three kits that
        // each hold 2 of a component add 3 * 2 = 6 of that component and nothing for the kit
        // itself. Service components are passed over here but still get their hidden row in
        // write().
        if (kits.value(l.Arukod)) {
            for (const Component& c : components.value(l.Arukod))
                if (!c.service)
                    change.add(d.warehouse, c.id, l.Mennyiseg * c.perUnit);
        } else if (!services.value(l.Arukod)) {
            change.add(d.warehouse, l.Arukod, l.Mennyiseg);
        }
    }
    // Taken from the collected change, so a kit's components are locked and the kit itself is not,
    // unless it also moves stock of its own.
    QList<int> products;
    for (const auto& [id, q] : change.perProduct)
        products << id;
    DbBatch batch(db);
    // The locks are queued ahead of the stock change, so the balances are changed only once the
    // products are held.
    QueueProductLocks(batch, products);
    const InvoiceStockStatements stock = QueueInvoiceStockChange(batch, change, Session().QuantityDecimals);
    const int numbers = batch.add(LedgerRowNumbersStatement(QStringLiteral("?")), {rowCount()});
    batch.run();
    const bool negativeAllowed =
        ReadCompanySettingBool(QStringLiteral("Raktarkeszlet mehet minuszba"), QStringLiteral("0"));
    // The balance is tested after it has been lowered, so the refusal counts on the exception
    // rolling the transaction back. Without the company setting the default is "0", which forbids
    // a negative balance.
    if (AnyBalanceBelowZero(batch, stock) && !negativeAllowed)
        throw R(R::StockNegative, Msg::MSG_NYUGTA_RAKTAR_MINUSZ);
    QSqlQuery n = batch.result(numbers);
    while (n.next())
        lineNumbers << n.value(0).toInt();
}

void SaveRun::totals() {
    double net = 0, vat = 0, gross = 0;
    for (const InvoiceLine& l : d.lines) {
        net += l.Netto;
        vat += l.Afaertek;
        gross += l.Brutto;
    }
    const SessionState& s = Session();
    const QList<double> r =
        RoundEachOnServer(db, {{s.NetDecimals, net}, {s.VatDecimals, vat}, {s.GrossDecimals, gross}});
    result.net = r.value(0);
    result.vat = r.value(1);
    result.gross = r.value(2);
    // Worked out from the rounded gross, since this is the amount write() adds to the till.
    result.payable = ReceiptSave::Payable(d, result.gross);
}

void SaveRun::write() {
    const SessionState& s = Session();
    // The rows carry the receipt number as text, and voiding finds them again by this text
    // together with the movement code "P".
    const QString number = QString::number(result.number);
    const QString date = d.issued.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    DbBatch batch(db);
    // The decimals in force now are stored beside the amounts, so a later change of the settings
    // does not hide how this receipt was rounded. A missing customer, till, cashier, department or
    // job is stored as null.
    batch.add(QStringLiteral(
                  "INSERT INTO penztargep_blokk (sorszam, datum, netto, afaertek, brutto, kpfizetve, "
                  "knetto, kbrutto, kafaertek, rontott, raktar, ugyfelkod, szamlaszam, fizetesimod, "
                  "reszlegszam, munkaszam, megjegyzes, kasszakod, penztaroskod, azonosito) "
                  "VALUES (?, CAST(? AS timestamp), ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, '', ?, ?, ?, ?, ?, ?, ?)"),
              {result.number, date, result.net, result.vat, result.gross, d.paid, s.NetDecimals,
               s.GrossDecimals, s.VatDecimals, d.warehouse, d.customer > 0 ? QVariant(d.customer) : nullInt(),
               d.paymentMode, d.department.isNull() ? nullInt() : d.department,
               d.job.isNull() ? nullInt() : d.job, d.remark.left(100),
               d.till > 0 ? QVariant(d.till) : nullInt(), d.cashier > 0 ? QVariant(d.cashier) : nullInt(),
               d.deviceId.isEmpty() ? nullText() : QVariant(d.deviceId.left(25))});
    // Values are matched to these names by position only. The first 17 columns are filled row by
    // row and the last 11 come from the shared list, so a column added to either part needs its
    // value at the same place in both the line rows and the component rows.
    const QStringList konyvColumns =
        QStringLiteral(
            "sorszam,datum,arukod,forras,cel,mennyiseg,mee,afakod,afakulcs,egysegar,eredetiegysegar,"
            "netto,afaertek,brutto,valutaegysegar,valutaertek,mozgaskod,bizonylatszam,valutanem,"
            "afavalutanem,kmennyiseg,kegysegar,knetto,kafa,kbrutto,rontott,forrasnev,celnev")
            .split(QLatin1Char(','));
    const QStringList konyv2Columns =
        QStringLiteral("sorszam,arumegnevezes,vtsz,gyariszam,rejtett,reszlegszam,munkaszam,engedmenyszazalek,"
                       "megjegyzes")
            .split(QLatin1Char(','));
    const QString currency = s.BaseCurrencyName.left(4);
    // The columns every row of the receipt shares, from the document number on.
    const QVariantList common{number,
                              currency,
                              currency,
                              s.QuantityDecimals,
                              s.UnitPriceDecimals,
                              s.NetDecimals,
                              s.VatDecimals,
                              s.GrossDecimals,
                              0,
                              warehouseName.left(50),
                              d.customer > 0 ? QVariant(customerName.left(50)) : nullText()};
    QList<QVariantList> konyv, konyv2;
    // Runs over lines and components together. If the first of two lines is a kit with two
    // components, the lines take numbers 0 and 3 of the list and the components 1 and 2.
    int next = 0;
    for (int i = 0; i < d.lines.size(); ++i) {
        const InvoiceLine& l = d.lines[i];
        const int id = lineNumbers.value(next++);
        // Only the rows of the receipt's own lines are reported back; the hidden component rows
        // are not.
        result.lineRows << id;
        // The unit price is the discounted one unless that is 0, in which case the original price
        // is stored in both price columns. A receipt without a customer has 0 as its destination
        // here, though the header holds null.
        konyv << (QVariantList{id, date, l.Arukod > 0 ? QVariant(l.Arukod) : nullInt(), d.warehouse,
                               d.customer, l.Mennyiseg, l.Mee.left(5), text(l.Afakod), l.Afakulcs,
                               l.KedvezmenyesEgysegar != 0 ? l.KedvezmenyesEgysegar : l.EgysegAr, l.EgysegAr,
                               l.Netto, l.Afaertek, l.Brutto, l.EgysegAr, l.Netto, QStringLiteral("P")} +
                  common);
        // The fifth value marks a row as hidden: 0 for a line, 1 for a component. A discount of
        // exactly 100 percent is stored as 99.999.
        konyv2 << QVariantList{id,
                               text(l.AruMegnevezes.left(140)),
                               l.Vtsz.left(15),
                               l.Gyariszam.isEmpty() ? nullText() : QVariant(l.Gyariszam.left(20)),
                               0,
                               d.department.isNull() ? nullInt() : d.department,
                               d.job.isNull() ? nullInt() : d.job,
                               l.EngedmenySzazalek == 100 ? 99.999 : l.EngedmenySzazalek,
                               l.Megjegyzes.left(30)};
        // A kit's components as hidden rows without amounts: they carry the stock the kit took, so
        // that the voiding and the invoice give back exactly what left.
        for (const Component& c : components.value(l.Arukod)) {
            const int cid = lineNumbers.value(next++);
            // The quantity is the same product of line quantity and quantity per kit that post()
            // took from the stock; changing one without the other would make voiding return a
            // different amount.
            konyv << (QVariantList{cid, date, c.id, d.warehouse, d.customer, l.Mennyiseg * c.perUnit,
                                   c.unit.left(5), text(c.vatCode), c.vatRate, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                   0.0, QStringLiteral("P")} +
                      common);
            konyv2 << QVariantList{cid,
                                   text(c.name.left(140)),
                                   c.customsCode.left(15),
                                   nullText(),
                                   1,
                                   d.department.isNull() ? nullInt() : d.department,
                                   d.job.isNull() ? nullInt() : d.job,
                                   0.0,
                                   QString()};
        }
    }
    batch.addRows(QStringLiteral("konyv"), konyvColumns, konyv);
    batch.addRows(QStringLiteral("konyv2"), konyv2Columns, konyv2);
    // The server adds to the stored amount, with null counting as 0, on the row that read() has
    // locked since the start.
    if (d.till > 0)
        batch.add(
            QStringLiteral("UPDATE penztargep_kassza SET osszeg = coalesce(osszeg, 0) + ? WHERE id = ?"),
            {result.payable, d.till});
    batch.run();
}

ReceiptSaveResult SaveRun::run() {
    // Nothing is written and no number taken for a receipt beyond its limits, whoever calls.
    if (const std::optional<MessageText> refused = ReceiptRefusal(d))
        throw EReceiptSaveRefused(EReceiptSaveRefused::BadValue, *refused);
    // Any exception from a step leaves through here and undoes the whole save. The number is taken
    // after the stock check and the totals, so a refusal there happens before the numbering is
    // touched.
    RunInTransaction(db, [&] {
        read();
        post();
        totals();
        result.number = AllocateReceiptNumber(db);
        // Only a real proposal can differ: proposed 120 and received 121 gives true, while a
        // proposal of 0 means none and gives false.
        result.numberChanged = d.proposedNumber > 0 && d.proposedNumber != result.number;
        write();
    });
    return result;
}

} // namespace

// Returns the first reason found instead of throwing, with the same reasons and messages the save
// uses. It takes no locks and does not look at products or stock, so a receipt that passes here
// can still be refused by Save.
std::optional<EReceiptSaveRefused> ReceiptSave::CheckBeforeSave(const ReceiptDocument& doc) {
    DbConnection& db = company();
    if (doc.lines.isEmpty())
        return R(R::NoLines, Msg::MSG_NINCS_TETEL);
    if (const std::optional<MessageText> refused = ReceiptRefusal(doc))
        return R(R::BadValue, *refused);
    if (doc.customer > 0 &&
        db.scalar(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE kod = ? AND coalesce(torolt, 0) = 0"),
                  {doc.customer})
                .toInt() == 0)
        return R(R::CustomerInactive, Msg::MSG_AZ_UGYFEL_NEM_AKTIV);
    const QVariant active =
        db.scalar(QStringLiteral("SELECT coalesce(aktiv, 0) FROM raktar WHERE kod = ?"), {doc.warehouse});
    // An invalid value means that no row came back, since coalesce turns a null in an existing row
    // into 0.
    if (!active.isValid() || active.isNull())
        return R(R::WarehouseDeleted, Msg::MSG_FUNKCIO_TOROLT_RAKTAR_NYUGTA);
    if (active.toInt() != 0)
        return R(R::WarehouseInactive, Msg::MSG_RAKTAR_INAKTIV);
    if (doc.till > 0 &&
        db.scalar(QStringLiteral("SELECT coalesce(lezarva, 1) FROM penztargep_kassza WHERE id = ?"),
                  {doc.till})
                .toInt() != 0)
        return R(R::TillClosed, Msg::MSG_LEZART_KASSZA);
    return std::nullopt;
}

ReceiptSaveResult ReceiptSave::Save(const ReceiptDocument& doc) {
    return SaveRun(doc).run();
}

// The decision rests on the base currency, the payment mode and the date of issue, not on today's
// date, so an earlier receipt is rounded by the rule of its own day.
double ReceiptSave::Payable(const ReceiptDocument& doc, double gross) {
    return NeedsCashRounding(Session().BaseCurrencyName, doc.paymentMode, doc.issued.date())
               ? RoundToFive(gross)
               : gross;
}

std::optional<MessageText> ReceiptSaveFailureMessage(const std::exception& error) {
    const QString restart = QStringLiteral("\r\n") + Msg::MSG_FUNKCIO_UJRA_NYUGTA.text();
    if (const auto* refused = dynamic_cast<const EReceiptSaveRefused*>(&error)) {
        // Starting again cannot help when there are no lines or a value is out of range, so these
        // two go out without the sentence about restarting.
        if (refused->reason() == R::NoLines || refused->reason() == R::BadValue)
            return refused->messageText();
        return MessageText::keyedText(refused->messageText().key(), refused->message() + restart);
    }
    // Only lock conflicts are translated; another database error falls through to the empty
    // result.
    if (const auto* db = dynamic_cast<const EDbError*>(&error);
        db && (db->isDeadlock() || db->isSerializationFailure()))
        return MessageText::keyedText(QStringLiteral("MSG_DEADLOCK2"), Msg::MSG_DEADLOCK2.text() + restart);
    return std::nullopt;
}

} // namespace cv
