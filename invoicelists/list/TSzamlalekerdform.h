// SPDX-License-Identifier: LicenseRef-Corvantis
// "Számlák lekérdezése": the list of outgoing invoices and, in its other mode, of incoming invoices,
// one window docked as a tab of the main window. The list runs on the data module's list datasets
// (SzamlaLekQuery, BejovoSzamlaLekQuery), paged, filtered and sorted on the server; its totals come
// from one aggregate; its filter is Tszamlaszuresform; the invoice view is TSzamlakivetitForm. The
// voiding runs on the selected row (InvoiceVoiding, with the checks of InvoiceDocumentChecks), the
// storno, the corrective invoice and the copy through InvoiceStornoActions; the settlement actions
// open TKiegyenlitesForm (outgoing) or TBejovoKiegyenlitesForm (incoming) on the current invoice.
#pragma once

#include "common/DataSetTableModel.h"
#include "invoicelists/list/InvoiceFilterData.h"
#include "invoicelists/list/InvoiceListQuery.h"

#include <QColor>
#include <QHash>
#include <QWidget>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class GridFooter;
class DbConnection;
class DbDeferred;
class InvoiceDocumentChecks;
class InvoiceVoiding;
class SqlDataSet;
class TCegesDM;
class TBejovoKiegyenlitesForm;
class TKiegyenlitesForm;
class TSzamlakivetitForm;
class TfrmKesedelmes;
class Tszamlaszuresform;

// The row colours of the invoice lists, read from the user's settings each time the list shows.
struct InvoiceRowColors {
    QColor voidedBack, voidedText, stornoBack, stornoText, unpaidBack, unpaidText;
    static InvoiceRowColors Read();
};

class TSzamlalekerdform : public QWidget {
    Q_OBJECT
public:
    explicit TSzamlalekerdform(TCegesDM& dm, QWidget* parent = nullptr);
    ~TSzamlalekerdform() override;

    QMenuBar* MainMenu1;
    QToolBar* ToolBar1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QMenu* PopupMenu1;
    // The totals of the list in the grid's footer, each under its column: the base currency's, then
    // the chosen currency's (ValutaOsszesen its gross). A total the mode or the columns lack is empty.
    GridFooter* Footer;
    QLabel* NettoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* SzallitoiAfaOsszesen;
    QLabel* BruttoOsszesen;
    QLabel* FizetendoOsszesen;
    QLabel* FennmaradoOsszesen;
    QLabel* ArresOsszesen;
    QLabel* KesedelemOsszesen;
    QLabel* KamatOsszesen;
    QLabel* NettoKedvezmenyOsszesen;
    QLabel* BruttoKedvezmenyOsszesen;
    QLabel* ValutaNettoOsszesen;
    QLabel* ValutaAfaOsszesen;
    QLabel* ValutaOsszesen;
    QLabel* ValutaFennmaradoOsszesen;
    QLabel* ElolegFennmaradoOsszesen;
    Tszamlaszuresform* Szures;
    TSzamlakivetitForm* Kivetit;
    TfrmKesedelmes* Kesedelmes;

    QAction* ActNyomt;
    QAction* ActFrissit;
    QAction* ActKeres;
    QAction* ActSzures;
    QAction* TeljesLista;
    QAction* Ablakbezarasa;
    QAction* Rontott;
    QAction* Storno;
    QAction* ActNyomt2;
    QAction* Kiegyenlites;
    QAction* Kiegyenlitesek;
    QAction* SzamlaMegtekintes;
    QAction* BizonylatKeszit;
    QAction* ActionKotegeltNyomtatas;
    QAction* Helyesbito;
    QAction* EtikettAction;
    QAction* actDunning;
    QAction* ActFeladojegyzek;
    QAction* actKintlevoseg;
    QAction* ActUj;
    QAction* ActTermekEtikett;
    QAction* actEdiimport;
    QAction* actEdiKotegelt;
    QAction* TovabbiCb;
    // The sort actions in the order of the sort table (Iktatószám first).
    QList<QAction*> SortActions;

    // State of the list.
    QStringList SzuresLeiras;
    QStringList KeltLeiras;
    bool Szurt = false;
    QString Rendezes;
    QString AktualisKulcs;
    QString NevOszlopCim;
    QString Csoport1Cim, Csoport2Cim, Csoport3Cim;
    InvoiceListTotals Totals;
    InvoiceRowColors Colors;

