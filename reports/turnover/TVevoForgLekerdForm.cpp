// SPDX-License-Identifier: LicenseRef-Corvantis
#include "reports/turnover/TVevoForgLekerdForm.h"

#include "common/ActionRegistry.h"
#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "core/datamodule/TCegesDM.h"
#include "reports/ReportLinks.h"
#include "reports/common/ReportWindowParts.h"
#include "reports/drilldown/TTermekenkentBlokkokForm.h"
#include "reports/drilldown/TTermekenkentSzamlakForm.h"
#include "reports/turnover/TVevoForgSzuresForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lists turnover per customer or supplier from one statement, fills the totals under the grid, and
// opens invoices, receipts, labels and printing from there. A sort choice from the combo, a menu
// action, a column title or a key becomes a caption; SetSortOrder turns that into a field in
// Rendezes and calls RunQuery, which composes the statement from it and the filter record
// Szures->Szuro. The drill-down windows receive a pointer to that same record. The flag m_incoming
// picks captions, statement and drill-down, so SetIncomingMode has to come before InitList, which
// loads choices for the mode in force.
const char* const kSortFields[] = {"ugyfelkod", "nev", "Netto", "Afa", "Brutto"};
// One index stands for the same sort order here, in kSortFields, SortCaption, SortActions and the
// combo, so they must stay in step: index 2 is "Netto", "RendezettsegNetto", Msg::rvNetto and the
// third combo row. The loops run to a literal 5, so a further order means raising that number too.
const char* const kSortActions[] = {"RendezettsegKod", "RendezettsegNev", "RendezettsegNetto",
                                    "RendezettsegAfa", "RendezettsegBrutto"};

} // namespace

TVevoForgLekerdForm::TVevoForgLekerdForm(TCegesDM& dm, QWidget* parent)
    : ReportListWindow(dm, dm.VevoForgLekQuery, "VevoForgLekerdForm", parent) {
    setWindowTitle(QStringLiteral("Vevő-forgalom szerinti lista"));
    const QList<QLabel*> totals =
        AddListTotals(this, frameLayout(),
                      {{"LabelNetto", QStringLiteral("Nettó:"), "NettoOsszesen"},
                       {"LabelAfa", QStringLiteral("Áfa:"), "AfaOsszesen"},
                       {"LabelBrutto", QStringLiteral("Bruttó:"), "BruttoOsszesen"},
                       {"LabelFennmarado", QStringLiteral("Fennmaradó:"), "FennmaradoOsszesen"}},
                      12);
    footerValues = totals;
    // The labels come back in the order of the descriptions passed above, so moving one there
    // means changing its index here.
    NettoOsszesen = totals[0];
    AfaOsszesen = totals[1];
    BruttoOsszesen = totals[2];
    FennmaradoOsszesen = totals[3];
    SzamlaLista = ListAction(this, "SzamlaLista", QStringLiteral("Számlák..."));
    BejovoSzamlaLista = ListAction(this, "BejovoSzamlaLista", QStringLiteral("Számlák..."));
    BlokkLista = ListAction(this, "BlokkLista", QStringLiteral("Nyugták..."));
    EtikettAction = ListAction(this, "EtikettAction", QStringLiteral("Etikett nyomtatása"));
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    QMenu* list = listMenu();
    list->addSeparator();
    list->addActions({SzamlaLista, BejovoSzamlaLista, BlokkLista, EtikettAction});
    QMenu* order = ListMenu(list, "Sorrend1", QStringLiteral("S&orrend"));
    for (int i = 0; i < 5; ++i) {
        QAction* a = ListAction(this, kSortActions[i], QString());
        a->setCheckable(true);
        order->addAction(a);
        SortActions << a;
        // The caption is looked up at the click, not stored, so it still matches after a change of
        // mode or language. A click on the order already in force unticks its action first;
        // SetSortOrder then ticks it again.
        connect(a, &QAction::triggered, this, [this, i] { SetSortOrder(SortCaption(i)); });
    }
    order->menuAction()->setVisible(false);
    finishBars();
    // Added after finishBars, so the combo lands behind whatever the toolbar holds by then.
    ToolBar1->addWidget(RendezettsegCombo);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addActions({SzamlaLista, BejovoSzamlaLista, BlokkLista, EtikettAction});
    ConnectListPopup(wwDBGrid1, popup);

    Szures = new TVevoForgSzuresForm(this);
    connect(ActNyomt, &QAction::triggered, this, [this] { ActNyomtExecute(); });
    connect(SzamlaLista, &QAction::triggered, this, [this] { SzamlaListaExecute(); });
    // Both invoice actions share one handler, which picks the matching query from m_incoming.
    connect(BejovoSzamlaLista, &QAction::triggered, this, [this] { SzamlaListaExecute(); });
    connect(BlokkLista, &QAction::triggered, this, [this] { BlokkListaExecute(); });
    connect(EtikettAction, &QAction::triggered, this, [this] { EtikettActionExecute(); });
    connect(RendezettsegCombo, &QComboBox::activated, this,
            [this](int) { SetSortOrder(RendezettsegCombo->currentText()); });
    // Titles of columns without a sort order, such as VAROS, give an empty caption and are
    // ignored. A click on the column already sorted runs the query again.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        const QString caption = captionOfField(field);
        if (!caption.isEmpty())
            SetSortOrder(caption);
    });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SzamlaListaExecute(); });
    handleGridKeys([this] { SzamlaListaExecute(); },
                   [this](const QString& field) {
                       const QString caption = captionOfField(field);
                       if (caption.isEmpty())
                           return false;
                       // Unlike a title click, the key does not run the query again when the list
                       // is already sorted by this field. It still reports true, since the column
                       // does have a sort order.
                       if (field.compare(Rendezes, Qt::CaseInsensitive) != 0)
                           SetSortOrder(caption);
                       return true;
                   });
    // Has to come last: it reaches into the filter dialog, the sort actions, the combo and the
    // totals label, whose pointers hold nothing usable until the lines above have set them.
    SetIncomingMode(false);
}

