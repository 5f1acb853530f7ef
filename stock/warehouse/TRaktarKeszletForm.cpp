// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/warehouse/TRaktarKeszletForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/valuation/StockValuation.h"
#include "stock/warehouse/TDMKartonnyomt.h"

#include "products/list/TAruSzuresForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridFooter.h"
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
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lists stock per product and warehouse and shows, below it, the movement card of the current row.
// Criteria, the sort order and the toggles are the shared state; RunQuery turns them into the
// list, its totals and the caption, then has the card reloaded through layoutCard and
// OpenStockCard. The constructor only builds the widgets and connections: showEvent reads the
// settings and starts the first list, either complete or through the filter window. Scrolling the
// list reloads the card while its panel is on, and the card print takes its data from the window's
// public fields. closeEvent writes the toggles back for the next showing.
const QString kLayoutKey = QStringLiteral("Raktárkészlet");
const QString kCaller = QStringLiteral("Raktarkeszletform");
const QString kSettings = QStringLiteral("Beállítások\\");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// An entry's position is also its column number in the grid: UpdateOptionalColumns passes the
// index to setColumnHidden. The names have to match the fields the constructor adds to
// RaktarkeszletLekQuery.
const StockColumn kColumns[] = {{"SORSZAM", 7, "Sorszám"},
                                {"ARUKOD", 15, "Termékkód"},
                                {"MEGNEVEZES", 32, "Megnevezés"},
                                {"RAKTARSZOVEG", 16, "Raktár"},
                                {"MENNYISEG", 12, "Mennyiség"},
                                {"MEE", 5, "Mennyiségi egység"},
                                {"CIKKSZAM", 14, "Cikkszám"},
                                {"ANNOMENNYISEG", 16, "Időszakvégi mennyiség"},
                                {"UBESZERZESIAR", 10, "Utolsó beszerzési ár"},
                                {"SULY", 10, "Súly"},
                                {"OSSZSULY", 10, "Összsúly"},
                                {"VTSZ", 10, "VTSZ/SZJ"}};
// The fields of KartonLekQuery that the card grid shows; the three hidden decimal fields are left
// out.
const StockColumn kCardColumns[] = {{"datum", 11, "Dátum"},
                                    {"sorszam", 7, "Sorszám"},
                                    {"bizonylatszam", 16, "Bizonylat száma"},
                                    {"beszerzesiar", 14, "Beszerzési ár"},
                                    {"mozgaskod", 11, "Mozgásnem"},
                                    {"Szoveg", 23, "Szöveg"},
                                    {"csokkenes", 9, "Csökkenés"},
                                    {"novekedes", 9, "Növekedés"},
                                    {"KESZLET", 6, "Készlet"}};

// The colour is stored as a decimal number in text form. A text that is not a number converts to
// 0.
QColor registryColor(const char* name, const char* fallback) {
    return WindowsColor(
        ReadRegistryString(kSettings, QString::fromUtf8(name), QString::fromLatin1(fallback)).toLongLong());
}

// A setting that was never written counts as on, because "1" is the default; any stored text other
// than exactly "1" is off.
bool registryFlag(const char* name) {
    return ReadRegistryString(kSettings, QString::fromUtf8(name), QStringLiteral("1")) == QLatin1String("1");
}

} // namespace

