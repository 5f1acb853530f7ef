// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/TAruForm.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DisplayFormat.h"
#include "common/GridFooter.h"
#include "common/GridHelpers.h"
#include "common/IListTabHost.h"
#include "common/Language.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NotificationHub.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/DbConnection.h"
#include "printing/labels/TDymoAruEtikettForm.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/editor/TAruSzerkesztesForm.h"
#include "products/labels/TAruEtikettForm.h"
#include "products/list/ListColumns.h"
#include "products/list/ProductListQuery.h"
#include "products/list/RecycleBin.h"
#include "products/list/TArlistaNyomtForm.h"
#include "products/list/TAruParkoloForm.h"
#include "products/list/TAruSzuresForm.h"
#include "products/list/TArugyartasszimForm.h"
#include "products/list/TAtarazForm.h"
#include "products/production/ProductionStockServices.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSplitter>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace cv::products {

namespace {

// Each row pairs a sort column with the object name of its menu action. The row index also selects
// the caption, the entry of the sort combo and the action in SortActions, so these lists must keep
// the same order. The names are in mixed case and are compared exactly with SortColumn.
const char* const kSortColumns[][2] = {{"Kod", "RendezettsegKodra"},
                                       {"Megnevezes", "RendezettsegMegnevezesre"},
                                       {"Arukod", "RendezettsegArukodra"},
                                       {"Cikkszam", "RendezettsegCikkszamra"},
                                       {"Mennyiseg", "RendezettsegMennyisegre"}};

// Quick search starts on the printable characters of the list's code page.
bool startsQuickSearch(const QString& text) {
    // Keys that produce no text, such as the arrows, give an empty string and end here.
    if (text.size() != 1)
        return false;
    const QChar c = text.at(0).toUpper();
    // The character is raised to upper case first, so "a" is tested as 65. The range 33 to 96
    // covers digits, capitals and most punctuation, and 123 to 125 the braces and the bar. The
    // space (32) and the tilde (126) start no search.
    if ((c.unicode() >= 33 && c.unicode() <= 96) || (c.unicode() >= 123 && c.unicode() <= 125))
        return true;
    // The accented Hungarian capitals lie outside the two ranges and are listed one by one.
    return QStringLiteral("ÁÉÍÓÖŐÚÜŰ").contains(c);
}

} // namespace

