// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/Tcrm_megkereseslekerd.h"

#include "common/CrmRoutines.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/Field.h"
#include "common/LanguageFormats.h"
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
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/inquiries/Tcrm_megkeresesszures.h"
#include "crm/inquiries/TfrmCRMMegkeresesNyomt.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/CrmListParts.h"
#include "crm/shared/CrmPermissions.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the CRM inquiries in a paged grid and starts the work on the current one: editing,
// deleting, printing, its history, and making an offer, a confirmation or an invoice. The filter
// in Szures->SzuroAdatok, the sort index and the contact switch together determine the list;
// RunQuery builds one statement from them, reopens the grid's query, returns to the remembered row
// and refreshes caption and actions. Handlers therefore change that state first and call RunQuery
// last. InitList only sets the starting filter; the show event runs the query. Work on one inquiry
// goes through a shared editor window, whose flags are set before each use.
const QString kLayoutKey = QStringLiteral("Megkereséslekérd");
const QString kSettings = QStringLiteral("Beállítások\\");
const QString kContactSetting = QStringLiteral("Megkeresések lista további oszlopok");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// Entry i is the object name of the action that calls SetOrderBy(i), so the order must follow
// InquiryListQuery::Sorts(). The constructor indexes this array by the size of Sorts() without a
// check: a sort added there needs a name here.
const char* const kSortActions[] = {
    "RendezettsegSorszam",       "RendezettsegUgyintezo",      "RendezettsegRogzito", "RendezettsegUgyfelnev",
    "RendezettsegKapcstarto",    "RendezettsegKezdo",          "RendezettsegZaro",    "RendezettsegRogzites",
    "RendezettsegProjekt",       "RendezettsegCsoport",        "RendezettsegIrany",   "RendezettsegKozeg",
    "RendezettsegStatusz",       "RendezettsegTargy",          "RendezettsegTermek",  "RendezettsegEredmeny",
    "RendezettsegBizonylatszam", "RendezettsegBizonylattipus", "RendezettsegRiasztas"};

// The grid's columns: the inquiry's, then the contact person's while the switch is on.
QList<GridColumn> columns(bool contact) {
    // The names are those of the query's result columns, except riasztasmutat, which RunQuery adds
    // to the statement itself.
    QList<GridColumn> c{{QStringLiteral("kod"), 10, Msg::rvSorszam.text()},
                        {QStringLiteral("ugyintezonev"), 20, Msg::rvUGYINTEZO.text()},
                        {QStringLiteral("rogzito"), 35, Msg::rvROGZITO.text()},
                        {QStringLiteral("ugyfelnev"), 35, Msg::rvUgyfelNev.text()},
                        {QStringLiteral("kezdoidopont"), 18, Msg::rvKEZDOIDOPONT.text()},
                        {QStringLiteral("zaroidopont"), 18, Msg::rvZAROIDOPONT.text()},
                        {QStringLiteral("rogzites_idopontja"), 18, Msg::rvROGZITESIDOPONTJA.text()},
                        {QStringLiteral("projektnev"), 15, Msg::rvPROJEKT.text()},
                        {QStringLiteral("tipusnev"), 15, Msg::rvTIPUS_Csoport.text()},
                        {QStringLiteral("iranynev"), 15, Msg::rvIRANY.text()},
                        {QStringLiteral("kozegnev"), 15, Msg::rvKOZEG.text()},
                        {QStringLiteral("statusznev"), 15, Msg::rvSTATUSZ.text()},
                        {QStringLiteral("targy"), 20, Msg::rvTARGY.text()},
                        {QStringLiteral("arunev"), 36, Msg::rvSzerzodesTERMEK.text()},
                        {QStringLiteral("eredmenynev"), 15, Msg::rvEREDMENY.text()},
                        {QStringLiteral("bizonylatszam"), 15, Msg::rvBizonylatszam.text()},
                        {QStringLiteral("bizonylattipusnev"), 15, Msg::rvBIZONYLATTIPUS.text()},
                        {QStringLiteral("riasztasmutat"), 18, Msg::rvRIASZTAS.text()},
                        {QStringLiteral("kapcstartonev"), 20, Msg::rvUGYFELKAPCSTARTO.text()}};
    // These fields are asked of InquiryListQuery::Build by the same switch, so the grid's columns
    // and the statement have to change together.
    if (contact)
        c += QList<GridColumn>{{QStringLiteral("telefon"), 15, Msg::rvUgyintTelefon.text()},
                               {QStringLiteral("mobiltelefon"), 15, Msg::rvUgyintMobilTelefon.text()},
                               {QStringLiteral("fax"), 15, Msg::rvUgyintFax.text()},
                               {QStringLiteral("email"), 15, Msg::rvUgyintEmail.text()},
                               {QStringLiteral("szuletesnap"), 8, Msg::rvUgyintSzuletesnap.text()},
                               {QStringLiteral("nev1"), 30, Msg::rvUgyintNev1.text()},
                               {QStringLiteral("nev2"), 30, Msg::rvUgyintNev2.text()},
                               {QStringLiteral("irszam"), 16, Msg::rvUgyintIrszam.text()},
                               {QStringLiteral("varos"), 15, Msg::rvUgyintVaros.text()},
                               {QStringLiteral("utca"), 15, Msg::rvUgyintUtca.text()},
                               {QStringLiteral("orszag"), 15, Msg::rvUgyintOrszag.text()}};
    return c;
}

