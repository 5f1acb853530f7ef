// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/minimum/Tminkeszletform.h"

#include "stock/StockWindowHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/ListPrintRequest.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "products/list/TAruSzuresForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Runs the window listing the goods that are short of their minimum. Sort choices from the
// actions, the combo box and the grid titles meet in SetOrder, filter choices in ApplyFilter and
// ResetFilter, and these end in RunQuery. RunQuery builds the statement from Criteria and Order,
// reopens the data module's shared query and brings totals, caption and actions up to date, so
// that state has to be set before it is called. showEvent loads the decimals, the layout and the
// first list; closeEvent stores the layout and closes the query.
const QString kLayoutKey = QStringLiteral("Minkészlet");
// An index means the same sort here, in both lists of order actions and in the combo box items of
// InitForm. A new sort goes into all of them at the same place, and the limits 5 and 6 written out
// below move with it. The names are the ones orderBy in MinimumStockQuery.cpp compares with.
const char* const kOrders[] = {"AruKod", "Megnevezes", "Mennyiseg", "Minmennyiseg", "Kulon", "Mee"};

} // namespace

// Only builds the window and its connections; the first list is read in showEvent, once the
// decimals and texts are known.
Tminkeszletform::Tminkeszletform(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("minkeszletform"));
    products::ResetProductCriteria(ProductCriteria);
    setWindowTitle(QStringLiteral("Minimális mennyiség"));
    DeclareTextKind(this, TextKind::Caption);
    // The query belongs to the data module and outlives the window, so the window closes it but
    // does not delete it.
    MinQuery = &TCegesDM::Instance().MinQuery;
    MinQueryds = new DataSource(QStringLiteral("MinQueryds"), this);
    MinQueryds->setDataSet(MinQuery);
    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(ToolBar1);
    wwDBGrid1 = new DataGrid(QStringLiteral("wwDBGrid1"), this);
    wwDBGrid1->setDataSource(MinQueryds);
    wwDBGrid1->setGridReadOnly(true);
    wwDBGrid1->setUseFields(false);
    wwDBGrid1->setColumns({{QStringLiteral("AruKod"), 15, QStringLiteral("Termékkód")},
                           {QStringLiteral("Megnevezes"), 40, QStringLiteral("Megnevezés")},
                           {QStringLiteral("Mennyiseg"), 12, QStringLiteral("Mennyiség")},
                           {QStringLiteral("MinMennyiseg"), 12, QStringLiteral("Minimális")},
                           {QStringLiteral("Kulon"), 12, QStringLiteral("Különbözet")},
                           {QStringLiteral("optmennyiseg"), 12, QStringLiteral("Optimális")},
                           {QStringLiteral("Mee"), 8, QStringLiteral("Mennyiségi egység")}});
    PaintAlternateGridRow(wwDBGrid1, WindowsColor(16185078));
    layout->addWidget(wwDBGrid1, 1);
    // The four quantities' totals in the grid's footer, each under its column.
    AddGridFooter(layout, wwDBGrid1,
                  {{"Mennyiseg", "MennyisegOsszesen", &MennyisegOsszesen},
                   {"MinMennyiseg", "MinimalisOsszesen", &MinimalisOsszesen},
                   {"Kulon", "KulonOsszesen", &KulonOsszesen},
                   {"optmennyiseg", "OptimalisOsszesen", &OptimalisOsszesen}},
                  &Footer);

    ActSzukit = StockAction(this, "ActSzukit", QStringLiteral("Szűrés"), QStringLiteral("F4"));
    // TeljesLista, ActKeres, ActFrissit and Ablakbezarasa get their actions in this call, so it
    // has to come before the toolbar and the connections that use them.
    CreateStockListActions(
        this, MinQueryds, wwDBGrid1, [this] { RunQuery(); }, TeljesLista, ActKeres, ActFrissit,
        Ablakbezarasa);
    ActNyomt = StockAction(this, "ActNyomt", QStringLiteral("&Nyomtatás"), QStringLiteral("Ctrl+P"));
    RendezettsegKodra = StockAction(this, "RendezettsegKodra", QStringLiteral("Árukód"));
    RendezettsegMegnevezesre = StockAction(this, "RendezettsegMegnevezesre", QStringLiteral("Megnevezés"));
    RendezettsegMennyisegre = StockAction(this, "RendezettsegMennyisegre", QStringLiteral("Mennyiség"));
    RendezettsegMinMennyisegre =
        StockAction(this, "RendezettsegMinMennyisegre", QStringLiteral("Minimális mennyiség"));
    RendezettsegKulonre = StockAction(this, "RendezettsegKulonre", QStringLiteral("Különbözet"));
    RendezettsegMeere = StockAction(this, "RendezettsegMeere", QStringLiteral("Mennyiség egység"));
    const QList<QAction*> orders{RendezettsegKodra,       RendezettsegMegnevezesre,
                                 RendezettsegMennyisegre, RendezettsegMinMennyisegre,
                                 RendezettsegKulonre,     RendezettsegMeere};
    for (int i = 0; i < orders.size(); ++i) {
        // The actions are in no QActionGroup, so SetOrder itself keeps a single one checked. It
        // does so with setChecked, which does not emit triggered and therefore does not lead back
        // here.
        orders[i]->setCheckable(true);
        connect(orders[i], &QAction::triggered, this, [this, i] { SetOrder(i); });
    }
    ToolBar1->addActions({ActSzukit, TeljesLista, ActKeres, ActFrissit, ActNyomt});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    ToolBar1->addWidget(RendezettsegCombo);
    // activated comes only from the user's choice, so setCurrentIndex in SetOrder starts no second
    // query, as it could with currentIndexChanged.
    connect(RendezettsegCombo, &QComboBox::activated, this, [this](int i) { SetOrder(i); });
    connect(TeljesLista, &QAction::triggered, this, [this] { ResetFilter(); });
    // Case is ignored because the grid's column is MinMennyiseg while the order is named
    // Minmennyiseg. A click on optmennyiseg matches no order and leaves the sort as it is.
    connect(wwDBGrid1, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (int i = 0; i < 6; ++i)
            if (field.compare(QLatin1String(kOrders[i]), Qt::CaseInsensitive) == 0)
                SetOrder(i);
    });
    connect(ActSzukit, &QAction::triggered, this, [this] { ActSzukitExecute(); });
    // The filter state, its lines and the title are passed as lambdas, so they can be read at
    // printing time instead of being fixed at their values in the constructor.
    ConnectListPrint(
        ActNyomt, this, MinQuery, [this] { return Filtered; }, QStringLiteral("minkeszlet.ini"),
        QStringLiteral("Minimális készlet"), {}, [this] { return FilterLines; },
        [this] { return formText("msgMinKeszletNyomt", QStringLiteral("Minimális készletek nyomtatása")); },
        QStringLiteral("MINIMALIS_NYOMTATAS"));
}