// Builds the menus, both grids and the connections but reads no products; InitList does the first
// load. The query belongs to the data module, not to this window, so closing the window must close
// the query explicitly, as FormClose does.
TAruForm::TAruForm(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("AruForm"));
    setWindowTitle(QStringLiteral("Termékek"));
    DeclareTextKind(this, TextKind::Caption);
    DeclareTranslatesItself(this);
    TCegesDM& dm = TCegesDM::Instance();
    AruLekQuery = &dm.AruLekQuery;
    auto* layout = new QVBoxLayout(this);
    MainMenu = NewMainMenu(this, layout);

    QMenu* operations =
        NamedMenu(MainMenu->addMenu(QStringLiteral("Műveletek")), QStringLiteral("mnuMuveletek"));
    ActUjTermek =
        action(operations, QStringLiteral("ActUjTermek"), QStringLiteral("Ú&j termék..."), Qt::Key_Insert);
    ActAdatok = action(operations, QStringLiteral("ActAdatok"), QStringLiteral("Adatok &módosítása..."));
    Ugyfelszerk = action(operations, QStringLiteral("Ugyfelszer"), QStringLiteral("&Törlés"), Qt::Key_Delete);
    Ugyfelszerk->setToolTip(QStringLiteral("Áru áthelyezése a lomtárba"));
    ActLomtar =
        action(operations, QStringLiteral("ActLomtar"), QStringLiteral("Lomtá&r..."), Qt::CTRL | Qt::Key_F8);
    ActAtarazas = action(operations, QStringLiteral("ActAtarazas"), QStringLiteral("Automatikus átárazás"));
    ActGyartasSzim =
        action(operations, QStringLiteral("ActGyartasSzim"), QStringLiteral("Gyártás szimuláció"));
    ActArlista = action(operations, QStringLiteral("ActArlista"), QStringLiteral("Árlista nyomtatása"));
    QMenu* list = NamedMenu(MainMenu->addMenu(QStringLiteral("Lista")), QStringLiteral("mnuLista"));
    ActSzures = action(list, QStringLiteral("ActSzures"), QStringLiteral("&Szűrés..."), Qt::Key_F4);
    ActTeljesLista =
        action(list, QStringLiteral("ActTeljesLista"), QStringLiteral("T&eljes lista"), Qt::CTRL | Qt::Key_T);
    Frissites = action(list, QStringLiteral("Frissites"), QStringLiteral("&Frissítés"), Qt::Key_F5);
    Kereses = action(list, QStringLiteral("Kereses"), QStringLiteral("K&eresés..."), Qt::Key_F3);
    RakkeszG = action(list, QStringLiteral("RakkeszG"), QStringLiteral("Termék raktárkészlete"));
    RakkeszG->setCheckable(true);
    OsszesensorGb = action(list, QStringLiteral("OsszesensorGb"), QStringLiteral("Nettó összértékek"));
    OsszesensorGb->setCheckable(true);
    QMenu* sort = NamedMenu(MainMenu->addMenu(QStringLiteral("Sorrend")), QStringLiteral("mnuSorrend"));
    const char* sortCaptions[] = {"&Sorszám", "&Megnevezés", "Termék&kód", "&Cikkszám", "Me&nnyiség"};
    for (int i = 0; i < 5; ++i) {
        QAction* a =
            action(sort, QString::fromLatin1(kSortColumns[i][1]), QString::fromUtf8(sortCaptions[i]));
        a->setCheckable(true);
        // Each handler keeps its own copy of the column name, since it runs after the loop is
        // over.
        const QString column = QString::fromLatin1(kSortColumns[i][0]);
        connect(a, &QAction::triggered, this, [this, column] { SetSortOrder(column); });
        SortActions << a;
    }
    QMenu* print = NamedMenu(MainMenu->addMenu(QStringLiteral("Nyomtatás")), QStringLiteral("mnuNyomtatas"));
    ActListaNyomtatas = action(print, QStringLiteral("ActListaNyomtatas"),
                               QStringLiteral("&Lista nyomtatása"), Qt::CTRL | Qt::Key_P);
    ActOsszetevoLista = action(print, QStringLiteral("ActOsszetevoLista"),
                               QStringLiteral("Összetevők listája"), Qt::CTRL | Qt::Key_O);
    ActOsszetevoTermek =
        action(print, QStringLiteral("ActOsszetevoTermek"), QStringLiteral("Termék összetevőinek nyomtatása"),
               Qt::CTRL | Qt::ALT | Qt::Key_O);
    ActEtikett = action(print, QStringLiteral("ActEtikett"), QStringLiteral("Etikett nyomtatása"),
                        Qt::CTRL | Qt::Key_E);
    ActDymo = action(print, QStringLiteral("ActDymo"), QStringLiteral("Dymo etikettnyomtatás"));
    QMenu* stock =
        NamedMenu(MainMenu->addMenu(QStringLiteral("Készletmozgás")), QStringLiteral("mnuKeszletmozgas"));
    ActBevet = action(stock, QStringLiteral("ActBevet"), QStringLiteral("Bevét"));
    ActKivet = action(stock, QStringLiteral("ActKivet"), QStringLiteral("Kivét"));
    ActAtadas = action(stock, QStringLiteral("ActAtadas"), QStringLiteral("Átadás"));
    // The stock documents of the current product, once the stock folder lends its editor.
    const int kinds[] = {1, 2, 3};
    int k = 0;
    for (QAction* a : {ActBevet, ActKivet, ActAtadas}) {
        // The counter moves through the kinds in step with the actions: 1 for ActBevet, 2 for
        // ActKivet, 3 for ActAtadas. StockMovement relies on 3 being the transfer between
        // warehouses.
        const int kind = kinds[k++];
        // Whether the stock editor is available is decided once, while the window is built. An
        // action without it gets no handler here.
        if (StockServices().stockDocument)
            connect(a, &QAction::triggered, this, [this, kind] { StockMovement(kind); });
        else
            WaitingFor(a, QStringLiteral("Tkeszletkonyvelesform"));
    }
    // The stock of the products by warehouse, the main window's list.
    QAction* warehouseStock =
        action(stock, QStringLiteral("actRaktarkeszlet"), QStringLiteral("Raktárkészlet"));
    // The main window's services are looked up at the click, and without them the action does
    // nothing.
    connect(warehouseStock, &QAction::triggered, this, [this] {
        if (IMainWindowServices* services = MainWindowServices())
            services->ExecuteAction(QStringLiteral("ActRaktarkeszlet"), this);
    });

    auto* top = new QHBoxLayout;
    cbRendezettseg = NewCombo(this, QStringLiteral("cbRendezettseg"));
    top->addWidget(NewLabel(this, QStringLiteral("lblRendezettseg"), QStringLiteral("Sorrend:")));
    top->addWidget(cbRendezettseg);
    top->addStretch();
    layout->addLayout(top);
    dsAru = new DataSource(QStringLiteral("dsAru"), this);
    dsAru->setDataSet(AruLekQuery);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    dbgAru = new DataGrid(QStringLiteral("dbgAru"), Splitter1);
    dbgAru->setUseFields(false); // the list sets its columns itself, as wide as their titles
    dbgAru->setDataSource(dsAru);
    dbgAru->setGridReadOnly(true);
    // The status line counts the products, not the stock rows of the grid below.
    MarkListGrid(dbgAru);
    qryRakkesz = new SqlDataSet(QStringLiteral("qryRakkesz"), &dm.ADOConnection1, this);
    OsszetevoQ = new SqlDataSet(QStringLiteral("OsszetevoQ"), &dm.ADOConnection1, this);
    dsRakkesz = new DataSource(QStringLiteral("dsRakkesz"), this);
    dsRakkesz->setDataSet(qryRakkesz);
    dbgRakkesz = new DataGrid(QStringLiteral("dbgRakkesz"), Splitter1);
    dbgRakkesz->setDataSource(dsRakkesz);
    dbgRakkesz->setGridReadOnly(true);
    // The same 50 pixels are the lower limit in applyListHeight and the threshold in
    // putStockLayout.
    dbgRakkesz->setMinimumHeight(50);
    // The stock grid and, in its footer under the quantities, the current product's whole stock.
    auto* stockPanel = new QWidget(Splitter1);
    stockPanel->setObjectName(QStringLiteral("pnlRakkesz"));
    auto* stockLayout = new QVBoxLayout(stockPanel);
    stockLayout->setContentsMargins(0, 0, 0, 0);
    stockLayout->setSpacing(0);
    // The grid was created as a child of the splitter and moves into the panel here. The splitter
    // is left with exactly two children, the list grid and the panel, which the stretch factors
    // and the two-size checks elsewhere depend on.
    dbgRakkesz->setParent(stockPanel);
    stockLayout->addWidget(dbgRakkesz, 1);
    lblRakkeszOsszesen =
        AddGridFooter(stockLayout, dbgRakkesz, {{"MENNYISEG", "lblRakkeszOsszesen"}}, &RakkeszFooter)
            .value(0);
    // The grid is hidden as well as its panel, so ToggleStockDetail has to show both.
    dbgRakkesz->hide();
    stockPanel->hide();
    // A taller window makes the list taller; the stock grid keeps its height.
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setChildrenCollapsible(false);
    layout->addWidget(Splitter1, 1);
    auto* footer = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        lblOsszertek[size_t(i)] = new QLabel(this);
        lblOsszertek[size_t(i)]->setObjectName(QStringLiteral("lblOsszertek%1").arg(i + 1));
        footer->addWidget(lblOsszertek[size_t(i)]);
    }
    footer->addStretch();
    layout->addLayout(footer);

    // Row colours by kind; alternate rows.
    const qint64 colours[8] = {SettingColor(QStringLiteral("ÁruTermékColor"), 16777215),
                               SettingColor(QStringLiteral("ÁruTermékFontColor"), 0),
                               SettingColor(QStringLiteral("ÁruSzolgColor"), 14351579),
                               SettingColor(QStringLiteral("ÁruSzolgFontColor"), 32512),
                               SettingColor(QStringLiteral("ÁruKésztermékColor"), 11522046),
                               SettingColor(QStringLiteral("ÁruKésztermékFontColor"), 142425),
                               SettingColor(QStringLiteral("ÁruGyártásColor"), 13738127),
                               SettingColor(QStringLiteral("ÁruGyártásFontColor"), 0)};
    dbgAru->gridModel()->setRowStyle([colours](const DataSet& ds, int row) {
        auto flag = [&](const char* name) {
            const Field* f = ds.findField(QString::fromLatin1(name));
            return f && ds.valueAt(row, *f).toInt() != 0;
        };
        // The kind is the index of a colour pair: 0 plain product, 1 service, 2 finished product,
        // 3 manufactured. The finished-product mark goes before the service mark because a recipe
        // product carries both.
        int kind = 0;
        if (flag("kesztermek"))
            kind = 2;
        else if (flag("szolgaltatas"))
            kind = 1;
        else if (flag("autogyart"))
            kind = 3;
        return RowColors{WindowsColor(colours[kind * 2]), WindowsColor(colours[kind * 2 + 1])};
    });
    PaintAlternateGridRow(dbgAru, WindowsColor(16185078));
    PaintAlternateGridRow(dbgRakkesz, WindowsColor(16185078));
    dbgAru->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };

    // An id of 0 asks the editor for a new product.
    connect(ActUjTermek, &QAction::triggered, this, [this] { EditProduct(0); });
    connect(ActAdatok, &QAction::triggered, this, [this] { EditProduct(CurrentRowProduct()); });
    // The double click reaches the grid even when the action is disabled, so the state is checked
    // here. On an empty list the id would be 0 and the editor would open for a new product.
    connect(dbgAru, &QAbstractItemView::doubleClicked, this, [this] {
        if (ActAdatok->isEnabled())
            EditProduct(CurrentRowProduct());
    });
    connect(Ugyfelszerk, &QAction::triggered, this, [this] { Ugyfelszer(); });
    connect(ActLomtar, &QAction::triggered, this, [this] { LomtarExecute(); });
    connect(ActListaNyomtatas, &QAction::triggered, this, [this] { ListaNyomtatasExecute(); });
    connect(ActEtikett, &QAction::triggered, this, [this] {
        // Every product of the list, the labels per product chosen in the label window.
        if (AruLekQuery->isActive() && !AruLekQuery->isEmpty())
            OpenProductLabels(AruLekQuery);
    });
    // The current product's labels on the label printer.
    connect(ActDymo, &QAction::triggered, this, [this] {
        // With no current row the id is 0 and no label window opens.
        if (const int product = CurrentRowProduct(); product > 0)
            TDymoAruEtikettForm::Open(this, product, {});
    });
    connect(ActOsszetevoLista, &QAction::triggered, this, [this] { OsszetevoNyomtatasExecute(true); });
    connect(ActOsszetevoTermek, &QAction::triggered, this, [this] { OsszetevoNyomtatasExecute(false); });
    connect(ActAtarazas, &QAction::triggered, this, [this] { AtarazasExecute(); });
    connect(ActGyartasSzim, &QAction::triggered, this, [this] { GyartasSzimExecute(); });
    connect(ActArlista, &QAction::triggered, this, [this] { ArlistaExecute(); });
    connect(ActSzures, &QAction::triggered, this, [this] { SzuresExecute(); });
    connect(ActTeljesLista, &QAction::triggered, this, [this] { ShowFullList(); });
    connect(Frissites, &QAction::triggered, this, [this] { FrissitesExecute(); });
    connect(Kereses, &QAction::triggered, this, [this] {
        // The search needs a column, so it goes by name when no column is selected.
        GyorskeresesForm().Bind(
            dsAru, dbgAru->selectedField().isEmpty() ? QStringLiteral("Megnevezes") : dbgAru->selectedField(),
            QString());
        modalRunner().runModal(GyorskeresesForm());
    });
    // toggled also fires when code changes the state. ListaNyomtatasExecute uses this to switch
    // the detail off and on again, while applyStockLayout blocks the signal and calls the method
    // itself.
    connect(RakkeszG, &QAction::toggled, this, [this](bool on) { ToggleStockDetail(on); });
    connect(OsszesensorGb, &QAction::toggled, this, [this](bool on) { ToggleTotals(on); });
    // activated reports only the user's own choice, so the setCurrentIndex call in
    // UpdateActionsAndCaption does not start another query.
    connect(cbRendezettseg, &QComboBox::activated, this,
            [this](int index) { SetSortOrder(QString::fromLatin1(kSortColumns[index][0])); });
    // Titles of columns without a sort order are ignored. The grid's spelling of the field may
    // differ in case, so the name from the table is passed on.
    connect(dbgAru, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (const auto& [column, name] : kSortColumns)
            if (field.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                SetSortOrder(QLatin1String(column));
    });
    // Each change of the current product updates the actions that depend on it and, while the
    // stock grid is in view, reads its warehouse rows. With the detail hidden, moving through the
    // list costs no stock query.
    connect(AruLekQuery, &DataSet::afterScroll, this, [this] {
        updateRowActions();
        if (dbgRakkesz->isVisible())
            reopenStockRows();
    });
    InstallHelp(this, QStringLiteral("lapok_arunyilvantartasa.htm"));
    // A product saved anywhere shows in the open list at once, as a saved invoice in its list.
    Notifications().subscribe<note::ProductCreated>(this, [this](const note::ProductCreated& created) {
        // The list's own editor reopens the list when it closes.
        if (!isVisible() || !AruLekQuery->isActive() || m_editorOpen)
            return;
        // The saved product becomes the current one. If the filter leaves it out, ReopenList falls
        // back to the first row.
        ReopenList(created.id);
    });
}

