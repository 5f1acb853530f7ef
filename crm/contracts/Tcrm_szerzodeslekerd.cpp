// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/Tcrm_szerzodeslekerd.h"

#include "common/Amounts.h"
#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/GridFooter.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "crm/contracts/TCRM_Szerzodesrogzites.h"
#include "crm/contracts/Tcrm_szerzodesszures.h"
#include "crm/contracts/TfrmSzerzNyomt.h"
#include "crm/contracts/TfrmTermekPar.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/CrmListParts.h"
#include "crm/shared/CrmPermissions.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the contracts in a paged grid and starts what the user can do with them. Control comes
// together in RunQuery, which builds the statement, reopens the data set and refreshes the total,
// the titles and the caption; showEvent reaches it through SetOrderBy. The criteria live in the
// filter dialog's Criteria, which ResetFilter clears and RunQuery reads, so changed criteria show
// only after the next RunQuery. Changing, copying and deleting take the current row's code and
// check a right before they act. InitList has to run before the first show, as it loads the
// contract types and sets the starting date.
const QString kLayoutKey = QStringLiteral("Szerződéslekérd");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The object names run parallel to ContractListQuery::Sorts(): the constructor gives action i the
// name at i and the caption of sort i. With a longer Sorts() the loop would read past the end of
// this array, so a new sort needs its name here at the same position.
const char* const kSortActions[] = {
    "RendezettsegSorszam",     "RendezettsegBizonylatszam", "RendezettsegNev",    "RendezettsegKezdoidopont",
    "RendezettsegZaroidopont", "RendezettsegNetto",         "RendezettsegCsoport"};

} // namespace