QString Tminkeszletform::formText(const char* key, const QString& hungarian) const {
    return GetComponentFormTextOr(QString::fromLatin1(key), this, hungarian);
}

void Tminkeszletform::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The footers take the user's footer colours each time the list shows.
    Footer->setColors(GridFooterColors::Read());
    TranslateComponent(this);
    // The decimals have to be read before InitForm, which runs the query: RunQuery uses
    // QuantityDecimals for the columns and the totals. The quantity's decimals are the default for
    // the weight, so a quantity setting of 3 and no weight setting give 3 for both.
    SessionState& s = Session();
    s.QuantityDecimals =
        quint8(ReadCompanySetting(QStringLiteral("Mennyisegnel tizedesek"), QStringLiteral("0")).toInt());
    s.WeightDecimals = quint8(
        ReadCompanySetting(QStringLiteral("Sulynal tizedesek"), QString::number(s.QuantityDecimals)).toInt());
    SetGridColumnTitle(wwDBGrid1, QStringLiteral("MinMennyiseg"),
                       formText("msgGDLMinMennyiseg", QStringLiteral("Minimális")));
    SetGridColumnTitle(wwDBGrid1, QStringLiteral("optmennyiseg"),
                       formText("msgGDLOptMennyiseg", QStringLiteral("Optimális")));
    SetGridColumnTitle(wwDBGrid1, QStringLiteral("Kulon"),
                       formText("msgGDLKulonbozet", QStringLiteral("Különbözet")));
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, wwDBGrid1);
    InitForm();
    // InitForm has already listed the goods by product code. Only the setting "Megnevezes" sorts
    // them again, by name; with another value just the code column is selected.
    const QString offer = ReadRegistryString(
        QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"), QStringLiteral("Arukod"));
    if (offer == QLatin1String("Megnevezes")) {
        SetOrder(1);
        wwDBGrid1->setSelectedField(QStringLiteral("Megnevezes"));
    } else {
        wwDBGrid1->setSelectedField(QStringLiteral("AruKod"));
    }
}