// The editor prepared as the list opens it; the caption of a new or a stored inquiry.
Tcrm_megkeresesszerk& listEditor(int customerCode, const QString& caption) {
    // The window is shared with other openers, so every flag and pointer they may have left is set
    // here, not just FromList. The caller sets FromList back to false when it has finished.
    Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
    editor.FromList = true;
    editor.FromCalendar = editor.FromCustomerSheet = editor.FromInquiryView = editor.FromContract = false;
    editor.CustomerCode = customerCode;
    editor.ClosedAsStale = editor.CustomerDeleted = false;
    editor.StepSource = nullptr;
    editor.SourcePosition = nullptr;
    editor.setWindowTitle(caption);
    return editor;
}

} // namespace

Tcrm_megkereseslekerd::Tcrm_megkereseslekerd(QWidget* parent)
    : QWidget(parent)
    , m_texts(this, InquiryListQuery::FormTexts()) {
    setObjectName(QStringLiteral("crm_megkereseslekerd"));
    setWindowTitle(QStringLiteral("Megkeresések lekérdezése"));
    MegkereseslekQuery = new SqlDataSet(QStringLiteral("MegkeresesLekQuery"), &company(), this);
    // With pages of 200 rows the total can still be unknown after opening, which is why
    // showCaption and RowCount ask recordCountKnown() first.
    MegkereseslekQuery->setPaged(200, QStringLiteral("m.kod"));
    DSMegkereseslekQuery = new DataSource(QStringLiteral("DSMegkereseslekQuery"), this);
    DSMegkereseslekQuery->setDataSet(MegkereseslekQuery);
    // The menu bar, tool bar and grid come from this call, so everything below that fills or
    // connects them has to follow it.
    QVBoxLayout* layout = ListFrame(this, DSMegkereseslekQuery, QStringLiteral("dbgMain"), columns(false),
                                    MainMenu, ToolBar1, dbgMain);
    Q_UNUSED(layout);

    ActUj = ListAction(this, "ActUj", QStringLiteral("Új megkeresés felvitele"), QStringLiteral("Ins"));
    ActSzerkeszt = ListAction(this, "ActSzerkeszt", QStringLiteral("Megkeresés megtekintése/módosítása"));
    ActTorles = ListAction(this, "ActTorles", QStringLiteral("Megkeresés törlése"), QStringLiteral("Del"));
    TeljesLista = ListAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActSzures = ListAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActKeres = ListAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActFrissit = ListAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActNyomt = ListAction(this, "ActNyomt", QStringLiteral("Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    actMegkeresesNyomtatas =
        ListAction(this, "actMegkeresesNyomtatas", QStringLiteral("Megkeresés nyomtatása"),
                   QStringLiteral("Ctrl+Shift+P"));
    actTortenetLista = ListAction(this, "actTortenetLista", QStringLiteral("Történet listázása"),
                                  QStringLiteral("Ctrl+Shift+L"));
    actTortenetNyomtatas = ListAction(this, "actTortenetNyomtatas", QStringLiteral("Történet nyomtatása"),
                                      QStringLiteral("Ctrl+Shift+H"));
    ActArajanlat = ListAction(this, "ActArajanlat", QStringLiteral("Árajánlat készítése a megkeresésből"));
    ActVisszaigazolas =
        ListAction(this, "ActVisszaigazolas", QStringLiteral("Visszaigazolás készítése a megkeresésből"));
    ActSzamla = ListAction(this, "ActSzamla", QStringLiteral("Számla készítése a megkeresésből"));
    actNapiRiasztasok = ListAction(this, "actNapiRiasztasok", QStringLiteral("Napi riasztások"));
    Ablakbezarasa = ListAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    TovabbiCB = ListAction(this, "TovabbiCB", QStringLiteral("További adatok (ügyintéző adatai)"));
    TovabbiCB->setCheckable(true);
    // The windows of later work.
    if (!HasListPrinter())
        MarkUnavailable(ActNyomt, QStringLiteral("TUgyfelListaNyomtForm"));
    const QList<InquiryListQuery::Sort> sorts = InquiryListQuery::Sorts();
    for (int i = 0; i < sorts.size(); ++i) {
        QAction* a = ListAction(this, kSortActions[i], sorts.at(i).caption);
        a->setCheckable(true);
        // The index is captured by value, one for each action. Qt emits triggered for a user's
        // click but not for setChecked, so the ticks SetOrderBy sets do not call it again.
        connect(a, &QAction::triggered, this, [this, i] { SetOrderBy(i); });
        Rendezettseg << a;
    }
    ListMenu(MainMenu, "Egyeb1", QStringLiteral("Egyéb"))
        ->addActions(
            {ActUj, ActSzerkeszt, ActTorles, ActArajanlat, ActVisszaigazolas, ActSzamla, actNapiRiasztasok});
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit});
    QMenu* print = ListMenu(list, "Nyomtatas1", QStringLiteral("Nyomtatás"));
    print->addActions({ActNyomt, actMegkeresesNyomtatas, actTortenetNyomtatas});
    list->addActions({actTortenetLista, TovabbiCB, Ablakbezarasa});
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({ActUj, ActSzerkeszt, ActTorles});
    ListMenu(PopupMenu1, "Sorrend1", QStringLiteral("S&orrend"))->addActions(Rendezettseg);
    PopupMenu1->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, ActNyomt, actMegkeresesNyomtatas,
                            actTortenetLista, ActArajanlat, ActVisszaigazolas, ActSzamla});
    ConnectListPopup(dbgMain, PopupMenu1);
    ToolBar1->addActions(
        {ActUj, ActSzerkeszt, ActTorles, TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit});
    // The full list's tool button says what it shows; the action's hint is the button's.
    TeljesLista->setToolTip(QStringLiteral("Összes megkeresés mutatása"));
    ActSzures->setToolTip(QStringLiteral("Lista szűrése"));
    ActKeres->setToolTip(QStringLiteral("Keresés a listában"));
    ActFrissit->setToolTip(QStringLiteral("Lista frissítése"));
    // The tool bar has a button for the action only after addActions above; widgetForAction gives
    // null for an action it does not hold.
    if (QWidget* full = ToolBar1->widgetForAction(TeljesLista))
        full->setObjectName(QStringLiteral("btnFullList"));
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(ActUj, &QAction::triggered, this, [this] { NewInquiry(); });
    connect(ActSzerkeszt, &QAction::triggered, this, [this] {
        if (OpenInquiry(true))
            RunQuery();
    });
    connect(ActTorles, &QAction::triggered, this, [this] { DeleteInquiry(); });
    connect(TeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        RunQuery();
    });
    connect(ActSzures, &QAction::triggered, this, [this] { FilterExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActNyomt, &QAction::triggered, this, [this] { PrintList(); });
    connect(actMegkeresesNyomtatas, &QAction::triggered, this, [this] { PrintEntrySheet(); });
    connect(actTortenetLista, &QAction::triggered, this, [this] { ShowHistory(); });
    connect(actTortenetNyomtatas, &QAction::triggered, this, [this] { PrintHistory(); });
    connect(ActArajanlat, &QAction::triggered, this, [this] { MakeOfferOrConfirmation(false); });
    connect(ActVisszaigazolas, &QAction::triggered, this, [this] { MakeOfferOrConfirmation(true); });
    connect(ActSzamla, &QAction::triggered, this, [this] { MakeInvoice(); });
    connect(actNapiRiasztasok, &QAction::triggered, this,
            [this] { DailyAlarms(ReadCrmClerkCodeByLogin(DataModule().LoginUserName())); });
    // The setting is stored first, then the columns change, and the query runs last because its
    // statement depends on the switch. As triggered does not follow setChecked, restoring the tick
    // in showEvent neither writes the setting nor runs the query from here.
    connect(TovabbiCB, &QAction::triggered, this, [this](bool on) {
        WriteRegistryString(kSettings, kContactSetting, on ? QStringLiteral("1") : QStringLiteral("0"));
        SetContactColumns(on);
        RunQuery();
    });
    ConnectQuickSearch(ActKeres, DSMegkereseslekQuery, dbgMain);
    ConnectOpenRow(dbgMain, this, [this] {
        if (OpenInquiry(true))
            RunQuery();
    });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    // The signal activated comes only from the user's choice, so refilling the box or setting its
    // index in code starts no query.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) { SetOrderBy(i); });
    connect(dbgMain, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        // A column without a sort of its own gives -1, and a click on its title changes nothing.
        const int sort = SortOfColumn(field);
        if (sort >= 0)
            SetOrderBy(sort);
    });
    // A key typed on a sorting column (not the subject, not the contact person's) sorts the list by it
    // and searches it.
    ConnectCrmTypeAhead(dbgMain, this, [this](const QString& field) {
        const int sort = SortOfColumn(field);
        if (sort < 0 || field.compare(QLatin1String("targy"), Qt::CaseInsensitive) == 0)
            return false;
        // Only a change of column sorts again; otherwise each key typed into the same column would
        // run the query once more.
        if (sort != Sort)
            SetOrderBy(sort);
        return true;
    });
    // Over the current row the grid's hint is the inquiry's remark.
    ConnectCurrentRowHint(dbgMain, [this] { return RemarkHint(); });
    connect(MegkereseslekQuery, &DataSet::afterScroll, this, [this] { updateActions(); });
    // The total of a long list can arrive after RunQuery has set the caption, so the caption is
    // set again when the count changes.
    connect(MegkereseslekQuery, &DataSet::recordCountChanged, this, [this] { showCaption(); });
    // RunQuery, ResetFilter and showEvent use this window without a null check. Nothing above runs
    // the query during construction, so it may be created last.
    Szures = new Tcrm_megkeresesszures(this);
}

