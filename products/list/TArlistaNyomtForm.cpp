// SPDX-License-Identifier: LicenseRef-Corvantis
#include "products/list/TArlistaNyomtForm.h"

#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/DisplayFormat.h"
#include "common/GridHelpers.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SettingsStore.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "core/datamodule/TCegesDM.h"
#include "platform/MessageService.h"
#include "products/ProductCommon.h"
#include "products/ProductWidgets.h"
#include "products/list/ListColumns.h"
#include "products/list/TAruSzuresForm.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

namespace cv::products {

namespace {

// Each row holds a sort column, an action's object name and its caption. The row index also
// selects the entry of the sort combo and the action in SortActions, so a new or moved row needs
// the same change in fillSortChoices and in the loop bound of SetSortOrder.
const char* const kSorts[][3] = {{"KOD", "RendezettsegKodra", "&Sorszám"},
                                 {"MEGNEVEZES", "RendezettsegMegnevezesre", "&Megnevezés"},
                                 {"ARUKOD", "RendezettsegArukodra", "Árukó&d"},
                                 {"CIKKSZAM", "RendezettsegCikkszamra", "&Cikkszám"},
                                 {"MENNYISEG", "RendezettsegMennyisegre", "Me&nnyiség"}};

} // namespace

// Builds the controls and connects the actions but opens no query. The product list then calls
// SetFiltered, InitList, RunQuery and Run in this order: the title needs the filter state, the
// statement needs the sort column, and the window should open on a filled list.
TArlistaNyomtForm::TArlistaNyomtForm(QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ArlistaNyomtForm"));
    setWindowTitle(QStringLiteral("Árlista nyomtatása"));
    DeclareTextKind(this, TextKind::Caption);
    DeclareTranslatesItself(this);
    auto* layout = new QVBoxLayout(this);
    MainMenu = NewMainMenu(this, layout);
    QMenu* list = NamedMenu(MainMenu->addMenu(QStringLiteral("Lista")), QStringLiteral("mnuLista"));
    // The captions hold Hungarian letters and are decoded as UTF-8; the object names are plain
    // ASCII.
    auto add = [this](QMenu* menu, const char* name, const char* caption, const QKeySequence& key) {
        return NewMenuAction(this, menu, QString::fromLatin1(name), QString::fromUtf8(caption), key);
    };
    TeljesLista = add(list, "TeljesLista", "T&eljes lista", Qt::CTRL | Qt::Key_T);
    Szures = add(list, "Szures", "&Szűrés...", Qt::Key_F4);
    ActListaNyomtatas = add(list, "ActListaNyomtatas", "&Lista nyomtatása", Qt::CTRL | Qt::Key_P);
    Kereses = add(list, "Kereses", "K&eresés...", Qt::Key_F3);
    Frissites = add(list, "Frissites", "&Frissítés", Qt::Key_F5);
    QMenu* sort = NamedMenu(MainMenu->addMenu(QStringLiteral("Sorrend")), QStringLiteral("mnuSorrend"));
    for (const auto& [column, name, caption] : kSorts) {
        QAction* a = add(sort, name, caption, {});
        a->setCheckable(true);
        // The column is copied into a string that the handler captures by value, as the handler
        // runs long after the loop has ended.
        const QString c = QLatin1String(column);
        connect(a, &QAction::triggered, this, [this, c] { SetSortOrder(c); });
        SortActions << a;
    }
    auto* top = new QHBoxLayout;
    RendezettsegCombo = NewCombo(this, QStringLiteral("RendezettsegCombo"));
    top->addWidget(NewLabel(this, QStringLiteral("lblRendezettseg"), QStringLiteral("Sorrend:")));
    top->addWidget(RendezettsegCombo);
    top->addStretch();
    layout->addLayout(top);
    qryArLista = new SqlDataSet(QStringLiteral("qryArLista"), &TCegesDM::Instance().ADOConnection1, this);
    dsArLista = new DataSource(QStringLiteral("dsArLista"), this);
    dsArLista->setDataSet(qryArLista);
    dbgArLista = new DataGrid(QStringLiteral("dbgArLista"), this);
    dbgArLista->setUseFields(false); // the list sets its columns itself, as wide as their titles
    dbgArLista->setDataSource(dsArLista);
    dbgArLista->setGridReadOnly(true);
    dbgArLista->onKeyPress = [this](QKeyEvent* e) { return gridKeyPress(e); };
    layout->addWidget(dbgArLista, 1);
    resize(900, 500);

    // Background and font colour by kind: indexes 0 and 1 the finished product, 2 and 3 the
    // service, 4 and 5 the manufactured product, 6 and 7 the plain one. The row style reads index
    // kind * 2 and the one after it, so both orders must stay alike. The settings are read once
    // per window.
    const qint64 colours[8] = {SettingColor(QStringLiteral("ÁruKésztermékColor"), 11522046),
                               SettingColor(QStringLiteral("ÁruKésztermékFontColor"), 142425),
                               SettingColor(QStringLiteral("ÁruSzolgColor"), 14351579),
                               SettingColor(QStringLiteral("ÁruSzolgFontColor"), 32512),
                               SettingColor(QStringLiteral("ÁruGyártásColor"), 13738127),
                               SettingColor(QStringLiteral("ÁruGyártásFontColor"), 0),
                               SettingColor(QStringLiteral("ÁruTermékColor"), 16777215),
                               SettingColor(QStringLiteral("ÁruTermékFontColor"), 0)};
    dbgArLista->gridModel()->setRowStyle([colours](const DataSet& ds, int row) {
        // A field that the statement does not return counts as an unset flag. The value is read by
        // row number because the painted row need not be the current one.
        auto flag = [&](const char* name) {
            const Field* f = ds.findField(QString::fromLatin1(name));
            return f && ds.valueAt(row, *f).toInt() != 0;
        };
        // The finished-product mark is tested first because a recipe product also carries the
        // service mark and would otherwise take the service colours.
        const int kind = flag("kesztermek") ? 0 : flag("szolgaltatas") ? 1 : flag("autogyart") ? 2 : 3;
        return RowColors{WindowsColor(colours[kind * 2]), WindowsColor(colours[kind * 2 + 1])};
    });
    PaintAlternateGridRow(dbgArLista, QColor(246, 246, 246));
    qryArLista->onCalcFields = [](DataSet& ds) {
        QString kind;
        if (ds.fieldValue(QStringLiteral("szolgaltatas")).toInt() == 0)
            kind = Msg::rsTermek.text();
        else if (ds.fieldValue(QStringLiteral("kesztermek")).toInt() != 0)
            kind = Msg::msgKesztermek.text();
        else if (ds.fieldValue(QStringLiteral("autogyart")).toInt() != 0)
            kind = Msg::msgGyartas.text();
        else
            kind = Msg::rsSzolgaltatas.text();
        ds.fieldByName(QStringLiteral("TIPUS")).setValue(kind);
    };
    // TIPUS is no column of the statement: it is declared here, filled by the handler above and
    // shown by SetupPriceColumns.
    qryArLista->addCalcField(QStringLiteral("TIPUS"), FieldType::String, 20);
    qryArLista->setKeepAllColumns(true);
    connect(TeljesLista, &QAction::triggered, this, [this] { TeljesListaExecute(); });
    connect(Szures, &QAction::triggered, this, [this] { SzuresExecute(); });
    connect(Frissites, &QAction::triggered, this, [this] { FrissitesExecute(); });
    connect(ActListaNyomtatas, &QAction::triggered, this, [this] { ListaNyomtatasExecute(); });
    connect(Kereses, &QAction::triggered, this, [this] {
        GyorskeresesForm().Bind(dsArLista, dbgArLista->selectedField(), QString());
        modalRunner().runModal(GyorskeresesForm());
    });
    // The combo emits activated only for a choice made by the user, so the setCurrentIndex call in
    // SetSortOrder does not come back here.
    connect(RendezettsegCombo, &QComboBox::activated, this,
            [this](int index) { SetSortOrder(QString::fromLatin1(kSorts[index][0])); });
    // A click on the title of a column that has no row in kSorts, such as the weight, changes
    // nothing.
    connect(dbgArLista, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        for (const auto& [column, name, caption] : kSorts)
            if (field.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                SetSortOrder(QLatin1String(column));
    });
    InstallHelp(this, QStringLiteral("lapok_arlista_nyomtatas.htm"));
}

int TArlistaNyomtForm::Run() {
    return modalRunner().runModal(*this);
}

// The entries follow the rows of kSorts, because the chosen index is used directly to look up the
// column there.
void TArlistaNyomtForm::fillSortChoices() {
    FillSortChoices(RendezettsegCombo, {&Msg::rvSorszam, &Msg::rvMegnevezes, &Msg::rvTermekkod,
                                        &Msg::rvCikkszam, &Msg::rvMennyiseg});
}

void TArlistaNyomtForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again after a language switch: its menus, sort choices, column titles and caption in the
    // new one.
    if (!ListTextsInAnotherLanguage(this))
        return;
    TranslateComponent(this);
    fillSortChoices();
    TAruSzuresForm& filter = ProductFilter();
    // The price names are loaded again before they are copied, because the window keeps its own
    // copy and RunQuery builds the price column titles from it.
    filter.LoadPriceChoices();
    PriceChoiceNames = filter.PriceChoiceNames;
    // RunQuery also sets the window title and the column titles, so an open list gets its new
    // texts from it. A list that was not opened yet has nothing to read again.
    if (qryArLista->isActive())
        RunQuery();
}

