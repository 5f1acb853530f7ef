// SPDX-License-Identifier: LicenseRef-Corvantis
// The contract editor: the customer and the address text, the contract type (which sets the expiry
// from the conclusion date), the two dates, the print template (which fills the bodies from its base
// text), the items with their price level, quantity, unit price and discount, the upper and lower
// body texts and the file links. The contract lives in a ContractData; the items are shown through
// the in-memory dataset Tetelek. OK runs the checks, the confirmation and ContractSave; a contract
// or customer changed or gone elsewhere closes the window with its flag set.
//
// Made once and kept; a caller sets the public fields and runs it modally.
#pragma once

#include "common/DocumentLinePanel.h"
#include "crm/contracts/ContractData.h"
#include "crm/contracts/ContractPricing.h"
#include "crm/contracts/ContractSave.h"
#include "crm/shared/CrmFormTexts.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace cv {

class AmountEdit;
class DataSource;
class MemDataSet;
class TRichEditPanel;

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
    bool ModifyItem();
    void DeleteItem();
    void ApplyPriceLevel(int index);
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
    QLabel* lblMennyiseg;
    AmountEdit* MennyisegEdit;
    QLabel* lblEgysegar;
    AmountEdit* EgysegarEdit;
    QLabel* lblEngedmeny;
    AmountEdit* EngedmenyEdit;
    QLabel* lblMegjegyzes;
    QLineEdit* MegjegyzesEdit;
    QTabWidget* Pages;
    TRichEditPanel* Szovegek;
    QListWidget* Hiperlinkek;
    QPushButton* btnUjHiperlink;
    QPushButton* btnTorolHiperlink;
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

    // Cancel, Escape and the close box: the close question of an unsaved contract first.
    void reject() override;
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
    bool lookUpProductCode();
    void refreshTotal();
    bool closeAllowed();

    CrmFormTexts m_texts;
    ContractSave m_save;
    ContractData m_contract;
    QList<PriceLevelEntry> m_levels;
    int m_productId = 0;
    QString m_longRemark; // the entry's remark of several lines (CR LF), empty for one line
    bool m_saved = false;
    bool m_loading = false;
    bool m_closing = false;
};

// The editor of the program, made on first use.
TCRM_Szerzodesrogzites& ContractEditorWindow();

} // namespace cv
