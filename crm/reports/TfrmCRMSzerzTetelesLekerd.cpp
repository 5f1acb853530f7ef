// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/reports/TfrmCRMSzerzTetelesLekerd.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "crm/reports/TfrmCRMSzerzTetelesSzures.h"
#include "crm/shared/CrmGridParts.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows the contract items that match the criteria held in the filter dialog's SzuroAdatok, with
// the sum of the support fees under the grid. Criteria, sort field and language texts meet in
// RunQuery, which builds the statement, reopens the data set and refreshes formats, titles, total,
// caption and actions. A new sort order reaches it through SetSortField, new criteria through
// FilterExecute or ShowFullList. SortField, Filtered, FilterLines and SupportFeeTotal carry the
// state of the last query on to the caption and to printing. The first showing runs the first
// query, so InitList belongs before Run when the criteria are to start fresh.
const QString kLayoutKey = QStringLiteral("SzerződésTételesLekérd");

} // namespace

// The text key is the field name behind a fixed prefix, so "nev" looks up "col_nev"; a new column
// in ContractItemList needs a text under such a key.
QString TfrmCRMSzerzTetelesLekerd::columnTitle(const QString& field) const {
    return m_texts.text(QByteArray("col_" + field.toLatin1()).constData());
}

namespace {} // namespace

