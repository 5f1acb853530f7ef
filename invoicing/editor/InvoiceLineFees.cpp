// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceLineFees.h"

#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Lookups.h"
#include "common/ProductFee.h"
#include "common/TTallozForm.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "platform/DbQuery.h"

#include <QToolButton>

namespace cv {

// Keeps the product fee of each invoice line in step with its product and quantity. The component
// rows of the lines sit together in memKTOsszetevok, and a line's KTID tells which of them are its
// own. Loading a product's components replaces that group and recomputes the fee, after which the
// line and then the totals have to be recalculated, in that order. The component dialog works on
// the same rows and ends with the same sequence.
void InvoiceLineFees::RefreshAllFeeComponents() {
    m_form.forEveryLine([this] {
        m_form.LoadLineFeeComponents();
        // The net with fee follows the reloaded fee.
        m_form.RecalculateItemLine();
    });
    m_form.UpdateFeeButton();
}

void InvoiceLineFees::LoadLineFeeComponents() {
    if (!m_form.Tetelek->isActive() || !m_form.memKTOsszetevok->isActive())
        return;
    m_form.EnsureItemEditing();
    // The product's new group replaces the line's old one.
    const int old = m_form.Tetelek->fieldByName(QStringLiteral("KTID")).asInteger();
    if (old > 0) {
        // The loop has no step of its own: after a deletion the next record takes the place of the
        // deleted one, so moving on as well would skip it.
        for (m_form.memKTOsszetevok->first(); !m_form.memKTOsszetevok->eof();) {
            if (m_form.memKTOsszetevok->fieldByName(QStringLiteral("KTID")).asInteger() == old)
                m_form.memKTOsszetevok->deleteRecord();
            else
                m_form.memKTOsszetevok->next();
        }
    }
    ProductFeeComponents components;
    DbQuery query(QStringLiteral("KTOsszetevok"), &InvoiceEditorCompany());
    LoadProductFeeComponents(
        components, query,
        QString::number(m_form.Tetelek->fieldByName(QStringLiteral("Arukod")).asInteger()));
    // The KTID has to be stored before ComputeLineFee and UpdateFeeButton, which both read it from
    // the row.
    m_form.Tetelek->fieldByName(QStringLiteral("KTID"))
        .setValue(AppendProductFeeComponentRows(*m_form.memKTOsszetevok, components));
    m_form.ComputeLineFee();
    m_form.UpdateFeeButton();
}

void InvoiceLineFees::ComputeLineFee() {
    // An empty table is accepted while a row is being edited, which covers a first line not posted
    // yet.
    if (!m_form.Tetelek->isActive() || (m_form.Tetelek->isEmpty() && !m_form.Tetelek->isEditing()))
        return;
    m_form.EnsureItemEditing();
    // The cv:: prefix is needed, as the method's own name hides the free function that does the
    // calculation.
    const LineFeeTotals fee = cv::ComputeLineFee(
        *m_form.memKTOsszetevok, m_form.Tetelek->fieldByName(QStringLiteral("KTID")).asInteger(),
        m_form.Tetelek->fieldByName(QStringLiteral("Mennyiseg")).asFloat());
    m_form.Tetelek->fieldByName(QStringLiteral("CSKTERTEK")).setValue(fee.line);
    m_form.Tetelek->fieldByName(QStringLiteral("CSKTEgysegnyiERTEK")).setValue(fee.unit);
}

void InvoiceLineFees::UpdateFeeButton() {
    // Depends on the current row, so it must be called again when the KTID changes.
    m_form.TermekdijButton->setVisible(m_form.Tetelek->isActive() &&
                                       m_form.Tetelek->fieldByName(QStringLiteral("KTID")).asInteger() > 0);
}

void InvoiceLineFees::btnTetelesKTermekdijClick() {
    if (WarnIfProductFeeCodesIncomplete())
        return;
    // If the line cannot be posted the dialog does not open.
    if (m_form.Tetelek->isEditing() && !m_form.Tetelek->post())
        return;
    m_form.ShowFeeComponentDialog();
}

void InvoiceLineFees::ShowFeeComponentDialog() {
    {
        TfrmSzamlaKTOsszetevok dialog(&m_form);
        // The line's KTID, the rows and the corrective flag are set before ProcessAll runs.
        dialog.ItemKtid = m_form.Tetelek->fieldByName(QStringLiteral("KTID")).asInteger();
        dialog.SetItems(*m_form.memKTOsszetevok);
        dialog.CorrectiveInvoice = m_form.Kind.Corrective;
        dialog.ProcessAll();
        dialog.Run();
    }
    // Done however the dialog was closed, since its result is not examined. The fee comes first
    // because the line's calculation builds on it.
    m_form.ComputeLineFee();
    m_form.RecalculateItemLine();
    // ComputeLineFee and RecalculateItemLine put the row into edit mode, so it is posted before
    // the totals are summed.
    if (m_form.Tetelek->isEditing())
        m_form.Tetelek->post();
    m_form.RecalculateTotals();
}

} // namespace cv