Tcrm_megkereseslekerd::~Tcrm_megkereseslekerd() = default;

// Sets the starting state without running the query; the rows appear with the next RunQuery, which
// showEvent brings about.
void Tcrm_megkereseslekerd::InitList() {
    MegkereseslekQuery->close();
    Szures->LoadCodeLists();
    ResetFilter();
    // Both ends get the same date, so the starting range is a single day.
    Szures->SzuroAdatok.kezdoTol = Szures->SzuroAdatok.kezdoIg = GetDefaultDocumentDate();
    // This has to follow ResetFilter, which marks the list as unfiltered; otherwise the caption
    // would not count the date range as a filter and the full list action would stay disabled.
    SetFiltered(true);
}

// Texts come first, then columns, layout and filter, and the query last, so that it runs once with
// everything in place.
void Tcrm_megkereseslekerd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    m_texts.Load();
    actNapiRiasztasok->setVisible(ReadRegistryString(kSettings, QStringLiteral("CRM riasztás"),
                                                     QStringLiteral("0")) == QLatin1String("1"));
    const QList<InquiryListQuery::Sort> sorts = InquiryListQuery::Sorts();
    // Refilling gives the captions in the current language and loses the selected index, which
    // SetOrderBy sets again at the end. An entry's position in the box is its sort index.
    RendezettsegCombo->clear();
    for (int i = 0; i < sorts.size(); ++i) {
        Rendezettseg[i]->setText(sorts.at(i).caption);
        RendezettsegCombo->addItem(sorts.at(i).caption);
    }
    SetContactColumns(ReadRegistryString(kSettings, kContactSetting, QStringLiteral("0")) ==
                      QLatin1String("1"));
    // The stored layout is applied after SetContactColumns, which replaces the grid's whole column
    // list.
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, dbgMain);
    // With LastFullList set, the filter prepared so far, such as InitList's one-day range, is
    // dropped before the query runs.
    if (Szures->LastFullList)
        ResetFilter();
    // Besides restoring the tick and the box, this runs the query, so each show event reads the
    // list again.
    SetOrderBy(Sort);
}

