// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/DeliveryNoteInvoiceSave.h"

#include "common/Messages.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/SourceReversal.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

namespace {

struct NoteLine {
    int row = 0;
    int note = 0;
    bool hidden = false;
    ReturnedLine goods;
};

} // namespace

QList<int> InvoicedDeliveryNotes(DbConnection& db, const DeliveryNoteSaveInput& input) {
    if (input.linesMerged)
        return input.choice.serials;
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT DISTINCT n.sorszam FROM kszallito n JOIN konyv k ON k.bizonylatszam = "
                       "n.azonosito AND k.mozgaskod = 'Z' WHERE n.sorszam = ANY(CAST(? AS integer[])) AND "
                       "k.sorszam = ANY(CAST(? AS integer[])) ORDER BY n.sorszam"),
        {intArray(input.choice.serials), intArray(input.taken.keys())});
    QList<int> notes;
    while (q.next())
        notes << q.value(0).toInt();
    return notes;
}

QList<int> LockDeliveryNotesOfInvoice(DbConnection& db, const DeliveryNoteSaveInput& input) {
    // The notes stay as they are until the commit; one invoiced or voided meanwhile ends the save.
    LockSourceDocuments(db, QStringLiteral("kszallito"), QStringLiteral("szamla"), input.choice.serials,
                        Msg::MSG_RONTOTT_SZALLITO, Msg::MSG_KISZAMLAZOTT_SZALLITO);
    const QList<int> invoiced = InvoicedDeliveryNotes(db, input);
    QList<int> products;
    if (invoiced.isEmpty())
        return products;
    QSqlQuery q =
        db.exec(QStringLiteral(
                    "SELECT DISTINCT k.arukod FROM kszallito n JOIN konyv k ON k.bizonylatszam = "
                    "n.azonosito AND k.mozgaskod = 'Z' JOIN aru2 a2 ON a2.kod = k.arukod WHERE n.sorszam = "
                    "ANY(CAST(? AS integer[])) AND coalesce(a2.szolgaltatas, 0) = 0 AND "
                    "coalesce(a2.kesztermek, 0) = 0 ORDER BY k.arukod"),
                {intArray(invoiced)});
    while (q.next())
        products << q.value(0).toInt();
    return products;
}

namespace {

QList<NoteLine> noteLines(DbConnection& db, const QList<int>& invoiced) {
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT k.sorszam, n.sorszam, coalesce(k2.rejtett, 0), coalesce(k.arukod, 0), coalesce(k.forras, "
            "0), "
            "coalesce(k.mennyiseg, 0), coalesce(k2.gyariszam, ''), coalesce(a1.arukod, ''), "
            "a2.kod IS NOT NULL AND coalesce(a2.szolgaltatas, 0) = 0 AND coalesce(a2.kesztermek, 0) = 0 "
            "FROM kszallito n JOIN konyv k ON k.bizonylatszam = n.azonosito AND k.mozgaskod = 'Z' "
            "JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod "
            "LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
            "WHERE n.sorszam = ANY(CAST(? AS integer[])) ORDER BY k.sorszam"),
        {intArray(invoiced)});
    QList<NoteLine> lines;
    while (q.next())
        lines << NoteLine{q.value(0).toInt(),
                          q.value(1).toInt(),
                          q.value(2).toInt() != 0,
                          {q.value(3).toInt(), q.value(7).toString(), q.value(4).toInt(),
                           q.value(5).toDouble(), q.value(6).toString(), q.value(8).toBool()}};
    return lines;
}

} // namespace

