// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/contracts/TfrmTermekPar.h"

#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/DisplayFormat.h"
#include "common/Field.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "platform/MessageService.h"
#include "products/list/TAruSzuresForm.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows a modal list of the product pairs that occur together in the contracts its caller picks.
// SetContracts must come before Run, because showing the window already runs the first query.
// Every change of order or filter only updates Sort, Criteria or Filtered and then goes through
// RunQuery, which builds the statement from them, reopens the data set and refreshes the grid, the
// caption and the actions. Closing stores the grid layout and closes the data set.
const QString kLayoutKey = QStringLiteral("TermékPár");
// Identifies this list in the product filter window, which other callers use too.
const QString kCaller = QStringLiteral("TermekPar");

} // namespace

// Builds the window without querying. The Hungarian titles and captions set here are placeholders:
// showEvent, InitForm and RunQuery replace them with the current language's texts.
TfrmTermekPar::TfrmTermekPar(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, ProductPairQuery::FormTexts()) {
    setObjectName(QStringLiteral("frmTermekPar"));
    setWindowTitle(QStringLiteral("Leggyakoribb termékpárosítások"));
    TermekParQuery =
        new SqlDataSet(QStringLiteral("TermekParQuery"), &DataModule().CompanyConnection(), this);
    DataSource1 = new DataSource(QStringLiteral("DataSource1"), this);
    DataSource1->setDataSet(TermekParQuery);
    const QList<GridColumn> columns{
        {QStringLiteral("fotermekkod"), 14, m_texts.hungarian("msgGDLFoTermKod")},
        {QStringLiteral("fotermeknev"), 50, m_texts.hungarian("msgGDLFoTermekNev")},
        {QStringLiteral("altermekkod"), 14, m_texts.hungarian("msgGDLAlTermKod")},
        {QStringLiteral("altermeknev"), 50, m_texts.hungarian("msgGDLAlTermNev")},
        {QStringLiteral("osszkapcsolatszam"), 10, m_texts.hungarian("msgGDLFoTermKapcs")},
        {QStringLiteral("kapcsolatok_szama"), 10, m_texts.hungarian("msgGDLKapcsSzam")},
        {QStringLiteral("relativ_gyakorisag"), 10, m_texts.hungarian("msgGDLRelativGyakorisag")}};
    ListFrame(this, DataSource1, QStringLiteral("dbgMain"), columns, MainMenu, ToolBar1, dbgMain);
    resize(1240, 520);

    TeljesLista = ListAction(this, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    ActSzukit = ListAction(this, "ActSzukit", QStringLiteral("Szűrés"), QStringLiteral("F4"));
    ActKeres = ListAction(this, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    ActFrissit = ListAction(this, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    ActNyomt = ListAction(this, "ActNyomt", QStringLiteral("&Nyomtatás"), QStringLiteral("Ctrl+P"));
    RendezettsegKodra = ListAction(this, "RendezettsegKodra", QStringLiteral("Termékkód"));
    RendezettsegMegnevezesre = ListAction(this, "RendezettsegMegnevezesre", QStringLiteral("Megnevezés"));
    RendezettsegGyakorisagra =
        ListAction(this, "RendezettsegGyakorisagra", QStringLiteral("Relatív gyakoriság"));
    Ablakbezarasa = ListAction(this, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    // The position in this list is cast to ProductPairQuery::Sort, so it must keep the order of
    // that enum and of ProductPairQuery::Sorts(). InitForm and SetOrderBy repeat the same order.
    const QList<QAction*> sorts{RendezettsegKodra, RendezettsegMegnevezesre, RendezettsegGyakorisagra};
    for (int i = 0; i < sorts.size(); ++i) {
        sorts[i]->setCheckable(true);
        // A checkable action toggles itself when clicked, even off when it was the current order;
        // SetOrderBy then sets all three marks again. The triggered signal does not fire on
        // setChecked, so this cannot loop.
        connect(sorts[i], &QAction::triggered, this, [this, i] { SetOrderBy(ProductPairQuery::Sort(i)); });
    }
    QMenu* list = ListMenu(MainMenu, "Lista1", QStringLiteral("&Lista"));
    list->addActions({TeljesLista, ActSzukit, ActKeres});
    ListMenu(list, "Sorrend1", QStringLiteral("S&orrend"))->addActions(sorts);
    list->addActions({ActFrissit, ActNyomt, Ablakbezarasa});
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ListMenu(PopupMenu1, "Sorrend2", QStringLiteral("S&orrend"))->addActions(sorts);
    PopupMenu1->addActions({TeljesLista, ActSzukit, ActKeres, ActFrissit, ActNyomt});
    ConnectListPopup(dbgMain, PopupMenu1);
    ToolBar1->addActions({TeljesLista, ActSzukit, ActNyomt, ActKeres, ActFrissit});
    RendezettsegCombo = new QComboBox(this);
    RendezettsegCombo->setObjectName(QStringLiteral("RendezettsegCombo"));
    RendezettsegCombo->setToolTip(QStringLiteral("Lista rendezettsége"));
    ToolBar1->addWidget(RendezettsegCombo);

    connect(TeljesLista, &QAction::triggered, this, [this] {
        ResetFilter();
        RunQuery();
    });
    connect(ActSzukit, &QAction::triggered, this, [this] { FilterExecute(); });
    connect(ActFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(ActNyomt, &QAction::triggered, this, [this] { PrintList(); });
    ConnectQuickSearch(ActKeres, DataSource1, dbgMain);
    connect(Ablakbezarasa, &QAction::triggered, this, [this] { reject(); });
    // The activated signal comes only from a user's choice, so the setCurrentIndex call in
    // SetOrderBy does not start another query.
    connect(RendezettsegCombo, &QComboBox::activated, this,
            [this](int i) { SetOrderBy(ProductPairQuery::Sort(i)); });
    // A click on a column title sorts by it when one of the sort orders uses that field; on other
    // columns nothing happens.
    connect(dbgMain, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        const QList<ProductPairQuery::SortInfo> s = ProductPairQuery::Sorts();
        for (int i = 0; i < s.size(); ++i)
            if (field.compare(s.at(i).field, Qt::CaseInsensitive) == 0)
                SetOrderBy(ProductPairQuery::Sort(i));
    });
    products::ResetProductCriteria(Criteria);
}

TfrmTermekPar::~TfrmTermekPar() = default;

// Only stores the subquery and its bound values, which belong together; they take effect at the
// next RunQuery.
void TfrmTermekPar::SetContracts(const QString& codesSubquery, const QVariantMap& params) {
    m_codes = codesSubquery;
    m_codeParams = params;
}

int TfrmTermekPar::Run() {
    return modalRunner().runModal(*this);
}

// The texts are loaded before InitForm, whose query sets column titles from them. This runs again
// each time the window is shown, so a reopened list starts in code order but keeps its filter.
void TfrmTermekPar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    TranslateComponent(this);
    m_texts.Load();
    AblakParamRoutines().ApplyLayout(kLayoutKey, this, dbgMain);
    InitForm();
    dbgMain->setFocus();
}

// Clearing the box first keeps a second showing from doubling its entries. SetOrderBy comes last
// because it runs the query.
void TfrmTermekPar::InitForm() {
    RendezettsegCombo->clear();
    const QList<ProductPairQuery::SortInfo> sorts = ProductPairQuery::Sorts();
    const QList<QAction*> actions{RendezettsegKodra, RendezettsegMegnevezesre, RendezettsegGyakorisagra};
    for (int i = 0; i < sorts.size(); ++i) {
        RendezettsegCombo->addItem(sorts.at(i).caption);
        actions[i]->setText(sorts.at(i).caption);
    }
    // Passes the flag its own value: the filter stays as it is and only the full list action is
    // brought in line.
    SetFiltered(Filtered);
    SetOrderBy(ProductPairQuery::Sort::Code);
}

// Brings the menu marks and the box to the same order, whichever of them, or a title click, chose
// it, then queries. For example, sort 1 checks RendezettsegMegnevezesre alone and selects the
// box's second entry.
void TfrmTermekPar::SetOrderBy(ProductPairQuery::Sort sort) {
    Sort = sort;
    const QList<QAction*> actions{RendezettsegKodra, RendezettsegMegnevezesre, RendezettsegGyakorisagra};
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == int(sort));
    RendezettsegCombo->setCurrentIndex(int(sort));
    RunQuery();
}

void TfrmTermekPar::SetFiltered(bool filtered) {
    Filtered = filtered;
    TeljesLista->setEnabled(filtered);
}

// Carries the group lists over the reset, since FilterExecute reads them only once, and clears
// just their ticks. It does not query; the callers run RunQuery afterwards.
void TfrmTermekPar::ResetFilter() {
    const TSzuresCsoportArray groups = Criteria.Csoportok;
    products::ResetProductCriteria(Criteria);
    Criteria.Csoportok = groups;
    for (TSzuresCsoportList& list : Criteria.Csoportok)
        for (TSzuresCsoport& g : list)
            g.Kijelolt = false;
    SetFiltered(false);
}

void TfrmTermekPar::RunQuery() {
    WaitCursor wait;
    // The current row's main product must be read before reopening replaces the rows;
    // ShowRememberedRow looks for it afterwards.
    const int remembered = CurrentListKey(*TermekParQuery, QStringLiteral("foarukod"));
    // Declared outside the callback because the filter description is still needed once the list
    // is open.
    ProductPairQuery::Statement statement;
    ReopenList(*TermekParQuery, [&](QVariantMap& params) {
        statement = ProductPairQuery::Build(m_codes, m_codeParams, Criteria, Sort, m_texts);
        params = statement.params;
        return statement.lines();
    });
    FilterLines = statement.description;
    // Appends one zero per quantity decimal: with 3 decimals the format becomes "###,###0.000".
    const QString quantity =
        QStringLiteral("###,###0.") + QString(Session().QuantityDecimals, QLatin1Char('0'));
    const struct {
        const char* field;
        QString format;
        const char* title;
    } numbers[] = {{"kapcsolatok_szama", quantity, "msgGDLKapcsSzam"},
                   {"osszkapcsolatszam", quantity, "msgGDLFoTermKapcs"},
                   {"relativ_gyakorisag", QStringLiteral("###,###0.00 %"), "msgGDLRelativGyakorisag"}};
    // Formats and texts are set after the reopening, when the result's fields can be looked up; a
    // field that is not found is skipped.
    for (const auto& n : numbers)
        if (Field* f = TermekParQuery->findField(QLatin1String(n.field))) {
            f->displayFormat = n.format;
            // A pair of a product with itself, and a main product whose connections sum to zero, have
            // no count or share.
            f->onGetText = [](const Field& field, const QVariant& v) {
                return v.isNull() ? QStringLiteral("-") : FormatFloat(field.displayFormat, v.toDouble());
            };
        }
    for (const auto& [field, key] : {std::pair{"fotermekkod", "msgGDLFoTermKod"},
                                     {"fotermeknev", "msgGDLFoTermekNev"},
                                     {"altermekkod", "msgGDLAlTermKod"},
                                     {"altermeknev", "msgGDLAlTermNev"},
                                     {"kapcsolatok_szama", "msgGDLKapcsSzam"},
                                     {"osszkapcsolatszam", "msgGDLFoTermKapcs"},
                                     {"relativ_gyakorisag", "msgGDLRelativGyakorisag"}})
        SetListColumnTitle(TermekParQuery, dbgMain, QLatin1String(field), m_texts.text(key));
    // The keys stay in the result because the row is found again by foarukod, but they are not for
    // display.
    for (const char* hidden : {"foarukod", "alarukod"})
        if (Field* f = TermekParQuery->findField(QLatin1String(hidden)))
            f->visible = false;
    ShowRememberedRow(*TermekParQuery, QStringLiteral("foarukod"), remembered);
    setWindowTitle(ListCaption(m_texts.text("msgCapLeggyakoribbTermekparositasok"),
                               TermekParQuery->recordCount(), Filtered));
    // Comes last, since the search and print actions depend on whether the new result has rows.
    updateActions();
}

// The full list action depends on the filter alone, so a filter that finds nothing can still be
// lifted, while searching and printing need rows.
void TfrmTermekPar::updateActions() {
    const bool rows = TermekParQuery->isActive() && !TermekParQuery->isEmpty();
    ActKeres->setEnabled(rows);
    ActNyomt->setEnabled(rows && HasListPrinter() && ListHasRight(QStringLiteral("MINIMALIS_NYOMTATAS")));
    TeljesLista->setEnabled(Filtered);
}

// Borrows the shared filter window: its caller and criteria are put aside, replaced by this list's
// own and put back at the end, whatever the result. A result other than OK or full list leaves the
// list unchanged.
void TfrmTermekPar::FilterExecute() {
    products::TAruSzuresForm& filter = products::ProductFilter();
    const QString caller = filter.CallerId;
    const products::TAruSzuroAdatok kept = filter.SzuroAdatok;
    filter.CallerId = kCaller;
    filter.SzuroAdatok = Criteria;
    // The last argument is true only until the group lists have been read.
    filter.Configure(false, false, true, false, !m_criteriaRead);
    if (!m_criteriaRead) {
        // The groups' check lists are read once; the list keeps its ticks from then on.
        Criteria.Csoportok = filter.SzuroAdatok.Csoportok;
        m_criteriaRead = true;
    }
    // Taken after Configure, so the saved criteria already hold the group lists.
    filter.Saved[kCaller] = filter.SzuroAdatok;
    const int result = filter.Run();
    if (result == mrOk) {
        Criteria = filter.SzuroAdatok;
        SetFiltered(true);
        RunQuery();
    } else if (result == products::TAruSzuresForm::mrTeljesLista) {
        // The same two steps as the TeljesLista action.
        ResetFilter();
        RunQuery();
    }
    filter.CallerId = caller;
    filter.SzuroAdatok = kept;
}

// Checks the right and the rows itself, so it does not rely on the action having been disabled.
void TfrmTermekPar::PrintList() {
    if (!ListHasRight(QStringLiteral("MINIMALIS_NYOMTATAS")) || !TermekParQuery->isActive() ||
        TermekParQuery->isEmpty())
        return;
    ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    // The request refers to the data set by owner and object name, so the name given in the
    // constructor matters here.
    r.dataSetName = TermekParQuery->objectName();
    r.filterDescription = FilterLines;
    r.title = m_texts.text("msgLeggyakoribbTermekparNyomt");
    r.caption = m_texts.text("msgLeggyakoribbTermekparNyomt");
    r.filtered = Filtered;
    r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\termekpar.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Leggyakoribb termékpárosítások");
    r.helpPage = QStringLiteral("lapok_szerzodeslekerdezes.htm");
    TermekParQuery->disableControls();
    // Its destructor switches the controls back on however the method is left, so each
    // disableControls has its matching enableControls.
    struct Enable {
        SqlDataSet* list;
        ~Enable() { list->enableControls(); }
    } enable{TermekParQuery};
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // argument.
    cv::PrintList(r);
}

// Accepting and rejecting a dialog both end here, so the layout is stored on either way out, under
// the key showEvent reads. It is stored while the data set is still open, and the base call that
// ends the dialog comes last.
void TfrmTermekPar::done(int result) {
    AblakParamRoutines().PutLayout(kLayoutKey, this, dbgMain);
    TermekParQuery->close();
    QDialog::done(result);
}

} // namespace cv