// Changes the grid and the switch but not the rows: the contact fields are in the result only
// after the next RunQuery, which both callers bring about.
void Tcrm_megkereseslekerd::SetContactColumns(bool on) {
    m_contactColumns = on;
    TovabbiCB->setChecked(on);
    dbgMain->setColumns(columns(on));
}

void Tcrm_megkereseslekerd::SetOrderBy(int sort) {
    // An index out of range is moved to the nearest end: with 19 sort actions, -1 becomes 0 and 25
    // becomes 18.
    Sort = qBound(0, sort, int(Rendezettseg.size()) - 1);
    // The actions are checkable but in no group, so exactly one tick is kept by hand. A click on
    // the current sort makes Qt untick it, and this loop ticks it again.
    for (int i = 0; i < Rendezettseg.size(); ++i)
        Rendezettseg[i]->setChecked(i == Sort);
    RendezettsegCombo->setCurrentIndex(Sort);
    RunQuery();
}

// The full list action is enabled only while a filter is on. The caption takes the flag at its
// next update, so callers set it before RunQuery.
void Tcrm_megkereseslekerd::SetFiltered(bool filtered) {
    Filtered = filtered;
    TeljesLista->setEnabled(filtered);
}

// Empties the filter without reading the list again. A caller that then sets conditions of its own
// has to call SetFiltered(true) afterwards, as InitList and DailyAlarms do.
void Tcrm_megkereseslekerd::ResetFilter() {
    Szures->SzuroAdatok.Reset();
    SetFiltered(false);
}

