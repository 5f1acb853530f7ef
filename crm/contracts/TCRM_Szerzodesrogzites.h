// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract editor: the customer (chosen, or recorded anew with F6) with its details and the
// address text, the contract type (which sets the expiry from the conclusion date), the two dates,
// the print template with its language (which fills the bodies from its base text), the items with
// their product (chosen, or recorded anew with F7), name, unit, tariff number, price level,
// quantity, unit price, net value and discount, the upper and lower body texts with the language and
// base text they are filled from, and the file links. The contract lives in a ContractData; the
// items are shown through the in-memory dataset Tetelek. OK runs the checks, the confirmation and
// ContractSave; a contract or customer changed or gone elsewhere closes the window with its flag set.
//
// Made once and kept; a caller sets the public fields and runs it modally. The window's bounds and
// the item grid's columns are kept under "Szerződésrögzítés".
#pragma once

#include "common/DocumentLinePanel.h"
#include "crm/contracts/ContractBaseTexts.h"
#include "crm/contracts/ContractData.h"
#include "crm/contracts/ContractPricing.h"
#include "crm/contracts/ContractSave.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPixmap;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace cv {

class AmountEdit;
class DataSource;
class MemDataSet;
class TRichEditPanel;
class TSzamlaKeszitesVevocimForm;

class TCRM_Szerzodesrogzites : public QDialog, public DocumentLinePanel {
    Q_OBJECT
public:
    explicit TCRM_Szerzodesrogzites(QWidget* parent = nullptr);
    ~TCRM_Szerzodesrogzites() override;

    // Set by the callers before the window is shown.
    int ContractCode = 0; // 0: a new contract
    int PresetCustomerCode = 0;
    bool CustomerSelectable = true;
    bool CopyMode = false;
    // Read by the callers after the window closed (they clear them before showing).
    bool ContractChangedElsewhere = false;
    bool CustomerDeletedElsewhere = false;

    int Run();
    // "Szerződés rögzítése" or "Szerződés módosítása" in the current language.
    QString DefaultCaption(bool modify);
    // Fills the editor for the code (0: new; with CopyMode a copy of it).
    void LoadContract(int code);
    const ContractData& Contract() const { return m_contract; }

    // What the user does, for the window and the tests.
    bool SetCustomer(int customerCode);
    void SetContractType(int typeCode);
    void SetTemplate(int templateCode);
    // A product's item from the entry fields (code, quantity, unit price, discount); false with the
    // message shown when refused.
    bool AddItem();
    // "Besz&úr": the item before the current one (at the end when there is none).
    bool InsertItem();
    bool ModifyItem();
    void DeleteItem();
    void ApplyPriceLevel(int index);
    // The customer's details (the second button of the customer box): the address block of the
    // contract in the address window; OK takes it into the contract and its first line into the box.
    void CustomerDetails();
    // F6: a customer recorded in the customer windows becomes the contract's.
    void NewCustomer();
    // F7 and "Új termék": a product recorded in the product editor becomes the entry's when the
    // entry has none.
    void NewProduct();
    // The language box: the language's base texts, the first of them applied to the bodies.
    void ChooseLanguage(int index);
    // The base-text box: the bodies take the base text (code 0 empties both).
    void ChooseBaseText(int code);
    void OKBtnClick();
    // The contract report of the editor's data: to the printer in `copies` copies, the preview, a PDF
    // (the save's confirmation choices, or F9's preview).
    void PrintContract(bool print, bool preview, int copies, bool pdf);
    // F9 and the print button: the checks of OK, then the preview of the unsaved contract.
    void PrintPreview();
    // The stored contract that LoadContract read, in the preview with its print commands.
    void PrintLoadedContract();