// Sets the texts and the first sort order without reading any rows: while m_initialising is set,
// SetSortOrder only marks the order, and the caller runs the one query afterwards. The flag must
// be cleared at the end, or later changes of the order would not reload the list.
void TArlistaNyomtForm::InitList() {
    m_initialising = true;
    TranslateComponent(this);
    TAruSzuresForm& filter = ProductFilter();
    PriceChoiceNames = filter.PriceChoiceNames;
    fillSortChoices();
    const QString offered = ReadRegistryString(
        QStringLiteral("Beállítások\\"), QStringLiteral("Áru oszlop felajánlás"), QStringLiteral("Arukod"));
    // The setting is compared exactly, and any value other than the two names tested here means
    // the order by product code.
    SetSortOrder(offered == QLatin1String("Megnevezes") ? QStringLiteral("MEGNEVEZES")
                 : offered == QLatin1String("Cikkszam") ? QStringLiteral("CIKKSZAM")
                                                        : QStringLiteral("ARUKOD"));
    m_initialising = false;
}

// Only records the state. The window title shows it after the next RunQuery, so this call has to
// come before that one.
void TArlistaNyomtForm::SetFiltered(bool filtered) {
    Filtered = filtered;
    TeljesLista->setEnabled(filtered);
}

// The column must be one of the upper-case names in kSorts. The comparison is exact, so another
// spelling would leave every sort action unchecked and the combo on its old entry.
void TArlistaNyomtForm::SetSortOrder(const QString& column) {
    SortColumn = column;
    for (int i = 0; i < 5; ++i) {
        const bool current = QLatin1String(kSorts[i][0]) == column;
        // All five actions are set, since a click has already toggled the clicked one by itself.
        // setChecked does not emit triggered, so this does not call SetSortOrder again.
        SortActions[i]->setChecked(current);
        if (current)
            RendezettsegCombo->setCurrentIndex(i);
    }
    if (!m_initialising)
        RunQuery();
}