TVevoForgLekerdForm::~TVevoForgLekerdForm() = default;

// Returns 0 when there is no row; RunQuery and RestoreListState read 0 as "no customer to go back
// to".
int TVevoForgLekerdForm::CurrentCustomer() const {
    return HasRows() ? List().fieldValue(QStringLiteral("ugyfelkod")).toInt() : 0;
}

// Only index 1 depends on the mode, showing the supplier's or the customer's name caption. Index 4
// and anything out of range fall to the gross caption.
QString TVevoForgLekerdForm::SortCaption(int index) const {
    switch (index) {
    case 0:
        return Msg::rvSorszam.text();
    case 1:
        return m_incoming ? Msg::msgGDLSzallitoNeve.text() : Msg::rvVevoNev.text();
    case 2:
        return Msg::rvNetto.text();
    case 3:
        return Msg::rvAfa.text();
    default:
        return Msg::rvBrutto.text();
    }
}

// Ignores case because the grid columns are spelled "netto" while kSortFields has "Netto". An
// empty result means the list cannot be sorted by that field.
QString TVevoForgLekerdForm::captionOfField(const QString& field) const {
    for (int i = 0; i < 5; ++i)
        if (field.compare(QLatin1String(kSortFields[i]), Qt::CaseInsensitive) == 0)
            return SortCaption(i);
    return {};
}

