// SPDX-License-Identifier: LicenseRef-Corvantis
#include "tools/dbmaint/OpeningStockRebuild.h"

#include "platform/DbBatch.h"
#include "platform/DbConnection.h"
#include "platform/Errors.h"
#include "platform/RunInTransaction.h"
#include "tools/dbmaint/DbmaintMessages.h"
#include "tools/dbmaint/RepairContext.h"
#include "tools/dbmaint/StockRecount.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>

namespace cv::dbmaint {

namespace {

// One new opening receipt.
struct OpeningRow {
    int product = 0;
    int warehouse = 0;
    QString unit;
    QString customsCode;
    QString name;
    double unitPrice = 0;
    double quantity = 0;
};

// One warehouse's stock of a product, held until the product's FIFO price is known.
struct StockRow {
    int product = 0;
    int warehouse = 0;
    double quantity = 0;
};

// Puts the quotes on without escaping anything, so a name must have passed IsValidSchemaName
// first, as the caller sees to.
QString Qualified(const QString& schema, const char* table) {
    return QLatin1Char('"') + schema + QStringLiteral("\".") + QLatin1String(table);
}

// The previous year's stock rows of products with their ARU2 and ARU3 rows, by product.
QList<OpeningRow> ByStoredValues(DbConnection& c, const QString& source, const QString& method) {
    QList<OpeningRow> rows;
    // The inner joins drop a stock row whose product has no ARU2 or ARU3 row. The order matters
    // beyond looks: the rebuild gives the rows to the existing receipts one by one, in this order.
    QSqlQuery q = c.exec(
        QStringLiteral("SELECT r.arukod, r.rakkod, COALESCE(r.mennyiseg, 0), a.mee, a.vtsz, n.megnevezes, "
                       "COALESCE(a.merlegdb, 0), COALESCE(a.merlegar, 0), COALESCE(a.elszamoloar, 0) "
                       "FROM %1 r JOIN %2 a ON a.kod = r.arukod JOIN %3 n ON n.kod = r.arukod "
                       "ORDER BY r.arukod, r.rakkod")
            .arg(Qualified(source, "rakkesz"), Qualified(source, "aru2"), Qualified(source, "aru3")));
    while (q.next()) {
        const double quantity = q.value(2).toDouble();
        double value = 0;
        // MERLEGAR is the total received value and MERLEGDB the received quantity. With 10
        // received for 2500, a stock of 4 is worth 4 * 250 = 1000. With nothing received the value
        // stays 0, which avoids a division by zero.
        if (method == QStringLiteral("Mérlegelt átlagár")) {
            const double received = q.value(6).toDouble();
            value = received != 0 ? quantity * (q.value(7).toDouble() / received) : 0;
        } else if (method == QStringLiteral("Elszámoló ár")) {
            value = q.value(8).toDouble() * quantity;
        }
        // The value goes back to a price per unit here. A stock row of quantity 0 is kept with
        // price 0 and still takes up a receipt. A method that neither branch above names leaves
        // the value, and so the price, at 0.
        rows << OpeningRow{q.value(0).toInt(),
                           q.value(1).toInt(),
                           q.value(3).toString(),
                           q.value(4).toString(),
                           q.value(5).toString(),
                           quantity != 0 ? value / quantity : 0,
                           quantity};
    }
    return rows;
}

// FIFO: each product's total stock valued at its newest receipts, then one row per stock row of it.
QList<OpeningRow> ByFifo(DbConnection& c, const QString& source) {
    // Read whole before the receipts, because a product's rows can only be written once all its
    // receipts have been seen.
    QSqlQuery s = c.exec(QStringLiteral("SELECT arukod, rakkod, COALESCE(mennyiseg, 0) FROM %1 "
                                        "ORDER BY arukod, rakkod")
                             .arg(Qualified(source, "rakkesz")));
    QHash<int, QList<StockRow>> stockOf;
    while (s.next())
        stockOf[s.value(0).toInt()] << StockRow{s.value(0).toInt(), s.value(1).toInt(),
                                                s.value(2).toDouble()};
    QList<OpeningRow> rows;
    // Newest first within each product, since the stock left is taken to come from the last
    // receipts; voided ones do not count. Rows of one product must stand together, as the loop
    // below closes a product when the code changes.
    QSqlQuery q =
        c.exec(QStringLiteral(
                   "SELECT k.arukod, COALESCE(k.mennyiseg, 0), COALESCE(k.egysegar, 0), "
                   "COALESCE(k.kegysegar, 0), COALESCE(k.kmennyiseg, 0), k.mee, COALESCE(a.mennyiseg, 0), "
                   "a.vtsz, n.megnevezes FROM %1 k JOIN %2 a ON a.kod = k.arukod JOIN %3 n ON n.kod = "
                   "k.arukod WHERE k.mozgaskod IN ('B', 'Q') AND COALESCE(k.rontott, 0) = 0 "
                   "ORDER BY k.arukod, k.sorszam DESC")
                   .arg(Qualified(source, "konyv"), Qualified(source, "aru2"), Qualified(source, "aru3")));
    int product = 0;
    double left = 0, value = 0, taken = 0;
    OpeningRow head;
    // Closes the current product: one price for all its warehouses, each with its own quantity. It
    // reads `head`, `value` and `taken`, so it has to run before they are reset for the next
    // product, and once more after the loop for the last one. Product 0 means that none has been
    // started.
    const auto flush = [&] {
        if (product == 0)
            return;
        // The average over the units found in receipts. When the receipts cover less than the
        // stock, this price still goes to the whole stock.
        const double price = taken != 0 ? value / taken : 0;
        for (const StockRow& r : stockOf.value(product)) {
            OpeningRow row = head;
            row.warehouse = r.warehouse;
            row.unitPrice = price;
            row.quantity = r.quantity;
            rows << row;
        }
    };
    while (q.next()) {
        const int p = q.value(0).toInt();
        if (p != product) {
            flush();
            product = p;
            left = q.value(6).toDouble();
            value = 0;
            taken = 0;
            // Unit, customs code and name come from the product's first row here, its newest
            // receipt.
            head =
                OpeningRow{p, 0, q.value(5).toString(), q.value(7).toString(), q.value(8).toString(), 0, 0};
        }
        // The stock is covered; the older receipts of this product are passed over until the next
        // product sets `left` again.
        if (left == 0)
            continue;
        const double quantity = q.value(1).toDouble();
        double take;
        // Stock 10 with receipts of 6 at 110 and, before that, 8 at 100: takes 6, then 4 of the 8,
        // giving 660 + 400 = 1060 and a price of 106. A negative stock ends at the first receipt
        // larger than it: -3 against 5 at 100 gives -300 / -3 = 100.
        if (quantity > left) {
            take = left;
            left = 0;
        } else {
            take = quantity;
            left -= quantity;
        }
        // Rounded to the decimals stored with the receipt itself, not to those of the current
        // settings.
        value += RoundDecimals(q.value(3).toInt(), q.value(2).toDouble() * take);
        taken += RoundDecimals(q.value(4).toInt(), take);
    }
    flush();
    return rows;
}

} // namespace

// Reuses the row numbers of the opening receipts already there: the first new row overwrites the
// first receipt, and so on, and the receipts left over are deleted. False means that nothing was
// changed in the tables: no source rows, too few receipts, or a cancel.
bool OpeningStockRebuild::NyitoBevetJavitas(RepairContext& context) {
    DbConnection& c = context.company;
    // The wizard opened the previous year before; its schema name goes into the statements quoted.
    const QString source = context.source && context.source->isOpen() ? context.source->schema() : QString();
    // Has to come before the first statement built with Qualified.
    if (!DbConnection::IsValidSchemaName(source))
        throw ECorvantis(Msg::MSG_DBM_JAVITAS_HIBA.arg(source));
    const RepairDecimals d = context.decimals = ReadRepairDecimals(c, context.source);
    RepairLog& log = context.log;
    log.WriteRepairLog(QStringLiteral("* "));
    log.WriteRepairLog(Msg::MSG_DBM_NAPLO_NYITO_FEJLEC.format(c.schema()));
    log.WriteRepairLog(Msg::MSG_DBM_NAPLO_FORRAS.format(source));
    log.WriteRepairLog(Msg::MSG_DBM_NAPLO_IDOPONT.format(RepairLog::Timestamp()));
    log.WriteRepairLog(QStringLiteral("* "));
    log.WriteRepairLog(QString());

    // The method is the previous year's setting, not the current company's, as it is that year's
    // closing stock that gets valued. Everything but FIFO goes to ByStoredValues.
    const QString method =
        c.scalar(QStringLiteral("SELECT ertek FROM %1 WHERE lower(cim) = lower('Keszletertek szamitasa')")
                     .arg(Qualified(source, "beallit")))
            .toString();
    const QList<OpeningRow> fresh =
        method == QLatin1String("FIFO") ? ByFifo(c, source) : ByStoredValues(c, source, method);
    if (fresh.isEmpty()) {
        // Nothing to carry: the rebuild would only delete the opening receipts.
        log.WriteRepairLog(Msg::MSG_DBM_NYITO_NINCS_FORRAS.format(source));
        context.result = Msg::MSG_DBM_NYITO_NINCS_FORRAS.arg(source);
        return false;
    }
    QStringList done;
    bool changed = false;
    try {
        changed = RunInTransaction(c, [&] {
            // Taken before the receipts are listed, so that the list still holds when the rows are
            // rewritten; others can go on reading.
            c.exec(QStringLiteral("LOCK TABLE konyv, konyv2 IN EXCLUSIVE MODE"));
            QList<int> receipts;
            QSqlQuery q =
                c.exec(QStringLiteral("SELECT sorszam FROM konyv WHERE COALESCE(bizonylatszam, '') = "
                                      "'' AND mozgaskod = 'B' ORDER BY sorszam"));
            while (q.next())
                receipts << q.value(0).toInt();
            // No item row is ever added: 12 new rows need at least 12 receipts. This leaves before
            // the first write, and the false reaches `changed`.
            if (receipts.size() < fresh.size())
                return false;
            const QDate today = QDate::currentDate();
            DbBatch batch(c);
            for (qsizetype i = 0; i < fresh.size(); ++i) {
                if (context.MegseEllenor())
                    throw ERepairCancelled{};
                const OpeningRow& r = fresh[i];
                const int number = receipts[i];
                const double net = RoundDecimals(d.unitPrice, r.unitPrice * r.quantity);
                const double vat = RoundDecimals(d.vat, GrossFromNet(d, 0, net) - net);
                // The values follow the order of the question marks. The unit price is bound three
                // times, as price, purchase cost and currency price, which agree because the
                // exchange rate is set to 1.
                batch.add(
                    QStringLiteral(
                        "UPDATE konyv SET datum = ?, arukod = ?, forras = 0, cel = ?, mennyiseg = ?, mee = "
                        "?, "
                        "netto = ?, afakod = '4', afakulcs = 0, mozgaskod = 'B', bizonylatszam = '', "
                        "valutanem = ?, valutaertek = ?, egyebkoltseg = 0, egysegar = ?, beszerzesiar = ?, "
                        "arres = 0, rontott = 0, kegysegar = ?, kmennyiseg = ?, knetto = ?, arfolyam = 1, "
                        "valutakod = ?, valutaegysegar = ?, kbrutto = ?, kafa = ?, afaertek = ? "
                        "WHERE sorszam = ?"),
                    {today, r.product, r.warehouse, r.quantity, r.unit, net, d.currencyName, net, r.unitPrice,
                     r.unitPrice, d.unitPrice, d.quantity, d.net, d.defaultCurrency, r.unitPrice, d.gross,
                     d.vat, vat, number});
                // A receipt without its text row gets one.
                batch.add(
                    QStringLiteral(
                        "INSERT INTO konyv2 (sorszam, arumegnevezes, vtsz, gyariszam, engedmenyszazalek, "
                        "engedmenyar, megjegyzes, knetto) VALUES (?, ?, ?, '', 100, 0, 'Nyitó bevételezés', "
                        "?) ON CONFLICT (sorszam) DO UPDATE SET arumegnevezes = EXCLUDED.arumegnevezes, "
                        "vtsz = EXCLUDED.vtsz, gyariszam = '', engedmenyszazalek = 100, engedmenyar = 0, "
                        "megjegyzes = EXCLUDED.megjegyzes, knetto = EXCLUDED.knetto"),
                    {number, r.name, r.customsCode, d.net});
                context.StepRepairProgress(int(receipts.size()));
                // Kept back until the commit, so that the log names no row whose change was rolled
                // back.
                done << Msg::MSG_DBM_NAPLO_REKORD_JAVITAS.format(number);
            }
            const QList<int> rest = receipts.mid(fresh.size());
            if (!rest.isEmpty()) {
                QStringList numbers;
                for (int n : rest)
                    numbers << QString::number(n);
                // The numbers travel as one array literal in a single parameter. Receipts 3, 5, 7
                // and 9 with two new rows leave {7,9} to delete.
                const QString list = QStringLiteral("{") + numbers.join(QLatin1Char(',')) + QLatin1Char('}');
                batch.add(QStringLiteral("DELETE FROM konyv2 WHERE sorszam = ANY (CAST(? AS integer[]))"),
                          {list});
                batch.add(QStringLiteral("DELETE FROM konyv WHERE sorszam = ANY (CAST(? AS integer[]))"),
                          {list});
            }
            // Must run before the recount, which works from the rewritten receipts.
            batch.run();
            if (context.MegseEllenor())
                throw ERepairCancelled{};
            // The warehouse stock follows the rebuilt receipts in the same transaction.
            StockRecount::RecountInTransaction(context, [&] {
                // A cancel during the recount leaves by this exception too, so the receipts are
                // rolled back along with the stock.
                if (context.MegseEllenor())
                    throw ERepairCancelled{};
            });
            return true;
        });
    } catch (const ERepairCancelled&) {
        return false;
    } catch (const EDbError&) {
        // The failure is noted in the log and the error passed on to the caller.
        log.WriteRepairLog(Msg::MSG_DBM_NAPLO_NYITO_SIKERTELEN.format());
        throw;
    }
    // Only the shortage of receipts gets here; a cancel or a database error has left above.
    if (!changed) {
        log.WriteRepairLog(Msg::MSG_DBM_NAPLO_NYITO_KEVES.format());
        context.result = Msg::MSG_DBM_NYITO_KEVES_REKORD.arg();
        return false;
    }
    for (const QString& line : done)
        log.WriteRepairLog(line);
    log.WriteRepairLog(Msg::MSG_DBM_NAPLO_NYITO_KESZ.format());
    log.MarkCompleted();
    return true;
}

} // namespace cv::dbmaint