// Refilling the combo box runs no query; the SetOrder at the end does, and it also sets the combo
// box to its first item, the product code.
void Tminkeszletform::InitForm() {
    RendezettsegCombo->clear();
    RendezettsegCombo->addItems(
        {Msg::rvTermekkod.text(), Msg::rvAruMegnevezes.text(), Msg::rvMennyiseg.text(),
         formText("msgGDLMinMennyiseg", QStringLiteral("Minimális")),
         formText("msgGDLKulonbozet", QStringLiteral("Különbözet")), Msg::rvMee.text()});
    Filtered = false;
    TeljesLista->setEnabled(false);
    SetOrder(0);
}

// Once the query is closed there is no current product to remember, so the next RunQuery starts on
// the first row.
void Tminkeszletform::TablakAktiv(bool active) {
    if (!active)
        MinQuery->close();
}

// Takes an index of kOrders: 3 checks RendezettsegMinMennyisegre, sets Order to Minmennyiseg and
// so sorts by ARU2.MINMENNYISEG, largest first. Others, such as the -1 of a combo box without a
// choice, are ignored.
void Tminkeszletform::SetOrder(int index) {
    if (index < 0 || index > 5)
        return;
    const QList<QAction*> orders{RendezettsegKodra,       RendezettsegMegnevezesre,
                                 RendezettsegMennyisegre, RendezettsegMinMennyisegre,
                                 RendezettsegKulonre,     RendezettsegMeere};
    // Clicking the action that is already checked unchecks it, so the marks are set again even
    // when the order stays the same.
    for (int i = 0; i < 6; ++i)
        orders[i]->setChecked(i == index);
    RendezettsegCombo->setCurrentIndex(index);
    Order = QString::fromLatin1(kOrders[index]);
    RunQuery();
}

void Tminkeszletform::RunQuery() {
    // The current product's key has to be read before close, which gives up the rows. It stays
    // invalid when the query is closed or empty.
    const QVariant remembered = MinQuery->isActive() && !MinQuery->isEmpty()
                                    ? MinQuery->fieldValue(QStringLiteral("Kod"))
                                    : QVariant();
    MinQuery->close();
    QVariantMap params;
    const QStringList sql = MinimumStockQuery::Sql(Criteria, Order, params, &FilterLines);
    MinQuery->sql = sql;
    SetListParams(MinQuery, params);
    MinQuery->setPaged(100, QStringLiteral("ARU1.KOD"));
    MinQuery->open();
    // The decimals become zeros after the point: with 2 the format is "###,###0.00".
    const int qd = Session().QuantityDecimals;
    const QString format = QStringLiteral("###,###0.") + QString(qd, QLatin1Char('0'));
    for (const char* f : {"Mennyiseg", "MinMennyiseg", "Kulon", "optmennyiseg"})
        if (Field* field = MinQuery->findField(QString::fromLatin1(f)))
            field->displayFormat = format;
    // The totals and the count of the whole list in one statement.
    QStringList whole = sql;
    // The last line is the ORDER BY, which count and sums do not need. Anything Sql put after it
    // would be cut here in its place.
    whole.removeLast();
    // The sums name the aliases of the inner SELECT, and the same params fill its placeholders.
    // SQL's sum over no rows is NULL, so coalesce gives an empty list totals of 0.
    QSqlQuery q = DataModule().CompanyConnection().execNamed(
        QStringLiteral("SELECT count(*), coalesce(sum(Mennyiseg), 0), coalesce(sum(MinMennyiseg), 0), "
                       "coalesce(sum(Kulon), 0), coalesce(sum(optmennyiseg), 0) FROM (") +
            whole.join(QLatin1Char('\n')) + QStringLiteral(") m"),
        params);
    if (q.next()) {
        Count = q.value(0).toInt();
        MennyisegOsszesen->setText(FormatAmount(qd, q.value(1).toDouble()));
        MinimalisOsszesen->setText(FormatAmount(qd, q.value(2).toDouble()));
        KulonOsszesen->setText(FormatAmount(qd, q.value(3).toDouble()));
        OptimalisOsszesen->setText(FormatAmount(qd, q.value(4).toDouble()));
    }
    Footer->refresh();
    // After a new sort or filter the user stays on the same product if it is still listed;
    // otherwise the list goes to its first row.
    if (!remembered.isValid() || !MinQuery->locate(QStringLiteral("Kod"), {remembered}))
        MinQuery->first();
    setWindowTitle(ListCaption(
        formText("msgCapMinMennyiseg", QStringLiteral("Minimális mennyiség - %d termék listázva %s")), Count,
        Filtered));
    // Search and printing depend on there being rows, but TeljesLista on Filtered alone, so a
    // filter that finds nothing can still be lifted.
    ActKeres->setEnabled(Count > 0);
    EnableListPrint(ActNyomt, Count > 0, QStringLiteral("MINIMALIS_NYOMTATAS"));
    TeljesLista->setEnabled(Filtered);
}

