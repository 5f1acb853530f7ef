// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/valuation/Tkeszletertekszamitasform.h"

#include "stock/ProductConditions.h"
#include "stock/StockWindowHelpers.h"

#include "products/list/TAruSzuresForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/ListFilters.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the stock value list: a grid over an in-memory table, with net and gross totals in its
// footer. Filter, full list, change of order and refresh all end in RunQuery, which has
// StockValuation compute the rows and then refills the table, totals and window title. Criteria
// holds the filter as the user set it; ApplyCriteria derives Warehouses and WithZeroStock from it
// and has to run before RunQuery after each change. InitList prepares formats and criteria without
// loading; the first load comes from showEvent through SetOrderBy.
const QString kLayoutKey = QStringLiteral("Készletérték");

// The caption is a pointer to the message, so its text is read at the time of use and follows the
// current language. The field is the order name handed to StockValuation::Read.
struct Order {
    const MessageConstant* caption;
    const char* field;
    const char* action;
};
// The order actions and the items of the combo box follow the order of this table, so one index
// serves all three.
const Order kOrders[] = {{&Msg::rvArukod, "Arukod", "RendezettsegArukod"},
                         {&Msg::rvMegnevezes, "Megnevezes", "RendezettsegMegnevezes"},
                         {&Msg::rvMennyiseg, "Mennyiseg", "RendezettsegMennyiseg"}};

} // namespace

Tkeszletertekszamitasform::Tkeszletertekszamitasform(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("keszletertekszamitasform"));
    setWindowTitle(QStringLiteral("Készletérték számítás"));
    DeclareTextKind(this, TextKind::Caption);
    KeszletErtekQuery = new MemDataSet(QStringLiteral("KeszletErtekQuery"), this);
    KeszletErtekQuery->addField(QStringLiteral("Kod"), FieldType::Integer).visible = false;
    KeszletErtekQuery->addField(QStringLiteral("Arukod"), FieldType::String, 14);
    KeszletErtekQuery->addField(QStringLiteral("Megnevezes"), FieldType::String, 140);
    KeszletErtekQuery->addField(QStringLiteral("Mee"), FieldType::String, 5);
    // The amounts are plain stored fields: RunQuery writes the values that StockValuation has
    // already computed.
    for (const char* amount : {"CalcMennyiseg", "CalcNetto", "CalcBrutto", "CalcBeszar", "CalcBruttoBeszar"})
        KeszletErtekQuery->addField(QString::fromLatin1(amount), FieldType::Float);
    wwDataSource1 = new DataSource(QStringLiteral("wwDataSource1"), this);
    wwDataSource1->setDataSet(KeszletErtekQuery);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(wwDataSource1);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    wwDBGrid1->setColumns({{QStringLiteral("Arukod"), 15, QStringLiteral("Termékkód")},
                           {QStringLiteral("Megnevezes"), 50, QStringLiteral("Megnevezés")},
                           {QStringLiteral("CalcMennyiseg"), 10, QStringLiteral("Mennyiség")},
                           {QStringLiteral("Mee"), 5, QStringLiteral("Mennyiségi egység")},
                           {QStringLiteral("CalcNetto"), 15, QStringLiteral("Készletérték nettó")},
                           {QStringLiteral("CalcBrutto"), 15, QStringLiteral("Készletérték bruttó")},
                           {QStringLiteral("CalcBeszar"), 15, QStringLiteral("Átlag nettó")},
                           {QStringLiteral("CalcBruttoBeszar"), 15, QStringLiteral("Átlag bruttó")}});
    PaintAlternateGridRow(wwDBGrid1, WindowsColor(16185078));
    layout->addWidget(wwDBGrid1, 1);
    // The two stock values in the grid's footer, each under its column.
    AddGridFooter(
        layout, wwDBGrid1,
        {{"CalcNetto", "NettoOsszesen", &NettoOsszesen}, {"CalcBrutto", "BruttoOsszesen", &BruttoOsszesen}},
        &Footer);

    // Comes before the toolbar is filled, which needs the actions handed over here. Refreshing
    // goes through RunQuery.
    CreateStockListActions(
        this, wwDataSource1, wwDBGrid1, [this] { RunQuery(); }, TeljesLista, ActKeres, ActFrissit,
        Ablakbezarasa);
    ActSzukit = StockAction(this, "ActSzukit", QStringLiteral("Szűrés"), QStringLiteral("F4"));
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("&Nyomtatás"), QStringLiteral("Ctrl+P"));
    // The reference to the table entry stays valid after the loop because kOrders lives as long as
    // the program. The caption is read again when the action runs, so it matches the text
    // SetOrderBy compares with.
    for (const Order& o : kOrders)
        OrderActions << StockOrderAction(this, o.action, o.caption->text(),
                                         [this, &o] { SetOrderBy(o.caption->text()); });
    ToolBar1->addActions({TeljesLista, ActSzukit, ActNyomt, ActKeres, ActFrissit});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    ToolBar1->addWidget(RendezettsegCombo);
    addActions(OrderActions);
    addAction(Ablakbezarasa);

    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // SetOrderBy can set the index without being called again.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < int(std::size(kOrders)))
            SetOrderBy(kOrders[i].caption->text());
    });
    // The quantity column is called CalcMennyiseg in the grid but Mennyiseg in the order table. A
    // click on a column that has no order, such as CalcNetto, does nothing.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& f) {
        const QString column = f == QLatin1String("CalcMennyiseg") ? QStringLiteral("Mennyiseg") : f;
        for (const Order& o : kOrders)
            if (column == QLatin1String(o.field))
                SetOrderBy(o.caption->text());
    });
    // There is nothing to go back to until a filter is set; ApplyCriteria enables it from then on.
    TeljesLista->setEnabled(false);
    connect(ActSzukit, &QAction::triggered, this, [this] { ActSzukitExecute(); });
    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    // The filter state and the description are passed as functions, so printing gets the values of
    // the latest RunQuery and not those from the time of construction.
    ConnectListPrint(
        ActNyomt, this, KeszletErtekQuery, [this] { return FSzurt; }, QStringLiteral("keszletertek.ini"),
        QStringLiteral("Készletérték"), {}, [this] { return FilterLines; }, {},
        QStringLiteral("KESZLETERTEK_NYOMTATAS"));
}