void TArlistaNyomtForm::RunQuery() {
    // The id of the current product is taken before the query closes, so that the same product can
    // be found in the new rows; 0 means there was none.
    const int keep = qryArLista->isActive() && !qryArLista->isEmpty()
                         ? qryArLista->fieldValue(QStringLiteral("kod")).toInt()
                         : 0;
    qryArLista->close();
    TAruSzuresForm& filter = ProductFilter();
    const TAruSzuroAdatok& c = filter.SzuroAdatok;
    for (int n = 0; n < 4; ++n) {
        // A negative choice becomes 0, which means no price in this pair: with choices 2, -1, 0
        // and 3 only the first and the fourth pair get columns.
        const int kind = std::max(0, int(c.ArlistaOszlopok[size_t(n)]));
        Pairs[size_t(n)] = {kind, filter.PriceListOfChoice(kind), PriceChoiceNames.value(kind)};
    }
    // The description is handed to the statement builder to be filled, so the lines of the
    // previous run are removed first.
    FilterDescription.clear();
    qryArLista->sql = BuildPriceListSql(c, Pairs, SortColumn, FilterDescription);
    // SortColumn is empty until a first order has been set; pages are used only once there is an
    // order.
    if (SortColumn.isEmpty())
        qryArLista->setUnpaged();
    else
        qryArLista->setPaged(200, QStringLiteral("A1.KOD"));
    qryArLista->open();
    // The kept product may have dropped out through the new filter, and the list then stands on
    // its first row.
    if (keep == 0 || !qryArLista->locate(QStringLiteral("kod"), {keep}))
        qryArLista->first();
    setWindowTitle(Msg::rsAlapCaptionArLista.format(qryArLista->recordCount(),
                                                    Filtered ? Msg::rsSzurtLista.text() : QString()));
    Kereses->setEnabled(!qryArLista->isEmpty());
    OfferListPrint(ActListaNyomtatas, !qryArLista->isEmpty());
    // This comes after the query is opened, since it attaches formats and display handlers to the
    // fields of the new result.
    SetupPriceColumns();
}

