// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/ledger/TKeszletLekerdForm.h"

#include "stock/StockWindowHelpers.h"
#include "stock/ledger/TfrmAktMennyConfirm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/VoidedRowColors.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the stock ledger as a sortable, filterable, paged grid with footer totals, and feeds the
// same data to the list printer. Changes of order or filter end in RunQuery, which builds the SQL
// from the filter form's criteria and the current sort field, reopens the data set, reads the
// totals and restores the cursor row. InitList prepares formats, name lists and an empty filter
// without querying, so it belongs before the window is shown; showEvent then sets titles and
// colours and loads the list through InitForm. The footer, window caption and printer share the
// Totals of the last run.
const QString kLayoutKey = QStringLiteral("Készletlekérdezés");

// The constructor hands the address of this connection to KeszletLekQuery, while CalcTotals asks
// for it again on each run, so the list and its totals read the same company database.
DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The position in this table is the grid's column index. The title list in showEvent runs parallel
// to it, 26 entries each, so a column added, removed or moved here needs the same change there or
// the later titles shift. Each field name must match one declared in the constructor.
const StockColumn kColumns[] = {{"sorszam", 6, "Sorszám"},
                                {"datum", 10, "Dátum"},
                                {"termekkod", 14, "Termékkód"},
                                {"arumegnevezes", 30, "Megnevezés"},
                                {"mennyiseg", 5, "Mennyiség"},
                                {"mee", 5, "Mennyiségi egység"},
                                {"CalcMozgas", 7, "Mozgásnem"},
                                {"CalcSpeciMegjegyzes", 30, "Típus"},
                                {"megjegyzes", 50, "Megjegyzés"},
                                {"egysegar", 15, "Egységár"},
                                {"gyariszam", 20, "Gyáriszám"},
                                {"calcforras", 30, "Honnan"},
                                {"calccel", 30, "Hova"},
                                {"megnevezes", 11, "Áfa"},
                                {"netto", 15, "Nettó"},
                                {"afaertek", 15, "Áfaérték"},
                                {"brutto", 15, "Bruttó"},
                                {"arres", 15, "Árrés"},
                                {"beszerzesiar", 10, "Beszerzési ár"},
                                {"RontottSzoveg", 10, "Rontott"},
                                {"reszlegszamszoveg", 30, "Részlegszám"},
                                {"munkaszamszoveg", 30, "Munkaszám"},
                                {"CalcAktmennyiseg", 10, "Aktuális mennyiség"},
                                {"netto1", 10, "Nettó"},
                                {"brutto1", 10, "Bruttó"},
                                {"mennybeszerz", 10, "Mennyiség * beszerzési ár"}};

} // namespace