void ReverseDeliveryNoteLines(DbConnection& db, const DeliveryNoteSaveInput& input) {
    LockSourceDocuments(db, QStringLiteral("kszallito"), QStringLiteral("szamla"), input.choice.serials,
                        Msg::MSG_RONTOTT_SZALLITO, Msg::MSG_KISZAMLAZOTT_SZALLITO);
    const QList<int> invoiced = InvoicedDeliveryNotes(db, input);
    if (invoiced.isEmpty())
        return;
    const QList<NoteLine> lines = noteLines(db, invoiced);
    QList<int> reversed;
    QList<ReturnedLine> goods;
    for (const NoteLine& l : lines) {
        reversed << l.row;
        goods << l.goods;
    }
    if (!reversed.isEmpty()) {
        // The "V" pairs repeat every column of the "Z" pairs; the link goes from each "Z" to its "V".
        CopyLedgerPairs(db, reversed, QStringLiteral("V"), input.today, Msg::msgSzalllevVisszavet.text(),
                        QStringLiteral("Z"));
        // The goods come back.
        GiveBackSourceLines(db, goods, input.serialNumbersHandled, [](int warehouse, const QString& product) {
            return Msg::MSG_NINCS_RAKKESZ.arg(QString::number(warehouse), product);
        });
    }
}

void MakeDifferenceDeliveryNotes(DbConnection& db, const DeliveryNoteSaveInput& input) {
    if (!input.differenceNote)
        return;
    const QList<int> invoiced = InvoicedDeliveryNotes(db, input);
    if (invoiced.isEmpty())
        return;
    const QList<NoteLine> lines = noteLines(db, invoiced);
    for (int note : invoiced) {
        InvoicedQuantities taken;
        for (const NoteLine& l : lines)
            if (l.note == note && !l.hidden)
                if (const auto it = input.taken.constFind(l.row); it != input.taken.constEnd())
                    taken.insert(l.row, it.value());
        CreateDifferenceDeliveryNote(note, taken);
    }
}

void LinkDeliveryNotesToInvoice(DbConnection& db, const DeliveryNoteSaveInput& input, const QString& number,
                                const QList<int>& lineNumbers, const QList<int>& lineRows) {
    const QList<int> invoiced = InvoicedDeliveryNotes(db, input);
    const QString serials = intArray(invoiced);
    MarkSourcesInvoiced(
        db,
        QStringLiteral("UPDATE kszallito SET szamla = ? WHERE sorszam = ANY(CAST(? AS integer[])) "
                       "AND coalesce(szamla, '') = '' AND coalesce(rontott, 0) = 0 RETURNING sorszam"),
        {number, serials}, invoiced.size(), Msg::MSG_KISZAMLAZOTT_SZALLITO);
    db.exec(QStringLiteral("INSERT INTO kszallitoszamla (szallito, szamla) SELECT s, ? FROM "
                           "unnest(CAST(? AS integer[])) AS s"),
            {number, serials});
    QList<int> sources, destinations;
    for (const DeliveryNoteSaveInput::Link& link : input.links) {
        const qsizetype at = lineNumbers.indexOf(link.line);
        if (at < 0 || at >= lineRows.size())
            continue;
        sources << link.sourceRow;
        destinations << lineRows[at];
    }
    if (sources.isEmpty())
        return;
    db.exec(QStringLiteral("INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, s_sorszam, "
                           "d_sorszam, s_mozgaskod, d_mozgaskod, helyesbitett, stornozott) SELECT "
                           "k.bizonylatszam, ?, t.s, t.d, k.mozgaskod, 'S', 0, 0 FROM unnest(CAST(? AS "
                           "integer[]), CAST(? AS integer[])) AS t(s, d) JOIN konyv k ON k.sorszam = t.s"),
            {number, intArray(sources), intArray(destinations)});
}

void AttachDeliveryNoteSteps(InvoiceDocument& doc, const DeliveryNoteSaveInput& input) {
    QList<int> lineNumbers;
    for (const InvoiceLine& l : doc.lines)
        lineNumbers << l.Tetelsorszam;
    doc.lockSources.append([input](DbConnection& db) { return LockDeliveryNotesOfInvoice(db, input); });
    doc.beforeStock = [input](DbConnection& db) { ReverseDeliveryNoteLines(db, input); };
    // The difference notes take their numbers after the invoice's (the numbering order).
    doc.afterRows.append(
        [input, lineNumbers](DbConnection& db, const InvoiceDocument&, const InvoiceSaveResult& saved) {
            MakeDifferenceDeliveryNotes(db, input);
            LinkDeliveryNotesToInvoice(db, input, saved.number, lineNumbers, saved.lineRows);
        });
}

} // namespace cv
