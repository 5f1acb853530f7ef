// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/sources/ReceiptEditorSource.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/save/InvoiceDocument.h"
#include "invoicing/sources/ReceiptInvoiceSave.h"
#include "invoicing/sources/SourceLoading.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace cv {

// Fills the new invoice from the receipts in Choice. The header goes first because loadLines reads
// what it leaves in the form: the customer code, the currency, the rates and LineDiscountDefault.
// The loading scope object lives until this method returns, so it spans every step below.
void ReceiptEditorSource::Load(TSzamlaKeszitesForm& form) {
    const SourceLoadingScope loading(form);
    const ReceiptLoad load = LoadReceipts(Choice);
    // Kept in the member, and counted into the working stock before loadLines books the first
    // line, so that the booking already finds the receipts' own quantities there.
    TakenOut = load.takenOut;
    SourceDocumentLoad::CountSourceQuantities(form, TakenOut);
    loadHeader(form, load);
    loadLines(form, load);
    // These work over the form's lines, so they can run only after loadLines has posted them.
    form.UpdateAllVatExemptionRemarks();
    if (form.m_productFees)
        form.RefreshAllFeeComponents();
    SourceDocumentLoad::Finish(form);
    if (form.VevoCombo->isEnabled())
        form.VevoCombo->setFocus();
}

void ReceiptEditorSource::loadHeader(TSzamlaKeszitesForm& form, const ReceiptLoad& load) {
    SessionState& s = Session();
    // A receipt without stored net decimals leaves the session's current setting in force.
    if (load.netDecimals.isValid() && !load.netDecimals.isNull())
        s.NetDecimals = load.netDecimals.toInt();
    SourceDocumentLoad::WriteDates(form, QDate(), load.issued.date());
    if (form.HasznalandoArCombo->count() > 0)
        form.HasznalandoArCombo->setCurrentIndex(0);
    form.writeHeaderField("FIZETESIMOD", load.paymentMode);
    form.selectPaymentMode(load.paymentMode);
    form.UpdateCashRoundingFlag();
    form.writeHeaderField("NETTO", load.net);
    form.writeHeaderField("BRUTTO", load.gross);
    form.writeHeaderField("ENGEDMENYAR", 0);
    form.writeHeaderField("ENGEDMENYSZAZALEK", 0);
    form.writeHeaderField("AFANELKUL", false);
    form.writeHeaderField("RESZLEGSZAM", load.department);
    form.writeHeaderField("MUNKASZAM", load.job);

    // The receipt's customer as if chosen in the customer field; its payment mode stays the receipt's.
    form.LineDiscountDefault = 0;
    // The zero discounts above are written before the customer is chosen, so that whatever the
    // choice brings in is not wiped afterwards. LineDiscountDefault as it stands after this call
    // is what loadLines hands to the lines.
    SourceDocumentLoad::ChooseCustomer(form, load.customer);
    form.FizmodComboChange(form.FizmodCombo);

    // The upper comment names the receipts the invoice was made from.
    AppendSourceNote(*form.Editor1,
                     Msg::msgSzamlaPGepNyugtabolX.text() + QLatin1Char(' ') + Choice.listText());
    if (form.Fejlec->isEditing())
        form.Fejlec->post();
}

// Turns the loaded rows into invoice lines, posts them one by one and books the stock of each.
void ReceiptEditorSource::loadLines(TSzamlaKeszitesForm& form, const ReceiptLoad& load) {
    SessionState& s = Session();
    // The decimals of the lines are the receipt lines' own (the last line's stand).
    for (const ReceiptRow& r : load.rows) {
        // Hidden rows have no say in the decimals. Visible rows overwrite one another in row order
        // and nulls are passed over, so quantity decimals of 0, 3 and null end as 3.
        if (r.hidden)
            continue;
        if (!r.quantityDecimals.isNull())
            s.QuantityDecimals = r.quantityDecimals.toInt();
        if (!r.unitPriceDecimals.isNull())
            s.UnitPriceDecimals = r.unitPriceDecimals.toInt();
    }
    ReceiptLineContext ctx;
    ctx.currency = form.CurrencyCode;
    ctx.documentRate = form.DocumentRate;
    ctx.vatRate = form.VatRate;
    ctx.hasCustomer = form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger() > 0;
    ctx.lineDiscountDefault = form.LineDiscountDefault;
    const QList<InvoiceLine> lines = ReceiptInvoiceLines(load, ctx);

    MemDataSet& items = *form.Tetelek;
    SourceDocumentLoad::ClearLines(form);
    for (const InvoiceLine& l : lines) {
        items.append();
        WriteInvoiceLine(items, l);
        // Set after WriteInvoiceLine and before the post, so these two values go into the row
        // together with the rest of the line.
        items.fieldByName(QStringLiteral("Valutaertek")).setValue(l.Brutto);
        items.fieldByName(QStringLiteral("InduloEgysegar")).setValue(l.EgysegAr);
        items.post();
        SourceDocumentLoad::BookLineStock(form, l);
    }
    form.Clearing = false;
    // The header stores the decimals as the loop above left them, or the session's earlier ones
    // when no visible row had any.
    form.writeHeaderField("KEGYSEGAR", s.UnitPriceDecimals);
    form.writeHeaderField("KMENNYISEG", s.QuantityDecimals);
    form.writeHeaderField("KNETTO", s.NetDecimals);
}

// Choice and the document supply everything here, so the form is not read. The day comes from the
// document, which keeps the reversal rows on the day the save itself uses instead of the struct's
// default.
void ReceiptEditorSource::AttachToSave(const TSzamlaKeszitesForm&, InvoiceDocument& doc) const {
    ReceiptSaveInput input;
    input.receipts = Choice.numbers;
    input.serialNumbersHandled = doc.settings.serialNumbersHandled;
    input.today = doc.today;
    AttachReceiptSteps(doc, input);
}

} // namespace cv