// Builds the data set, grid, footer, actions and filter form, and connects them without running a
// query. The order matters: StockListFrame fills MainMenu, ToolBar1 and wwDBGrid1, which the
// footer, the actions and the menus then use.
TKeszletLekerdForm::TKeszletLekerdForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("KeszletLekerdForm"));
    setWindowTitle(QStringLiteral("Készletkönyvelés lekérdezése"));
    DeclareTextKind(this, TextKind::Caption);
    KeszletLekQuery = new SqlDataSet(QStringLiteral("KeszletLekQuery"), &company(), this);
    KeszletLekQuery->setKeepAllColumns(true);
    // Rows come in pages of 100, so sums or counts over the loaded rows would be partial; this is
    // why the totals have a statement of their own. The key carries the prefix kkk, the alias of
    // the inner select.
    KeszletLekQuery->setPaged(100, QStringLiteral("kkk.sorszam"));
    // Returns the new field by reference so that a declaration can go on to set a property, as the
    // hidden fields do with visible.
    const auto field = [this](const char* name, FieldType type, int size = 0) -> Field& {
        return KeszletLekQuery->addField(QString::fromLatin1(name), type, size);
    };
    field("sorszam", FieldType::Integer);
    field("datum", FieldType::Date);
    field("termekkod", FieldType::String, 14);
    field("arumegnevezes", FieldType::String, 140);
    for (const char* amount : {"mennyiseg", "egysegar", "netto", "afaertek", "brutto", "arres",
                               "beszerzesiar", "mennybeszerz", "suly", "aktmennyiseg", "netto1", "brutto1"})
        field(amount, FieldType::Float);
    field("mee", FieldType::String, 5);
    field("megjegyzes", FieldType::String, 60);
    field("gyariszam", FieldType::String, 20);
    field("calcforras", FieldType::String, 50);
    field("calccel", FieldType::String, 50);
    field("megnevezes", FieldType::String, 20);
    // Hidden but still needed: onCalcFields reads mozgaskod for the movement caption, and both
    // mozgaskod and bizonylatszam for the document text.
    for (const char* hidden : {"mozgaskod", "bizonylatszam", "mozgas"})
        field(hidden, FieldType::String, 20).visible = false;
    // The calculated columns turn rontott, reszlegszam and munkaszam into text, and szolgaltatas
    // decides whether a running quantity is shown, so the statement must go on selecting them.
    for (const char* hidden : {"rontott", "reszlegszam", "munkaszam", "kod", "szolgaltatas"})
        field(hidden, FieldType::Integer).visible = false;
    // These fields have no column in the SQL; onCalcFields fills them. All are text, the document
    // description with room for 100 characters and the others for 40.
    for (const char* calc : {"CalcMozgas", "CalcSpeciMegjegyzes", "RontottSzoveg", "reszlegszamszoveg",
                             "munkaszamszoveg", "CalcAktmennyiseg"})
        KeszletLekQuery->addCalcField(QString::fromLatin1(calc), FieldType::String,
                                      QLatin1String(calc) == QLatin1String("CalcSpeciMegjegyzes") ? 100 : 40);
    // Derives the display texts of a row from its stored columns. It works on the data set passed
    // in, and takes department and job names from the lists InitList loaded, so no further query
    // is made here for a row.
    KeszletLekQuery->onCalcFields = [this](DataSet& ds) {
        const QString code = ds.fieldByName(QStringLiteral("mozgaskod")).asString();
        const QString kind = GetMovementKindCaption(code);
        ds.fieldByName(QStringLiteral("CalcMozgas")).setValue(kind);
        // The kind of document with its number; an incoming invoice's own number too while the list
        // carries it.
        const Field* own = ds.findField(QStringLiteral("BejovoSzamlaszam"));
        // BejovoSzamlaszam is not among the declared fields, and the SQL carries it only when
        // BejovoSzlaszamMn is checked. That is why it is looked up with findField and a null test,
        // with an empty text standing in when it is absent.
        ds.fieldByName(QStringLiteral("CalcSpeciMegjegyzes"))
            .setValue(StockLedgerDocumentText(
                code, ds.fieldByName(QStringLiteral("bizonylatszam")).asString().trimmed(),
                own ? own->asString() : QString()));
        // Any non-zero flag gives the caption and zero gives an empty cell. The row colouring
        // reads the stored rontott field, not this text.
        ds.fieldByName(QStringLiteral("RontottSzoveg"))
            .setValue(ds.fieldByName(QStringLiteral("rontott")).asInteger() ? Msg::rsRontott.text()
                                                                            : QString());
        // The names are those of the last InitList; a department renamed since then shows its new
        // name only after InitList runs again.
        ds.fieldByName(QStringLiteral("reszlegszamszoveg"))
            .setValue(NameWithCode(m_departments, ds.fieldByName(QStringLiteral("reszlegszam")).asInteger()));
        ds.fieldByName(QStringLiteral("munkaszamszoveg"))
            .setValue(NameWithCode(m_jobs, ds.fieldByName(QStringLiteral("munkaszam")).asInteger()));
        // Services have no running quantity; an empty stored value shows as 0.
        ds.fieldByName(QStringLiteral("CalcAktmennyiseg"))
            .setValue(ds.fieldByName(QStringLiteral("szolgaltatas")).asInteger()
                          ? QString()
                          : FormatAmount(Session().QuantityDecimals,
                                         ds.fieldByName(QStringLiteral("aktmennyiseg")).asFloat()));
    };
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(KeszletLekQuery);

    auto* layout = StockListFrame(this, wwDataSource1, QStringLiteral("wwDBGrid1"),
                                  StockGridColumns(kColumns), MainMenu, ToolBar1, wwDBGrid1);
    // The lambda reads m_voided through this at the time of the call, so the colours that
    // showEvent reads later take effect without setting the style again.
    wwDBGrid1->gridModel()->setRowStyle(
        [this](const DataSet& ds, int row) { return m_voided.of(ds, row, QStringLiteral("rontott")); });
    // The totals in the grid's footer, each under its column.
    AddGridFooter(layout, wwDBGrid1,
                  {{"mennyiseg", "MennyisegOsszesen", &MennyisegOsszesen},
                   {"suly", "SulyOsszesen", &SulyOsszesen},
                   {"netto", "NettoOsszesen", &NettoOsszesen},
                   {"afaertek", "AfaOsszesen", &AfaOsszesen},
                   {"brutto", "BruttoOsszesen", &BruttoOsszesen},
                   {"arres", "ArresOsszesen", &ArresOsszesen},
                   {"mennybeszerz", "MennyBeszerzOsszesen", &MennyBeszerzOsszesen}},
                  &Footer);

    CreateStockListActions(
        this, wwDataSource1, wwDBGrid1, [this] { RunQuery(); }, TeljesLista, ActKeres, ActFrissit,
        Ablakbezarasa);
    ActSzures = StockAction(this, "ActSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("&Nyomtatás"), QStringLiteral("Ctrl+P"));
    ActKalkulacio =
        StockAction(this, "ActKalkulacio", QStringLiteral("Aktuális mennyiség oszlop kalkulációja"));
    ActKalkulacio->setCheckable(true);
    BejovoSzlaszamMn =
        StockAction(this, "BejovoSzlaszamMn", QStringLiteral("Bejövő számlatételnél számlaszám"));
    BejovoSzlaszamMn->setCheckable(true);
    // Anything but a stored "1" leaves the option off, including a missing entry, which reads as
    // "0". The key and name must stay equal to those in the handler that writes the choice.
    BejovoSzlaszamMn->setChecked(ReadRegistryString(QStringLiteral("Beállítások\\"),
                                                    QStringLiteral("Készletkönyvelés bejövő számlaszám"),
                                                    QStringLiteral("0")) == QLatin1String("1"));
    // Action i, combo item i and Orders()[i] belong together; SetOrderBy relies on this when it
    // marks the chosen order. The caption is fetched when the action fires, so it is in the
    // language current at that moment.
    for (size_t i = 0; i < StockLedgerQuery::Orders().size(); ++i) {
        const StockLedgerQuery::Order& o = StockLedgerQuery::Orders()[i];
        OrderActions << StockOrderAction(this, o.action, o.caption->text(), [this, i] {
            SetOrderBy(StockLedgerQuery::Orders()[i].caption->text());
        });
    }
    ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"))
        ->addActions({ActSzures, TeljesLista, ActKeres, ActFrissit, ActNyomt, ActKalkulacio, BejovoSzlaszamMn,
                      Ablakbezarasa});
    ListMenu(MainMenu, "Sorrend1", QStringLiteral("Sorrend"))->addActions(OrderActions);
    ToolBar1->addActions({TeljesLista, ActSzures, ActNyomt, ActKeres, ActFrissit});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { ActSzuresExecute(); });
    // The activated signal comes only from a choice by the user, so SetOrderBy can set the combo's
    // index without being called again from here.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) {
        // The range test guards the array access; the items match Orders() because InitForm fills
        // the combo from it in the same order.
        if (i >= 0 && i < int(StockLedgerQuery::Orders().size()))
            SetOrderBy(StockLedgerQuery::Orders()[size_t(i)].caption->text());
    });
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& f) {
        // CalcMozgas exists only on the client and cannot be sorted by in SQL, so a click on its
        // title sorts by the stored mozgaskod.
        const QString column = f == QLatin1String("CalcMozgas") ? QStringLiteral("mozgaskod") : f;
        // A title whose column has no matching order changes nothing. The kod order is left out
        // here and stays reachable from the menu and the combo.
        for (const StockLedgerQuery::Order& o : StockLedgerQuery::Orders())
            if (column == QLatin1String(o.field) && column != QLatin1String("kod"))
                SetOrderBy(o.caption->text());
    });
    // Connected after ActKeres and ActNyomt exist, because updateActions uses both.
    connect(KeszletLekQuery, &DataSet::afterScroll, this, [this] { updateActions(); });
    // The filter flag, totals and filter lines are passed as lambdas, so a print takes the values
    // of the latest RunQuery rather than those at construction.
    ConnectListPrint(
        ActNyomt, this, KeszletLekQuery, [this] { return FSzurt; }, QStringLiteral("keszletlek.ini"),
        QStringLiteral("Készletkönyvelés lekérdezése"),
        [this](const QString& column) { return ListTotal(column); }, [this] { return FilterLines; },
        [this] { return formText("msgKeszletLekNyomt", QStringLiteral("Készletkönyvelés nyomtatása")); },
        QStringLiteral("KONYVELES_LISTANYOMTATAS"));
    connect(ActKalkulacio, &QAction::triggered, this, [this] { ActKalkulacioExecute(); });
    // Uses triggered, which setChecked does not emit, so restoring the stored choice above writes
    // nothing back. The check mark has already flipped when the handler runs, so isChecked is the
    // new choice.
    connect(BejovoSzlaszamMn, &QAction::triggered, this, [this] {
        WriteRegistryString(QStringLiteral("Beállítások\\"),
                            QStringLiteral("Készletkönyvelés bejövő számlaszám"),
                            BejovoSzlaszamMn->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        // The list must be read again because the option changes the SQL, not just the display; a
        // disabled refresh action leaves the current list in place.
        if (ActFrissit->isEnabled())
            ActFrissit->trigger();
    });
    // RunQuery and ResetFilter use this form without a null test. Creating it last works because
    // the constructor itself calls neither.
    Szures = new TKeszletLekerdSzuresForm(this);
}

