// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számla megtekintése": one invoice of the invoice list, read-only: its header, the buyer's or
// supplier's address, its items and totals. The window shows the current row of the list's dataset
// and its previous and next buttons move that dataset, so the list stands on the last invoice shown
// when the window closes. Opening records event 13002 (outgoing) or 13004 (incoming). The invoice
// group, the department, the job and the Intrastat data may be changed, and the invoice's links
// edited on their page; the changes are kept on leaving the invoice when the user says so. Invoices
// with environmental product-fee lines show them on a page of their own.
#pragma once

#include "common/DataSetTableModel.h"
#include "invoicelists/view/InvoiceHeaderChange.h"

#include <QColor>
#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace cv {

class DataGrid;
class DataSource;
class SqlDataSet;
class TCegesDM;
class TSzamlalekerdform;
class TfrmHiperlink;

class TSzamlakivetitForm : public QDialog {
    Q_OBJECT
public:
    explicit TSzamlakivetitForm(TCegesDM& dm, QWidget* parent = nullptr);
    ~TSzamlakivetitForm() override;

    TSzamlalekerdform* List = nullptr;

    QLabel* SorszamText;
    QLabel* KeltText;
    QLabel* TeljesitesText;
    QLabel* EsedekessegText;
    QLabel* KifizetesText;
    QLabel* FizmodText;
    QLabel* MegjegyzesText;
    QLabel* NettoText;
    QLabel* AfaText;
    QLabel* BruttoText;
    // The items' total weight; the delivery notes of an outgoing invoice with their caption and the
    // button that names them all.
    QLabel* OsszsulyLabel;
    QLabel* SzallitoCaption;
    QLabel* SzallitoText;
    QPushButton* Button1;
    // The discount of an outgoing invoice; the guarantees kept back from its amount, shown when it has
    // any.
    QLabel* EngedmenyCaption;
    QLabel* EngedmenyText;
    QWidget* PanelGarancialis;
    QLabel* JoteljesitesText;
    QLabel* GaranciaText;
    QLabel* GaranciaHataridoText;
    // The incoming invoice's registration number.
    QLabel* Label4;
    QLabel* DBText2;
    // "Vevő:" or "Szállító:" over the partner's address.
    QLabel* LabelForras;
    QTextEdit* VevoRich;
    // The "Megjegyzések" page: the upper and lower texts.
    QWidget* shtMegjegyzes;
    QLabel* FelsoSzovegLabel;
    QTextEdit* DBRichEdit1;
    QLabel* AlsoSzovegLabel;
    QTextEdit* DBRichEdit2;
    QComboBox* szlacsopcombo;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    SqlDataSet* wwKonyvQuery;
    DataSource* TetelekSource;
    DataGrid* TetelekGrid;
    QTabWidget* PageControl1;
    QWidget* shtFejlec;
    QWidget* shtKTInfo;
    QWidget* tsHiperlink;
    SqlDataSet* qryKTInfo;
    DataSource* KTInfoSource;
    DataGrid* dbgKTInfo;
    QPointer<TfrmHiperlink> Hiperlink;
    // The Intrastat box: transport mode, delivery terms, transaction code, the member state and the
    // country outside the union (its labels name the incoming invoice's countries otherwise).
    QWidget* IntraPanel;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label18;
    QLabel* Label17;
    QLabel* Label20;
    QComboBox* wwDBLookupCombo1;
    QComboBox* wwDBLookupCombo2;
    QComboBox* wwDBLookupCombo3;
    QComboBox* wwDBLookupCombo4;
    QComboBox* wwDBLookupCombo5;
    QWidget* HiperlinkPanel;
    // "< &Előző", "Kö&vetkező >" and "&Mégse".
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

    void SetIncomingMode(bool incoming);
    // Shows the list's current invoice modally.
    void Run();
    // Loads the current invoice of the list into the window.
    void LoadInvoice();
    void Previous();
    void Next();
    // Before a step and on closing: asks "Menti a változásokat?" when the group, the department or the
    // job was changed; Yes writes them in one transaction (the group only with its right), No puts the
    // stored values back.
    void SavePendingChanges();
    // Enter in the group box: the chosen group is stored at once with the right of the invoice's kind.
    void SaveSzamlaCsoport();
    InvoiceHeaderValues Chosen() const;
    // The list's follow-up actions on the shown invoice as links, enabled as the list's pop-up menu.
    void BuildActionLinks();
    // The links page: the panel is made when the page is first shown, for the shown invoice.
    void PageControl1Change();
    // The link kind and identifier of the shown invoice.
    QString LinkKind() const;
    // The stored item-grid layout of the shown invoice's kind and currency: "SzámlakivetítBejövőAlap",
    // "SzámlakivetítBejövőValuta", "SzámlakivetítKimenőAlap" or "SzámlakivetítKimenőValuta".
    QString GridLayoutKey() const;
    // Stores the item grid's columns under GridLayoutKey (before a step and on closing).
    void SaveGridLayout();
    // The totals of the items in the invoice's currency.
    double NettoOsszesen = 0;
    double BruttoOsszesen = 0;
    double AfaOsszesen = 0;
    // The non-EU country of an outgoing invoice is given only with transaction code 91; leaving
    // another code empties it.
    void TransactionCodeChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // ">>": the delivery notes the invoice is linked to, in a message.
    void Button1Click();

private:
    QString viewText(const char* key, const char* hungarian) const;
    void loadDeliveryNotes(const QString& invoiceNumber, const QString& deliveryNote);
    void loadIntrastat();
    void setChosenIntrastat(const InvoiceHeaderValues& values);
    bool GroupChangeAllowed();
    // The right to change the department and the job, checked again when their list opens; refused,
    // the user is told.
    bool DepartmentChangeAllowed();
    void storeHeader(const InvoiceHeaderValues& chosen, const std::function<void()>& links);
    // The items' VAT and gross in the invoice's currency, as columns of the items statement.
    static QString InvoiceCurrencyAmounts(bool incoming, bool advance);
    // The formats of the amount columns, each with its currency's name and decimals.
    void ApplyCurrencyFormats();
    // The item columns of the invoice's kind and currency, then the stored layout of them.
    void ApplyCurrencyColumns();
    QList<GridColumn> AllowedColumns(const QList<GridColumn>& columns) const;
    void SetColumnTitles();
    void OsszesenCalc();
    void OsszesenFormat();

    struct ViewDecimals {
        int unitPrice = 0;
        int net = 0;
        int vat = 0;
        int gross = 0;
    };

    TCegesDM& m_dm;
    bool m_incoming = false;
    QString m_key;
    InvoiceHeaderValues m_stored;
    bool m_advance = false;
    bool m_manual = false;
    bool m_foreign = false;
    QString m_currencyName;
    ViewDecimals m_decimals;
    ViewDecimals m_baseDecimals;
    QColor m_voidedBack, m_voidedText;
    bool m_savingGroup = false;
};

} // namespace cv