// The filter is kept as a plain pointer and used without a null test by ResetFilter and RunQuery,
// so it must be given and must outlive this window.
TfrmCRMSzerzTetelesLekerd::TfrmCRMSzerzTetelesLekerd(TfrmCRMSzerzTetelesSzures* filter, QWidget* parent)
    : QDialog(parent)
    , Szures(filter)
    , m_texts(this, ContractItemList::FormTexts()) {
    setObjectName(QStringLiteral("frmCRMSzerzTetelesLekerd"));
    setWindowTitle(QStringLiteral("Szerződések tételes lekérdezése"));
    qrySzerzTetelesLista =
        new SqlDataSet(QStringLiteral("qrySzerzTetelesLista"), &DataModule().CompanyConnection(), this);
    qrySzerzTetelesLista->setKeepAllColumns(true);
    // The fee is no column of the statement but is worked out row by row on the client. That is
    // why the sort code leaves it out everywhere: the database could not order by it.
    qrySzerzTetelesLista->addCalcField(QStringLiteral("supportdij"), FieldType::Float);
    // Works only from the row's own fields, the months being counted from the contract's start
    // (kelt) to its end (lejarat). The statement must therefore go on delivering each field read
    // here, even one the grid does not show.
    qrySzerzTetelesLista->onCalcFields = [](DataSet& d) {
        auto value = [&d](const char* name) { return d.fieldValue(QLatin1String(name)); };
        auto number = [&d](const char* name) { return d.fieldByName(QLatin1String(name)).asFloat(); };
        d.fieldByName(QStringLiteral("supportdij"))
            .setValue(ContractItemList::SupportFee(
                value("cikkszam").toString(), number("netto1"), value("ceggep").toInt(),
                value("gepszam").toInt(), number("szazalek"),
                ContractItemList::MonthsBetween(value("kelt").toDate(), value("lejarat").toDate())));
    };
    dsrMain = new DataSource(QStringLiteral("dsrMain"), this);
    dsrMain->setDataSet(qrySzerzTetelesLista);
    QList<GridColumn> columns;
    for (const ContractItemList::Column& c : ContractItemList::Columns())
        if (c.visible)
            columns.append({c.field, c.width, c.caption});
    QVBoxLayout* layout =
        ListFrame(this, dsrMain, QStringLiteral("dbgMain"), columns, MainMenu, ToolBar1, dbgMain);
    SupportdijOsszesen =
        AddListTotals(this, layout,
                      {{"lblSupportdij", QStringLiteral("Supportdíj összesen:"), "SupportdijOsszesen"}})
            .value(0);
    actSzures = ListAction(this, "actSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    actTeljesLista =
        ListAction(this, "actTeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    actKeres = ListAction(this, "actKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    actFrissit = ListAction(this, "actFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    actNyomt = ListAction(this, "actNyomt", QStringLiteral("Nyomtatás"), QStringLiteral("Ctrl+P"));
    actAblakBezarasa = ListAction(this, "actAblakBezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    // RunQuery sets this action's enabled state again after each query, so it tests HasListPrinter
    // there too.
    if (!HasListPrinter())
        MarkUnavailable(actNyomt, QStringLiteral("TUgyfelListaNyomtForm"));
    QMenu* lista = ListMenu(MainMenu, "mitLista", QStringLiteral("&Lista"));
    lista->addActions({actTeljesLista, actSzures, actKeres, actFrissit});
    mitSorrend = ListMenu(lista, "mitSorrend", QStringLiteral("S&orrend"));
    lista->addActions({actNyomt, actAblakBezarasa});
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addActions({actTeljesLista, actSzures, actKeres, actFrissit});
    mitPopSorrend = ListMenu(popup, "mitPopSorrend", QStringLiteral("S&orrend"));
    popup->addAction(actNyomt);
    // Fills both sort menus from one object, so the main menu and the popup stay alike. It has to
    // exist before fillSortCombo runs, since that method calls Rebuild on it.
    SortActions = std::make_unique<CrmSortActions>(this, QList<QMenu*>{mitSorrend, mitPopSorrend},
                                                   [this](const QString& field) {
                                                       // Picking the order already in force would only
                                                       // repeat the same query.
                                                       if (field != SortField)
                                                           SetSortField(field);
                                                   });
    ConnectListPopup(dbgMain, popup);
    ToolBar1->addActions({actTeljesLista, actSzures, actNyomt, actKeres, actFrissit});
    // The full list's tool button says what it shows; the action's hint is the button's.
    actTeljesLista->setToolTip(QStringLiteral("Összes szerződés mutatása"));
    // The tool bar makes its button when the action is added, so this lookup has to follow
    // addActions.
    if (QWidget* full = ToolBar1->widgetForAction(actTeljesLista))
        full->setObjectName(QStringLiteral("btnFullList"));
    cbxRendezettseg = new QComboBox(this);
    cbxRendezettseg->setObjectName(QStringLiteral("cbxRendezettseg"));
    cbxRendezettseg->setToolTip(QStringLiteral("Lista rendezettsége"));
    ToolBar1->addWidget(cbxRendezettseg);
    connect(actSzures, &QAction::triggered, this, [this] { FilterExecute(); });
    connect(actTeljesLista, &QAction::triggered, this, [this] { ShowFullList(); });
    connect(actFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(actNyomt, &QAction::triggered, this, [this] { PrintList(); });
    connect(actAblakBezarasa, &QAction::triggered, this, [this] { reject(); });
    ConnectQuickSearch(actKeres, dsrMain, dbgMain);
    // The activated signal comes from the user's choice only, not from setCurrentIndex, so the
    // combo update in SetSortField does not come back here.
    connect(cbxRendezettseg, &QComboBox::activated, this, [this](int i) {
        const QString field = cbxRendezettseg->itemData(i).toString();
        if (field != SortField)
            SetSortField(field);
    });
    // A click on the fee's title does nothing. The comparisons ignore case because the grid's
    // field name need not be written as in SortField.
    connect(dbgMain, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (field.compare(QLatin1String("supportdij"), Qt::CaseInsensitive) != 0 &&
            field.compare(SortField, Qt::CaseInsensitive) != 0)
            SetSortField(field.toLower());
    });
    // A key typed on the grid searches the column the list is first sorted by; the support fee,
    // computed for each row, is searched in the order the list has.
    ConnectCrmTypeAhead(dbgMain, this, [this](const QString& field) {
        if (field.compare(QLatin1String("supportdij"), Qt::CaseInsensitive) != 0 &&
            field.compare(SortField, Qt::CaseInsensitive) != 0)
            SetSortField(field.toLower());
        return true;
    });
    // A first filling, so that the combo and menus are not empty; showEvent fills them again once
    // the texts are loaded.
    fillSortCombo();
    resize(1200, 640);
}

TfrmCRMSzerzTetelesLekerd::~TfrmCRMSzerzTetelesLekerd() = default;

int TfrmCRMSzerzTetelesLekerd::Run() {
    return modalRunner().runModal(*this);
}

// Works directly on the filter dialog's criteria and runs no query; the callers do that when they
// want one.
void TfrmCRMSzerzTetelesLekerd::ResetFilter() {
    ContractItemFilter& f = Szures->SzuroAdatok;
    f.keltTol = f.keltIg = f.lejaratTol = f.lejaratIg = QDate();
    f.ugyfelNev.clear();
    f.termekNev.clear();
    f.termekKod.clear();
    f.ugyfelKod = 0;
    f.ugyfelValasztva = false;
    f.termekKodSzerint = false;
    // Unticks the customer and product groups in place. The entries stay, so the choice lists need
    // not be read from the database again.
    for (TSzuresCsoportArray* groups : {&f.ugyfelCsoportok, &f.termekCsoportok})
        for (TSzuresCsoportList& list : *groups)
            for (TSzuresCsoport& g : list)
                g.Kijelolt = false;
    SetFiltered(false);
}

// The loading comes second because it replaces the choice lists with fresh ones and sets the
// validity. No query is run here.
void TfrmCRMSzerzTetelesLekerd::InitList() {
    ResetFilter();
    Szures->LoadChoiceLists();
}

// Keeps the flag and the full-list action in step: the action is of use only while a filter is on.
// Set Filtered through this method, not directly.
void TfrmCRMSzerzTetelesLekerd::SetFiltered(bool filtered) {
    Filtered = filtered;
    actTeljesLista->setEnabled(filtered);
}

// Translation, texts and decimal places are refreshed at each showing, while the layout, the sort
// combo and the opening query are done once. The texts must be loaded first, as the combo and the
// query both read m_texts.
void TfrmCRMSzerzTetelesLekerd::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    m_texts.Load();
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    if (!m_prepared) {
        m_prepared = true;
        AblakParamRoutines().ApplyLayout(kLayoutKey, this, dbgMain);
        fillSortCombo();
        // This call also runs the opening query, with "nev" as the starting order.
        SetSortField(QStringLiteral("nev"));
    }
}

// Each combo item carries its field name as data, which the activated handler and findData rely
// on. Clearing the combo loses its selection, so SetSortField has to set it again.
void TfrmCRMSzerzTetelesLekerd::fillSortCombo() {
    cbxRendezettseg->clear();
    QList<CrmSortColumn> sorts;
    for (const ContractItemList::Column& c : ContractItemList::Columns())
        if (c.field != QLatin1String("supportdij")) {
            if (c.visible)
                cbxRendezettseg->addItem(columnTitle(c.field), c.field);
            // The menus receive hidden columns as well, with the flag that tells them apart; the
            // combo offers the visible ones alone.
            sorts.append({c.field, columnTitle(c.field), c.visible});
        }
    SortActions->Rebuild(sorts);
}

// Takes the name from the column list and not from the caller, so "NEV" becomes "nev" and the
// statement is built with a listed name. An unknown field or the fee leaves the former order in
// place, but the query still runs.
void TfrmCRMSzerzTetelesLekerd::SetSortField(const QString& field) {
    for (const ContractItemList::Column& c : ContractItemList::Columns())
        if (c.field == field.toLower() && c.field != QLatin1String("supportdij"))
            SortField = c.field;
    // A hidden column is not in the combo; findData then gives -1 and the combo shows no
    // selection.
    cbxRendezettseg->setCurrentIndex(cbxRendezettseg->findData(SortField));
    SortActions->Check(SortField);
    RunQuery();
}

void TfrmCRMSzerzTetelesLekerd::RunQuery() {
    WaitCursor wait;
    // The item code of the current row is read before the reopening, which loses the position; 0
    // stands for no row to return to.
    const int remembered = qrySzerzTetelesLista->isActive() && !qrySzerzTetelesLista->isEmpty()
                               ? qrySzerzTetelesLista->fieldValue(QStringLiteral("tetelkod")).toInt()
                               : 0;
    // Declared outside the callback because its description is needed after the list is reopened.
    ContractItemList::Statement statement;
    ReopenList(*qrySzerzTetelesLista, [&](QVariantMap& params) {
        statement = ContractItemList::Build(Szures->SzuroAdatok, SortField, m_texts);
        params = statement.params;
        return statement.sql.split(QLatin1Char('\n'));
    });
    FilterLines = statement.description;
    SetListAmountFormat(*qrySzerzTetelesLista, QStringLiteral("netto1"), Session().NetDecimals);
    SetListAmountFormat(*qrySzerzTetelesLista, QStringLiteral("supportdij"), Session().NetDecimals);
    SetListAmountFormat(*qrySzerzTetelesLista, QStringLiteral("brutto1"), Session().GrossDecimals);
    // Done after each reopening, since it works on the fields of the open data set; a listed
    // column that the result lacks is passed over.
    for (const ContractItemList::Column& c : ContractItemList::Columns()) {
        SetListColumnTitle(qrySzerzTetelesLista, dbgMain, c.field, columnTitle(c.field));
        if (Field* f = qrySzerzTetelesLista->findField(c.field))
            f->visible = c.visible;
    }
    // The fee exists only on the client, so the sum is made by stepping through the rows, which
    // are numbered from 1. Fees of 1000, 0 and 2500 give 3500; an empty list gives 0.
    SupportFeeTotal = 0;
    for (int row = 1; row <= qrySzerzTetelesLista->recordCount(); ++row) {
        qrySzerzTetelesLista->setRecNo(row);
        SupportFeeTotal += qrySzerzTetelesLista->fieldByName(QStringLiteral("supportdij")).asFloat();
    }
    qrySzerzTetelesLista->first();
    ShowListTotal(SupportdijOsszesen, Session().NetDecimals, SupportFeeTotal);
    // Must follow the summing, which moves the current row through the whole list.
    ShowRememberedRow(*qrySzerzTetelesLista, QStringLiteral("tetelkod"), remembered);
    setWindowTitle(
        ListCaption(m_texts.text("msgCapSzerzTetelesLekerd"), qrySzerzTetelesLista->recordCount(), Filtered));
    const bool rows = !qrySzerzTetelesLista->isEmpty();
    EnableWithRows({actKeres}, rows);
    // Printing needs rows, a list printer and the user's right, all three together.
    EnableWithRows({actNyomt}, rows && HasListPrinter() &&
                                   ListHasRight(QStringLiteral("MEGKERESESEREDMENY_LISTANYOMTATAS")));
}

// By the time Accepted comes back, the dialog has already written its controls into SzuroAdatok.
// Any result other than the two tested, such as a cancel, leaves the list and the flag as they
// are.
void TfrmCRMSzerzTetelesLekerd::FilterExecute() {
    const int result = Szures->Run();
    if (result == QDialog::Accepted) {
        // Set before the query because RunQuery puts the flag into the caption. Accepting the
        // dialog counts as filtering even if no criterion was filled in.
        SetFiltered(true);
        RunQuery();
    } else if (result == TfrmCRMSzerzTetelesSzures::kFullListResult) {
        ShowFullList();
    }
}

// The reset comes first, so that the query and the caption already see the cleared criteria and
// flag.
void TfrmCRMSzerzTetelesLekerd::ShowFullList() {
    ResetFilter();
    RunQuery();
}

void TfrmCRMSzerzTetelesLekerd::PrintList() {
    if (!qrySzerzTetelesLista->isActive() || qrySzerzTetelesLista->isEmpty())
        return;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    r.dataSetName = qrySzerzTetelesLista->objectName();
    // This is the description from the last query, so it fits the rows on screen.
    r.filterDescription = FilterLines;
    r.title = windowTitle();
    r.caption = windowTitle();
    r.filtered = Filtered;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\szerzodesteteleslekerd.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\SzerződésTételesLekérd");
    // Gives the printed list a total for the fee column, in the same decimals as the label under
    // the grid; other columns get an empty string. It reads this window's SupportFeeTotal, so the
    // window must exist while the request is in use.
    r.columnTotal = [this](const QString& field) {
        return field.compare(QLatin1String("supportdij"), Qt::CaseInsensitive) == 0
                   ? FormatAmount(Session().NetDecimals, SupportFeeTotal)
                   : QString();
    };
    // The qualifier is needed: inside this method a plain PrintList would name the member, which
    // takes no argument.
    cv::PrintList(r);
}

// QDialog's accept and reject both end in done, so the closing work is placed here once for every
// way out. The layout key is the one showEvent applies the layout with, and the two must stay the
// same.
void TfrmCRMSzerzTetelesLekerd::done(int result) {
    CloseListWindow(this, kLayoutKey, dbgMain, {qrySzerzTetelesLista});
    QDialog::done(result);
}

} // namespace cv
