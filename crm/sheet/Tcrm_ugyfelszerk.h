// SPDX-License-Identifier: LicenseRef-Corvantis
// The CRM customer data sheet: one customer created, viewed or modified with its master data,
// contacts, further addresses, payment data, period discounts, ledger accounts, notes, relations and
// links, and, read only, its documents, inquiries and contracts. Twelve pages chosen from a side bar;
// OK, Cancel, previous and next. Everything is edited in working tables (CustomerSheetModel) and
// written by one save (CustomerSheetSave); the documents, inquiries and contracts pages have their
// own companions. The sheet builds the pages and connects them to the handlers with their
// documented names; the work of the handlers is in CustomerSheetSession (load, checks, save, close,
// previous and next), CustomerSheetLists (the working lists) and CustomerSheetRecordPages (the
// documents, inquiries and contracts pages). Made on first use and kept; a caller sets CustomerCode (0: a new
// customer) and OpenedFromDocument, runs it and reads the result and SavedCustomerCode.
#pragma once

#include "crm/shared/CrmFormTexts.h"
#include "crm/sheet/CustomerContracts.h"
#include "crm/sheet/CustomerDocuments.h"
#include "crm/sheet/CustomerInquiries.h"
#include "crm/sheet/CustomerSheetLists.h"
#include "crm/sheet/CustomerSheetModel.h"
#include "crm/sheet/CustomerSheetRecordPages.h"
#include "crm/sheet/CustomerSheetSave.h"
#include "crm/sheet/CustomerSheetSession.h"
#include "customers/editor/Tcrm_KapcsTartSzerk.h"

#include <QDialog>
#include <QPointer>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cv {

class GridFooter;

class DataGrid;
class DataSource;
class SheetFieldBinder;
class TfrmHiperlink;
class TUgyfelTovabbiCimSzerkForm;
class TFRMugyfelkedvezmeny;

// What the inquiry and contract editors are asked when the sheet opens or records one of the
// customer's inquiries or contracts, or prints it.
struct CrmRecordRequest {
    int customerCode = 0;
    int recordCode = 0; // 0: a new one
    QString caption;
    bool printOnly = false;
};
struct CrmRecordResult {
    bool accepted = false;
    // The editor found the record or its customer changed or gone: the sheet closes.
    bool closeSheet = false;
};
using CrmRecordEditor = std::function<CrmRecordResult(const CrmRecordRequest&)>;

class Tcrm_ugyfelszerk : public QDialog, public IContactSheet {
    Q_OBJECT
public:
    explicit Tcrm_ugyfelszerk(QWidget* parent = nullptr);
    ~Tcrm_ugyfelszerk() override;

    // The inquiry editor and the contract editor, installed by their folders; until then opening and
    // recording them is disabled, naming the window.
    static CrmRecordEditor& InquiryEditor();
    static CrmRecordEditor& ContractEditor();

    int Run();

    // Set by the caller.
    int CustomerCode = 0;
    bool OpenedFromDocument = false;
    // Read by the caller.
    int SavedCustomerCode = 0;
    QString SavedCustomerName;
    bool CustomerListChanged = false;
    bool ContractsChanged = false;
    // State of the closing.
    bool ForcedClose = false;
    bool CloseConfirmed = false;
    bool CancelPressed = false;

    CustomerSheetModel& Model() { return *m_model; }
    CustomerDocuments& Documents() { return m_documents; }
    CustomerInquiries& Inquiries() { return m_inquiries; }
    CustomerContracts& Contracts() { return m_contracts; }
    const CrmFormTexts& Texts() const { return m_texts; }
    TfrmHiperlink* Links() const;

    // Loading, change test and saving (with the questions and messages of the sheet).
    bool LoadUgyfel(bool reloadLookups) { return m_session.LoadUgyfel(reloadLookups); }
    bool HasChanges() { return m_session.HasChanges(); }
    bool AskSaveChanges(const QString& checkCaption = QString()) {
        return m_session.AskSaveChanges(checkCaption);
    }
    bool CheckMandatoryData() { return m_session.CheckMandatoryData(); }
    bool SaveCustomer() { return m_session.SaveCustomer(); }
    bool SaveAndStay() { return m_session.SaveAndStay(); }
    bool RevertToStored() { return m_session.RevertToStored(); }
    // The question before another window opens for the customer; false when the action ends.
    bool AskBeforeOpening(bool recordingNew, const QString& checkCaption = QString()) {
        return m_recordPages.AskBeforeOpening(recordingNew, checkCaption);
    }