// Runs no query. The actions, grids and footers created here are used by RunQuery and showEvent
// without null checks, so they all have to exist before the window is first shown.
TRaktarKeszletForm::TRaktarKeszletForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("RaktarKeszletForm"));
    setWindowTitle(QStringLiteral("Raktárak szerinti lekérdezés"));
    DeclareTextKind(this, TextKind::Caption);
    products::ResetProductCriteria(Criteria);

    RaktarkeszletLekQuery = new SqlDataSet(QStringLiteral("RaktarkeszletLekQuery"), &company(), this);
    RaktarkeszletLekQuery->setKeepAllColumns(true);
    // The same product can stand in several warehouses, so the paging key needs the warehouse
    // beside the product number to tell the rows apart.
    RaktarkeszletLekQuery->setPaged(100, QStringLiteral("u.sorszam, u.rakkod"));
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return RaktarkeszletLekQuery->addField(QString::fromLatin1(name), type, size);
    };
    field("SORSZAM", FieldType::Integer);
    field("ARUKOD", FieldType::String, 14);
    field("MEGNEVEZES", FieldType::String, 140);
    field("RAKTARSZOVEG", FieldType::String, 30);
    field("MEE", FieldType::String, 5);
    field("CIKKSZAM", FieldType::String, 14);
    field("VTSZ", FieldType::String, 15);
    for (const char* amount : {"MENNYISEG", "ANNOMENNYISEG", "UBESZERZESIAR", "SULY", "OSSZSULY"})
        field(amount, FieldType::Float);
    // Fetched but not shown: OpenStockCard needs RAKKOD, the card print MINMENNYISEG and the row
    // colours AUTOGYART. The minimum stock is the one float among them, as it is a quantity.
    for (const char* hidden : {"RAKKOD", "MINMENNYISEG", "ACSOP1", "ACSOP2", "ACSOP3", "AUTOGYART"})
        field(hidden, qstrcmp(hidden, "MINMENNYISEG") == 0 ? FieldType::Float : FieldType::Integer).visible =
            false;
    field("HELY", FieldType::String, 50).visible = false;
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(RaktarkeszletLekQuery);

    // Held in memory and filled row by row in OpenStockCard. The mozgaskod field is a string
    // because it takes the movement's word, not its code.
    KartonLekQuery = new MemDataSet(QStringLiteral("KartonLekQuery"), this);
    KartonLekQuery->addField(QStringLiteral("datum"), FieldType::Date);
    KartonLekQuery->addField(QStringLiteral("sorszam"), FieldType::Integer);
    KartonLekQuery->addField(QStringLiteral("bizonylatszam"), FieldType::String, 20);
    KartonLekQuery->addField(QStringLiteral("beszerzesiar"), FieldType::Float);
    KartonLekQuery->addField(QStringLiteral("mozgaskod"), FieldType::String, 20);
    KartonLekQuery->addField(QStringLiteral("Szoveg"), FieldType::String, 50);
    for (const char* amount : {"csokkenes", "novekedes", "KESZLET"})
        KartonLekQuery->addField(QString::fromLatin1(amount), FieldType::Float);
    // Each row's stored decimals for quantity, net amount and unit price.
    for (const char* hidden : {"kmennyiseg", "knetto", "kegysegar"})
        KartonLekQuery->addField(QString::fromLatin1(hidden), FieldType::Integer).visible = false;
    KartonDataSource = new DataSource(QStringLiteral("KartonDataSource"), this);
    KartonDataSource->setDataSet(KartonLekQuery);

    QVBoxLayout* layout = ListBars(this, MainMenu, ToolBar1);

    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    auto* listPanel = new QWidget(Splitter1);
    auto* listLayout = new QVBoxLayout(listPanel);
    listLayout->setContentsMargins(0, 0, 0, 0);
    wwDBGrid1 = ListGrid(listPanel, QStringLiteral("wwDBGrid1"), wwDataSource1, StockGridColumns(kColumns));
    wwDBGrid1->setMinimumHeight(50);
    // Rows with a nonzero AUTOGYART take the assembly colours, the others the product colours. The
    // colours are members read in showEvent, so the style picks up new settings without being set
    // again. A white product background is passed on as an unset colour.
    wwDBGrid1->gridModel()->setRowStyle([this](const DataSet& ds, int row) -> RowColors {
        const Field* f = ds.findField(QStringLiteral("AUTOGYART"));
        if (f && ds.valueAt(row, *f).toInt() != 0)
            return {m_assemblyBack, m_assemblyFont};
        return {m_productBack == Qt::white ? QColor() : m_productBack, m_productFont};
    });
    listLayout->addWidget(wwDBGrid1, 1);
    // The totals of both grids in their footers, each under its column.
    AddGridFooter(listLayout, wwDBGrid1,
                  {{"MENNYISEG", "MennyisegOsszesen", &MennyisegOsszesen},
                   {"OSSZSULY", "OsszSulyOsszesen", &OsszSulyOsszesen},
                   {"ANNOMENNYISEG", "AnnoMennyisegOsszesen", &AnnoMennyisegOsszesen}},
                  &Footer);

    KartonPanel = new QWidget(Splitter1);
    KartonPanel->setObjectName(QStringLiteral("KartonPanel"));
    auto* cardLayout = new QVBoxLayout(KartonPanel);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    KartonToolBar = new QToolBar(KartonPanel);
    KartonToolBar->setObjectName(QStringLiteral("KartonToolBar"));
    cardLayout->addWidget(KartonToolBar);
    NyitoKeszletLabel = new QLabel(KartonPanel);
    NyitoKeszletLabel->setObjectName(QStringLiteral("NyitoKeszletLabel"));
    KartonDBGrid = ListGrid(KartonPanel, QStringLiteral("KartonDBGrid"), KartonDataSource,
                            StockGridColumns(kCardColumns));
    KartonDBGrid->setMinimumHeight(50);
    cardLayout->addWidget(KartonDBGrid, 1);
    AddGridFooter(cardLayout, KartonDBGrid,
                  {{"novekedes", "NovekedesOsszesen", &NovekedesOsszesen},
                   {"csokkenes", "CsokkenesOsszesen", &CsokkenesOsszesen}},
                  &KartonFooter);
    layout->addWidget(Splitter1, 1);

    // Has to run before the menu and toolbar are filled, since they take the four actions passed
    // in here.
    CreateStockListActions(
        this, wwDataSource1, wwDBGrid1, [this] { RunQuery(); }, TeljesLista, ActKeres, ActFrissit,
        Ablakbezarasa);
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    ActKartonNYomt = StockAction(this, "ActKartonNYomt", QStringLiteral("Raktári karton nyomtatása"),
                                 QStringLiteral("Ctrl+K"));
    ActKarton = StockAction(this, "ActKarton", QStringLiteral("&Raktári nyilvántartó karton"));
    ActKarton->setCheckable(true);
    ActIdoszakiMennyiseg = StockAction(this, "ActIdoszakiMennyiseg", QStringLiteral("Időszakvégi mennyiség"));
    ActIdoszakiMennyiseg->setCheckable(true);
    Ubeszerz = StockAction(this, "Ubeszerz", QStringLiteral("Utolsó beszerzési ár"));
    Ubeszerz->setCheckable(true);
    // Orders are numbered from 1 and the list from 0: the action at index 0 calls SetOrder(1).
    // RunQuery and the combo box use the same shift. The index is captured by value, as the action
    // fires long after the loop.
    for (size_t i = 0; i < WarehouseStockQuery::Orders().size(); ++i) {
        const WarehouseStockQuery::Order& o = WarehouseStockQuery::Orders()[i];
        OrderActions << StockOrderAction(this, o.action, o.caption->text(),
                                         [this, i] { SetOrder(int(i) + 1); });
    }
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit, ActNyomt, ActKartonNYomt});
    list->addSeparator();
    list->addActions({ActKarton, ActIdoszakiMennyiseg, Ubeszerz});
    list->addSeparator();
    list->addAction(Ablakbezarasa);
    ListMenu(MainMenu, "Sorrend1", QStringLiteral("S&orrend"))->addActions(OrderActions);
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ToolBar1->addWidget(RendezettsegCombo);
    KartonToolBar->addAction(ActKartonNYomt);
    KartonToolBar->addWidget(NyitoKeszletLabel);

    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(ActKartonNYomt, &QAction::triggered, this, [this] { ActKartonNYomtExecute(); });
    // Connected to toggled, which setChecked emits too; showEvent therefore blocks the signal
    // while it restores the setting. The two toggles below use triggered and react to the user
    // alone.
    connect(ActKarton, &QAction::toggled, this, [this] { layoutCard(); });
    // The period-end quantity is part of the SQL only while this is checked, so the list has to be
    // read again before the column is shown. The purchase price toggle just shows or hides its
    // column.
    connect(ActIdoszakiMennyiseg, &QAction::triggered, this, [this] {
        RunQuery();
        UpdateOptionalColumns();
    });
    connect(Ubeszerz, &QAction::triggered, this, [this] { UpdateOptionalColumns(); });
    // The activated signal comes from the user's choice only, so the setCurrentIndex call in
    // RunQuery does not start another query.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) { SetOrder(i + 1); });
    // Titles of fields without an order of their own give 0 and are ignored, and a click on the
    // current order does not read the list again.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& f) {
        const int o = WarehouseStockQuery::OrderOfField(f);
        if (o != 0 && o != FRendezes)
            SetOrder(o);
    });
    // Keeps the card on the list's current row. With the panel hidden nothing is read, which
    // spares the card queries on every step through the list.
    connect(RaktarkeszletLekQuery, &DataSet::afterScroll, this, [this] {
        if (ActKarton->isChecked())
            OpenStockCard();
    });
    // The filter state and the filter lines are handed over as functions, so a print sees their
    // values at that moment and not those from construction.
    ConnectListPrint(
        ActNyomt, this, RaktarkeszletLekQuery, [this] { return FSzurt; },
        QStringLiteral("raktarkeszletlista.ini"), QStringLiteral("Raktárkészlet-lista"), {},
        [this] { return FilterLines; },
        [this] {
            return formText("msgRaktarkeszletNyomt", QStringLiteral("Raktárkészlet-lista nyomtatása"));
        },
        QStringLiteral("RAKTARKESZLET_NYOMTATAS"));
}

