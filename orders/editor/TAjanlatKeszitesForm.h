// SPDX-License-Identifier: LicenseRef-Corvantis
// The offer and order editor: one window that makes, copies and modifies price offers, customer
// order confirmations and supplier orders. The header lives in the in-memory dataset Fejlec (FejlecDS),
// the lines in Tetelek with the invoice editor's item fields; the line arithmetic and the totals are
// the invoice editor's companions, the save is OrderDocumentSave.
//
// The caller puts the window into a mode, may lock the partner fields (modification of a stored
// document), selects the currency, sets the source (SablonDS with the flags StartFromSource, FromOffer,
// FromWholeList) and calls PrepareDocument; SaveDocument shows the confirmation, saves in one
// transaction, prints through the installed print hook and gives the new document's KOD (0 when
// nothing was saved).
#pragma once

#include "common/DocumentEditorParts.h"
#include "common/DocumentLinePanel.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "orders/editor/OrderDocument.h"

#include <QDialog>
#include <QPointer>
#include <optional>

namespace cv {

class SqlDataSet;
class TAjanlatConfirmForm;
class TSzamlaKeszitesVevocimForm;

class TAjanlatKeszitesForm : public QDialog, public DocumentLinePanel {
    Q_OBJECT
public:
    explicit TAjanlatKeszitesForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TAjanlatKeszitesForm() override;
    // The window while it exists.
    static TAjanlatKeszitesForm* Existing();

    // Modes: true puts the editor into the mode, false leaves it.
    void SetOfferMode(bool on);
    void SetConfirmationMode(bool on);
    void SetSupplierOrderMode(bool on);
    bool IsOfferMode() const { return m_kind == OrderKind::Offer; }
    bool IsConfirmationMode() const { return m_kind == OrderKind::Confirmation; }
    bool IsSupplierOrderMode() const { return m_kind == OrderKind::SupplierOrder; }
    OrderKind Kind() const { return m_kind; }

    // Locks customer, warehouse and identifier, and marks the document as a stored one being modified.
    void LockPartnerFields(bool lock);
    bool ModifyExisting = false;

    // The document's currency (VALUTA code) and its rate; NoVat: the currency carries no VAT.
    void SelectCurrency(int currencyCode);
    int CurrencyCode = 1;
    double ExchangeRate = 1;
    bool NoVat = false;
    // Set before PrepareDocument: whether the currency window said the document carries no VAT; the
    // next document takes the currency's own setting again.
    std::optional<bool> ChosenNoVat;

    // The source: the dataset of an offer or order list and what to take from it. The first four
    // flags are cleared when the editor closes, and the source's list window is enabled again.
    DataSource* SablonDS = nullptr;
    bool StartFromSource = false;
    bool FromOffer = false;
    bool FromWholeList = false;
    bool FromProductOrderList = false;
    bool FromInquiry = false;
    // While set, the item dataset's handlers do nothing (merging identical lines sets it).
    bool EventsSuppressed = false;

    // Opens the datasets and fills the document from the mode and the source.
    void PrepareDocument(bool shown);
    // The new document's KOD, or 0 when nothing was saved. Not silent, it asks the confirmation first.
    int SaveDocument(bool silent);

    // The customer and a line as the user enters them; false (with the message shown) when refused.
    bool SetCustomer(int customerCode);
    bool AddLine(const QString& productCode, double quantity, double unitPrice = -1, double discount = 0);
    // The item panel takes the current line; ModBtn puts the panel's values back into it.
    void TetelekAfterScroll();
    bool ModBtnClick();
    void DelBtnClick();
    void NewBtnClick();
    void VevoComboButtonClick();
    void TermekComboButtonClick();
    void VevoBtnClick();
    // The issuer profile printed on the document (SZALLITOKOD).
    void SzallitoiprofilBtnClick();
    // The document as it stands, not yet saved, in the print preview.
    void NyomtKepBtnClick();
    void OKBtnClick();
    void CancelBtnClick();

    // The header fields the confirmation reads and writes.
    QDate MegrendelesFejlecKKELT() const;
    QDate MegrendelesFejlecSZALLITAS() const;
    void SetMegrendelesFejlecAKTIVALAS(const QDate& date);
    // The document as it stands, for the save.
    OrderDocument Document() const;
    void RecalculateTotals();

    MemDataSet* Fejlec;
    DataSource* FejlecDS;
    MemDataSet* Tetelek;
    DataSource* TetelekDS;
    // The customer's delivery addresses with the main address as CIMKOD 0.
    // The address window, made on first use.
    QPointer<TSzamlaKeszitesVevocimForm> VevocimForm;
    TAjanlatConfirmForm* ConfirmForm;

    QLabel* lblVevo;
    QLineEdit* VevoCombo;
    QToolButton* VevoComboButton;
    QToolButton* VevoBtn;
    QPushButton* SzallitoiprofilBtn;
    QLabel* lblRaktar;
    QComboBox* RaktarCombo;
    QLabel* lblKelt;
    QDateEdit* KeltDt;
    QLabel* lblBkelt;
    QDateEdit* BkeltDt;
    QLabel* lblHatarido;
    QDateEdit* HataridoDt;
    QLabel* lblNyelv;
    QComboBox* NyelvCombo;
    QLabel* lblCsoport;
    QComboBox* CsoportCombo;
    QLabel* lblValuta;
    QLabel* ValutaLabel;
    QLabel* lblMennyiseg;
    AmountEdit* MennyisegEdit;
    QLabel* lblEgysegar;
    AmountEdit* EgysegarEdit;
    QLabel* lblEngedmeny;
    AmountEdit* SorengedmenyEdit;
    QLabel* lblFelsoSzoveg;
    QTextEdit* FelsoSzoveg;
    QLabel* lblAlsoSzoveg;
    QTextEdit* AlsoSzoveg;
    QPushButton* NyomtKepBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

signals:
    // The editor closed; the KOD of the last document saved in it, 0 for none.
    void documentClosed(int savedCode);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    int saveDocument(bool silent);
    void setKind(OrderKind kind);
    void applyKindTexts();
    void resetDocument();
    void loadDocument(const OrderDocument& doc, bool keepDates);
    void fillGroups();
    void clearItemPanel();
    void restoreItemPanel();
    void refreshTotals();
    void finishClose();
    bool hasEdits() const;
    // The line of the product and the panel's values, worked out; false (with the message) when refused.
    bool buildLine(const QString& productCode, double quantity, double unitPrice, double discount,
                   InvoiceLine& l);
    bool levelPrice(const InvoiceLine& l, double& unitPrice) const;
    QString windowText(const QString& key, const QString& hungarian) const;
    LineEntryContext lineContext() const;
    TotalsContext totalsContext() const;

    TCegesDM& m_dm;
    OrderKind m_kind = OrderKind::Offer;
    bool m_partnerLocked = false;
    bool m_modifying = false;
    int m_existingCode = 0;
    int m_lastSaved = 0;
    QList<int> m_sources;
    LineLookups m_lookups;
    InvoiceTotals m_totals;
};

} // namespace cv