QAction* TAruForm::action(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key) {
    return NewMenuAction(this, menu, name, caption, key);
}

// Prepares the window for use. The rights are read before the first query because RunQuery sets
// the actions from them, and the stored layouts are applied last because loading the list and
// toggling the totals both set the columns anew.
void TAruForm::InitList() {
    TCegesDM& dm = TCegesDM::Instance();
    TranslateComponent(this);
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    // Closing and opening the warehouse table reads it again, so warehouses changed since the last
    // opening are seen.
    dm.RaktarT.close();
    dm.RaktarT.open();
    // Rights.
    m_canModify = HasProductRight(QStringLiteral("ARU_MODOSITAS"));
    m_canDelete = HasProductRight(QStringLiteral("ARU_TORLES"));
    ActUjTermek->setEnabled(HasProductRight(QStringLiteral("ARU_FELVITEL")));
    ActLomtar->setEnabled(HasProductRight(QStringLiteral("ARU_TOROLTBELEPES")));
    // The action stays available without the right to modify; only its caption changes from
    // modifying to viewing.
    ActAdatok->setText(m_canModify ? Msg::rsAdatokModositasa.text() : Msg::rsAdatokMegtekintese.text());
    RakkeszG->setEnabled(HasProductRight(QStringLiteral("RAKTARKESZLET_BELEPES")));
    fillSortChoices();
    // The filter of the list: its criteria reset, shown with the service and zero-stock options.
    TAruSzuresForm& filter = ProductFilter();
    filter.CallerId = QStringLiteral("Arulista");
    ResetProductCriteria(filter.SzuroAdatok);
    filter.Configure(true, false, false, true, true);
    const QString offered = ReadRegistryString(
        QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"), QStringLiteral("Arukod"));
    // Three names are accepted and compared exactly; any other value, for example "Mennyiseg",
    // gives the order by product code. The member is set directly instead of through SetSortOrder,
    // so that ShowFullList below runs the first query.
    SortColumn =
        QStringList{QStringLiteral("Arukod"), QStringLiteral("Megnevezes"), QStringLiteral("Cikkszam")}
                .contains(offered)
            ? offered
            : QStringLiteral("Arukod");
    ShowFullList();
    // Each of these callers finds the same reset criteria under its own id. FrissitesExecute reads
    // the "Arulista" entry back.
    for (const char* id : {"Arulista", "Raktarkeszletform", "Minkeszlet", "TermekPar", "Keszletertek"})
        filter.Saved[QLatin1String(id)] = filter.SzuroAdatok;
    // With no stored value the totals are on.
    const bool totals =
        ReadRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Terméklista összesensor"),
                           QStringLiteral("1")) == QLatin1String("1");
    // The signal is blocked because ToggleTotals is called directly below. Relying on the signal
    // would not be enough: with a stored "0" the unchecked action does not change, nothing is
    // emitted and the total labels would stay visible.
    OsszesensorGb->blockSignals(true);
    OsszesensorGb->setChecked(totals);
    OsszesensorGb->blockSignals(false);
    ToggleTotals(totals);
    dm.ReadMaxCurrencyPriceDecimals();
    // The stored columns are applied after ShowFullList and ToggleTotals, since both rebuild the
    // column list.
    AblakParamRoutines().ApplyLayout(QStringLiteral("Áru"), this, dbgAru);
    applyStockLayout();
    // The sort column is also the selected one, so typing in the grid searches in the column the
    // list is ordered by.
    dbgAru->setSelectedField(SortColumn);
    Opened = true;
    LogProductEvent(16003, QString());
}

void TAruForm::fillSortChoices() {
    FillSortChoices(cbRendezettseg, {&Msg::rvSorszam, &Msg::rvMegnevezes, &Msg::rvArukod, &Msg::rvCikkszam,
                                     &Msg::rvMennyiseg});
}

void TAruForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first showing after the list was prepared gives the list grid its kept height.
    if (m_heightPending) {
        // Cleared before use, so the kept height is applied once and later showings leave the
        // user's splitter position alone.
        m_heightPending = false;
        if (RakkeszG->isChecked())
            applyListHeight();
    }
    // Shown again after a language switch: its menus, sort choices, column titles, stock grid and
    // caption in the new one.
    if (!ListTextsInAnotherLanguage(this))
        return;
    TranslateComponent(this);
    // This caption depends on the right to modify, so it is set again after the general
    // translation.
    ActAdatok->setText(m_canModify ? Msg::rsAdatokModositasa.text() : Msg::rsAdatokMegtekintese.text());
    fillSortChoices();
    if (AruLekQuery->isActive()) {
        setColumnTitles();
        // The rows read again, standing on the same product: their own texts (product kind, VAT
        // rate and group names, units) in the new language, the stock grid's titles and warehouse
        // names too.
        ReopenList(CurrentRowProduct());
        // ReopenList reads the stock rows only when their grid is really on the screen. This
        // covers a grid that is switched on while a parent of it is not shown yet: it is not
        // hidden itself, but not visible either.
        if (!dbgRakkesz->isHidden() && !dbgRakkesz->isVisible())
            reopenStockRows();
    }
}

