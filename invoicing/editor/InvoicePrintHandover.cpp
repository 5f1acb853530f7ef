// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoicePrintHandover.h"

#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceEditorPrint.h"
#include "invoicing/editor/InvoiceFromList.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoicePrintItems.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "invoicing/sources/DeliveryNoteEditorSource.h"
#include "invoicing/sources/ReceiptEditorSource.h"
#include "platform/DbQuery.h"

#include <QCheckBox>

namespace cv {

// Prepares the edited invoice for printing and hands it to the invoice print. The preview action
// brings the document into the header, changes the header's texts and discount for the time of the
// print, posts the header and then asks the form for a preview. Each print first rebuilds the
// print image of the lines and posts a pending header edit, and only then fills the request. The
// form owns the data sets and widgets used here, and the calls between the steps go through it.
void InvoicePrintHandover::BuildPrintItems() {
    PrintItemNaming naming;
    naming.multiLanguageNames = m_form.m_foreignNames;
    naming.hungarianResidence =
        ReadCompanySettingBool(QStringLiteral("Magyar illetoseg"), QStringLiteral("1"));
    naming.documentLanguage = m_form.invoiceLanguage();
    // A currency code of zero or below counts as not set, and the rows then get the session's base
    // currency.
    const int currency = m_form.CurrencyCode > 0 ? m_form.CurrencyCode : Session().BaseCurrencyCode;
    cv::BuildPrintItems(*m_form.Tetelek, *m_form.NyomtKepTetelek, currency, naming);
}

bool InvoicePrintHandover::printInvoice(EditorPrintRequest::Output output, const QString& file) {
    // A print already under way counts as success, so the preview action does not report a missing
    // printer for it.
    if (InvoicePrintRunning())
        return true;
    m_form.BuildPrintItems();
    if (m_form.Fejlec->isEditing())
        m_form.Fejlec->post();
    EditorPrintRequest request;
    request.source = &m_form;
    request.incoming = m_form.IsIncomingInvoice();
    request.stockIssue = m_form.cbKivetelez->isChecked();
    request.corrective = m_form.Kind.Corrective;
    request.output = output == EditorPrintRequest::Output::Printer ? EditorPrintRequest::Output::Printer
                     : output == EditorPrintRequest::Output::Pdf   ? EditorPrintRequest::Output::Pdf
                     : output == EditorPrintRequest::Output::Electronic
                         ? EditorPrintRequest::Output::Electronic
                         : EditorPrintRequest::Output::Preview;
    request.electronicFile = file;
    request.schemeName = m_form.ConfirmForm->ChosenPrinterScheme();
    return PrintEditedInvoice(request);
}

void InvoicePrintHandover::NyomtKepActionExecute() {
    if (InvoicePrintRunning() || !m_form.Fejlec->isActive() || !m_form.Tetelek->isActive())
        return;
    if (!m_form.takeDocumentIntoHeader())
        return;
    // From the confirmation the words stay as the user left them there.
    if (!m_form.ConfirmForm->Editor)
        m_form.FillAmountInWords();
    m_form.ResolveAddressPlaceholders();
    const double discount = m_form.Totals.HeaderDiscountPercent;
    // During the preview the header holds the share left to pay, not the discount: a discount of
    // 10 is written as 90.
    m_form.writeHeaderField("ENGEDMENYSZAZALEK", 100 - discount);
    // The header keeps the discount and the texts as the editor shows them once the preview is over.
    struct Restore {
        TSzamlaKeszitesForm* form;
        double discount;
        // Runs on each way out from here on: after the preview, after a caught exception and after
        // the return for an invoice without lines. The header is left in edit mode because the
        // post below, and the one in printInvoice, end the editing.
        ~Restore() {
            form->RestoreHeaderTexts();
            form->writeHeaderField("ENGEDMENYSZAZALEK", discount);
            if (!form->Fejlec->isEditing())
                form->Fejlec->edit();
        }
    } restore{&m_form, discount};
    if (m_form.Fejlec->isEditing())
        m_form.Fejlec->post();
    // Tested only after the restore object exists, so this early return also puts the header back.
    if (m_form.Tetelek->isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return;
    }
    try {
        if (!m_form.printInvoice(EditorPrintRequest::Output::Preview))
            ShowWarning(Msg::MSG_NINCS_NYOMTATO);
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
}

} // namespace cv