int Tcrm_megkereseslekerd::SortOfColumn(const QString& field) {
    const QList<InquiryListQuery::Sort> s = InquiryListQuery::Sorts();
    // The grid shows the alarm as riasztasmutat, a column made for display, while the sort is on
    // RIASZTAS. The second test joins the two, so a click on the alarm's title finds that sort;
    // other names match their sort's field regardless of case.
    for (int i = 0; i < s.size(); ++i)
        if (field.compare(s.at(i).field, Qt::CaseInsensitive) == 0 ||
            (field.compare(QLatin1String("riasztasmutat"), Qt::CaseInsensitive) == 0 &&
             s.at(i).field == QLatin1String("RIASZTAS")))
            return i;
    return -1;
}

QString Tcrm_megkereseslekerd::RemarkHint() const {
    if (!MegkereseslekQuery->isActive() || MegkereseslekQuery->isEmpty())
        return QString();
    // The remark with its line ends read alike, whichever the workstation stored.
    QString remark = MegkereseslekQuery->fieldValue(QStringLiteral("megjegyzes")).toString();
    // The pair is replaced before the single return: "a\r\nb\rc" becomes "a\nb\nc". In the other
    // order the pair would turn into two line ends and show an empty line.
    remark.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A remark of nothing but white space counts as none and shows the msgNincs text; otherwise
    // the remark is shown untrimmed.
    return m_texts.text("msgMegjegyzes") + QStringLiteral(" \n") +
           (remark.trimmed().isEmpty() ? m_texts.text("msgNincs") : remark);
}

// Callers take 0 as no current inquiry and leave without a message.
int Tcrm_megkereseslekerd::CurrentCode() const {
    return CurrentListKey(*MegkereseslekQuery, QStringLiteral("kod"));
}

