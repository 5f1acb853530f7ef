// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/list/TBizonylatLekerdForm.h"

#include "products/labels/TAruEtikettForm.h"

#include "printing/labels/TDymoAruEtikettForm.h"
#include "stock/StockWindowHelpers.h"
#include "stock/list/TBizonylatKivetitForm.h"
#include "stock/list/TBizonylatszuresform.h"
#include "stock/report/TDMBizonylatNyomt.h"
#include "stock/voiding/TBizonylatRont.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/ListFilters.h"
#include "common/ListPrintRequest.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/VoidedRowColors.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Lists the stock documents that meet a filter and starts viewing, voiding, printing and label
// making from them. Changes of filter or order end in RunQuery, which reopens the list from
// Szures->Criteria and FRendezes, reads the totals by the same criteria, returns to the remembered
// document and sets the actions. InitList has to come before the first showing, because it loads
// the names and amount formats the rows use. The view window shares BizQuery and its cursor, so
// stepping there moves this list too.
const QString kLayoutKey = QStringLiteral("Bizonylatlekérdezés");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The order captions and their columns, in the order of the combo.
struct Order {
    // Held as a pointer, so the text is asked for at the moment of use and follows the current
    // language.
    const MessageConstant* caption;
    const char* column;
};
// The position in this table is also the position in the combo and in the action lists of the
// constructor and SetOrderBy. A new order has to be added at the same place in all of them, and
// the two limits of 7 raised with it.
const Order kOrders[] = {{&Msg::rvSorszam, "Sorszam"},    {&Msg::rvForras, "ForrasSzoveg"},
                         {&Msg::rvCel, "CelSzoveg"},      {&Msg::rvDatum, "Datum"},
                         {&Msg::rvNetto, "Netto"},        {&Msg::rvBrutto, "Brutto"},
                         {&Msg::rvMozgaskod, "Mozgasnem"}};

} // namespace