TRaktarKeszletForm::~TRaktarKeszletForm() = default;

QString TRaktarKeszletForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Puts the window back to an unfiltered start and forgets the remembered product. It does not read
// the list; the next RunQuery does.
void TRaktarKeszletForm::InitList() {
    products::ResetProductCriteria(Criteria);
    FSzurt = false;
    m_remembered = 0;
}

// The order counts: texts and decimals first, then formats and titles, then the stored toggles and
// layout, and the first query last, because RunQuery reads the toggles and FRendezes.
void TRaktarKeszletForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footers take the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    KartonFooter->setColors(GridFooterColors::Read());
    TranslateComponent(this);
    // The formats below are built from the session's decimals, so the precisions are loaded first.
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    const SessionState& s = Session();
    // Builds the display format from the number of decimals: 3 gives "###,###0.000", and the price
    // fields have a space and the base currency's name added.
    const auto format = [](DataSet* ds, const char* name, int decimals, const QString& suffix = {}) {
        ds->fieldByName(QString::fromLatin1(name)).displayFormat =
            QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0')) + suffix;
    };
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    format(RaktarkeszletLekQuery, "MENNYISEG", s.QuantityDecimals);
    format(RaktarkeszletLekQuery, "ANNOMENNYISEG", s.QuantityDecimals);
    format(RaktarkeszletLekQuery, "SULY", s.WeightDecimals);
    format(RaktarkeszletLekQuery, "OSSZSULY", s.WeightDecimals);
    format(RaktarkeszletLekQuery, "UBESZERZESIAR", s.UnitPriceDecimals, currency);
    for (const char* amount : {"csokkenes", "novekedes", "KESZLET"})
        format(KartonLekQuery, amount, s.QuantityDecimals);
    format(KartonLekQuery, "beszerzesiar", s.UnitPriceDecimals, currency);

    // The grids title their columns by the fields' labels.
    TitleStockColumns(this, RaktarkeszletLekQuery, wwDBGrid1, kColumns,
                      {&Msg::rvSorszam, &Msg::rvTermekkod, &Msg::rvMegnevezes, &Msg::rvRaktar,
                       &Msg::rvMennyiseg, &Msg::rvMee, &Msg::rvCikkszam});
    // The company may have its own heading for this column. It is set after TitleStockColumns,
    // which has just titled the whole grid.
    SetListColumnTitle(RaktarkeszletLekQuery, wwDBGrid1, QStringLiteral("VTSZ"),
                       ReadCompanySetting(QStringLiteral("VTSZ fejlec"), QStringLiteral("VTSZ/SZJ")));
    TitleStockColumns(this, KartonLekQuery, KartonDBGrid, kCardColumns, {}, QStringLiteral("Karton"));
    for (size_t i = 0; i < WarehouseStockQuery::Orders().size(); ++i)
        OrderActions[int(i)]->setText(WarehouseStockQuery::Orders()[i].caption->text());
    // Filled again at each showing so the captions follow the language; without clearing, the
    // entries would pile up.
    RendezettsegCombo->clear();
    for (const WarehouseStockQuery::Order& o : WarehouseStockQuery::Orders())
        RendezettsegCombo->addItem(o.caption->text());

    m_productBack = registryColor("ÁruTermékColor", "16777215");
    m_productFont = registryColor("ÁruTermékFontColor", "0");
    m_assemblyBack = registryColor("ÁruGyártásColor", "13738127");
    m_assemblyFont = registryColor("ÁruGyártásFontColor", "0");
    Ubeszerz->setChecked(registryFlag("Rkujbeszerz"));
    // With the signal live, setChecked would load the card before the list has been read. Nothing
    // is lost by blocking it, as RunQuery ends with layoutCard, which applies the restored state.
    ActKarton->blockSignals(true);
    ActKarton->setChecked(registryFlag("RaktárkészletKarton"));
    ActKarton->blockSignals(false);
    ActIdoszakiMennyiseg->setChecked(registryFlag("RaktárkészletIdőszakimennyiseg"));
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);

    const QString offered =
        ReadRegistryString(kSettings, QStringLiteral("Áru oszlop felajánlás"), QStringLiteral("Arukod"));
    // The offered column decides the first sort order: "Megnevezes" gives 2, "Cikkszam" 4 and
    // anything else 3. It is assigned directly because SetOrder would already run a query.
    FRendezes = offered == QLatin1String("Megnevezes") ? 2 : offered == QLatin1String("Cikkszam") ? 4 : 3;
    // Stays false until a list has been requested. ActSzuresExecute sets it on OK or on the
    // full-list button, so false after the branches below means the filter was cancelled.
    FStarted = false;
    if (ReadRegistryString(kSettings, QStringLiteral("Árutörzs indul"), QStringLiteral("Teljes lista")) ==
        QLatin1String("Teljes lista")) {
        TeljesListaExecute();
        FStarted = true;
    } else {
        ActSzuresExecute();
    }
    if (!FStarted) {
        // The filter was cancelled before the first list: the window closes.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    // The setting is written in mixed case and the fields in capitals: "Megnevezes" selects
    // MEGNEVEZES.
    wwDBGrid1->setSelectedField(offered.toUpper() == QLatin1String("ARUKOD") ? QStringLiteral("ARUKOD")
                                                                             : offered.toUpper());
    UpdateOptionalColumns();
}

