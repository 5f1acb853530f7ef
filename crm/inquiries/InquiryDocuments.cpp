// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/InquiryDocuments.h"

#include "common/CrmInquiryDocument.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/DocumentActions.h"
#include "common/ExchangeRates.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "core/datamodule/TCegesDM.h"
#include "crm/inquiries/TCRM_Bizonylatbongesz.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "invoicing/currency/CurrencyWindow.h"
#include "invoicing/currency/TValutaValasztForm.h"
#include "invoicing/sources/InvoiceFromOrders.h"
#include "orders/editor/TAjanlatKeszitesForm.h"
#include "platform/MessageService.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <optional>

namespace cv {

namespace {

// The editor is the documents' inquiry while a document window is open.
class InstalledTarget {
public:
    // The previous target is read in the initializer list, before the body replaces it, so the
    // destructor can put it back on every way out of the enclosing scope, early returns included.
    // Only a raw pointer is kept, so both targets must outlive this object.
    explicit InstalledTarget(ICrmInquiryDocumentTarget* target)
        : m_previous(CrmInquiryDocumentTarget()) {
        SetCrmInquiryDocumentTarget(target);
    }
    ~InstalledTarget() { SetCrmInquiryDocumentTarget(m_previous); }

private:
    ICrmInquiryDocumentTarget* m_previous;
};

} // namespace

InquiryDocuments::InquiryDocuments(Tcrm_megkeresesszerk& editor)
    : m_editor(editor) {}

// Closes the dataset first, so the same one can be opened again for another customer or the other
// kind of document. Both statements deliver KOD, AZONOSITO, KELT and NETTO under the same names,
// although the date comes from kelt for offers and kkelt for confirmations.
void InquiryDocuments::OpenDocuments(SqlDataSet& documents, bool offers, int customerCode) {
    documents.close();
    documents.setConnection(&DataModule().CompanyConnection());
    // The coalesce calls make a NULL order, invoice number or delivery note count as "none yet"; a
    // plain comparison with NULL would drop those rows from the list.
    documents.setSql(
        offers
            ? QStringLiteral(
                  "SELECT kod AS \"KOD\", azonosito AS \"AZONOSITO\", kelt AS \"KELT\", netto AS \"NETTO\", "
                  "rontott AS \"RONTOTT\", coalesce(megrendeles, 0) AS \"MEGRENDELES\", coalesce(valutakod, "
                  "0) "
                  "AS \"VALUTAKOD\" FROM arajanlat WHERE ugyfelkod = :ugyfel AND rontott = 0 AND "
                  "coalesce(megrendeles, 0) = 0 ORDER BY kod")
            : QStringLiteral(
                  "SELECT kod AS \"KOD\", azonosito AS \"AZONOSITO\", kkelt AS \"KELT\", netto AS "
                  "\"NETTO\" FROM vmegrendeles WHERE ugyfelkod = :ugyfel AND rontott = 0 AND "
                  "coalesce(szamlaszam, '') = '' AND coalesce(bizonylatszam, 0) = 0 ORDER BY kod"));
    documents.setParam(QStringLiteral("ugyfel"), customerCode);
    documents.open();
}

// A missing or NULL customer code reads as 0 through number(), so one test covers a new inquiry
// and a cleared customer.
bool InquiryDocuments::customerChosen() {
    if (m_editor.Inquiry().number(QStringLiteral("ugyfelkod")) > 0)
        return true;
    ShowWarning(m_editor.Texts().message("msgHianyzoUgyfel"));
    m_editor.VevoCombo->setFocus();
    return false;
}

int InquiryDocuments::chooseDocument(SqlDataSet& documents, bool offers) {
    bool whole = false;
    // An empty or non-numeric document number leaves whole false, and the browser then starts
    // without a search. With number "152" and type "J", the cursor is moved to KOD 152 only when
    // offers are listed; the same number among confirmations would be another document.
    const int own = m_editor.Inquiry().text(QStringLiteral("bizonylatszam")).trimmed().toInt(&whole);
    if (whole &&
        m_editor.Inquiry().text(QStringLiteral("bizonylattipus")) == QLatin1String(offers ? "J" : "R"))
        documents.locate(QStringLiteral("KOD"), {own});
    TCRM_Bizonylatbongesz browser(&m_editor);
    browser.SetDataSet(&documents, offers);
    modalRunner().runModal(browser);
    // The choice comes back through the dataset's current row, so the dataset has to stay open
    // until KOD is read here. Any Tag other than 1 counts as no choice.
    return browser.Tag == 1 ? documents.fieldValue(QStringLiteral("KOD")).toInt() : 0;
}

void InquiryDocuments::MakeOfferOrConfirmation(bool confirmation) {
    if (!ListHasRight(confirmation ? QStringLiteral("VISSZAIGAZOLAS_KIALLITAS")
                                   : QStringLiteral("ARAJANLAT_KIALLITAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (!customerChosen())
        return;
    // recordCreated takes a filled number as the sign that a document was saved. A number left
    // from an earlier document would be recorded a second time after a cancelled window.
    m_editor.CreatedDocumentNumber.clear();
    m_editor.CreatedDocumentType.clear();
    // The rates are shown and rounded at the company's rate precision.
    if (IMainWindowServices* main = MainWindowServices())
        SetExchangeRatePrecision(main->ReadExchangeRatePrecision());
    const int customer = m_editor.Inquiry().number(QStringLiteral("ugyfelkod"));
    // Installed up to the end of the method, so the target is in place for both ways of making the
    // document and is put back after recordCreated or a cancelled choice.
    InstalledTarget installed(&m_editor);
    if (confirmation) {
        SqlDataSet offers(QStringLiteral("NyitottAjanlatok"), nullptr);
        OpenDocuments(offers, true, customer);
        // The question is asked only when there is an open offer. Answering no goes on to a blank
        // confirmation below, while yes followed by no choice leaves the method without a
        // document.
        if (!offers.isEmpty() &&
            AskQuestionWithCaption(m_editor.Texts().message("msgValogatAzArajanlatokKozul"),
                                   Msg::MSG_KERDES.text()) == mrYes) {
            const int offer = chooseDocument(offers, true);
            if (offer == 0)
                return;
            // The confirmation is made from the chosen offer by the offers' own action.
            DocumentRow row;
            row.kind = DocumentKind::Offer;
            row.code = offer;
            row.customer = customer;
            DocumentActionContext context;
            context.owner = m_editor.parentWidget();
            context.customerCode = customer;
            m_editor.SetBusy(true);
            DocumentActions().Run(DocumentAction::ConfirmationFromOffer, row, context);
            m_editor.SetBusy(false);
            recordCreated();
            return;
        }
    }
    // With several currencies in use the user chooses the document's currency and its rate for
    // today; cancelling makes no document. Otherwise the document is in the base currency.
    int currency = Session().BaseCurrencyCode;
    // Both values stay empty when no currency was asked for, which keeps "not asked" apart from a
    // real rate or a real "no".
    std::optional<double> rate;
    std::optional<bool> withoutVat;
    if (SeveralCurrenciesInUse()) {
        TValutaValasztForm& choice = SharedCurrencyWindow();
        // The window is obtained by reference and not created here, so its options are set before
        // each run and do not depend on how it was last used.
        choice.FixedCurrency = false;
        choice.ShowVatRate = false;
        choice.BookingDate = QDate::currentDate();
        if (modalRunner().runModal(choice) != mrOk)
            return;
        currency = choice.CurrencyCode();
        rate = choice.Rate();
        // The window's "no VAT for this currency" box decides over the currency's own setting.
        withoutVat = choice.VatFree();
    }
    // Not a child of the editor: the editor is disabled while the document window is open.
    TAjanlatKeszitesForm editor(TCegesDM::Instance(), m_editor.parentWidget());
    editor.SetOfferMode(!confirmation);
    editor.SetConfirmationMode(confirmation);
    editor.SetSupplierOrderMode(false);
    editor.SablonDS = nullptr;
    editor.StartFromSource = editor.FromOffer = editor.FromWholeList = editor.FromProductOrderList = false;
    editor.FromInquiry = true;
    editor.LockPartnerFields(false);
    editor.SelectCurrency(currency);
    // Without a chosen rate the editor keeps the one it has after SelectCurrency. A chosen rate is
    // written after that call and before PrepareDocument.
    if (rate)
        editor.ExchangeRate = *rate;
    editor.ChosenNoVat = withoutVat;
    editor.PrepareDocument(true);
    m_editor.SetBusy(true);
    modalRunner().runModal(editor);
    m_editor.SetBusy(false);
    recordCreated();
}

void InquiryDocuments::recordCreated() {
    // The document window set the number and the type when it saved; nothing when it was cancelled.
    if (m_editor.CreatedDocumentNumber.isEmpty())
        return;
    m_editor.StoreResult();
    m_editor.AddLogEntry(m_editor.CreatedDocumentNumber, m_editor.CreatedDocumentType);
}

void InquiryDocuments::MakeInvoice() {
    if (!customerChosen())
        return;
    m_editor.CreatedDocumentNumber.clear();
    m_editor.CreatedDocumentType.clear();
    if (!ListHasRight(QStringLiteral("SZAMLA_KIALLITAS"))) {
        ShowNoRightMessage();
        return;
    }
    const int customer = m_editor.Inquiry().number(QStringLiteral("ugyfelkod"));
    SqlDataSet confirmations(QStringLiteral("NyitottVisszaigazolasok"), nullptr);
    OpenDocuments(confirmations, false, customer);
    // Declining the open confirmations makes an invoice without one.
    int chosen = 0;
    if (!confirmations.isEmpty() &&
        AskQuestionWithCaption(m_editor.Texts().message("msgValogatAVisszaigKozul"),
                               Msg::MSG_KERDES.text()) == mrYes) {
        chosen = chooseDocument(confirmations, false);
        if (chosen == 0)
            return;
    }
    // The invoice window stays open beside the editor: the editor waits, disabled, until it closes.
    Tcrm_megkeresesszerk* editor = &m_editor;
    // Runs after MakeInvoice has returned, so it captures the editor pointer by value and needs
    // the editor to be alive then. The target is cleared only if it is still this editor, which
    // leaves one installed by somebody else in the meantime alone. A scoped InstalledTarget would
    // end too early here.
    const auto release = [editor] {
        if (CrmInquiryDocumentTarget() == editor)
            SetCrmInquiryDocumentTarget(nullptr);
        editor->SetBusy(false);
    };
    // The target and the busy state are set before the window is requested, so release undoes
    // something already in place whenever it is called.
    SetCrmInquiryDocumentTarget(editor);
    editor->SetBusy(true);
    // A chosen confirmation, say 57, is invoiced as the one-element list {57}; 0 starts from the
    // customer and the inquiry's product, whose code is 0 when none is set.
    const TSzamlaKeszitesForm* window =
        chosen != 0
            ? InvoiceFromOrders({chosen}, false, editor, release)
            : InvoiceFromCrmInquiry(customer, m_editor.Inquiry().number(QStringLiteral("arukod")), release);
    // With no window there is no closing to wait for, so the editor is enabled again at once.
    if (!window)
        release();
}

} // namespace cv