// Sets up fields, menus and connections but opens no query; the first rows come when the window is
// shown and InitForm sets the order.
TBizonylatLekerdForm::TBizonylatLekerdForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("BizonylatLekerdForm"));
    setWindowTitle(QStringLiteral("Bizonylatok lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    BizQuery = new SqlDataSet(QStringLiteral("BizQuery"), &company(), this);
    BizQuery->setKeepAllColumns(true);
    // Rows arrive in pages of 100, so sums and counts over the loaded rows would fall short;
    // ReadTotals supplies them for the whole list.
    BizQuery->setPaged(100, QStringLiteral("B.SORSZAM"));
    BizQuery->addField(QStringLiteral("Sorszam"), FieldType::Integer).displayLabel =
        QStringLiteral("Sorszám");
    BizQuery->addField(QStringLiteral("ForrasSzoveg"), FieldType::String, 45).displayLabel =
        QStringLiteral("Forrás");
    BizQuery->addField(QStringLiteral("CelSzoveg"), FieldType::String, 45).displayLabel =
        QStringLiteral("Cél");
    BizQuery->addField(QStringLiteral("Datum"), FieldType::Date).displayLabel = QStringLiteral("Dátum");
    BizQuery->addField(QStringLiteral("Netto"), FieldType::Float).displayLabel = QStringLiteral("Nettó");
    BizQuery->addField(QStringLiteral("Brutto"), FieldType::Float).displayLabel = QStringLiteral("Bruttó");
    // These hidden columns are not shown as they are, but the calculated texts, the row colours,
    // the actions and the view window read them.
    BizQuery->addField(QStringLiteral("Mozgasnem"), FieldType::String, 1).visible = false;
    BizQuery->addField(QStringLiteral("Rontott"), FieldType::Integer).visible = false;
    BizQuery->addField(QStringLiteral("Reszlegszam"), FieldType::Integer).visible = false;
    BizQuery->addField(QStringLiteral("Munkaszam"), FieldType::Integer).visible = false;
    BizQuery->addField(QStringLiteral("Megjegyzes"), FieldType::String, 1000).displayLabel =
        QStringLiteral("Megjegyzés");
    BizQuery->addCalcField(QStringLiteral("CalcMozgas"), FieldType::String, 10).displayLabel =
        QStringLiteral("Mozgásnem");
    BizQuery->addCalcField(QStringLiteral("RontottSzoveg"), FieldType::String, 10).displayLabel =
        QStringLiteral("Rontott?");
    BizQuery->addCalcField(QStringLiteral("ReszlegszamSzoveg"), FieldType::String, 40).displayLabel =
        QStringLiteral("Részlegszám");
    BizQuery->addCalcField(QStringLiteral("MunkaszamSzoveg"), FieldType::String, 40).displayLabel =
        QStringLiteral("Munkaszám");
    // Turns the stored codes into display texts. A kind other than B and K reads as a transfer.
    // The department and job names must be loaded before the query opens, or these columns would
    // lack them.
    BizQuery->onCalcFields = [this](DataSet& ds) {
        const QString kind = ds.fieldByName(QStringLiteral("Mozgasnem")).asString();
        ds.fieldByName(QStringLiteral("CalcMozgas"))
            .setValue(kind == QLatin1String("B")   ? formText("msgBevet", QStringLiteral("bevét"))
                      : kind == QLatin1String("K") ? formText("msgKivet", QStringLiteral("kivét"))
                                                   : formText("msgAtadas", QStringLiteral("átadás")));
        ds.fieldByName(QStringLiteral("RontottSzoveg"))
            .setValue(ds.fieldByName(QStringLiteral("Rontott")).asInteger() ? Msg::rsRontott.text()
                                                                            : QString());
        ds.fieldByName(QStringLiteral("ReszlegszamSzoveg"))
            .setValue(NameWithCode(m_departments, ds.fieldByName(QStringLiteral("Reszlegszam")).asInteger()));
        ds.fieldByName(QStringLiteral("MunkaszamSzoveg"))
            .setValue(NameWithCode(m_jobs, ds.fieldByName(QStringLiteral("Munkaszam")).asInteger()));
    };
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(BizQuery);

    // ListFrame receives MainMenu, ToolBar1 and wwDBGrid1 as its last arguments, and the code
    // below uses them, so this call has to stay ahead of it.
    QVBoxLayout* layout = ListFrame(this, wwDataSource1, QStringLiteral("wwDBGrid1"),
                                    {{QStringLiteral("Sorszam"), 6, QStringLiteral("Sorszám")},
                                     {QStringLiteral("ForrasSzoveg"), 32, QStringLiteral("Forrás")},
                                     {QStringLiteral("CelSzoveg"), 32, QStringLiteral("Cél")},
                                     {QStringLiteral("Datum"), 12, QStringLiteral("Dátum")},
                                     {QStringLiteral("Netto"), 15, QStringLiteral("Nettó")},
                                     {QStringLiteral("Brutto"), 15, QStringLiteral("Bruttó")},
                                     {QStringLiteral("CalcMozgas"), 10, QStringLiteral("Mozgásnem")},
                                     {QStringLiteral("RontottSzoveg"), 10, QStringLiteral("Rontott?")},
                                     {QStringLiteral("Megjegyzes"), 50, QStringLiteral("Megjegyzés")},
                                     {QStringLiteral("ReszlegszamSzoveg"), 30, QStringLiteral("Részlegszám")},
                                     {QStringLiteral("MunkaszamSzoveg"), 30, QStringLiteral("Munkaszám")}},
                                    MainMenu, ToolBar1, wwDBGrid1);
    // The colours are read through this object at painting time, so FormShow can replace m_voided
    // without installing the style again.
    wwDBGrid1->gridModel()->setRowStyle(
        [this](const DataSet& ds, int row) { return m_voided.of(ds, row, QStringLiteral("Rontott")); });
    wwDBGrid1->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    // The net and gross totals in the grid's footer, each under its column.
    AddGridFooter(layout, wwDBGrid1,
                  {{"Netto", "NettoOsszesen", &NettoOsszesen}, {"Brutto", "BruttoOsszesen", &BruttoOsszesen}},
                  &Footer);

    TeljesLista = StockAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActKeres = StockAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActFrissit = StockAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    RendezettsegSorszam = StockAction(this, "RendezettsegSorszam", QStringLiteral("Sorszám"));
    RendezettsegForras = StockAction(this, "RendezettsegForras", QStringLiteral("Forrás"));
    RendezettsegCel = StockAction(this, "RendezettsegCel", QStringLiteral("Cél"));
    RendezettsegDatumra = StockAction(this, "RendezettsegDatumra", QStringLiteral("Dátum"));
    RendezettsegNettora = StockAction(this, "RendezettsegNettora", QStringLiteral("Nettó"));
    RendezettsegBrutto = StockAction(this, "RendezettsegBrutto", QStringLiteral("Bruttó"));
    RendezettsegMozgasnemre = StockAction(this, "RendezettsegMozgasnemre", QStringLiteral("Mozgásnem"));
    ActMegtekintes = StockAction(this, "ActMegtekintes", QStringLiteral("Bizonylat megtekintése"));
    BizonylatRontas =
        StockAction(this, "BizonylatRontas", QStringLiteral("Bizonylat rontása"), QStringLiteral("Ctrl+R"));
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    ActNyomt2 = StockAction(this, "ActNyomt2", QStringLiteral("&Bizonylat nyomtatása"),
                            QStringLiteral("Shift+Ctrl+P"));
    ActTermekEtikett = StockAction(this, "ActTermekEtikett", QStringLiteral("Termékcímkék"));
    ActDymo = StockAction(this, "ActDymo", QStringLiteral("Dymo áruetikett"));
    ActBevet = StockAction(this, "ActBevet", QStringLiteral("Új bevét"));
    ActKivet = StockAction(this, "ActKivet", QStringLiteral("Új kivét"));
    ActAtadas = StockAction(this, "ActAtadas", QStringLiteral("Új átadás"));
    Ablakbezarasa = StockAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    // Same sequence as kOrders, since the loop below pairs them by index.
    const QList<QAction*> orderActions{RendezettsegSorszam,    RendezettsegForras,  RendezettsegCel,
                                       RendezettsegDatumra,    RendezettsegNettora, RendezettsegBrutto,
                                       RendezettsegMozgasnemre};
    for (int i = 0; i < orderActions.size(); ++i) {
        // A click on the order already in force unticks it for a moment; SetOrderBy then sets all
        // the ticks anew, so it stays ticked.
        orderActions[i]->setCheckable(true);
        // The index is captured by value and the caption is read at the click, so it is in the
        // same language as the captions SetOrderBy compares it with.
        connect(orderActions[i], &QAction::triggered, this,
                [this, i] { SetOrderBy(kOrders[i].caption->text()); });
    }
    ListMenu(MainMenu, "Egyeb1", QStringLiteral("Egyéb"))
        ->addActions({ActMegtekintes, ActBevet, ActKivet, ActAtadas, BizonylatRontas});
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit});
    QMenu* print = ListMenu(list, "Nyomtatas1", QStringLiteral("Nyomtatás"));
    print->addActions({ActNyomt, ActNyomt2, ActTermekEtikett, ActDymo});
    list->addAction(Ablakbezarasa);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(ActMegtekintes);
    ListMenu(PopupMenu1, "Sorrend1", QStringLiteral("Sorrend"))->addActions(orderActions);
    PopupMenu1->addActions({TeljesLista, ActSzures, ActKeres, ActFrissit, BizonylatRontas});
    // The print menu under the list menu is reused here as the same object, so an entry added to
    // it appears in both places.
    PopupMenu1->addMenu(print);
    ConnectListPopup(wwDBGrid1, PopupMenu1);
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit, BizonylatRontas});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    ConnectQuickSearch(ActKeres, wwDataSource1, wwDBGrid1);
    connect(ActMegtekintes, &QAction::triggered, this, [this] { ActMegtekintesExecute(); });
    connect(BizonylatRontas, &QAction::triggered, this, [this] { BizonylatRontasExecute(); });
    connect(ActNyomt2, &QAction::triggered, this, [this] { ActNyomt2Execute(); });
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { close(); });
    // New documents are opened by the main window under an action name. Without its services the
    // command does nothing.
    const auto run = [this](const char* action) {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QString::fromLatin1(action), this);
    };
    connect(ActBevet, &QAction::triggered, this, [run] { run("BevetMeghiv"); });
    connect(ActKivet, &QAction::triggered, this, [run] { run("KivetMeghiv"); });
    connect(ActAtadas, &QAction::triggered, this, [run] { run("AtadasMeghiv"); });
    // activated reports only choices by the user, so the setCurrentIndex in SetOrderBy does not
    // come back here and start a second query.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < 7)
            SetOrderBy(kOrders[i].caption->text());
    });
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        // The grid shows the calculated text of the kind, but the server can sort only by the
        // stored code, so the click is mapped to that column.
        const QString column = field == QLatin1String("CalcMozgas") ? QStringLiteral("Mozgasnem") : field;
        // A column with no entry in the table, such as Megjegyzes, matches nothing and leaves the
        // order as it is.
        for (const Order& o : kOrders)
            if (column == QLatin1String(o.column))
                SetOrderBy(o.caption->text());
    });
    connect(wwDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { ActMegtekintesExecute(); });
    // Whether voiding is offered depends on the current row, so the actions are set again at each
    // move of the cursor.
    connect(BizQuery, &DataSet::afterScroll, this, [this] { updateActions(); });
    // The list printer is installed by the shell.
    ConnectListPrint(
        ActNyomt, this, BizQuery, [this] { return FSzurt; }, QStringLiteral("bizlek.ini"),
        QStringLiteral("Bizonylat lekérdezés"), {}, [this] { return FilterLines; },
        [this] {
            return formText("msgRakBizLekerdNyomtCimke",
                            QStringLiteral("Raktárbizonylatok lekérdezésének nyomtatása"));
        });
    connect(ActTermekEtikett, &QAction::triggered, this, [this] { ActTermekEtikettExecute(); });
    connect(ActDymo, &QAction::triggered, this, [this] { ActDymoExecute(); });
    // Both windows are created once as children of the list. The filter window therefore keeps its
    // criteria between openings, and RunQuery can read them at any time after this.
    Szures = new TBizonylatszuresform(this);
    Kivetit = new TBizonylatKivetitForm(this);
    // Must be set before the view window runs, since it takes the document and its header values
    // from this list.
    Kivetit->List = this;
}