TKeszletLekerdForm::~TKeszletLekerdForm() = default;

// Looks up a text of this form by its key and passes the Hungarian wording as the fallback.
QString TKeszletLekerdForm::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Prepares the list for a new session of use: number formats, name lists, no filter and a closed
// query. The rows themselves are loaded by showEvent.
void TKeszletLekerdForm::InitList() {
    // Comes before the formats are built, since they take their decimals from the session.
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    // Builds one display format from the decimals and the suffix: 2 decimals with the suffix "
    // EUR" give "###,###0.00 EUR". The suffix brings its own leading blank, and the quantity
    // passes none.
    const auto format = [this](const char* name, int decimals, const QString& suffix) {
        KeszletLekQuery->fieldByName(QString::fromLatin1(name)).displayFormat =
            QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0')) + suffix;
    };
    format("mennyiseg", s.QuantityDecimals, QString());
    format("egysegar", s.UnitPriceDecimals, currency);
    format("beszerzesiar", s.UnitPriceDecimals, currency);
    for (const char* net : {"netto", "arres", "netto1", "mennybeszerz"})
        format(net, s.NetDecimals, currency);
    format("afaertek", s.VatDecimals, currency);
    format("brutto", s.GrossDecimals, currency);
    format("brutto1", s.GrossDecimals, currency);
    // Closed before ResetFilter so that the remembered serial of 1 set there survives: RunQuery
    // overwrites it only from an active, non-empty query.
    KeszletLekQuery->close();
    m_departments = DepartmentNames();
    m_jobs = JobNames();
    ResetFilter();
    Szures->LoadProductGroups();
}