// Shows or hides the two optional columns by their toggles and touches no other column. It changes
// the display only, so the period-end column has figures just when RunQuery ran with its toggle
// on.
void TRaktarKeszletForm::UpdateOptionalColumns() {
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const QLatin1String name(kColumns[i].field);
        if (name == QLatin1String("UBESZERZESIAR"))
            wwDBGrid1->setColumnHidden(i, !Ubeszerz->isChecked());
        else if (name == QLatin1String("ANNOMENNYISEG"))
            wwDBGrid1->setColumnHidden(i, !ActIdoszakiMennyiseg->isChecked());
    }
    // The period-end total shows with its column.
    Footer->refresh();
}

// Takes a number from 1 to the count of orders; anything else is ignored and the current order
// stays. The sorting is done in the SQL, hence the new query.
void TRaktarKeszletForm::SetOrder(int order) {
    if (order < 1 || order > int(WarehouseStockQuery::Orders().size()))
        return;
    FRendezes = order;
    RunQuery();
}

// A field without an order leaves the list as it is. Unlike a title click, this reads the list
// again even when the order is already the current one.
void TRaktarKeszletForm::SetOrderByField(const QString& field) {
    const int o = WarehouseStockQuery::OrderOfField(field);
    if (o != 0)
        SetOrder(o);
}