void Tcrm_megkereseslekerd::RunQuery() {
    WaitCursor wait;
    // Only an open list replaces the remembered code. After InitList has closed the query, the
    // earlier code is kept and looked for again.
    if (MegkereseslekQuery->isActive())
        m_remembered = CurrentCode();
    // Declared outside the lambda because its description is needed after the list has been
    // reopened.
    InquiryListQuery::Statement statement;
    ReopenList(*MegkereseslekQuery, [&](QVariantMap& params) {
        // The text replaced below must occur in Build's statement exactly as "SELECT m.riasztas,
        // ". If it did not, replace would change nothing without an error, and the grid's
        // riasztasmutat column would have no field behind it.
        statement = InquiryListQuery::Build(Szures->SzuroAdatok, Sort, m_contactColumns, m_texts);
        // The alarm column shows the time only while the alarm is on.
        statement.select.replace(QStringLiteral("SELECT m.riasztas, "),
                                 QStringLiteral("SELECT CASE WHEN m.emlekeztet = 1 THEN m.riasztas END AS "
                                                "riasztasmutat, m.riasztas, "));
        params = statement.params;
        return statement.lines();
    });
    // Kept for PrintList, so the printout describes the filter of the rows on the screen.
    FilterLines = statement.description;
    // The moments in the program's notation ("31/12/2026 11:49" in English).
    for (const char* field : {"kezdoidopont", "zaroidopont", "rogzites_idopontja", "riasztasmutat"})
        if (Field* f = MegkereseslekQuery->findField(QLatin1String(field)))
            f->onGetText = [](const Field&, const QVariant& v) {
                // A null moment shows as an empty cell. The alarm is null whenever emlekeztet is
                // not 1, because the CASE has no ELSE.
                return v.isNull() ? QString() : v.toDateTime().toString(ShortDateTimePattern());
            };
    // Runs after the reopening, with the code taken from the old rows before it.
    ShowRememberedRow(*MegkereseslekQuery, QStringLiteral("kod"), m_remembered);
    showCaption();
    updateActions();
}

// The first page shows at once; the caption counts the rows when the list knows them (a long list
// counts on the server meanwhile).
void Tcrm_megkereseslekerd::showCaption() {
    // A closed list is captioned with 0 rows. While an open list's count is still unknown, only
    // the part of the text before the first " - " is shown, so no wrong number appears.
    if (!MegkereseslekQuery->isActive() || MegkereseslekQuery->recordCountKnown())
        setWindowTitle(ListCaption(m_texts.text("msgCapMegkerLekerd"), RowCount(), Filtered));
    else
        setWindowTitle(m_texts.text("msgCapMegkerLekerd").section(QStringLiteral(" - "), 0, 0));
}

// 0 also stands for a count not known yet, so it does not prove the list empty; updateActions asks
// isEmpty() instead.
int Tcrm_megkereseslekerd::RowCount() const {
    return MegkereseslekQuery->isActive() && MegkereseslekQuery->recordCountKnown()
               ? MegkereseslekQuery->recordCount()
               : 0;
}

// Runs after each query and each move to another row. The handlers check the rights again
// themselves, as a state set here can be older than the click.
void Tcrm_megkereseslekerd::updateActions() {
    const bool rows = MegkereseslekQuery->isActive() && !MegkereseslekQuery->isEmpty();
    // Editing is enabled without regard to MEGKER_MODOSITAS; OpenInquiry checks that right and
    // tells the user when it is lacking.
    EnableWithRows({ActSzerkeszt, ActKeres, ActArajanlat, ActVisszaigazolas, ActSzamla}, rows);
    EnableWithRows({ActTorles}, rows && ListHasRight(QStringLiteral("MEGKER_TORLES")));
    EnableWithRows({actMegkeresesNyomtatas}, rows && ListHasRight(QStringLiteral("MEGKER_NYOMTATAS")));
    EnableWithRows({actTortenetLista}, rows);
    EnableWithRows({actTortenetNyomtatas},
                   rows && ListHasRight(QStringLiteral("MEGKERESESTORTENET_NYOMTATAS")));
    EnableWithRows({ActNyomt},
                   rows && HasListPrinter() && ListHasRight(QStringLiteral("MEGKER_LISTANYOMTATAS")));
}

void Tcrm_megkereseslekerd::NewInquiry() {
    if (!MayRecordInquiryFromList())
        return;
    Tcrm_megkeresesszerk& editor = listEditor(-1, Msg::rsMegkeresesRogzitese.text());
    // Code 0 makes the editor start a new inquiry. It is loaded after listEditor has set the
    // flags, with -1 standing for no customer.
    editor.LoadInquiry(0);
    const bool saved = editor.Run() == QDialog::Accepted;
    editor.FromList = false;
    if (saved)
        RunQuery();
}

