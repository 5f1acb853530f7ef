// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/save/OutgoingInvoiceSave.h"

#include "common/DataModule.h"
#include "common/DocumentChecks.h"
#include "common/Messages.h"
#include "core/datamodule/KerekitRounding.h"
#include "invoicing/advances/AdvanceDeduction.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/save/OutgoingInvoiceSaveRun.h"
#include "invoicing/save/SaveParams.h"
#include "platform/DbBatch.h"

#include <QHash>
#include <QSet>

namespace cv {

namespace {

// Checks an outgoing invoice, fills its header totals, stores it and turns a failed save into a
// message. The check returns a refusal while the save throws one, and both share the test of the
// buyer's block. NETTO and BRUTTO have to be in the header before an advance is checked and before
// the save, since both read them there. The storing is left to OutgoingInvoiceSaveRun, which is
// started again when it reports that the stock changed meanwhile.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

using namespace invoicesave;

// An issued invoice with a customer and no buyer's block (an incoming invoice's block is its
// supplier's, which it does not print).
std::optional<MessageText> buyerBlockRefusal(const InvoiceDocument& doc) {
    if (doc.kind.IsIncomingInvoice())
        return std::nullopt;
    return RefuseEmptyBuyerBlock(doc.value("UGYFELKOD").toInt(), doc.value("EGYEDICIM").toString());
}

} // namespace

// Returns the first refusal found, or nullopt when none applies. The tests on the document come
// before the batch that asks about the customer and the warehouses, so a document without lines is
// refused before that round trip.
std::optional<EInvoiceSaveRefused> OutgoingInvoiceSave::CheckBeforeSave(const InvoiceDocument& doc) {
    using R = EInvoiceSaveRefused;
    DbConnection& db = company();
    const int customer = doc.value("UGYFELKOD").toInt();
    // Batch mode goes on without a customer, and its customer query is left out below as well.
    if (!doc.kind.IsBatchMode() && customer <= 0)
        return R(R::NoCustomer, Msg::MSG_NEM_ADOTT_MEG_VEVOT);
    if (std::optional<MessageText> refused = buyerBlockRefusal(doc))
        return R(R::NoBuyerBlock, *refused);
    if (doc.lines.isEmpty())
        return R(R::NoLines, Msg::MSG_NINCS_TETEL);
    if (std::optional<MessageText> refused = InvoiceDocumentRefusal(doc))
        return R(R::BadValue, *refused);
    // One zero total is enough to refuse an advance.
    if (doc.kind.IsAdvanceInvoice() &&
        (doc.value("NETTO").toDouble() == 0 || doc.value("BRUTTO").toDouble() == 0))
        return R(R::AdvanceTotalZero, Msg::msgElolegSzamlaOsszegNulla);
    if (std::optional<MessageText> refused =
            AdvanceChecks::CheckLines(doc.lines, doc.kind.Corrective, doc.value("HELYESBITOSZAM").toString()))
        return R(R::AdvanceRefused, *refused);
    // The customer and the warehouses of the lines in one round trip.
    QSet<int> used;
    // Collected in a set, so a warehouse used on several lines is asked for once; a Raktar of 0 or
    // less is left out.
    for (const InvoiceLine& l : doc.lines)
        if (l.Raktar > 0)
            used.insert(l.Raktar);
    DbBatch batch(db);
    // -1 stands for a statement that was not queued; the results below are read behind a test for
    // it.
    const int customerRow =
        doc.kind.IsBatchMode()
            ? -1
            : batch.add(QStringLiteral("SELECT coalesce(torolt, 0) FROM ugyfel1 WHERE kod = ?"), {customer});
    const int warehouseRows =
        used.isEmpty()
            ? -1
            : batch.add(
                  QStringLiteral(
                      "SELECT kod, coalesce(aktiv, 0) FROM raktar WHERE kod = ANY(CAST(? AS integer[]))"),
                  {intArray(QList<int>(used.cbegin(), used.cend()))});
    try {
        batch.run();
    } catch (const EDbBatchError& e) {
        // A customer that cannot be read counts as gone.
        if (e.statement() == customerRow)
            return R(R::CustomerDeleted, Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZAMLA);
        throw;
    }
    // No row and a nonzero torolt both mean deleted; a null torolt counts as 0 and passes.
    if (customerRow >= 0) {
        QSqlQuery c = batch.result(customerRow);
        if (!c.next() || c.value(0).toInt() != 0)
            return R(R::CustomerDeleted, Msg::MSG_UGYFELET_KITOROLTEK_FUNKCIO_SZAMLA);
    }
    // Maps the warehouses found to their aktiv value, with null read as 0. In the loop below a
    // nonzero value refuses the line.
    QHash<int, int> active;
    if (warehouseRows >= 0) {
        QSqlQuery q = batch.result(warehouseRows);
        while (q.next())
            active.insert(q.value(0).toInt(), q.value(1).toInt());
    }
    for (const InvoiceLine& l : doc.lines) {
        if (l.Raktar <= 0)
            continue;
        const auto it = active.constFind(l.Raktar);
        // A warehouse missing from the answer refuses a line with a product code; a line without
        // one passes.
        if (it == active.constEnd() && l.Arukod > 0)
            return R(R::WarehouseDeleted, Msg::MSG_FUNKCIO_TOROLT_RAKTAR_SZAMLA);
        if (it != active.constEnd() && it.value() != 0)
            return R(R::WarehouseInactive, Msg::MSG_RAKTAR_INAKTIV);
    }
    // The prefix counts towards the length: a manual number of 10 characters is tested as 12.
    const QString number = doc.kind.IsManualInvoice() ? QStringLiteral("F_") + doc.manualNumber
                                                      : doc.value("SZAMLASZAM").toString();
    if (number.size() > kInvoiceNumberLength)
        return R(R::NumberTooLong, Msg::MSG_SZAMLASZAM_TUL_HOSSZU.arg(number, kInvoiceNumberLength));
    return std::nullopt;
}

void OutgoingInvoiceSave::PrepareHeaderTotals(InvoiceDocument& doc) {
    TotalsContext ctx;
    ctx.incoming = doc.kind.IsIncomingInvoice();
    ctx.advance = doc.kind.IsAdvanceInvoice();
    ctx.corrective = doc.kind.Corrective;
    ctx.baseCurrency = doc.baseCurrency;
    ctx.documentRate = doc.documentRate;
    InvoiceTotals totals;
    totals.Sum(doc.lines, -1, true, ctx);
    const InvoiceDecimals& dec = doc.decimals;
    // Rounded as the server's Kerekit rounds, without asking it.
    doc.header.insert(QStringLiteral("NETTO"), RoundLikeKerekit(dec.baseNet, totals.BaseNet));
    // Base amounts use the base decimals, currency amounts the document's. Net, VAT and gross are
    // rounded one by one, so the rounded net and VAT need not add up to the rounded gross.
    doc.header.insert(QStringLiteral("AFA"), RoundLikeKerekit(dec.baseVat, totals.BaseVat));
    doc.header.insert(QStringLiteral("BRUTTO"), RoundLikeKerekit(dec.baseGross, totals.BaseGross));
    doc.header.insert(QStringLiteral("VALUTANETTO"), RoundLikeKerekit(dec.net, totals.TotalNet));
    doc.header.insert(QStringLiteral("VALUTAAFA"), RoundLikeKerekit(dec.vat, totals.TotalVat));
    doc.header.insert(QStringLiteral("VALUTABRUTTO"), RoundLikeKerekit(dec.gross, totals.TotalGross));
}

InvoiceSaveResult OutgoingInvoiceSave::Save(const InvoiceDocument& doc) {
    // Whatever led here (a choice that stopped half way, a source, a batch): an invoice is not
    // stored without its buyer.
    if (std::optional<MessageText> refused = buyerBlockRefusal(doc))
        throw EInvoiceSaveRefused(EInvoiceSaveRefused::NoBuyerBlock, *refused);
    // Rolled back when something changed while the save waited for its locks: the save again, the
    // stock taken under the locks first, tells what changed or saves the invoice as the products
    // then stand, a few times at most.
    for (int attempt = 0;; ++attempt) {
        // There are up to three runs, attempts 0, 1 and 2, each with a new run object; the flag is
        // true for the first alone. Exceptions other than StockChangedMeanwhile leave the loop at
        // once.
        try {
            return OutgoingInvoiceSaveRun(doc, attempt == 0).run();
        } catch (const StockChangedMeanwhile&) {
            if (attempt == 2)
                throw EInvoiceSaveRefused(EInvoiceSaveRefused::ProductChanged,
                                          Msg::MSG_FUNKCIO_ARU_TOROLT_SZAMLA);
        }
    }
}

// Returns nullopt for an error it has no wording for, leaving that one to the caller.
std::optional<MessageText> InvoiceSaveFailureMessage(const std::exception& error) {
    const QString restart = QStringLiteral("\r\n") + Msg::MSG_FUNKCIO_UJRA_SZAMLA.text();
    if (const auto* refused = dynamic_cast<const EInvoiceSaveRefused*>(&error)) {
        if (!refused->withRestartHint())
            return refused->messageText();
        // The key stays that of the refusal; the text alone is extended with the restart hint.
        return MessageText::keyedText(refused->messageText().key(), refused->message() + restart);
    }
    // Deadlocks and serialization failures come from a conflict with another transaction, which a
    // repeat may get past, so they carry the hint too. Other database errors fall through to
    // nullopt.
    if (const auto* db = dynamic_cast<const EDbError*>(&error);
        db && (db->isDeadlock() || db->isSerializationFailure()))
        return MessageText::keyedText(QStringLiteral("MSG_DEADLOCK2"), Msg::MSG_DEADLOCK2.text() + restart);
    return std::nullopt;
}

} // namespace cv
