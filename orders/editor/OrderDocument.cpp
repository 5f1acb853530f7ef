// SPDX-License-Identifier: LicenseRef-Corvantis
#include "orders/editor/OrderDocument.h"

#include "common/DataModule.h"
#include "common/DocumentChecks.h"
#include "common/DocumentNumbering.h"
#include "common/LockOrder.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/OrderReservation.h"
#include "common/SessionState.h"
#include "common/Stock.h"
#include "common/Translation.h"
#include "core/datamodule/KerekitRounding.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "platform/DbBatch.h"

#include <QSqlQuery>
#include <algorithm>

namespace cv {

namespace {

// Checks, stores and reloads offers, confirmations and supplier orders. Save runs CheckBeforeSave
// outside the transaction, then one SaveRun inside it: prepare() locks and reads what the document
// rests on, moves the order figures and settles the numbers, write() stores header, item rows and
// source links, and logEvent() records the outcome. prepare() has to come first, because it fills
// result, customerName and lineNumbers for the later steps. A refusal within the run is thrown and
// rolls the whole save back. LoadOrderDocument reads the same tables but recalculates the line
// amounts from the stored prices and discounts.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Builds a PostgreSQL array literal that is bound as one text parameter and cast to integer[]: 3
// and 7 become "{3,7}". An empty list gives "{}", for which "= ANY" matches no row.
QString intArray(const QList<int>& values) {
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

// An invalid date is stored as NULL. The null carries the date-time type, so the parameter keeps
// the same type whether or not a date is given; a valid date is stored as the start of its day.
QVariant dateOrNull(const QDate& date) {
    return date.isValid() ? QVariant(date.startOfDay()) : QVariant(QMetaType::fromType<QDateTime>());
}

QVariant nullText() {
    return QVariant(QMetaType::fromType<QString>());
}

double R(int decimals, double value) {
    return RoundLikeKerekit(decimals, value);
}

const MessageConstant& voidedMessage(OrderKind kind) {
    return kind == OrderKind::Offer ? Msg::MSG_IDOKOZBEN_RONTOTT_ARAJANLAT
                                    : Msg::MSG_IDOKOZBEN_RONTOTT_MEGRENDELES;
}

const MessageConstant& deletedCustomerMessage(OrderKind kind) {
    // SupplierOrder leaves the switch for the final return, so the function has an answer on every
    // path.
    switch (kind) {
    case OrderKind::Offer:
        return Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_AJANLAT;
    case OrderKind::Confirmation:
        return Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_VISSZAIG;
    case OrderKind::SupplierOrder:
        break;
    }
    return Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_MEGREND;
}

// The header's columns per kind with their values; the names are fixed here, never composed.
QList<QPair<QString, QVariant>> headerColumns(const OrderDocument& d, const InvoiceTotals& totals) {
    const OrderHeader& h = d.header;
    // In the base currency the document totals go into both the base columns and the valuta
    // columns. In any other currency netto and brutto take the converted totals, while valutanetto
    // and valutabrutto keep the document's own.
    const bool base = h.currency == Session().BaseCurrencyCode;
    // write() uses this one list for both INSERT and UPDATE. The code, identifier and year are
    // left out on purpose: they are added only when a new document is inserted, so a modification
    // can't renumber it.
    QList<QPair<QString, QVariant>> c = {
        {QStringLiteral("ugyfelkod"), h.customer},
        {QStringLiteral("ugyfelcimkod"), h.addressCode},
        {QStringLiteral("raktarkod"), h.warehouse},
        {QStringLiteral("csopkod"), h.group},
        {QStringLiteral("netto"), base ? totals.TotalNet : totals.BaseNet},
        {QStringLiteral("brutto"), base ? totals.TotalGross : totals.BaseGross},
        {QStringLiteral("valutanetto"), totals.TotalNet},
        {QStringLiteral("valutabrutto"), totals.TotalGross},
        {QStringLiteral("felsoszoveg"), h.upperText},
        {QStringLiteral("alsoszoveg"), h.lowerText},
        {QStringLiteral("egyedicim"), h.address},
        {QStringLiteral("kegysegar"), int(Session().UnitPriceDecimals)},
        {QStringLiteral("kmennyiseg"), int(Session().QuantityDecimals)},
        {QStringLiteral("knetto"), int(Session().NetDecimals)},
        {QStringLiteral("kafa"), int(Session().VatDecimals)},
        {QStringLiteral("kbrutto"), int(Session().GrossDecimals)},
        {QStringLiteral("kvbrutto"), int(Session().GrandTotalDecimals)},
        {QStringLiteral("valutakod"), h.currency},
        {QStringLiteral("arfolyam"), h.rate},
        {QStringLiteral("szallitokod"), h.supplierProfile},
        {QStringLiteral("valutanem"), h.currencyName.left(d.kind == OrderKind::Offer ? 50 : 3)},
        {QStringLiteral("nyelv"), h.language},
        {QStringLiteral("sablonkod"), h.templateCode},
        {QStringLiteral("afanelkul"), h.noVat ? 1 : 0},
        {QStringLiteral("reszlegszam"), h.department},
        {QStringLiteral("munkaszam"), h.job},
    };
    // The date columns differ by table, and h.deadline is stored as ervenyes for an offer but as
    // szallitas for the other two. LoadOrderDocument picks its columns by the same rule, so a
    // change here needs its counterpart there.
    switch (d.kind) {
    case OrderKind::Offer:
        c << qMakePair(QStringLiteral("kelt"), dateOrNull(h.issued))
          << qMakePair(QStringLiteral("ervenyes"), dateOrNull(h.deadline));
        break;
    case OrderKind::Confirmation:
        // A confirmation counts from its issue: its activation date is the issue date.
        c << qMakePair(QStringLiteral("kkelt"), dateOrNull(h.issued))
          << qMakePair(QStringLiteral("bkelt"), dateOrNull(h.received.isValid() ? h.received : h.issued))
          << qMakePair(QStringLiteral("szallitas"), dateOrNull(h.deadline))
          << qMakePair(QStringLiteral("aktivalas"), dateOrNull(h.issued));
        break;
    case OrderKind::SupplierOrder:
        c << qMakePair(QStringLiteral("kelt"), dateOrNull(h.issued))
          << qMakePair(QStringLiteral("szallitas"), dateOrNull(h.deadline))
          << qMakePair(QStringLiteral("aktivalas"), dateOrNull(h.activation));
        break;
    }
    return c;
}

// Carries out one save. An object is meant for a single run(), since result and lineNumbers are
// filled along the way and not reset.
class SaveRun {
public:
    explicit SaveRun(const OrderDocument& doc)
        : d(doc)
        , db(company())
        , table(OrderHeaderTable(doc.kind))
        , movement(OrderMovementCode(doc.kind)) {}

    OrderSaveResult run() {
        // Locks, order figures, numbers, rows and the event share this transaction. The result is
        // returned only after the commit, so a caller never receives a code whose rows were rolled
        // back.
        db.beginTrans();
        try {
            prepare();
            write();
            logEvent();
            db.commitTrans();
        } catch (...) {
            // The transaction may already be over when the exception arrives, so it is rolled back
            // only if still open. The original exception is then passed on, which lets the caller
            // tell a refusal from a database error.
            if (db.inTransaction())
                db.rollbackTrans();
            throw;
        }
        return result;
    }

private:
    // Never returns: the exception leaves prepare() or write() at once and run() rolls back. Code
    // after a refuse() call can therefore rely on the tested condition.
    void refuse(const MessageText& message) { throw EOrderSaveRefused(message); }

    // Round trip 1 and the numbering, in the lock order: the customer, a modified document's header and
    // the warehouses locked; the products whose order figures change; the numbering last.
    void prepare() {
        // add() queues a statement and returns its index; the results can be read only after
        // batch.run(). The statements are queued in the order in which their locks have to be
        // taken, so moving one changes the lock order.
        DbBatch batch(db);
        const int customerRow = batch.add(
            QStringLiteral(
                "SELECT coalesce(torolt, 0), coalesce(nev, '') FROM ugyfel1 WHERE kod = ? FOR SHARE"),
            {d.header.customer});
        int existingRow = -1;
        if (d.existingCode != 0) {
            // The condition that makes a document of this kind count as processed. It is selected
            // as the second column and tested after the run. A filled megrendeles in an offer or
            // confirmation is the link that write() sets when a following document is made from
            // it.
            QString state;
            switch (d.kind) {
            case OrderKind::Offer:
                state = QStringLiteral("coalesce(megrendeles, 0) <> 0");
                break;
            case OrderKind::Confirmation:
                state = QStringLiteral("megrendeles <> 0 OR coalesce(szamlaszam, '') NOT IN ('', '0') OR "
                                       "coalesce(bizonylatszam, 0) <> 0 OR coalesce(kulonbozeti, 0) <> 0");
                break;
            case OrderKind::SupplierOrder:
                state = QStringLiteral("lezart <> 0 OR coalesce(szamlaszam, '') NOT IN ('', '0') OR "
                                       "coalesce(bizonylatszam, 0) <> 0 OR coalesce(kulonbozeti, 0) <> 0");
                break;
            }
            existingRow = batch.add(QStringLiteral("SELECT rontott, (%1) OR coalesce(atvezetve, 0) <> 0, "
                                                   "azonosito, evszam FROM %2 WHERE kod = ? FOR UPDATE")
                                        .arg(state, table),
                                    {d.existingCode});
        }
        // The documents it is made from follow it (a supplier order before its confirmations, a
        // confirmation before its offers).
        if (!d.sources.isEmpty() && d.kind != OrderKind::Offer)
            batch.add(
                QStringLiteral("SELECT kod FROM %1 WHERE kod = ANY(CAST(? AS integer[])) ORDER BY kod FOR "
                               "UPDATE")
                    .arg(OrderHeaderTable(OrderSourceKind(d.kind))),
                {intArray(d.sources)});
        // Each warehouse is kept once, because the count of rows found is compared with the size
        // of this list. Lines in warehouses 3, 1 and 3 give {1, 3}, so two rows must come back.
        QList<int> warehouses;
        for (const InvoiceLine& l : d.lines)
            if (!warehouses.contains(l.Raktar))
                warehouses << l.Raktar;
        std::sort(warehouses.begin(), warehouses.end());
        // The rows are locked in a subquery because PostgreSQL doesn't allow FOR SHARE in a query
        // that has an aggregate. The outer count then tells whether every warehouse still exists.
        const int warehouseRows = batch.add(
            QStringLiteral(
                "SELECT count(*) FROM (SELECT kod FROM raktar WHERE kod = ANY(CAST(? AS integer[])) "
                "ORDER BY kod FOR SHARE) r"),
            {intArray(warehouses)});
        // Asks for as many ledger row numbers as there are lines. queueLines() uses them by
        // position, so number i belongs to line i.
        const int rows = batch.add(LedgerRowNumbersStatement(QStringLiteral("?")), {int(d.lines.size())});
        batch.run();
        // A customer row that is missing is treated like one marked as deleted. The share lock
        // keeps the row from being changed or removed by others until the transaction ends.
        QSqlQuery customer = batch.result(customerRow);
        if (!customer.next() || customer.value(0).toInt() != 0)
            refuse(deletedCustomerMessage(d.kind));
        customerName = customer.value(1).toString();
        QSqlQuery stores = batch.result(warehouseRows);
        if (!stores.next() || stores.value(0).toInt() != warehouses.size())
            refuse(Msg::MSG_BIZONYLAT_RAKTAR_TOROLT);
        for (QSqlQuery q = batch.result(rows); q.next();)
            lineNumbers << q.value(0).toInt();
        if (d.existingCode != 0) {
            // A header that no longer exists gets the same message as a voided one. The row was
            // read FOR UPDATE, so its state can't change between these tests and the UPDATE in
            // write().
            QSqlQuery existing = batch.result(existingRow);
            if (!existing.next())
                refuse(voidedMessage(d.kind));
            if (existing.value(0).toInt() != 0)
                refuse(voidedMessage(d.kind));
            if (existing.value(1).toBool())
                refuse(Msg::MSG_AJANLAT_FELDOLGOZOTT_NEM_MODOSITHATO);
            // A modified document keeps its code, identifier and year, even when its issue date
            // has been moved into another year.
            result.code = d.existingCode;
            result.identifier = existing.value(2).toString();
            result.year = existing.value(3).toInt();
        }
        // Offers don't touch the order figures, so they skip the product locks and the booking.
        if (d.kind != OrderKind::Offer) {
            QList<int> products;
            for (const InvoiceLine& l : d.lines)
                products << l.Arukod;
            // The order figures of a kit are kept on its components, so the components have to be
            // locked together with the products of the lines.
            QSqlQuery parts =
                db.exec(QStringLiteral("SELECT alkatreszkod FROM alkatreszek WHERE kesztermekkod = "
                                       "ANY(CAST(? AS integer[]))"),
                        {intArray(products)});
            while (parts.next())
                products << parts.value(0).toInt();
            // Products of the stored lines are added too. A product that the user has removed from
            // the document is no longer in d.lines, yet its figure is about to be reduced.
            if (d.existingCode != 0)
                products << OrderItemProducts(db, {d.existingCode}, d.kind == OrderKind::SupplierOrder);
            // The locks come before any figure changes, and the stored quantities are taken out
            // before the new ones are booked. If a line goes from 5 to 8, the figure drops by 5
            // and rises by 8, a net change of 3. The reversal reads the stored item rows, so it
            // has to run before write() deletes them.
            LockProducts(db, products);
            // The stored quantities leave the order figures with the stored lines.
            if (d.existingCode != 0)
                ReverseOrderStockFigures(d.kind == OrderKind::Confirmation, QString::number(d.existingCode));
            bookQuantities();
        }
        if (d.existingCode != 0)
            return;
        result.code = d.kind == OrderKind::Offer ? AllocateOfferCode(db)
                                                 : AllocateOrderCode(db, d.kind == OrderKind::Confirmation);
        // The identifier is counted within the year of issue; without a valid issue date the
        // current year is used.
        result.year = d.header.issued.isValid() ? d.header.issued.year() : QDate::currentDate().year();
        // Takes the highest purely numeric identifier of the year plus one. Identifiers with other
        // characters become NULL in the CASE and are ignored by max: "12", "A-40" and "15" give
        // 16. A year with no numeric identifier starts at 1.
        result.identifier = QString::number(
            db.scalar(QStringLiteral("SELECT coalesce(max(CASE WHEN azonosito ~ '^[0-9]+$' THEN "
                                     "CAST(azonosito AS integer) END), 0) + 1 FROM %1 WHERE evszam = ?")
                          .arg(table),
                      {result.year})
                .toInt());
    }

    // Round trip 2: header, item rows and the links of the sources.
    void write() {
        // The totals are summed anew from the lines with the header's currency, rate and VAT
        // setting, so the stored header doesn't depend on totals calculated earlier by a caller.
        TotalsContext ctx;
        ctx.baseCurrency = d.header.currency == Session().BaseCurrencyCode;
        ctx.documentRate = d.header.rate;
        ctx.vatRateFieldShown = !d.header.noVat;
        InvoiceTotals totals;
        totals.Sum(d.lines, -1, true, ctx);
        const QList<QPair<QString, QVariant>> columns = headerColumns(d, totals);
        DbBatch batch(db);
        const QString code = QString::number(result.code);
        if (d.existingCode != 0) {
            // Names and values are collected in the same loop, so each placeholder meets its own
            // value. The document code is appended last, for the WHERE clause.
            QStringList sets;
            QVariantList values;
            for (const auto& [name, value] : columns) {
                sets << name + QStringLiteral(" = ?");
                values << value;
            }
            values << d.existingCode;
            batch.add(
                QStringLiteral("UPDATE %1 SET %2 WHERE kod = ?").arg(table, sets.join(QStringLiteral(", "))),
                values);
            // konyv2 has no document number of its own and finds its rows through konyv. It must
            // be emptied first; with the konyv rows gone, the subquery would find nothing and the
            // konyv2 rows would stay behind.
            batch.add(QStringLiteral("DELETE FROM konyv2 WHERE sorszam IN (SELECT sorszam FROM konyv WHERE "
                                     "bizonylatszam = ? AND mozgaskod = ?)"),
                      {code, movement});
            batch.add(QStringLiteral("DELETE FROM konyv WHERE bizonylatszam = ? AND mozgaskod = ?"),
                      {code, movement});
        } else {
            QStringList names{QStringLiteral("kod"), QStringLiteral("azonosito"), QStringLiteral("evszam")};
            QVariantList values{result.code, result.identifier, result.year};
            for (const auto& [name, value] : columns) {
                names << name;
                values << value;
            }
            batch.addRows(table, names, {values});
        }
        // Queued after the deletes. The new rows carry the same document number and movement code,
        // so a later delete would remove them as well.
        queueLines(batch, code);
        int sourceLink = -1;
        if (!d.sources.isEmpty() && d.kind != OrderKind::Offer) {
            const QString sourceTable = OrderHeaderTable(OrderSourceKind(d.kind));
            // Only sources that are neither voided nor already linked are updated, which keeps an
            // offer or confirmation from being turned into two documents.
            sourceLink = batch.add(
                QStringLiteral("UPDATE %1 SET megrendeles = ? WHERE kod = ANY(CAST(? AS integer[])) "
                               "AND rontott = 0 AND coalesce(megrendeles, 0) = 0")
                    .arg(sourceTable),
                {result.code, intArray(d.sources)});
        }
        batch.run();
        // Fewer updated rows than sources means that one was voided, removed or processed in the
        // meantime. With three sources and one already linked, 2 differs from 3 and the save is
        // undone. A code listed twice in d.sources would also be refused, since its row is counted
        // once.
        if (sourceLink >= 0 && batch.rowsAffected(sourceLink) != d.sources.size())
            refuse(Msg::MSG_AJANLAT_FORRAS_FELDOLGOZOTT);
    }

    void queueLines(DbBatch& batch, const QString& code) {
        const SessionState& s = Session();
        const bool base = d.header.currency == s.BaseCurrencyCode;
        // A document in the base currency isn't converted, whatever rate its header holds.
        const double rate = base ? 1 : d.header.rate;
        // The item rows carry the day of the save, not the issue date. As a modification writes
        // its rows anew, they get the day of that modification.
        const QString today =
            QDate::currentDate().startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // The two lists grow together, and both rows of a line start with the same id. That id is
        // the sorszam by which LoadOrderDocument joins them.
        QList<QVariantList> konyv, konyv2;
        for (int i = 0; i < d.lines.size(); ++i) {
            const InvoiceLine& l = d.lines[i];
            const int id = lineNumbers.value(i);
            // Net and gross are converted and rounded separately, and the VAT below is their
            // difference, so that net plus VAT equals gross. At rate 391.3 with no decimals, net
            // 10.01 gives 3917 and gross 12.71 gives 4973, so the VAT is 1056. Converting the VAT
            // of 2.70 by itself would give 1057 and break the sum.
            const double net = base ? l.KedvezmenyesNetto : R(s.BaseNetDecimals, l.KedvezmenyesNetto * rate);
            const double gross =
                base ? l.KedvezmenyesBrutto : R(s.BaseGrossDecimals, l.KedvezmenyesBrutto * rate);
            // The values stand in the order of the column list given to addRows below, so a column
            // has to be added at the same position in both. Texts are cut to a fixed length before
            // they are stored.
            konyv << QVariantList{id,
                                  today,
                                  l.Arukod,
                                  l.Raktar,
                                  d.header.customer,
                                  l.Mennyiseg,
                                  l.Mee.left(5),
                                  l.MEE2.left(5),
                                  l.Afakod.left(3),
                                  l.Afakulcs,
                                  base ? l.KedvezmenyesEgysegar
                                       : R(s.BaseUnitPriceDecimals, l.KedvezmenyesEgysegar * rate),
                                  base ? l.EgysegAr : R(s.BaseUnitPriceDecimals, l.EgysegAr * rate),
                                  net,
                                  R(s.BaseVatDecimals, gross - net),
                                  gross,
                                  l.KedvezmenyesEgysegar,
                                  l.KedvezmenyesNetto,
                                  l.EgysegAr,
                                  movement,
                                  code,
                                  d.header.currencyName.left(4),
                                  int(s.QuantityDecimals),
                                  int(s.UnitPriceDecimals),
                                  int(s.NetDecimals),
                                  int(s.VatDecimals),
                                  int(s.GrossDecimals),
                                  0,
                                  d.header.rate,
                                  d.header.currency,
                                  customerName.left(50)};
            // Here too the order follows the column list below. An empty second name is stored as
            // NULL rather than as empty text.
            konyv2 << QVariantList{id,
                                   l.AruMegnevezes.left(140),
                                   l.Megnevezes2.isEmpty() ? nullText() : QVariant(l.Megnevezes2.left(140)),
                                   l.Vtsz.left(15),
                                   l.Gyariszam.left(20),
                                   l.EngedmenySzazalek,
                                   l.Megjegyzes.left(30),
                                   l.HosszuMegjegyzes,
                                   int(s.NetDecimals),
                                   d.header.department,
                                   d.header.job,
                                   0};
        }
        // With no lines there is nothing to insert, and neither table gets a statement.
        if (konyv.isEmpty())
            return;
        batch.addRows(
            QStringLiteral("konyv"),
            QStringLiteral("sorszam,datum,arukod,forras,cel,mennyiseg,mee,mee2,afakod,afakulcs,egysegar,"
                           "eredetiegysegar,netto,afaertek,brutto,valutaegysegar,valutaertek,"
                           "valutaeredetiegysegar,mozgaskod,bizonylatszam,valutanem,kmennyiseg,kegysegar,"
                           "knetto,kafa,kbrutto,rontott,arfolyam,valutakod,celnev")
                .split(QLatin1Char(',')),
            konyv);
        batch.addRows(
            QStringLiteral("konyv2"),
            QStringLiteral("sorszam,arumegnevezes,arumegnevezes2,vtsz,gyariszam,engedmenyszazalek,megjegyzes,"
                           "hosszumegjegyzes,knetto,reszlegszam,munkaszam,rejtett")
                .split(QLatin1Char(',')),
            konyv2);
    }

    // The event of the issue (10011-10013) or the modification (11012-11014), on the save's connection
    // so that it belongs to the transaction.
    void logEvent() {
        // LogEvent is a callable that may be unset; the save then goes through without an event.
        if (!Session().LogEvent)
            return;
        // The offset is added to the first number of the range, so issuing a supplier order logs
        // 10011 + 2 = 10013 and modifying a confirmation logs 11012 + 1 = 11013.
        const int offset = d.kind == OrderKind::Offer ? 0 : d.kind == OrderKind::Confirmation ? 1 : 2;
        // The remark is taken in the base language, so the log doesn't vary with the language of
        // the user. If that text is missing, the built-in default stands in.
        QString remark = GetBaseLanguageMessageText(QStringLiteral("rsIktatoSzam"));
        if (remark.isEmpty())
            remark = Msg::rsIktatoSzam.defaultText();
        Session().LogEvent((d.existingCode != 0 ? 11012 : 10011) + offset, 0,
                           remark + QLatin1Char(' ') + QString::number(result.code),
                           result.identifier + QLatin1Char('/') + QString::number(result.year));
    }

    // The order figures: a kit stands for its components, as when they are taken back out.
    void bookQuantities() {
        if (d.kind == OrderKind::Offer)
            return;
        // This matters only for supplier orders: an activation date decides whether the quantity
        // goes into the second or the third figure. A confirmation goes into the first with or
        // without one.
        const bool active = d.header.activation.isValid();
        for (const InvoiceLine& l : d.lines) {
            for (const auto& [product, factor] : OrderCounterTargets(l.Arukod)) {
                // The factor is the number of pieces of the target product in one unit of the
                // line. For 3 kits with 2 pieces of a component each, 6 are booked on that
                // component, in the warehouse of the line.
                const double q = l.Mennyiseg * factor;
                if (d.kind == OrderKind::Confirmation)
                    AdjustOrderQuantities(product, l.Raktar, q, 0, 0);
                else if (active)
                    AdjustOrderQuantities(product, l.Raktar, 0, q, 0);
                else
                    AdjustOrderQuantities(product, l.Raktar, 0, 0, q);
            }
        }
    }

    // Held by reference, not copied, so the document has to outlive the run and stay unchanged
    // during it.
    const OrderDocument& d;
    DbConnection& db;
    const QString table;
    const QString movement;
    OrderSaveResult result;
    QString customerName;
    // Runs parallel to d.lines; prepare() fills it from the numbers query and queueLines() reads
    // it by index.
    QList<int> lineNumbers;
};

} // namespace

// Returns the first refusal found, or nullopt when the document may be saved. The header is tested
// before the lines, so a document without a customer and without lines is refused for the
// customer.
std::optional<MessageText> OrderDocumentSave::CheckBeforeSave(const OrderDocument& doc) {
    if (doc.header.customer <= 0)
        return MessageText(doc.kind == OrderKind::SupplierOrder
                               ? Msg::MSG_NEM_ADOTT_MEG_SZALLITOT
                               : Msg::MSG_NEM_ADOTT_MEG_VEVOT_AA_VISSZAIGAZOLAS);
    if (const std::optional<MessageText> refused =
            RefuseEmptyBuyerBlock(doc.header.customer, doc.header.address))
        return refused;
    if (doc.lines.isEmpty())
        return MessageText(Msg::MSG_NINCS_TETEL);
    for (int i = 0; i < doc.lines.size(); ++i) {
        const InvoiceLine& l = doc.lines[i];
        // A negative quantity passes this test; only zero counts as empty. The message names the
        // line counted from 1.
        if (l.Arukod <= 0 || l.Mennyiseg == 0)
            return Msg::MSG_AJANLAT_URES_TETEL.arg(i + 1);
        if (l.Raktar <= 0)
            return MessageText(Msg::MSG_NEM_ADOTT_MEG_RAKTARNEVET);
        // Assembled products are accepted on confirmations only.
        if (doc.kind != OrderKind::Confirmation && IsAssembledProduct(l.Arukod))
            return MessageText(doc.kind == OrderKind::Offer ? Msg::MSG_ARAJANLAT_KESZTERMEK
                                                            : Msg::MSG_MEGRENDELES_KESZTERMEK);
        if (const std::optional<MessageText> refused = InvoiceLineRefusal(l))
            return refused;
    }
    if (const std::optional<MessageText> refused = RefuseUnstorable({doc.header.rate}))
        return refused;
    for (const QDate& d :
         {doc.header.issued, doc.header.received, doc.header.deadline, doc.header.activation})
        if (const std::optional<MessageText> refused = RefuseDocumentDate(d))
            return refused;
    return std::nullopt;
}

// The checks are repeated here even if the caller has already made them, so no document reaches
// the transaction unchecked. Refusals from the checks and from the run both arrive as
// EOrderSaveRefused.
OrderSaveResult OrderDocumentSave::Save(const OrderDocument& doc) {
    if (const std::optional<MessageText> refusal = CheckBeforeSave(doc))
        throw EOrderSaveRefused(*refusal);
    return SaveRun(doc).run();
}

OrderDocument LoadOrderDocument(OrderKind kind, int code) {
    OrderDocument doc;
    doc.kind = kind;
    DbConnection& db = company();
    // Dates that aren't read for a kind are replaced by the constant NULL, so positions 6 to 9 of
    // the result mean the same for each kind, and the missing ones become invalid dates. The
    // activation of a confirmation isn't read back, although it is stored, because it only repeats
    // the issue date.
    const QString issued = kind == OrderKind::Confirmation ? QStringLiteral("kkelt") : QStringLiteral("kelt");
    const QString deadline =
        kind == OrderKind::Offer ? QStringLiteral("ervenyes") : QStringLiteral("szallitas");
    const QString received =
        kind == OrderKind::Confirmation ? QStringLiteral("bkelt") : QStringLiteral("NULL");
    const QString activation =
        kind == OrderKind::SupplierOrder ? QStringLiteral("aktivalas") : QStringLiteral("NULL");
    QSqlQuery h = db.exec(
        QStringLiteral(
            "SELECT ugyfelkod, ugyfelcimkod, raktarkod, csopkod, reszlegszam, munkaszam, %1, %2, %3, %4, "
            "valutakod, arfolyam, valutanem, coalesce(nyelv, 0), afanelkul, felsoszoveg, alsoszoveg, "
            "egyedicim, szallitokod, sablonkod FROM %5 WHERE kod = ?")
            .arg(issued, received, deadline, activation, OrderHeaderTable(kind)),
        {code});
    // An unknown code gives a document with just its kind set and no lines, so the caller has to
    // recognise an empty result.
    if (!h.next())
        return doc;
    OrderHeader& o = doc.header;
    o.customer = h.value(0).toInt();
    o.addressCode = h.value(1).toInt();
    o.warehouse = h.value(2).toInt();
    o.group = h.value(3);
    o.department = h.value(4);
    o.job = h.value(5);
    o.issued = h.value(6).toDate();
    o.received = h.value(7).toDate();
    o.deadline = h.value(8).toDate();
    o.activation = h.value(9).toDate();
    o.currency = h.value(10).toInt();
    o.rate = h.value(11).toDouble();
    o.currencyName = h.value(12).toString();
    o.language = h.value(13).toInt();
    o.noVat = h.value(14).toInt() != 0;
    o.upperText = h.value(15).toString();
    o.lowerText = h.value(16).toString();
    o.address = h.value(17).toString();
    o.supplierProfile = h.value(18).toInt();
    o.templateCode = h.value(19).toInt();
    // Hidden rows are left out. The product tables are joined with LEFT JOIN, so a line whose
    // product no longer exists is still loaded, with an empty article number and not marked as a
    // service.
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT k.arukod, k.forras, k.mennyiseg, k.mee, k.mee2, k.afakod, k.afakulcs, "
                       "k.valutaeredetiegysegar, coalesce(k2.engedmenyszazalek, 0), k2.arumegnevezes, "
                       "k2.arumegnevezes2, k2.vtsz, k2.gyariszam, k2.megjegyzes, k2.hosszumegjegyzes, "
                       "coalesce(a1.arukod, ''), coalesce(a2.szolgaltatas, 0) FROM konyv k "
                       "JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod "
                       "LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
                       "WHERE k.bizonylatszam = ? AND k.mozgaskod = ? AND coalesce(k2.rejtett, 0) = 0 "
                       "ORDER BY k.sorszam"),
        {QString::number(code), OrderMovementCode(kind)});
    // The rate and the VAT setting come from the header, so the header has to be read before the
    // lines can be calculated.
    LineEntryContext ctx;
    ctx.documentRate = o.rate;
    ctx.withoutVat = o.noVat;
    const LineLookups lookups = LineLookups::FromDatabase();
    while (q.next()) {
        InvoiceLine l;
        l.Arukod = q.value(0).toInt();
        l.Raktar = q.value(1).toInt();
        l.Mennyiseg = q.value(2).toDouble();
        l.Mee = q.value(3).toString();
        l.MEE2 = q.value(4).toString();
        l.Afakod = q.value(5).toString();
        l.Afakulcs = q.value(6).toDouble();
        // This is the original unit price in the document's currency, before the discount. The
        // discount is loaded separately and applied by the recalculation; loading the discounted
        // price here would take it off twice.
        l.EgysegAr = q.value(7).toDouble();
        l.EngedmenySzazalek = q.value(8).toDouble();
        l.AruMegnevezes = q.value(9).toString();
        l.Megnevezes2 = q.value(10).toString();
        l.Vtsz = q.value(11).toString();
        l.Gyariszam = q.value(12).toString();
        l.Megjegyzes = q.value(13).toString();
        l.HosszuMegjegyzes = q.value(14).toString();
        l.AruArukod = q.value(15).toString();
        l.Szolgaltatas = q.value(16).toInt() != 0;
        // Currency and rate are taken from the header for every line, not from the copies stored
        // in the item rows.
        l.ValutaKod = o.currency;
        l.ARFOLYAM = l.AFAARFOLYAM = o.rate;
        // The stored net and gross amounts aren't selected at all. They are worked out again from
        // quantity, price, discount and VAT key, so these fields have to be set before the two
        // calls.
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, lookups);
        doc.lines << l;
    }
    return doc;
}

} // namespace cv
