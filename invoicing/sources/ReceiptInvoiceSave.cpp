// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/ReceiptInvoiceSave.h"

#include "common/Messages.h"
#include "common/SerialNumbers.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/SourceReversal.h"
#include "platform/DbConnection.h"

#include <QSqlQuery>

namespace cv {

using namespace invoicesave;

namespace {

[[noreturn]] void refuse(const MessageText& message) {
    throw EInvoiceSaveRefused(EInvoiceSaveRefused::SourceChanged, message);
}

struct ReceiptLine {
    int row = 0;
    int product = 0;
    QString productCode;
    int warehouse = 0;
    double quantity = 0;
    QString serialNumber;
    bool movesStock = false;
};

} // namespace

void ReverseReceiptItems(DbConnection& db, const ReceiptSaveInput& input) {
    const QString receipts = intArray(input.receipts);
    // The receipts stay as they are until the commit; one invoiced or voided meanwhile ends the save.
    QSqlQuery locked = db.exec(
        QStringLiteral("SELECT coalesce(rontott, 0), coalesce(szamlaszam, '') FROM penztargep_blokk WHERE "
                       "sorszam = ANY(CAST(? AS integer[])) ORDER BY sorszam FOR UPDATE"),
        {receipts});
    int found = 0;
    while (locked.next()) {
        ++found;
        if (locked.value(0).toInt() != 0)
            refuse(Msg::MSG_RONTOTT_PBLOKK);
        if (!locked.value(1).toString().trimmed().isEmpty())
            refuse(Msg::MSG_KISZAMLAZOTT_PBLOKK);
    }
    if (found != input.receipts.size())
        refuse(Msg::MSG_RONTOTT_PBLOKK);

    QSqlQuery q = db.exec(
        QStringLiteral(
            "SELECT k.sorszam, coalesce(k.arukod, 0), coalesce(a1.arukod, ''), coalesce(k.forras, 0), "
            "coalesce(k.mennyiseg, 0), coalesce(k2.gyariszam, ''), "
            "a2.kod IS NOT NULL AND coalesce(a2.szolgaltatas, 0) = 0 AND coalesce(a2.kesztermek, 0) = 0 "
            "FROM konyv k JOIN konyv2 k2 ON k2.sorszam = k.sorszam LEFT JOIN aru1 a1 ON a1.kod = k.arukod "
            "LEFT JOIN aru2 a2 ON a2.kod = k.arukod WHERE k.mozgaskod = 'P' AND k.bizonylatszam = "
            "ANY(CAST(? AS varchar[])) ORDER BY k.sorszam"),
        {intArray(input.receipts)});
    QList<ReceiptLine> lines;
    QList<int> rows;
    while (q.next()) {
        lines << ReceiptLine{q.value(0).toInt(), q.value(1).toInt(),    q.value(2).toString(),
                             q.value(3).toInt(), q.value(4).toDouble(), q.value(5).toString(),
                             q.value(6).toBool()};
        rows << lines.last().row;
    }
    if (rows.isEmpty())
        return;

    // The "I" pairs repeat every column of the "P" pairs but their number, code and day.
    CopyLedgerPairs(db, rows, QStringLiteral("I"), input.today, Msg::msgPGepNyugtaVisszavet.text());

    std::map<std::pair<int, int>, double> back;
    QHash<int, QString> codes;
    for (const ReceiptLine& l : lines)
        if (l.quantity != 0 && l.product != 0 && l.movesStock) {
            back[{l.warehouse, l.product}] += l.quantity;
            codes.insert(l.product, l.productCode);
        }
    ReturnStockToWarehouses(db, back, [&codes](int warehouse, int product) {
        refuse(Msg::MSG_NINCS_RAKKESZ_NYUGTA.arg(QString::number(warehouse), codes.value(product)));
    });
    if (input.serialNumbersHandled)
        for (const ReceiptLine& l : lines)
            if (!l.serialNumber.isEmpty() && l.quantity != 0 && l.product != 0)
                PostSerialNumberQuantity(l.product, l.warehouse, l.serialNumber, l.quantity, false);
}

void MarkReceiptsInvoiced(DbConnection& db, const ReceiptSaveInput& input, const QString& number,
                          int customer) {
    const QString receipts = intArray(input.receipts);
    QSqlQuery marked = db.exec(
        QStringLiteral(
            "UPDATE penztargep_blokk SET szamlaszam = ?, ugyfelkod = ? WHERE sorszam = "
            "ANY(CAST(? AS integer[])) AND coalesce(szamlaszam, '') = '' AND coalesce(rontott, 0) = 0 "
            "RETURNING sorszam"),
        {number, customer > 0 ? QVariant(customer) : QVariant(QMetaType(QMetaType::Int)), receipts});
    int count = 0;
    while (marked.next())
        ++count;
    if (count != input.receipts.size())
        refuse(Msg::MSG_KISZAMLAZOTT_PBLOKK);
    if (customer > 0)
        db.exec(QStringLiteral("UPDATE konyv SET cel = ? WHERE mozgaskod = 'P' AND bizonylatszam = "
                               "ANY(CAST(? AS varchar[]))"),
                {customer, receipts});
}

void AttachReceiptSteps(InvoiceDocument& doc, const ReceiptSaveInput& input) {
    doc.beforeStock = [input](DbConnection& db) { ReverseReceiptItems(db, input); };
    doc.afterRows.append([input](DbConnection& db, const InvoiceDocument& d, const InvoiceSaveResult& saved) {
        MarkReceiptsInvoiced(db, input, saved.number, d.value("UGYFELKOD").toInt());
    });
}

} // namespace cv