// Builds the complete column list each time, because its titles follow the language and the price
// level names, and its content follows the totals switch and the chosen price list.
void TAruForm::setColumnTitles() {
    QStringList levels;
    for (const PriceLevel& level : PriceLevels())
        levels << level.name;
    QList<GridColumn> columns{
        {QStringLiteral("Kod"), 8, Msg::rvSorszam.text()},
        {QStringLiteral("Arukod"), 14, Msg::rvTermekkod.text()},
        {QStringLiteral("Megnevezes"), 30, Msg::rvMegnevezes.text()},
        {QStringLiteral("Cikkszam"), 14, Msg::rvCikkszam.text()},
        {QStringLiteral("Mennyiseg"), 12, Msg::rvMennyiseg.text()},
        {QStringLiteral("Mee"), 6, Msg::rvMee.text()},
        {QStringLiteral("VTSZ"), 10, TariffNumberTitle()},
        {QStringLiteral("AfaSzoveg"), 12, FormText(this, QStringLiteral("rvAfa"), QStringLiteral("Áfa"))},
        {QStringLiteral("suly"), 10, FormText(this, QStringLiteral("rvSuly"), QStringLiteral("Súly"))}};
    for (int g = 1; g <= 3; ++g)
        columns << GridColumn{QStringLiteral("Csoport%1").arg(g), 15, ProductGroupTitle(g)};
    columns << GridColumn{QStringLiteral("SzolgaltatasCalc"), 20,
                          FormText(this, QStringLiteral("rvAruTipusa"), QStringLiteral("Áru típusa"))};
    for (int level = 1; level <= 4; ++level) {
        columns << GridColumn{QStringLiteral("Netto%1").arg(level), 14,
                              levels[level - 1] + QLatin1Char(' ') + Msg::msgNetto.text()};
        columns << GridColumn{QStringLiteral("Brutto%1").arg(level), 14,
                              levels[level - 1] + QLatin1Char(' ') + Msg::msgBrutto.text()};
    }
    columns << GridColumn{
        QStringLiteral("Ubeszerzesiar"), 14,
        FormText(this, QStringLiteral("rvUtolsoBeszar"), QStringLiteral("Utolsó beszerzési ár"))};
    for (int slot = 1; slot <= 4; ++slot)
        columns << GridColumn{QStringLiteral("vnetto%1").arg(slot), 14, CurrencyPriceTitle(slot)};
    // The stock value columns exist only while the totals are switched on, so ToggleTotals has to
    // call this method again.
    if (OsszesensorGb->isChecked())
        for (int level = 1; level <= 4; ++level)
            columns << GridColumn{QStringLiteral("ossznetto%1").arg(level), 16,
                                  levels[level - 1] + QLatin1Char(' ') + Msg::msgOsszertek.text()};
    columns << GridColumn{QStringLiteral("Minmennyiseg"), 12,
                          FormText(this, QStringLiteral("rvMinMennyiseg"),
                                   QStringLiteral("Minimális mennyiség"))}
            << GridColumn{QStringLiteral("HASZONKULCS"), 10,
                          FormText(this, QStringLiteral("rvHaszonkulcs"), QStringLiteral("Haszonkulcs"))};
    // Statement must already describe the open query here: the two price-list columns are added
    // only if that statement contains them. Their titles carry the name of the price list chosen
    // in the filter.
    if (Statement.withPriceList) {
        const QString name = ProductFilter().SzuroAdatok.ArlistaNev;
        columns << GridColumn{QStringLiteral("arlistaar"), 14, name + QLatin1Char(' ') + Msg::msgNetto.text()}
                << GridColumn{QStringLiteral("arlistaarbrutto"), 14,
                              name + QLatin1Char(' ') + Msg::msgBrutto.text()};
    }
    SetListColumns(dbgAru, *AruLekQuery, columns);
}

// Sets formats and text handlers on the fields of the open query. RunQuery, ReopenList and the
// delete action call it after each opening.
void TAruForm::applyFormats() {
    const SessionState& s = Session();
    const QString money = DecimalDisplayFormat(s.UnitPriceDecimals) + QLatin1Char(' ') + s.BaseCurrencyName;
    auto format = [this](const QString& name, const QString& f) {
        // Some fields, such as the price-list prices, are not in every statement and are skipped
        // when absent.
        if (Field* field = AruLekQuery->findField(name))
            field->displayFormat = f;
    };
    for (const char* q : {"Mennyiseg", "Minmennyiseg"})
        format(QString::fromLatin1(q), DecimalDisplayFormat(s.QuantityDecimals));
    format(QStringLiteral("HASZONKULCS"), QStringLiteral("###,###0.00 %"));
    for (int level = 1; level <= 4; ++level) {
        format(QStringLiteral("Netto%1").arg(level), money);
        format(QStringLiteral("Brutto%1").arg(level), money);
        format(QStringLiteral("ossznetto%1").arg(level), money);
    }
    for (const char* m : {"Ubeszerzesiar", "arlistaar", "arlistaarbrutto"})
        format(QString::fromLatin1(m), money);
    // The group and VAT rate names in the interface language, as the invoice's look-ups give them.
    for (int g = 1; g <= 3; ++g)
        if (Field* f = AruLekQuery->findField(QStringLiteral("Csoport%1").arg(g)))
            f->lookupResultField = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    // The VAT rate follows the interface language in the same way as the three groups above.
    if (Field* f = AruLekQuery->findField(QStringLiteral("AfaSzoveg")))
        f->lookupResultField = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    // The unit in the interface language where the product has one (its foreign unit of that
    // language, the one the invoice takes for its lines); else the unit it is stored with.
    if (Field* unit = AruLekQuery->findField(QStringLiteral("Mee"))) {
        const QString foreign = CurrentForeignTextColumn(QStringLiteral("MEE"));
        // In the language whose unit is the stored one, a handler left from another language must
        // be removed, or the foreign unit would go on showing after the switch.
        if (foreign == QLatin1String("MEE"))
            unit->onGetText = nullptr;
        else
            unit->onGetText = [foreign](const Field& f, const QVariant& v) {
                const Field* own = f.dataSet().findField(foreign);
                // A missing or blank foreign unit falls back to the stored one: with "db" stored
                // and "pcs" as the foreign unit the cell shows "pcs", and with a blank foreign
                // unit it shows "db".
                const QString shown = own ? own->asString().trimmed() : QString();
                return shown.isEmpty() ? v.toString() : shown;
            };
    }
}

// Builds the statement anew from the filter and the sort order, unlike ReopenList, which runs the
// present statement again. A change of criteria or order therefore has to come through here.
void TAruForm::RunQuery() {
    TCegesDM& dm = TCegesDM::Instance();
    dm.WeightUnit = ReadCompanySetting(QStringLiteral("SulyMee"), QStringLiteral("kg"));
    // An open list gives the product to return to; before the first opening, or with no rows, the
    // last remembered id is used.
    const int keep =
        AruLekQuery->isActive() && !AruLekQuery->isEmpty() ? CurrentRowProduct() : CurrentProductId;
    AruLekQuery->disableControls();
    AruLekQuery->close();
    // The statement is kept as a member because the totals, the component list and the repricing
    // derive their own statements from it and so cover the same products as the list.
    Statement = BuildProductListStatement(ProductFilter().SzuroAdatok, SortColumn, Session().GrossDecimals);
    FilterDescription = Statement.description;
    AruLekQuery->sql = Statement.sql;
    AruLekQuery->open();
    applyFormats();
    setColumnTitles();
    computeTotals();
    AruLekQuery->enableControls();
    // The product may be missing from the new result, for instance after a narrower filter, and
    // the list then starts at its first row.
    if (keep == 0 || !AruLekQuery->locate(QStringLiteral("Kod"), {keep}))
        AruLekQuery->first();
    // The remembered id now follows the row actually reached, which may differ from the one looked
    // for.
    CurrentProductId = CurrentRowProduct();
    UpdateActionsAndCaption();
    if (dbgRakkesz->isVisible())
        reopenStockRows();
    updateRowActions();
    Opened = true;
}

