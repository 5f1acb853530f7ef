// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window ("Számla"): header, items, totals and the comments of one invoice, kept in the
// in-memory datasets Fejlec (header), Tetelek (items) and SegedRakkesz (working stock) until OK saves
// them. The window builds the controls and connects them to the handlers with their documented
// names; each handler hands its work to the class of its concern: the current line (InvoiceLineEntry,
// with the arithmetic of InvoiceLineMath), the rows of the items (InvoiceItemRows), the product and
// the stock (InvoiceProductChoice, InvoiceStockCache), the buyer (InvoiceCustomerChoice), the header
// (InvoiceHeaderEntry, InvoiceHeaderRules), advances, product fees and serial numbers
// (InvoiceAdvanceLines, InvoiceLineFees, InvoiceSerialEntry), the texts and the number
// (InvoiceEditorTexts, InvoiceNumberSwitch), the session and its resets (InvoiceEditorSession), the
// OK (InvoiceEditorSave, then OutgoingInvoiceSave) and the print (InvoicePrintHandover).
//
// The caller creates the window, sets the kind and the source flags (Kind, the setters) and the
// document's currency and rates, and shows it; the window resets itself for the next invoice after
// each save and frees itself when it closes. Only one exists at a time (Existing()).
#pragma once

#include "common/DocumentRoutines.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceAdvanceLines.h"
#include "invoicing/editor/InvoiceCustomerChoice.h"
#include "invoicing/editor/InvoiceEditorPrint.h"
#include "invoicing/editor/InvoiceEditorSave.h"
#include "invoicing/editor/InvoiceEditorSession.h"
#include "invoicing/editor/InvoiceEditorTexts.h"
#include "invoicing/editor/InvoiceHeaderEntry.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceItemRows.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceLineEntry.h"
#include "invoicing/editor/InvoiceLineFees.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceNumberSwitch.h"
#include "invoicing/editor/InvoiceNumbering.h"
#include "invoicing/editor/InvoicePrintHandover.h"
#include "invoicing/editor/InvoiceProductChoice.h"
#include "invoicing/editor/InvoiceSerialEntry.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "printing/IInvoicePrintSource.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;
class QTabWidget;
class QTextEdit;
class QToolBar;
class QToolButton;

