// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/sheet/CustomerSheetRecordPages.h"

#include "common/Amounts.h"
#include "common/CrmRoutines.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/GridFooter.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/TUzenetForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/shared/CrmFieldRules.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "crm/sheet/CustomerContracts.h"
#include "crm/sheet/CustomerDocuments.h"
#include "crm/sheet/CustomerInquiries.h"
#include "crm/sheet/CustomerSheetModel.h"
#include "crm/sheet/SheetFieldBinder.h"
#include "crm/sheet/Tcrm_ugyfelszerk.h"
#include "crm/sheet/TfrmUgyfelKapcs.h"
#include "customers/CustomerWidgets.h"
#include "customers/editor/TFRMugyfelkedvezmeny.h"
#include "customers/editor/TUgyfelTovabbiCimSzerkForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "customers/list/CustomerRoutines.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace cv {

namespace {

// Runs the document, inquiry and contract pages of the customer sheet. Lists, widgets and state
// belong to m_sheet, and calls between these methods mostly go through the sheet. An action
// typically checks the current row, then the user's right, then runs an editor or document action,
// and finally reloads the list it may have changed. Opening an inquiry or contract first settles
// unsaved changes to the customer, because the editor receives the customer's code, which is 0
// until the customer is stored.
const QString kSaveQuestionKey = QStringLiteral("CRM Ügyfél mentés megerősítés");

} // namespace

// Reloads the document list from the chosen kind and the two dates, then the totals, which depend
// on the rows just read. An index outside m_kinds, such as -1 for no selection, gives a default
// DocumentKindChoice instead of failing. A new customer is queried with code 0.
void CustomerSheetRecordPages::SzuresButtonClick() {
    if (m_sheet.PageCtrl->currentWidget() == m_sheet.TSEsemenyekTS)
        m_sheet.SzuresButton->setFocus();
    const int index = m_sheet.BizonylatCombo->currentIndex();
    const DocumentKindChoice chosen = m_sheet.m_kinds.value(index, DocumentKindChoice{});
    const bool reminders = MainWindowServices() && MainWindowServices()->DunningAvailable();
    if (m_sheet.m_kinds.isEmpty()) {
        TCRM_CEGESDM::Instance().MemoEsemenyek.close();
        TCRM_CEGESDM::Instance().MemoEsemenyek.open();
    } else {
        // The third argument says that one kind is listed. With five entries, index 0 gives false
        // and index 3 gives true; with a single entry, index 0 gives true as well.
        m_sheet.m_documents.Refresh(m_sheet.m_model->IsNewCustomer() ? 0 : m_sheet.CustomerCode, chosen,
                                    index > 0 || m_sheet.m_kinds.size() == 1, DateOf(m_sheet.KeltetolPicker),
                                    DateOf(m_sheet.KelteigPicker), reminders);
    }
    m_sheet.updateDocumentsFooter();
}

void CustomerSheetRecordPages::updateDocumentsFooter() {
    // Must stay the same test as the one passed to Refresh, since the totals are shown just when
    // one kind is listed. With no kinds and nothing selected it is false and the label is hidden.
    const bool single = m_sheet.BizonylatCombo->currentIndex() > 0 || m_sheet.m_kinds.size() == 1;
    m_sheet.lblEsemenyekOsszesen->setVisible(single);
    if (!single)
        return;
    // The decimals become a run of zeros: NetDecimals 2 and a currency named EUR give "###,###0.00
    // EUR".
    const QString format = QStringLiteral("###,###0.") + QString(Session().NetDecimals, QLatin1Char('0')) +
                           QLatin1Char(' ') + Session().BaseCurrencyName;
    // The six texts go into one arg call, which replaces all markers in a single pass, so a
    // percent sign inside a caption or currency name can't be taken for a marker. Totals holds
    // net, gross and VAT in that order.
    m_sheet.lblEsemenyekOsszesen->setText(
        QStringLiteral("%1: %2    %3: %4    %5: %6")
            .arg(Msg::rvNetto.text(), FormatFloat(format, m_sheet.m_documents.Totals[0]),
                 Msg::rvBrutto.text(), FormatFloat(format, m_sheet.m_documents.Totals[1]), Msg::rvAfa.text(),
                 FormatFloat(format, m_sheet.m_documents.Totals[2])));
}