Tcrm_szerzodeslekerd::Tcrm_szerzodeslekerd(QWidget* parent)
    : QWidget(parent)
    , m_texts(this, ContractListQuery::FormTexts()) {
    setObjectName(QStringLiteral("crm_szerzodeslekerd"));
    setWindowTitle(QStringLiteral("Szerződések lekérdezése"));
    SzerzodesekLekQuery = new SqlDataSet(QStringLiteral("SzerzodesekLekQuery"), &company(), this);
    // Paging goes by sz.kod, so the statement opened in RunQuery has to keep sz as the alias of
    // the table that carries kod.
    SzerzodesekLekQuery->setPaged(200, QStringLiteral("sz.kod"));
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(SzerzodesekLekQuery);
    // These titles hold only until the first RunQuery, which overwrites them with the sort
    // captions. The field names must stay the same as those listed there, and the footer finds the
    // place of its total by ertek.
    const QList<GridColumn> columns{
        {QStringLiteral("kod"), 10, Msg::rvSzerzodesKOD.defaultText()},
        {QStringLiteral("azonosito"), 15, Msg::rvSzerzodesAZONOSITO.defaultText()},
        {QStringLiteral("nev"), 35, Msg::rvSzerzodesUNEV.defaultText()},
        {QStringLiteral("kelt"), 15, Msg::rvSzerzodesKELT.defaultText()},
        {QStringLiteral("lejarat"), 15, Msg::rvSzerzodesLEJARAT.defaultText()},
        {QStringLiteral("ertek"), 15, Msg::rvSzerzodesERTEK.defaultText()},
        {QStringLiteral("megnevezes"), 15, Msg::rvSzerzodesMEGNEVEZES.defaultText()}};
    QVBoxLayout* layout =
        ListFrame(this, wwDataSource1, QStringLiteral("dbgMain"), columns, MainMenu, ToolBar1, dbgMain);
    // The net total in the grid's footer, under the value column.
    NettoOsszesen = AddGridFooter(layout, dbgMain, {{"ertek", "NettoOsszesen"}}, &Footer).value(0);

    ActUj = ListAction(this, "ActUj", QStringLiteral("Új szerződés felvitele"), QStringLiteral("Ins"));
    ActSzerkeszt = ListAction(this, "ActSzerkeszt", QStringLiteral("Szerződés megtekintése/módosítása"));
    actMasol = ListAction(this, "actMasol", QStringLiteral("Új szerződés az adatok alapján"));
    AcTorol = ListAction(this, "AcTorol", QStringLiteral("Törlés"), QStringLiteral("Del"));
    TeljesLista = ListAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActSzures = ListAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActKeres = ListAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActFrissit = ListAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActNyomt = ListAction(this, "ActNyomt", QStringLiteral("Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    actSzerzNyomt = ListAction(this, "actSzerzNyomt", QStringLiteral("Szerződés nyomtatása"),
                               QStringLiteral("Ctrl+Shift+P"));
    ActTermekParLeker =
        ListAction(this, "ActTermekParLeker", QStringLiteral("Termékpárosítások gyakorisága"));
    actMegkereses =
        ListAction(this, "actMegkereses", QStringLiteral("Megkeresés készítése szerződés alapján"),
                   QStringLiteral("Ctrl+M"));
    Ablakbezarasa = ListAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    // updateActions tests HasListPrinter() again, so that arriving rows do not enable the action
    // marked here.
    if (!HasListPrinter())
        MarkUnavailable(ActNyomt, QStringLiteral("TUgyfelListaNyomtForm"));
    const QList<ContractListQuery::Sort> sorts = ContractListQuery::Sorts();
    for (int i = 0; i < sorts.size(); ++i) {
        QAction* a = ListAction(this, kSortActions[i], sorts.at(i).caption);
        a->setCheckable(true);
        // The index is captured by value, since i is gone when the action runs. SetOrderBy can
        // tick these actions freely: setChecked() emits toggled, not triggered, so it does not
        // lead back here.
        connect(a, &QAction::triggered, this, [this, i] { SetOrderBy(i); });
        Rendezettseg << a;
    }
    ListMenu(MainMenu, "Egyeb1", QStringLiteral("Egyéb"))
        ->addActions({ActUj, actMasol, ActSzerkeszt, AcTorol, actMegkereses});
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit, ActNyomt, actSzerzNyomt,
                      ActTermekParLeker, Ablakbezarasa});
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({ActSzerkeszt, AcTorol});
    ListMenu(PopupMenu1, "Sorrend1", QStringLiteral("S&orrend"))->addActions(Rendezettseg);
    PopupMenu1->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, actMasol});
    ListMenu(PopupMenu1, "Nyomtatas1", QStringLiteral("Nyomtatás"))->addActions({ActNyomt, actSzerzNyomt});
    PopupMenu1->addAction(actMegkereses);
    PopupMenu1->setDefaultAction(ActSzerkeszt);
    ConnectListPopup(dbgMain, PopupMenu1);
    ToolBar1->addActions(
        {ActUj, ActSzerkeszt, AcTorol, TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit});
    // The print button's drop-down: the list or the selected contract.
    if (auto* print = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(ActNyomt))) {
        // widgetForAction finds a button only for an action already on the bar, so this follows
        // ToolBar1->addActions. With MenuButtonPopup the button itself still prints the list and
        // only its arrow opens the menu.
        auto* prints = new QMenu(print);
        prints->setObjectName(QStringLiteral("NyomtatasMenu"));
        prints->addActions({ActNyomt, actSzerzNyomt});
        print->setMenu(prints);
        print->setPopupMode(QToolButton::MenuButtonPopup);
    }
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(ActUj, &QAction::triggered, this, [this] { NewContract(); });
    connect(ActSzerkeszt, &QAction::triggered, this, [this] { ModifyContract(); });
    connect(actMasol, &QAction::triggered, this, [this] { CopyContract(); });
    connect(AcTorol, &QAction::triggered, this, [this] { DeleteContract(); });
    // ResetFilter only changes the criteria; without the RunQuery after it the grid would go on
    // showing the filtered rows.
    connect(TeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        RunQuery();
    });
    connect(ActSzures, &QAction::triggered, this, [this] { FilterExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActNyomt, &QAction::triggered, this, [this] { PrintList(); });
    connect(actSzerzNyomt, &QAction::triggered, this, [this] { PrintContract(); });
    connect(ActTermekParLeker, &QAction::triggered, this, [this] { ProductPairs(); });
    connect(actMegkereses, &QAction::triggered, this, [this] { InquiryFromContract(); });
    ConnectQuickSearch(ActKeres, wwDataSource1, dbgMain);
    ConnectOpenRow(dbgMain, this, [this] { ModifyContract(); });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    // activated comes only from the user's choice. With currentIndexChanged, the setCurrentIndex
    // in SetOrderBy and the refilling in showEvent would start queries of their own.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) { SetOrderBy(i); });
    connect(dbgMain, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        // A title whose field has no sort is ignored. A click on the column already sorted by runs
        // the query again.
        const QList<ContractListQuery::Sort> s = ContractListQuery::Sorts();
        for (int i = 0; i < s.size(); ++i)
            if (field.compare(s.at(i).field, Qt::CaseInsensitive) == 0)
                SetOrderBy(i);
    });
    // A key typed on the grid searches its column, the list sorted by that column first.
    ConnectCrmTypeAhead(dbgMain, this, [this](const QString& field) {
        const QList<ContractListQuery::Sort> s = ContractListQuery::Sorts();
        for (int i = 0; i < s.size(); ++i)
            if (field.compare(s.at(i).field, Qt::CaseInsensitive) == 0) {
                // The test spares a query for each further key typed in the column the list is
                // already sorted by. The result is true when the column has a sort and false when
                // it has none.
                if (i != Sort)
                    SetOrderBy(i);
                return true;
            }
        return false;
    });
    // The actions follow the position in the data set between two queries; RunQuery calls
    // updateActions itself at its end.
    connect(SzerzodesekLekQuery, &DataSet::afterScroll, this, [this] { updateActions(); });
    // RunQuery, ResetFilter and InitList all use Szures, so none of them may run before this
    // point. The dialog is a child of this window and lives as long as it does, which keeps the
    // criteria from one opening to the next.
    Szures = new Tcrm_szerzodesszures(this);
}