void TArlistaNyomtForm::ListaNyomtatasExecute() {
    if (!qryArLista->isActive() || qryArLista->isEmpty() || !HasListPrinter())
        return;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    r.dataSetName = qryArLista->objectName();
    r.filterDescription = FilterDescription;
    r.caption = FormText(this, QStringLiteral("msgArlistaNyomtatas"), QStringLiteral("Árlista nyomtatása"));
    r.filtered = Filtered;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\arlista.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Arlista");
    r.helpPage = QStringLiteral("lapok_arunyomtatasa.htm");
    // The list's controls are still while it prints.
    qryArLista->disableControls();
    // The guard enables the controls on every way out, including an exception from the printing.
    auto restore = qScopeGuard([this] { qryArLista->enableControls(); });
    PrintList(r);
}

void TArlistaNyomtForm::SetupPriceColumns() {
    const SessionState& s = Session();
    QList<GridColumn> columns{
        {QStringLiteral("kod"), 8, Msg::rvSorszam.text()},
        {QStringLiteral("arukod"), 14, Msg::rvTermekkod.text()},
        {QStringLiteral("megnevezes"), 30, Msg::rvMegnevezes.text()},
        {QStringLiteral("cikkszam"), 14, Msg::rvCikkszam.text()},
        {QStringLiteral("mennyiseg"), 12, Msg::rvMennyiseg.text()},
        {QStringLiteral("mee"), 6, Msg::rvMee.text()},
        {QStringLiteral("vtsz"), 10, TariffNumberTitle()},
        {QStringLiteral("suly"), 10, FormText(this, QStringLiteral("rvSuly"), QStringLiteral("Súly"))},
        {QStringLiteral("TIPUS"), 15,
         FormText(this, QStringLiteral("rvAruTipusa"), QStringLiteral("Áru típusa"))}};
    if (Field* f = qryArLista->findField(QStringLiteral("mennyiseg")))
        f->displayFormat = DecimalDisplayFormat(s.QuantityDecimals);
    // The field names count from 1 and the Pairs array from 0. A pair without a price kind gets
    // neither a handler nor columns.
    for (int n = 1; n <= 4; ++n) {
        const PriceColumnChoice& p = Pairs[size_t(n - 1)];
        if (p.kind <= 0)
            continue;
        // A price shows with its kind's decimals and currency.
        for (const QString& name : {QStringLiteral("nar%1").arg(n), QStringLiteral("bar%1").arg(n)}) {
            // The pair number is captured by value because the handler is called later, whenever a
            // cell needs its text.
            if (Field* f = qryArLista->findField(name))
                f->onGetText = [n](const Field& field, const QVariant& v) {
                    const DataSet& ds = field.dataSet();
                    const int row = ds.currentRow();
                    Q_UNUSED(row);
                    // The decimals and the currency come from columns returned beside the price.
                    // With dec1 at 2 and cur1 at EUR, a value of 3.5 shows as "3,50 EUR" in a
                    // Hungarian locale; without a currency only the number is shown.
                    const int decimals = ds.fieldValue(QStringLiteral("dec%1").arg(n)).toInt();
                    const QString currency = ds.fieldValue(QStringLiteral("cur%1").arg(n)).toString();
                    QString text = QLocale().toString(v.toDouble(), 'f', decimals);
                    if (!currency.isEmpty())
                        text += QLatin1Char(' ') + currency;
                    return text;
                };
        }
        columns << GridColumn{QStringLiteral("nar%1").arg(n), 14,
                              p.caption + QLatin1Char(' ') + Msg::msgNetto.text()}
                << GridColumn{QStringLiteral("bar%1").arg(n), 14,
                              p.caption + QLatin1Char(' ') + Msg::msgBrutto.text()};
    }
    SetListColumns(dbgArLista, *qryArLista, columns);
}

