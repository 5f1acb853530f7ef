// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/reports/TfrmCRMMegkerEredmLista.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/DocumentRoutines.h"
#include "common/GridFooter.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "crm/reports/TfrmCRMMegkerEredmSzures.h"
#include "crm/reports/TfrmMegkeresesKivetit.h"
#include "crm/shared/CrmGridParts.h"
#include "crm/shared/TCRM_CEGESDM.h"
#include "platform/ExceptionLog.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace cv {

namespace {

bool customerMode(InquiryResultMode m) {
    return m == InquiryResultMode::PerCustomer;
}

} // namespace

// Builds the window without running a query: the columns come later, from SetCustomerMode,
// RestoreListState or the first showEvent. The dataset, data source and grid come first because
// the footer, the quick search and the sort handlers are attached to them.
TfrmCRMMegkerEredmLista::TfrmCRMMegkerEredmLista(QWidget* parent)
    : QWidget(parent)
    , m_texts(this, InquiryResultQuery::FormTexts()) {
    setObjectName(QStringLiteral("frmCRMMegkerEredmLista"));
    setWindowTitle(QStringLiteral("Kapcsolattartónkénti megkeresések"));
    // The list printer finds the result among the CRM data module's datasets.
    QObject* owner = TCRM_CEGESDM::Exists() ? static_cast<QObject*>(&TCRM_CEGESDM::Instance()) : this;
    // The owner decides where the list printer looks: PrintList passes this dataset's parent and
    // object name. m_result is a second handle to the same object, kept for the destructor.
    qryMegkerEredm =
        new SqlDataSet(QStringLiteral("qryMegkerEredm"), &DataModule().CompanyConnection(), owner);
    m_result = qryMegkerEredm;
    dsrMegkerEredm = new DataSource(QStringLiteral("dsrMegkerEredm"), this);
    dsrMegkerEredm->setDataSet(qryMegkerEredm);
    QVBoxLayout* layout =
        ListFrame(this, dsrMegkerEredm, QStringLiteral("dbgMain"), {}, MainMenu, ToolBar1, dbgMain);
    // The totals of the columns in the grid's footer, each under its column.
    Footer = new GridFooter(dbgMain, this);
    layout->addWidget(Footer);
    // The cells are keyed by column field, the same keys showResultFooters uses to write the
    // totals.
    lblOsszesen = Footer->cell(QStringLiteral("meossz"), QStringLiteral("lblOsszesen"));
    lblNetto = Footer->cell(QStringLiteral("bevnetto"), QStringLiteral("lblNetto"));
    lblBrutto = Footer->cell(QStringLiteral("bevbrutto"), QStringLiteral("lblBrutto"));
    actSzures = ListAction(this, "actSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    actTeljesLista =
        ListAction(this, "actTeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    actKeres = ListAction(this, "actKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    actFrissit = ListAction(this, "actFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    actKivetit = ListAction(this, "actKivetit", QStringLiteral("Megkeresések &megtekintése"));
    actNyomt = ListAction(this, "actNyomt", QStringLiteral("Nyomtatás"), QStringLiteral("Ctrl+P"));
    actAblakBezarasa = ListAction(this, "actAblakBezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    if (!HasListPrinter())
        MarkUnavailable(actNyomt, QStringLiteral("TUgyfelListaNyomtForm"));
    QMenu* lista = ListMenu(MainMenu, "mitLista", QStringLiteral("&Lista"));
    lista->addActions({actSzures, actTeljesLista, actKeres, actFrissit, actKivetit, actNyomt});
    // The main menu's copy of the sort menu stays hidden; the grid's pop-up menu shows it.
    mitSorrend = ListMenu(lista, "mitSorrend", QStringLiteral("S&orrend"));
    mitSorrend->menuAction()->setVisible(false);
    lista->addAction(actAblakBezarasa);
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addActions({actKivetit, actSzures, actTeljesLista, actKeres, actFrissit, actNyomt});
    mitPopSorrend = ListMenu(popup, "mitPopSorrend", QStringLiteral("S&orrend"));
    popup->setDefaultAction(actKivetit);
    // Choosing the field already sorted by does nothing, which spares a needless query.
    SortActions = std::make_unique<CrmSortActions>(this, QList<QMenu*>{mitSorrend, mitPopSorrend},
                                                   [this](const QString& field) {
                                                       if (field != SortField)
                                                           SetOrderBy(field);
                                                   });
    ConnectListPopup(dbgMain, popup);
    ToolBar1->addActions({actTeljesLista, actSzures, actNyomt, actKeres, actFrissit, actKivetit});
    // The full list's tool button says what it shows; the action's hint is the button's.
    actTeljesLista->setToolTip(QStringLiteral("Összes megkeresés mutatása"));
    // A tool button for the action exists only once the action is on the toolbar, so this has to
    // follow addActions.
    if (QWidget* full = ToolBar1->widgetForAction(actTeljesLista))
        full->setObjectName(QStringLiteral("btnFullList"));
    cbxRendezettseg = new QComboBox(this);
    cbxRendezettseg->setObjectName(QStringLiteral("cbxRendezettseg"));
    cbxRendezettseg->setToolTip(QStringLiteral("Lista rendezettsége"));
    cbxRendezettseg->setMinimumWidth(140);
    ToolBar1->addWidget(cbxRendezettseg);
    connect(actSzures, &QAction::triggered, this, [this] { FilterExecute(); });
    connect(actTeljesLista, &QAction::triggered, this, [this] { ShowFullList(); });
    connect(actFrissit, &QAction::triggered, this, [this] { RunQuery(); });
    connect(actKivetit, &QAction::triggered, this, [this] { ShowDrillDown(); });
    connect(actNyomt, &QAction::triggered, this, [this] { PrintList(); });
    connect(actAblakBezarasa, &QAction::triggered, this, [this] { close(); });
    ConnectQuickSearch(actKeres, dsrMegkerEredm, dbgMain);
    ConnectOpenRow(dbgMain, this, [this] { ShowDrillDown(); });
    // A key typed on the grid searches the column the list is first sorted by.
    ConnectCrmTypeAhead(dbgMain, this, [this](const QString& field) {
        // The grid may report a field in another case, while SetOrderBy matches exactly, so the
        // comparison ignores case and the name is lowered before it is passed on. With SortField
        // "name", "Name" runs no query and "BevNetto" becomes "bevnetto".
        if (field.compare(SortField, Qt::CaseInsensitive) != 0)
            SetOrderBy(field.toLower());
        return true;
    });
    // activated comes from the user's choice and not from setCurrentIndex, so fillSortCombo and
    // SetOrderBy can move the box without starting another query.
    connect(cbxRendezettseg, &QComboBox::activated, this, [this](int i) {
        const QString field = cbxRendezettseg->itemData(i).toString();
        if (field != SortField)
            SetOrderBy(field);
    });
    // A click on the title of the column already sorted by is ignored; it does not turn the
    // direction round.
    connect(dbgMain, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (field.compare(SortField, Qt::CaseInsensitive) != 0)
            SetOrderBy(field.toLower());
    });
    Szures = new TfrmCRMMegkerEredmSzures(this);
    // Set directly and not through SetOrderBy, which would run a query before there are any
    // columns.
    SortField = QStringLiteral("name");
}

// When the window itself is the owner, deleting the dataset here also takes it off the child list,
// so the base destructor does not delete it again.
TfrmCRMMegkerEredmLista::~TfrmCRMMegkerEredmLista() {
    // The CRM data module that owns the result may have gone first, as it does when the program ends.
    delete m_result.data();
}

// Each mode has its own stored layout. The key follows Mode at the moment of the call, so a layout
// must be stored before Mode changes.
QString TfrmCRMMegkerEredmLista::layoutKey() const {
    return customerMode(Mode) ? QStringLiteral("ÜgyfelMegkeresésEredményLista")
                              : QStringLiteral("MegkeresésEredményLista");
}

// Switches the report between clerks and customers and leaves it unfiltered with fresh columns. It
// runs no query; SortField stays as it was.
void TfrmCRMMegkerEredmLista::SetCustomerMode(InquiryResultMode mode) {
    // The mode shown so far keeps its columns as the user left them.
    if (!Columns.isEmpty())
        StoreColumnLayout();
    Mode = mode;
    Szures->Mode = mode;
    ResetFilter();
    Szures->LoadCodeLists();
    // Has to come last: the count columns are made from the filter's result list and the stored
    // layout is looked up under the new mode's key.
    buildColumns();
}

// Filtered also goes into the window caption and the print request. The full list can be asked for
// only while a filter is on.
void TfrmCRMMegkerEredmLista::SetFiltered(bool filtered) {
    Filtered = filtered;
    actTeljesLista->setEnabled(filtered);
}

// Takes the ticks off the code lists but keeps their entries, because buildColumns makes the count
// columns from the entries of eredmenyek. The caller has to run the query.
void TfrmCRMMegkerEredmLista::ResetFilter() {
    InquiryResultFilter& f = Szures->SzuroAdatok;
    f.nyitoTol = f.nyitoIg = f.zaroTol = f.zaroIg = f.rogzitesTol = f.rogzitesIg = QDate();
    f.ugyfelNev.clear();
    f.ugyfelKod = 0;
    f.ugyfelValasztva = false;
    for (TSzuresCsoportList* list :
         {&f.reszlegek, &f.ugyintezok, &f.csoportok, &f.projektek, &f.statuszok, &f.iranyok, &f.kozegek,
          &f.eredmenyek, &f.ugyfelCsoportok[0], &f.ugyfelCsoportok[1], &f.ugyfelCsoportok[2]})
        for (TSzuresCsoport& g : *list)
            g.Kijelolt = false;
    // The neutral value here is true: the full list counts inquiries without a result as well.
    f.eredmenyNelkulIs = true;
    f.inaktivakIs = false;
    SetFiltered(false);
}

// Starts the list on a single day, since both ends of the start-day range get the same date. The
// other criteria are left alone and no query is run.
void TfrmCRMMegkerEredmLista::InitList() {
    Szures->SzuroAdatok.nyitoTol = Szures->SzuroAdatok.nyitoIg = GetDefaultDocumentDate();
    SetFiltered(true);
}

// Makes the columns anew for the current mode and result list. The texts are loaded first because
// the titles use them, and the sort choices come last because they read the final titles and
// visibility.
void TfrmCRMMegkerEredmLista::buildColumns() {
    m_texts.Load();
    Columns = InquiryResultQuery::BuildColumns(Mode, Szures->SzuroAdatok.eredmenyek, m_texts);
    // The grid still holds the previous set of columns; without this, captureColumnLayout could
    // copy its places and widths onto the new ones.
    m_gridShowsColumns = false;
    applyStoredColumnLayout();
    InquiryResultQuery::UpdateVisibility(Columns, Szures->SzuroAdatok);
    rebuildSortChoices();
}

void TfrmCRMMegkerEredmLista::rebuildSortChoices() {
    QList<CrmSortColumn> sorts;
    for (const InquiryResultColumn& c : Columns)
        sorts.append({c.field, c.title, c.visible});
    // The menu actions are rebuilt before fillSortCombo, which looks each of them up by field to
    // show or hide it.
    SortActions->Rebuild(sorts);
    fillSortCombo();
}

// The columns keep their places and widths and take the titles of the current language.
void TfrmCRMMegkerEredmLista::retitleColumns() {
    // Takes over what the user has moved or resized in the grid since the last query, before the
    // titles change.
    captureColumnLayout();
    // The result columns are named after the results.
    Szures->RenameCodeLists();
    // This second set lends its titles alone. They are matched by field, so place, width,
    // visibility and footer in Columns stay untouched.
    const QList<InquiryResultColumn> titled =
        InquiryResultQuery::BuildColumns(Mode, Szures->SzuroAdatok.eredmenyek, m_texts);
    for (InquiryResultColumn& c : Columns)
        for (const InquiryResultColumn& t : titled)
            if (t.field == c.field)
                c.title = t.title;
    rebuildSortChoices();
}

// Offers the visible columns in the box, in the order of Columns and not of the grid, and hides
// the menu actions of the others.
void TfrmCRMMegkerEredmLista::fillSortCombo() {
    cbxRendezettseg->clear();
    for (const InquiryResultColumn& c : Columns) {
        if (c.visible)
            cbxRendezettseg->addItem(c.title, c.field);
        if (QAction* a = SortActions->ActionOf(c.field))
            a->setVisible(c.visible);
    }
    // If the filter hides the sort column, findData gives -1 and the box shows no choice;
    // SortField itself is kept and the query goes on using it.
    cbxRendezettseg->setCurrentIndex(cbxRendezettseg->findData(SortField));
    SortActions->Check(SortField);
}

// Puts the stored order and widths on the new columns. Stored "meossz", "name" with widths "12",
// "x" on code, name, meossz gives meossz place 0 and width 12, name place 1 with its width
// unchanged, and code place 2. With nothing stored the columns keep the places they were built
// with.
void TfrmCRMMegkerEredmLista::applyStoredColumnLayout() {
    TAblakParamSettings stored;
    if (!AblakParamRoutines().GetSettings(layoutKey(), stored) || stored.Fields.isEmpty())
        return;
    QList<InquiryResultColumn*> order;
    // Stored fields that match no column are passed over, and a field stored twice counts at its
    // first place. The pointers refer into Columns, so nothing may be added to or removed from it
    // meanwhile.
    for (int i = 0; i < stored.Fields.size(); ++i)
        for (InquiryResultColumn& c : Columns)
            if (c.field.compare(stored.Fields.at(i), Qt::CaseInsensitive) == 0 && !order.contains(&c)) {
                bool ok = false;
                // A missing width reads as an empty string and fails the conversion, so it is
                // treated like a bad or non-positive one: the column keeps its width.
                const int width = stored.Widths.value(i).toInt(&ok);
                if (ok && width > 0)
                    c.width = width;
                order.append(&c);
            }
    // Columns the stored layout does not know, such as that of a newly added result, go to the end
    // in the order they were built.
    for (InquiryResultColumn& c : Columns)
        if (!order.contains(&c))
            order.append(&c);
    // Numbering from 0 without gaps gives each column a place of its own, hidden ones included,
    // which captureColumnLayout relies on when it hands places out again.
    for (int i = 0; i < order.size(); ++i)
        order[i]->position = i;
}

// Reads the user's order and widths back from the grid into Columns. With A at 0, hidden B at 1, C
// at 2 and D at 3, dragging D to the front makes the grid D, A, C; the places 0, 2, 3 are dealt
// out in that order, so D gets 0, A 2, C 3, and B stays at 1.
void TfrmCRMMegkerEredmLista::captureColumnLayout() {
    if (!m_gridShowsColumns)
        return;
    const QList<GridColumn> shown = dbgMain->columns();
    // The shown columns take the places the shown ones held, in the grid's order; a hidden column
    // keeps its place.
    QList<InquiryResultColumn*> visible;
    for (InquiryResultColumn& c : Columns)
        if (c.visible)
            visible.append(&c);
    // Unequal counts mean the grid and the visibility flags do not describe the same columns, so
    // the places could not be paired.
    if (visible.size() != shown.size())
        return;
    QList<int> places;
    for (const InquiryResultColumn* c : visible)
        places.append(c->position);
    // Columns stays in the order it was built, not in display order, so the places collected from
    // it have to be sorted.
    std::sort(places.begin(), places.end());
    for (int k = 0; k < shown.size(); ++k)
        for (InquiryResultColumn* c : visible)
            if (c->field.compare(shown.at(k).fieldName, Qt::CaseInsensitive) == 0) {
                c->position = places.at(k);
                c->width = shown.at(k).width;
            }
}

// Stores all columns, hidden ones too, so that a column the filter hides comes back at its old
// place. The window's bounds go into the same record.
void TfrmCRMMegkerEredmLista::StoreColumnLayout() {
    captureColumnLayout();
    QList<const InquiryResultColumn*> order;
    for (const InquiryResultColumn& c : Columns)
        order.append(&c);
    // Pointers are sorted instead of Columns itself, whose own order the sort box follows. Columns
    // with equal places keep the order they were built in.
    std::stable_sort(
        order.begin(), order.end(),
        [](const InquiryResultColumn* a, const InquiryResultColumn* b) { return a->position < b->position; });
    TAblakParamSettings s;
    TAblakParamRoutines::ReadFormBounds(this, s);
    for (const InquiryResultColumn* c : order) {
        s.Fields.append(c->field);
        s.Widths.append(QString::number(c->width));
    }
    AblakParamRoutines().PutSettings(layoutKey(), s);
}

// Remembers the list in the slot of the current mode, so it has to be called before Mode changes.
// The current row is kept by its code, since its row number can differ after the next query.
void TfrmCRMMegkerEredmLista::SaveListState() {
    StoreColumnLayout();
    Slot& s = m_slots[size_t(Mode)];
    s.saved = true;
    s.filter = Szures->SzuroAdatok;
    s.sort = SortField;
    s.filtered = Filtered;
    s.current = CurrentListKey(*qryMegkerEredm, QStringLiteral("code"));
}

// Does nothing when the current mode has no saved slot. The filter goes back before buildColumns,
// which reads its result list, and the row is looked for after SetOrderBy, which runs the query.
void TfrmCRMMegkerEredmLista::RestoreListState() {
    const Slot& s = m_slots[size_t(Mode)];
    if (!s.saved)
        return;
    Szures->SzuroAdatok = s.filter;
    SetFiltered(s.filtered);
    buildColumns();
    SetOrderBy(s.sort);
    ShowRememberedRow(*qryMegkerEredm, QStringLiteral("code"), s.current);
}

// Runs on every show, so the texts, footer colours and decimals are read again and the query is
// repeated.
void TfrmCRMMegkerEredmLista::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    TranslateComponent(this);
    m_texts.Load();
    Footer->setColors(GridFooterColors::Read());
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    const bool newLanguage = ListTextsInAnotherLanguage(this);
    // Columns already built are just given new titles after a change of language, so the user's
    // places and widths survive.
    if (Columns.isEmpty())
        buildColumns();
    else if (newLanguage)
        retitleColumns();
    AblakParamRoutines().ApplyLayout(layoutKey(), this);
    RunQuery();
}

// A field that is not among the columns leaves SortField as it was, but the query runs all the
// same; RestoreListState depends on that to fill the list.
void TfrmCRMMegkerEredmLista::SetOrderBy(const QString& field) {
    for (const InquiryResultColumn& c : Columns)
        if (c.field == field)
            SortField = field;
    cbxRendezettseg->setCurrentIndex(cbxRendezettseg->findData(SortField));
    SortActions->Check(SortField);
    RunQuery();
}

// Reloads the list under the current mode, filter and sort field, then brings the grid, footers,
// sort choices, caption and actions into line with it.
void TfrmCRMMegkerEredmLista::RunQuery() {
    WaitCursor wait;
    // The key has to be read before the reopening replaces the rows.
    const int remembered = CurrentListKey(*qryMegkerEredm, QStringLiteral("code"));
    // Has to come before UpdateVisibility. If 8 columns are shown and the new filter hides 2, a
    // later capture would compare 6 with 8, give up, and lose what the user had just moved.
    captureColumnLayout();
    InquiryResultQuery::UpdateVisibility(Columns, Szures->SzuroAdatok);
    InquiryResultQuery::Statement statement;
    // The statement lives outside the lambda because its description is needed after the
    // reopening, for the criteria lines of the print.
    ReopenList(*qryMegkerEredm, [&](QVariantMap& params) {
        statement = InquiryResultQuery::Build(Mode, Columns, Szures->SzuroAdatok, SortField, m_texts);
        params = statement.params;
        return statement.sql.split(QLatin1Char('\n'));
    });
    FilterLines = statement.description;
    QList<InquiryResultColumn*> order;
    for (InquiryResultColumn& c : Columns)
        order.append(&c);
    // The sorted pointers set the order of the grid; Columns itself is not rearranged.
    std::stable_sort(
        order.begin(), order.end(),
        [](const InquiryResultColumn* a, const InquiryResultColumn* b) { return a->position < b->position; });
    QList<GridColumn> grid;
    for (InquiryResultColumn* column : order) {
        InquiryResultColumn& c = *column;
        Field* f = qryMegkerEredm->findField(c.field);
        if (!f)
            continue;
        f->displayLabel = c.title;
        f->visible = c.visible;
        DeclareTextKind(f, TextKind::None);
        if (c.kind == InquiryResultColumn::Kind::Float)
            SetListAmountFormat(*qryMegkerEredm, c.field,
                                c.field == QLatin1String("bevbrutto") ? Session().GrossDecimals
                                                                      : Session().NetDecimals);
        else if (c.kind == InquiryResultColumn::Kind::Count)
            f->displayFormat = QStringLiteral("###,###0 ") + Msg::rsDb.text();
        // Totals are added up afresh on each run, so the previous sum must go first.
        c.footer = 0;
        if (c.visible)
            grid.append({c.field, c.width, c.title});
    }
    // Record numbers start at 1. The loop adds up hidden columns too, so FooterOf can answer for
    // them, and it moves the cursor, which is why first and ShowRememberedRow follow.
    for (int row = 1; row <= qryMegkerEredm->recordCount(); ++row) {
        qryMegkerEredm->setRecNo(row);
        for (InquiryResultColumn& c : Columns)
            if (c.kind == InquiryResultColumn::Kind::Count || c.kind == InquiryResultColumn::Kind::Float)
                c.footer += qryMegkerEredm->fieldByName(c.field).asFloat();
    }
    qryMegkerEredm->first();
    dbgMain->setColumns(grid);
    // From here the grid mirrors Columns, so captureColumnLayout may read it back.
    m_gridShowsColumns = true;
    showResultFooters(order);
    ShowRememberedRow(*qryMegkerEredm, QStringLiteral("code"), remembered);
    // The order box and the sort menus offer the columns shown now.
    fillSortCombo();
    // PrintList reuses this caption as the title of the print.
    setWindowTitle(ListCaption(m_texts.text(customerMode(Mode) ? "msgCapUgyfelMegker" : "msgCapKapcsMegker"),
                               qryMegkerEredm->recordCount(), Filtered));
    updateActions();
}

// Every total column shown has its sum under it: the counts in pieces, the revenues in the base
// currency; a column the filter hides has none.
void TfrmCRMMegkerEredmLista::showResultFooters(const QList<InquiryResultColumn*>& order) {
    const QString base = QLatin1Char(' ') + Session().BaseCurrencyName;
    for (const InquiryResultColumn* c : order) {
        // Stays empty for a hidden column, and writing it clears the total left from an earlier
        // query.
        QString text;
        if (c->visible && c->kind == InquiryResultColumn::Kind::Count)
            text = FormatAmount(0, c->footer) + QLatin1Char(' ') + Msg::rsDb.text();
        else if (c->visible && c->kind == InquiryResultColumn::Kind::Float)
            text = FormatAmount(c->field.compare(QLatin1String("bevbrutto"), Qt::CaseInsensitive) == 0
                                    ? Session().GrossDecimals
                                    : Session().NetDecimals,
                                c->footer) +
                   base;
        // Code and name columns have no total, so no footer cell is asked for them.
        if (c->kind == InquiryResultColumn::Kind::Count || c->kind == InquiryResultColumn::Kind::Float)
            Footer->cell(c->field)->setText(text);
    }
    Footer->refresh();
}

// Gives "title: total" for a column that shows a total, and an empty string for a hidden or
// unknown one.
QString TfrmCRMMegkerEredmLista::FooterText(const QString& field) const {
    const QString total = Footer->text(field);
    for (const InquiryResultColumn& c : Columns)
        if (c.field == field && !total.isEmpty())
            return c.title + QStringLiteral(": ") + total;
    return QString();
}

// Returns the unformatted sum, for a hidden column as well. The 0 for an unknown field cannot be
// told from a sum of 0.
double TfrmCRMMegkerEredmLista::FooterOf(const QString& field) const {
    for (const InquiryResultColumn& c : Columns)
        if (c.field == field)
            return c.footer;
    return 0;
}

// Printing needs rows, a list printer and the right to print; searching and the drill-down need
// just rows.
void TfrmCRMMegkerEredmLista::updateActions() {
    const bool rows = qryMegkerEredm->isActive() && !qryMegkerEredm->isEmpty();
    EnableWithRows({actKeres, actKivetit}, rows);
    EnableWithRows({actNyomt}, rows && HasListPrinter() &&
                                   ListHasRight(QStringLiteral("MEGKERESESEREDMENY_LISTANYOMTATAS")));
}

// Besides accepting, the dialog can ask for the full list; any other result leaves the list and
// its Filtered state as they are. Accepting marks the list as filtered whatever the criteria hold.
void TfrmCRMMegkerEredmLista::FilterExecute() {
    const int result = Szures->Run();
    if (result == QDialog::Accepted) {
        SetFiltered(true);
        RunQuery();
    } else if (result == TfrmCRMMegkerEredmSzures::kFullListResult) {
        ShowFullList();
    }
}

void TfrmCRMMegkerEredmLista::ShowFullList() {
    ResetFilter();
    RunQuery();
}

// The row's code is a clerk's or a customer's depending on Mode, so both are passed on with the
// filter. The query runs again afterwards so the counts take in changes made meanwhile, and it
// returns to the same row by its code.
void TfrmCRMMegkerEredmLista::ShowDrillDown() {
    if (!qryMegkerEredm->isActive() || qryMegkerEredm->isEmpty())
        return;
    TfrmMegkeresesKivetit window(this);
    window.SetCriteria(Mode, qryMegkerEredm->fieldValue(QStringLiteral("code")).toInt(), Szures->SzuroAdatok);
    window.Run();
    RunQuery();
}

void TfrmCRMMegkerEredmLista::PrintList() {
    if (!qryMegkerEredm->isActive() || qryMegkerEredm->isEmpty())
        return;
    // The right, the layout file and the settings key all depend on the mode. This right is a
    // different one from the right updateActions tests.
    const bool customer = customerMode(Mode);
    if (!ListHasRight(customer ? QStringLiteral("UGYFELENKENTIMEGKER_LISTANYOMTATAS")
                               : QStringLiteral("KAPCSOLATTARTONKENTIMEGKER_LISTANYOMTATAS"))) {
        ShowNoRightMessage();
        return;
    }
    const QString name =
        customer ? QStringLiteral("ugyfmegkereseseredmenye.ini") : QStringLiteral("megkereseseredmenye.ini");
    const QString shipped = ResolveIniFileForLanguage(QLatin1Char('\\') + name);
    ListPrintRequest r;
    r.owner = this;
    // Parent and object name together identify the dataset; the same name is written into the
    // layout copy below.
    r.dataOwner = qryMegkerEredm->parent();
    r.dataSetName = qryMegkerEredm->objectName();
    // These lines date from the last query, so they describe the rows being printed.
    r.filterDescription = FilterLines;
    r.title = windowTitle();
    r.caption = windowTitle();
    r.filtered = Filtered;
    r.registryKey =
        QStringLiteral("Nyomtatás\\") + (customer ? QStringLiteral("ÜgyfelMegkeresesEredményLekérdezés")
                                                  : QStringLiteral("MegkeresesEredményLekérdezés"));
    r.helpPage = QStringLiteral("lapok_kapcsolattartszerintimegk.htm");
    // A private copy of the shipped layout per print; without the shipped file the list printer
    // refuses the print with its own message.
    r.layoutFile = shipped;
    if (QFile::exists(shipped)) {
        // As a member, the folder and the copy in it outlast this method; the next print or the
        // end of the window removes them.
        m_printFolder = std::make_unique<QTemporaryDir>();
        const QString copy = QDir(m_printFolder->path()).filePath(name);
        try {
            if (!m_printFolder->isValid() || !QFile::copy(shipped, copy))
                throw std::runtime_error(qPrintable(copy));
            // QFile::copy carries the permissions over, so a read-only shipped file would give a
            // copy that WriteListLayout could not write.
            QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            InquiryResultQuery::WriteListLayout(copy, qryMegkerEredm->objectName(), Columns);
        } catch (const std::exception& e) {
            // A failed copy or rewrite ends the print here, so no list comes out with columns that
            // do not match the grid.
            ShowError(Msg::MSG_UGYFELLISTANYOMT_INIBETOLTESHIBA.format(ExceptionMessage(e)));
            return;
        }
        r.layoutFile = copy;
    }
    // The qualifier is needed because the member PrintList hides the free function of the same
    // name.
    cv::PrintList(r);
}

void TfrmCRMMegkerEredmLista::closeEvent(QCloseEvent* event) {
    // The places and widths are read while the list is still open, before CloseListWindow is
    // handed the dataset.
    captureColumnLayout();
    CloseListWindow(this, layoutKey(), nullptr, {qryMegkerEredm});
    // The columns with the bounds, over the bounds alone that closing stored.
    StoreColumnLayout();
    QWidget::closeEvent(event);
}

} // namespace cv