// Refreshes what may have changed since the last showing, such as language, colours and company
// settings, and then loads the list. Each show therefore queries again and returns to the order by
// serial number.
void TKeszletLekerdForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footer takes the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    TranslateComponent(this);
    // Set after TranslateComponent, so the captions of the message constants are the ones that
    // remain. SetOrderBy finds an order by this same text.
    for (size_t i = 0; i < StockLedgerQuery::Orders().size(); ++i)
        OrderActions[int(i)]->setText(StockLedgerQuery::Orders()[i].caption->text());
    // One title per entry of kColumns, in the same order. The null entries have no message
    // constant here; netto1 and brutto1 are among them because their titles are put together
    // below.
    TitleStockColumns(this, KeszletLekQuery, wwDBGrid1, kColumns,
                      {&Msg::rvSorszam,
                       &Msg::rvDatum,
                       &Msg::rvTermekkod,
                       &Msg::rvMegnevezes,
                       &Msg::rvMennyiseg,
                       &Msg::rvMee,
                       &Msg::rvMozgaskod,
                       nullptr,
                       &Msg::rvMegjegyzes,
                       &Msg::rvEgysegAr,
                       &Msg::rvGyariszam,
                       &Msg::rvHonnan,
                       &Msg::rvHova,
                       &Msg::rvAfafelirat,
                       &Msg::rvNetto,
                       &Msg::rvAfa,
                       &Msg::rvBrutto,
                       &Msg::rvArres,
                       nullptr,
                       &Msg::rvRontott,
                       &Msg::rvReszlegszam,
                       &Msg::rvMunkaszam,
                       nullptr,
                       nullptr,
                       nullptr,
                       nullptr});
    // The price columns of the product carry the name of its first price level.
    const QString level = products::PriceLevels()[0].name;
    SetListColumnTitle(KeszletLekQuery, wwDBGrid1, QStringLiteral("netto1"),
                       Msg::rvNetto.text() + QLatin1Char(' ') + level);
    SetListColumnTitle(KeszletLekQuery, wwDBGrid1, QStringLiteral("brutto1"),
                       Msg::rvBrutto.text() + QLatin1Char(' ') + level);
    // The column is found by its field name, so moving it within kColumns does not break this.
    // Without the company setting the default "0" hides it.
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        if (QLatin1String(kColumns[i].field) == QLatin1String("gyariszam"))
            wwDBGrid1->setColumnHidden(
                i, !ReadCompanySettingBool(QStringLiteral("Gyari szam kezelese"), QStringLiteral("0")));
    m_voided = VoidedRowColors::Read();
    // The same key is used in closeEvent; the two must agree for the layout to belong to this
    // window.
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    // Last, because it runs the query: titles, row colours and layout are then already in place
    // when the rows arrive.
    InitForm();
}