// Sets the menu up for the current row each time it opens. CurrentRow may be empty, and MenuFor is
// given it unchecked, so it has to cope with having no row.
void CustomerSheetRecordPages::PopupMenu2Popup() {
    if (m_sheet.PageCtrl->currentWidget() != m_sheet.TSEsemenyekTS)
        return;
    const bool voidable =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Szamla ronthato"), QStringLiteral("0")));
    const DocumentMenuState m = m_sheet.m_documents.MenuFor(m_sheet.m_documents.CurrentRow(), voidable);
    // Items and states are paired by position: DocumentActionItems must follow the order of
    // m.actions and be at least as long.
    for (size_t i = 0; i < m.actions.size(); ++i) {
        m_sheet.DocumentActionItems[i]->setVisible(m.actions[i].visible);
        m_sheet.DocumentActionItems[i]->setEnabled(m.actions[i].enabled);
    }
    m_sheet.ActVisszaigLezaras->setVisible(m.closeConfirmation.visible);
    m_sheet.ActVisszaigLezaras->setEnabled(m.closeConfirmation.enabled);
}

// Built anew for each action, so that the customer code and the listed numbers are those of the
// latest refresh.
DocumentActionContext CustomerSheetRecordPages::documentContext() {
    DocumentActionContext context;
    context.owner = &m_sheet;
    context.customerCode = m_sheet.CustomerCode;
    context.listedInvoiceNumbers = m_sheet.m_documents.ListedInvoiceNumbers;
    context.listedConfirmationCodes = m_sheet.m_documents.ListedConfirmationCodes;
    // An invoice editor that an action opened lists the documents again when it closes.
    QPointer<Tcrm_ugyfelszerk> sheet(&m_sheet);
    // The callback may run long after this method has returned, so it captures the guarded pointer
    // by value. Once the sheet is destroyed the pointer is null, and a hidden sheet is not
    // reloaded either.
    context.documentsChanged = [sheet] {
        if (sheet && sheet->isVisible())
            sheet->SzuresButtonClick();
    };
    return context;
}

// Checks the page, the row, the menu state and the right, in that order, before running the
// action. ActBizonylatNyomtExecute relies on the page check, as it passes on printing from any
// page other than inquiries and contracts.
void CustomerSheetRecordPages::RunDocumentAction(DocumentAction action) {
    if (m_sheet.PageCtrl->currentWidget() != m_sheet.TSEsemenyekTS)
        return;
    const std::optional<DocumentRow> row = m_sheet.m_documents.CurrentRow();
    if (!row)
        return;
    // The state the menu gives the row, whichever way the action came (menu or shortcut).
    const bool voidable =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Szamla ronthato"), QStringLiteral("0")));
    const DocumentMenuState m = m_sheet.m_documents.MenuFor(row, voidable);
    // A refused action ends without a message. For the five kinds named here the list is still
    // read again, so the row on screen is brought up to date.
    if (!m[action].visible || !m[action].enabled) {
        if (action == DocumentAction::Void || action == DocumentAction::Storno ||
            action == DocumentAction::Modify || action == DocumentAction::Corrective ||
            action == DocumentAction::NewFromData)
            m_sheet.SzuresButtonClick();
        return;
    }
    // An empty right means that the action needs none. If a right is needed but no HasRight
    // function is set, the action is refused.
    const QString right = CustomerDocuments::RightFor(action, row->kind);
    if (!right.isEmpty() && !(Session().HasRight && Session().HasRight(right))) {
        ShowNoRightMessage();
        return;
    }
    DocumentActionContext context = m_sheet.documentContext();
    // These two actions lock the whole sheet while they run, so its data can't be edited
    // meanwhile. Every way out of Run has to unlock it again.
    const bool disables = action == DocumentAction::Modify || action == DocumentAction::ConfirmationFromOffer;
    if (disables)
        m_sheet.setEnabled(false);
    bool found = false;
    // Without this handler an exception would leave the sheet disabled for good. It is passed on
    // unchanged after unlocking.
    try {
        found = DocumentActions().Run(action, *row, context);
    } catch (...) {
        if (disables)
            m_sheet.setEnabled(true);
        throw;
    }
    // Has to come before the reload below: SzuresButtonClick sets the focus, which has no effect
    // on a disabled widget.
    if (disables)
        m_sheet.setEnabled(true);
    // An action that makes an invoice reloads the list only if Run returned true. The others
    // reload it whatever the result: printing with false still reloads, InvoiceFromConfirmation
    // with false doesn't.
    const bool makesInvoice = action == DocumentAction::InvoiceFromConfirmation ||
                              action == DocumentAction::InvoiceFromDeliveryNote ||
                              action == DocumentAction::IncomingInvoiceFromOrder;
    if (!makesInvoice || found)
        m_sheet.SzuresButtonClick();
}