// Rebuilds everything whose text depends on mode, language or product groups: grid columns, the
// label of the outstanding amount, sort actions and combo. RunQuery calls it after setting
// m_productGroups, which decides whether the Fennmarado column and its total appear.
void TVevoForgLekerdForm::SetColumnTitles() {
    const QString outstanding = m_incoming ? GetComponentFormTextOr(QStringLiteral("msgGDLTartozas"), this,
                                                                    QStringLiteral("Tartozás"))
                                           : GetComponentFormTextOr(QStringLiteral("msgGDLKintlevoseg"), this,
                                                                    QStringLiteral("Kintlévőség"));
    QList<GridColumn> columns{{QStringLiteral("ugyfelkod"), 5, Msg::rvSorszam.text()},
                              {QStringLiteral("nev"), 32, SortCaption(1)},
                              {QStringLiteral("IRSZAM"), 16, Msg::rvIrszam.text()},
                              {QStringLiteral("VAROS"), 15, Msg::rvVaros.text()},
                              {QStringLiteral("UTCA"), 25, Msg::rvUtca.text()},
                              {QStringLiteral("netto"), 12, Msg::rvNetto.text()},
                              {QStringLiteral("afa"), 12, Msg::rvAfa.text()},
                              {QStringLiteral("brutto"), 12, Msg::rvBrutto.text()}};
    // With product groups the sums are those of the matching items: no outstanding amount.
    if (!m_productGroups)
        columns << GridColumn{QStringLiteral("Fennmarado"), 12, outstanding};
    wwDBGrid1->setColumns(columns);
    // The label is set on the field as well, even when the grid leaves the column out. The lookup
    // can come back empty, hence the test.
    if (Field* f = List().findField(QStringLiteral("Fennmarado")))
        f->displayLabel = outstanding;
    FennmaradoOsszesen->setVisible(!m_productGroups);
    for (int i = 0; i < 5; ++i)
        SortActions[i]->setText(SortCaption(i));
    // clear() drops the selection, so the index is kept and put back; the order survives although
    // the texts change. On the first call the combo is empty and the index is -1, which max turns
    // into 0.
    const int current = RendezettsegCombo->currentIndex();
    RendezettsegCombo->clear();
    for (int i = 0; i < 5; ++i)
        RendezettsegCombo->addItem(SortCaption(i));
    RendezettsegCombo->setCurrentIndex(std::max(0, current));
}

// Prepares the list for the current mode without running the query. Rounding precisions and the
// invoice groups in LoadChoices both depend on the mode, so SetIncomingMode must have run before.
void TVevoForgLekerdForm::InitList() {
    List().close();
    LoadRoundingPrecisions(m_incoming, Session().BaseCurrencyCode);
    SetColumnTitles();
    ResetFilter();
    Szures->LoadChoices();
}

// Changes texts and the visible actions but leaves the rows alone; the caller has to run the query
// for the new mode. It is also used with the unchanged mode to renew the texts after a language
// change.
void TVevoForgLekerdForm::SetIncomingMode(bool incoming) {
    m_incoming = incoming;
    Szures->SetIncomingMode(incoming);
    SzamlaLista->setVisible(!incoming);
    BejovoSzamlaLista->setVisible(incoming);
    BlokkLista->setVisible(!incoming);
    setWindowTitle(incoming ? GetComponentFormTextOr(QStringLiteral("msgCapSzallitoForgLista"), this,
                                                     QStringLiteral("Szállító-forgalom szerinti lista"))
                            : GetComponentFormTextOr(QStringLiteral("msgCapVevoForgLista"), this,
                                                     QStringLiteral("Vevő-forgalom szerinti lista")));
    SetColumnTitles();
}

// Clears the record and the filtered mark, but neither refreshes the dialog's controls nor runs
// the query. The controls follow the next time the dialog is shown.
void TVevoForgLekerdForm::ResetFilter() {
    Szures->Szuro.Reset();
    SetFiltered(false);
}

// Maps the caption back to its field and runs the query. A caption that matches nothing, an empty
// one included, leaves Rendezes as it was and no action ticked, yet the query still runs.
void TVevoForgLekerdForm::SetSortOrder(const QString& caption) {
    for (QAction* a : SortActions)
        a->setChecked(false);
    for (int i = 0; i < 5; ++i)
        if (SortCaption(i) == caption) {
            Rendezes = QString::fromLatin1(kSortFields[i]);
            // A selection set from code does not emit activated, so this does not call
            // SetSortOrder again.
            RendezettsegCombo->setCurrentIndex(i);
            SortActions[i]->setChecked(true);
        }
    RunQuery();
}

