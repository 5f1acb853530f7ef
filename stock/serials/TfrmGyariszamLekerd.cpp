// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/serials/TfrmGyariszamLekerd.h"

#include "stock/StockWindowHelpers.h"
#include "stock/serials/TfrmGyariszamSzures.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Builds the list window for the serial numbers in stock and runs its query. The constructor
// creates the dataset, grid, actions and filter dialog; InitList then resets the filter and loads
// the dialog's lookups, and each show of the window retitles the columns and queries again.
// Changes of order or filter end in RunQuery, which builds the SQL from FRendezes and the Criteria
// object owned by the dialog in Szures, then refreshes total, caption and actions. The column
// table's order is shared by the grid, the sort actions and the order combo.
const QString kLayoutKey = QStringLiteral("RaktáriGyáriSzámokLekérdezése");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The title is kept as a pointer to the message, not as text, so that text() is read again
// whenever titles are set.
struct Column {
    const char* field;
    int width;
    const MessageConstant* title;
};
// The position in this table is also the index into SortActions and RendezettsegCombo, so a new
// column goes in here once and the loops keep all three in step. It also needs an addField call in
// the constructor and a column of the same name in the query.
const Column kColumns[] = {{"kod", 7, &Msg::rvSorszam},
                           {"Arukod", 15, &Msg::rvTermekkod},
                           {"Megnevezes", 30, &Msg::rvMegnevezes},
                           {"Cikkszam", 15, &Msg::rvCikkszam},
                           {"raktar", 15, &Msg::rvRaktar},
                           {"gyariszam", 15, &Msg::rvGyariszam},
                           {"mennyiseg", 12, &Msg::rvMennyiseg},
                           {"mee", 4, &Msg::rvMee},
                           {"csop1", 12, &Msg::rsCsoport1},
                           {"csop2", 12, &Msg::rsCsoport2},
                           {"csop3", 12, &Msg::rsCsoport3}};

// Group columns take the company's own name for the group, with the message text as fallback: for
// "csop2" the last character gives the setting key "Aru 2.csoport". Other columns use their
// message directly.
QString columnTitle(const Column& c) {
    const QString f = QString::fromLatin1(c.field);
    if (!f.startsWith(QStringLiteral("csop")))
        return c.title->text();
    return ReadCompanyLanguageSetting(QStringLiteral("Aru %1.csoport").arg(f.right(1)), c.title->text());
}

} // namespace

TfrmGyariszamLekerd::TfrmGyariszamLekerd(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("frmGyariszamLekerd"));
    setWindowTitle(QStringLiteral("Raktáron lévő gyári számok lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    GyariszamQuery = new SqlDataSet(QStringLiteral("GyariszamQuery"), &company(), this);
    GyariszamQuery->setPaged(100, QStringLiteral("m.kod, m.raktar, m.gyariszam"));
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return GyariszamQuery->addField(QString::fromLatin1(name), type, size);
    };
    field("kod", FieldType::Integer);
    field("Arukod", FieldType::String, 14);
    field("Megnevezes", FieldType::String, 150);
    field("Cikkszam", FieldType::String, 14);
    field("raktar", FieldType::String, 30);
    field("gyariszam", FieldType::String, 20);
    field("mennyiseg", FieldType::Float);
    field("mee", FieldType::String, 5);
    for (const char* group : {"csop1", "csop2", "csop3"})
        field(group, FieldType::String, 20);
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(GyariszamQuery);

    QList<GridColumn> columns;
    // These titles are provisional; showEvent replaces them with those of columnTitle.
    for (const Column& c : kColumns)
        columns.append({QString::fromLatin1(c.field), c.width, c.title->text()});
    auto* layout = StockListFrame(this, wwDataSource1, QStringLiteral("wwDBGrid1"), columns, MainMenu,
                                  ToolBar1, wwDBGrid1);
    // The total quantity in the grid's footer, under its column.
    AddGridFooter(layout, wwDBGrid1, {{"mennyiseg", "MennyisegOsszesen", &MennyisegOsszesen}}, &Footer);

    CreateStockListActions(
        this, wwDataSource1, wwDBGrid1, [this] { RunQuery(); }, TeljesLista, ActKeres, ActFrissit,
        Ablakbezarasa);
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("Nyomtatás"), QStringLiteral("Ctrl+P"));
    for (const Column& c : kColumns) {
        const QString f = QString::fromLatin1(c.field);
        // The lambda copies f, because the loop variable is gone by the time the action is
        // triggered.
        SortActions << StockOrderAction(this, (QStringLiteral("actSort") + f).toLatin1().constData(),
                                        c.title->text(), [this, f] { SetOrderBy(f); });
    }
    ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"))
        ->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit, ActNyomt, Ablakbezarasa});
    ListMenu(MainMenu, "Sorrend1", QStringLiteral("Sorrend"))->addActions(SortActions);
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    // The signal activated comes from the user's choice alone, so refilling the combo in showEvent
    // or setting its index in SetOrderBy does not start another query.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < int(std::size(kColumns)))
            SetOrderBy(QString::fromLatin1(kColumns[i].field));
    });
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& f) { SetOrderBy(f); });
    // The filter flag and the description lines go in as lambdas, so they are read when the
    // printer calls them and not frozen at their values during construction.
    ConnectListPrint(
        ActNyomt, this, GyariszamQuery, [this] { return FSzurt; }, QStringLiteral("gyariszamokraktaron.ini"),
        kLayoutKey, {}, [this] { return FilterLines; }, {},
        QStringLiteral("GYARISZAMOKRAKTARON_LISTANYOMTATAS"));
    Szures = new TfrmGyariszamSzures(this);
}

TfrmGyariszamLekerd::~TfrmGyariszamLekerd() = default;