// Every change of filter, order or period-end toggle ends here. The steps depend on each other:
// the current product is noted before the list closes, the row is found again before the card is
// loaded, and the actions are updated last because they look at both.
void TRaktarKeszletForm::RunQuery() {
    WaitCursor wait;
    // An empty list does not overwrite the remembered product. After a filter without hits, the
    // full list still returns to the product that was current before.
    if (RaktarkeszletLekQuery->isActive() && !RaktarkeszletLekQuery->isEmpty())
        m_remembered = RaktarkeszletLekQuery->fieldValue(QStringLiteral("SORSZAM")).toInt();
    RaktarkeszletLekQuery->disableControls();
    RaktarkeszletLekQuery->close();
    KartonLekQuery->close();
    // The statement builder fills these lines again with the description of the criteria; the list
    // print reads them later.
    FilterLines.clear();
    QVariantMap params;
    const bool periodEnd = ActIdoszakiMennyiseg->isChecked();
    RaktarkeszletLekQuery->sql =
        WarehouseStockQuery::Sql(Criteria, FRendezes, periodEnd, params, &FilterLines);
    SetListParams(RaktarkeszletLekQuery, params);
    RaktarkeszletLekQuery->open();
    RaktarkeszletLekQuery->enableControls();
    // Read by a separate query over the same criteria and not summed from the list, which is
    // loaded in pages.
    Totals = WarehouseStockQuery::ReadTotals(company(), Criteria, periodEnd);
    const SessionState& s = Session();
    MennyisegOsszesen->setText(FormatAmount(s.QuantityDecimals, Totals.quantity));
    OsszSulyOsszesen->setText(FormatAmount(s.WeightDecimals, Totals.weight));
    AnnoMennyisegOsszesen->setText(FormatAmount(s.QuantityDecimals, Totals.periodEnd));
    Footer->refresh();
    setWindowTitle(
        ListCaption(formText("msgCapRaktarkeszlet", QStringLiteral("Raktárkészlet - %d tétel listázva %s")),
                    Totals.count, FSzurt));
    for (int i = 0; i < OrderActions.size(); ++i)
        OrderActions[i]->setChecked(i + 1 == FRendezes);
    RendezettsegCombo->setCurrentIndex(FRendezes - 1);
    // Looks for the product number alone, so a product held in several warehouses may come back on
    // another warehouse's row. If nothing is remembered or the product is no longer listed, the
    // list starts at its first row.
    if (m_remembered == 0 || !RaktarkeszletLekQuery->locate(QStringLiteral("SORSZAM"), {m_remembered}))
        RaktarkeszletLekQuery->first();
    layoutCard();
    updateActions();
}