TBizonylatLekerdForm::~TBizonylatLekerdForm() = default;

QString TBizonylatLekerdForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Each field starts with its Hungarian default, which is passed in as the fallback for its own
// translation.
StockListTexts TBizonylatLekerdForm::texts() const {
    StockListTexts t;
    t.remarkContains = formText("msgFrMegjegyzesTartalmazza", t.remarkContains);
    t.kinds = formText("msgFrMozgasnemek", t.kinds);
    t.receipts = formText("msgFrBevet", t.receipts);
    t.issues = formText("msgFrKiadas", t.issues);
    t.transfers = formText("msgFrAtadas", t.transfers);
    return t;
}

// Prepares the list for a company: precisions first, then the formats that use the session's
// decimals, then the names for the calculated columns. It opens nothing; the showing does that.
void TBizonylatLekerdForm::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    SetListAmountFormat(*BizQuery, QStringLiteral("Netto"), Session().NetDecimals);
    SetListAmountFormat(*BizQuery, QStringLiteral("Brutto"), Session().GrossDecimals);
    // With the list closed, the next RunQuery takes no number from an old row, and the 0 set by
    // ResetFilter stays in force.
    BizQuery->close();
    m_departments = DepartmentNames();
    m_jobs = JobNames();
    ResetFilter();
}

void TBizonylatLekerdForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footer takes the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    FormShow();
}

// Texts, titles, colours and layout are taken anew at each showing, so changed settings take
// effect without rebuilding the window. InitForm then loads the rows.
void TBizonylatLekerdForm::FormShow() {
    TranslateComponent(this);
    const QStringList titles{Msg::rvSorszam.text(),     Msg::rvForras.text(),   Msg::rvCel.text(),
                             Msg::rvDatum.text(),       Msg::rvNetto.text(),    Msg::rvBrutto.text(),
                             Msg::rvMozgaskod.text(),   Msg::rvRontott.text(),  Msg::rvMegjegyzes.text(),
                             Msg::rvReszlegszam.text(), Msg::rvMunkaszam.text()};
    // Paired with the titles above by index, eleven of each; an entry added to or moved in one
    // list needs the same in the other.
    const QStringList fields{QStringLiteral("Sorszam"),        QStringLiteral("ForrasSzoveg"),
                             QStringLiteral("CelSzoveg"),      QStringLiteral("Datum"),
                             QStringLiteral("Netto"),          QStringLiteral("Brutto"),
                             QStringLiteral("CalcMozgas"),     QStringLiteral("RontottSzoveg"),
                             QStringLiteral("Megjegyzes"),     QStringLiteral("ReszlegszamSzoveg"),
                             QStringLiteral("MunkaszamSzoveg")};
    for (int i = 0; i < fields.size(); ++i)
        SetGridColumnTitle(wwDBGrid1, fields[i], titles[i]);
    // Read before InitForm loads the rows, so that they are painted with the current colours.
    m_voided = VoidedRowColors::Read();
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    InitForm();
    if (Session().LogEvent)
        Session().LogEvent(13007, 0, QString(), QString());
}