Tkeszletertekszamitasform::~Tkeszletertekszamitasform() = default;

QString Tkeszletertekszamitasform::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

// Reads the decimals of the company, sets the display formats by them and starts with empty
// criteria. The formats are fixed here, so a later change of decimals or currency needs another
// call.
void Tkeszletertekszamitasform::InitList() {
    LoadRoundingPrecisions(false, Session().BaseCurrencyCode);
    SessionState& s = Session();
    // Set after LoadRoundingPrecisions, so the company's settings are the values that stand in the
    // session.
    s.UnitPriceDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Egysegarnal tizedesek"), QStringLiteral("0")));
    s.QuantityDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0")));
    s.NetDecimals =
        quint8(ReadCompanySettingInt(QStringLiteral("Netto erteknel tizedesek"), QStringLiteral("0")));
    const QString currency = QLatin1Char(' ') + s.BaseCurrencyName;
    // With 2 decimals and the currency "Ft" the format becomes "###,###0.00 Ft". The quantity gets
    // no suffix, since its unit has its own column.
    const auto format = [this](const char* name, int decimals, const QString& suffix) {
        KeszletErtekQuery->fieldByName(QString::fromLatin1(name)).displayFormat =
            QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0')) + suffix;
    };
    format("CalcMennyiseg", s.QuantityDecimals, QString());
    format("CalcBeszar", s.UnitPriceDecimals, currency);
    format("CalcBruttoBeszar", s.UnitPriceDecimals, currency);
    format("CalcNetto", s.NetDecimals, currency);
    format("CalcBrutto", s.NetDecimals, currency);
    products::ResetProductCriteria(Criteria);
    FSzurt = false;
    ApplyCriteria();
    // Forgets the product of an earlier list, so the first load starts on the first row.
    m_remembered = 0;
}