// Loads the card only when its panel shows. With the panel off, Karton keeps whatever was loaded
// last.
void TRaktarKeszletForm::layoutCard() {
    KartonPanel->setVisible(ActKarton->isChecked());
    if (ActKarton->isChecked())
        OpenStockCard();
}

// Fills both the public card fields, which the print reads, and the grid's memory table. It can be
// called at any time: with a closed or empty list the card becomes empty and the opening stock 0.
void TRaktarKeszletForm::OpenStockCard() {
    KartonLekQuery->disableControls();
    // RunQuery closes the table, while scrolling leaves it open; either way it is emptied before
    // the new rows go in.
    if (!KartonLekQuery->isActive())
        KartonLekQuery->open();
    KartonLekQuery->emptyTable();
    Karton.clear();
    NyitoKeszlet = 0;
    const bool rows = RaktarkeszletLekQuery->isActive() && !RaktarkeszletLekQuery->isEmpty();
    QString unit;
    if (rows) {
        const int product = RaktarkeszletLekQuery->fieldValue(QStringLiteral("SORSZAM")).toInt();
        const int warehouse = RaktarkeszletLekQuery->fieldValue(QStringLiteral("RAKKOD")).toInt();
        unit = RaktarkeszletLekQuery->fieldValue(QStringLiteral("MEE")).toString();
        // True when the company calculates no stock value. The missing setting counts as such,
        // since its default is "Nem számol".
        const bool unitPrice = ValuationMethodFromSetting(ReadCompanySetting(
                                   QStringLiteral("Keszletertek szamitasa"), QStringLiteral("Nem számol"))) ==
                               ValuationMethod::None;
        // Read first because Card takes it as the starting stock of its running balance. Both
        // calls use the same start date, so the opening figure and the first movement meet without
        // a gap.
        NyitoKeszlet = WarehouseStockQuery::OpeningBalance(company(), product, warehouse, Criteria.DatumTol);
        Karton = WarehouseStockQuery::Card(company(), product, warehouse, Criteria.DatumTol, Criteria.DatumIg,
                                           NyitoKeszlet, unitPrice);
    }
    // Sums for the card's footer, restarted for each card: rows of +5, -3 and +2 give 7 as
    // increase and 3 as decrease. The opening stock is in neither.
    KartonNovekedes = KartonCsokkenes = 0;
    for (const WarehouseStockQuery::CardRow& r : Karton) {
        KartonLekQuery->append();
        KartonLekQuery->fieldByName(QStringLiteral("datum")).setValue(r.date);
        KartonLekQuery->fieldByName(QStringLiteral("sorszam")).setValue(r.serial);
        KartonLekQuery->fieldByName(QStringLiteral("bizonylatszam")).setValue(r.document);
        KartonLekQuery->fieldByName(QStringLiteral("beszerzesiar")).setValue(r.price);
        KartonLekQuery->fieldByName(QStringLiteral("mozgaskod"))
            .setValue(WarehouseStockQuery::MovementWord(r.code));
        KartonLekQuery->fieldByName(QStringLiteral("Szoveg")).setValue(r.text);
        KartonLekQuery->fieldByName(QStringLiteral("csokkenes")).setValue(r.decrease);
        KartonLekQuery->fieldByName(QStringLiteral("novekedes")).setValue(r.increase);
        KartonLekQuery->fieldByName(QStringLiteral("KESZLET")).setValue(r.balance);
        KartonLekQuery->fieldByName(QStringLiteral("kmennyiseg")).setValue(r.quantityDecimals);
        KartonLekQuery->fieldByName(QStringLiteral("knetto")).setValue(r.netDecimals);
        KartonLekQuery->fieldByName(QStringLiteral("kegysegar")).setValue(r.unitPriceDecimals);
        KartonLekQuery->post();
        KartonNovekedes += r.increase;
        KartonCsokkenes += r.decrease;
    }
    // Appending leaves the cursor on the last row; the card should open at its first movement. The
    // controls are switched on again only after this, so the grid is not redrawn for each row.
    KartonLekQuery->first();
    KartonLekQuery->enableControls();
    const int d = Session().QuantityDecimals;
    NovekedesOsszesen->setText(FormatAmount(d, KartonNovekedes));
    CsokkenesOsszesen->setText(FormatAmount(d, KartonCsokkenes));
    KartonFooter->refresh();
    NyitoKeszletLabel->setText(formText("msgIdoszakiNyitokeszlet", QStringLiteral("Időszaki nyitókészlet:")) +
                               QLatin1Char(' ') + FormatAmount(d, NyitoKeszlet) + QLatin1Char(' ') + unit);
    ActKartonNYomt->setEnabled(!Karton.isEmpty());
}