void TAruForm::computeTotals() {
    // With the totals off the labels are emptied and the sum query is not run at all.
    if (!OsszesensorGb->isChecked()) {
        for (QLabel* l : lblOsszertek)
            l->clear();
        return;
    }
    // The sums are computed from the list's own statement, so they cover the filtered products and
    // nothing else.
    Totals = ProductListStockValueTotals(Statement.sql);
    const SessionState& s = Session();
    // Each sum under the title of its column ("Kisker összérték: 1 200 Ft").
    const std::array<PriceLevel, 4> levels = PriceLevels();
    // One index runs through the price levels, the sums and the labels, so all three must keep the
    // order of the four net levels.
    for (int i = 0; i < 4; ++i)
        lblOsszertek[size_t(i)]->setText(
            levels[size_t(i)].name + QLatin1Char(' ') + Msg::msgOsszertek.text() + QStringLiteral(": ") +
            FormatFloat(DecimalDisplayFormat(s.NetDecimals) + QLatin1Char(' ') + s.BaseCurrencyName,
                        Totals[size_t(i)]));
}

// Sets what depends on the list as a whole, while updateRowActions sets what depends on the
// current row. It has to run first after a query, because it refreshes m_canPrint, which
// updateRowActions reads.
void TAruForm::UpdateActionsAndCaption() {
    const bool rows = AruLekQuery->isActive() && !AruLekQuery->isEmpty();
    Kereses->setEnabled(rows);
    // Without the right to change, the data are shown for viewing.
    ActAdatok->setEnabled(rows);
    Ugyfelszerk->setEnabled(rows && m_canDelete);
    ActAtarazas->setEnabled(rows);
    // The full list is offered only while a filter is in force.
    ActTeljesLista->setEnabled(Filtered);
    m_canPrint = HasProductRight(QStringLiteral("ARU_LISTANYOMTATAS"));
    for (QAction* a : {ActListaNyomtatas, ActOsszetevoLista})
        OfferListPrint(a, rows && m_canPrint);
    // The stock movements of the current product, each by the right of its kind of document.
    if (StockServices().stockDocument) {
        // Without the stock editor these actions were given no handler, and their state is not
        // touched here.
        const std::pair<QAction*, const char*> movements[] = {
            {ActBevet, "KONYVELES_BEVET"}, {ActKivet, "KONYVELES_KIVET"}, {ActAtadas, "KONYVELES_ATADAS"}};
        for (const auto& [a, right] : movements)
            a->setEnabled(rows && HasProductRight(QString::fromLatin1(right)));
    }
    setWindowTitle(Msg::rsAlapCaptionAru.format(rows ? AruLekQuery->recordCount() : 0,
                                                Filtered ? Msg::rsSzurtLista.text() : QString()));
    // A click toggles a checkable action by itself, so choosing the present order again would
    // uncheck it. Setting all five from SortColumn puts the mark back.
    for (int i = 0; i < SortActions.size(); ++i)
        SortActions[i]->setChecked(QLatin1String(kSortColumns[i][0]) == SortColumn);
    for (int i = 0; i < 5; ++i)
        if (QLatin1String(kSortColumns[i][0]) == SortColumn)
            cbRendezettseg->setCurrentIndex(i);
}

// Collects what the component list and the product list have in common when printed. The data set
// name must match one of the two queries, since it decides whose data the print uses.
ListPrintRequest TAruForm::printRequest(const QString& dataSetName, const QString& caption,
                                        const QString& layoutFile) {
    ListPrintRequest r;
    r.owner = this;
    // The product query belongs to the data module and the component query to this window, so the
    // owner differs. The casts are needed because the two pointer types have no common type for
    // the conditional expression.
    r.dataOwner = dataSetName == QLatin1String("AruLekQuery") ? static_cast<QObject*>(&TCegesDM::Instance())
                                                              : static_cast<QObject*>(this);
    r.centralData = dataSetName == QLatin1String("AruLekQuery");
    r.dataSetName = dataSetName;
    r.filterDescription = FilterDescription;
    r.caption = caption;
    r.filtered = Filtered;
    r.layoutFile = ResolveIniFileForLanguage(layoutFile);
    r.registryKey = QStringLiteral("Nyomtatás\\Árulista");
    r.helpPage = QStringLiteral("lapok_arunyomtatasa.htm");
    return r;
}

void TAruForm::ListaNyomtatasExecute() {
    if (!AruLekQuery->isActive() || AruLekQuery->isEmpty() || !HasListPrinter())
        return;
    // The stock detail is off and the grid still while the list prints.
    const bool detail = RakkeszG->isChecked();
    // Unchecking fires toggled, which hides the stock grid and closes its query, so rows passed
    // during printing do not read warehouse stock.
    RakkeszG->setChecked(false);
    AruLekQuery->disableControls();
    // The guard also runs when the printing throws. It enables the controls first and then
    // restores the stock detail, which reads the rows of the current product again.
    auto restore = qScopeGuard([&] {
        AruLekQuery->enableControls();
        RakkeszG->setChecked(detail);
    });
    PrintList(printRequest(QStringLiteral("AruLekQuery"), Msg::msgTermeklistaNyomtatas.text(),
                           QStringLiteral("\\arulista.ini")));
}

// Opens the component query for the finished products of the whole list or for the current product
// alone. The result tells whether there is anything to print, and false covers both a product
// without a recipe and a recipe without components.
bool TAruForm::OpenComponentList(bool wholeList) {
    QString condition;
    if (wholeList) {
        // The condition is derived from the list's statement, so only finished products that pass
        // the present filter are included.
        condition = FinishedProductsOfList(Statement.sql);
    } else {
        // The row checks stand first, so no field is read from a closed or empty query.
        const bool finished = AruLekQuery->isActive() && !AruLekQuery->isEmpty() &&
                              (AruLekQuery->fieldValue(QStringLiteral("kesztermek")).toInt() != 0 ||
                               AruLekQuery->fieldValue(QStringLiteral("autogyart")).toInt() != 0);
        if (!finished)
            return false;
        condition = QStringLiteral("ak.KESZTERMEKKOD = %1").arg(CurrentRowProduct());
    }
    OsszetevoQ->close();
    OsszetevoQ->sql = ComponentListStatement(condition);
    // The text for a missing value is passed as a parameter, so the printed list shows it in the
    // interface language.
    OsszetevoQ->setParam(QStringLiteral("nincs"), FormText(this, QStringLiteral("msgNincsMegadva"),
                                                           QStringLiteral("<nincs megadva>")));
    OsszetevoQ->open();
    return !OsszetevoQ->isEmpty();
}

void TAruForm::OsszetevoNyomtatasExecute(bool wholeList) {
    // The printer is checked before the component query is run, so without one no work is done.
    if (!HasListPrinter())
        return;
    // The list keeps its current row.
    if (!OpenComponentList(wholeList)) {
        ShowInformation(Msg::msgNincsNyomtatandoTetel);
        return;
    }
    PrintList(printRequest(QStringLiteral("OsszetevoQ"), Msg::msgCapOsszetevoListaNyomt.text(),
                           QStringLiteral("\\osszetevolista.ini")));
}

void TAruForm::updateRowActions() {
    const bool rows = AruLekQuery->isActive() && !AruLekQuery->isEmpty();
    const bool finished = rows && (AruLekQuery->fieldValue(QStringLiteral("kesztermek")).toInt() != 0 ||
                                   AruLekQuery->fieldValue(QStringLiteral("autogyart")).toInt() != 0);
    // The production simulation needs a product that is made from others, so it follows the
    // finished-product or manufacture mark of the current row.
    ActGyartasSzim->setEnabled(finished);
    // The components of the current product print only for a recipe or manufactured product.
    OfferListPrint(ActOsszetevoTermek, finished && m_canPrint);
    ActEtikett->setEnabled(rows);
    ActDymo->setEnabled(rows);
}

// Gives 0 when there is no current row. EditProduct takes 0 as a request for a new product, so a
// caller that wants the existing one must first make sure that the list has rows.
int TAruForm::CurrentRowProduct() const {
    return AruLekQuery->isActive() && !AruLekQuery->isEmpty()
               ? AruLekQuery->fieldValue(QStringLiteral("Kod")).toInt()
               : 0;
}