    QLabel* AzonositoLabel;
    QLabel* ModeLabel;
    QLabel* lblVevo;
    QLineEdit* VevoCombo;
    QToolButton* VevoComboButton;
    QToolButton* VevoBtn; // the customer's details
    QLabel* lblCim;
    QComboBox* CimCombo;
    QLabel* lblTipus;
    QComboBox* TipusCombo;
    QLabel* lblKelt;
    QDateEdit* KeltDt;
    QLabel* lblLejarat;
    QDateEdit* LejaratDt;
    QLabel* lblSablon;
    QComboBox* cbxNyomtatasiSablon;
    QLabel* lblHasznalandoAr;
    QComboBox* HasznalandoArCombo;
    QLabel* lblTermek;
    QLineEdit* TermekCombo; // the item's name: the product's, typed over once a product is chosen
    QLabel* lblMee;
    QLineEdit* MeeEdit;
    QLabel* lblVtsz; // captioned by the company setting "VTSZ fejlec"
    QLineEdit* VtszEdit;
    QLabel* lblNetto;
    AmountEdit* NettoEdit;
    QPushButton* BeszurBtn;
    QLabel* lblMennyiseg;
    AmountEdit* MennyisegEdit;
    QLabel* lblEgysegar;
    AmountEdit* EgysegarEdit;
    QLabel* lblEngedmeny;
    AmountEdit* EngedmenyEdit;
    QLabel* lblMegjegyzes;
    QLineEdit* MegjegyzesEdit;
    QTabWidget* Pages;
    QToolBar* SpecialBar;
    QComboBox* NYelvCombo;      // the languages that have base texts
    QComboBox* AlapSzovegCombo; // the chosen language's base texts
    TRichEditPanel* Szovegek;
    QListWidget* Hiperlinkek;
    QPushButton* btnUjHiperlink;
    QPushButton* btnModositHiperlink;
    QPushButton* btnTorolHiperlink;
    QPushButton* btnMegnyitHiperlink;
    // The tools panel: the mode's picture (a new contract, a stored one changed), "Eszközök:" and
    // the two tools.
    QFrame* pnlEszkozok;
    QLabel* imgMod;
    QPixmap ModePicture(bool modify) const;
    QLabel* lblEszkozok;
    QPushButton* btnUjTermek;
    QAction* UjUgyfel;
    QAction* UjAru;
    QPushButton* NyomtBtn;
    QAction* actNyomtatasiElokep;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QToolButton* MegjegyzesButton;
    QToolButton* HasznalandoArButton; // the fixed-price-level switch (Ctrl+H), kept per user
    QAction* ActHasznalandoArButton;
    QAction* actHosszuMegj;
    MemDataSet* Tetelek;
    DataSource* DSTetelek;

    // The file chosen for a link (a file-open dialog; tests replace it); empty for none.
    std::function<QString(QWidget* owner, const QString& start)> ChooseFile;

    // Cancel, Escape and the close box: the close question of an unsaved contract first.
    void reject() override;
    // However the window closes, its layout is kept.
    void done(int result) override;
    // "Több soros megjegyzés megadása" (Ctrl+M, the remark's button): the item's remark of several
    // lines in the remark window; the field shows its first line.
    void EditLongRemark();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTexts();
    void showPriceLevelHold();
    void fillChoices();
    void showContract();
    void showItems();
    void readHeaderFromControls();
    bool itemFromEntry(ContractItem& item);
    void fillAddresses(int customer);
    void productChosen(int productId);
    // The entry's product: its name may be typed over only once there is one.
    void setEntryProduct(int productId);
    void clearEntry();
    void showNetOfEntry();
    void fillBaseTexts(int languageIndex);
    void showBaseTextOfHeader();
    bool lookUpProductCode();
    void refreshTotal();
    bool closeAllowed();

    CrmFormTexts m_texts;
    ContractSave m_save;
    ContractData m_contract;
    QList<PriceLevelEntry> m_levels;
    QList<ContractBaseLanguage> m_languages;
    QList<ContractBaseText> m_baseTexts;
    TSzamlaKeszitesVevocimForm* m_details = nullptr;
    double m_netOnEnter = 0;
    int m_productId = 0;
    QString m_longRemark; // the entry's remark of several lines (CR LF), empty for one line
    bool m_saved = false;
    bool m_loading = false;
    bool m_closing = false;
};

// The editor of the program, made on first use.
TCRM_Szerzodesrogzites& ContractEditorWindow();

} // namespace cv