    // Handlers.
    void FormShow() { m_session.FormShow(); }
    void OkBtnClick() { m_session.OkBtnClick(); }
    void MegseBtnClick() { m_session.MegseBtnClick(); }
    void PriorBtnClick() { m_session.PriorBtnClick(); }
    void NextBtnClick() { m_session.NextBtnClick(); }
    void TSTorzsadatokClick(QLabel* label);
    void PageCtrlChange();
    void ShowPage(QWidget* page);
    // Contacts.
    void NewKapcstartClick(bool fromDefaultClerk) { m_lists.NewKapcstartClick(fromDefaultClerk); }
    void dbgKapcsolattartokDblClick() { m_lists.dbgKapcsolattartokDblClick(); }
    void DelTorzsItemButtonClick() { m_lists.DelTorzsItemButtonClick(); }
    void fcShapeBtn19Click() { m_lists.fcShapeBtn19Click(); }
    // Further addresses.
    void btnUjTovabbiCimClick() { m_lists.btnUjTovabbiCimClick(); }
    void dbgTovabbiCimekDblClick() { m_lists.dbgTovabbiCimekDblClick(); }
    void btnTorolTovabbiCimClick() { m_lists.btnTorolTovabbiCimClick(); }
    void btnVisszaallitTovabbiCimClick() { m_lists.btnVisszaallitTovabbiCimClick(); }
    // Master data and payment.
    void IrszamEditExit();
    void VarosEditExit();
    void OrszagEditExit();
    void wwDBDateTimePicker1Exit();
    void wwDBLookupCombo5Change();
    void wwDBEdit13Exit();
    void wwDBEdit14Exit();
    void btnINTM_FokszamBetoltClick();
    void btnFokUgyfelParTorleseClick();
    // Discounts.
    void btnUjEgyediEngClick() { m_lists.btnUjEgyediEngClick(); }
    void btnModositEgyediEngClick() { m_lists.btnModositEgyediEngClick(); }
    void btnTorolEgyediEngClick() { m_lists.btnTorolEgyediEngClick(); }
    void btnVisszaallitEgyediEngClick() { m_lists.btnVisszaallitEgyediEngClick(); }
    // Relations.
    void EditRelation(bool isNew) { m_lists.EditRelation(isNew); }
    void btnTorolUgyfelKapcsClick() { m_lists.btnTorolUgyfelKapcsClick(); }
    void UpdateRelationButtons() { m_lists.UpdateRelationButtons(); }
    // Documents.
    void SzuresButtonClick() { m_recordPages.SzuresButtonClick(); }
    void PopupMenu2Popup() { m_recordPages.PopupMenu2Popup(); }
    void RunDocumentAction(DocumentAction action) { m_recordPages.RunDocumentAction(action); }
    void ActVisszaigLezarasExecute() { m_recordPages.ActVisszaigLezarasExecute(); }
    void dbgEsemenyekDblClick() { m_recordPages.dbgEsemenyekDblClick(); }
    void ActBizonylatNyomtExecute() { m_recordPages.ActBizonylatNyomtExecute(); }
    // Inquiries and contracts.
    void RefreshInquiries() { m_recordPages.RefreshInquiries(); }
    void dbgMegkeresesDblClick() { m_recordPages.dbgMegkeresesDblClick(); }
    void NewInquiry() { m_recordPages.NewInquiry(); }
    void btnTorolMegkeresesClick() { m_recordPages.btnTorolMegkeresesClick(); }
    void RefreshContracts() { m_recordPages.RefreshContracts(); }
    void dbgSzerzodesDblClick() { m_recordPages.dbgSzerzodesDblClick(); }
    void NewContract() { m_recordPages.NewContract(); }
    void btnTorolSzerzodesClick() { m_recordPages.btnTorolSzerzodesClick(); }
    // The Insert and Delete keys of the list pages.
    void ActUjTorzsItemExecute() { m_lists.ActUjTorzsItemExecute(); }
    void ActDelTorzsitemExecute() { m_lists.ActDelTorzsitemExecute(); }
    // Grid layouts, "field=width;" per tagged grid under "Ablak\CRMUgyfelSzerkeszto".
    void SaveGridLayouts();
    void LoadGridLayouts();