// Runs the present statement again and stands on the given product, or on the current one when the
// id is 0. Use RunQuery instead when the filter or the order has changed, as the statement text is
// not rebuilt here.
void TAruForm::ReopenList(int productId) {
    WaitCursor wait;
    // The current row has to be read before the query is closed, since afterwards there is none.
    CurrentProductId = productId ? productId : CurrentRowProduct();
    const int target = CurrentProductId;
    AruLekQuery->close();
    AruLekQuery->open();
    applyFormats();
    computeTotals();
    // A product that was deleted, or that the filter leaves out, is not found, and the first row
    // becomes current.
    if (target == 0 || !AruLekQuery->locate(QStringLiteral("Kod"), {target}))
        AruLekQuery->first();
    UpdateActionsAndCaption();
    if (dbgRakkesz->isVisible())
        reopenStockRows();
    updateRowActions();
}

// The criteria are reset before they are saved, so a later refresh reads the full list and does
// not bring back the former filter.
void TAruForm::ShowFullList() {
    Filtered = false;
    ResetProductCriteria(ProductFilter().SzuroAdatok);
    ProductFilter().Saved[QStringLiteral("Arulista")] = ProductFilter().SzuroAdatok;
    RunQuery();
}

void TAruForm::FrissitesExecute() {
    TAruSzuresForm& filter = ProductFilter();
    // The filter object is shared with other lists, so the criteria saved for this one are taken
    // back before the query.
    filter.SzuroAdatok = filter.Saved.value(QStringLiteral("Arulista"));
    CurrentProductId = CurrentRowProduct();
    RunQuery();
}

// The query runs before the column is selected, because it sets the grid's columns again. With the
// sort column selected, typing in the grid searches in that column.
void TAruForm::SetSortOrder(const QString& column) {
    SortColumn = column;
    RunQuery();
    dbgAru->setSelectedField(column);
}

bool TAruForm::IsZeroStockIncluded() const {
    return ProductFilter().SzuroAdatok.NullasKeszlet;
}

// Looks for the product among the active rows or, with active false, in the recycle bin's tables.
// The inner joins require all three rows, so a product missing from one of the tables does not
// count as existing.
bool TAruForm::ProductExists(int productId, bool active) {
    // An id of 0 stands for a product still to be created, which EditProduct must let through.
    if (productId == 0)
        return true;
    try {
        const QString sql =
            active ? QStringLiteral("SELECT EXISTS (SELECT 1 FROM aru1 a1 JOIN aru2 a2 ON a2.kod = a1.kod "
                                    "JOIN aru3 a3 ON a3.kod = a1.kod WHERE a1.kod = ?)")
                   : QStringLiteral("SELECT EXISTS (SELECT 1 FROM aru1 a1 JOIN aru2p a2 ON a2.kod = "
                                    "a1.kod JOIN aru3p a3 ON a3.kod = a1.kod WHERE a1.kod = ?)");
        return CompanyDb().scalar(sql, {productId}).toBool();
    } catch (const std::exception&) {
        // A failed query counts as a missing product, so the callers refuse to go on.
        return false;
    }
}

// Opens the shared editor on one product, or on a new one for id 0. The editor can move through
// the list by itself and reports its product through SetListProduct, so CurrentProductId may
// differ from productId when it closes.
void TAruForm::EditProduct(int productId) {
    if (!ProductExists(productId)) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_ARUT_KITOROLTEK);
        return;
    }
    CurrentProductId = productId;
    TAruSzerkesztesForm& editor = ProductEditor();
    editor.ProductId = productId;
    editor.OpenedForSingleProduct = false;
    editor.ReleasesGroupsOnClose = false;
    editor.ProductBrowse = AruLekQuery;
    // This handler captures nothing from the window, unlike SetListProduct, which holds its
    // pointer and is removed after the editor closes.
    editor.ProductExists = [](int id) { return ProductExists(id); };
    editor.SetListProduct = [this](int id) { CurrentProductId = id; };
    // While the flag is set, the notification of a saved product does not reopen the list under
    // the editor.
    m_editorOpen = true;
    {
        // The guard clears the flag even if the editor throws; otherwise the list would no longer
        // react to products saved elsewhere.
        const auto closed = qScopeGuard([this] { m_editorOpen = false; });
        editor.Run();
    }
    // After a save the rows are read again and the list stands on the editor's last product.
    // Without a save the remembered id goes back to the row the list is on.
    if (editor.Saved)
        ReopenList(CurrentProductId);
    else
        CurrentProductId = CurrentRowProduct();
    // The editor outlives this call, so its links to this list are cut. SetListProduct would
    // otherwise keep a pointer to a window that may be closed.
    editor.ProductBrowse = nullptr;
    editor.SetListProduct = nullptr;
}

// Checks the product and the warehouses before opening the stock document; kind is 1, 2 or 3 as
// assigned in the constructor. The list is read again afterwards because the document can change
// the quantity shown.
void TAruForm::StockMovement(int kind) {
    const int product = CurrentRowProduct();
    if (product == 0 || !StockServices().stockDocument)
        return;
    // The list may be older than the database, so a product deleted in the meantime is caught
    // here.
    if (!ProductExists(product)) {
        ShowWarning(Msg::MSG_KIVALASZTOTT_ARUT_KITOROLTEK);
        return;
    }
    // The marks are read from the table and not from the list row, which may be out of date. A
    // null counts as not set.
    QSqlQuery row = CompanyDb().exec(
        QStringLiteral("SELECT coalesce(szolgaltatas, 0), coalesce(kesztermek, 0) FROM aru2 WHERE kod = ?"),
        {product});
    // Anything with the service mark is refused, and the second mark only chooses the message:
    // marks 1 and 1 give the recipe text, 1 and 0 the service text.
    if (row.next() && row.value(0).toInt() != 0) {
        // A recipe product is a service with its finished-product mark.
        if (row.value(1).toInt() != 0)
            ShowWarning(
                MessageText::keyedText(QStringLiteral("msgRecepturasKesztermek"),
                                       FormText(this, QStringLiteral("msgRecepturasKesztermek"),
                                                QStringLiteral("Nem adhat meg receptúrás készterméket!"))));
        else
            ShowWarning(Msg::MSG_SZOLGALTAST_NEM_ADHAT_MEG);
        return;
    }
    // Only a transfer needs a source and a target, so only kind 3 counts the warehouses; those
    // with aktiv at 0 or null are counted, and fewer than two end the action.
    if (kind == 3 &&
        CompanyDb()
                .scalar(QStringLiteral("SELECT count(*) FROM raktar WHERE coalesce(aktiv, 0) = 0"))
                .toInt() < 2) {
        ShowWarning(Msg::MSG_FUNKCOHOZ_LEGALABB_KET_RAKTAR_KELL);
        return;
    }
    setEnabled(false);
    {
        // The window takes no input while the document is open, and the guard enables it again
        // even after an exception.
        const auto enable = qScopeGuard([this] { setEnabled(true); });
        StockServices().stockDocument(this, kind, product);
    }
    ReopenList(product);
}