// Settles the filter state first and the order last, because SetOrderBy is what runs the query.
void TBizonylatLekerdForm::InitForm() {
    // Refilled at each showing because the captions depend on the language.
    RendezettsegCombo->clear();
    for (const Order& o : kOrders)
        RendezettsegCombo->addItem(o.caption->text());
    // When the filter window's LastFullList is set, the list opens with default criteria;
    // otherwise it opens with the criteria that window already holds and counts as filtered.
    if (Szures->LastFullList)
        ResetFilter();
    else
        SetFiltered(true);
    SetOrderBy(Msg::rvSorszam.text());
    wwDBGrid1->setSelectedField(QStringLiteral("Sorszam"));
}

// Finds the order by its caption, ticks its action, selects it in the combo and reloads. The
// caption of rvDatum, for example, matches index 3 and sets FRendezes to "Datum". An unknown
// caption unticks all the actions but keeps the former order, and the list is still reloaded.
void TBizonylatLekerdForm::SetOrderBy(const QString& caption) {
    const QList<QAction*> actions{RendezettsegSorszam,    RendezettsegForras,  RendezettsegCel,
                                  RendezettsegDatumra,    RendezettsegNettora, RendezettsegBrutto,
                                  RendezettsegMozgasnemre};
    for (int i = 0; i < 7; ++i) {
        // The captions have to differ in each language: with two equal ones the later column would
        // win.
        const bool chosen = kOrders[i].caption->text() == caption;
        actions[i]->setChecked(chosen);
        if (chosen) {
            FRendezes = QString::fromLatin1(kOrders[i].column);
            RendezettsegCombo->setCurrentIndex(i);
        }
    }
    RunQuery();
}

// Only notes the state and offers the full list when there is a filter to drop. It does not
// reload, so callers run the query afterwards.
void TBizonylatLekerdForm::SetFiltered(bool filtered) {
    FSzurt = filtered;
    TeljesLista->setEnabled(filtered);
}

// Returns to the default criteria: all three kinds, voided and normal documents, no dates or
// texts. The list on screen is unchanged until the next RunQuery.
void TBizonylatLekerdForm::ResetFilter() {
    // The 0 lasts only while the list is closed, as RunQuery takes the current row's number from
    // an open one.
    m_rememberedNumber = 0;
    Szures->Criteria = StockListCriteria{};
    SetFiltered(false);
}

int TBizonylatLekerdForm::CurrentNumber() const {
    return CurrentListKey(*BizQuery, QStringLiteral("Sorszam"));
}