// Puts the sort controls and the running-quantity mark into their starting state, then loads the
// list.
void TKeszletLekerdForm::InitForm() {
    // The combo is refilled before SetOrderBy, which selects an item by index; clearing it also
    // keeps the items from doubling on a second show.
    RendezettsegCombo->clear();
    for (const StockLedgerQuery::Order& o : StockLedgerQuery::Orders())
        RendezettsegCombo->addItem(o.caption->text());
    ActKalkulacio->setChecked(ReadCompanySettingBool(QStringLiteral("Aktmennyiseg"), QStringLiteral("0")));
    // SetOrderBy ends in RunQuery, so this line is what loads the list.
    SetOrderBy(Msg::rvSorszam.text());
}

// Clears the criteria and the filter state but does not reload; a caller that wants the full list
// must run the query afterwards.
void TKeszletLekerdForm::ResetFilter() {
    Szures->ResetCriteria();
    m_remembered = 1;
    SetFiltered(false);
}

// Keeps the flag and the full-list action in step: the action is available only while a filter is
// on.
void TKeszletLekerdForm::SetFiltered(bool filtered) {
    FSzurt = filtered;
    TeljesLista->setEnabled(filtered);
}

// Sorts by the order with this caption and reloads. If the caption gives index 3,
// Orders()[3].field becomes the sort field, and combo item 3 and OrderActions[3] are marked. An
// unknown caption leaves the sort field and combo as they were, clears the marks and still
// reloads.
void TKeszletLekerdForm::SetOrderBy(const QString& caption) {
    for (QAction* a : OrderActions)
        a->setChecked(false);
    const int i = StockLedgerQuery::OrderIndex(caption);
    if (i >= 0) {
        FRendezes = QString::fromLatin1(StockLedgerQuery::Orders()[size_t(i)].field);
        RendezettsegCombo->setCurrentIndex(i);
        OrderActions[i]->setChecked(true);
    }
    RunQuery();
}

