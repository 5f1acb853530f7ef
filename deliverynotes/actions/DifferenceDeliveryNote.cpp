// SPDX-License-Identifier: LicenseRef-Corvantis
#include "deliverynotes/actions/DifferenceDeliveryNote.h"

#include "common/DataModule.h"
#include "common/DocumentNumbering.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "invoicing/sources/SourceReversal.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"

#include <QDate>
#include <QSqlQuery>
#include <cmath>
#include <map>

namespace cv {

using namespace invoicesave;

namespace {

// Splits a partly invoiced note in two phases. MakeDifferenceDeliveryNote works out at once what
// the invoice left, takes those goods out of stock and reads the settings and column lists. The
// function it returns only queues statements, from values captured by copy. The LeftLine list
// feeds both takeOut and queuePairs, so the stock and the new rows carry the same quantities. The
// new note's key and identifier are SQL expressions, as the server takes the number only when the
// batch runs.
struct LeftLine {
    int row = 0; // the note's KONYV row
    int product = 0;
    int warehouse = 0;
    double quantity = 0; // what the invoice left
    QString serialNumber, productCode;
    bool movesStock = false;
};

// What is left is exact up to the float noise of the subtraction: rounded to the quantity decimals
// it could differ from what the invoice took of the line, and the stock would no longer add up.
double withoutNoise(double value) {
    // Six decimals are kept: 0.3 - 0.1 gives 0.19999999999999998 and becomes 0.2. A leftover under
    // half a millionth becomes 0, and its line is then dropped.
    return std::round(value * 1e6) / 1e6;
}

// The note's "Z" lines with what the invoice left of them. A hidden component line follows its kit's
// line and keeps the share the kit's line keeps.
QList<LeftLine> linesLeft(DbConnection& db, const QString& identifier, const InvoicedQuantities& invoiced) {
    // The order by KONYV.SORSZAM is essential, since the loop ties a hidden row to the visible one
    // before it. The left joins keep lines whose product is not found; these do not count as
    // moving stock.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT k.sorszam, coalesce(k2.rejtett, 0), coalesce(k.mennyiseg, 0), coalesce(k.arukod, 0), "
            "coalesce(k.forras, 0), coalesce(k2.gyariszam, ''), "
            "coalesce(a1.arukod, ''), a2.kod IS NOT NULL AND coalesce(a2.szolgaltatas, 0) = 0 AND "
            "coalesce(a2.kesztermek, 0) = 0 FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
            "LEFT JOIN aru1 a1 ON a1.kod = k.arukod LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
            "WHERE k.bizonylatszam = ? AND k.mozgaskod = 'Z' ORDER BY k.sorszam"),
        {identifier});
    QList<LeftLine> left;
    // Carried from one row to the next: the part that the last visible line keeps. A hidden row
    // ahead of any visible one would get 0.
    double share = 0;
    bool anyVisible = false;
    while (q.next()) {
        const int row = q.value(0).toInt();
        const bool hidden = q.value(1).toInt() != 0;
        const double quantity = q.value(2).toDouble();
        double rest = 0;
        if (!hidden) {
            // A line that `invoiced` does not list is left whole. The lower bound of 0 covers an
            // invoice that took more than the note had: 5 delivered and 7 invoiced leave 0, not
            // -2.
            rest = withoutNoise(qMax(0.0, quantity - invoiced.value(row)));
            // Set even when nothing is left, so that the components of a fully invoiced kit get 0
            // as well. For a kit of 4 with 1 invoiced, rest is 3 and share 0.75, and a component
            // row of 8 keeps 6. The test avoids dividing by a zero quantity.
            share = quantity > 0 ? rest / quantity : 0;
        } else {
            rest = withoutNoise(quantity * share);
        }
        // Must stay below the share calculation: skipping a used-up kit line earlier would leave
        // its components with the share of the kit before it.
        if (rest <= 0)
            continue;
        anyVisible = anyVisible || !hidden;
        left << LeftLine{row,
                         q.value(3).toInt(),
                         q.value(4).toInt(),
                         rest,
                         q.value(5).toString(),
                         q.value(6).toString(),
                         q.value(7).toBool()};
    }
    // Hidden rows alone do not make a note.
    return anyVisible ? left : QList<LeftLine>();
}