void TArlistaNyomtForm::SzuresExecute() {
    TAruSzuresForm& filter = ProductFilter();
    // The filter window is one object shared by several lists, so the caller's id and help page
    // are set before each run.
    filter.CallerId = QStringLiteral("ArlistaNyomt");
    filter.HelpPage = QStringLiteral("lapok_arlista_nyomtatas.htm");
    const int result = filter.Run();
    if (result == mrCancel)
        return;
    // Cancel has already returned, so the list counts as filtered only after OK. The full-list
    // answer resets the criteria before the query reads them.
    SetFiltered(result == mrOk);
    if (result == TAruSzuresForm::mrTeljesLista)
        filter.ResetFilter();
    RunQuery();
}

void TArlistaNyomtForm::TeljesListaExecute() {
    ProductFilter().CallerId = QStringLiteral("ArlistaNyomt");
    ProductFilter().ResetFilter();
    SetFiltered(false);
    RunQuery();
}

void TArlistaNyomtForm::FrissitesExecute() {
    TAruSzuresForm& filter = ProductFilter();
    // The shared filter may hold the criteria of another list by now, so a refresh first takes
    // back those saved under this window's id.
    filter.SzuroAdatok = filter.Saved.value(QStringLiteral("ArlistaNyomt"));
    RunQuery();
}

bool TArlistaNyomtForm::gridKeyPress(QKeyEvent* event) {
    const QString text = event->text();
    // Only a single printable character starts a search. Blanks, the tilde and control keys are
    // left to the grid.
    if (text.size() != 1 || text.at(0).isSpace() || text.at(0) == QLatin1Char('~') || !text.at(0).isPrint())
        return false;
    // The names in kSorts are upper case, so the field name is raised to match the exact
    // comparison below.
    const QString field = dbgArLista->selectedField().toUpper();
    for (const auto& [column, name, caption] : kSorts) {
        if (field != QLatin1String(column))
            continue;
        // Already in this order: the query is not run again.
        if (SortColumn != QLatin1String(column))
            SetSortOrder(QLatin1String(column));
        // The order is changed before the search opens, so it runs on a list sorted by the
        // searched column. The typed character is passed on as the start of the search text and is
        // not lost.
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(dsArLista, dbgArLista->selectedField(), text);
        search.move(mapToGlobal(QPoint(30, 50)));
        modalRunner().runModal(search);
        return true;
    }
    // The selected column has no sort order, so the key is reported as not handled.
    return false;
}

} // namespace cv::products