// What the product filter's record asks of this list: its codes, names, VAT, unit, component,
// tariff, remark words and groups (the list has no warehouses, prices or zero-stock choice).
MinimumStockCriteria Tminkeszletform::CriteriaFromProductFilter(const products::TAruSzuroAdatok& f) {
    MinimumStockCriteria criteria;
    criteria.productCode = f.Arukod;
    criteria.articleNumber = f.Cikkszam;
    criteria.name = f.Megnevezes;
    criteria.vatCode = f.Afa;
    criteria.vatName = f.AfaNev;
    criteria.unit = f.Mee;
    // An empty or non-numeric key gives 0 from toInt, which Sql takes as no component filter.
    criteria.componentKey = f.OsszetevoKod.toInt();
    criteria.componentName = f.OsszetevoNev;
    criteria.customsCode = f.Vamtarifa;
    criteria.remarkWords = f.Megjegyzes;
    criteria.groups = f.Csoportok;
    return criteria;
}

// The shared product filter under the caller "Minkeszlet", without the service box, the warehouses,
// zero stock and deleted products (the list compares each product's total stock with its minimum).
// OK takes its criteria; "Teljes lista" resets the list. The filter's own caller and criteria are
// put back afterwards, so the other lists keep theirs.
void Tminkeszletform::ActSzukitExecute() {
    // The filter form is shared with other lists, so its caller and criteria are copied before
    // anything is changed. Whatever is added between here and the end must not return early, or
    // the form would keep this list's values.
    products::TAruSzuresForm& filter = products::ProductFilter();
    const QString caller = filter.CallerId;
    const products::TAruSzuroAdatok kept = filter.SzuroAdatok;
    const QString callerId = QStringLiteral("Minkeszlet");
    filter.CallerId = callerId;
    filter.SzuroAdatok = ProductCriteria;
    // The last argument is true only for the first opening from this window, as
    // ProductCriteriaRead is set right after it.
    filter.Configure(false, false, false, false, !ProductCriteriaRead);
    ProductCriteriaRead = true;
    // Stored after Configure, so that the entry holds the record as Configure left it.
    filter.Saved[callerId] = filter.SzuroAdatok;
    const int result = filter.Run();
    // With a result other than these two, such as a cancel, neither the list nor ProductCriteria
    // changes.
    if (result == mrOk) {
        ProductCriteria = filter.SzuroAdatok;
        ApplyFilter(CriteriaFromProductFilter(ProductCriteria));
    } else if (result == products::TAruSzuresForm::mrTeljesLista) {
        products::ResetProductCriteria(ProductCriteria);
        ResetFilter();
    }
    filter.CallerId = caller;
    filter.SzuroAdatok = kept;
}

// The list counts as filtered even when the criteria are all empty, so the caption and TeljesLista
// follow the user's OK and not the content of the criteria.
void Tminkeszletform::ApplyFilter(const MinimumStockCriteria& criteria) {
    Criteria = criteria;
    Filtered = true;
    RunQuery();
}

void Tminkeszletform::ResetFilter() {
    // A fresh record has empty texts and a component key of 0, so only the fixed shortfall
    // condition remains. Order is not touched, so the sort survives the reset.
    Criteria = MinimumStockCriteria{};
    Filtered = false;
    // The list is read again at once, so that what it shows is what it says.
    RunQuery();
}

// The layout goes under the same key that showEvent applies it from. The query is closed
// explicitly, since it does not go away with the window.
void Tminkeszletform::closeEvent(QCloseEvent* event) {
    AblakParamRoutines().PutLayout(kLayoutKey, this, wwDBGrid1);
    MinQuery->close();
    QWidget::closeEvent(event);
}

} // namespace cv
