// SPDX-License-Identifier: LicenseRef-Corvantis
// "Visszaigazolások lekérdezése" / "Szállítói megrendelések lekérdezése": one list window for the
// customer order confirmations and the supplier orders, one mode at a time, each mode keeping its own
// criteria, sort and current order while the other is shown. The list is the data module's
// MEgrendelesLekerd, paged and sorted on the server; its totals come from one aggregate. From it the
// user activates, closes and voids orders and starts the stock receipt of a supplier order; the
// actions that hand work to windows of other parts of the program are there, disabled, naming them.
#pragma once

#include "orders/orderlist/OrderListQuery.h"
#include "orders/orderlist/OrderStateChanges.h"

#include "common/DataSetTableModel.h"

#include <QColor>
#include <functional>

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace cv {

class DataGrid;
class DataSet;
class DataSource;
class TAjanlatKeszitesForm;
class SqlDataSet;
class TAktivalasDateForm;
class TMegrendelesKivetitForm;
class TMegrendelesSzuresForm;

class TMegrendeleslekerdform : public QWidget {
    Q_OBJECT
public:
    explicit TMegrendeleslekerdform(QWidget* parent = nullptr);
    ~TMegrendeleslekerdform() override;

    bool ConfirmationMode = true;
    bool SupplierOrderMode = false;
    bool Filtered = false;
    OrderListQuery::Sort CurrentSort = OrderListQuery::Sort::Code;
    QString OrderByExpression;
    QStringList FilterDescription;
    double NetTotal = 0, VatTotal = 0, GrossTotal = 0;
    int RowCount = 0;

    SqlDataSet* MEgrendelesLekerd;
    DataSource* wwDataSource1;
    DataGrid* wwDBGrid1;
    QComboBox* RendezettsegCombo;
    QLabel* NettoOsszesen;
    QLabel* AfaOsszesen;
    QLabel* BruttoOsszesen;
    QMenuBar* MainMenu;
    QToolBar* ToolBar1;
    QMenu* PopupMenu1;
    QMenu* SortMenu;
    QMenu* PopupSortMenu;
    TMegrendelesSzuresForm* Szures;
    TAktivalasDateForm* AktivalasDate;
    TMegrendelesKivetitForm* Kivetit;

    QAction* ActFrissit;
    QAction* ActSzures;
    QAction* ActTeljesLista;
    QAction* ActBezar;
    QAction* ActUj;
    QAction* ActKivetit;
    QAction* ActKEres;
    QAction* ActListNyomt;
    QAction* ActNyomt;
    QAction* ActTermekEtikett;
    QAction* ActRont;
    QAction* ActModositas;
    QAction* ActMasolas;
    QAction* ActVisszaigLezaras;
    QAction* ActSzamlazas;
    QAction* ActListabolSzamla;
    QAction* ActSzallitozas;
    QAction* ActkotegeltSzallito;
    QAction* ActVisszaigbolMEgrendeles;
    QAction* ActListabolMegrendeles;
    QAction* ActLezar;
    QAction* ActAktivalas;
    QAction* ActBizonylat;
    QAction* ActListabolBizonylat;
    QAction* ActBejovoszamla;
    QAction* ActListabolBejovoSzamla;
    QAction* actEdiimport;
    QAction* actEdiKotegelt;

    void SetConfirmationMode(bool on);
    void SetSupplierOrderMode(bool on);
    OrderListMode Mode() const;
    void InitList();
    void ResetFilter();
    void SetFiltered(bool on);
    void RunQuery();
    void SetOrderBy(const QString& caption);
    void SaveListState();
    void RestoreListState();
    bool ReactivateHiddenWarehouse();
    int CurrentCode() const;

    void ActSzuresExecute();
    void ActTeljesListaExecute();
    void ActRontExecute();
    void ActAktivalasExecute(QAction* sender);
    void ActLezarExecute();
    void ActVisszaigLezarasExecute();
    void ActBizonylatExecute();
    void ActListabolBizonylatExecute();
    void ActKivetitExecute();
    void ActNyomtExecute();
    // The product label window with one label per whole unit ordered on every listed order.
    void ActTermekEtikettExecute();
    // One print action per official form the forms module offers for orders ("actNyomtatvany" and
    // its position in OfficialFormIds), and the filling of the module's table with the listed orders.
    void BuildOfficialFormActions();
    void NyomtatvanyExecute(int index);
    QStringList OfficialFormIds;
    const QList<QAction*>& OfficialFormActions() const { return m_formActions; }
    // The offer and order editor on the current order: modified, copied into a new one of its kind,
    // or, for confirmations, made into a supplier order (wholeList: from every listed confirmation).
    void ActModositasExecute();
    void ActMasolasExecute();
    void ActVisszaigbolMEgrendelesExecute(bool wholeList);
    // The confirmation of the current row is still open for an invoice or a delivery note: refused
    // when voided, invoiced or delivered meanwhile; asks when its supplier order was not received.
    bool CheckConfirmationStillOpen();
    // The invoice window on the current confirmation, or on every confirmation of the list.
    void ActSzamlazasExecute(bool wholeList);
    // A delivery note from the current confirmation or every listed one.
    void ActSzallitozasExecute(bool wholeList);
    // An incoming invoice from the current supplier order or from every order of the list.
    void ActBejovoszamlaExecute(bool wholeList);
    // The visible actions of the pop-up menu that work on the current order, their states brought up
    // to date, and the print of the order last.
    QList<QAction*> SingleOrderActions();
    // Availability of the actions by the current row and the user's rights.
    void UpdateActions();

    // The row colours of the list (background, font) by the order's state.
    struct StateColors {
        QColor voidedBack, voidedFont, outstandingBack, outstandingFont, openBack, openFont;
    };
    StateColors Colors;
    static StateColors ReadColors();
    RowColors RowColorsOf(const DataSet& ds, int row) const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<QAction*> m_formActions;
    struct SavedState {
        bool saved = false;
        TMegrendelesSzuroadatok criteria;
        bool filtered = false;
        OrderListQuery::Sort sort = OrderListQuery::Sort::Code;
        int current = 0;
    };
    SavedState& savedState();
    void applyModeTexts();
    void applyColumnTitles();
    void fillSortChoices();
    bool gridKeyPress(QKeyEvent* event);
    // The checks before a document is made from the list's confirmations or from the current one.
    bool confirmationsMayGoOn(bool wholeList, bool deliveryNote, const QList<int>& codes);
    static bool refused(const QString& refusal);
    // Runs a state change; one that another workstation made impossible meanwhile shows its
    // sentence and gives false.
    static bool applied(const std::function<void()>& change);
    // An inactive order activated before the sender's work (its question names the work); false when
    // the order stays inactive.
    bool activatedFirst(int kod, QAction* sender);
    void openReceipt(const QList<int>& codes);
    // Shows the editor modally on the list's dataset after prepare set its mode and source, with the
    // list disabled meanwhile; the list is refreshed afterwards.
    void runEditor(const std::function<void(TAjanlatKeszitesForm&)>& prepare);
    // The current order in the editor of its kind: modified in place (partner locked) or copied.
    void editCurrent(bool modify);
    bool hasRight(const char* confirmationRight, const char* supplierRight) const;
    QString text(const char* key, const QString& hungarian) const;
    QString layoutKey() const;

    SavedState m_confirmationState;
    SavedState m_supplierState;
    int m_remembered = 0;
    bool m_shown = false;
};

} // namespace cv
