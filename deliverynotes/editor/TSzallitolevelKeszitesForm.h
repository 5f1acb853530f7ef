// SPDX-License-Identifier: LicenseRef-Corvantis
// The delivery-note editor: the customer (and one of its further addresses, UGYFELCIMKOD), the
// warehouse, the issue and handover dates, with or without prices (ARRAL) and VAT (AFANELKUL), the
// remark, and the goods. The header lives in the in-memory dataset Fejlec (FejlecDs), the lines in
// Tetelek (Tetelekds) with the invoice editor's item fields; the line arithmetic, the working stock
// and the totals are the invoice editor's companions, the save is DeliveryNoteSave.
//
// The order list sets FromOrderList (the current confirmation of OrderListDS) or FromWholeOrderList
// (every confirmation of it) and calls PrepareDocument; the save then takes the confirmations. The
// note prints through the delivery-note print module, for which the editor is the print source.
#pragma once

#include "common/DocumentEditorParts.h"
#include "common/DocumentLinePanel.h"
#include "common/DocumentRoutines.h"
#include "deliverynotes/editor/DeliveryNoteSave.h"
#include "invoicing/editor/InvoiceLineMath.h"
#include "invoicing/editor/InvoiceTotals.h"
#include "printing/deliverynote/DeliveryNoteDocument.h"

#include <QDialog>
#include <memory>

namespace cv {

class InvoiceStockCache;
class TSzallitolevelKeszitesConfirmForm;

class TSzallitolevelKeszitesForm : public QDialog,
                                   public DocumentLinePanel,
                                   public IDeliveryNotePrintSource,
                                   public IDocumentWindow {
    Q_OBJECT
public:
    explicit TSzallitolevelKeszitesForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TSzallitolevelKeszitesForm() override;

    // The order list's source: its dataset of confirmations (KOD) and what to take from it. The flags
    // are cleared when the editor closes.
    DataSource* OrderListDS = nullptr;
    bool FromOrderList = false;
    bool FromWholeOrderList = false;
    // The confirmations of the whole list when the caller read them itself (the list pages).
    QList<int> OrderCodes;
    // While set, the item dataset's handlers do nothing (merging identical lines sets it).
    bool EventsSuppressed = false;
    // IDocumentWindow: MergeIdenticalItemLines sets the flag while it rewrites the lines.
    bool& eventsSuppressed() override { return EventsSuppressed; }

    // Opens the datasets and fills the note from the source; false (with the message shown) when
    // the confirmations cannot be delivered or the print module is still printing a note.
    bool PrepareDocument();
    // The customer and a line as the user enters them; false (with the message shown) when refused.
    bool SetCustomer(int customerCode);
    bool AddLine(const QString& productCode, double quantity, double unitPrice = -1, double discount = 0,
                 const QString& serialNumber = QString());
    void TetelekAfterScroll();
    bool ModBtnClick();
    void DelBtnClick();
    void NewBtnClick();
    void VevoComboButtonClick();
    void TermekComboButtonClick();
    void SzallitoiprofilBtnClick();
    // The preview of the note as it stands.
    void NyomtActionExecute();
    void OKBtnClick();
    void CancelBtnClick();
    // The save with the confirmation (silent: without it, no print). The new note's key, 0 when
    // nothing was saved.
    int SaveDocument(bool silent);
    DeliveryNoteDraft Document() const;
    void RecalculateTotals();
    // The key of the last note saved in this window.
    int LastSaved() const { return m_lastSaved; }

    // IDeliveryNotePrintSource
    DeliveryNoteDocument deliveryNote() const override;
    QString copiesText() const override;

    MemDataSet* Fejlec;
    DataSource* FejlecDs;
    MemDataSet* Tetelek;
    DataSource* Tetelekds;
    MemDataSet* SegedRakkesz;
    TSzallitolevelKeszitesConfirmForm* ConfirmForm;

    QLabel* lblVevo;
    QLineEdit* VevoCombo;
    QToolButton* VevoComboButton;
    QLabel* lblCim;
    QComboBox* CimCombo;
    QLabel* lblRaktar;
    QComboBox* RaktarCombo;
    QLabel* lblDatum;
    QDateEdit* DatumDt;
    QLabel* lblAtvet;
    QDateEdit* AtvetDt;
    QLabel* lblAzonosito;
    QLabel* AzonositoLabel;
    QCheckBox* ArralCheck;
    QCheckBox* AfanelkulCheck;
    QLabel* KeszletLabel;
    QLabel* lblMennyiseg;
    AmountEdit* MennyisegEdit;
    QLabel* lblEgysegar;
    AmountEdit* EgysegarEdit;
    QLabel* lblEngedmeny;
    AmountEdit* SorengedmenyEdit;
    QLabel* lblGyariszam;
    QLineEdit* GyariszamEdit;
    QLabel* lblMegjegyzes;
    QTextEdit* MegjegyzesEdit;
    QPushButton* SzallitoiprofilBtn;
    QPushButton* NyomtBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

signals:
    // The editor closed; the key of the last note saved in it, 0 for none.
    void documentClosed(int savedSerial);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    int saveDocument(bool silent);
    void resetDocument();
    void fillAddresses(int customer);
    void clearItemPanel();
    void restoreItemPanel();
    void refreshTotals();
    void finishClose();
    bool hasEdits() const;
    bool printBusy() const;
    bool loadOrders();
    bool buildLine(const QString& productCode, double quantity, double unitPrice, double discount,
                   InvoiceLine& l);
    bool checkStock(const InvoiceLine& l, double delta);
    void writeHeader(const char* field, const QVariant& value);
    QString windowText(const QString& key, const QString& hungarian) const;
    LineEntryContext lineContext() const;
    TotalsContext totalsContext() const;

    TCegesDM& m_dm;
    int m_lastSaved = 0;
    bool m_modifying = false;
    QList<int> m_orders;
    LineLookups m_lookups;
    InvoiceTotals m_totals;
    std::unique_ptr<InvoiceStockCache> m_stock;
};

} // namespace cv