// The new note's pairs: every column of the note's pair, the quantity left and the amounts in its
// proportion rounded to the row's decimals, under the identifier the server took (an SQL expression).
void queuePairs(DbBatch& batch, const QList<LeftLine>& lines, const QStringList& k, const QStringList& k2,
                const QDate& today) {
    // These names must stand in the order of the SELECT's first ten values, and must be the same
    // columns that MakeDifferenceDeliveryNote leaves out of `k`. A column in both lists would be
    // named twice in the INSERT, which the server rejects.
    const QStringList set = {QStringLiteral("sorszam"),  QStringLiteral("bizonylatszam"),
                             QStringLiteral("datum"),    QStringLiteral("mennyiseg"),
                             QStringLiteral("netto"),    QStringLiteral("brutto"),
                             QStringLiteral("afaertek"), QStringLiteral("valutaertek"),
                             QStringLiteral("arres"),    QStringLiteral("suly")};
    QList<int> rows;
    QList<double> quantities;
    // The two lists are parallel: unnest pairs them by position, so a row's quantity has to be
    // added together with its key.
    for (const LeftLine& l : lines) {
        rows << l.row;
        quantities << l.quantity;
    }
    // The src part draws one new key per line, and both INSERTs read it, so a KONYV row and its
    // KONYV2 row get the same key. Net and gross are scaled and rounded separately and the VAT is
    // their difference, so the three agree. For 3 left of 4, net 1000 and gross 1270 with no
    // decimals become 750 and 953, and the VAT is 203.
    batch.add(
        QStringLiteral(
            "WITH src AS (SELECT s.regi, s.q, nextval(pg_get_serial_sequence('konyv', 'sorszam')) AS uj "
            "FROM unnest(CAST(? AS integer[]), CAST(? AS double precision[])) AS s(regi, q)), "
            "ik AS (INSERT INTO konyv (%1, %2) SELECT s.uj, %6, CAST(? AS timestamp), s.q, a.netto, "
            "a.brutto, a.brutto - a.netto, a.valuta, a.netto - coalesce(k.beszerzesiar, 0) * s.q, "
            "coalesce(k.suly, 0) * r.arany, %3 FROM src s JOIN konyv k ON k.sorszam = s.regi "
            "CROSS JOIN LATERAL (SELECT CASE WHEN coalesce(k.mennyiseg, 0) = 0 THEN 0 ELSE s.q / "
            "k.mennyiseg END AS arany) r "
            "CROSS JOIN LATERAL (SELECT CAST(round(CAST(coalesce(k.netto, 0) * r.arany AS numeric), "
            "coalesce(k.knetto, 0)) AS double precision) AS netto, "
            "CAST(round(CAST(coalesce(k.brutto, 0) * r.arany AS numeric), coalesce(k.kbrutto, 0)) AS "
            "double precision) AS brutto, "
            "CAST(round(CAST(coalesce(k.valutaertek, 0) * r.arany AS numeric), coalesce(k.knetto, 0)) "
            "AS double precision) AS valuta) a) "
            "INSERT INTO konyv2 (sorszam, %4) SELECT s.uj, %5 FROM src s JOIN konyv2 k2 ON k2.sorszam "
            "= s.regi")
            .arg(set.join(QStringLiteral(", ")), k.join(QStringLiteral(", ")),
                 PrefixedColumns(k, QStringLiteral("k")), k2.join(QStringLiteral(", ")),
                 PrefixedColumns(k2, QStringLiteral("k2")), DeliveryNoteIdentifierValue()),
        {intArray(rows), numberArray(quantities), timestampParam(today.startOfDay())});
}

// The goods of the new note leave the stock again; the invoice's reversal has just given them back.
void takeOut(DbConnection& db, const QList<LeftLine>& lines) {
    // Keyed by warehouse and product, so that several lines of one product count together. The
    // amounts are negative because the function called below returns goods: lines of 2 and 3 give
    // -5, which takes 5 out.
    std::map<std::pair<int, int>, double> out;
    QHash<int, QString> codes;
    for (const LeftLine& l : lines)
        if (l.movesStock) {
            out[{l.warehouse, l.product}] -= l.quantity;
            codes.insert(l.product, l.productCode);
        }
    // The throw passes through MakeDifferenceDeliveryNote and refuses the invoice save. The codes
    // are collected so that the message can show the product's code and not its internal key.
    ReturnStockToWarehouses(db, out, [&codes](int warehouse, int product) {
        throw EInvoiceSaveRefused(
            EInvoiceSaveRefused::SourceChanged,
            Msg::MSG_NINCS_RAKKESZ.arg(QString::number(warehouse), codes.value(product)));
    });
    if (ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")))
        for (const LeftLine& l : lines)
            if (!l.serialNumber.isEmpty())
                PostSerialNumberQuantity(l.product, l.warehouse, l.serialNumber, l.quantity, true);
}

} // namespace