// Closes an order confirmation by writing a typed invoice number into its row.
void CustomerSheetRecordPages::ActVisszaigLezarasExecute() {
    const std::optional<DocumentRow> row = m_sheet.m_documents.CurrentRow();
    // The test for a missing row must stand before row->kind, which would otherwise read an empty
    // optional.
    if (m_sheet.PageCtrl->currentWidget() != m_sheet.TSEsemenyekTS || !row ||
        row->kind != DocumentKind::Confirmation)
        return;
    // A listed invoice number means the confirmation is closed already; one made only of spaces
    // counts as none.
    if (!row->values.value(QStringLiteral("SZLA")).toString().trimmed().isEmpty()) {
        ShowInformation(m_sheet.m_texts.message("msgVisszaigMarLezart"));
        return;
    }
    QString number;
    if (!ShowInputQuery(m_sheet.m_texts.text("msgVisszaigLezarasa"),
                        m_sheet.m_texts.text("msgAdjaMegASzamlaszamot"), number, true, 14))
        return;
    // At most 14 characters are stored; left(14) returns a shorter number whole.
    TCegesDM::Instance().ADOConnection1.exec(
        QStringLiteral("UPDATE vmegrendeles SET szamlaszam = ? WHERE kod = ?"), {number.left(14), row->code});
    m_sheet.SzuresButtonClick();
}

// Opens the document for viewing under the same menu state and right as the menu action, but calls
// Run directly, because the decimals must be reloaded before the list. Settlement rows have
// nothing to open here.
void CustomerSheetRecordPages::dbgEsemenyekDblClick() {
    const std::optional<DocumentRow> row = m_sheet.m_documents.CurrentRow();
    if (!row || row->kind == DocumentKind::Settlement)
        return;
    const bool voidable =
        FlagTextToBool(ReadCompanySetting(QStringLiteral("Szamla ronthato"), QStringLiteral("0")));
    if (!m_sheet.m_documents.MenuFor(row, voidable)[DocumentAction::View].enabled)
        return;
    const QString right = CustomerDocuments::RightFor(DocumentAction::View, row->kind);
    if (!right.isEmpty() && !(Session().HasRight && Session().HasRight(right))) {
        ShowNoRightMessage();
        return;
    }
    DocumentActions().Run(DocumentAction::View, *row, m_sheet.documentContext());
    // The view windows change the main window's decimals.
    try {
        // An error here is dropped on purpose of the next step: the list is still reloaded after
        // the view.
        LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    } catch (const std::exception&) {
    }
    if (row->kind != DocumentKind::PaymentReminder)
        m_sheet.SzuresButtonClick();
}

// One print action serves three pages. On the inquiry and contract pages it prints the current
// record through that record's editor; elsewhere the document action decides.
void CustomerSheetRecordPages::ActBizonylatNyomtExecute() {
    QWidget* current = m_sheet.PageCtrl->currentWidget();
    if (current == m_sheet.TSMegkeresesekTS || current == m_sheet.TSSzerzodesekTS) {
        const bool inquiry = current == m_sheet.TSMegkeresesekTS;
        SqlDataSet& list = inquiry ? m_sheet.m_inquiries.qryMegkereses : m_sheet.m_contracts.qrySzerzFejlec;
        if (!list.isActive() || list.isEmpty())
            return;
        if (!m_sheet.hasRight(inquiry ? "MEGKER_NYOMTATAS" : "SZERZODES_NYOMTATAS")) {
            ShowNoRightMessage();
            return;
        }
        CrmRecordEditor& editor = inquiry ? m_sheet.InquiryEditor() : m_sheet.ContractEditor();
        // The last value is true for printing, while runRecordEditor passes false. The result is
        // ignored, so no list is reloaded. Without a registered editor nothing happens.
        if (editor)
            editor({m_sheet.CustomerCode, list.fieldValue(QStringLiteral("KOD")).toInt(),
                    inquiry ? Msg::rsMegkeresesModositasa.text() : m_sheet.m_texts.text("msgSzerzMod"),
                    true});
        return;
    }
    m_sheet.RunDocumentAction(DocumentAction::Print);
}