// The one place where the list is loaded. It closes and reopens the data set with fresh SQL, then
// brings the totals, cursor, filter state, caption and actions into line with the result.
void TKeszletLekerdForm::RunQuery() {
    WaitCursor wait;
    // Must be read before the close, while there is still a current row. After an empty result the
    // earlier serial is kept, so a later, wider filter can return to that row.
    if (KeszletLekQuery->isActive() && !KeszletLekQuery->isEmpty())
        m_remembered = KeszletLekQuery->fieldValue(QStringLiteral("sorszam")).toInt();
    // Held until the query is open again, so the grid does not follow the closed state in between.
    KeszletLekQuery->disableControls();
    KeszletLekQuery->close();
    // Emptied first so that no line describing the previous filter can reach the printer.
    FilterLines.clear();
    QVariantMap params;
    // One call yields the statement, its parameters and the filter description from the same
    // criteria, so the printed description matches the rows. The parameters must be set after the
    // new SQL and before open.
    KeszletLekQuery->sql = StockLedgerQuery::Sql(Szures->Criteria, FRendezes, params, &FilterLines,
                                                 BejovoSzlaszamMn->isChecked());
    SetListParams(KeszletLekQuery, params);
    KeszletLekQuery->open();
    KeszletLekQuery->enableControls();
    CalcTotals();
    // Returns to the row the user was on, for example serial 1250 after a change of order. If the
    // new filter excludes it, or no serial is known, the cursor goes to the first row.
    if (m_remembered == 0 || !KeszletLekQuery->locate(QStringLiteral("sorszam"), {m_remembered}))
        KeszletLekQuery->first();
    // Decided from the criteria themselves, so a filter dialog accepted with nothing filled in
    // counts as unfiltered, even though ActSzuresExecute set the flag just before.
    SetFiltered(!StockLedgerQuery::Unfiltered(Szures->Criteria));
    // Needs CalcTotals to have run. The count is that of the whole list: with 250 matching rows
    // the caption says 250, although a page holds 100.
    setWindowTitle(
        ListCaption(formText("msgCapKeszletLekerd",
                             QStringLiteral("Készletkönyvelés lekérdezése - %d tétel listázva %s")),
                    Totals.count, FSzurt));
    updateActions();
}

// Reads the totals for the same criteria as the list and writes them into the footer. The values
// arrive already rounded; here they are only formatted, each with the decimals of its kind.
void TKeszletLekerdForm::CalcTotals() {
    Totals = StockLedgerQuery::ReadTotals(company(), Szures->Criteria);
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    MennyisegOsszesen->setText(FormatAmount(s.QuantityDecimals, Totals.quantity));
    SulyOsszesen->setText(FormatAmount(s.WeightDecimals, Totals.weight) + QLatin1Char(' '));
    NettoOsszesen->setText(FormatAmount(s.NetDecimals, Totals.net) + currency);
    AfaOsszesen->setText(FormatAmount(s.VatDecimals, Totals.vat) + currency);
    BruttoOsszesen->setText(FormatAmount(s.GrossDecimals, Totals.gross) + currency);
    ArresOsszesen->setText(FormatAmount(s.NetDecimals, Totals.margin) + currency);
    MennyBeszerzOsszesen->setText(FormatAmount(s.NetDecimals, Totals.quantityTimesPurchase) + currency);
    Footer->refresh();
}

