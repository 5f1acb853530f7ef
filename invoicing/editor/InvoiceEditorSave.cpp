// SPDX-License-Identifier: LicenseRef-Corvantis
#include "invoicing/editor/InvoiceEditorSave.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/CompanySettingsSnapshot.h"
#include "common/CrmInquiryDocument.h"
#include "common/CrmRoutines.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentEditorActions.h"
#include "common/DocumentLinePanel.h"
#include "common/DocumentNumbering.h"
#include "common/ExchangeRates.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NetworkFailure.h"
#include "common/NotificationHub.h"
#include "common/NumberEntry.h"
#include "common/Prices.h"
#include "common/ProductFee.h"
#include "common/SerialNumbers.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/Stock.h"
#include "common/TAblakParamRoutines.h"
#include "common/TTallozForm.h"
#include "common/TTallozSzallitoForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "common/productfee/TfrmSzamlaKTOsszetevok.h"
#include "core/datamodule/TCegesDM.h"
#include "customers/editor/TUgyfelSzerkesztesForm.h"
#include "customers/links/TfrmHiperlink.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/dialogs/TAfaValtas.h"
#include "invoicing/dialogs/TGyorsszamlaForm.h"
#include "invoicing/dialogs/TReszlMunkSzamForm.h"
#include "invoicing/dialogs/TSzamlaElolegekForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesTetelMegjegyzesForm.h"
#include "invoicing/dialogs/TSzamlaKeszitesVevocimForm.h"
#include "invoicing/dialogs/TfrmRaktarkeszlet_receptura.h"
#include "invoicing/editor/InvoiceEditorPrint.h"
#include "invoicing/editor/InvoiceEditorSettings.h"
#include "invoicing/editor/InvoiceFromList.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "invoicing/editor/InvoicePrices.h"
#include "invoicing/editor/InvoiceStockCache.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "invoicing/editor/InvoiceWidgets.h"
#include "invoicing/editor/QuickInvoice.h"
#include "invoicing/editor/TSzamlaKeszitesForm.h"
#include "invoicing/productfee/LineProductFee.h"
#include "invoicing/save/IncomingInvoiceSave.h"
#include "invoicing/save/OutgoingInvoiceSave.h"
#include "invoicing/sources/BatchInvoiceRun.h"
#include "invoicing/sources/DeliveryNoteEditorSource.h"
#include "invoicing/sources/DeliveryNoteWithInvoice.h"
#include "invoicing/sources/ReceiptEditorSource.h"
#include "invoicing/xml/Txmlform.h"
#include "platform/DbQuery.h"
#include "platform/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <optional>

