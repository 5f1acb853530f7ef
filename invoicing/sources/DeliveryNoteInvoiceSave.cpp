// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/DeliveryNoteInvoiceSave.h"

#include "common/DocumentNumbering.h"
#include "common/Messages.h"
#include "common/NumberedEventLog.h"
#include "common/SessionState.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/SourceReversal.h"
#include "platform/DbBatch.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>
#include <memory>

namespace cv {

using namespace invoicesave;

namespace {

// Adds the delivery notes' share to the save of an invoice. AttachDeliveryNoteSteps hangs
// callbacks on the document: the first locks the notes, the second reverses their ledger lines and
// prepares the difference notes, and the third queues the notes' marks and links into the batch of
// the rows. An optional last one reports the difference notes to the event log. They work from one
// copied input and share the invoiced notes and the prepared difference notes through a common
// object, so the second must have run before the later ones.
struct NoteLine {
    int row = 0;
    int note = 0;
    bool hidden = false;
    ReturnedLine goods;
};

} // namespace

// A note counts as invoiced as soon as one of its "Z" rows is a key of the taken quantities. With
// notes 5 and 6 chosen and only rows of 5 taken, the result is 5 alone; with nothing taken it is
// empty. After a merge the quantities are not consulted and the chosen serials are returned as
// they are.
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
    // Services and assembled products are left out, as they move no stock themselves. The
    // components of an assembled product come in through their own hidden rows, which this query
    // does not filter. The ascending order gives every save the same sequence of products.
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

// Reads the "Z" rows of the notes, hidden ones included, in ledger order. Both the reversal and
// the difference notes use it, so each caller filters for itself.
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
    // The values are picked by column position, and the inner braces follow the members of
    // ReturnedLine rather than the select: columns 3, 7, 4, 5, 6, 8. A change to the select list
    // must be repeated here. Column 8 is true only for a product with an aru2 row that is neither
    // a service nor assembled.
    while (q.next())
        lines << NoteLine{q.value(0).toInt(),
                          q.value(1).toInt(),
                          q.value(2).toInt() != 0,
                          {q.value(3).toInt(), q.value(7).toString(), q.value(4).toInt(),
                           q.value(5).toDouble(), q.value(6).toString(), q.value(8).toBool()}};
    return lines;
}

} // namespace