    // IContactSheet: the contact dialog's view of the sheet.
    int DefaultContactCode() const override;
    void SetDefaultContactCode(int code) override;
    bool DefaultContactChanged() const override;
    void SetDefaultContactChanged(bool changed) override;
    void SetCustomerContactName(const QString& name) override;
    DataSet& ContactList() override;
    DataSet& AddressList() override;
    bool NewFurtherAddress() override { return m_lists.NewFurtherAddress(); }

    // Components with their documented names.
    QTabWidget* PageCtrl;
    QWidget *TSTorzsadatokTS, *TSUgyintezokTS, *TSTovabbiCimekTS, *TSFizetesiAdatokTS, *TSEgyediEngedmenyekTS,
        *TSIntegracioTS, *TSMegjegyzesekTS, *TSEsemenyekTS, *TSMegkeresesekTS, *TSSzerzodesekTS,
        *TSKapcsCegekTS, *TSHiperlinkekTS;
    QList<QLabel*> SideBar;
    QPushButton *OkBtn, *MegseBtn, *PriorBtn, *NextBtn;
    // Master data.
    QLineEdit *EditKod, *CegnevEdit, *EditGLN, *IrszamEdit, *VarosEdit, *UtcaEdit, *OrszagEdit,
        *OrszagISOEdit, *TelefonEdit, *FaxEdit, *TelefonOrszagEdit, *TelefonKorzetEdit, *TelefonSzamEdit,
        *TelefonMellekEdit, *FaxOrszagEdit, *FaxKorzetEdit, *FaxSzamEdit, *FaxMellekEdit, *WebEdit,
        *EmailEdit, *DBEdit1;
    QCheckBox* HirlevelCB;
    QComboBox *RxDBLookupCombo1, *RxDBLookupCombo2, *RxDBLookupCombo3, *ForrasCombo, *TevKorCombo,
        *CegFormaCombo, *ElegedettsegCombo, *UgyintezoCombo;
    QDateEdit* BeiktatasPicker;
    QPushButton *btnUjUgyintezo, *UgrasTovabbiUgyintezok;
    QLabel *btnUgrasTovabbiCim, *LabelUtolsoVasarlas, *Labelutolsomodositas;
    QLabel *lblUgyfelKod, *lblUgyfelNev, *lblUgyfelIrSzam, *lblUgyfelVaros, *lblUgyfelUtca, *lblUgyfelOrszag,
        *lblUgyfelOrszagISO, *lblUgyfelWebhely, *lblUgyfelKozpontiTel, *lblUgyfelKozpontiFax,
        *lblUgyfelKozpontiEmail, *lblUgyfelTevKor, *lblUgyfelCegforma, *lblUgyfelAlapertKapcs,
        *lblUgyfelElegedettseg, *lblUgyfelKapcsolatForras, *lblUgyfelCsoport1, *lblUgyfelCsoport2,
        *lblUgyfelCsoport3;
    // Payment.
    QComboBox *wwDBLookupCombo5, *HasznalandoArCombo, *HasznalandoArCombo2;
    QLineEdit *wwDBEdit13, *wwDBEdit14, *wwDBEdit11, *wwEuAdoszam, *wwDBEdit15;
    QCheckBox *KFizetesiModCb, *CbBizonylatokon;
    // Integration and notes.
    QComboBox *RxDBLookupCombo5, *RxDBLookupCombo6;
    QLabel* lbINTM_Besorolas;
    QPushButton *btnINTM_FokszamBetolt, *btnFokUgyfelParTorlese;
    QPlainTextEdit* memMegjegyzesek;
    // The list pages.
    DataGrid *dbgKapcsolattartok, *dbgTovabbiCimek, *dbgEgyediEngedmeny, *dbgKapcsCegek, *dbgEsemenyek,
        *dbgMegkereses, *dbgSzerzodes;
    DataSource *dsKapcsCegek, *dsMegkereses, *dsSzerzodes;
    QPushButton *btnUjKapcstart, *btnModositKapcstart, *DelTorzsItemButton, *fcShapeBtn19;
    QPushButton *btnUjTovabbiCim, *btnModositTovabbiCim, *btnTorolTovabbiCim, *btnVisszaallitTovabbiCim;
    QPushButton *btnUjEgyediEng, *btnModositEgyediEng, *btnTorolEgyediEng, *btnVisszaallitEgyediEng;
    QPushButton *btnUjUgyfelKapcs, *btnModUgyfelKapcs, *btnTorolUgyfelKapcs, *btnVisszaallitUgyfelKapcs;
    QPushButton *btnUjMegkereses, *btnModositMegkereses, *btnTorolMegkereses;
    QPushButton *btnUjSzerzodes, *btnModositSzerzodes, *btnTorolSzerzodes;
    QComboBox* MegkeresesRendezettsegCombo;
    // Documents.
    QComboBox* BizonylatCombo;
    QDateEdit *KeltetolPicker, *KelteigPicker;
    QPushButton *SpeedButton1, *SzuresButton;
    QLabel *lblEsemenyekOsszesen, *lblSzerzodesOsszesen;
    GridFooter* SzerzodesFooter = nullptr; // the contracts' total under their value
    QMenu *PopupMenu2, *menPopMegkereses, *PopupMenu1;
    std::array<QAction*, 11> DocumentActionItems{};
    QAction *ActVisszaigLezaras, *ActUjTorzsItem, *ActDelTorzsitem;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the document handlers get besides the row.
    DocumentActionContext documentContext() { return m_recordPages.documentContext(); }
    void buildMasterPage();
    void buildContactsPage();
    void buildAddressesPage();
    void buildPaymentPage();
    void buildDiscountsPage();
    void buildIntegrationPage();
    void buildNotesPage();
    void buildDocumentsPage();
    void buildInquiriesPage();
    void buildContractsPage();
    void buildRelationsPage();
    void buildSideBar();
    void fillLookups();
    void setPageVisibility();
    void setGridTitles();
    void loadLabels();
    void updateListButtons() { m_lists.updateListButtons(); }
    // Sets or clears the deletion mark of a working list's current row and refreshes the buttons.
    void markListRow(DataSet& list, bool deleted) { m_lists.markListRow(list, deleted); }
    void UpdateJumpLinks();
    void UpdateClassificationLabel();
    void LoadMandatoryData() { m_session.LoadMandatoryData(); }
    void ApplyMandatoryLabelFont() { m_session.ApplyMandatoryLabelFont(); }
    void showPriceKinds();
    void updateDocumentsFooter() { m_recordPages.updateDocumentsFooter(); }
    void updateContractsFooter() { m_recordPages.updateContractsFooter(); }
    void closeWithResult(int result) { m_session.closeWithResult(result); }
    bool FormCloseQuery() { return m_session.FormCloseQuery(); }
    void FormClose() { m_session.FormClose(); }
    bool hasRight(const char* right) const;
    void focusField(const CustomerSheetSave::Focus& focus) { m_session.focusField(focus); }
    QWidget* page(const QString& name) const;
    void runRecordEditor(bool inquiry, int code) { m_recordPages.runRecordEditor(inquiry, code); }
    // Opens the listed inquiry or contract (a new one on an empty list), or records a new one.
    void openListedRecord(bool inquiry) { m_recordPages.openListedRecord(inquiry); }
    void newRecord(bool inquiry) { m_recordPages.newRecord(inquiry); }