namespace cv {

namespace {

// The customer's CRM record shows the date of its newest valid invoice. The invoice is stored by
// now: a failure here is logged and shown, and the invoice stands.
void recordLastPurchase(int customer) {
    try {
        UpdateCrmCustomerLastPurchase(customer);
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
}

} // namespace

void InvoiceEditorSave::storeDocumentTexts() {
    auto html = [](QTextEdit* e) { return e->toPlainText().trimmed().isEmpty() ? QString() : e->toHtml(); };
    m_form.writeHeaderField("FELSOSZOVEG", html(m_form.Editor1));
    m_form.writeHeaderField("ALSOSZOVEG", html(m_form.Editor2));
}

bool InvoiceEditorSave::ValidateItemsForSave() {
    if (m_form.Tetelek->isEmpty()) {
        ShowWarning(Msg::MSG_NINCS_TETEL);
        return false;
    }
    // The working stock is built again from the stored stock and every line in order.
    if (!m_form.SegedRakkesz->isActive())
        return true;
    m_form.SegedRakkesz->emptyTable();
    m_form.m_itemRows.ForgetGivenBackStock();
    const QList<InvoiceLine> lines = ReadInvoiceLines(*m_form.Tetelek);
    for (const InvoiceLine& l : lines) {
        if (!LineMovesStock(l.Arukod, l.Szolgaltatas))
            continue;
        m_form.m_stock->CheckComponentStock(l.Raktar, l.Arukod);
        m_form.m_stock->rules.negativeStockAllowed = m_form.NegativeStockAllowed;
        if (!m_form.m_stock->CheckStockAvailable(l.Raktar, l.Arukod, false, -l.Mennyiseg,
                                                 {l.Mennyiseg, l.Szolgaltatas, l.OrderItemID})) {
            ShowWarning(Msg::MSG_SZAMLA_RAKTAR_MINUSZ);
            return false;
        }
    }
    return true;
}

bool InvoiceEditorSave::CheckItemWarehousesUsable() {
    for (const InvoiceLine& l : ReadInvoiceLines(*m_form.Tetelek)) {
        if (l.Raktar <= 0)
            continue;
        const QVariant hidden = InvoiceEditorCompany().scalar(
            QStringLiteral("SELECT aktiv FROM raktar WHERE kod = ?"), {l.Raktar});
        if (hidden.isValid() && hidden.toInt() != 0) {
            ShowWarning(Msg::MSG_RAKTAR_INAKTIV);
            return false;
        }
    }
    return true;
}

InvoiceDocument InvoiceEditorSave::document() const {
    InvoiceDocument doc = InvoiceDocument::FromDataSets(*m_form.Fejlec, *m_form.Tetelek);
    doc.kind = m_form.Kind;
    doc.stockIssue = m_form.cbKivetelez->isChecked();
    doc.manualNumber = m_form.KeziSzamlaSzam->text().trimmed();
    doc.proposedSerialYear = m_form.Proposal.serialYear;
    doc.currencyCode = m_form.CurrencyCode;
    doc.baseCurrency = m_form.m_baseCurrency;
    doc.baseCurrencyName = Session().BaseCurrencyName;
    doc.documentRate = m_form.DocumentRate;
    doc.vatRate = m_form.VatRate;
    doc.domesticCustomer = m_form.m_domesticCustomer;
    {
        // The settings of the save and of the number in one statement.
        const CompanySettingsSnapshot settings(InvoiceSaveSettings::Keys());
        doc.numberParts = InvoiceNumberParts::Read(!m_form.m_baseCurrency);
        doc.settings = InvoiceSaveSettings::Read();
    }
    doc.decimals = InvoiceDecimals::FromSession();
    doc.settings.negativeStockAllowed = m_form.NegativeStockAllowed;
    doc.sourceUpdates = m_form.SourceUpdates;
    if (m_form.SourceLocks)
        doc.lockSources.append([locks = m_form.SourceLocks](DbConnection&) { return locks(); });
    doc.feeComponents = FeeComponentsOfLines(*m_form.memKTOsszetevok, doc.lines);
    if (QPointer<TfrmHiperlink> links = m_form.LinksPanel)
        doc.queueLinks = [links](DbBatch& batch, const QString& number) {
            if (!links)
                return;
            links->OwnerId = number;
            links->QueueSaveLinks(batch);
        };
    // The payment reminders holding the corrected invoice are no longer valid: the reminder module
    // marks them inside the save's transaction, once the corrected invoice points to this one.
    if (IMainWindowServices* services = MainWindowServices();
        m_form.Kind.Corrective && services && services->DunningAvailable()) {
        QPointer<TSzamlaKeszitesForm> owner(&m_form);
        doc.afterRows.append(
            [services, owner](DbConnection&, const InvoiceDocument& d, const InvoiceSaveResult&) {
                const QString corrected = d.value("HELYESBITOSZAM").toString();
                if (!corrected.isEmpty())
                    services->InvalidateDunning(owner, corrected);
            });
    }
    if (m_form.Kind.FromDeliveryNotes && m_form.m_deliveryNotes)
        m_form.m_deliveryNotes->AttachToSave(m_form, doc);
    if (m_form.Kind.FromReceipts && m_form.m_receipts)
        m_form.m_receipts->AttachToSave(m_form, doc);
    if (m_form.DeliveryNoteIssued() && !m_form.IsBatchMode()) {
        *m_form.m_noteWithInvoice = DeliveryNoteWithInvoiceResult();
        AttachDeliveryNoteWithInvoice(doc, m_form.ConfirmForm->GetDeliveryAddressCode(),
                                      DeliveryNoteWithInvoiceSettings::Read(), m_form.m_noteWithInvoice);
    }
    return doc;
}

// The comments, the line being edited and the totals go into the header, as the save and the preview
// read it: the focused field's leave handler runs first, an untouched empty line is dropped. False
// when the line being edited was refused.
bool InvoiceEditorSave::takeDocumentIntoHeader() {
    m_form.storeDocumentTexts();
    if (!LeaveFocusedNumberEntry(&m_form))
        return false;
    m_form.OKBtn->setFocus();
    if (m_form.Tetelek->isEditing()) {
        if (m_form.IsCurrentItemLineEmpty())
            m_form.Tetelek->cancel();
        else if (!m_form.Tetelek->post())
            return false;
    }
    m_form.SumItemTotals(true);
    m_form.writeHeaderField("NETTO", m_form.Totals.TotalNet);
    m_form.writeHeaderField("AFA", m_form.Totals.TotalVat);
    m_form.writeHeaderField("BRUTTO", m_form.Totals.TotalGross);
    m_form.writeHeaderField("FIZETESIMODSZOVEG", m_form.FizmodCombo->currentText().left(15));
    return true;
}

void InvoiceEditorSave::OKBtnClick() {
    // A lost connection anywhere on the way goes through the program's network-failure handling; the
    // document stays on the screen and can be saved again.
    // The invoice is found by the transaction that wrote it: the newest number among the invoices it
    // wrote (a corrected or an advance invoice is older).
    const SavedDocumentLookup lookup =
        m_form.IsIncomingInvoice()
            ? SavedDocumentLookup{QStringLiteral("bejovo"), QStringLiteral("kod"),
                                  QStringLiteral(" ORDER BY kod DESC")}
            : SavedDocumentLookup{QStringLiteral("kimeno"), QStringLiteral("szamlaszam"),
                                  QStringLiteral(" ORDER BY szamlaev DESC, szamlasorszam DESC NULLS LAST")};
    SaveKeepingTheDocument(
        m_form, [this] { m_form.saveClicked(); }, lookup);
}

void InvoiceEditorSave::saveClicked() {
    if (m_form.Saving)
        return;
    m_form.m_itemRefused = false;
    m_form.m_stockRefused = false;
    m_form.Saving = true;
    struct EndOfSave {
        TSzamlaKeszitesForm* form;
        ~EndOfSave() {
            form->Saving = false;
            form->setEnabled(true);
            form->ConfirmForm->Editor = nullptr;
            if (form->ConfirmForm->ProgressMode()) {
                form->ConfirmForm->SetProgressMode(false);
                form->ConfirmForm->hide();
            }
        }
    } end{&m_form};

    if (!m_form.takeDocumentIntoHeader())
        return;
    // A figure or date beyond the document's limits (a gross above the limit among them) is refused
    // before anything is computed from it.
    if (const std::optional<MessageText> refused = InvoiceDocumentRefusal(m_form.document())) {
        ShowWarning(*refused);
        return;
    }
    m_form.FillAmountInWords();

    // The checks, then the confirmation; nothing is written before it.
    InvoiceDocument doc = m_form.document();
    if (const std::optional<EInvoiceSaveRefused> refused = OutgoingInvoiceSave::CheckBeforeSave(doc);
        refused && (refused->reason() == EInvoiceSaveRefused::AdvanceTotalZero ||
                    refused->reason() == EInvoiceSaveRefused::CustomerDeleted)) {
        ShowWarning(refused->messageText());
        return;
    }
    HeaderCheckInput input;
    input.kind = m_form.Kind;
    input.customerText = m_form.VevoCombo->text();
    input.manualNumber = m_form.KeziSzamlaSzam->text();
    if (const std::optional<HeaderCheckFailure> failure = FirstFailingHeaderCheck(input)) {
        ShowWarning(failure->message);
        if (auto* focus = m_form.findChild<QWidget*>(failure->focus))
            focus->setFocus();
        return;
    }
    if (!InvoiceFromList::PaymentModeChangeAgreed(m_form))
        return;
    if (!m_form.ValidateItemsForSave() || !m_form.CheckItemWarehousesUsable())
        return;
    if (const std::optional<EInvoiceSaveRefused> refused = OutgoingInvoiceSave::CheckBeforeSave(doc)) {
        ShowWarning(refused->messageText());
        return;
    }
    if (m_form.IsBatchMode()) {
        // One invoice per customer, through the batch confirmation.
        BatchInvoiceRun::Run(m_form);
        return;
    }
    m_form.ConfirmForm->Editor = &m_form;
    m_form.ConfirmForm->DeliveryAddressSwitch = m_form.DeliveryNoteIssued() && !m_form.IsBatchMode();
    if (!m_form.Fejlec->isEditing())
        m_form.Fejlec->edit();
    if (m_form.ConfirmForm->Run() != mrOk || !m_form.ValidateItemsForSave()) {
        m_form.m_stockRefused = true;
        m_form.setEnabled(true);
        return;
    }
    m_form.LastSaveError = QStringLiteral("!");
    m_form.ResolveAddressPlaceholders();
    if (FlagTextToBool(
            ReadInvoiceEditorSetting(QStringLiteral("SzámlaMegerősítőLátható"), QStringLiteral("0")))) {
        m_form.ConfirmForm->SetProgressMode(true);
        m_form.ConfirmForm->show();
        m_form.raise();
    }
    // The header as it is stored.
    if (!m_form.Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString().endsWith(QStringLiteral("\r\n")))
        m_form.writeHeaderField("EGYEDICIM",
                                m_form.Fejlec->fieldByName(QStringLiteral("EGYEDICIM")).asString() +
                                    QStringLiteral("\r\n"));
    if (m_form.Fejlec->isEditing())
        m_form.Fejlec->post();
    doc = m_form.document();
    // The stored count of printed copies starts at 0: the print after the commit adds the copies
    // that went out, so an invoice whose print found no printer is not taken for printed.
    doc.header.insert(QStringLiteral("PELDANYSZAM"), 0);
    if (m_form.IsOrdinaryOutgoingInvoice() && !m_form.IsBatchMode())
        doc.header.insert(QStringLiteral("ENGEDMENYSZAZALEK"),
                          100 - doc.value("ENGEDMENYSZAZALEK").toDouble());
    InvoiceSaveResult saved;
    try {
        OutgoingInvoiceSave::PrepareHeaderTotals(doc);
        if (m_form.IsIncomingInvoice() && m_form.cbKivetelez->isChecked()) {
            // The repricing question is asked before the transaction opens.
            ResetApplyToAllChoice();
            for (const InvoiceLine& l : doc.lines)
                if (l.Arukod > 0 &&
                    ConfirmPricesFromMargin(MarginPriceSource::IncomingInvoice, l.Arukod, l.AruMegnevezes,
                                            l.EgysegAr * m_form.DocumentRate))
                    doc.repricing.append({l.Arukod, l.EgysegAr * m_form.DocumentRate});
        }
        saved = m_form.IsIncomingInvoice() ? IncomingInvoiceSave::Save(doc) : OutgoingInvoiceSave::Save(doc);
    } catch (const std::exception& e) {
        m_form.RestoreHeaderTexts();
        m_form.saveFailed(e);
        return;
    }
    m_form.finishSave(saved);
}

bool InvoiceEditorSave::saveFailed(const std::exception& error) {
    const ECorvantis* known = dynamic_cast<const ECorvantis*>(&error);
    m_form.LastSaveError = known ? known->message() : QString::fromLocal8Bit(error.what());
    m_form.setEnabled(true);
    // A lost connection goes through the program's network-failure handling; the document stays.
    if (HandleLostConnection(error))
        return true;
    if (const std::optional<MessageText> message = InvoiceSaveFailureMessage(error)) {
        ShowWarning(*message);
        return true;
    }
    // Anything else goes to the exception log and is shown, a server's words in the program's
    // sentence; the editor keeps the document.
    if (HasDataModule())
        DataModule().WriteExceptionLog(error);
    ShowError(known ? UserMessage(error) : MessageText(m_form.LastSaveError));
    return false;
}

void InvoiceEditorSave::finishSave(const InvoiceSaveResult& saved) {
    m_form.SavedNumber = saved.number;
    m_form.LastSaveError.clear();
    m_form.writeHeaderField("SZAMLASZAM", saved.number);
    m_form.writeHeaderField("SZAMLASORSZAM", saved.serial);
    for (int i = 0; i < saved.lineRows.size() && i < m_form.Tetelek->recordCount(); ++i) {
        m_form.Loading = true;
        m_form.Tetelek->setRecNo(i + 1);
        m_form.Tetelek->edit();
        m_form.Tetelek->fieldByName(QStringLiteral("KSORSZAM")).setValue(saved.lineRows[i]);
        m_form.Tetelek->post();
        m_form.Loading = false;
    }
    if (saved.numberChanged && (m_form.IsOrdinaryOutgoingInvoice() || m_form.IsAdvanceInvoice()) &&
        !m_form.IsBatchMode()) {
        const InvoiceNumberParts parts = InvoiceNumberParts::Read(!m_form.m_baseCurrency);
        ShowInformation(Msg::MSG_SZAMLA_UJ_SORSZAM.arg(
            parts.prefix + m_form.Proposal.serialYear + parts.suffix, saved.number));
    }
    Notifications().publish(note::DocumentSaved{QStringLiteral("S"), saved.number});
    if (!m_form.IsIncomingInvoice())
        recordLastPurchase(m_form.Fejlec->fieldByName(QStringLiteral("UGYFELKOD")).asInteger());
    if (m_form.m_noteWithInvoice->dropped)
        ShowWarning(Msg::MSG_SZAMLASZALLITO_NULLA_SOR);
    // The XML export comes first; when it fails, the output of this save ends there.
    const bool exported = !m_form.ConfirmForm->CheckBox4->isChecked() || m_form.IsBatchMode() ||
                          m_form.IsManualInvoice() || m_form.IsIncomingInvoice() ||
                          m_form.exportInvoiceXml(saved.number);
    // The print after the commit: the copies to the printer (the print module counts them in the
    // invoice's row), then the PDF copy. A failed print keeps the saved invoice.
    try {
        if (exported && m_form.ConfirmForm->CheckBox1->isChecked() &&
            !m_form.printInvoice(EditorPrintRequest::Output::Printer))
            ShowWarning(Msg::MSG_NINCS_NYOMTATO);
        if (exported && m_form.ConfirmForm->CheckBox3->isChecked() && !m_form.IsBatchMode())
            m_form.printInvoice(EditorPrintRequest::Output::Pdf);
        // The delivery note issued with the invoice; the print module shows its own messages.
        if (exported && m_form.m_noteWithInvoice->serial > 0 && m_form.ConfirmForm->CheckBox2->isChecked() &&
            m_form.ConfirmForm->EditSzallevPeldszam->text().trimmed() != QLatin1String("0"))
            PrintDeliveryNoteOfInvoice(m_form.m_noteWithInvoice->serial,
                                       m_form.ConfirmForm->EditSzallevPeldszam->text());
    } catch (const std::exception& e) {
        ShowError(UserMessage(e));
    }
    m_form.RestoreHeaderTexts();
    // An invoice made from a CRM inquiry: the inquiry editor records it with its result and history.
    if (ICrmInquiryDocumentTarget* inquiry = CrmInquiryDocumentTarget();
        inquiry && !m_form.IsIncomingInvoice() && !m_form.IsManualInvoice()) {
        inquiry->SetCreatedDocument(saved.number, QStringLiteral("S"));
        inquiry->StoreResult();
        inquiry->AddLogEntry(saved.number, QStringLiteral("S"));
    }
    if (m_form.Kind.FromCrmInquiry || m_form.Kind.FromDeliveryNotes || m_form.Kind.FromInvoiceList ||
        m_form.Kind.FromOrders || m_form.Kind.FromReceipts) {
        // The save is over: the close question lets the window go.
        m_form.Saving = false;
        m_form.close();
        return;
    }
    m_form.ResetForNewInvoice();
    m_form.VevoCombo->setFocus();
}

bool InvoiceEditorSave::exportInvoiceXml(const QString& number) {
    Txmlform& xml = Txmlform::Instance();
    xml.PrintElectronicCopy = [this](const QString& pdf) {
        m_form.printInvoice(EditorPrintRequest::Output::Electronic, pdf);
    };
    try {
        xml.ExportInvoice(number);
        xml.PrintElectronicCopy = nullptr;
        return true;
    } catch (const std::exception& e) {
        xml.PrintElectronicCopy = nullptr;
        if (HasDataModule())
            DataModule().WriteExceptionLog(e);
        ShowError(UserMessage(e));
        return false;
    }
}

} // namespace cv