QString TfrmGyariszamLekerd::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Must run before the window is first shown, since the dialog's combos and check lists are empty
// until LoadLookups. No query runs here; showEvent does that.
void TfrmGyariszamLekerd::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    ResetFilter();
    Szures->LoadLookups();
}

// Changes the criteria and the flag but leaves the rows on screen as they are; the caller has to
// run the query. The dialog's controls catch up at its next show.
void TfrmGyariszamLekerd::ResetFilter() {
    SerialsInStockQuery::Reset(Szures->Criteria);
    SetFiltered(false);
}

// The full list action is enabled just while a filter is on, as without one the list is already
// full.
void TfrmGyariszamLekerd::SetFiltered(bool on) {
    FSzurt = on;
    TeljesLista->setEnabled(on);
}

void TfrmGyariszamLekerd::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footers take the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    TranslateComponent(this);
    // Builds the format from the session's decimals: with 2 it becomes "###,###0.00".
    GyariszamQuery->fieldByName(QStringLiteral("mennyiseg")).displayFormat =
        QStringLiteral("###,###0.") + QString(Session().QuantityDecimals, QLatin1Char('0'));
    RendezettsegCombo->clear();
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        const QString f = QString::fromLatin1(kColumns[i].field);
        const QString title = columnTitle(kColumns[i]);
        SetListColumnTitle(GyariszamQuery, wwDBGrid1, f, title);
        SortActions[int(i)]->setText(title);
        RendezettsegCombo->addItem(title);
    }
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    // Opens the columns without rows first; SetOrderBy then loads the real rows in the order from
    // the user's settings. So each show drops an order chosen earlier, and the cursor starts at
    // the first row, because the empty result leaves no row to remember.
    RunQuery(true);
    SetOrderBy(ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"),
                                  QStringLiteral("Megnevezes")));
}

// Matches without regard to case and stores the table's spelling, so "ARUKOD" becomes "Arukod" and
// the exact comparison below still works. An unknown name leaves the order as it was, but the
// query runs all the same.
void TfrmGyariszamLekerd::SetOrderBy(const QString& field) {
    for (size_t i = 0; i < std::size(kColumns); ++i)
        if (field.compare(QLatin1String(kColumns[i].field), Qt::CaseInsensitive) == 0) {
            FRendezes = QString::fromLatin1(kColumns[i].field);
            RendezettsegCombo->setCurrentIndex(int(i));
        }
    for (size_t i = 0; i < std::size(kColumns); ++i)
        SortActions[int(i)]->setChecked(FRendezes == QLatin1String(kColumns[i].field));
    RunQuery();
}

void TfrmGyariszamLekerd::RunQuery(bool empty) {
    WaitCursor wait;
    // Remembers the current kod so the cursor can return to it after reopening. The paging key
    // also takes warehouse and serial number, so the row found may be another one with the same
    // kod.
    QVariant kept;
    if (GyariszamQuery->isActive() && !GyariszamQuery->isEmpty())
        kept = GyariszamQuery->fieldValue(QStringLiteral("kod"));
    GyariszamQuery->disableControls();
    GyariszamQuery->close();
    // Emptied before Sql receives it, so lines of the previous filter cannot linger in the
    // printout.
    FilterLines.clear();
    QVariantMap params;
    GyariszamQuery->setSql(
        SerialsInStockQuery::Sql(Szures->Criteria, FRendezes, empty, params, &FilterLines));
    SetListParams(GyariszamQuery, params);
    GyariszamQuery->open();
    GyariszamQuery->enableControls();
    // The dataset is paged by 100, so the total comes from its own aggregate over the same
    // criteria and not from the loaded rows.
    Osszesen = empty ? 0 : SerialsInStockQuery::TotalQuantity(company(), Szures->Criteria);
    MennyisegOsszesen->setText(FormatAmount(Session().QuantityDecimals, Osszesen));
    Footer->refresh();
    if (!kept.isValid() || !GyariszamQuery->locate(QStringLiteral("kod"), {kept}))
        GyariszamQuery->first();
    const int count = GyariszamQuery->recordCount();
    setWindowTitle(
        ListCaption(formText("msgCapGyariSzamLekerdTetelListazva",
                             QStringLiteral("Raktáron lévő gyári számok lekérdezése - %d tétel listázva %s")),
                    count, FSzurt));
    wwDBGrid1->setFocus();
    updateActions();
}

// Depends on the open dataset, so it has to follow each reopening. Printing needs rows and also
// the same right that ConnectListPrint was given.
void TfrmGyariszamLekerd::updateActions() {
    const bool rows = GyariszamQuery->isActive() && !GyariszamQuery->isEmpty();
    ActKeres->setEnabled(rows);
    EnableWithRows({ActNyomt}, rows && StockHasRight(QStringLiteral("GYARISZAMOKRAKTARON_LISTANYOMTATAS")));
}

// On OK the dialog has already stored its controls in Criteria, so the query can run at once. Its
// full list button stores nothing and is handled like the action here; other results leave list
// and filter untouched.
void TfrmGyariszamLekerd::ActSzuresExecute() {
    const int result = Szures->Run();
    if (result == mrOk) {
        SetFiltered(true);
        RunQuery();
    } else if (result == TfrmGyariszamSzures::kFullListResult) {
        TeljesListaExecute();
    }
}

// Clears the criteria but keeps the sort order in FRendezes.
void TfrmGyariszamLekerd::TeljesListaExecute() {
    ResetFilter();
    RunQuery();
}

void TfrmGyariszamLekerd::closeEvent(QCloseEvent* event) {
    // Uses the layout key that showEvent passes to ApplyLayout; the two must stay the same.
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {GyariszamQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