    CrmFormTexts m_texts;
    CustomerSheetModel* m_model;
    SheetFieldBinder* m_binder;
    CustomerDocuments m_documents;
    CustomerInquiries m_inquiries;
    CustomerContracts m_contracts;
    QList<InquirySortChoice> m_sortChoices;
    QList<DocumentKindChoice> m_kinds;
    DocumentColors m_colors;
    QPointer<TfrmHiperlink> m_links;
    QPointer<TUgyfelTovabbiCimSzerkForm> m_addressEditor;
    QPointer<Tcrm_KapcsTartSzerk> m_contactEditor;
    QPointer<TFRMugyfelkedvezmeny> m_discountEditor;
    struct MandatoryEntry {
        QLabel* label = nullptr;
        QWidget* control = nullptr;
        bool mandatory = false;
    };
    QList<MandatoryEntry> m_mandatory;
    bool m_saveDespiteMissingData = false;
    std::array<int, 7> m_savedDecimals{};
    bool m_closing = false;
    int m_result = 0;
    // The sheet's concerns, each in a class of its own that works on the sheet's controls and tables.
    friend class CustomerSheetLists;
    friend class CustomerSheetRecordPages;
    friend class CustomerSheetSession;
    CustomerSheetLists m_lists{*this};
    CustomerSheetRecordPages m_recordPages{*this};
    CustomerSheetSession m_session{*this};
};

// The program's one data sheet, made on first use.
Tcrm_ugyfelszerk& CustomerDataSheet();

} // namespace cv
