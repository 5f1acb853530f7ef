// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/TLeltarmodul_osszesitoivekListaForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheetListQuery.h"
#include "stock/inventory/InventoryWindowHelpers.h"
#include "stock/inventory/TLeltarmodul_LeltarivOszlopValasztForm.h"
#include "stock/inventory/TLeltarmodul_LeltarivekListaSzuresForm.h"
#include "stock/inventory/TLeltarmodul_OINyomtatasForm.h"
#include "stock/inventory/TLeltarmodul_OsszesitoivForm.h"

#include "stock/ProductConditions.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the stored summaries as a paged, filtered and sorted list and starts the work on the
// selected one. RunQuery is the centre: it builds the statement from the filter window's data and
// the sort members, loads the rows and then sets which actions are enabled. Filtering, sorting,
// editing and voiding all end in it, so the list is read again from the database after a change.
// The methods that work on one summary first get its number and year from CurrentSummary and stop
// when there is none. Filtered and CriteriaLines describe the last query and are what the list
// printing uses.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// A title comes either from a shared message or, where that is null, from a form text key with its
// Hungarian default, so an entry fills one of the two and leaves the other null.
const InventoryListColumn kColumns[] = {
    {"calcsorszam", 10, &Msg::rvSorszam, nullptr, nullptr},
    {"kelt", 12, &Msg::rvKelte, nullptr, nullptr},
    {"fordulonap", 12, nullptr, "msgGDLFordulonap", "Fordulónap"},
    {"rontottszoveg", 6, &Msg::rvRontott, nullptr, nullptr},
    {"megjegyzes", 40, &Msg::rvMegjegyzes, nullptr, nullptr},
    {"lfreszlegszam", 15, &Msg::rvReszlegszam, nullptr, nullptr},
    {"lfmunkaszam", 15, &Msg::rvMunkaszam, nullptr, nullptr},
    {"keszletertek", 14, &Msg::rvKeszletertek, nullptr, nullptr},
    {"kulkeszletertek", 14, nullptr, "msgGDLKulonbsegKeszlErt", "Különbség (Készletérték)"},
    {"kulnettoertek", 14, nullptr, "msgGDLKulonbsegNetto", "Különbség (Nettó)"}};

} // namespace