    void SetIncomingMode(bool incoming);
    bool IsIncomingMode() const { return m_incoming; }
    SqlDataSet& List() const;
    void InitList();
    void ResetFilter();
    void SetFiltered(bool filtered);
    void SetOrderBy(const QString& caption);
    void Refresh();
    void RunOutgoingQuery(bool open);
    void RunIncomingQuery();
    void CalcOsszesen();
    // The field the list is sorted by, whose column title carries the sort mark.
    QString SortedField() const;
    void MarkSortedColumn();
    void SaveListState();
    void RestoreListState();
    // The current row's invoice: outgoing its number, incoming its registration number.
    QString CurrentKey() const;
    bool HasRows() const;
    void ActSzuresExecute();
    void TeljesListaExecute();
    void SzamlaMegtekintesExecute();
    void ActNyomt2Execute(bool batch = false);
    // Asks first, records event 15003, prints every machine-numbered invoice of the list in the
    // batch window and refreshes the list.
    void ActionKotegeltNyomtatasExecute();
    void ActUjExecute();
    // The hand-overs of the listed invoices: customer and product labels, the post list, the
    // statement of outstanding receivables and the XML export of one or many invoices.
    void EtikettActionExecute();
    void ActTermekEtikettExecute();
    void ActFeladojegyzekExecute();
    void actKintlevosegExecute();
    void actDunningExecute();
    // The official forms of the forms module that suit the list's mode: one action per form
    // ("actNyomtavany<n>") in the print menus, enabled with the right UGYFEL_LISTAETIKETT; each fills
    // the module's document table from the listed invoices and opens the module's form window.
    void BuildOfficialFormActions();
    // The cash-on-delivery forms: "Utánvét nyomtatása" in the "Egyéb" menu and the post list, both
    // only while a form filler is installed.
    void AddCashOnDeliveryAction();
    void actEgyediUtanvetExecute();
    QAction* actEgyediUtanvet = nullptr;
    void EnableOfficialFormActions();
    void actNyomtatvanyExecute(int index);
    const QList<QAction*>& OfficialFormActions() const { return m_formActions; }
    QStringList NyomtatvanyAzonositok;
    void actEdiimportExecute();
    void actEdiKotegeltExecute();
    // The outgoing list's statement as the hand-overs read it (its ORDER BY line kept).
    QStringList ListStatement() const;
    // The storno of the selected invoice; a copy of it or (corrective) its corrective invoice.
    void StornoExecute();
    void BizonylatKeszitExecute(bool corrective);
    void TovabbiCbClick(bool rerun);
    // The row-dependent states of the actions (the pop-up menu's and the invoice print's).
    void PopupMenu1Popup();
    // The invoices of the list, as the batch print and the view step through them.
    QStringList ListedKeys() const;
    // Positions the list on an invoice; false when the list does not hold it.
    bool LocateInvoice(const QString& key);
    bool RightAny(const QStringList& rights) const;
    // The settlement actions: the right by the list's mode and the invoice's kind, then the full
    // settlement or the management of the parts of the current invoice.
    void DoKiegyenlites();
    void DoKiegyenlitesek();
    void ActKiegyenlitesExecute();
    void KiegyenlitesekExecute();
    void BejovoKiegyenlitesExecute();
    void BejovoKiegyenlitesekExecute();
    // The settlement windows, created on first use and kept.
    TKiegyenlitesForm* KiegyenlitesForm = nullptr;
    TBejovoKiegyenlitesForm* BejovoKiegyenlitesForm = nullptr;

    // The checks and link look-ups of the document actions, on the selected row's invoice; the
    // indicators they leave (DeliveryNoteIndicator, DeliveryNoteList, ReceiptIndicator) are the
    // companion's.
    InvoiceDocumentChecks& Checks() const { return *m_checks; }
    // Re-reads the selected invoice when another workstation changed it: false when it changed
    // (outgoing) or is no longer the selected one (incoming).
    bool RefreshIfChanged();
    QString GetInvoiceDeliveryNotes(const QString& invoiceNumber);
    int GetInvoiceReceipt(const QString& invoiceNumber);
    QString GetDeliveryNoteIdentifier(const QString& serial);
    bool IsAttachedDeliveryNoteVoided();
    int GetInvoiceDeliveryNoteNo(const QString& invoiceNumber);
    bool DeliveryNoteHasInvoiceRows(int serial);
    void SetDeliveryNoteVoided(int serial, bool voided);
    bool CheckStornoDeliveryNotesReused(bool isStorno, const QString& stornoNumber);
    bool CheckAdvanceInvoiceUnused();
    bool HasDeletedProduct();
    bool CheckHiddenWarehouses();
    // "Rontott": voids the selected invoice of the mode (InvoiceVoiding does the work).
    void DoRontasMeghiv();
    InvoiceVoiding& Voiding() const { return *m_voiding; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QAction*> m_formActions;
    void buildActions();
    void buildMenus();
    void FormShow();
    // The grid's columns of the mode in their order with their titles: the further columns among
    // them (shown by the switch), the guarantees only while the company keeps them back.
    QList<GridColumn> DesignedColumns() const;
    void InitForm();
    void offer(QAction* action, bool state, const char* windowName);
    QString chooseExportFolder();
    void afterQuery();
    void prepareLookups(SqlDataSet& q);
    void applyFormats(SqlDataSet& q);
    // The totals of the list are read over a connection of their own and shown when they come, so
    // that the first page shows at once; a new query cancels the aggregate still running.
    DbConnection* totalsConnection();
    void cancelTotals();
    void takeTotals();
    void showTotals();
    void showTotal(QLabel* value, bool shown, const QString& text);
    void showCaption();
    bool gridKeyPress(QKeyEvent* event);
    QString layoutKey() const;
    void arrangeColumns();
    QString formText(const char* key, const QString& hungarian) const;
    void settle(bool partial);
    // The settlement after the right check of the list's mode and the invoice's kind.
    void settleAllowed(bool partial);

    TCegesDM& m_dm;
    std::unique_ptr<DbConnection> m_totalsConnection;
    std::shared_ptr<DbDeferred> m_pendingTotals;
    std::unique_ptr<InvoiceDocumentChecks> m_checks;
    std::unique_ptr<InvoiceVoiding> m_voiding;
    bool m_incoming = false;
    bool m_further = false;
    bool m_initialising = false;
    bool m_settlementOpen = false;
    QHash<QString, QString> m_titles;
    struct SavedState {
        bool saved = false;
        TSzamlaSzuroAdatok filter;
        QStringList description;
        QStringList sql;
        QVariantMap params;
        QString order;
        QString key;
        bool filtered = false;
    };
    SavedState m_saved[2];
};

} // namespace cv
