// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceAdvanceLines.h"

#include "common/Amounts.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorParts.h"
#include "common/Lookups.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "customers/links/TfrmHiperlink.h"
#include "invoicing/advances/AdvanceDeduction.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "platform/DbQuery.h"

#include <QAction>
#include <QToolButton>
#include <optional>

namespace cv {

namespace {

// The advance items the invoice can still settle: the customer's, in the invoice's currency, less
// those taken into it already.
AdvanceQueryInput advanceInput(const TSzamlaKeszitesForm& form) {
    AdvanceQueryInput input;
    input.customer = form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger();
    // A currency code of zero or below counts as not set, and the session's base currency takes
    // its place, so the advance query gets a currency even from a form that has none.
    input.currencyCode = form.CurrencyCode > 0 ? form.CurrencyCode : Session().BaseCurrencyCode;
    input.corrective = form.Kind.Corrective;
    input.correctedNumber = form.Fejlec->fieldByName(QStringLiteral("HELYESBITOSZAM")).asString();
    // TakenAdvanceItems keeps the item rows as texts, so this conversion mirrors the
    // QString::number calls further down.
    for (const QString& item : form.TakenAdvanceItems)
        input.settledItems << item.toInt();
    return input;
}

} // namespace

// The kind of invoice decides whether the action and its button show; whether they can be used
// depends on the data. The count is asked of the database when the header has a row and a
// customer, since input.customer > 0 is tested first. It must run again after a change of customer
// or of the taken items.
void InvoiceAdvanceLines::UpdateAdvanceAction() {
    const bool visible = m_form.IsOrdinaryOutgoingInvoice() || m_form.IsManualInvoice();
    bool enabled = false;
    if (visible && m_form.Fejlec->isActive() && !m_form.Fejlec->isEmpty()) {
        const AdvanceQueryInput input = advanceInput(m_form);
        enabled = input.customer > 0 && CountAdvances(input) > 0;
    }
    m_form.actElolegek->setVisible(visible);
    m_form.actElolegek->setEnabled(enabled);
    m_form.ElolegButton->setVisible(visible);
    m_form.ElolegButton->setEnabled(enabled);
}

// Gives the current line's advance back to the picker. The number is read before the field is
// zeroed, as the list entry is found by it. The list is corrected even if the row is not being
// edited; the row's own fields change in edit state alone.
void InvoiceAdvanceLines::ReleaseAdvanceItem() {
    if (!m_form.Tetelek->isActive() || m_form.Tetelek->isEmpty())
        return;
    const int item = m_form.Tetelek->fieldByName(QStringLiteral("Elolegszam")).asInteger();
    if (item > 0)
        m_form.TakenAdvanceItems.removeOne(QString::number(item));
    if (item > 0 && m_form.Tetelek->isEditing()) {
        m_form.Tetelek->fieldByName(QStringLiteral("Elolegszam")).setValue(0);
        m_form.Tetelek->fieldByName(QStringLiteral("Megjegyzes")).setValue(QString());
    }
}

void InvoiceAdvanceLines::actElolegekExecute() {
    if (!m_form.Fejlec->isActive() || !m_form.Tetelek->isActive())
        return;
    // Built before the current line's advance is released, so an item the line already settles
    // still counts as taken while the user picks.
    const AdvanceQueryInput input = advanceInput(m_form);
    const std::optional<AdvanceItem> chosen = PickAdvance(input, &m_form);
    if (!chosen)
        return;
    // With no line yet there is nothing to turn into a deduction, so one is appended first.
    if (m_form.Tetelek->isEmpty() && !m_form.Tetelek->isEditing())
        m_form.Tetelek->append();
    m_form.EnsureItemEditing();
    // The old advance goes back while the row still carries its number; once the line is
    // rewritten, that number could no longer be found and the item would stay taken.
    m_form.ReleaseAdvanceItem();
    AdvanceDeductionContext ctx;
    ctx.baseCurrencyName = Session().BaseCurrencyName;
    ctx.invoiceCurrencyName = m_form.Fejlec->fieldByName(QStringLiteral("VALUTANEM")).asString();
    ctx.rateDecimals = AdvanceDeductionContext::ReadRateDecimals();
    InvoiceLine line = ReadInvoiceLine(*m_form.Tetelek);
    MakeAdvanceDeductionLine(line, *chosen, ctx, GetProductCode(chosen->product),
                             GetVatRate(chosen->vatCode));
    WriteInvoiceLine(*m_form.Tetelek, line);
    m_form.UpdateVatExemptionRemark();
    // While an invoice is being loaded the chosen item is not added to the taken ones.
    if (!m_form.Loading)
        m_form.TakenAdvanceItems << QString::number(chosen->itemRow);
    m_form.UpdateAdvanceAction();
    // The gross goes through the gross field's own rules: a final invoice derives the net and the
    // unit price from it and the gross again from the net, which rounding may change.
    m_form.SulyEdit->setEnabled(false);
    // The value on entry is set one off the real gross, so that the exit handler run next finds
    // the field changed: a gross of -5000 is entered as -4999.
    m_form.ValueOnEntry = line.Brutto + 1;
    m_form.BruttoEditExit();
    const double gross = m_form.Tetelek->fieldByName(QStringLiteral("Brutto")).asFloat();
    // Both amounts are rounded to the same decimals in one server call, so they can be compared
    // exactly. The deduction is the negative of the remainder: for a remainder of 12700 the line
    // should show -12700, and a gross that came back from the net as -12699 brings the warning.
    // The line is kept either way.
    const QList<double> r =
        RoundEachOnServer(InvoiceEditorCompany(),
                          {{Session().GrossDecimals, gross}, {Session().GrossDecimals, -chosen->remainder}});
    if (r.value(0) != r.value(1))
        ShowWarning(Msg::MSG_KIVALASZTOTTELOLEG_BRUTTO_ELTER);
    m_form.refreshItemControls();
    m_form.SetItemControlsEnabled(true);
    if (m_form.BruttoEdit->isVisibleTo(&m_form) && m_form.BruttoEdit->isEnabled())
        m_form.BruttoEdit->setFocus();
    else
        m_form.NettoEdit->setFocus();
}

// Judges the current line as it stands in the data set, so edits still waiting in a field must
// have been written there first.
bool InvoiceAdvanceLines::CheckAdvanceWithinRemaining() {
    return AdvanceChecks::WithinRemaining(
        ReadInvoiceLine(*m_form.Tetelek), m_form.Kind.Corrective,
        m_form.Fejlec->fieldByName(QStringLiteral("HELYESBITOSZAM")).asString());
}

bool InvoiceAdvanceLines::AdvanceHasNoStorno() {
    return AdvanceChecks::HasNoStorno(ReadInvoiceLine(*m_form.Tetelek), m_form.Kind.Corrective);
}

} // namespace cv