// Deletes the current product through DeleteProduct and then reopens the list on a neighbour or,
// if the product stayed, on the product itself.
void TAruForm::Ugyfelszer() {
    // The Delete key is the shortcut of this action, so pressing it with the focus in the sort
    // combo must not delete a product.
    if (cbRendezettseg->hasFocus() || !AruLekQuery->isActive() || AruLekQuery->isEmpty())
        return;
    // The values are copied out of the row because the callback below closes the query they come
    // from.
    ProductToDelete product{CurrentRowProduct(), AruLekQuery->fieldValue(QStringLiteral("Arukod")).toString(),
                            AruLekQuery->fieldValue(QStringLiteral("Megnevezes")).toString(),
                            AruLekQuery->fieldValue(QStringLiteral("Mennyiseg")).toDouble()};
    QVariant neighbour;
    // DeleteProduct calls this after its questions, so the list is fresh when the deletion is
    // decided. The answer false says that the product has left the list in the meantime.
    const DeleteOutcome outcome = DeleteProduct(product, [&] {
        AruLekQuery->close();
        AruLekQuery->open();
        applyFormats();
        if (!AruLekQuery->locate(QStringLiteral("Kod"), {product.id}))
            return false;
        // The neighbour has to be found while the product is still in the list; after the deletion
        // its position would be lost.
        neighbour = GetAdjacentRecordKey(*AruLekQuery, true, product.id);
        return true;
    });
    // An unset neighbour converts to 0, which makes ReopenList stay on the current row. The other
    // branch reopens too, because the callback may have read the rows again without refreshing the
    // totals, the caption or the actions.
    if (outcome == DeleteOutcome::Moved || outcome == DeleteOutcome::Deleted)
        ReopenList(neighbour.toInt());
    else
        ReopenList(product.id);
}

void TAruForm::LomtarExecute() {
    TAruParkoloForm bin(window());
    bin.Run();
    // The list is read again only if something was restored, and it then stands on that product if
    // the filter shows it.
    if (bin.Restored)
        ReopenList(bin.RestoredProductId);
}

void TAruForm::AtarazasExecute() {
    // The action is enabled whenever the list has rows, so the right to modify is checked here and
    // its absence reported.
    if (!m_canModify) {
        ShowNoRightMessage();
        return;
    }
    TAtarazForm form(window());
    form.ProductList = AruLekQuery;
    // The repricing gets the select of the present statement, so it changes exactly the products
    // the filter shows, not the whole stock.
    form.ProductListSelect = ProductListSelect(Statement.sql);
    form.Run();
    if (form.Repriced)
        ReopenList(CurrentRowProduct());
}

void TAruForm::GyartasSzimExecute() {
    // updateRowActions enables the action only on a finished or manufactured product, so this
    // check also guarantees a current row for the lines below.
    if (!ActGyartasSzim->isEnabled())
        return;
    TArugyartasszimForm form(window());
    form.ProductId = CurrentRowProduct();
    form.ProductName = AruLekQuery->fieldValue(QStringLiteral("Megnevezes")).toString();
    form.Run();
}

// Borrows the shared filter for the price list and gives it back afterwards. The product list
// keeps its own criteria this way, whatever was chosen for the price list.
void TAruForm::ArlistaExecute() {
    TAruSzuresForm& filter = ProductFilter();
    const QString caller = filter.CallerId;
    // This is a full copy, since the filter window changes the criteria in place.
    const TAruSzuroAdatok kept = filter.SzuroAdatok;
    filter.CallerId = QStringLiteral("ArlistaNyomt");
    filter.Configure(true, false, false, true, false);
    const int result = filter.Run();
    if (result != mrCancel) {
        TArlistaNyomtForm list(window());
        // The state is set before RunQuery, which writes it into the window title. A full-list
        // answer then resets the criteria before the query uses them.
        list.SetFiltered(result == mrOk);
        if (result == TAruSzuresForm::mrTeljesLista)
            filter.ResetFilter();
        list.InitList();
        list.RunQuery();
        list.Run();
    }
    // This runs after a cancel too, since the caller id was changed before the filter was shown.
    filter.CallerId = caller;
    filter.SzuroAdatok = kept;
}

void TAruForm::SzuresExecute() {
    TAruSzuresForm& filter = ProductFilter();
    filter.CallerId = QStringLiteral("Arulista");
    filter.HelpPage = QStringLiteral("lapok_aruszurese.htm");
    filter.Configure(true, false, false, true, false);
    const int result = filter.Run();
    // OK keeps the criteria the filter now holds, and the full-list answer resets them. Any other
    // result, such as a cancel, leaves both the list and the Filtered flag as they were.
    if (result == mrOk) {
        Filtered = true;
        RunQuery();
    } else if (result == TAruSzuresForm::mrTeljesLista) {
        ShowFullList();
    }
}

QList<GridColumn> TAruForm::stockColumns() {
    // The field names are those of the layouts stored before ("ÁruRakkesz"), so a stored order and
    // its widths still apply.
    return {{QStringLiteral("RAKKOD"), 8,
             FormText(this, QStringLiteral("rvRaktarkod"), QStringLiteral("Raktárkód"))},
            {QStringLiteral("RaktarSzoveg"), 20, Msg::rvRaktar.text()},
            {QStringLiteral("MENNYISEG"), 12, Msg::rvMennyiseg.text()},
            {QStringLiteral("Mee"), 5, Msg::rvMee.text()},
            {QStringLiteral("Cikkszam"), 14, Msg::rvCikkszam.text()},
            {QStringLiteral("Termekkod"), 14, Msg::rvTermekkod.text()},
            {QStringLiteral("Termekneve"), 30, Msg::rvMegnevezes.text()},
            {QStringLiteral("FOGLALTKESZLET"), 10,
             FormText(this, QStringLiteral("rvFoglalt"), QStringLiteral("Foglalt készlet"))},
            {QStringLiteral("SZABADKESZLET"), 10,
             FormText(this, QStringLiteral("rvSzabad"), QStringLiteral("Szabad készlet"))},
            {QStringLiteral("BEERKEZOKESZLET"), 10,
             FormText(this, QStringLiteral("rvBeerkezo"), QStringLiteral("Beérkező készlet"))},
            {QStringLiteral("MEGRENDELTKESZLET"), 10,
             FormText(this, QStringLiteral("rvMegrendelt"), QStringLiteral("Megrendelt készlet"))}};
}

void TAruForm::titleStockColumns() {
    // The titles in the interface language; the order and widths the user gave stay.
    QHash<QString, QString> titles;
    // The names are compared in lower case, because a stored layout may spell a field differently
    // from the default list.
    for (const GridColumn& c : stockColumns())
        titles.insert(c.fieldName.toLower(), c.title);
    QList<GridColumn> columns = dbgRakkesz->columns();
    // A grid without columns gets the default order and widths.
    if (columns.isEmpty())
        columns = stockColumns();
    // A column whose field is not in the default list keeps the title it has.
    for (GridColumn& c : columns)
        c.title = titles.value(c.fieldName.toLower(), c.title);
    dbgRakkesz->setColumns(columns);
}

// Reads the warehouse rows of the current product and titles the grid. The callers run it only
// while the stock detail is switched on, as it queries the server for each product.
void TAruForm::reopenStockRows() {
    // The warehouse name comes from the column of the interface language. A column name cannot be
    // a query parameter, so it is put into the statement text.
    const QString name = CurrentLanguageColumn(QStringLiteral("MEGNEVEZES"));
    qryRakkesz->close();
    qryRakkesz->setSql(
        QStringLiteral("SELECT v.rakkod, v.%1 AS raktarszoveg, v.mennyiseg, a2.mee, a3.cikkszam, "
                       "a1.arukod AS termekkod, a3.megnevezes AS termekneve, v.foglalt AS foglaltkeszlet, "
                       "CASE WHEN a2.szolgaltatas = 1 THEN 0 ELSE COALESCE(v.mennyiseg, 0) - "
                       "COALESCE(v.foglalt, 0) END AS szabadkeszlet, v.beerkezo AS beerkezokeszlet, "
                       "v.megrendelt AS megrendeltkeszlet, v.kmennyiseg FROM vwrakkesz v "
                       "JOIN aru1 a1 ON a1.kod = v.arukod JOIN aru2 a2 ON a2.kod = v.arukod "
                       "LEFT JOIN aru3 a3 ON a3.kod = v.arukod WHERE v.arukod = :kod ORDER BY v.rakkod")
            .arg(name.toLower()));
    // The free stock in this statement is the quantity less the reserved part, so 10 with 3
    // reserved gives 7, and a service shows 0. On an empty list the parameter is 0.
    qryRakkesz->setParam(QStringLiteral("kod"), CurrentRowProduct());
    qryRakkesz->open();
    const int d = Session().QuantityDecimals;
    for (const GridColumn& c : stockColumns())
        if (Field* f = qryRakkesz->findField(c.fieldName)) {
            f->displayLabel = c.title;
            // The warehouse code is numeric but no quantity, so it gets no decimals.
            if (f->isNumeric() && c.fieldName != QLatin1String("RAKKOD"))
                f->displayFormat = DecimalDisplayFormat(d);
        }
    if (Field* f = qryRakkesz->findField(QStringLiteral("kmennyiseg")))
        f->visible = false;
    // The grid keeps its columns and their titles while the rows of the next product are read.
    titleStockColumns();
    // The footer shows the quantity from the list's own row and does not add up the warehouse
    // rows, so it agrees with the product grid above.
    lblRakkeszOsszesen->setText(
        FormatAmount(d, AruLekQuery->fieldValue(QStringLiteral("Mennyiseg")).toDouble()));
    RakkeszFooter->refresh();
}