void CustomerSheetRecordPages::RefreshInquiries() {
    WaitCursor wait;
    // With no valid sort entry chosen, the list falls back to KOD descending.
    const InquirySortChoice sort = m_sheet.m_sortChoices.value(
        m_sheet.MegkeresesRendezettsegCombo->currentIndex(),
        InquirySortChoice{QString(), QStringLiteral("KOD"), QStringLiteral("DESC")});
    m_sheet.m_inquiries.Load(m_sheet.m_model->IsNewCustomer() ? 0 : m_sheet.CustomerCode, sort.field,
                             sort.direction);
    const bool editor = static_cast<bool>(m_sheet.InquiryEditor());
    for (QPushButton* b : {m_sheet.btnUjMegkereses, m_sheet.btnModositMegkereses}) {
        b->setEnabled(editor);
        if (!editor)
            b->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("Tcrm_megkeresesszerk")));
    }
    // Deleting needs a row but no editor, so this button doesn't depend on the check above.
    m_sheet.btnTorolMegkereses->setEnabled(!m_sheet.m_inquiries.qryMegkereses.isEmpty());
}

// Returns true when the caller may go on: nothing had changed, the save succeeded, or the changes
// were reverted. Any answer other than yes or no cancels.
bool CustomerSheetRecordPages::AskBeforeOpening(bool recordingNew, const QString& checkCaption) {
    if (!m_sheet.HasChanges())
        return true;
    const int answer = UzenetForm().ShowMessageBox(
        Msg::MSG_UGYFEL_VALTOZOTT, Msg::MSG_KERDES.text(),
        checkCaption.isEmpty() ? Msg::rsUzenetNeJelenjenMegMegerosites.text() : checkCaption,
        kSaveQuestionKey, 3, true, int(DialogKind::Confirmation));
    if (answer == mrYes)
        return m_sheet.SaveAndStay();
    if (answer == mrNo) {
        // Discarding a new customer leaves nothing stored to attach a new record to, so the caller
        // must stop here.
        if (recordingNew && m_sheet.m_model->IsNewCustomer())
            return false;
        return m_sheet.RevertToStored();
    }
    return false;
}

// Code 0 records a new item, any other code modifies that one. Callers must have settled unsaved
// changes and checked rights beforehand.
void CustomerSheetRecordPages::runRecordEditor(bool inquiry, int code) {
    CrmRecordEditor& editor = inquiry ? m_sheet.InquiryEditor() : m_sheet.ContractEditor();
    if (!editor) {
        ShowInformation(Msg::MSG_FUNKCIO_NEM_ELERHETO.arg(
            inquiry ? QStringLiteral("Tcrm_megkeresesszerk") : QStringLiteral("TCRM_Szerzodesrogzites")));
        return;
    }
    const QString caption =
        inquiry ? (code == 0 ? Msg::rsMegkeresesRogzitese.text() : Msg::rsMegkeresesModositasa.text())
                : m_sheet.m_texts.text(code == 0 ? "msgSzerzRogz" : "msgSzerzMod");
    const CrmRecordResult result = editor({m_sheet.CustomerCode, code, caption, false});
    // A cancelled editor leaves the lists alone, unless it asks for the sheet to be closed.
    if (!result.accepted && !result.closeSheet)
        return;
    if (inquiry)
        m_sheet.RefreshInquiries();
    else {
        m_sheet.ContractsChanged = true;
        m_sheet.RefreshContracts();
    }
    if (result.closeSheet) {
        // Set before closing, so that code reached through the close already sees it;
        // openListedRecord tests it too. The return skips the document reload, which a closing
        // sheet doesn't need.
        m_sheet.ForcedClose = true;
        m_sheet.closeWithResult(QDialog::Rejected);
        return;
    }
    if (inquiry)
        m_sheet.SzuresButtonClick();
}