// The stock has already changed when this returns, so the returned queue has to be run in the same
// transaction, or the goods would be out with no note to show for them. An empty result must be
// tested for before it is called.
DifferenceDeliveryNoteQueue MakeDifferenceDeliveryNote(int noteSerial, const InvoicedQuantities& invoiced) {
    DbConnection& db = DataModule().CompanyConnection();
    const QString identifier =
        db.scalar(QStringLiteral("SELECT azonosito FROM kszallito WHERE sorszam = ?"), {noteSerial})
            .toString();
    const QList<LeftLine> left = linesLeft(db, identifier, invoiced);
    if (left.isEmpty())
        return {};
    // Comes before anything is queued, so a refusal over stock leaves no statement of the new note
    // in the batch.
    takeOut(db, left);
    // What the statements need, read now: nothing of it under the numbering locks.
    const QDate today = QDate::currentDate();
    // Year and date come from one reading of the clock, so the numbering year and the date of the
    // rows agree even if the batch is sent after midnight.
    const int year = today.year();
    const QString prefix =
        ReadCompanySetting(QStringLiteral("Szallitolevel azonosito elotag"), QStringLiteral("SZ"));
    const int openingSerial = GetOpeningDeliveryNoteSerial();
    // The columns are read from the database, so one added to KONYV later is copied without a
    // change here. One that depends on the quantity would also have to be excluded here and
    // computed in queuePairs.
    const QStringList k =
        TableColumnsExcept(db, QStringLiteral("konyv"),
                           {QStringLiteral("sorszam"), QStringLiteral("bizonylatszam"),
                            QStringLiteral("datum"), QStringLiteral("mennyiseg"), QStringLiteral("netto"),
                            QStringLiteral("brutto"), QStringLiteral("afaertek"),
                            QStringLiteral("valutaertek"), QStringLiteral("arres"), QStringLiteral("suly")});
    // Only the key differs in the second row of a pair; its other columns are copied as they are.
    const QStringList k2 = TableColumnsExcept(db, QStringLiteral("konyv2"), {QStringLiteral("sorszam")});
    return [=](DbConnection& c, DbBatch& batch) {
        // Has to be queued first, because the key, serial and identifier expressions below refer
        // to the number it takes.
        QueueDeliveryNoteNumber(c, batch, year, openingSerial, prefix);
        const QString key = DeliveryNoteKeyValue();
        const QString id = DeliveryNoteIdentifierValue();
        // The header starts with zero totals, not voided and with an empty invoice field, so the
        // new note can itself be invoiced or voided later.
        batch.add(
            QStringLiteral(
                "INSERT INTO kszallito (sorszam, datum, atvet, celkod, celkodtipusa, ugyfelcimkod, "
                "netto, brutto, arral, rontott, afanelkul, szamla, valutanem, megjegyzes, engedmenyar, "
                "engedmenyszazalek, knetto, kegysegar, kmennyiseg, atvezetve, azonosito, evszam, "
                "szsorszam, szallitokod, reszlegszam, munkaszam, nyelv) SELECT %1, datum, atvet, celkod, "
                "celkodtipusa, ugyfelcimkod, 0, 0, arral, 0, afanelkul, '', valutanem, megjegyzes, "
                "engedmenyar, engedmenyszazalek, knetto, kegysegar, kmennyiseg, 0, %2, ?, %3, "
                "szallitokod, reszlegszam, munkaszam, nyelv FROM kszallito WHERE sorszam = ?")
                .arg(key, id, DeliveryNoteSerialValue()),
            {year, noteSerial});
        // The rows must be in place before the next statement adds them up.
        queuePairs(batch, left, k, k2, today);
        // Only a note with ARRAL set gets totals; any other keeps the zeros of its header. Hidden
        // rows are left out so that a kit is not counted again through its components.
        batch.add(
            QStringLiteral("UPDATE kszallito SET netto = coalesce(t.n, 0), brutto = coalesce(t.b, 0) FROM "
                           "(SELECT sum(k.netto) AS n, sum(k.brutto) AS b FROM konyv k JOIN konyv2 k2 ON "
                           "k2.sorszam = k.sorszam WHERE k.bizonylatszam = %2 AND k.mozgaskod = 'Z' AND "
                           "k2.rejtett = 0) AS t WHERE kszallito.sorszam = %1 AND coalesce(kszallito.arral, "
                           "0) <> 0")
                .arg(key, id));
        batch.add(
            QStringLiteral("UPDATE kszallito SET kulonbozetikod = %1, kulonbozetiszam = %2 WHERE sorszam = ?")
                .arg(key, id),
            {noteSerial});
        // The event names the new note's key, read on the server where the number was taken.
        if (Session().LogEvent && ServerNumberedEventLog())
            batch.addSentWithNext([&c] { ServerNumberedEventLog()(c, 10007, DeliveryNoteKeySetting()); });
    };
}

} // namespace cv