void TAruForm::applyStockLayout() {
    // The stock grid's columns, the list grid's height and whether the stock detail is shown, as the
    // list was left; without the right to see the stock the detail stays off.
    dbgRakkesz->setUseFields(false);
    // The default columns are set first, so the grid is complete even when no layout was stored.
    dbgRakkesz->setColumns(stockColumns());
    TAblakParamSettings s;
    const bool stored = AblakParamRoutines().GetSettings(QStringLiteral("ÁruRakkesz"), s);
    if (stored) {
        TAblakParamRoutines::ApplyStoredColumns(s, dbgRakkesz);
        // Height holds the height of the list grid here, not that of a window, as putStockLayout
        // writes it.
        m_listHeight = s.Height;
        // The splitter has no final size before the window is shown, so the height is applied by
        // the first showEvent.
        m_heightPending = true;
    }
    const bool on = stored && s.WindowState == 1 && RakkeszG->isEnabled();
    // The signal is blocked and the method called directly, so the grid is set up exactly once
    // whether or not the checked state changes.
    RakkeszG->blockSignals(true);
    RakkeszG->setChecked(on);
    RakkeszG->blockSignals(false);
    ToggleStockDetail(on);
}

void TAruForm::applyListHeight() {
    // The list grid takes the height it was left with, the stock grid the rest (at least 50 pixels).
    if (m_listHeight <= 0)
        return;
    // The stock grid gets what the list leaves, but at least 50 pixels: of 600 in total, a list
    // height of 400 leaves 200, and one of 580 would leave 20 and so asks for 50. The splitter
    // then fits the two sizes into its real height.
    const QList<int> sizes = Splitter1->sizes();
    const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
    Splitter1->setSizes({m_listHeight, std::max(50, total - m_listHeight)});
}

void TAruForm::putStockLayout() {
    TAblakParamSettings s;
    TAblakParamRoutines::ReadWwGridColumns(dbgRakkesz, s);
    // The form's bounds are read first, because the height and the window state they bring are
    // replaced below.
    TAblakParamRoutines::ReadFormBounds(this, s);
    // The list grid's height and the state of the stock detail take the places of the height and the
    // window state; a stock grid lower than 50 pixels comes back 80 pixels high.
    const QList<int> sizes = Splitter1->sizes();
    if (RakkeszG->isChecked() && sizes.size() == 2) {
        int stock = sizes[1];
        // With the list at 570 and the stock grid at 30, the stock is taken as 80 and the stored
        // list height becomes 520, so the stock grid is usable when the window opens again.
        if (stock < 50)
            stock = 80;
        s.Height = std::max(1, sizes[0] + sizes[1] - stock);
    } else {
        // With the detail off, the splitter says nothing about the division, so the last known
        // list height is kept, or the window's own height if none is known.
        s.Height = m_listHeight > 0 ? m_listHeight : std::max(1, height());
    }
    // applyStockLayout reads this value back as the state of the stock detail: 1 is shown, 0 is
    // hidden.
    s.WindowState = RakkeszG->isChecked() ? 1 : 0;
    AblakParamRoutines().PutSettings(QStringLiteral("ÁruRakkesz"), s);
}

void TAruForm::ToggleStockDetail(bool on) {
    // The parent is the panel with the grid and its footer. Both levels are switched because the
    // grid was hidden separately when it was built.
    dbgRakkesz->parentWidget()->setVisible(on);
    dbgRakkesz->setVisible(on);
    if (on) {
        // The rows are read only now, since the query is kept closed while the detail is hidden.
        reopenStockRows();
        applyListHeight();
    } else {
        const QList<int> sizes = Splitter1->sizes();
        if (!sizes.isEmpty() && sizes.size() == 2 && sizes[1] > 0)
            m_listHeight = sizes[0];
        // Closing the query releases the rows; the next showing reads them again for the product
        // that is current then.
        qryRakkesz->close();
    }
}

// The choice is stored at each call, and InitList reads it at the next opening. The product rows
// are not read again: only the columns and the sums are renewed.
void TAruForm::ToggleTotals(bool on) {
    WriteRegistryString(QStringLiteral("Beállítások\\"), QStringLiteral("Terméklista összesensor"),
                        on ? QStringLiteral("1") : QStringLiteral("0"));
    if (AruLekQuery->isActive()) {
        setColumnTitles();
        computeTotals();
    }
    for (QLabel* l : lblOsszertek)
        l->setVisible(on);
}

bool TAruForm::gridKeyPress(QKeyEvent* event) {
    // Enter counts as handled even when the action is disabled, so the grid does not act on it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (ActAdatok->isEnabled())
            EditProduct(CurrentRowProduct());
        return true;
    }
    if (!startsQuickSearch(event->text()))
        return false;
    const QString field = dbgAru->selectedField();
    const QStringList searchable{QStringLiteral("Kod"), QStringLiteral("Arukod"), QStringLiteral("Cikkszam"),
                                 QStringLiteral("Megnevezes"), QStringLiteral("Mennyiseg")};
    QString column;
    // The name is taken from this list and not from the grid, because SortColumn and the sort
    // tables are compared with exact case.
    for (const QString& s : searchable)
        if (field.compare(s, Qt::CaseInsensitive) == 0)
            column = s;
    // Columns such as the prices have no quick search, and the key is reported as not handled.
    if (column.isEmpty())
        return false;
    // A search in the quantity column searches by name and keeps the order.
    if (column != QLatin1String("Mennyiseg") && column != SortColumn)
        SetSortOrder(column);
    TGyorskeresesForm& search = GyorskeresesForm();
    // The typed character becomes the start of the search text. Any change of order has been made
    // by now, so the search runs on the reordered rows.
    search.Bind(dsAru, column == QLatin1String("Mennyiseg") ? QStringLiteral("Megnevezes") : column,
                event->text());
    search.move(mapToGlobal(QPoint(30, 50)));
    modalRunner().runModal(search);
    return true;
}

// Stores the layouts and closes both queries. The product query belongs to the data module and
// would otherwise stay open after the window is gone.
void TAruForm::FormClose() {
    // A second call, or a close before the list was ever opened, must not overwrite the stored
    // layouts.
    if (!Opened)
        return;
    AblakParamRoutines().PutLayout(QStringLiteral("Áru"), this, dbgAru);
    // The stock layout is read from the grid, the splitter and the switch, so it is saved while
    // they still show the state the user left.
    putStockLayout();
    qryRakkesz->close();
    AruLekQuery->close();
    Opened = false;
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
}

void TAruForm::closeEvent(QCloseEvent* event) {
    // Everything is saved and released before the event is accepted, and the closing is never
    // refused.
    FormClose();
    event->accept();
}

} // namespace cv::products