// Composes and opens the statement, then brings formats, columns, totals, window title and actions
// in line with the new rows. Sorting is part of the statement's input, so a new order also passes
// through here.
void TVevoForgLekerdForm::RunQuery() {
    WaitCursor wait;
    // Read before the list is reopened, because the current row is lost with the old rows.
    const int remembered = CurrentCustomer();
    SqlDataSet& list = List();
    const TVevoForgSzuroAdatok& f = Szures->Szuro;
    Statement = TurnoverQuery::Compose(f, m_incoming, Rendezes, ReportToday());
    SzuresLeiras = Statement.description;
    // Must be set before SetColumnTitles below. Supplier mode gives false whatever is ticked,
    // matching the dialog, which hides its product group page there.
    m_productGroups = !m_incoming && !NoneCheckedInGroups(f.AruCsoportok);
    OpenReportList(list, Statement);
    const SessionState& s = Session();
    SetListAmountFormat(list, QStringLiteral("netto"), s.NetDecimals);
    SetListAmountFormat(list, QStringLiteral("afa"), s.VatDecimals);
    SetListAmountFormat(list, QStringLiteral("brutto"), s.GrossDecimals);
    SetListAmountFormat(list, QStringLiteral("Fennmarado"), s.GrossDecimals);
    SetColumnTitles();
    if (remembered)
        list.locate(QStringLiteral("ugyfelkod"), {remembered});
    // The footer from the rows just read: the statement does not run a second time.
    Totals = TurnoverQuery::Totals(m_dm.ADOConnection1, ReportListRows(List(), TurnoverQuery::TotalColumns()),
                                   s.NetDecimals, s.VatDecimals, s.GrossDecimals);
    ShowListTotal(NettoOsszesen, s.NetDecimals, Totals.net);
    ShowListTotal(AfaOsszesen, s.VatDecimals, Totals.vat);
    ShowListTotal(BruttoOsszesen, s.GrossDecimals, Totals.gross);
    ShowListTotal(FennmaradoOsszesen, s.GrossDecimals, Totals.remaining);
    const QString pattern =
        m_incoming
            ? GetComponentFormTextOr(
                  QStringLiteral("msgCapSzallitoForgListaXTetelListazva"), this,
                  QStringLiteral("Szállító-forgalom szerinti lista - %d tétel listázva %s"))
            : GetComponentFormTextOr(QStringLiteral("msgCapVevoForgListaXTetelListazva"), this,
                                     QStringLiteral("Vevő-forgalom szerinti lista - %d tétel listázva %s"));
    // The pattern ends in " %s", so an empty text for an unfiltered list would leave a blank at
    // the end; trimmed() takes it off.
    setWindowTitle(ListCaption(pattern, Totals.rows, Szurt).trimmed());
    updateActions();
}

void TVevoForgLekerdForm::updateActions() {
    const bool rows = HasRows();
    const TVevoForgSzuroAdatok& f = Szures->Szuro;
    ActKeres->setEnabled(rows);
    EtikettAction->setEnabled(rows);
    ActNyomt->setEnabled(rows && HasListPrinter() &&
                         ListHasRight(m_incoming ? QStringLiteral("BVEVOFORGALOM_NYOMTATAS")
                                                 : QStringLiteral("VEVOFORGALOM_NYOMTATAS")));
    // The drill-downs follow the issuing kinds in the filter. With rows in customer mode and only
    // Nyugta ticked, invoices are disabled and receipts enabled; with only KeziSzamla ticked it is
    // the reverse. The supplier's invoices need rows and nothing else.
    SzamlaLista->setEnabled(!m_incoming && rows && (f.GepiSzamla || f.KeziSzamla || f.ElolegSzamla));
    BejovoSzamlaLista->setEnabled(m_incoming && rows);
    BlokkLista->setEnabled(!m_incoming && rows && f.Nyugta);
}

int TVevoForgLekerdForm::runFilter() {
    return Szures->Run();
}

void TVevoForgLekerdForm::SzamlaListaExecute() {
    QAction* action = m_incoming ? BejovoSzamlaLista : SzamlaLista;
    // A double click or a key in the grid gets here without going through the action, so its
    // enabled state is tested again, along with the right.
    if (!HasRows() || !action->isEnabled() || !ListHasRight(QStringLiteral("TERMEKENKENTIE_SZAMLALISTA")))
        return;
    KeptInvoiceList kept;
    // Made on first use and kept for later calls, with this window as its Qt parent and so its
    // owner. Since the same object is reused, the mode, filter, description and sort field are set
    // anew on each call.
    if (!Szamlak)
        Szamlak = new TTermekenkentSzamlakForm(m_dm, this);
    Szamlak->Mode = DrillDownMode::TurnoverList;
    Szamlak->CustomerMode = false;
    // A pointer to the dialog's own record, not a copy: a later change of the filter shows through
    // it.
    Szamlak->TurnoverFilter = &Szures->Szuro;
    Szamlak->CallerDescription = SzuresLeiras;
    Szamlak->SortField = QStringLiteral("szamlaszam");
    if (m_incoming)
        Szamlak->RunIncomingQuery(CurrentCustomer());
    else
        Szamlak->RunQuery(CurrentCustomer());
    Szamlak->Run();
}