// The full list is offered only while a filter is on. Printing the list needs rows and the user's
// right; printing the card needs movements in the card loaded last.
void TRaktarKeszletForm::updateActions() {
    const bool rows = RaktarkeszletLekQuery->isActive() && !RaktarkeszletLekQuery->isEmpty();
    TeljesLista->setEnabled(FSzurt);
    ActKeres->setEnabled(rows);
    EnableWithRows({ActNyomt}, rows && StockHasRight(QStringLiteral("RAKTARKESZLET_NYOMTATAS")));
    ActKartonNYomt->setEnabled(!Karton.isEmpty());
}

// The filter window is shared with other lists, so its caller and criteria are put aside, replaced
// by this window's for the run, and restored at the end. Cancelling changes neither Criteria nor
// the list.
void TRaktarKeszletForm::ActSzuresExecute() {
    products::TAruSzuresForm& filter = products::ProductFilter();
    const QString caller = filter.CallerId;
    const products::TAruSzuroAdatok kept = filter.SzuroAdatok;
    filter.CallerId = kCaller;
    filter.HelpPage = QStringLiteral("lapok_raktarkeszletlekerdezese.htm");
    filter.SzuroAdatok = Criteria;
    // The warehouse and group lists are read once; later the window's ticks stay on them.
    filter.Configure(false, true, true, true, Criteria.Raktarak.isEmpty());
    // Stored after Configure, so that the copy kept for this window includes the warehouse and
    // group lists Configure has just read.
    filter.Saved[kCaller] = filter.SzuroAdatok;
    const int result = filter.Run();
    if (result == mrOk) {
        // Taken over before the filter gets its former criteria back below, otherwise the user's
        // choice would be lost.
        Criteria = filter.SzuroAdatok;
        FSzurt = true;
        FStarted = true;
        RunQuery();
    } else if (result == products::TAruSzuresForm::mrTeljesLista) {
        FStarted = true;
        TeljesListaExecute();
    }
    // Reached after every outcome of the run, so the next user of the filter finds its own state
    // again.
    filter.CallerId = caller;
    filter.SzuroAdatok = kept;
}

