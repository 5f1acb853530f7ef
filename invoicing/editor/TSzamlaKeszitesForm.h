// SPDX-License-Identifier: LicenseRef-Corvantis
// The invoice window ("Számla"): header, items, totals and the comments of one invoice, kept in the
// in-memory datasets Fejlec (header), Tetelek (items) and SegedRakkesz (working stock) until OK saves
// them. The window holds the controls and the handlers with their documented names; the line
// arithmetic, the working stock, the totals, the numbering, the header rules and the save are its
// companions (InvoiceLineMath, InvoiceStockCache, InvoiceTotals, InvoiceNumbering, InvoiceHeaderRules,
// OutgoingInvoiceSave).
//
// The caller creates the window, sets the kind and the source flags (Kind, the setters) and the
// document's currency and rates, and shows it; the window resets itself for the next invoice after
// each save and frees itself when it closes. Only one exists at a time (Existing()).
#pragma once

#include "common/DocumentRoutines.h"
#include "invoicing/confirm/TSzamlaKeszitesConfirmForm.h"
#include "invoicing/editor/InvoiceHeaderRules.h"
#include "invoicing/editor/InvoiceKind.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceNumbering.h"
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
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void ResetForNewInvoice();
    void ResetHeader();
    void ApplyNumberFormats();
    bool ProposeInvoiceNumber(bool showMessages);
    void SetInvoiceCaption(const QString& pattern);
    // The texts of the invoice (TSzamlaKeszitesFormTexts.cpp): SZOVEGESEN from the totals and the
    // guarantees; the address placeholders of the upper and lower texts resolved into the header for
    // a save or a preview, and the texts with their placeholders put back; the buyer's block of the
    // header's customer.
    void FillAmountInWords();
    void ResolveAddressPlaceholders();
    void RestoreHeaderTexts();
    void BuildBuyerDataBlock(QString& text) const;
    // The line's remarks: the one-line remark from the long one, "[ARUMJ]" as the product's remark;
    // while the line has a long remark, a key in the one-line field opens the long remark instead
    // (true: the key was taken).
    void ApplyLongRemark();
    void MegjegyzesEditExit();
    bool MegjegyzesEditKeyDown(int key);
    // The Intrastat countries: origin and sending member state on an incoming invoice, the non-EU and
    // the EU destination otherwise, each with its hint.
    void SetIntrastatCaptions();
    // The number in the caption and in DiszCaption1 (TSzamlaKeszitesFormNumber.cpp); an invoice
    // fulfilled last year may switch to the previous year's series by a click on the number.
    void UpdateNumberDisplay(const QString& format);
    void FejlecTELJESITESChange();
    void ActSzamlaszamValtExecute();
    bool NumberSwitchOffered() const { return m_numberSwitchOffered; }
    void UpdateCashRoundingFlag();
    void CancelBtnClick();
    void PageControl1Change();
    void FormHelp();

    // Item entry.
    void MennyisegEditEnter();
    void MennyisegEditExit();
    void NettoEditEnter();
    void NettoEditExit();
    void BruttoEditEnter();
    void BruttoEditExit();
    void EgysegarEditEnter();
    void EgysegarEditExit();
    // The total other cost of an incoming invoice: entering it posts the line being edited; leaving it
    // with another value asks whether the cost is spread over the lines (DistributeOtherCost: each
    // line gets its share by its gross).
    void OsszEgyebKoltsegEnter();
    void OsszEgyebKoltsegExit();
    void DistributeOtherCost(double total);
    void AfaErtekEditEnter();
    void AfaErtekEditExit();
    void SorengedmenyEditExit();
    void AFAComboChange();
    void HasznalandoArComboChange(QObject* sender);
    void ApplyPriceLevel(const DataSet& row, QObject* sender);
    void FillPriceLevelList();
    void NewBtnClick(bool insert);
    // The quick invoice (QuickInvoice).
    void btnGyorsClick();
    void DelBtnClick();
    bool DeleteCurrentItem();
    void EnsureItemEditing();
    void UpdateWeightFields();
    void RecalculateItemLine();
    bool IsCurrentItemLineEmpty() const;
    void EnsureLineTotalsConsistent();
    void ActHosszuMegjegyzesExecute();
    void ActHasznalandoArbuttonExecute();

    // Product and customer choice.
    void TermekComboButtonClick();
    void DBTermekKodExit();
    void VevoComboButtonClick();
    // The customer typed by its customer code ("Nincs ilyen ügyfélkód!" for an unknown one).
    void DBVevokodExit();
    void VevoKivalasztEsemeny(bool chosen);
    // The address window (TSzamlaKeszitesVevocimForm in mode 1) and its Backspace: the buyer's
    // main address again.
    void VevoBtnClick();
    void ResetBuyerAddress();
    void ActUjUgyfelExecute();
    void ActUjTermekExecute();
    void OsszetevokButtonClick();
    // The line's warehouse (the button of RaktarCombo): the lookup browser of the warehouses in use;
    // the one chosen becomes the line's warehouse and the one new lines start with.
    void RaktarComboPropertiesButtonClick();
    void ChooseLineWarehouse(int warehouse);
    // Where the cursor goes on a new line: the workstation's "Számlamezőfelajánlás".
    void FocusPreferredField();
    // The serial numbers in stock of the line's product in its warehouse, offered by the serial field.
    void LoadSerialNumberList();
    QStringList OfferedSerialNumbers() const;
    // The current-promotion box: hidden in this window, it carries the promotion a quick invoice
    // chose; its hint names the promotion.
    void HideDiscountCombo();
    void wwAktualisKedvezmenyComboChange();

    // Working stock.
    void CheckComponentStock(int warehouse, int productId);
    bool CheckStockAvailable(int warehouse, int productId, bool withMessage, double delta);
    void ShowItemStock();

    // Totals.
    void SumItemTotals(bool all);
    void ShowTotals(double otherCost, double vat, double gross, double net);
    void RecalculateTotals() override;

    // Item dataset events.
    void TetelekAfterInsert();
    void TetelekAfterScroll();
    void TetelekBeforeEdit();
    void TetelekBeforeInsert();
    void TetelekBeforePost();

    // Header.
    void FizmodComboChange(QObject* sender);
    void BuildCustomerBlock(int addressRow);
    void ApplyChosenCustomer();
    void ApplySettledOnIssue(QWidget* trigger);
    void ApplyLanguageTexts(QWidget* focus);
    void INyelvcomboChange();
    void SetItemControlsEnabled(bool editable);
    void TallozSzallitoClick();
    void FillSupplierBlock();
    void DateDtExit(QWidget* editor);
    void AlapSzovegComboChange();
    // The base-text language box (one entry per language that has base texts) and its change.
    void SetupLanguageCombos();
    void NYelvComboChange();
    void ReszlMunkSzamClick();

    // Advance deductions on a final invoice (F4, the "Előleg" button of the product field): the item
    // chosen in the advance picker becomes the current line; the numbers of the advance items taken
    // into this invoice are kept so that the picker does not offer them again.
    QStringList TakenAdvanceItems;
    void actElolegekExecute();
    void UpdateAdvanceAction();
    void ReleaseAdvanceItem();
    bool CheckAdvanceWithinRemaining();
    bool AdvanceHasNoStorno();
    // The VAT-exemption sentence of the current line's long remark follows its VAT code.
    void UpdateVatExemptionRemark();
    // The same for every line, after lines were made from source documents.
    void UpdateAllVatExemptionRemarks();

    // Product fees of the lines: the current product's components become the line's group (KTID)
    // in memKTOsszetevok; with "KornyVedelmiTermekdij nyomtatas" on, their fee reaches the amounts.
    void LoadLineFeeComponents();
    void ComputeLineFee();
    // Every line's components reloaded from its product and its fee recomputed, under the bulk-edit
    // guard; the current line stays current.
    void RefreshAllFeeComponents();
    void UpdateFeeButton();
    void btnTetelesKTermekdijClick();
    void ShowFeeComponentDialog();

    // Serial numbers of goods: the batch entry (Ctrl+G) splits the line into one line per number;
    // the check warns of lines whose number has less in stock than they issue.
    void actGyariSzamExecute();
    void SplitLineBySerialNumbers(const QStringList& serials, bool negative);
    void CheckSerialStock();

    // Saving.
    void OKBtnClick();
    bool ValidateItemsForSave();
    bool CheckItemWarehousesUsable();

    // IInvoiceEditor (the invoice copy of the shared routines).
    DataSet& header() override;
    DataSet& items() override;
    bool isCorrective() const override { return Kind.Corrective; }
    bool isAdvanceInvoice() const override { return IsAdvanceInvoice(); }
    bool isWithoutVat() const override { return IsWithoutVat(); }
    void headerCopied() override;
    void checkComponentStock(int warehouse, int productId) override {
        CheckComponentStock(warehouse, productId);
    }
    bool checkStockAvailable(int warehouse, int productId, double quantity) override;
    void recalculateItemLine() override { RecalculateItemLine(); }
    void showCustomerNameFromAddress() override;
    bool& eventsSuppressed() override { return Loading; }
    // The links of lines taken from delivery notes follow a merged line.
    DataSet* linksFollowingMergedLines() override;
    // After the lines were numbered again: each link of memBizKapcs moves to its line's new number
    // (`renumbered`: old Tetelsorszam -> new); the links of a line no longer there are dropped.
    void FollowRenumberedLines(const QHash<int, int>& renumbered);
    // Numbers the lines by their position from 1, the lines from position `roomAt` on one further
    // (the room of a line inserted there); the links follow. The cursor stays where it was.
    void NumberLinesInOrder(int roomAt = 0);

    // IInvoiceConfirmEditor.
    DataSet& ConfirmHeader() override;
    DataSet& ConfirmItems() override;
    const InvoiceKind& ConfirmKind() const override { return Kind; }
    // "Szamla melle szallitolevel": the save issues a delivery note with the invoice.
    bool DeliveryNoteIssued() const override;
    double KeptHeaderDiscount() const override { return Totals.HeaderDiscountPercent; }
    void RecalculateCurrentLine() override { RecalculateItemLine(); }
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
    void NyomtKepActionExecute();
    void BuildPrintItems();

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
    QLineEdit* IsSzallmodEdit;
    QLineEdit* IsSzallfeltEdit;
    QLineEdit* IsUgyletkodEdit;
    QLineEdit* IsOrszagEdit;
    QLineEdit* IsNeuOrszagEdit;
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
    void openDataSets();
    LineEntryContext lineContext() const;
    TotalsContext totalsContext() const;
    // Runs a recalculation of the current line; an error is shown and the edit takes the focus.
    void recalculate(QWidget* edit, const std::function<void(InvoiceLine&)>& step);
    void afterRecalculation();
    void refreshItemControls();
    void forEveryLine(const std::function<void()>& step);
    void changeEveryLineQuietly(const std::function<bool()>& change);
    void moveAdvanceAmountsFirst();
    void refreshHeaderControls();
    void writeHeaderField(const char* field, const QVariant& value);
    void fillCombos();
    void selectPaymentMode(int code);
    int paymentMode() const;
    bool paymentSettledAtOnce(int code) const;
    int paymentDays(int code) const;
    QDateTime dueDateBase() const;
    void storeDocumentTexts();
    InvoiceDocument document() const;
    void finishSave(const InvoiceSaveResult& saved);
    // The product browse list of the kind and the setting "Aru talloz felajanlas", opened; key is
    // the browser's layout key.
    SqlDataSet* openProductBrowseList(QString& key);
    void takeChosenProduct(SqlDataSet& list);
    // The edited invoice through the invoice print module: to the printer, as a PDF copy, or to the
    // preview. False when printer output found no printer.
    // Electronic: the electronic copy of the XML export into `file`.
    enum class PrintOutput { Printer, Pdf, Preview, Electronic };
    bool takeDocumentIntoHeader();
    bool printInvoice(PrintOutput output, const QString& file = {});
    // The XML export of the saved invoice with its electronic copy; false, having shown why, when it
    // failed (the invoice stays saved).
    bool exportInvoiceXml(const QString& number);
    bool saveFailed(const std::exception& error);
    void saveClicked();
    QString kindCaption() const;
    QString layoutKey() const;
    QString helpPage() const;
    void updateCustomerFieldColours(bool overdue);
    QString windowText(const QString& key, const QString& hungarian) const;

    TCegesDM& m_dm;
    std::unique_ptr<InvoiceStockCache> m_stock;
    LineLookups m_lookups;
    SettledOnIssueRule m_settled;
    bool m_settledSwitch = false;
    bool m_firstResetDone = false;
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
    QString numberCaptionFormat() const;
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
};

} // namespace cv