// The one way the rows are loaded. The order of steps matters: the document is remembered before
// the reopening, and the totals are read before the caption that shows their count.
void TBizonylatLekerdForm::RunQuery() {
    WaitCursor wait;
    // Reopening loses the cursor, so the number is taken first. A closed list has no row and
    // leaves the earlier number alone.
    if (BizQuery->isActive())
        m_rememberedNumber = CurrentNumber();
    // The description is rebuilt together with the SQL, so the printed filter text belongs to the
    // rows listed. Clearing it here keeps lines from the previous run out.
    ReopenList(*BizQuery, [this](QVariantMap& params) {
        FilterLines.clear();
        return StockDocumentListQuery::Sql(company(), Szures->Criteria, FRendezes, params, &FilterLines,
                                           texts());
    });
    const StockListCriteria& c = Szures->Criteria;
    // Department and job are described here because their names are held by this form. A criterion
    // of "5" looks up the name of code 5; an unknown code leaves only the label.
    if (!c.FReszlegszam.isEmpty())
        AddFilterDescriptionLine(FilterLines, Msg::frReszlegszam.text() + QLatin1Char(' ') +
                                                  m_departments.value(c.FReszlegszam.toInt()) +
                                                  QLatin1Char(' '));
    if (!c.FMunkaszam.isEmpty())
        AddFilterDescriptionLine(FilterLines, Msg::frMunkaszam.text() + QLatin1Char(' ') +
                                                  m_jobs.value(c.FMunkaszam.toInt()) + QLatin1Char(' '));
    // Closes the description, so it has to follow the last added line.
    FinishFilterDescription(FilterLines);
    CalcOsszesen();
    ShowRememberedRow(*BizQuery, QStringLiteral("Sorszam"), m_rememberedNumber);
    // The count comes from the totals: with 250 documents the caption says 250 although a page
    // holds 100.
    setWindowTitle(
        ListCaption(formText("msgCapRakBizLekerd",
                             QStringLiteral("Raktárbizonylatok lekérdezése - %d bizonylat listázva %s")),
                    Totals.count, FSzurt));
    // Called directly as well, so the actions are right even if the reload brought no afterScroll,
    // for instance with an empty result.
    updateActions();
}

// Uses the same criteria as the list, so it must be run again whenever they change. The sums are
// rounded for display only, by the session's net and gross decimals.
void TBizonylatLekerdForm::CalcOsszesen() {
    Totals = StockDocumentListQuery::ReadTotals(company(), Szures->Criteria);
    ShowListTotal(NettoOsszesen, Session().NetDecimals, Totals.net);
    ShowListTotal(BruttoOsszesen, Session().GrossDecimals, Totals.gross);
    // The footer is refreshed after both labels have their new text.
    Footer->refresh();
}

// Puts the state of the list, the current row and the user's rights together in one place. The
// handlers for viewing, voiding and printing a document test the resulting enabled state, so a
// condition added here holds for them too.
void TBizonylatLekerdForm::updateActions() {
    const bool rows = BizQuery->isActive() && !BizQuery->isEmpty();
    // Without an installed list printer the state of ActNyomt is left untouched here.
    if (HasListPrinter())
        ActNyomt->setEnabled(rows && StockHasRight(QStringLiteral("BIZONYLAT_LISTANYOMTATAS")));
    ActKeres->setEnabled(rows);
    ActMegtekintes->setEnabled(rows);
    ActTermekEtikett->setEnabled(rows);
    ActDymo->setEnabled(rows);
    // rows is tested first, so the field is read only when there is a current row.
    const bool voided = rows && BizQuery->fieldValue(QStringLiteral("Rontott")).toInt() != 0;
    // A voided document cannot be voided a second time.
    BizonylatRontas->setEnabled(rows && !voided && StockHasRight(QStringLiteral("KONYVELES_RONTAS")));
    ActNyomt2->setEnabled(rows && StockHasRight(QStringLiteral("BIZONYLAT_NYOMTATAS")));
}

void TBizonylatLekerdForm::ActTermekEtikettExecute() {
    if (!BizQuery->isActive() || BizQuery->isEmpty())
        return;
    // One row per product of the listed documents, with the whole units of its items as labels.
    QVariantMap params;
    // This data set is local and ends with the method, so OpenProductLabels has to be done with it
    // when it returns.
    SqlDataSet labels(QStringLiteral("EtikettQuery"), &company());
    labels.sql = StockDocumentListQuery::LabelSql(company(), Szures->Criteria, params);
    // LabelSql gives back its values in the map, and they have to be bound before the query opens.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        labels.setParam(it.key(), it.value());
    labels.open();
    OpenProductLabels(&labels);
}