TLeltarmodul_osszesitoivekListaForm::TLeltarmodul_osszesitoivekListaForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Leltarmodul_osszesitoivekListaForm"));
    setWindowTitle(QStringLiteral("Összesítő ívek"));
    DeclareTextKind(this, TextKind::Caption);
    addFejlecek = new SqlDataSet(QStringLiteral("addFejlecek"), &company(), this);
    // Rows come in pages of 100, and year and number together tell one summary from another, as in
    // the update of RontasExecute.
    addFejlecek->setPaged(100, QStringLiteral("fejlec.evszam, fejlec.sorszam"));
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return addFejlecek->addField(QString::fromLatin1(name), type, size);
    };
    field("calcsorszam", FieldType::String, 24);
    field("kelt", FieldType::Date);
    field("fordulonap", FieldType::Date);
    // The number is what RontasExecute tests; the grid shows "rontottszoveg" in its place.
    field("rontott", FieldType::Integer);
    field("rontottszoveg", FieldType::String, 10);
    field("megjegyzes", FieldType::String, 300);
    field("lfreszlegszam", FieldType::String, 30);
    field("lfmunkaszam", FieldType::String, 30);
    for (const char* amount : {"keszletertek", "kulkeszletertek", "kulnettoertek"})
        field(amount, FieldType::Float);
    // Not among the grid's columns: the number and the year are kept apart here because the other
    // windows and the update take them as two integers, while "calcsorszam" is one text.
    field("sorszam", FieldType::Integer);
    field("evszam", FieldType::Integer);
    dsFejlecek = new DataSource(QStringLiteral("dsFejlecek"), this);
    dsFejlecek->setDataSet(addFejlecek);

    // Creates the menu bar, the toolbar and the grid and sets the three members, so the menus and
    // connections below depend on it.
    StockListFrame(this, dsFejlecek, QStringLiteral("Grid"), InventoryGridColumns(kColumns), MainMenu,
                   ToolBar1, Grid);

    const InventoryListActions shared{actTeljeslista, actSzures,  actKeres,     actFrissit,
                                      actRontas,      actNyomtat, actModositas, actBezar};
    // The action members named in shared get their values here; adding them to a menu or
    // connecting them earlier would use unset pointers.
    CreateInventoryListActions(this, shared);
    actNyomtat1 = StockAction(this, "actNyomtat1", QStringLiteral("Összesítő ív nyomtatása"),
                              QStringLiteral("Ctrl+Shift+P"));
    actNyomtatKulonbseg =
        StockAction(this, "actNyomtatKulonbseg", QStringLiteral("Összesített leltár különbség"));
    QMenu* other = ListMenu(MainMenu, "Egyeb1", QStringLiteral("Egyéb"));
    other->addActions({actModositas, actRontas});
    other->addSeparator();
    other->addActions({actNyomtat1, actNyomtatKulonbseg});
    ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"))
        ->addActions({actSzures, actTeljeslista, actKeres, actFrissit, actNyomtat, actBezar});
    ToolBar1->addActions(
        {actTeljeslista, actSzures, actKeres, actFrissit, actNyomtat, actModositas, actRontas});
    // No filter is active yet, so there is no full list to go back to; SetFiltered switches this
    // later.
    actTeljeslista->setEnabled(false);
    connect(actTeljeslista, &QAction::triggered, this, [this] {
        Szures->ResetFilter();
        RunQuery();
    });
    connect(actSzures, &QAction::triggered, this, [this] { SzuresExecute(); });
    connect(actNyomtat1, &QAction::triggered, this, [this] { NyomtatOsszesitoExecute(); });
    connect(actNyomtatKulonbseg, &QAction::triggered, this, [this] { NyomtatKulonbsegExecute(); });
    ConnectInventoryList(
        this, dsFejlecek, Grid, shared, [this] { RunQuery(); }, [this](const QString& f) { SortBy(f); },
        [this] { ModositasExecute(); });
    connect(actRontas, &QAction::triggered, this, [this] { RontasExecute(); });
    // The state is passed as functions and not as values, so a printout made later carries the
    // filter and the criteria of the last query.
    ConnectListPrint(
        actNyomtat, this, addFejlecek, [this] { return Filtered; }, QStringLiteral("osszesitoivek.ini"),
        QStringLiteral("Leltári összesítő ívek"), {}, [this] { return CriteriaLines; },
        [this] {
            return formText("msgOsszeitoIvekListaNyomtatasa",
                            QStringLiteral("Összesítő ívek listájának nyomtatása"));
        });
    // Created last, which is enough because the connections above use it only when an action is
    // triggered. It must exist before InitList or RunQuery is called.
    Szures = new TLeltarmodul_osszesitoivekListaSzuresForm(this);
}

TLeltarmodul_osszesitoivekListaForm::~TLeltarmodul_osszesitoivekListaForm() = default;

QString TLeltarmodul_osszesitoivekListaForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Puts the list back to its starting order and an empty filter. It runs no query; the rows follow
// with RunQuery, which showEvent calls.
void TLeltarmodul_osszesitoivekListaForm::InitList() {
    SortField = QStringLiteral("calcsorszam");
    Descending = false;
    SetFiltered(false);
    Szures->ResetFilter();
}

void TLeltarmodul_osszesitoivekListaForm::SetFiltered(bool on) {
    Filtered = on;
    actTeljeslista->setEnabled(on);
}

// The filter window can end with a new filter or with the request for the full list, and both need
// a new query. With another result the rows stay as they are.
void TLeltarmodul_osszesitoivekListaForm::SzuresExecute() {
    const int result = Szures->Run();
    if (result == mrOk || result == TLeltarmodul_LeltarivekListaSzuresForm::kFullListResult)
        RunQuery();
}

// Previews the stored summary, which is read by number and year; the editor's preview works on
// unsaved values instead.
void TLeltarmodul_osszesitoivekListaForm::NyomtatOsszesitoExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    TLeltarmodul_oiLeltarivOszlopValasztForm chooser(this);
    chooser.Prepare();
    if (modalRunner().runModal(chooser) == mrOk)
        TLeltarmodul_OINyomtatasForm().PreviewSummary(number, year, chooser.Options());
}