// Gives the list printer the total of a column as text, from the Totals of the last run and
// without a new query.
QString TKeszletLekerdForm::ListTotal(const QString& field) const {
    const SessionState& s = Session();
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    // The name is compared in lower case, so a column matches however the caller writes it; names
    // added below must be in lower case too.
    const QString f = field.toLower();
    if (f == QLatin1String("mennyiseg") || f == QLatin1String("calcfennmarado"))
        return FormatAmount(s.QuantityDecimals, Totals.quantity);
    if (f == QLatin1String("netto"))
        return FormatAmount(s.NetDecimals, Totals.net) + currency;
    // The gross and the VAT with their own decimals.
    if (f == QLatin1String("brutto"))
        return FormatAmount(s.GrossDecimals, Totals.gross) + currency;
    if (f == QLatin1String("afaertek"))
        return FormatAmount(s.VatDecimals, Totals.vat) + currency;
    if (f == QLatin1String("arres"))
        return FormatAmount(s.NetDecimals, Totals.margin) + currency;
    if (f == QLatin1String("suly"))
        return FormatAmount(s.WeightDecimals, Totals.weight) + QLatin1Char(' ') +
               TCegesDM::Instance().WeightUnit;
    // A column not named above, such as egysegar, gets an empty text.
    return {};
}

// Runs on each scroll and at the end of RunQuery, so search and print are also switched off when a
// filter leaves no rows.
void TKeszletLekerdForm::updateActions() {
    const bool rows = KeszletLekQuery->isActive() && !KeszletLekQuery->isEmpty();
    ActKeres->setEnabled(rows);
    EnableListPrint(ActNyomt, rows, QStringLiteral("KONYVELES_LISTANYOMTATAS"));
}

// Result 1 applies the criteria, kFullListResult drops the filter, and any other result leaves the
// list untouched.
void TKeszletLekerdForm::ActSzuresExecute() {
    const int result = Szures->Run();
    if (result == 1) {
        SetFiltered(true);
        RunQuery();
    } else if (result == TKeszletLekerdSzuresForm::kFullListResult) {
        TeljesListaExecute();
    }
}

void TKeszletLekerdForm::ActKalkulacioExecute() {
    // The check mark follows the choice made, not the click.
    const bool before = ReadCompanySettingBool(QStringLiteral("Aktmennyiseg"), QStringLiteral("0"));
    // A checkable action flips its mark before triggered is emitted. Restoring the stored state
    // here means that cancelling the dialog leaves the mark as it was.
    ActKalkulacio->setChecked(before);
    TfrmAktMennyConfirm dialog(this);
    if (modalRunner().runModal(dialog) != mrOk)
        return;
    // Lets the closed dialog disappear from the screen before the work starts. Other pending
    // events are handled here as well.
    QCoreApplication::processEvents();
    // The mark takes the state returned for the choice, and the reload after it shows the
    // quantities as they now stand.
    ActKalkulacio->setChecked(ApplyRunningQuantityChoice(dialog.Choice()));
    RunQuery();
}

// Drops the filter before the reload, which reads the criteria. The sort order is kept, as
// ResetFilter does not touch it.
void TKeszletLekerdForm::TeljesListaExecute() {
    ResetFilter();
    RunQuery();
}

// Hands over the grid with its layout key and the query before the base class handles the event.
// The filter criteria are not reset here; InitList does that.
void TKeszletLekerdForm::closeEvent(QCloseEvent* event) {
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {KeszletLekQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