namespace cv {

class AmountEdit;
class DataGrid;
class DataSource;
class InvoiceStockCache;
class MemDataSet;
class SqlDataSet;
class TAfaValtas;
class DeliveryNoteEditorSource;
class ReceiptEditorSource;
struct ReceiptChoice;
struct DeliveryNoteChoice;
struct DeliveryNoteWithInvoiceResult;
class TCegesDM;
class TGyorsszamlaForm;
class TfrmHiperlink;
class TfrmRaktarkeszlet_receptura;
class TReszlMunkSzamForm;
class TSzamlaKeszitesTetelMegjegyzesForm;
class TSzamlaKeszitesVevocimForm;
struct InvoiceDocument;
struct InvoiceSaveResult;

class TSzamlaKeszitesForm : public QWidget,
                            public IInvoiceEditor,
                            public IInvoiceConfirmEditor,
                            public IInvoicePrintSource {
    Q_OBJECT
public:
    explicit TSzamlaKeszitesForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TSzamlaKeszitesForm() override;
    // The window while it exists.
    static TSzamlaKeszitesForm* Existing();

    // The kind and the sources, set by the caller before the window is shown.
    InvoiceKind Kind;
    void SetAdvanceInvoice(bool on);
    void SetManualInvoice(bool on);
    void SetIncomingInvoice(bool on);
    void SetWithoutVat(bool on);
    void SetBatchMode(bool on);
    // The customers a batch invoices, in the list's order (set with the batch mode).
    QList<int> BatchCustomers;
    // An invoice made from the delivery notes the delivery-note list checked (InvoiceFromDeliveryNotes):
    // sets FromDeliveryNotes and, for the whole list, FromDeliveryNoteList.
    void SetDeliveryNoteSource(const DeliveryNoteChoice& choice);
    DeliveryNoteEditorSource* DeliveryNotes() const { return m_deliveryNotes.get(); }
    // An invoice made from the cash-register receipts of the choice (InvoiceFromReceipts): sets
    // FromReceipts.
    void SetReceiptSource(const ReceiptChoice& choice);
    ReceiptEditorSource* Receipts() const { return m_receipts.get(); }
    bool IsOrdinaryOutgoingInvoice() const { return Kind.IsOrdinaryOutgoingInvoice(); }
    bool IsManualInvoice() const { return Kind.IsManualInvoice(); }
    bool IsIncomingInvoice() const { return Kind.IsIncomingInvoice(); }
    bool IsAdvanceInvoice() const { return Kind.IsAdvanceInvoice(); }
    bool IsWithoutVat() const { return Kind.IsWithoutVat(); }
    bool IsBatchMode() const { return Kind.IsBatchMode(); }
    // Made from the invoice list (Kind.FromInvoiceList): the stored invoice the document is filled from.
    QString SourceInvoiceNumber;
    // Made from orders (Kind.FromOrders): the confirmation's day, against which campaigns are valid.
    QDate PromotionReferenceDay;
    // The document's currency (VALUTA code; the base currency when 0) and rates.
    int CurrencyCode = 0;
    double DocumentRate = 1;
    double VatRate = 1;
    QString VatCurrencyName;

    // Datasets.
    MemDataSet* Fejlec;
    MemDataSet* Tetelek;
    MemDataSet* SegedRakkesz;
    MemDataSet* memBizKapcs;
    MemDataSet* memKTOsszetevok;
    // The lines as the invoice print reads them, rebuilt before every preview and print.
    MemDataSet* NyomtKepTetelek;
    SqlDataSet* szoalap;
    DataSource* FejlecDs;
    DataSource* Tetelekds;

    // State kept beside the datasets.
    bool Loading = false;
    bool Clearing = false;
    bool NegativeStockAllowed = false;
    bool SerialNumbersHandled = false;
    double ValueOnEntry = 0;
    QStringList PriceLevelCodes;
    int CustomerPriceLevel = -1;
    int CustomerPriceLevel2 = -1;
    double LineDiscountDefault = 0;
    InvoiceTotals Totals;
    QString LastSaveError;
    bool Saving = false;
    // The number proposed for the document and the last save's result.
    InvoiceNumberProposal Proposal;
    QString SavedNumber;
    // What the document's sources (orders) write in the save's transaction, set by the source's loader:
    // the sources locked (with the documents of the lock order, giving the products whose figures
    // they change) and the writes once the invoice's rows are in.
    std::function<QList<int>()> SourceLocks;
    std::function<void(const QString& number, const QList<InvoiceLine>& lines)> SourceUpdates;

    // Life cycle.
    void FormCreate();
    void FormShow() { m_session.FormShow(); }
    bool FormCloseQuery() { return m_session.FormCloseQuery(); }
    void FormClose() { m_session.FormClose(); }
    void ResetForNewInvoice() { m_session.ResetForNewInvoice(); }
    void ResetHeader() { m_session.ResetHeader(); }
    void ApplyNumberFormats() { m_session.ApplyNumberFormats(); }
    bool ProposeInvoiceNumber(bool showMessages) { return m_session.ProposeInvoiceNumber(showMessages); }
    void SetInvoiceCaption(const QString& pattern) { m_session.SetInvoiceCaption(pattern); }
    // The texts of the invoice (TSzamlaKeszitesFormTexts.cpp): SZOVEGESEN from the totals and the
    // guarantees; the address placeholders of the upper and lower texts resolved into the header for
    // a save or a preview, and the texts with their placeholders put back; the buyer's block of the
    // header's customer.
    void FillAmountInWords() { m_texts.FillAmountInWords(); }
    void ResolveAddressPlaceholders() { m_texts.ResolveAddressPlaceholders(); }
    void RestoreHeaderTexts() { m_texts.RestoreHeaderTexts(); }
    void BuildBuyerDataBlock(QString& text) const { m_texts.BuildBuyerDataBlock(text); }
    // The line's remarks: the one-line remark from the long one, "[ARUMJ]" as the product's remark;
    // while the line has a long remark, a key in the one-line field opens the long remark instead
    // (true: the key was taken).
    void ApplyLongRemark() { m_texts.ApplyLongRemark(); }
    void MegjegyzesEditExit() { m_texts.MegjegyzesEditExit(); }
    bool MegjegyzesEditKeyDown(int key) { return m_texts.MegjegyzesEditKeyDown(key); }
    // The Intrastat countries: origin and sending member state on an incoming invoice, the non-EU and
    // the EU destination otherwise, each with its hint.
    void SetIntrastatCaptions() { m_texts.SetIntrastatCaptions(); }
    // The number in the caption and in DiszCaption1 (TSzamlaKeszitesFormNumber.cpp); an invoice
    // fulfilled last year may switch to the previous year's series by a click on the number.
    void UpdateNumberDisplay(const QString& format) { m_numberSwitch.UpdateNumberDisplay(format); }
    void FejlecTELJESITESChange() { m_numberSwitch.FejlecTELJESITESChange(); }
    void ActSzamlaszamValtExecute() { m_numberSwitch.ActSzamlaszamValtExecute(); }
    bool NumberSwitchOffered() const { return m_numberSwitchOffered; }
    void UpdateCashRoundingFlag() { m_session.UpdateCashRoundingFlag(); }
    void CancelBtnClick();
    void PageControl1Change();
    void FormHelp();

    // Item entry.
    void MennyisegEditEnter() { m_lineEntry.MennyisegEditEnter(); }
    void MennyisegEditExit() { m_lineEntry.MennyisegEditExit(); }
    void NettoEditEnter() { m_lineEntry.NettoEditEnter(); }
    void NettoEditExit() { m_lineEntry.NettoEditExit(); }
    void BruttoEditEnter() { m_lineEntry.BruttoEditEnter(); }
    void BruttoEditExit() { m_lineEntry.BruttoEditExit(); }
    void EgysegarEditEnter() { m_lineEntry.EgysegarEditEnter(); }
    void EgysegarEditExit() { m_lineEntry.EgysegarEditExit(); }
    // The total other cost of an incoming invoice: entering it posts the line being edited; leaving it
    // with another value asks whether the cost is spread over the lines (DistributeOtherCost: each
    // line gets its share by its gross).
    void OsszEgyebKoltsegEnter() { m_lineEntry.OsszEgyebKoltsegEnter(); }
    void OsszEgyebKoltsegExit() { m_lineEntry.OsszEgyebKoltsegExit(); }
    void DistributeOtherCost(double total) { m_lineEntry.DistributeOtherCost(total); }
    void AfaErtekEditEnter() { m_lineEntry.AfaErtekEditEnter(); }
    void AfaErtekEditExit() { m_lineEntry.AfaErtekEditExit(); }
    void SorengedmenyEditExit() { m_lineEntry.SorengedmenyEditExit(); }
    void AFAComboChange() { m_lineEntry.AFAComboChange(); }
    void HasznalandoArComboChange(QObject* sender) { m_lineEntry.HasznalandoArComboChange(sender); }
    void ApplyPriceLevel(const DataSet& row, QObject* sender) { m_lineEntry.ApplyPriceLevel(row, sender); }
    void FillPriceLevelList() { m_lineEntry.FillPriceLevelList(); }
    void NewBtnClick(bool insert) { m_itemRows.NewBtnClick(insert); }
    // The quick invoice (QuickInvoice).
    void btnGyorsClick();
    void DelBtnClick() { m_itemRows.DelBtnClick(); }
    bool DeleteCurrentItem() { return m_itemRows.DeleteCurrentItem(); }
    void EnsureItemEditing() { m_lineEntry.EnsureItemEditing(); }
    void UpdateWeightFields() { m_lineEntry.UpdateWeightFields(); }
    void RecalculateItemLine() { m_lineEntry.RecalculateItemLine(); }
    bool IsCurrentItemLineEmpty() const { return m_lineEntry.IsCurrentItemLineEmpty(); }
    void EnsureLineTotalsConsistent() { m_lineEntry.EnsureLineTotalsConsistent(); }
    void ActHosszuMegjegyzesExecute() { m_lineEntry.ActHosszuMegjegyzesExecute(); }
    void ActHasznalandoArbuttonExecute() { m_lineEntry.ActHasznalandoArbuttonExecute(); }

    // Product and customer choice.
    void TermekComboButtonClick() { m_productChoice.TermekComboButtonClick(); }
    void DBTermekKodExit() { m_productChoice.DBTermekKodExit(); }
    void VevoComboButtonClick() { m_customerChoice.VevoComboButtonClick(); }
    // The customer typed by its customer code ("Nincs ilyen ügyfélkód!" for an unknown one).
    void DBVevokodExit() { m_customerChoice.DBVevokodExit(); }
    void VevoKivalasztEsemeny(bool chosen) { m_customerChoice.VevoKivalasztEsemeny(chosen); }
    // The address window (TSzamlaKeszitesVevocimForm in mode 1) and its Backspace: the buyer's
    // main address again.
    void VevoBtnClick() { m_customerChoice.VevoBtnClick(); }
    void ResetBuyerAddress() { m_customerChoice.ResetBuyerAddress(); }
    void ActUjUgyfelExecute() { m_customerChoice.ActUjUgyfelExecute(); }
    void ActUjTermekExecute() { m_productChoice.ActUjTermekExecute(); }
    void OsszetevokButtonClick() { m_productChoice.OsszetevokButtonClick(); }
    // The line's warehouse (the button of RaktarCombo): the lookup browser of the warehouses in use;
    // the one chosen becomes the line's warehouse and the one new lines start with.
    void RaktarComboPropertiesButtonClick() { m_productChoice.RaktarComboPropertiesButtonClick(); }
    void ChooseLineWarehouse(int warehouse) { m_productChoice.ChooseLineWarehouse(warehouse); }
    // Where the cursor goes on a new line: the workstation's "Számlamezőfelajánlás".
    void FocusPreferredField() { m_lineEntry.FocusPreferredField(); }
    // The serial numbers in stock of the line's product in its warehouse, offered by the serial field.
    void LoadSerialNumberList() { m_serialEntry.LoadSerialNumberList(); }
    QStringList OfferedSerialNumbers() const { return m_serialEntry.OfferedSerialNumbers(); }
    // The current-promotion box: hidden in this window, it carries the promotion a quick invoice
    // chose; its hint names the promotion.
    void HideDiscountCombo() { m_productChoice.HideDiscountCombo(); }
    void wwAktualisKedvezmenyComboChange() { m_productChoice.wwAktualisKedvezmenyComboChange(); }
    // The campaign of the current-promotion box outside its period is told once.
    void CheckDiscountValidity() { m_productChoice.CheckDiscountValidity(); }

    // Working stock.
    void CheckComponentStock(int warehouse, int productId) {
        m_productChoice.CheckComponentStock(warehouse, productId);
    }
    bool CheckStockAvailable(int warehouse, int productId, bool withMessage, double delta) {
        return m_productChoice.CheckStockAvailable(warehouse, productId, withMessage, delta);
    }
    void ShowItemStock() { m_productChoice.ShowItemStock(); }

    // Totals.
    void SumItemTotals(bool all) { m_lineEntry.SumItemTotals(all); }
    void ShowTotals(double otherCost, double vat, double gross, double net) {
        m_lineEntry.ShowTotals(otherCost, vat, gross, net);
    }
    void RecalculateTotals() override { m_lineEntry.RecalculateTotals(); }

    // Item dataset events.
    void TetelekAfterInsert() { m_itemRows.TetelekAfterInsert(); }
    void TetelekAfterScroll() { m_itemRows.TetelekAfterScroll(); }
    void TetelekBeforeEdit() { m_itemRows.TetelekBeforeEdit(); }
    void TetelekBeforeInsert() { m_itemRows.TetelekBeforeInsert(); }
    void TetelekBeforePost() { m_itemRows.TetelekBeforePost(); }
    void TetelekBeforeCancel() { m_itemRows.TetelekBeforeCancel(); }

    // Header.
    void FizmodComboChange(QObject* sender) { m_headerEntry.FizmodComboChange(sender); }
    void BuildCustomerBlock(int addressRow) { m_customerChoice.BuildCustomerBlock(addressRow); }
    void ApplyChosenCustomer() { m_customerChoice.ApplyChosenCustomer(); }
    void ApplySettledOnIssue(QWidget* trigger) { m_headerEntry.ApplySettledOnIssue(trigger); }
    void ApplyLanguageTexts(QWidget* focus) { m_headerEntry.ApplyLanguageTexts(focus); }
    void INyelvcomboChange() { m_headerEntry.INyelvcomboChange(); }
    void SetItemControlsEnabled(bool editable) { m_itemRows.SetItemControlsEnabled(editable); }
    void TallozSzallitoClick() { m_customerChoice.TallozSzallitoClick(); }
    void FillSupplierBlock() { m_customerChoice.FillSupplierBlock(); }
    void DateDtExit(QWidget* editor) { m_headerEntry.DateDtExit(editor); }
    void AlapSzovegComboChange() { m_headerEntry.AlapSzovegComboChange(); }
    // The base-text language box (one entry per language that has base texts) and its change.
    void SetupLanguageCombos() { m_headerEntry.SetupLanguageCombos(); }
    void NYelvComboChange() { m_headerEntry.NYelvComboChange(); }
    void ReszlMunkSzamClick() { m_headerEntry.ReszlMunkSzamClick(); }

    // Advance deductions on a final invoice (F4, the "Előleg" button of the product field): the item
    // chosen in the advance picker becomes the current line; the numbers of the advance items taken
    // into this invoice are kept so that the picker does not offer them again.
    QStringList TakenAdvanceItems;
    void actElolegekExecute() { m_advanceLines.actElolegekExecute(); }
    void UpdateAdvanceAction() { m_advanceLines.UpdateAdvanceAction(); }
    void ReleaseAdvanceItem() { m_advanceLines.ReleaseAdvanceItem(); }
    bool CheckAdvanceWithinRemaining() { return m_advanceLines.CheckAdvanceWithinRemaining(); }
    bool AdvanceHasNoStorno() { return m_advanceLines.AdvanceHasNoStorno(); }
    // The VAT-exemption sentence of the current line's long remark follows its VAT code.
    void UpdateVatExemptionRemark() { m_lineEntry.UpdateVatExemptionRemark(); }
    // The same for every line, after lines were made from source documents.
    void UpdateAllVatExemptionRemarks() { m_lineEntry.UpdateAllVatExemptionRemarks(); }

    // Product fees of the lines: the current product's components become the line's group (KTID)
    // in memKTOsszetevok; with "KornyVedelmiTermekdij nyomtatas" on, their fee reaches the amounts.
    void LoadLineFeeComponents() { m_lineFees.LoadLineFeeComponents(); }
    void ComputeLineFee() { m_lineFees.ComputeLineFee(); }
    // Every line's components reloaded from its product and its fee recomputed, under the bulk-edit
    // guard; the current line stays current.
    void RefreshAllFeeComponents() { m_lineFees.RefreshAllFeeComponents(); }
    // The lines carry their products' environmental product fees ("KornyVedelmiTermekdij nyomtatas").
    bool ProductFeesHandled() const { return m_productFees; }
    void UpdateFeeButton() { m_lineFees.UpdateFeeButton(); }
    void btnTetelesKTermekdijClick() { m_lineFees.btnTetelesKTermekdijClick(); }
    void ShowFeeComponentDialog() { m_lineFees.ShowFeeComponentDialog(); }

    // Serial numbers of goods: the batch entry (Ctrl+G) splits the line into one line per number;
    // the check warns of lines whose number has less in stock than they issue.
    void actGyariSzamExecute() { m_serialEntry.actGyariSzamExecute(); }
    void SplitLineBySerialNumbers(const QStringList& serials, bool negative) {
        m_serialEntry.SplitLineBySerialNumbers(serials, negative);
    }
    void CheckSerialStock() { m_serialEntry.CheckSerialStock(); }

    // Saving.
    void OKBtnClick() { m_save.OKBtnClick(); }
    bool ValidateItemsForSave() { return m_save.ValidateItemsForSave(); }
    bool CheckItemWarehousesUsable() { return m_save.CheckItemWarehousesUsable(); }

    // IInvoiceEditor (the invoice copy of the shared routines).
    DataSet& header() override;
    DataSet& items() override;
    bool isCorrective() const override { return Kind.Corrective; }
    bool isAdvanceInvoice() const override { return IsAdvanceInvoice(); }
    bool isWithoutVat() const override { return IsWithoutVat(); }
    void headerCopied() override { m_headerEntry.headerCopied(); }
    void checkComponentStock(int warehouse, int productId) override {
        CheckComponentStock(warehouse, productId);
    }
    bool checkStockAvailable(int warehouse, int productId, double quantity) override {
        return m_productChoice.checkStockAvailable(warehouse, productId, quantity);
    }
    void recalculateItemLine() override { RecalculateItemLine(); }
    void showCustomerNameFromAddress() override { m_customerChoice.showCustomerNameFromAddress(); }
    bool& eventsSuppressed() override { return Loading; }
    // The links of lines taken from delivery notes follow a merged line.
    DataSet* linksFollowingMergedLines() override;
    // After the lines were numbered again: each link of memBizKapcs moves to its line's new number
    // (`renumbered`: old Tetelsorszam -> new); the links of a line no longer there are dropped.
    void FollowRenumberedLines(const QHash<int, int>& renumbered) {
        m_itemRows.FollowRenumberedLines(renumbered);
    }
    // Numbers the lines by their position from 1, the lines from position `roomAt` on one further
    // (the room of a line inserted there); the links follow. The cursor stays where it was.
    void NumberLinesInOrder(int roomAt = 0) { m_itemRows.NumberLinesInOrder(roomAt); }

    // IInvoiceConfirmEditor.
    DataSet& ConfirmHeader() override;
    DataSet& ConfirmItems() override;
    const InvoiceKind& ConfirmKind() const override { return Kind; }
    // "Szamla melle szallitolevel": the save issues a delivery note with the invoice.
    bool DeliveryNoteIssued() const override;
    double KeptHeaderDiscount() const override { return Totals.HeaderDiscountPercent; }
    void RecalculateCurrentLine() override { RecalculateItemLine(); }
    bool ChangeEveryItem(const std::function<bool()>& change) override {
        return m_itemRows.changeEveryLineChecked(change);
    }
    bool CanWriteAmountInWords() const override { return true; }
    void UpdateAmountInWords() override { FillAmountInWords(); }
    bool CanPrint() const override { return true; }
    void PreviewInvoice() override { NyomtKepActionExecute(); }
    QWidget* EditorWindow() override { return this; }

    // IInvoicePrintSource: the header, the print image of the lines and the document's figures.
    DataSet& items(bool printImage) override;
    int invoiceLanguage() const override;
    QString copiesText() const override;
    double invoiceExchangeRate() const override { return DocumentRate; }
    // An incoming invoice's supplier number and, once saved, its registration number.
    QString supplierInvoiceNumber() const override;
    QString registrationNumber() const override { return IsIncomingInvoice() ? SavedNumber : QString(); }
    InvoicePrintDecimals decimals() const override;

    // The print preview of the edited invoice (F9, its link label and the confirmation's preview):
    // the header takes the comments and totals, the lines their print image; no line, no preview.
    void NyomtKepActionExecute() { m_print.NyomtKepActionExecute(); }
    void BuildPrintItems() { m_print.BuildPrintItems(); }

    // The window's components.
    QFrame* ValutaPanel;
    QLabel* lblValuta;
    QLabel* ValutaLabel;
    QLabel* lblAfaArfolyam;
    QLabel* AfaArfolyamLabel;
    QLabel* lblElotag;
    QLineEdit* KeziSzamlaSzam;
    QLabel* DiszCaption1;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QFrame* HeaderPanel;
    QLabel* lblVevo;
    QLineEdit* VevoCombo;
    QToolButton* VevoComboButton;
    QToolButton* VevoAdatokButton;
    QLabel* lblVevokod;
    QLineEdit* UgyfelTermekkodEdit;
    QLabel* lblFizmod;
    QComboBox* FizmodCombo;
    QLabel* lblCsoport;
    QComboBox* CsoportCombo;
    QLabel* lblReszleg;
    QLabel* ReszlegLabel;
    QLabel* lblMunkaszam;
    QLabel* MunkaszamLabel;
    QPushButton* ReszlMunkSzamBtn;
    QLabel* lblOsszEgyebKoltseg;
    AmountEdit* OsszEgyebKoltseg;
    QLabel* lblKelt;
    QLabel* KelteLabel;
    QDateEdit* KelteDt;
    QLabel* lblEsedekesseg;
    QDateEdit* EsedekessegDt;
    QLabel* lblTeljesites;
    QDateEdit* TeljesitesDt;
    QLabel* lblKezhezvetel;
    QDateEdit* KezhezvetelDt;
    QFrame* ItemPanel;
    QLabel* lblRaktar;
    QComboBox* RaktarCombo;
    QToolButton* RaktarComboButton;
    QComboBox* wwAktualisKedvezmenyCombo;
    QLabel* lblTermek;
    QLineEdit* TermekCombo;
    QToolButton* ElolegButton;
    QToolButton* TermekComboButton;
    QToolButton* IMegnevezesButton;
    QToolButton* TermekdijButton;
    QLabel* lblTermekkod;
    QLineEdit* TermekkodEdit;
    QLabel* lblRakkesz;
    QLabel* RakkeszLabel;
    QToolButton* OsszetevokButton;
    QLabel* lblMennyiseg;
    AmountEdit* MennyisegEdit;
    QLabel* lblMee;
    QLineEdit* MeeEdit;
    QLabel* lblEgysegar;
    AmountEdit* EgysegarEdit;
    QLabel* lblVtsz;
    QLineEdit* VtszEdit;
    QLabel* lblSuly;
    AmountEdit* SulyEdit;
    QLabel* lblEgysegSuly;
    AmountEdit* EgysegSulyEdit;
    QLabel* lblMegjegyzes;
    QLineEdit* MegjegyzesEdit;
    QLabel* lblIdoszak;
    QDateEdit* DatumtolDt;
    QDateEdit* DatumigDt;
    QLabel* lblHasznalandoAr;
    QComboBox* HasznalandoArCombo;
    QToolButton* HasznalandoArButton;
    QLabel* lblGyariszam;
    QLineEdit* GyariszamEdit;
    QToolButton* GyariszamButton;
    QLabel* lblNetto;
    AmountEdit* NettoEdit;
    QLabel* lblAfakulcs;
    QComboBox* AFACombo;
    QLabel* lblBrutto;
    AmountEdit* BruttoEdit;
    QLabel* lblEgyebKoltseg;
    AmountEdit* EgyebKoltsegEdit;
    QLabel* lblAfaErtek;
    AmountEdit* AfaErtekEdit;
    QLabel* lblEngedmeny;
    // The line's net, VAT and gross after its discount, under the discount.
    QLabel* KedvezmenyesSorLabel = nullptr;
    AmountEdit* SorengedmenyEdit;
    DataGrid* TetelekGrid;
    QLabel* lblOsszesen;
    QLabel* lblOsszNetto;
    QLabel* OsszNetto;
    QLabel* lblOsszAfa;
    QLabel* OsszAfa;
    QLabel* lblOsszBrutto;
    QLabel* OsszBrutto;
    QPushButton* NewBtn;
    QPushButton* InsertBtn;
    QPushButton* DelBtn;
    QPushButton* btnGyors;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QFrame* SidePanel;
    QLabel* KindPicture;
    QLabel* lblEszkozok;
    QPushButton* NyomtKepActLabel;
    QPushButton* SzallitoiprofilActlabel;
    QPushButton* UjTermekActLabel;
    QPushButton* UjUgyfelActLabel;
    QLabel* lblEgyebBeallitasok;
    QCheckBox* cbKivetelez;
    QGroupBox* IntrastatGroup;
    // The Intrastat boxes: transport mode, delivery terms, transaction code, member state, non-EU
    // country (IS_SZALLMOD, IS_SZALLFELT, IS_UGYLETKOD, IS_ORSZAG, IS_NEUORSZAG).
    QComboBox* wwDBLookupCombo1;
    QComboBox* wwDBLookupCombo2;
    QComboBox* wwDBLookupCombo3;
    QComboBox* wwDBLookupCombo4;
    QComboBox* wwDBLookupCombo5;
    QLabel* lblInyelv;
    QComboBox* Inyelvcombo;
    // The comments page.
    QTextEdit* Editor1;
    QTextEdit* Editor2;
    QLabel* lblAlapSzoveg;
    QComboBox* NYelvCombo;
    QList<int> BaseTextLanguageCodes;
    QComboBox* AlapSzovegCombo;
    QLabel* StatusBar1;
    // Actions and their keys.
    QAction* ActFejlecTetelek;
    QAction* ActMegjegyzesek;
    QAction* ActUjUgyfel;
    QAction* ActUjTermek;
    QAction* NyomtKepAction;
    QAction* ActSzProfil;
    QAction* actElolegek;
    QAction* actGyorsszamla;
    QAction* ActKilep;
    QAction* ActNettobol;
    QAction* ActEgysegarbol;
    QAction* ActAfabol;
    QAction* ActSzamlaszamValt;
    QAction* ActHasznalandoArbutton;
    QAction* actGyariSzam;
    QAction* ActIMegnevezes;
    QAction* ActIMee;
    QAction* ActHosszuMegjegyzes;
    QAction* ActBold;
    QAction* ActItalic;
    QAction* ActUnderline;
    QAction* ActSuperscript;
    QAction* ActSubscript;
    QAction* ActLeft;
    QAction* ActCenter;
    QAction* ActRight;
    QAction* ActBullets;
    QAction* ActParagraph;
    QAction* ActFont;
    QAction* ActColor;
    QAction* ActSelectAll;
    QAction* EditUndo;
    QAction* EditRedo;
    QComboBox* FontCombo;
    QComboBox* FontSizeCombo;

    TSzamlaKeszitesConfirmForm* ConfirmForm;
    TSzamlaKeszitesTetelMegjegyzesForm* TetelMegjegyzesForm;
    TReszlMunkSzamForm* ReszlMunkSzamForm;
    TAfaValtas* AfaValtasForm;
    TGyorsszamlaForm* GyorsszamlaForm;
    QPointer<TSzamlaKeszitesVevocimForm> VevocimForm;
    QPointer<TfrmRaktarkeszlet_receptura> RecepturaForm;
    // The document links of the links page, made when the page is first shown.
    QPointer<TfrmHiperlink> LinksPanel;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildHeader(QWidget* page);
    void buildItems(QWidget* page);
    void buildComments(QWidget* page);
    void buildSidePanel();
    void buildActions();
    void connectHandlers();
    void openDataSets() { m_session.openDataSets(); }
    LineEntryContext lineContext() const { return m_lineEntry.lineContext(); }
    TotalsContext totalsContext() const { return m_lineEntry.totalsContext(); }
    // Runs a recalculation of the current line; an error is shown and the edit takes the focus.
    void recalculate(QWidget* edit, const std::function<void(InvoiceLine&)>& step) {
        m_lineEntry.recalculate(edit, step);
    }
    void afterRecalculation() { m_lineEntry.afterRecalculation(); }
    void ShowDiscountedLine() { m_lineEntry.ShowDiscountedLine(); }
    void refreshItemControls() { m_itemRows.refreshItemControls(); }
    void forEveryLine(const std::function<void()>& step) { m_itemRows.forEveryLine(step); }
    void changeEveryLineQuietly(const std::function<bool()>& change) {
        m_itemRows.changeEveryLineQuietly(change);
    }
    void moveAdvanceAmountsFirst();
    void refreshHeaderControls() { m_headerEntry.refreshHeaderControls(); }
    // The Intrastat boxes: their lists, a choice written into the header, the transaction code's
    // exit (the non-EU country only for code 91 on an outgoing invoice), Backspace or Delete empties.
    void LoadIntrastatLists() { m_headerEntry.LoadIntrastatLists(); }
    void IntrastatComboChange(QComboBox* box) { m_headerEntry.IntrastatComboChange(box); }
    void wwDBLookupCombo3Exit() { m_headerEntry.wwDBLookupCombo3Exit(); }
    bool cbxKeyDown(QComboBox* box, int key) { return m_headerEntry.cbxKeyDown(box, key); }
    void writeHeaderField(const char* field, const QVariant& value) {
        m_headerEntry.writeHeaderField(field, value);
    }
    void fillCombos() { m_session.fillCombos(); }
    void selectPaymentMode(int code) { m_headerEntry.selectPaymentMode(code); }
    int paymentMode() const { return m_headerEntry.paymentMode(); }
    bool paymentSettledAtOnce(int code) const { return m_headerEntry.paymentSettledAtOnce(code); }
    int paymentDays(int code) const { return m_headerEntry.paymentDays(code); }
    QDateTime dueDateBase() const { return m_headerEntry.dueDateBase(); }
    void storeDocumentTexts() { m_save.storeDocumentTexts(); }
    InvoiceDocument document() const;
    void finishSave(const InvoiceSaveResult& saved) { m_save.finishSave(saved); }
    // The product browse list of the kind and the setting "Aru talloz felajanlas", opened; key is
    // the browser's layout key.
    SqlDataSet* openProductBrowseList(QString& key) { return m_productChoice.openProductBrowseList(key); }
    void takeChosenProduct(SqlDataSet& list) { m_productChoice.takeChosenProduct(list); }
    // The edited invoice through the invoice print module: to the printer, as a PDF copy, or to the
    // preview. False when printer output found no printer.
    // Electronic: the electronic copy of the XML export into `file`.
    using PrintOutput = EditorPrintRequest::Output;
    bool takeDocumentIntoHeader() { return m_save.takeDocumentIntoHeader(); }
    bool printInvoice(PrintOutput output, const QString& file = {}) {
        return m_print.printInvoice(output, file);
    }
    // The XML export of the saved invoice with its electronic copy; false, having shown why, when it
    // failed (the invoice stays saved).
    bool exportInvoiceXml(const QString& number) { return m_save.exportInvoiceXml(number); }
    bool saveFailed(const std::exception& error) { return m_save.saveFailed(error); }
    void saveClicked() { m_save.saveClicked(); }
    QString kindCaption() const;
    QString layoutKey() const;
    QString helpPage() const;
    // The grid columns an invoice without VAT does without.
    void dropVatColumns();
    void updateCustomerFieldColours(bool overdue) { m_customerChoice.updateCustomerFieldColours(overdue); }
    QString windowText(const QString& key, const QString& hungarian) const;

    TCegesDM& m_dm;
    std::unique_ptr<InvoiceStockCache> m_stock;
    LineLookups m_lookups;
    SettledOnIssueRule m_settled;
    bool m_settledSwitch = false;
    bool m_firstResetDone = false;
    // The campaign the user was told to be outside its period (each is told once per document).
    QString m_promotionPeriodWarned;
    bool m_dueDateOnEntrySet = false;
    QDate m_dueDateOnEntry;
    QDate m_performanceOnExit;
    bool m_dueFromPerformance = true;
    bool m_priceLevelChanging = false;
    bool m_itemRefused = false;
    // The line being cancelled is a new one (its room among the numbers closes after the cancel).
    bool m_cancellingNewLine = false;
    bool m_stockRefused = false;
    // The upper and lower texts with their placeholders while the header holds the resolved ones.
    std::optional<std::pair<QVariant, QVariant>> m_keptHeaderTexts;
    bool m_numberSwitchOffered = false;
    QString numberCaptionFormat() const { return m_numberSwitch.numberCaptionFormat(); }
    double m_lineOtherCost = 0;
    double m_otherCostOnEntry = 0;
    int m_defaultWarehouse = 1;
    bool m_serialQuantities = false; // "Gyari szam egynel nagyobb mennyiseggel is"
    bool m_weights = false;          // "Suly"
    bool m_productFees = false;      // "KornyVedelmiTermekdij nyomtatas"
    bool m_foreignNames = false;     // "Tobbnyelvtermeknev"
    QString m_weightUnit;
    QStringListModel* m_serialList = nullptr;
    QString m_currencyName;
    bool m_baseCurrency = true;
    bool m_domesticCustomer = true;
    QToolBar* m_toolbarHost = nullptr;
    // The delivery notes the invoice is made from.
    friend class DeliveryNoteEditorSource;
    friend class BatchInvoiceRun;
    std::unique_ptr<DeliveryNoteEditorSource> m_deliveryNotes;
    // The cash-register receipts the invoice is made from.
    friend class ReceiptEditorSource;
    friend class QuickInvoice;
    friend class SourceDocumentLoad;
    std::unique_ptr<ReceiptEditorSource> m_receipts;
    // The delivery note issued with the last saved invoice.
    std::shared_ptr<DeliveryNoteWithInvoiceResult> m_noteWithInvoice;
    // The window's concerns, each in a class of its own that works on the window's controls and datasets.
    friend class InvoiceAdvanceLines;
    friend class InvoiceCustomerChoice;
    friend class InvoiceEditorSave;
    friend class InvoiceEditorSession;
    friend class InvoiceEditorTexts;
    friend class InvoiceHeaderEntry;
    friend class InvoiceItemRows;
    friend class InvoiceLineEntry;
    friend class InvoiceLineFees;
    friend class InvoiceNumberSwitch;
    friend class InvoicePrintHandover;
    friend class InvoiceProductChoice;
    friend class InvoiceSerialEntry;
    InvoiceAdvanceLines m_advanceLines{*this};
    InvoiceCustomerChoice m_customerChoice{*this};
    InvoiceEditorSave m_save{*this};
    InvoiceEditorSession m_session{*this};
    InvoiceEditorTexts m_texts{*this};
    InvoiceHeaderEntry m_headerEntry{*this};
    InvoiceItemRows m_itemRows{*this};
    InvoiceLineEntry m_lineEntry{*this};
    InvoiceLineFees m_lineFees{*this};
    InvoiceNumberSwitch m_numberSwitch{*this};
    InvoicePrintHandover m_print{*this};
    InvoiceProductChoice m_productChoice{*this};
    InvoiceSerialEntry m_serialEntry{*this};
};

} // namespace cv