// Goes as NyomtatOsszesitoExecute does, but its chooser also gives the kind of difference to
// print.
void TLeltarmodul_osszesitoivekListaForm::NyomtatKulonbsegExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    TLeltarmodul_oiLeltarKulonbsegOszlopValasztForm chooser(this);
    chooser.Prepare();
    if (modalRunner().runModal(chooser) == mrOk)
        TLeltarmodul_OINyomtatasForm().PreviewDifferences(number, year, chooser.Kind(), chooser.Options());
}

void TLeltarmodul_osszesitoivekListaForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    // Must come before the display formats, which are built from the number of decimals it loads.
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    ShowInventoryListColumns(this, addFejlecek, Grid, kColumns);
    // With two decimals the format becomes "###,###0.00": the repeated zero gives one fixed place
    // for each decimal.
    for (const char* amount : {"keszletertek", "kulkeszletertek", "kulnettoertek"})
        addFejlecek->fieldByName(QString::fromLatin1(amount)).displayFormat =
            QStringLiteral("###,###0.") + QString(Session().UnitPriceDecimals, QLatin1Char('0'));
    RunQuery();
}

// CriteriaLines and Filtered are taken from the statement itself, so the printed criteria and the
// full list action match the rows shown. UpdateActions comes last because it looks at the rows
// loaded.
void TLeltarmodul_osszesitoivekListaForm::RunQuery() {
    const CountSheetListStatement st =
        CountSheetListQuery::BuildSummaries(Szures->SzuroAdatok, SortField, Descending, this);
    CriteriaLines = st.criteriaLines;
    SetFiltered(st.filtered);
    RunInventoryList(this, addFejlecek, st,
                     formText("msgCapOsszeitoIvek", QStringLiteral("Összesítő ívek - %s tétel listázva")));
    UpdateActions();
}

// Six actions need a row to work on. The filter and refresh actions are left out, so an empty
// result can still be changed.
void TLeltarmodul_osszesitoivekListaForm::UpdateActions() {
    EnableWithRows({actNyomtat, actNyomtat1, actNyomtatKulonbseg, actKeres, actModositas, actRontas},
                   addFejlecek->isActive() && !addFejlecek->isEmpty());
    actTeljeslista->setEnabled(Filtered);
}

// On false the two numbers are not to be used; the callers return at once.
bool TLeltarmodul_osszesitoivekListaForm::CurrentSummary(int& number, int& year) const {
    return CurrentInventorySheet(addFejlecek, number, year);
}

// The order is part of the statement, as the list is read in pages; sorting just the rows already
// loaded would give a wrong order.
void TLeltarmodul_osszesitoivekListaForm::SortBy(const QString& field) {
    ToggleInventorySort(SortField, Descending, field);
    RunQuery();
}

// LoadSummary has to fill the editor before it is run. The list is read again only after mrOk,
// since closing it otherwise has stored nothing.
void TLeltarmodul_osszesitoivekListaForm::ModositasExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    TLeltarmodul_OsszesitoivForm editor(this);
    editor.LoadSummary(number, year);
    if (modalRunner().runModal(editor) == mrOk)
        RunQuery();
}

// The checks run from row to right to state, and the question comes last, so the user is not asked
// about something that would then be refused.
void TLeltarmodul_osszesitoivekListaForm::RontasExecute() {
    int number = 0, year = 0;
    if (!CurrentSummary(number, year))
        return;
    // Voiding a summary is a right of its own, as voiding a count sheet is.
    if (!StockHasRight(QStringLiteral("LELTAR_RONTAS"))) {
        ShowNoRightMessage();
        return;
    }
    // Reads the state from the listed row, as it was at the last query.
    if (addFejlecek->fieldValue(QStringLiteral("rontott")).toInt() != 0) {
        ShowWarning(MessageText::keyedText(
            QStringLiteral("msgMarRontottOsszeitoIv"),
            formText("msgMarRontottOsszeitoIv", QStringLiteral("A kijelölt összesítő ív már rontott!"))));
        return;
    }
    if (AskQuestion(Msg::MSG_RONTJA_AZ_IVET) != mrYes)
        return;
    // Sets just the flag in the header row; number and year are both needed, and the values are
    // bound as parameters.
    company().exec(
        QStringLiteral("UPDATE leltarosszesito_fejlec SET rontott = 1 WHERE sorszam = ? AND evszam = ?"),
        {number, year});
    // Logged only once the update has gone through without an exception; the hook may be unset.
    if (Session().LogEvent)
        Session().LogEvent(22103, 0, QString(), QString());
    RunQuery();
}

} // namespace cv