Tcrm_szerzodeslekerd::~Tcrm_szerzodeslekerd() = default;

// Sets up the starting criteria without running them; the query comes from showEvent. The order
// matters: ResetFilter replaces the whole Criteria and sets Filtered to false, so the types, the
// dates and SetFiltered(true) have to come after it. Both ends of the conclusion range get the
// same day, for example 10 March to 10 March.
void Tcrm_szerzodeslekerd::InitList() {
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    SzerzodesekLekQuery->close();
    ResetFilter();
    Szures->LoadChoices();
    Szures->Criteria.keltTol = Szures->Criteria.keltIg = GetDefaultDocumentDate();
    SetFiltered(true);
}

void Tcrm_szerzodeslekerd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footer takes the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    TranslateComponent(this);
    // RunQuery takes its texts from m_texts, so they are loaded before the SetOrderBy below starts
    // it.
    m_texts.Load();
    const QList<ContractListQuery::Sort> sorts = ContractListQuery::Sorts();
    // Refilling the combo box loses its current entry; SetOrderBy puts it back at the end. The
    // captions are asked for at each show and go to the actions and the combo box alike, so the
    // two stay the same.
    RendezettsegCombo->clear();
    for (int i = 0; i < sorts.size(); ++i) {
        Rendezettseg[i]->setText(sorts.at(i).caption);
        RendezettsegCombo->addItem(sorts.at(i).caption);
    }
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, dbgMain);
    // If the filter dialog was last left with its full list button, the list opens unfiltered,
    // even when InitList has set a date since then.
    if (Szures->LastFullList)
        ResetFilter();
    // Passing the present Sort keeps the order; the call is made to tick the action, set the combo
    // box and run the query, so each show rereads the list.
    SetOrderBy(Sort);
}