// Labels of the current document's items on the label printer.
void TBizonylatLekerdForm::ActDymoExecute() {
    if (!BizQuery->isActive() || BizQuery->isEmpty())
        return;
    TDymoAruEtikettForm::Open(this, 0, BizQuery->fieldValue(QStringLiteral("Sorszam")).toString());
}

// A result of 1 applies the criteria and kFullListResult drops them. Any other result leaves the
// list as it was, without a reload.
void TBizonylatLekerdForm::ActSzuresExecute() {
    const int result = Szures->Run();
    if (result == 1) {
        // Set before the query runs, because the caption made there depends on it.
        SetFiltered(true);
        RunQuery();
    } else if (result == TBizonylatszuresform::kFullListResult) {
        TeljesListaExecute();
    }
}

// The criteria have to be reset first, as RunQuery reads them.
void TBizonylatLekerdForm::TeljesListaExecute() {
    ResetFilter();
    RunQuery();
}

void TBizonylatLekerdForm::ActMegtekintesExecute() {
    // Enter and a double click call this directly and not through the action, so its enabled state
    // is tested here as well.
    if (!ActMegtekintes->isEnabled() || !StockHasRight(QStringLiteral("BIZONYLAT_KIVETIT")))
        return;
    Kivetit->Run();
    // The department or job number may have changed or the document been voided in the view, so
    // the rows are read again. The cursor was moved along by the view, and the list thus returns
    // to the document seen last.
    RunQuery();
}

void TBizonylatLekerdForm::BizonylatRontasExecute() {
    // The enabled state already covers the right and the voided flag of the current row.
    if (!BizonylatRontas->isEnabled())
        return;
    TBizonylatRont voiding(VoidCaller::StockList);
    voiding.BizonylatrontasMuvelet(QString::number(CurrentNumber()));
    // Reloaded whatever the outcome, so a voided document gets its new flag, colour and disabled
    // action. The view's link triggers this same action and finds the fresh row afterwards.
    RunQuery();
}

void TBizonylatLekerdForm::ActNyomt2Execute() {
    if (!ActNyomt2->isEnabled())
        return;
    TDMBizonylatNyomt& report = TDMBizonylatNyomt::Instance();
    // The report object is shared and keeps its values between uses, so both are set before each
    // print.
    report.PrintFromEditor = false;
    report.DocumentNumber = CurrentNumber();
    if (!report.PrintStockDocument())
        ShowWarning(Msg::MSG_NINCS_NYOMTATO);
}

// Returns true for a key that is used up here and false for one left to the grid. Enter opens the
// document; a character starts the quick search in the selected column.
bool TBizonylatLekerdForm::gridKeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        ActMegtekintesExecute();
        return true;
    }
    const QString field = wwDBGrid1->selectedField();
    // Each of these is also an order column in kOrders, which the switch of order below depends
    // on.
    static const QStringList searchable{QStringLiteral("Datum"),        QStringLiteral("Netto"),
                                        QStringLiteral("ForrasSzoveg"), QStringLiteral("CelSzoveg"),
                                        QStringLiteral("Brutto"),       QStringLiteral("Sorszam")};
    if (!IsQuickSearchKey(e) || !searchable.contains(field))
        return false;
    // The list is sorted by the searched column first. If it already is, no reload takes place.
    if (FRendezes != field)
        for (const Order& o : kOrders)
            if (field == QLatin1String(o.column))
                SetOrderBy(o.caption->text());
    // The typed character is passed on, so it becomes the start of the search text and is not
    // lost.
    RunQuickSearch(this, wwDataSource1, field, e->text());
    return true;
}

void TBizonylatLekerdForm::closeEvent(QCloseEvent* event) {
    // While the shared report is printing the window refuses to close, and neither its layout nor
    // its query is touched.
    if (TDMBizonylatNyomt::Instance().Printing) {
        event->ignore();
        return;
    }
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {BizQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