// With no record listed, opening turns into recording a new one, under newRecord's own checks.
void CustomerSheetRecordPages::openListedRecord(bool inquiry) {
    SqlDataSet& list = inquiry ? m_sheet.m_inquiries.qryMegkereses : m_sheet.m_contracts.qrySzerzFejlec;
    if (!list.isActive() || list.isEmpty()) {
        m_sheet.newRecord(inquiry);
        return;
    }
    if (!m_sheet.hasRight(inquiry ? "MEGKER_MODOSITAS" : "SZERZODES_MODOSITAS")) {
        ShowNoRightMessage();
        return;
    }
    // The question can save or revert the sheet, so ForcedClose is tested afterwards: no editor
    // may open on a sheet that is being closed.
    if (!m_sheet.AskBeforeOpening(false) || m_sheet.ForcedClose)
        return;
    const int code = list.fieldValue(QStringLiteral("KOD")).toInt();
    // Checked last, after the question may have stood open for a while, so that a record gone in
    // the meantime gives a warning instead of an editor.
    if (inquiry ? InquiryMissing(code) : ContractMissing(code)) {
        ShowWarning(Msg::MSG_ADATOK_MAS);
        return;
    }
    m_sheet.runRecordEditor(inquiry, code);
}

// Mandatory data comes first, then the right, and the save question last, so nothing is saved or
// reverted for a user who may not record the item.
void CustomerSheetRecordPages::newRecord(bool inquiry) {
    if (!m_sheet.CheckMandatoryData())
        return;
    if (!m_sheet.hasRight(inquiry ? "MEGKER_KIALLITAS" : "SZERZODES_KIALLITAS")) {
        ShowNoRightMessage();
        return;
    }
    if (!m_sheet.AskBeforeOpening(true, inquiry ? QString() : Msg::rsUzenetNeJelenjenMegKerdes.text()))
        return;
    m_sheet.runRecordEditor(inquiry, 0);
}

void CustomerSheetRecordPages::dbgMegkeresesDblClick() {
    m_sheet.openListedRecord(true);
}

void CustomerSheetRecordPages::NewInquiry() {
    m_sheet.newRecord(true);
}

void CustomerSheetRecordPages::btnTorolMegkeresesClick() {
    SqlDataSet& list = m_sheet.m_inquiries.qryMegkereses;
    if (!list.isActive() || list.isEmpty())
        return;
    // Reloads only if Delete reports success; the contract counterpart reloads in either case.
    if (m_sheet.m_inquiries.Delete(list.fieldValue(QStringLiteral("KOD")).toInt()))
        m_sheet.RefreshInquiries();
}

// Load must precede the footer, which shows the ContractTotal of the loaded list. A new customer
// is loaded with code 0.
void CustomerSheetRecordPages::RefreshContracts() {
    WaitCursor wait;
    m_sheet.m_contracts.Load(m_sheet.m_model->IsNewCustomer() ? 0 : m_sheet.CustomerCode);
    m_sheet.updateContractsFooter();
    const bool editor = static_cast<bool>(m_sheet.ContractEditor());
    for (QPushButton* b : {m_sheet.btnUjSzerzodes, m_sheet.btnModositSzerzodes}) {
        b->setEnabled(editor);
        if (!editor)
            b->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(QStringLiteral("TCRM_Szerzodesrogzites")));
    }
    m_sheet.btnTorolSzerzodes->setEnabled(!m_sheet.m_contracts.qrySzerzFejlec.isEmpty());
}

void CustomerSheetRecordPages::updateContractsFooter() {
    const QString format = QStringLiteral("###,###0.") + QString(Session().NetDecimals, QLatin1Char('0')) +
                           QLatin1Char(' ') + Session().BaseCurrencyName;
    m_sheet.lblSzerzodesOsszesen->setText(FormatFloat(format, m_sheet.m_contracts.ContractTotal));
    m_sheet.SzerzodesFooter->refresh();
}

void CustomerSheetRecordPages::dbgSzerzodesDblClick() {
    m_sheet.openListedRecord(false);
}

void CustomerSheetRecordPages::NewContract() {
    m_sheet.newRecord(false);
}

void CustomerSheetRecordPages::btnTorolSzerzodesClick() {
    SqlDataSet& list = m_sheet.m_contracts.qrySzerzFejlec;
    if (!list.isActive() || list.isEmpty())
        return;
    m_sheet.m_contracts.Delete(list.fieldValue(QStringLiteral("KOD")).toInt());
    m_sheet.RefreshContracts();
}

} // namespace cv