void Tcrm_szerzodeslekerd::SetOrderBy(int sort) {
    // An index outside the range goes to the nearest end: with seven sorts, -1 becomes 0 and 9
    // becomes 6.
    Sort = qBound(0, sort, int(Rendezettseg.size()) - 1);
    // The actions belong to no QActionGroup, so this loop keeps just one of them ticked. Choosing
    // the sort that is already ticked makes Qt untick it, and the loop ticks it again.
    for (int i = 0; i < Rendezettseg.size(); ++i)
        Rendezettseg[i]->setChecked(i == Sort);
    RendezettsegCombo->setCurrentIndex(Sort);
    RunQuery();
}

void Tcrm_szerzodeslekerd::SetFiltered(bool filtered) {
    // The flag also goes into the window caption and the printed list, so callers set it before
    // RunQuery.
    Filtered = filtered;
    TeljesLista->setEnabled(filtered);
}

void Tcrm_szerzodeslekerd::ResetFilter() {
    // Only LoadChoices reads the contract types from the database, so they are carried over the
    // fresh ContractFilter with their marks cleared. Types 1, 2 and 3 with 2 marked come back as
    // 1, 2 and 3 with none marked, while the dates, the customer and the product return to their
    // defaults.
    QList<TSzuresCsoport> types = Szures->Criteria.tipusok;
    for (TSzuresCsoport& t : types)
        t.Kijelolt = false;
    Szures->Criteria = ContractFilter{};
    Szures->Criteria.tipusok = types;
    SetFiltered(false);
}

// Callers take 0 as "no current row", so no contract may have the code 0.
int Tcrm_szerzodeslekerd::CurrentCode() const {
    return CurrentListKey(*SzerzodesekLekQuery, QStringLiteral("kod"));
}

void Tcrm_szerzodeslekerd::RunQuery() {
    WaitCursor wait;
    // The code is taken before the reopening, which loses the position. While the data set is
    // closed, the code remembered last is kept and used further down.
    if (SzerzodesekLekQuery->isActive())
        m_remembered = CurrentCode();
    ContractListQuery::Statement statement;
    // The callback fills the outer statement by reference, because the description, the total and
    // the product pairs below must all come from the very statement that was opened.
    ReopenList(*SzerzodesekLekQuery, [&](QVariantMap& params) {
        statement = ContractListQuery::Build(Szures->Criteria, Sort, m_texts);
        params = statement.params;
        return statement.lines();
    });
    FilterLines = statement.description;
    // ProductPairs works from this copy, so it gets the contracts listed last, whatever has
    // happened to the criteria since.
    m_statement = statement;
    SetListAmountFormat(*SzerzodesekLekQuery, QStringLiteral("ertek"), Session().NetDecimals);
    const QList<ContractListQuery::Sort> sorts = ContractListQuery::Sorts();
    const QStringList fields{QStringLiteral("kod"),       QStringLiteral("azonosito"),
                             QStringLiteral("nev"),       QStringLiteral("kelt"),
                             QStringLiteral("lejarat"),   QStringLiteral("ertek"),
                             QStringLiteral("megnevezes")};
    // Fields and sorts are matched by position alone: sorts.at(3) gives its caption to kelt and
    // sorts.at(5) to ertek. Reordering Sorts() needs the same change in fields, and it must have
    // at least as many entries.
    for (int i = 0; i < fields.size(); ++i)
        SetListColumnTitle(SzerzodesekLekQuery, dbgMain, fields.at(i), sorts.at(i).caption);
    // The sum and the count are queried for the whole statement, since a paged data set need not
    // hold all the rows.
    const ContractListQuery::Totals totals = ContractListQuery::Total(company(), statement);
    NetTotal = totals.net;
    ShowListTotal(NettoOsszesen, Session().NetDecimals, NetTotal);
    Footer->refresh();
    ShowRememberedRow(*SzerzodesekLekQuery, QStringLiteral("kod"), m_remembered);
    setWindowTitle(ListCaption(m_texts.text("msgCapSzerzLekerd"), totals.count, Filtered));
    updateActions();
}