// Locks and checks the notes itself, so it does not depend on an earlier call having done so.
// Within one transaction a row lock already held is granted again at once. With no note invoiced
// it returns without touching ledger or stock.
void ReverseDeliveryNoteLines(DbConnection& db, const DeliveryNoteSaveInput& input) {
    LockSourceDocuments(db, QStringLiteral("kszallito"), QStringLiteral("szamla"), input.choice.serials,
                        Msg::MSG_RONTOTT_SZALLITO, Msg::MSG_KISZAMLAZOTT_SZALLITO);
    const QList<int> invoiced = InvoicedDeliveryNotes(db, input);
    if (invoiced.isEmpty())
        return;
    const QList<NoteLine> lines = noteLines(db, invoiced);
    QList<int> reversed;
    QList<ReturnedLine> goods;
    // Rows are reversed in full whatever the invoice took of them. What stays with the customer
    // uninvoiced is taken out again by MakeDifferenceDeliveryNotes.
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

// Must run after ReverseDeliveryNoteLines, since the goods a difference note takes out have to be
// back first. The queues returned are run later, when the batch of the invoice rows is filled.
QList<DifferenceDeliveryNoteQueue> MakeDifferenceDeliveryNotes(DbConnection& db,
                                                               const DeliveryNoteSaveInput& input,
                                                               const QList<int>& invoiced) {
    QList<DifferenceDeliveryNoteQueue> made;
    if (!input.differenceNote || invoiced.isEmpty())
        return made;
    const QList<NoteLine> lines = noteLines(db, invoiced);
    for (int note : invoiced) {
        // Holds only this note's visible lines that the invoice took. If a note has rows 501 and
        // 502 and the invoice takes 6 of row 501, the map is 501 to 6, and the missing 502 means
        // nothing was taken of it.
        InvoicedQuantities taken;
        for (const NoteLine& l : lines)
            if (l.note == note && !l.hidden)
                if (const auto it = input.taken.constFind(l.row); it != input.taken.constEnd())
                    taken.insert(l.row, it.value());
        // An empty queue means there is nothing to queue for this note, for example because no
        // maker was set, and it is left out so that the later loop can call each entry untested.
        if (DifferenceDeliveryNoteQueue queue = CreateDifferenceDeliveryNote(note, taken))
            made << std::move(queue);
    }
    return made;
}

// Returns the batch position of the marking statement with the message to show if it fails. The
// number is an expression evaluated on the server, which is why it is put into the SQL text and
// not bound as a parameter.
QList<InvoiceDocument::QueuedRefusal>
QueueDeliveryNoteLinks(DbBatch& batch, const DeliveryNoteSaveInput& input, const QList<int>& invoiced,
                       const QList<int>& lineNumbers, const QList<int>& lineRows) {
    const QString number = InvoiceNumberValue();
    const QString serials = intArray(invoiced);
    // Set only where it is still empty and the note not voided: fewer rows refuse the save.
    const int marked = batch.add(
        QStringLiteral(
            "WITH m AS (UPDATE kszallito SET szamla = %1 WHERE sorszam = ANY(CAST(? AS integer[])) "
            "AND coalesce(szamla, '') = '' AND coalesce(rontott, 0) = 0 RETURNING sorszam) SELECT 1 / "
            "CAST((SELECT count(*) FROM m) = CAST(? AS bigint) AS integer)")
            .arg(number),
        {serials, qlonglong(invoiced.size())});
    batch.add(QStringLiteral("INSERT INTO kszallitoszamla (szallito, szamla) SELECT s, %1 FROM "
                             "unnest(CAST(? AS integer[])) AS s")
                  .arg(number),
              {serials});
    QList<int> sources, destinations;
    for (const DeliveryNoteSaveInput::Link& link : input.links) {
        const qsizetype at = lineNumbers.indexOf(link.line);
        if (at < 0 || at >= lineRows.size())
            continue;
        sources << link.sourceRow;
        destinations << lineRows[at];
    }
    if (!sources.isEmpty())
        batch.add(
            QStringLiteral("INSERT INTO bizonylat_kapcsolat (s_bizonylatszam, d_bizonylatszam, s_sorszam, "
                           "d_sorszam, s_mozgaskod, d_mozgaskod, helyesbitett, stornozott) SELECT "
                           "k.bizonylatszam, %1, t.s, t.d, k.mozgaskod, 'S', 0, 0 FROM unnest(CAST(? AS "
                           "integer[]), CAST(? AS integer[])) AS t(s, d) JOIN konyv k ON k.sorszam = t.s")
                .arg(number),
            {intArray(sources), intArray(destinations)});
    return {{marked, Msg::MSG_KISZAMLAZOTT_SZALLITO}};
}

// Only registers the steps; nothing is read or written in the database here. The line numbers are
// taken from the document now, so its lines must already be complete and in their final order.
void AttachDeliveryNoteSteps(InvoiceDocument& doc, const DeliveryNoteSaveInput& input) {
    QList<int> lineNumbers;
    for (const InvoiceLine& l : doc.lines)
        lineNumbers << l.Tetelsorszam;
    // What the steps before the stock found for the steps in the rows' round trip; each attempt of
    // the save finds it anew.
    struct Found {
        QList<int> invoiced;
        QList<DifferenceDeliveryNoteQueue> differenceNotes;
    };
    // Shared ownership lets the callbacks see the same object and keeps it alive as long as one of
    // them exists.
    const auto found = std::make_shared<Found>();
    doc.lockSources.append([input](DbConnection& db) { return LockDeliveryNotesOfInvoice(db, input); });
    // The goods come back, and the difference notes take out again what the invoice leaves, under
    // the products' locks, before the numbering.
    doc.beforeStock = [input, found](DbConnection& db) {
        // The order matters: goods back first, then the notes that count as invoiced, then the
        // difference notes made from that list.
        ReverseDeliveryNoteLines(db, input);
        found->invoiced = InvoicedDeliveryNotes(db, input);
        found->differenceNotes = MakeDifferenceDeliveryNotes(db, input, found->invoiced);
    };
    // The difference notes take their numbers after the invoice's (the numbering order), in the
    // rows' round trip, the links with them.
    doc.queueWithRows.append([input, lineNumbers, found](DbConnection& db, DbBatch& batch,
                                                         const InvoiceDocument&, const QList<int>& lineRows) {
        for (const DifferenceDeliveryNoteQueue& queue : found->differenceNotes)
            queue(db, batch);
        // With no note invoiced there is nothing to mark or link, and the empty list tells the
        // save that no statement of ours can refuse.
        if (found->invoiced.isEmpty())
            return QList<InvoiceDocument::QueuedRefusal>();
        return QueueDeliveryNoteLinks(batch, input, found->invoiced, lineNumbers, lineRows);
    });
    // An event log that is told the number gets the difference notes' once the rows are back.
    if (input.differenceNote && !ServerNumberedEventLog())
        doc.afterRows.append([found](DbConnection& db, const InvoiceDocument&, const InvoiceSaveResult&) {
            if (!Session().LogEvent || found->invoiced.isEmpty() || found->differenceNotes.isEmpty())
                return;
            // The numbers exist only once the rows are written, so they are read back from the
            // notes, and each one found is logged separately.
            for (QSqlQuery q =
                     db.exec(QStringLiteral("SELECT kulonbozetikod FROM kszallito WHERE sorszam = "
                                            "ANY(CAST(? AS integer[])) AND coalesce(kulonbozetikod, "
                                            "0) > 0 ORDER BY sorszam"),
                             {intArray(found->invoiced)});
                 q.next();)
                Session().LogEvent(10007, 0, QString(), q.value(0).toString());
        });
}

} // namespace cv