void TRaktarKeszletForm::TeljesListaExecute() {
    // The warehouses and groups keep their lists, nothing ticked.
    products::ResetProductCriteria(Criteria);
    // Set before the query, because RunQuery uses it for the caption and for enabling the
    // full-list action.
    FSzurt = false;
    RunQuery();
}

// Created at the first print and kept for later ones. The window is its parent, so Qt deletes it
// together with the window.
TDMKartonnyomt& TRaktarKeszletForm::CardPrint() {
    if (!m_print)
        m_print = new TDMKartonnyomt(this);
    return *m_print;
}

void TRaktarKeszletForm::ActKartonNYomtExecute() {
    // The card may be hidden and its rows left from another list row, so it is loaded again for
    // the current one. PrintCard then reads Karton and NyitoKeszlet from this window, and a card
    // without movements is not printed.
    OpenStockCard();
    if (Karton.isEmpty())
        return;
    CardPrint().PrintCard(*this);
}

// Writes the three toggles under the names that showEvent reads through registryFlag, as "1" or
// "0", then lets CloseListWindow deal with the layout and the two datasets. It also runs when the
// window closes itself after a cancelled filter.
void TRaktarKeszletForm::closeEvent(QCloseEvent* event) {
    WriteRegistryString(kSettings, QStringLiteral("Rkujbeszerz"),
                        Ubeszerz->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteRegistryString(kSettings, QStringLiteral("RaktárkészletKarton"),
                        ActKarton->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    WriteRegistryString(kSettings, QStringLiteral("RaktárkészletIdőszakimennyiseg"),
                        ActIdoszakiMennyiseg->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    FStarted = false;
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {RaktarkeszletLekQuery, KartonLekQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