// Row actions depend here on rows alone, and those that need a right check it when they run.
// ActNyomt is the exception: its right and the list printer are tested here as well.
void Tcrm_szerzodeslekerd::updateActions() {
    const bool rows = SzerzodesekLekQuery->isActive() && !SzerzodesekLekQuery->isEmpty();
    EnableWithRows(
        {ActSzerkeszt, actMasol, AcTorol, ActKeres, ActTermekParLeker, actSzerzNyomt, actMegkereses}, rows);
    EnableWithRows({ActNyomt},
                   rows && HasListPrinter() && ListHasRight(QStringLiteral("SZERZODES_LISTANYOMTATAS")));
}

// Serves three cases: code 0 records a new contract, a code without copy modifies that contract,
// and a code with copy starts a new one from its data. The result tells whether the editor was
// accepted.
bool Tcrm_szerzodeslekerd::runEditor(int code, bool copy) {
    TCRM_Szerzodesrogzites& editor = ContractEditorWindow();
    // The editor is not created here and may still hold the values of an earlier run, so they are
    // set on each call.
    editor.ContractCode = code;
    // The customer is read from the current row, so a code other than 0 has to be the one
    // CurrentCode gives for that row.
    editor.PresetCustomerCode =
        code == 0 ? 0 : SzerzodesekLekQuery->fieldValue(QStringLiteral("ugyfelkod")).toInt();
    editor.CustomerSelectable = true;
    editor.CopyMode = copy;
    editor.ContractChangedElsewhere = false;
    editor.CustomerDeletedElsewhere = false;
    editor.setWindowTitle(m_texts.text(code != 0 && !copy ? "msgSzerzMod" : "msgSzerzRogz"));
    const bool saved = editor.Run() == QDialog::Accepted;
    // The mode is taken back so that the editor's next opening does not start as a copy.
    editor.CopyMode = false;
    return saved;
}