// The result depends on show. With true, it says whether the list has to be read again. With
// false, it says that the inquiry is loaded in the editor and the caller may go on; FromList is
// then still set, and the caller has to clear it.
bool Tcrm_megkereseslekerd::OpenInquiry(bool show) {
    const int code = CurrentCode();
    if (code == 0)
        return false;
    if (!ListHasRight(QStringLiteral("MEGKER_MODOSITAS"))) {
        ShowNoRightMessage();
        return false;
    }
    // The row can be older than the table: an inquiry deleted elsewhere is reported and the list
    // refreshed here, so false is returned and the caller does not run the query again.
    if (InquiryMissing(code)) {
        ShowWarning(Msg::MSG_ADATOK_MAS2);
        RunQuery();
        return false;
    }
    Tcrm_megkeresesszerk& editor =
        listEditor(MegkereseslekQuery->fieldValue(QStringLiteral("ugyfelkod")).toInt(),
                   Msg::rsMegkeresesModositasa.text());
    editor.LoadInquiry(code);
    if (!show)
        return true;
    const bool saved = editor.Run() == QDialog::Accepted;
    editor.FromList = false;
    // An editor closed as stale saved nothing, but the stored inquiry has changed, so the list
    // needs reading again as well.
    return saved || editor.ClosedAsStale;
}

void Tcrm_megkereseslekerd::DeleteInquiry() {
    const int code = CurrentCode();
    if (code == 0)
        return;
    if (!ListHasRight(QStringLiteral("MEGKER_TORLES"))) {
        ShowNoRightMessage();
        return;
    }
    const QString login = DataModule().LoginUserName();
    // Ownership is decided by the recorder's login in the row, regardless of case, so "KISS" owns
    // what "Kiss" recorded.
    const bool own = MegkereseslekQuery->fieldValue(QStringLiteral("rogzito"))
                         .toString()
                         .compare(login, Qt::CaseInsensitive) == 0;
    // MEGKER_TORLES alone is not enough: this second check is for this one inquiry and takes the
    // clerk's position and the ownership into account. The question to the user comes only after
    // both.
    if (!CheckCrmDeletePermission(ReadSystemUserCode(login), ReadCrmClerkPosition(login), code, own)) {
        ShowWarning(m_texts.message("msgNincsJogaTorolni"));
        return;
    }
    if (AskQuestion(m_texts.message("msgTorliAMegkeresest")) != mrYes)
        return;
    const InquiryListQuery::DeleteResult r = InquiryListQuery::Delete(company(), code);
    // After a failure the list stays as it is. An inquiry already missing gets a warning and then
    // goes on to RunQuery, which removes its row from the grid.
    if (r.outcome == InquiryListQuery::DeleteOutcome::Failed) {
        ShowError(r.message);
        return;
    }
    if (r.outcome == InquiryListQuery::DeleteOutcome::Missing)
        ShowWarning(r.message);
    RunQuery();
}

void Tcrm_megkereseslekerd::FilterExecute() {
    // The window edits the same SzuroAdatok that RunQuery reads, so nothing has to be copied back.
    // A result other than the two handled here leaves the rows and the Filtered flag alone.
    const int result = Szures->Run();
    if (result == QDialog::Accepted) {
        SetFiltered(true);
        RunQuery();
    } else if (result == Tcrm_megkeresesszures::kFullListResult) {
        ResetFilter();
        RunQuery();
    }
}

void Tcrm_megkereseslekerd::MakeOfferOrConfirmation(bool confirmation) {
    // This checks the modification right, makes sure the inquiry still exists and loads it without
    // showing the editor.
    if (!OpenInquiry(false))
        return;
    Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
    // The editor's handler is told which document to make by the button passed to it.
    editor.ArajanlatBtnClick(confirmation ? editor.VisszaigazolasBtn : editor.ArajanlatBtn);
    // The document's result and history row go with the inquiry in the editor's one save.
    if (!editor.CreatedDocumentNumber.isEmpty())
        editor.SaveInquiry();
    editor.FromList = false;
    // The list is read again even when no document was made.
    RunQuery();
}

