// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/ReceiptInvoiceSave.h"

#include "common/Messages.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/SourceReversal.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

// Refuses the save when a receipt has changed state, then returns the product codes whose stock
// the reversal will touch, distinct and in ascending order. Hidden lines are included, since an
// assembled product's components move the stock; services and the assembled product itself are
// left out.
QList<int> LockReceiptsOfInvoice(DbConnection& db, const ReceiptSaveInput& input) {
    // The receipts stay as they are until the commit; one invoiced or voided meanwhile ends the save.
    LockSourceDocuments(db, QStringLiteral("penztargep_blokk"), QStringLiteral("szamlaszam"), input.receipts,
                        Msg::MSG_RONTOTT_PBLOKK, Msg::MSG_KISZAMLAZOTT_PBLOKK);
    // KONYV keeps the document number as text, so the receipt numbers are compared here as
    // varchar, whereas the receipt table's own SORSZAM is compared as integer.
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT DISTINCT k.arukod FROM konyv k JOIN aru2 a2 ON a2.kod = k.arukod "
                               "WHERE k.mozgaskod = 'P' AND k.bizonylatszam = ANY(CAST(? AS "
                               "varchar[])) AND coalesce(a2.szolgaltatas, 0) = 0 AND "
                               "coalesce(a2.kesztermek, 0) = 0 ORDER BY k.arukod"),
                {intArray(input.receipts)});
    QList<int> products;
    while (q.next())
        products << q.value(0).toInt();
    return products;
}

// Must run before the invoice posts its stock, so that goods the receipts took out can be issued
// again by the invoice.
void ReverseReceiptItems(DbConnection& db, const ReceiptSaveInput& input) {
    // The same lock and check as in LockReceiptsOfInvoice, so the rule holds for a direct call
    // too.
    LockSourceDocuments(db, QStringLiteral("penztargep_blokk"), QStringLiteral("szamlaszam"), input.receipts,
                        Msg::MSG_RONTOTT_PBLOKK, Msg::MSG_KISZAMLAZOTT_PBLOKK);
    // The last column tells whether the line moves stock. The test for a found ARU2 row is needed
    // because of the LEFT JOIN: for a line without a product both coalesce calls would give 0 and
    // the line would pass as goods.
    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT k.sorszam, coalesce(k.arukod, 0), coalesce(a1.arukod, ''), coalesce(k.forras, 0), "
            "coalesce(k.mennyiseg, 0), coalesce(k2.gyariszam, ''), "
            "a2.kod IS NOT NULL AND coalesce(a2.szolgaltatas, 0) = 0 AND coalesce(a2.kesztermek, 0) = 0 "
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod "
            "LEFT JOIN aru2 a2 ON a2.kod = k.arukod WHERE k.mozgaskod = 'P' AND k.bizonylatszam = "
            "ANY(CAST(? AS varchar[])) ORDER BY k.sorszam"),
        {intArray(input.receipts)});
    // Both lists are filled from the same rows: the row numbers drive the ledger copy, the line
    // data the return of the goods.
    QList<ReturnedLine> lines;
    QList<int> rows;
    while (q.next()) {
        rows << q.value(0).toInt();
        lines << ReturnedLine{q.value(1).toInt(),    q.value(2).toString(), q.value(3).toInt(),
                              q.value(4).toDouble(), q.value(5).toString(), q.value(6).toBool()};
    }
    if (rows.isEmpty())
        return;

    // The "I" pairs repeat every column of the "P" pairs but their number, code and day.
    CopyLedgerPairs(db, rows, QStringLiteral("I"), input.today, Msg::msgPGepNyugtaVisszavet.text());

    GiveBackSourceLines(db, lines, input.serialNumbersHandled, [](int warehouse, const QString& product) {
        return Msg::MSG_NINCS_RAKKESZ_NYUGTA.arg(QString::number(warehouse), product);
    });
}

// Needs the invoice's final number, so it runs after the invoice's rows are written. A customer of
// 0 or less is stored as NULL on the receipt.
void MarkReceiptsInvoiced(DbConnection& db, const ReceiptSaveInput& input, const QString& number,
                          int customer) {
    const QString receipts = intArray(input.receipts);
    // The UPDATE skips receipts that are voided or already numbered, and the rows it returns are
    // held against the number of receipts. With three receipts of which one has a number, two rows
    // come back and the save is refused. The list must therefore hold no duplicates, which
    // ChooseReceipts ensures.
    MarkSourcesInvoiced(
        db,
        QStringLiteral(
            "UPDATE penztargep_blokk SET szamlaszam = ?, ugyfelkod = ? WHERE sorszam = "
            "ANY(CAST(? AS integer[])) AND coalesce(szamlaszam, '') = '' AND coalesce(rontott, 0) = 0 "
            "RETURNING sorszam"),
        {number, customer > 0 ? QVariant(customer) : QVariant(QMetaType(QMetaType::Int)), receipts},
        input.receipts.size(), Msg::MSG_KISZAMLAZOTT_PBLOKK);
    // Without a customer the receipt lines keep the CEL they have.
    if (customer > 0)
        db.exec(QStringLiteral("UPDATE konyv SET cel = ? WHERE mozgaskod = 'P' AND bizonylatszam = "
                               "ANY(CAST(? AS varchar[]))"),
                {customer, receipts});
}

// Hooks the three steps into the save. The lambdas hold their own copy of the input, because the
// caller's is a local that is gone by the time the save runs. The lock and marking steps are
// appended beside others, while beforeStock holds one function and is replaced.
void AttachReceiptSteps(InvoiceDocument& doc, const ReceiptSaveInput& input) {
    doc.lockSources.append([input](DbConnection& db) { return LockReceiptsOfInvoice(db, input); });
    doc.beforeStock = [input](DbConnection& db) { ReverseReceiptItems(db, input); };
    doc.afterRows.append([input](DbConnection& db, const InvoiceDocument& d, const InvoiceSaveResult& saved) {
        // The customer is the document's at the time of saving, not the one first read from the
        // receipt.
        MarkReceiptsInvoiced(db, input, saved.number, d.value("UGYFELKOD").toInt());
    });
}

} // namespace cv