void Tcrm_szerzodeslekerd::NewContract() {
    if (!ListHasRight(QStringLiteral("SZERZODES_KIALLITAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (runEditor(0, false))
        RunQuery();
}

void Tcrm_szerzodeslekerd::ModifyContract() {
    const int code = CurrentCode();
    // With no current row, opening one means recording a new contract, under the right that
    // NewContract checks.
    if (code == 0) {
        NewContract();
        return;
    }
    // The contract may have gone since the list was read, so it is looked for before the editor
    // opens on it.
    if (ContractMissing(code)) {
        ShowWarning(Msg::MSG_ADATOK_MAS2);
        return;
    }
    if (!ListHasRight(QStringLiteral("SZERZODES_MODOSITAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (runEditor(code, false))
        RunQuery();
}

void Tcrm_szerzodeslekerd::CopyContract() {
    const int code = CurrentCode();
    if (code == 0)
        return;
    // A copy is a new contract, so it needs the right to record and not the one to modify.
    if (!ListHasRight(QStringLiteral("SZERZODES_KIALLITAS"))) {
        ShowNoRightMessage();
        return;
    }
    runEditor(code, true);
    // The list is reread here even when the copy was not saved, unlike after NewContract and
    // ModifyContract.
    RunQuery();
}

void Tcrm_szerzodeslekerd::DeleteContract() {
    const int code = CurrentCode();
    if (code == 0)
        return;
    if (!ListHasRight(QStringLiteral("SZERZODES_TORLES"))) {
        ShowNoRightMessage();
        return;
    }
    if (AskQuestion(Msg::KERDES_CONFIRMDELETE) != mrYes)
        return;
    const ContractListQuery::DeleteResult r = ContractListQuery::Delete(company(), code);
    if (r.outcome == ContractListQuery::DeleteOutcome::Failed)
        ShowError(r.message);
    else if (r.outcome == ContractListQuery::DeleteOutcome::Missing)
        ShowWarning(r.message);
    // The list is reread after each outcome, so a contract reported as Missing leaves the rows
    // too.
    RunQuery();
}

void Tcrm_szerzodeslekerd::FilterExecute() {
    const int result = Szures->Run();
    // OK has already stored the criteria, so only the flag and the query remain. The full list
    // button stores nothing, which is why the criteria are cleared here. Cancel matches neither
    // branch and leaves the list as it was.
    if (result == QDialog::Accepted) {
        SetFiltered(true);
        RunQuery();
    } else if (result == Tcrm_szerzodesszures::kFullListResult) {
        ResetFilter();
        RunQuery();
    }
}

void Tcrm_szerzodeslekerd::PrintList() {
    if (!SzerzodesekLekQuery->isActive() || SzerzodesekLekQuery->isEmpty())
        return;
    if (!ListHasRight(QStringLiteral("SZERZODES_LISTANYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (Session().LogEvent)
        Session().LogEvent(22204, 0, QString(), QString());
    // FilterLines was saved by the last RunQuery, so the printed description belongs to the rows
    // in the grid.
    PrintCrmList({this, SzerzodesekLekQuery, FilterLines, Filtered, QStringLiteral("\\crm_szerzodeslek.ini"),
                  QStringLiteral("Nyomtatás\\szerzodeslekérdezés"),
                  QStringLiteral("lapok_szerzodeslekerdezes.htm")});
}

void Tcrm_szerzodeslekerd::PrintContract() {
    if (!SzerzodesekLekQuery->isActive() || SzerzodesekLekQuery->isEmpty())
        return;
    if (!ListHasRight(QStringLiteral("SZERZODES_NYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    const QString number = SzerzodesekLekQuery->fieldValue(QStringLiteral("azonosito")).toString();
    if (Session().LogEvent)
        Session().LogEvent(22202, 0, QString(), number);
    TfrmSzerzNyomt report(company(), this);
    report.HelpPage = QStringLiteral("lapok_szerzodeslekerdezes.htm");
    if (report.PrepareContract(SzerzodesekLekQuery->fieldValue(QStringLiteral("kod")).toString(), true, false,
                               false))
        report.OutputContract(true, 1);
}

void Tcrm_szerzodeslekerd::ProductPairs() {
    if (!SzerzodesekLekQuery->isActive() || SzerzodesekLekQuery->isEmpty())
        return;
    // The window is made at the first use and kept as a child of this one, so its filter is reset
    // before each run.
    if (!TermekPar)
        TermekPar = new TfrmTermekPar(this);
    TermekPar->ResetFilter();
    // The subquery and its parameters are both taken from m_statement; mixing two statements could
    // leave them out of step.
    TermekPar->SetContracts(ContractListQuery::CodesSubquery(m_statement), m_statement.params);
    TermekPar->Run();
}

void Tcrm_szerzodeslekerd::InquiryFromContract() {
    const int code = CurrentCode();
    if (code == 0)
        return;
    if (!MayRecordInquiryFromList())
        return;
    // The contract's customer is the inquiry's, and it stays so.
    Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
    // The origin flags are all set on each call, so none stays true from an earlier opening and
    // FromContract alone holds.
    editor.FromList = editor.FromCalendar = editor.FromCustomerSheet = editor.FromInquiryView = false;
    editor.FromContract = true;
    editor.CustomerCode = SzerzodesekLekQuery->fieldValue(QStringLiteral("ugyfelkod")).toInt();
    editor.ClosedAsStale = editor.CustomerDeleted = false;
    editor.StepSource = nullptr;
    editor.SourcePosition = nullptr;
    editor.setWindowTitle(Msg::rsMegkeresesRogzitese.text());
    // The 0 stands for a new inquiry. The origin and the customer are set first, so that they are
    // in place when loading starts.
    editor.LoadInquiry(0);
    editor.Run();
}

void Tcrm_szerzodeslekerd::closeEvent(QCloseEvent* event) {
    // showEvent applies the layout under the same kLayoutKey; the two have to agree for the grid
    // to get its own layout back.
    CloseListWindow(this, kLayoutKey, dbgMain, {SzerzodesekLekQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