void Tcrm_megkereseslekerd::MakeInvoice() {
    if (!OpenInquiry(false))
        return;
    // The invoice window is not modal: the editor stays open, takes the saved invoice back and
    // records it with the inquiry when the user confirms it.
    Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
    // Run does not return until the editor closes, so the click is queued first and handled by the
    // event loop once the editor runs. Called directly, it would come before the editor is open.
    // The editor as context object drops the call if it is destroyed before then.
    QTimer::singleShot(0, &editor, [&editor] { editor.SzamlaBtnClick(); });
    const bool saved = editor.Run() == QDialog::Accepted;
    editor.FromList = false;
    if (saved)
        RunQuery();
}

void Tcrm_megkereseslekerd::PrintList() {
    // The action can also be asked for without rows; there is nothing to print then, and this
    // comes before the check of the right.
    if (!MegkereseslekQuery->isActive() || MegkereseslekQuery->isEmpty())
        return;
    if (!ListHasRight(QStringLiteral("MEGKER_LISTANYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    PrintCrmList({this, MegkereseslekQuery, FilterLines, Filtered, QStringLiteral("\\crm_megkereseslek.ini"),
                  QStringLiteral("Nyomtatás\\Megkereseslekérdezés"),
                  QStringLiteral("lapok_megkereseslekerd.htm")});
}

void Tcrm_megkereseslekerd::PrintEntrySheet() {
    const int code = CurrentCode();
    if (code == 0)
        return;
    if (!ListHasRight(QStringLiteral("MEGKER_NYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    if (InquiryMissing(code)) {
        ShowWarning(Msg::MSG_ADATOK_MAS2);
        RunQuery();
        return;
    }
    // The editor only serves the printing here: it is loaded but not run, and it gets the list's
    // own title as caption.
    Tcrm_megkeresesszerk& editor =
        listEditor(MegkereseslekQuery->fieldValue(QStringLiteral("ugyfelkod")).toInt(), windowTitle());
    editor.LoadInquiry(code);
    // This is the editor's method, not this class's PrintHistory, which prints through
    // TfrmCRMMegkeresesNyomt under another right.
    editor.PrintHistory();
    editor.FromList = false;
}

// Looking at the history needs no right, just as updateActions enables the action with rows alone;
// printing it does.
void Tcrm_megkereseslekerd::ShowHistory() {
    const int code = CurrentCode();
    if (code == 0)
        return;
    TfrmCRMMegkeresesNyomt history(company(), this);
    history.OpenHistory(QString::number(code), true);
    history.Run();
}

void Tcrm_megkereseslekerd::PrintHistory() {
    const int code = CurrentCode();
    if (code == 0)
        return;
    if (!ListHasRight(QStringLiteral("MEGKERESESTORTENET_NYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    TfrmCRMMegkeresesNyomt history(company(), this);
    // Opened as in ShowHistory, but the report is printed without running the window.
    history.OpenHistory(QString::number(code), true);
    history.PrintHistoryReport(true, true, false);
}

void Tcrm_megkereseslekerd::DailyAlarms(const QString& clerkCode) {
    bool number = false;
    // A text that is no number gives 0 with number false. Without the flag, an empty clerk code
    // would tick a clerk whose code is 0; with it, no clerk is ticked here. The code "12" ticks
    // the entry whose Kod is 12.
    const int clerk = clerkCode.toInt(&number);
    ResetFilter();
    SetFiltered(true);
    InquiryFilter& f = Szures->SzuroAdatok;
    // Only the upper end of the alarm range is set here, to today.
    f.riasztasIg = QDate::currentDate();
    for (TSzuresCsoport& item : f.ugyintezok)
        if (number && item.Kod == clerk) {
            item.Kijelolt = true;
            break;
        }
    RunQuery();
}

void Tcrm_megkereseslekerd::closeEvent(QCloseEvent* event) {
    // The layout key has to be the one showEvent passes to ApplyLayout, so that closing and
    // showing refer to the same layout.
    CloseListWindow(this, kLayoutKey, dbgMain, {MegkereseslekQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
