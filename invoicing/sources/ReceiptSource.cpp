// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/ReceiptSource.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/SaveParams.h"
#include "invoicing/sources/SourceLoading.h"
#include "platform/MessageService.h"

#include <QSqlQuery>
#include <algorithm>

namespace cv {

namespace {

DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// Drops the outer parentheses for use in running text: ('12', '15') becomes '12', '15'.
QString ReceiptChoice::listText() const {
    return ChosenReceipts.mid(1, ChosenReceipts.size() - 2);
}

// Checks the receipts and builds the choice, or throws EReceiptRefused. Nothing is locked here, so
// the save checks the same conditions again under its lock.
ReceiptChoice ChooseReceipts(const QList<int>& receiptNumbers) {
    QList<int> wanted = receiptNumbers;
    // Sorted and without duplicates, because the count of rows found is compared with this list
    // below. For 15, 12, 12 the query finds two rows; against the raw list of three the choice
    // would be refused.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    ReceiptChoice choice;
    QSqlQuery q = company().exec(
        QStringLiteral(
            "SELECT sorszam, coalesce(ugyfelkod, 0), coalesce(rontott, 0), coalesce(szamlaszam, '') "
            "FROM penztargep_blokk WHERE sorszam = ANY(CAST(? AS integer[])) ORDER BY sorszam"),
        {invoicesave::intArray(wanted)});
    bool voided = false, invoiced = false;
    while (q.next()) {
        // The customer is taken from the receipt with the lowest number, in line with the header
        // that LoadReceipts reads.
        if (choice.numbers.isEmpty())
            choice.customer = q.value(1).toInt();
        choice.numbers << q.value(0).toInt();
        voided = voided || q.value(2).toInt() != 0;
        invoiced = invoiced || !q.value(3).toString().trimmed().isEmpty();
    }
    // An empty list and a number that finds no row are refused with the same message as a voided
    // receipt. This test comes first, so a list with both a voided and an invoiced receipt gives
    // the voided message.
    if (wanted.isEmpty() || voided || choice.numbers.size() != wanted.size())
        throw EReceiptRefused(Msg::MSG_RONTOTT_PBLOKKOT_SZAMLAZNI);
    if (invoiced)
        throw EReceiptRefused(Msg::MSG_KISZAMLAZOTT_PBLOKK);
    QStringList quoted;
    for (int n : choice.numbers)
        quoted << QStringLiteral("'%1'").arg(n);
    choice.ChosenReceipts = QLatin1Char('(') + quoted.join(QStringLiteral(", ")) + QLatin1Char(')');
    return choice;
}

// Returns the shown window, or nullptr when the receipts are refused or no window could be had.
// The choice is checked first, so a refusal opens no window and leaves the callback uncalled.
TSzamlaKeszitesForm* InvoiceFromReceipts(const QList<int>& receiptNumbers, std::function<void()> closed) {
    ReceiptChoice choice;
    try {
        choice = ChooseReceipts(receiptNumbers);
    } catch (const EReceiptRefused& e) {
        ShowWarning(e.messageText());
        return nullptr;
    }
    TSzamlaKeszitesForm* editor = NewSourceInvoiceWindow(std::move(closed));
    if (!editor)
        return nullptr;
    // Receipt amounts are taken as base currency, hence both rates of 1. These and the source must
    // be set before show(), because the load that runs on showing copies them into the line
    // context.
    editor->CurrencyCode = Session().BaseCurrencyCode;
    editor->DocumentRate = 1;
    editor->VatRate = 1;
    editor->SetReceiptSource(choice);
    editor->show();
    return editor;
}

// Reads all that the editor needs in two statements: the header of the lowest-numbered receipt and
// the lines of all chosen ones.
ReceiptLoad LoadReceipts(const ReceiptChoice& choice) {
    ReceiptLoad load;
    load.choice = choice;
    DbConnection& db = company();
    const QString numbers = invoicesave::intArray(choice.numbers);
    QSqlQuery h =
        db.exec(QStringLiteral("SELECT coalesce(ugyfelkod, 0), datum, fizetesimod, netto, brutto, "
                               "knetto, reszlegszam, munkaszam FROM penztargep_blokk "
                               "WHERE sorszam = ANY(CAST(? AS integer[])) ORDER BY sorszam LIMIT 1"),
                {numbers});
    // When no receipt is found, the header fields keep their defaults.
    if (h.next()) {
        load.customer = h.value(0).toInt();
        load.issued = h.value(1).toDateTime();
        load.paymentMode = h.value(2).toInt();
        load.net = h.value(3).toDouble();
        load.gross = h.value(4).toDouble();
        // Kept as a variant, like the department, the job and the line decimals, so that a NULL
        // stays distinct from 0. The editor changes its decimals only for a value that is present.
        load.netDecimals = h.value(5);
        load.department = h.value(6);
        load.job = h.value(7);
    }
    // Every "P" line of every receipt with its texts and product, in one statement.
    QSqlQuery r = db.exec(
        QStringLiteral(
            "SELECT k.sorszam, b.sorszam, coalesce(k2.rejtett, 0), coalesce(k.arukod, 0), coalesce(k.forras, "
            "0), "
            "coalesce(k.mennyiseg, 0), k.mee, k.afakod, coalesce(k.egysegar, 0), k.kmennyiseg, k.kegysegar, "
            "k2.megjegyzes, k2.hosszumegjegyzes, k2.arumegnevezes, k2.gyariszam, k2.vtsz, a1.arukod, "
            "coalesce(a2.szolgaltatas, 0), coalesce(a2.suly, 0) "
            "FROM penztargep_blokk b JOIN konyv k ON k.bizonylatszam = CAST(b.sorszam AS varchar) AND "
            "k.mozgaskod = 'P' JOIN konyv2 k2 ON k2.sorszam = k.sorszam "
            "LEFT JOIN aru1 a1 ON a1.kod = k.arukod LEFT JOIN aru2 a2 ON a2.kod = k.arukod "
            "WHERE b.sorszam = ANY(CAST(? AS integer[])) ORDER BY k.sorszam"),
        {numbers});
    while (r.next()) {
        ReceiptRow row;
        row.row = r.value(0).toInt();
        row.receipt = r.value(1).toInt();
        row.hidden = r.value(2).toInt() != 0;
        row.product = r.value(3).toInt();
        row.warehouse = r.value(4).toInt();
        row.quantity = r.value(5).toDouble();
        row.unit = r.value(6).toString();
        row.vatCode = r.value(7).toString().trimmed();
        row.unitPrice = r.value(8).toDouble();
        row.quantityDecimals = r.value(9);
        row.unitPriceDecimals = r.value(10);
        row.remark = r.value(11).toString();
        row.longRemark = r.value(12).toString();
        row.name = r.value(13).toString();
        row.serialNumber = r.value(14).toString();
        row.customsCode = r.value(15).toString();
        row.productCode = r.value(16).toString();
        row.service = r.value(17).toInt() != 0;
        row.weight = r.value(18).toDouble();
        // Summed over all rows, hidden ones included, since hidden components took stock too. Rows
        // of 2 and 3 pieces of one product from the same warehouse give 5.
        load.takenOut[{row.warehouse, row.product}] += row.quantity;
        load.rows << row;
    }
    return load;
}

// Builds the invoice lines without touching the form; all that depends on the window comes in
// through ctx. Hidden rows give no line.
QList<InvoiceLine> ReceiptInvoiceLines(const ReceiptLoad& load, const ReceiptLineContext& ctx) {
    const LineLookups lookups = LineLookups::Cached();
    LineEntryContext lineCtx;
    lineCtx.documentRate = ctx.documentRate;
    QList<InvoiceLine> out;
    for (const ReceiptRow& r : load.rows) {
        if (r.hidden)
            continue;
        InvoiceLine l;
        FillLineFromSourceRow(l, r, {ctx.currency, ctx.documentRate, ctx.vatRate});
        // Without a customer the line keeps the discount it already has. The discount has to be in
        // place before the recalculation at the end of the loop.
        if (ctx.hasCustomer)
            l.EngedmenySzazalek = ctx.lineDiscountDefault;
        // The price charged on the receipt is carried over, not looked up afresh from the product.
        l.EgysegAr = r.unitPrice;
        PriceSourceLine(l, r.vatCode, false, lookups);
        // The long remark wins, and the short one stands in only when the long one is empty.
        l.HosszuMegjegyzes = r.longRemark.isEmpty() ? r.remark : r.longRemark;
        // Ties the line to the receipt it came from by the receipt's number, not by the ledger
        // row's.
        l.OrderItemID = r.receipt;
        // Numbered by the lines already made, so hidden rows leave no gap: visible, hidden,
        // visible gives 1 and 2.
        l.Tetelsorszam = int(out.size()) + 1;
        // Comes last because the amounts follow from the quantity, price, VAT code and discount
        // set above.
        InvoiceLineMath::RecalculateItemLine(l, lineCtx, lookups);
        out << l;
    }
    return out;
}

} // namespace cv