void TVevoForgLekerdForm::BlokkListaExecute() {
    // Supplier mode has no receipts, so it leaves at once. The other tests mirror
    // SzamlaListaExecute.
    if (m_incoming || !HasRows() || !BlokkLista->isEnabled() ||
        !ListHasRight(QStringLiteral("TERMEKENKENTIE_PBLOKKLISTA")))
        return;
    if (!Blokkok)
        Blokkok = new TTermekenkentBlokkokForm(this);
    // The window is reused, so settings from an earlier call are cleared, leaving the turnover
    // filter as the one set here.
    Blokkok->Mee.clear();
    Blokkok->ProductFilter = nullptr;
    Blokkok->TurnoverFilter = &Szures->Szuro;
    Blokkok->CallerDescription = SzuresLeiras;
    Blokkok->RowName = List().fieldValue(QStringLiteral("nev")).toString();
    Blokkok->ShowForCustomer(CurrentCustomer());
    Blokkok->CallerName = QStringLiteral("VevoForgLekerdForm");
    Blokkok->Run();
}

// A missing right brings a message here, whereas the two drill-downs just return.
void TVevoForgLekerdForm::EtikettActionExecute() {
    if (!HasRows())
        return;
    if (!ListHasRight(QStringLiteral("UGYFEL_LISTAETIKETT"))) {
        ShowNoRightMessage();
        return;
    }
    // The printing itself is registered elsewhere under this name. With no target, or a target
    // without a run function, the action does nothing.
    const ActionTarget* labels = ActionTargets().target(QStringLiteral("EtikettAction"));
    if (!labels || !labels->run)
        return;
    ActionUse use;
    // The target receives this window's open list as its sender and can work on these rows.
    use.sender = &List();
    labels->run(use);
}

// The settings file and page template differ by mode, while the "Nyomtatás\\VevőForgLek" key is
// the same for both.
void TVevoForgLekerdForm::ActNyomtExecute() {
    printList(
        SzuresLeiras, m_incoming ? QStringLiteral("\\bvevoforglek.ini") : QStringLiteral("\\vevoforglek.ini"),
        QStringLiteral("Nyomtatás\\VevőForgLek"),
        m_incoming ? QStringLiteral("lapok_szallitoforgalom.htm") : QStringLiteral("lapok_vevoforgalom.htm"));
}

// A key for each mode keeps the two layouts apart, though one window serves both.
QString TVevoForgLekerdForm::layoutKey() const {
    return m_incoming ? QStringLiteral("BejovoVevőforglekérd") : QStringLiteral("Vevőforglekérd");
}

// Stores the state in the slot of the current mode, 1 for suppliers and 0 for customers, so it has
// to be called before SetIncomingMode switches to the other.
void TVevoForgLekerdForm::SaveListState() {
    SavedState& s = m_saved[m_incoming ? 1 : 0];
    s.saved = true;
    s.filter = Szures->Szuro;
    s.order = Rendezes;
    s.filtered = Szurt;
    s.customer = CurrentCustomer();
}

// Counterpart of SaveListState, to be called once the mode is set, since the slot and the captions
// depend on it. Without a saved state it does nothing, not even InitList.
void TVevoForgLekerdForm::RestoreListState() {
    const SavedState s = m_saved[m_incoming ? 1 : 0];
    if (!s.saved)
        return;
    // InitList resets the filter, so the saved one can be put back only after it. The filtered
    // mark must also precede SetSortOrder, whose query writes it into the window title.
    InitList();
    Szures->Szuro = s.filter;
    SetFiltered(s.filtered);
    SetSortOrder(captionOfField(s.order));
    if (HasRows() && s.customer)
        List().locate(QStringLiteral("ugyfelkod"), {s.customer});
}

// Chooses the first order from a setting: "Nev" sorts by name (index 1), another value by
// ugyfelkod (index 0). SetSortOrder also runs the query, so this is what fills the list.
void TVevoForgLekerdForm::firstShow() {
    const bool byName =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Ügyfél oszlop felajánlás"),
                           QStringLiteral("Nev")) == QLatin1String("Nev");
    SetSortOrder(SortCaption(byName ? 1 : 0));
}

} // namespace cv