// Carries the criteria over to the members that RunQuery reads. No ticked warehouse leaves
// Warehouses empty, which the valuation takes as all of them. It does not reload the list.
void Tkeszletertekszamitasform::ApplyCriteria() {
    Warehouses.clear();
    for (const TSzuresCsoport& w : Criteria.Raktarak)
        if (w.Kijelolt)
            Warehouses << w.Kod;
    WithZeroStock = Criteria.NullasKeszlet;
    TeljesLista->setEnabled(FSzurt);
}

// The filter window is shared with other callers, so its caller id and data are put aside,
// replaced by those of this list and restored at the end, whatever the user chose. On cancel
// neither the criteria nor the list changes.
void Tkeszletertekszamitasform::ActSzukitExecute() {
    products::TAruSzuresForm& filter = products::ProductFilter();
    const QString caller = filter.CallerId;
    const products::TAruSzuroAdatok kept = filter.SzuroAdatok;
    const QString callerId = QStringLiteral("Keszletertek");
    filter.CallerId = callerId;
    filter.SzuroAdatok = Criteria;
    // The warehouse and group lists are read once; later the window's ticks stay on them.
    filter.Configure(false, true, false, true, Criteria.Raktarak.isEmpty());
    // Stored after Configure, so the saved copy includes what Configure has set in the filter's
    // data.
    filter.Saved[callerId] = filter.SzuroAdatok;
    const int result = filter.Run();
    if (result == mrOk) {
        // Taken over before the old data goes back into the filter below, which would otherwise
        // overwrite the user's choice.
        Criteria = filter.SzuroAdatok;
        FSzurt = true;
        ApplyCriteria();
        RunQuery();
    } else if (result == products::TAruSzuresForm::mrTeljesLista) {
        TeljesListaExecute();
    }
    filter.CallerId = caller;
    filter.SzuroAdatok = kept;
}

// Clears the criteria and follows the same steps as an accepted filter. Clearing FSzurt before
// ApplyCriteria is what disables the action again.
void Tkeszletertekszamitasform::TeljesListaExecute() {
    products::ResetProductCriteria(Criteria);
    FSzurt = false;
    ApplyCriteria();
    RunQuery();
}

// Runs each time the window is shown: it renews colours, texts and layout, and its SetOrderBy call
// loads the list. Showing the window again therefore recomputes the values and returns to the
// preferred order.
void Tkeszletertekszamitasform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footer takes the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    TranslateComponent(this);
    // The grid titles its columns by the fields' labels.
    const auto title = [this](const QString& field, const QString& text) {
        // The text goes to both the field's label and the grid's column title, so the two stay the
        // same.
        Field& f = KeszletErtekQuery->fieldByName(field);
        DeclareTextKind(&f, TextKind::None); // titled from the messages, not from its row
        f.displayLabel = text;
        SetGridColumnTitle(wwDBGrid1, field, text);
    };
    title(QStringLiteral("Arukod"), Msg::rvArukod.text());
    title(QStringLiteral("Megnevezes"), Msg::rvMegnevezes.text());
    title(QStringLiteral("CalcMennyiseg"), Msg::rvMennyiseg.text());
    title(QStringLiteral("Mee"), Msg::rvMee.text());
    title(QStringLiteral("CalcNetto"),
          formText("msgGDLKezsletErtNetto", QStringLiteral("Készletérték nettó")));
    title(QStringLiteral("CalcBrutto"),
          formText("msgGDLKezsletErtBrutto", QStringLiteral("Készletérték bruttó")));
    title(QStringLiteral("CalcBeszar"), formText("msgGDLAtlagNetto", QStringLiteral("Átlag nettó")));
    title(QStringLiteral("CalcBruttoBeszar"), formText("msgGDLAtlagBrutto", QStringLiteral("Átlag bruttó")));
    for (int i = 0; i < int(std::size(kOrders)); ++i)
        OrderActions[i]->setText(kOrders[i].caption->text());
    // Emptied first, as every show would otherwise add the three orders again. The chosen item is
    // set again by SetOrderBy below.
    RendezettsegCombo->clear();
    for (const Order& o : kOrders)
        RendezettsegCombo->addItem(o.caption->text());
    // Uses the same key as closeEvent, so both work on the layout of this list.
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    // Any stored value other than "Arukod" means the name; with no value stored it is the code.
    // The choice sets both the first order and the selected column.
    const bool byCode =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"),
                           QStringLiteral("Arukod")) == QLatin1String("Arukod");
    SetOrderBy(byCode ? Msg::rvArukod.text() : Msg::rvMegnevezes.text());
    wwDBGrid1->setSelectedField(byCode ? QStringLiteral("Arukod") : QStringLiteral("Megnevezes"));
}

