// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/DeliveryNoteEditorSource.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TKotegelesProgress.h"
#include "common/Translation.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/sources/DeliveryNoteInvoiceSave.h"
#include "invoicing/sources/SourceLoading.h"
#include "platform/MessageService.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

namespace cv {

namespace {

// Fills the invoice window from the chosen delivery notes and later hands the result to the save.
// Load runs the header, the lines and the optional merge in that order, because the line context
// is read from the form after the header has been written. Two flags carry the outcome across:
// DifferenceDeliveryNote and LinesMerged are settled while loading, and AttachToSave copies them
// with the quantities taken and the links. The item and link tables of the form are joined by the
// line number (Tetelsorszam), so a step that renumbers lines must also move the links.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

} // namespace

// The flags are reset before the try block, so a second load does not inherit the outcome of a
// merge made by the first. A std::exception from a loading step ends up in one message, and Finish
// and the focus change run after success and failure alike.
void DeliveryNoteEditorSource::Load(TSzamlaKeszitesForm& form) {
    const SourceLoadingScope loading(form);
    DifferenceDeliveryNote =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Kulonbozeti szallitolevel"), QStringLiteral("0")));
    LinesMerged = false;
    try {
        const DeliveryNoteLoad load = LoadDeliveryNotes(Choice);
        // The taken-out quantities are counted before any line is written, since loadLines books
        // the stock of each line as it goes.
        TakenOut = load.takenOut;
        SourceDocumentLoad::CountSourceQuantities(form, TakenOut);
        loadHeader(form, load);
        loadLines(form, load);
        mergeLines(form);
        if (form.m_productFees)
            form.RefreshAllFeeComponents();
    } catch (const std::exception& e) {
        // Cleared before the message opens; mergeLines sets this flag while it rewrites the lines,
        // so an error raised there could otherwise leave it standing.
        form.Loading = false;
        const QString text = LoggedUserMessageText(e);
        ShowError(MessageText::keyedText(QStringLiteral("MSG_SZALLITO_SZAMLAZAS_HIBA"),
                                         Msg::MSG_SZALLITO_SZAMLAZAS_HIBA.text() + text));
    }
    SourceDocumentLoad::Finish(form);
    form.OKBtn->setFocus();
}

// The customer comes before the supplier profile and the VAT flag, and IsWithoutVat is asked only
// after that choice. The edits are posted at the end, so loadLines finds a finished header record.
void DeliveryNoteEditorSource::loadHeader(TSzamlaKeszitesForm& form, const DeliveryNoteLoad& load) {
    SourceDocumentLoad::WriteDates(form, load.latestHandover.date(), load.firstIssued.date());
    // Department and job come from the note with the lowest serial, and are written only when the
    // choice was not made from the list.
    if (!Choice.fromList) {
        form.writeHeaderField("RESZLEGSZAM", load.department);
        form.writeHeaderField("MUNKASZAM", load.job);
    }
    // The customer as if chosen in the customer field; the note's own address wins.
    const bool active =
        company()
            .scalar(QStringLiteral("SELECT count(*) FROM ugyfel1 WHERE coalesce(torolt, 0) = 0 AND kod = ?"),
                    {load.customer})
            .toInt() > 0;
    // The count is tested first, so ChooseCustomer is not even tried for a deleted customer. If
    // either test fails, the customer code is emptied and the user is told, but the load goes on
    // with the rest of the header and the lines.
    if (active && SourceDocumentLoad::ChooseCustomer(form, load.customer)) {
        // An address row of 0 means the note names no address of its own, and the one set by
        // choosing the customer stays. Otherwise the individual address text is emptied as the
        // note's address row goes in.
        if (load.addressRow != 0) {
            form.writeHeaderField("UGYFELCIMKOD", load.addressRow);
            form.writeHeaderField("EGYEDICIM", QString());
            form.BuildCustomerBlock(load.addressRow);
        }
        form.showCustomerNameFromAddress();
    } else {
        form.writeHeaderField("UGYFELKOD", QVariant());
        form.VevoCombo->clear();
        form.VevoCombo->setToolTip(Msg::MSG_AZ_UGYFEL_INAKTIV.text());
        ShowInformation(Msg::MSG_AZ_UGYFEL_INAKTIV);
    }
    form.writeHeaderField("SZALLITOKOD", load.supplierProfile);
    form.writeHeaderField("AFANELKUL", form.IsWithoutVat());

    // The note in the upper comment: which delivery notes the invoice was made from.
    AppendSourceNote(*form.Editor1, Msg::msgSzamlaXSzallevAlapjan.text() + QLatin1Char(' ') +
                                        Choice.ChosenIdentifiers.mid(1, Choice.ChosenIdentifiers.size() - 2));
    if (form.Fejlec->isEditing())
        form.Fejlec->post();
}

// Computes all invoice lines first and only then clears the form's tables, so an error while
// pricing leaves the tables untouched. Each line is then written as an item row, as a link row,
// and as a stock booking.
void DeliveryNoteEditorSource::loadLines(TSzamlaKeszitesForm& form, const DeliveryNoteLoad& load) {
    DeliveryNoteLineContext ctx;
    ctx.currency = form.CurrencyCode;
    ctx.documentRate = form.DocumentRate;
    ctx.vatRate = form.VatRate;
    ctx.withoutVat = form.IsWithoutVat();
    ctx.language = form.Fejlec->fieldByName(QStringLiteral("NYELV")).asInteger();
    ctx.issued = QDate::currentDate();
    ctx.lineDiscountDefault = form.LineDiscountDefault;
    ctx.priceLevel = form.CustomerPriceLevel;
    ctx.priceLevel2 = form.CustomerPriceLevel2;
    // The rate change of 2012: asked once, before the lines.
    const QDate performance = form.Fejlec->fieldByName(QStringLiteral("TELJESITES")).asDate();
    // Both answers must be in the context before DeliveryNoteInvoiceLines runs, because they
    // change the unit price and the VAT code there. Without the question they keep the defaults of
    // the context.
    if (NeedsVatChangeQuestion(load, performance, ctx.withoutVat)) {
        form.AfaValtasForm->SetDeliveryNoteMode(true);
        form.AfaValtasForm->Run();
        ctx.keepNetAt27 = form.AfaValtasForm->KeepNet;
        ctx.keepGrossAt27 = form.AfaValtasForm->KeepGross;
    }
    const QList<DeliveryNoteInvoiceLine> lines = DeliveryNoteInvoiceLines(load, ctx);

    MemDataSet& items = *form.Tetelek;
    MemDataSet& links = *form.memBizKapcs;
    SourceDocumentLoad::ClearLines(form);
    if (!links.isActive())
        links.open();
    // Links of an earlier load would point to line numbers that now belong to other goods, so the
    // table starts empty. It must be open before it can be emptied.
    links.emptyTable();
    const QVariant number = form.Fejlec->fieldValue(QStringLiteral("SZAMLASZAM"));
    // The progress of the notes' lines while they are taken over.
    TKotegelesProgress progress(&form);
    progress.SetStatus(GetComponentFormTextOr(QStringLiteral("msgBizFeldolgFolyamatban"), &form,
                                              QStringLiteral("Bizonylatok feldolgozása folyamatban.")));
    progress.SetMax(int(lines.size()));
    progress.SetPosition(0);
    progress.show();
    for (const DeliveryNoteInvoiceLine& item : lines) {
        progress.stepIt();
        const InvoiceLine& l = item.line;
        items.append();
        WriteInvoiceLine(items, l);
        auto set = [&items](const char* field, const QVariant& value) {
            items.fieldByName(QLatin1String(field)).setValue(value);
        };
        set("Valutaertek", l.Brutto);
        set("KonyvSorszam", item.konyvRow);
        set("BIZTETELAZON", QString::number(item.konyvRow));
        set("InduloEgysegar", l.EgysegAr);
        set("EredetiEgysegar", item.originalUnitPrice);
        // Only a line priced from a price level carries an index of 0 or more. findData gives -1
        // for a level the combo does not list, and qMax turns that into 0, the first entry.
        if (item.priceLevelIndex >= 0)
            set("HasznalandoAr", qMax(0, form.HasznalandoArCombo->findData(item.priceLevelIndex)));
        items.post();

        // The source side holds the ledger row of the note, the destination side only the line
        // number within the invoice, because the invoice has no ledger rows yet.
        // QueueDeliveryNoteLinks swaps the line number for the real row at the save.
        links.append();
        links.fieldByName(QStringLiteral("S_BIZONYLATSZAM")).setValue(item.noteId);
        links.fieldByName(QStringLiteral("D_BIZONYLATSZAM")).setValue(number);
        links.fieldByName(QStringLiteral("S_SORSZAM")).setValue(item.konyvRow);
        links.fieldByName(QStringLiteral("D_SORSZAM")).setValue(l.Tetelsorszam);
        links.fieldByName(QStringLiteral("S_MOZGASKOD")).setValue(QStringLiteral("Z"));
        links.fieldByName(QStringLiteral("D_MOZGASKOD")).setValue(QStringLiteral("S"));
        links.fieldByName(QStringLiteral("HELYESBITETT")).setValue(false);
        links.fieldByName(QStringLiteral("STORNOZOTT")).setValue(false);
        links.fieldByName(QStringLiteral("D_SorszamModositva")).setValue(true);
        links.post();

        SourceDocumentLoad::BookLineStock(form, l);
    }
    form.Clearing = false;
}

// "Nem" leaves the lines alone, "Igen" merges without asking, and any other value asks the user
// first. Leaving early keeps both flags as Load set them, so the difference note is still made if
// the setting wants it.
void DeliveryNoteEditorSource::mergeLines(TSzamlaKeszitesForm& form) {
    const QString mode = ReadCompanySetting(QStringLiteral("Gongyoles szallitolevel"), QStringLiteral("Nem"));
    if (mode == QStringLiteral("Nem"))
        return;
    // Price, discount, VAT code, serial number and warehouse are keys next to the product, so
    // lines that differ in any of these stay separate.
    const QStringList keys = {QStringLiteral("VTSZ"),     QStringLiteral("GYARISZAM"),
                              QStringLiteral("EGYSEGAR"), QStringLiteral("ARUKOD"),
                              QStringLiteral("AFAKOD"),   QStringLiteral("ENGEDMENYSZAZALEK"),
                              QStringLiteral("RAKTAR")};
    const QStringList values = {QStringLiteral("NETTO"), QStringLiteral("MENNYISEG"),
                                QStringLiteral("VALUTAERTEK")};
    MemDataSet& items = *form.Tetelek;
    // The call with false only finds out whether there is something to merge, so that no question
    // is asked for nothing. The merge itself is the later call with true, once the user has
    // agreed.
    if (!MergeIdenticalItemLines(items, keys, values, form, false))
        return;
    if (mode != QStringLiteral("Igen") &&
        AskQuestion(DifferenceDeliveryNote ? Msg::MSG_AZONOS_TETEL_GONGYOLES1
                                           : Msg::MSG_AZONOS_TETEL_GONGYOLES) != mrYes)
        return;
    // Merged without a question, the difference delivery note the lines would have made is not made:
    // the user is told so.
    if (mode == QStringLiteral("Igen") && DifferenceDeliveryNote)
        ShowWarning(Msg::MSG_GONGYOLES_NINCS_KULONBOZETI);
    // These two belong together: after a merge the quantities can no longer be assigned to single
    // note lines, so no difference note can be worked out and the save treats every chosen note as
    // invoiced. The flag is cleared only after the question and the warning, which both depend on
    // it.
    DifferenceDeliveryNote = false;
    LinesMerged = true;
    MergeIdenticalItemLines(items, keys, values, form, true);
    // The lines are numbered again from 1; their links follow them.
    QHash<int, int> renumbered;
    const LineEntryContext ctx = form.lineContext();
    const int weightDecimals = Session().WeightDecimals;
    form.Loading = true;
    int position = 0;
    for (items.first(); !items.eof(); items.next()) {
        items.edit();
        InvoiceLine l = ReadInvoiceLine(items);
        // The old number is the key, so it must be stored before the next statement overwrites it.
        renumbered.insert(l.Tetelsorszam, ++position);
        l.Tetelsorszam = position;
        // DeliveryNoteInvoiceLines put the serial of the note here; a merged line may stem from
        // several notes, so it is emptied.
        l.OrderItemID = QVariant();
        InvoiceLineMath::QuantityLeft(l, ctx);
        InvoiceLineMath::RecalculateItemLine(l, ctx, form.m_lookups);
        // Weight follows the merged quantity: 3 pieces of 1.25 give 3.75 before rounding to the
        // session's weight decimals.
        l.NettoSuly = RoundOnServer(weightDecimals, l.Mennyiseg * l.EgysegSuly);
        WriteInvoiceLine(items, l);
        items.fieldByName(QStringLiteral("Valutaertek")).setValue(l.Brutto);
        items.post();
    }
    // The links still carry the old line numbers at this point. Without this step the save would
    // tie note lines to the wrong invoice lines or drop them.
    form.FollowRenumberedLines(renumbered);
}

// Takes a snapshot of the editor. The steps keep their own copy of the input, so changes made in
// the window after this call do not reach the save.
void DeliveryNoteEditorSource::AttachToSave(const TSzamlaKeszitesForm& form, InvoiceDocument& doc) const {
    DeliveryNoteSaveInput input;
    input.choice = Choice;
    input.differenceNote = DifferenceDeliveryNote;
    input.linesMerged = LinesMerged;
    input.serialNumbersHandled = doc.settings.serialNumbersHandled;
    input.today = doc.today;
    const MemDataSet& items = *form.Tetelek;
    const Field& row = items.fieldByName(QStringLiteral("KonyvSorszam"));
    const Field& quantity = items.fieldByName(QStringLiteral("Mennyiseg"));
    // Adds up per note line, since a line may appear on the invoice more than once: two items with
    // ledger row 501 and quantities 2 and 3 give 5. Items without a ledger row have no note behind
    // them and are skipped.
    for (int r = 0; r < items.recordCount(); ++r)
        if (const int konyv = items.valueAt(r, row).toInt(); konyv > 0)
            input.taken[konyv] += items.valueAt(r, quantity).toDouble();
    const MemDataSet& links = *form.memBizKapcs;
    if (links.isActive()) {
        const Field& source = links.fieldByName(QStringLiteral("S_SORSZAM"));
        const Field& line = links.fieldByName(QStringLiteral("D_SORSZAM"));
        for (int r = 0; r < links.recordCount(); ++r)
            input.links << DeliveryNoteSaveInput::Link{links.valueAt(r, source).toInt(),
                                                       links.valueAt(r, line).toInt()};
    }
    AttachDeliveryNoteSteps(doc, input);
}

} // namespace cv