// Finds the order by its caption, ticks its action, unticks the others and reloads. For the
// caption of Msg::rvMennyiseg, FRendezes becomes "Mennyiseg" and the combo box moves to index 2. A
// caption that matches none keeps the previous order but still reloads.
void Tkeszletertekszamitasform::SetOrderBy(const QString& caption) {
    for (int i = 0; i < int(std::size(kOrders)); ++i) {
        const bool chosen = kOrders[i].caption->text() == caption;
        OrderActions[i]->setChecked(chosen);
        if (chosen) {
            FRendezes = QString::fromLatin1(kOrders[i].field);
            RendezettsegCombo->setCurrentIndex(i);
        }
    }
    RunQuery();
}

// Computes the list anew from the members and brings table, totals, title and actions in line with
// it. The user's position is kept by product, not by row number, since a new order or filter moves
// the rows.
void Tkeszletertekszamitasform::RunQuery() {
    WaitCursor wait;
    // An empty list leaves the remembered product as it was. If a filter finds nothing and the
    // full list follows, the cursor can still return to the product it was on before.
    if (KeszletErtekQuery->isActive() && !KeszletErtekQuery->isEmpty())
        m_remembered = KeszletErtekQuery->fieldValue(QStringLiteral("Kod")).toInt();
    // Two things are gathered side by side: conditions with their bound parameters for the
    // statement, and a readable description of the same criteria for printing.
    QStringList conditions, description;
    QVariantMap params;
    AppendBoundProductConditions(Criteria, conditions, params, description);
    // The warehouses appear in the description only; they limit the quantities, not the products,
    // and go to the valuation as a list of ids.
    if (!Warehouses.isEmpty())
        AddCheckedItemsDescription(Criteria.Raktarak, description, Msg::frKovetkezoRaktarakban.text());
    AddGroupsCondition(Criteria.Csoportok, conditions, QStringLiteral("A2.ACSOP"), false);
    AddCheckedGroupsDescription(Criteria.Csoportok, description, Msg::frCsoportok.text());
    FinishFilterDescription(description);
    // Zero stock is left out by StockValuation::Read and not by a condition, so the description
    // gets its line here.
    if (!WithZeroStock)
        description << Msg::MSG_NULLATOL_ELTERO_RAKKESZ.text();
    FilterLines = description;
    // The rows are complete before the table is emptied below, so the old list stays in place
    // while the values are computed.
    const QList<ValuedProduct> rows =
        StockValuation::Read(DataModule().CompanyConnection(), Method, Warehouses, WithZeroStock, FRendezes,
                             Session().UnitPriceDecimals, conditions, params);
    // Keeps the bound controls from following every appended row; it pairs with enableControls
    // after the loop.
    KeszletErtekQuery->disableControls();
    // The table is opened on the first run and stays open afterwards; later runs just empty it.
    if (!KeszletErtekQuery->isActive())
        KeszletErtekQuery->open();
    KeszletErtekQuery->emptyTable();
    for (const ValuedProduct& p : rows) {
        KeszletErtekQuery->append();
        // The product id is not shown in the grid, but the cursor is restored by it.
        KeszletErtekQuery->fieldByName(QStringLiteral("Kod")).setValue(p.id);
        KeszletErtekQuery->fieldByName(QStringLiteral("Arukod")).setValue(p.code);
        KeszletErtekQuery->fieldByName(QStringLiteral("Megnevezes")).setValue(p.name);
        KeszletErtekQuery->fieldByName(QStringLiteral("Mee")).setValue(p.unit);
        KeszletErtekQuery->fieldByName(QStringLiteral("CalcMennyiseg")).setValue(p.quantity);
        KeszletErtekQuery->fieldByName(QStringLiteral("CalcNetto")).setValue(p.net);
        KeszletErtekQuery->fieldByName(QStringLiteral("CalcBrutto")).setValue(p.gross);
        KeszletErtekQuery->fieldByName(QStringLiteral("CalcBeszar")).setValue(p.unitCost);
        KeszletErtekQuery->fieldByName(QStringLiteral("CalcBruttoBeszar")).setValue(p.grossUnitCost);
        KeszletErtekQuery->post();
    }
    KeszletErtekQuery->enableControls();
    // 0 means that no product is remembered. If the remembered one is no longer in the list, the
    // cursor goes to the first row.
    if (m_remembered == 0 || !KeszletErtekQuery->locate(QStringLiteral("Kod"), {m_remembered}))
        KeszletErtekQuery->first();
    // Summed from the same rows the table has just received. The sum is formatted afterwards, so
    // the amounts are not cut to the shown decimals one by one.
    Totals = StockValuation::Totals(rows);
    const QString currency = QLatin1Char(' ') + Session().BaseCurrencyName;
    NettoOsszesen->setText(FormatAmount(Session().NetDecimals, Totals.net) + currency);
    BruttoOsszesen->setText(FormatAmount(Session().NetDecimals, Totals.gross) + currency);
    Footer->refresh();
    // Each method has its own title text, with %d for the number of products and %s for the filter
    // state. ListCaption below gets both values.
    QString caption;
    switch (Method) {
    case ValuationMethod::Fifo:
        caption = formText("msgCapFIFOSzerint",
                           QStringLiteral("Készletérték számítás FIFO szerint - %d termék listázva %s"));
        break;
    case ValuationMethod::Average:
        caption = formText(
            "msgCapMerlAtlagArSzerint",
            QStringLiteral("Készletérték számítás mérlegelt átlagár szerint - %d termék listázva %s"));
        break;
    case ValuationMethod::Settlement:
        caption =
            formText("msgCapElszamArSzerint",
                     QStringLiteral("Készletérték számítás elszámoló ár alapján - %d termék listázva %s"));
        break;
    case ValuationMethod::None:
        caption = formText("msgCapKeszlErtSzamitas",
                           QStringLiteral("Készletérték számítás - %d termék listázva %s"));
        break;
    }
    setWindowTitle(ListCaption(caption, int(rows.size()), FSzurt));
    // Search and printing make no sense on an empty list, so both follow the row count after each
    // load.
    ActKeres->setEnabled(!rows.isEmpty());
    EnableListPrint(ActNyomt, !rows.isEmpty(), QStringLiteral("KESZLETERTEK_NYOMTATAS"));
}

// Passes the layout key, the grid and the table to the common closing routine before the base
// class handles the event.
void Tkeszletertekszamitasform::closeEvent(QCloseEvent* event) {
    CloseListWindow(this, kLayoutKey, wwDBGrid1, {KeszletErtekQuery});
    QWidget::closeEvent(event);
}

} // namespace cv
