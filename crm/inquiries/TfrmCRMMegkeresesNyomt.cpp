// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/inquiries/TfrmCRMMegkeresesNyomt.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/Field.h"
#include "common/LanguageFormats.h"
#include "common/ListPrintRequest.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "crm/CrmMessages.h"
#include "crm/inquiries/InquiryHistoryReport.h"
#include "crm/shared/CrmListParts.h"
#include "platform/BuildConstants.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "printing/PdfExport.h"
#include "printing/PrintHelpers.h"
#include "printing/PrintTemplateTexts.h"
#include "printing/preview/TSPreviewForm1.h"
#include "printing/report/ReportOutput.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace cv {

namespace {

// Key of the stored window bounds, column order and widths. ApplySavedColumnLayout, showEvent and
// storeLayout all use it, so changing it makes layouts stored under the old key unreachable.
const QString kLayoutKey = QStringLiteral("MegkeresésTörténetLista");

// The printer a scheme names, "Default" for the default one.
QString schemePrinter(const TNyomtatoSema& scheme) {
    // An empty name, or the text of rsAlapertelmezett, becomes the fixed word "Default", so the
    // callers do not depend on the language of the stored name.
    QString printer = scheme.PrinterName;
    if (printer.isEmpty() || printer.compare(QLatin1String("Alapértelmezett"), Qt::CaseInsensitive) == 0 ||
        printer == Msg::rsAlapertelmezett.text())
        printer = QStringLiteral("Default");
    return printer;
}

// The columns in the order of their places.
QList<TColRec*> byPosition(QList<TColRec>& columns) {
    // The result points into the caller's list, so a write through it changes the column itself.
    // The pointers hold only until that list is rebuilt or resized, so callers fetch them afresh
    // instead of keeping them.
    QList<TColRec*> ordered;
    for (TColRec& c : columns)
        ordered << &c;
    // The stable sort leaves columns with equal positions in the order they have in the list.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const TColRec* a, const TColRec* b) { return a->Position < b->Position; });
    return ordered;
}

} // namespace

// Builds the data set, actions and menus but reads no rows. OpenHistory must be called with a
// serial before the window is shown for the list, because showEvent reports an error and closes
// the window when the serial is empty.
TfrmCRMMegkeresesNyomt::TfrmCRMMegkeresesNyomt(DbConnection& company, QWidget* parent)
    : QDialog(parent)
    , m_company(company)
    , m_texts(this, FormTexts()) {
    setObjectName(QStringLiteral("frmCRMMegkeresesNyomt"));
    setWindowTitle(QStringLiteral("Megkeresés történet"));
    qryMegkerTortenet = new SqlDataSet(QStringLiteral("qryMegkerTortenet"), &m_company, this);
    qryMegkerTortenet->setPaged(200, InquiryHistoryQuery::TieBreaker());
    dsMegkerTortenet = new DataSource(QStringLiteral("dsMegkerTortenet"), this);
    dsMegkerTortenet->setDataSet(qryMegkerTortenet);
    QVBoxLayout* layout =
        ListFrame(this, dsMegkerTortenet, QStringLiteral("dbgMain"), {}, MainMenu, ToolBar1, dbgMain);
    Q_UNUSED(layout);
    dbgMain->setUseFields(false);
    dbgMain->horizontalHeader()->setSortIndicatorShown(true);

    actAllCols = ListAction(this, "actAllCols", QStringLiteral("Összes oszlop"), QStringLiteral("F7"));
    actDefCols = ListAction(this, "actDefCols", QStringLiteral("Alapért. oszlopok"), QStringLiteral("F8"));
    actFind = ListAction(this, "actFind", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    actRefresh = ListAction(this, "actRefresh", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    actPrintList =
        ListAction(this, "actPrintList", QStringLiteral("Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    actPrintHistory = ListAction(this, "actPrintHistory", QStringLiteral("Történet nyomtatása"),
                                 QStringLiteral("Ctrl+Shift+P"));
    actClose = ListAction(this, "actClose", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    actPdf = ListAction(this, "actPdf", QStringLiteral("PDF formátum"));
    actPdf->setCheckable(true);
    actPdf->setVisible(false);
    if (!HasListPrinter())
        MarkUnavailable(actPrintList, QStringLiteral("TUgyfelListaNyomtForm"));

    QMenu* list = ListMenu(MainMenu, "mitLista", QStringLiteral("&Lista"));
    list->addActions({actAllCols, actDefCols, actFind, actRefresh, actPrintList, actPrintHistory});
    mitSorrend = ListMenu(list, "mitSorrend", QStringLiteral("S&orrend"));
    list->addAction(actClose);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({actAllCols, actDefCols, actFind, actRefresh, actPrintList, actPrintHistory});
    mitPopSorrend = ListMenu(PopupMenu1, "mitPopSorrend", QStringLiteral("S&orrend"));
    ConnectListPopup(dbgMain, PopupMenu1);

    ToolBar1->addActions({actAllCols, actDefCols});
    tbPrint = new QToolButton(this);
    tbPrint->setObjectName(QStringLiteral("tbPrint"));
    tbPrint->setPopupMode(QToolButton::MenuButtonPopup);
    auto* printMenu = new QMenu(tbPrint);
    printMenu->setObjectName(QStringLiteral("pmPrint"));
    printMenu->addActions({actPrintList, actPrintHistory});
    tbPrint->setMenu(printMenu);
    // The button shows the list print's text, translated with the action; its click prints the list.
    DeclareTextKind(tbPrint, TextKind::None);
    // The signal only reports later changes, so the function is also called once by hand to give
    // the button its first text and icon.
    const auto followPrint = [this] {
        tbPrint->setText(actPrintList->text());
        tbPrint->setIcon(actPrintList->icon());
    };
    followPrint();
    connect(actPrintList, &QAction::changed, tbPrint, followPrint);
    // The button's own enabled state follows the printing right alone, while actPrintList also
    // needs rows and a list printer. The click therefore checks the action before it prints.
    connect(tbPrint, &QToolButton::clicked, this, [this] {
        if (actPrintList->isEnabled())
            PrintList();
    });
    ToolBar1->addWidget(tbPrint);
    ToolBar1->addActions({actFind, actRefresh});
    cbSort = new QComboBox(this);
    cbSort->setObjectName(QStringLiteral("cbSort"));
    // Hiding the action that addWidget returns is what hides the box in the toolbar. SetSortField
    // still fills the hidden box and selects the sort column in it.
    ToolBar1->addWidget(cbSort)->setVisible(false);

    // The flag is set first because ApplyColumnMode reads m_allColumns to decide which columns are
    // visible.
    connect(actAllCols, &QAction::triggered, this, [this] {
        SetAllColumns(true);
        ApplyColumnMode();
    });
    connect(actDefCols, &QAction::triggered, this, [this] {
        SetAllColumns(false);
        ApplyColumnMode();
    });
    ConnectQuickSearch(actFind, dsMegkerTortenet, dbgMain);
    connect(actRefresh, &QAction::triggered, this, [this] { LoadList(false); });
    connect(actPrintList, &QAction::triggered, this, [this] { PrintList(); });
    // With print and preview both true, send() opens the preview with printing enabled and sends
    // nothing straight to a printer.
    connect(actPrintHistory, &QAction::triggered, this,
            [this] { PrintHistoryReport(true, true, actPdf->isChecked()); });
    connect(actClose, &QAction::triggered, this, [this] { close(); });
    // The activated signal comes only from a user's choice. SetSortField can thus clear and refill
    // the box without calling itself again.
    connect(cbSort, &QComboBox::activated, this,
            [this](int i) { SetSortField(cbSort->itemData(i).toString()); });
    // A click on the title of the current sort column does nothing: it neither reverses the order
    // nor reloads the list.
    connect(dbgMain, &DataGrid::titleButtonClick, this, [this](const QString& field) {
        if (field.compare(m_sortField, Qt::CaseInsensitive) != 0)
            SetSortField(field);
    });
    dbgMain->onKeyPress = [this](QKeyEvent* event) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            return true;
        // Lower-case accented letters and the space start nothing; other printable keys search.
        const QString typed = event->text();
        // For example "á" (code 225, lower case) is turned away here, while "a" and "Á" go on to
        // IsQuickSearchKey.
        if (typed.size() != 1 || (typed.at(0).unicode() > 127 && typed.at(0).isLower()) ||
            !IsQuickSearchKey(event))
            return false;
        const QString field = dbgMain->selectedField();
        if (field.isEmpty() || !qryMegkerTortenet->isActive())
            return false;
        // The search runs on the sorted column, so the list is first ordered by the selected
        // field. That reloads the rows and sets the grid's columns anew, which is why the field
        // was read beforehand and is selected again afterwards.
        if (field.compare(m_sortField, Qt::CaseInsensitive) != 0)
            SetSortField(field);
        dbgMain->setSelectedField(field);
        RunQuickSearch(this, dsMegkerTortenet, field, typed);
        return true;
    };
    resize(1000, 560);
    CenterOnScreen(this);
}

TfrmCRMMegkeresesNyomt::~TfrmCRMMegkeresesNyomt() = default;

QList<CrmFormText> TfrmCRMMegkeresesNyomt::FormTexts() {
    QList<CrmFormText> t{
        {"msgERR_SourceIsMissing", "Nincs megadva a nyomtatandó megkeresés!"},
        {"msgMegkerFelviteliLap", "Megkeresés felvételi lap"},
        {"msgXSzamuMegker", "%s. számú megkeresés"},
        {"msgNotSavedCall", "Még nem mentett megkeresés"},
        {"rsOldal", "oldal"},
        {"msgRepSorszam", "Sorszám:"},
        {"msgRepKapcsolattarto", "Kapcsolattartó:"},
        {"msgRepUgyfel", "Ügyfél:"},
        {"msgRepUgyintezo", "Ügyintéző:"},
        {"msgRepTargy", "Tárgy:"},
        {"msgRepMegjegyzes", "Esemény megjegyzései"},
        {"msgRepBizonylat", "Bizonylat"},
        {"msgRepBizonylatszam", "Bizonylatszám"},
    };
    // Texts such as msgMegkertortenet, msgERR_IdIsMissing and the column captions used by the
    // report are not in the list above; they are looked up in the same m_texts and so have to come
    // from here.
    t += InquiryHistoryQuery::FormTexts();
    return t;
}

void TfrmCRMMegkeresesNyomt::LoadTexts() {
    // OpenHistory, showEvent and PrintHistoryReport all call this, in varying order. The window is
    // translated on the first call only, while the message texts are loaded again on each call.
    if (!m_textsLoaded) {
        TranslateComponent(this);
        m_textsLoaded = true;
    }
    m_texts.Load();
}

// ---- the history ---------------------------------------------------------------------------------

void TfrmCRMMegkeresesNyomt::OpenHistory(const QString& serial, bool allColumns) {
    WaitCursor wait;
    LoadTexts();
    SetAllColumns(allColumns);
    m_serial = serial.trimmed();
    // With an empty serial no columns are built and no query is opened. The error message is left
    // to showEvent or PrintHistoryReport, which test the serial again.
    if (m_serial.isEmpty())
        return;
    LoadDecimalPlaces(false, Session().BaseCurrencyCode);
    // The order matters: the sort actions are made from the columns and write their index back
    // into them, and the menus are filled from the actions.
    BuildColumns();
    CreateSortActions();
    CreateSortMenus();
    // The first load applies the stored layout and gives the grid its columns without asking for
    // rows. SetSortField then has columns to check against, and its own LoadList(false) reads the
    // history once, already sorted.
    LoadList(true);
    SetSortField(m_columns.isEmpty() ? QString() : m_columns.first().FieldName);
}

int TfrmCRMMegkeresesNyomt::Run() {
    return modalRunner().runModal(*this);
}

// Sets the mode and leaves exactly one of the two column actions enabled. It changes neither the
// columns nor the list; the caller does that with BuildColumns or ApplyColumnMode.
void TfrmCRMMegkeresesNyomt::SetAllColumns(bool allColumns) {
    m_allColumns = allColumns;
    actDefCols->setEnabled(allColumns);
    actAllCols->setEnabled(!allColumns);
}

void TfrmCRMMegkeresesNyomt::BuildColumns() {
    m_columns = InquiryHistoryQuery::BuildColumns(m_texts, m_allColumns);
}

void TfrmCRMMegkeresesNyomt::CreateSortActions() {
    // Deleting an action also takes it out of the menus that show it, so no menu keeps a dangling
    // entry. The indexes held in the columns are stale from here until the loop below sets them
    // again.
    qDeleteAll(SortActions);
    SortActions.clear();
    for (TColRec& c : m_columns) {
        if (c.Kind == TColRec::Technical)
            continue;
        auto* a = new QAction(c.Caption, this);
        a->setObjectName(QStringLiteral("actSort") + c.FieldName);
        a->setCheckable(true);
        a->setVisible(c.Visible);
        DeclareTextKind(a, TextKind::None);
        // The handler captures its own copy of the name, because the column it came from can be
        // rebuilt while the action still exists.
        const QString field = c.FieldName;
        connect(a, &QAction::triggered, this, [this, field] { SetSortField(field); });
        // ActionIndex is the place in SortActions, not in m_columns. With columns A, B (technical)
        // and C, A gets 0 and C gets 1, while B gets none and is skipped by the "< 0" tests
        // elsewhere.
        c.ActionIndex = int(SortActions.size());
        SortActions << a;
    }
}

void TfrmCRMMegkeresesNyomt::CreateSortMenus() {
    // Clearing only detaches the actions, since the window owns them. Both menus then show the
    // same objects, so a check mark or a visibility change appears in both at once.
    mitSorrend->clear();
    mitPopSorrend->clear();
    for (QAction* a : std::as_const(SortActions)) {
        mitSorrend->addAction(a);
        mitPopSorrend->addAction(a);
    }
}

void TfrmCRMMegkeresesNyomt::ApplySavedColumnLayout() {
    TAblakParamSettings saved;
    // Without stored fields the columns keep the positions and widths they were built with.
    if (!AblakParamRoutines().GetSettings(kLayoutKey, saved) || saved.Fields.isEmpty())
        return;
    // The stored fields first in their stored order and widths, then every other column in its
    // designed order, so that each column has exactly one place.
    QList<TColRec> ordered;
    // With columns A, B, C and the stored fields C, A, the result is C, A, B. A stored name that
    // no longer exists matches nothing, and a name stored twice is taken only the first time.
    for (int i = 0; i < saved.Fields.size(); ++i)
        for (TColRec& c : m_columns)
            if (c.FieldName.compare(saved.Fields.at(i), Qt::CaseInsensitive) == 0 &&
                std::none_of(ordered.cbegin(), ordered.cend(),
                             [&c](const TColRec& o) { return o.FieldName == c.FieldName; })) {
                // A missing or non-numeric stored width fails the conversion and gives a width of
                // 1.
                bool number = false;
                const int width = saved.Widths.value(i).toInt(&number);
                c.DisplayWidth = number ? width : 1;
                ordered << c;
            }
    for (const TColRec& c : std::as_const(m_columns))
        if (std::none_of(ordered.cbegin(), ordered.cend(),
                         [&c](const TColRec& o) { return o.FieldName == c.FieldName; }))
            ordered << c;
    // The ordered list holds copies, so place and width are written back by name. The m_columns
    // list itself is not reordered, and OpenHistory still takes its first element as the opening
    // sort field.
    for (TColRec& c : m_columns)
        for (int i = 0; i < ordered.size(); ++i)
            if (ordered.at(i).FieldName == c.FieldName) {
                c.Position = i;
                c.DisplayWidth = ordered.at(i).DisplayWidth;
            }
}

void TfrmCRMMegkeresesNyomt::SyncColumnPositions() {
    // The shown columns take the grid's order and widths; the hidden ones keep their places.
    const QList<GridColumn> shown = dbgMain->columns();
    const QList<TColRec*> ordered = byPosition(m_columns);
    // Collects the places now held by shown columns. For A, B (hidden), C, D this gives 0, 2, 3.
    QList<int> places;
    for (int i = 0; i < ordered.size(); ++i)
        for (const GridColumn& g : shown)
            if (g.fieldName.compare(ordered.at(i)->FieldName, Qt::CaseInsensitive) == 0)
                places << i;
    // The collected places are refilled in the grid's order. If the grid shows D, A, C, then D
    // goes to 0, A to 2 and C to 3, while B stays at 1, giving D, B, A, C. The writes go to a
    // copy, so the search through the old order is not disturbed.
    QList<TColRec*> order = ordered;
    int next = 0;
    for (const GridColumn& g : shown)
        for (TColRec* c : ordered)
            if (g.fieldName.compare(c->FieldName, Qt::CaseInsensitive) == 0 && next < places.size()) {
                order[places.at(next++)] = c;
                c->DisplayWidth = g.width;
            }
    for (int i = 0; i < order.size(); ++i)
        order.at(i)->Position = i;
}

void TfrmCRMMegkeresesNyomt::LoadList(bool empty) {
    if (m_serial.isEmpty())
        return;
    WaitCursor wait;
    Bookmark mark = 0;
    // The current row is worth keeping only on a reload of an open list that has rows. In all
    // other cases the list goes to its first row.
    const bool keep = !empty && qryMegkerTortenet->isActive() && !qryMegkerTortenet->isEmpty();
    if (keep)
        mark = qryMegkerTortenet->bookmark();
    // Both the bookmark and the row's key are taken before the query is reopened, since afterwards
    // the old current row can no longer be read.
    const int remembered = keep ? CurrentListKey(*qryMegkerTortenet, QStringLiteral("kod")) : 0;
    // The stored layout is applied on the first load only. Later loads take the order and widths
    // from the grid instead; otherwise setColumns below would undo what the user has dragged
    // since.
    if (empty)
        ApplySavedColumnLayout();
    else if (qryMegkerTortenet->isActive())
        SyncColumnPositions();
    m_filterLines.clear();
    ReopenList(*qryMegkerTortenet, [&](QVariantMap& params) {
        // The statement is kept in a member because PrintHistoryReport runs the same text and
        // parameters again.
        m_statement = InquiryHistoryQuery::BuildListSql(m_serial, m_sortField, empty, m_texts);
        params = m_statement.params;
        return m_statement.lines;
    });
    // The fields in the columns' order, with their captions, widths and formats.
    const QList<TColRec*> ordered = byPosition(m_columns);
    QList<GridColumn> grid;
    for (const TColRec* c : std::as_const(ordered)) {
        // A column missing from the result simply gets no field settings; it still goes into the
        // grid if it is visible.
        if (Field* f = qryMegkerTortenet->findField(c->FieldName)) {
            DeclareTextKind(f, TextKind::None);
            f->displayLabel = c->Caption;
            f->displayWidth = c->DisplayWidth;
            f->visible = c->Visible;
            if (c->FieldType == TColRec::DateTime)
                f->displayFormat = DateDisplayFormat(true);
        }
        if (c->Visible)
            grid << GridColumn{c->FieldName, c->DisplayWidth, c->Caption};
    }
    SetListAmountFormat(*qryMegkerTortenet, QStringLiteral("varhatobevetel"), Session().BaseNetDecimals);
    // The selection is read before the columns are replaced and set again afterwards, so a reload
    // leaves the user in the same column.
    const QString selected = dbgMain->selectedField();
    dbgMain->setColumns(grid);
    if (!selected.isEmpty())
        dbgMain->setSelectedField(selected);
    showSortColumn();
    // The bookmark is tried first; only if it no longer leads to a row is the row looked for by
    // its key.
    if (keep && !qryMegkerTortenet->gotoBookmark(mark))
        ShowRememberedRow(*qryMegkerTortenet, QStringLiteral("kod"), remembered);
    else if (!keep)
        qryMegkerTortenet->first();
    const int count = empty ? 0 : qryMegkerTortenet->recordCount();
    setWindowTitle(m_texts.format("msgCapMegkerTortenet", {count, m_serial}));
    // Decided anew after each load, because the row count may have changed. Printing the history
    // is not tied to rows here; showEvent enables it by the right alone.
    EnableWithRows({actPrintList}, count > 0 && HasListPrinter() &&
                                       ListHasRight(QStringLiteral("MEGKERESESTORTENET_NYOMTATAS")));
}

void TfrmCRMMegkeresesNyomt::showSortColumn() {
    const QList<GridColumn> shown = dbgMain->columns();
    // The place in the grid's column list serves as the header section number. The arrow only
    // displays an order; the rows are sorted by the statement built from m_sortField, so the
    // direction chosen here has to agree with that statement.
    for (int i = 0; i < shown.size(); ++i)
        if (shown.at(i).fieldName.compare(m_sortField, Qt::CaseInsensitive) == 0) {
            dbgMain->horizontalHeader()->setSortIndicator(
                i, m_sortField == QLatin1String("varhatobevetel") ? Qt::DescendingOrder : Qt::AscendingOrder);
            return;
        }
    // The sort column is not shown, and section -1 removes the arrow.
    dbgMain->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void TfrmCRMMegkeresesNyomt::SetSortField(const QString& field) {
    // A copy is taken because ApplyColumnMode passes m_sortField itself, which the loop below
    // overwrites.
    QString taken = field;
    if (!InquiryHistoryQuery::IsSortableColumn(m_columns, field, m_allColumns)) {
        // The list's first field in its current order.
        const QList<GridColumn> shown = dbgMain->columns();
        taken.clear();
        if (!shown.isEmpty())
            taken = shown.first().fieldName;
        else {
            // The grid has no columns, so the visible column with the lowest position is taken.
            int first = INT_MAX;
            for (const TColRec& c : std::as_const(m_columns))
                if (c.Visible && c.Position < first) {
                    first = c.Position;
                    taken = c.FieldName;
                }
        }
    }
    for (const TColRec& c : std::as_const(m_columns)) {
        if (c.ActionIndex < 0)
            continue;
        // The comparison ignores case, but m_sortField receives the column's own spelling, which
        // the exact comparisons here and in showSortColumn rely on. If no column with an action
        // matches, the former sort field stays.
        const bool on = c.FieldName.compare(taken, Qt::CaseInsensitive) == 0;
        SortActions.at(c.ActionIndex)->setChecked(on);
        if (on)
            m_sortField = c.FieldName;
    }
    cbSort->clear();
    for (const TColRec& c : std::as_const(m_columns))
        if (c.Visible && c.Kind != TColRec::Technical) {
            cbSort->addItem(c.Caption, c.FieldName);
            if (c.FieldName == m_sortField)
                cbSort->setCurrentIndex(cbSort->count() - 1);
        }
    // The list is reloaded even if the field is unchanged. ApplyColumnMode relies on this, while
    // the title click and the key search test the field first to avoid a needless reload.
    LoadList(false);
}

void TfrmCRMMegkeresesNyomt::ApplyColumnMode() {
    // Only the extra columns follow the mode, together with their menu entries. The actions are
    // kept, merely hidden, so the indexes stay valid.
    for (TColRec& c : m_columns)
        if (c.Kind == TColRec::Extra) {
            c.Visible = m_allColumns;
            if (c.ActionIndex >= 0)
                SortActions.at(c.ActionIndex)->setVisible(m_allColumns);
        }
    // The grid shows the columns of the new mode before the sort column is checked against it.
    if (qryMegkerTortenet->isActive())
        SyncColumnPositions();
    QList<GridColumn> grid;
    const QList<TColRec*> ordered = byPosition(m_columns);
    for (const TColRec* c : std::as_const(ordered))
        if (c->Visible)
            grid << GridColumn{c->FieldName, c->DisplayWidth, c->Caption};
    dbgMain->setColumns(grid);
    // If the old sort field is not accepted in the new mode, SetSortField falls back to the first
    // column of the grid just set.
    SetSortField(m_sortField);
}

void TfrmCRMMegkeresesNyomt::PrintList() {
    if (!qryMegkerTortenet->isActive() || qryMegkerTortenet->isEmpty())
        return;
    WaitCursor wait;
    // The two column modes use different settings files and storage paths, so print settings made
    // for one do not overwrite those of the other.
    PrintCrmList(
        {this, qryMegkerTortenet, m_filterLines, false,
         m_allColumns ? QStringLiteral("\\megkeresestortenet1.ini")
                      : QStringLiteral("\\megkeresestortenet2.ini"),
         QStringLiteral("Nyomtatás\\") + (m_allColumns ? QStringLiteral("MegkeresésTörténetLekérdezés1")
                                                       : QStringLiteral("MegkeresésTörténetLekérdezés2")),
         QStringLiteral("lapok_egyezosegek.htm")});
}

QString TfrmCRMMegkeresesNyomt::HistoryPdfTitle() const {
    return m_texts.text("msgMegkertortenet") + QStringLiteral(" (") +
           m_texts.format("msgXSzamuMegker", {m_serial}) + QLatin1Char(')');
}

bool TfrmCRMMegkeresesNyomt::PrintHistoryReport(bool print, bool preview, bool pdf) {
    LoadTexts();
    if (m_serial.isEmpty()) {
        ShowError(m_texts.message("msgERR_IdIsMissing"));
        return false;
    }
    WaitCursor wait;
    // The report runs the statement left by the last LoadList, so OpenHistory must have loaded
    // this serial before.
    const TNyomtatoSema scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), SchemeKind::Arajanlat);
    // The report reads the rows the list shows, in its order, all of them.
    m_history.reset();
    // The old report was built on the old data set and is dropped before it. A separate data set
    // also keeps the list's current row where it is.
    m_reportData = std::make_unique<SqlDataSet>(QStringLiteral("qryTortenetNyomtatas"), &m_company);
    m_reportData->sql = m_statement.lines;
    SetListParams(m_reportData.get(), m_statement.params);
    m_reportData->open();
    // Closes the data set on the way out, after send() has returned, whether it succeeded or not.
    // The object itself stays in m_reportData.
    struct Close {
        SqlDataSet* data;
        ~Close() { data->close(); }
    } close{m_reportData.get()};
    InquiryHistoryReportTexts t;
    t.title = m_texts.text("msgMegkertortenet");
    t.serial = m_texts.text("msgRepSorszam");
    t.clerk = m_texts.text("msgRepKapcsolattarto");
    t.customer = m_texts.text("msgRepUgyfel");
    t.contact = m_texts.text("msgRepUgyintezo");
    t.subject = m_texts.text("msgRepTargy");
    t.project = m_texts.text("colprojektmegnev");
    t.group = m_texts.text("coltipusmegnev");
    t.direction = m_texts.text("coliranymegnev");
    t.medium = m_texts.text("colkozegmegnev");
    t.status = m_texts.text("colstatuszmegnev");
    t.from = m_texts.text("colkezdoidopont");
    t.to = m_texts.text("colzaroidopont");
    t.product = m_texts.text("colarumegnev");
    t.remark = m_texts.text("msgRepMegjegyzes");
    t.result = m_texts.text("coleredmenymegnev");
    t.document = m_texts.text("msgRepBizonylat");
    t.documentNumber = m_texts.text("msgRepBizonylatszam");
    t.operationTime = m_texts.text("colidopont");
    t.recorder = m_texts.text("colrogzito");
    t.pageWord = m_texts.text("rsOldal");
    m_history = std::make_unique<InquiryHistoryReport>(*m_reportData, m_allColumns, scheme, t);
    // The entry sheet's report is dropped because report() would otherwise return it in preference
    // to the history.
    m_report.reset();
    return send(m_history->report(), print, preview, pdf, 1, HistoryPdfTitle(), schemePrinter(scheme));
}

void TfrmCRMMegkeresesNyomt::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LoadTexts();
    if (m_serial.isEmpty()) {
        ShowError(m_texts.message("msgERR_IdIsMissing"));
        // The close is queued for the event loop, so it runs after this show event has been
        // completed.
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    const bool right = ListHasRight(QStringLiteral("MEGKERESESTORTENET_NYOMTATAS"));
    actPrintHistory->setEnabled(right);
    // The right can only take the list print away here. When it is granted, the state LoadList set
    // from rows and printer is left alone.
    if (!right)
        actPrintList->setEnabled(false);
    tbPrint->setEnabled(right);
    TAblakParamSettings saved;
    if (AblakParamRoutines().GetSettings(kLayoutKey, saved))
        TAblakParamRoutines::ApplyFormBounds(saved, this);
    // Each showing may store its layout once again.
    m_layoutStored = false;
}

void TfrmCRMMegkeresesNyomt::storeLayout() {
    // One closing can come here twice, since QDialog's close event ends in done(). The flag lets
    // only the first pass write, and a window without a serial or columns stores nothing.
    if (m_layoutStored || m_serial.isEmpty() || m_columns.isEmpty())
        return;
    m_layoutStored = true;
    if (qryMegkerTortenet->isActive())
        SyncColumnPositions();
    TAblakParamSettings s;
    TAblakParamRoutines::ReadFormBounds(this, s);
    // Hidden columns are stored too, in position order, so ApplySavedColumnLayout can give them
    // back their places when they are shown again. Fields and widths are parallel lists and must
    // be filled together.
    const QList<TColRec*> ordered = byPosition(m_columns);
    for (const TColRec* c : std::as_const(ordered)) {
        s.Fields << c->FieldName;
        s.Widths << QString::number(c->DisplayWidth);
    }
    AblakParamRoutines().PutSettings(kLayoutKey, s);
}

void TfrmCRMMegkeresesNyomt::closeEvent(QCloseEvent* event) {
    storeLayout();
    QDialog::closeEvent(event);
}

void TfrmCRMMegkeresesNyomt::done(int result) {
    // Esc and the modal end close without a close event; the layout is kept all the same.
    storeLayout();
    QDialog::done(result);
}

// ---- the entry sheet -----------------------------------------------------------------------------

Report* TfrmCRMMegkeresesNyomt::report() const {
    // Null until one of the print methods has built a report. The object belongs to the window and
    // is destroyed when the next print replaces it.
    return m_report ? m_report.get() : m_history ? &m_history->report() : nullptr;
}

QString TfrmCRMMegkeresesNyomt::DocumentTitle() const {
    // A code of 0 means an inquiry not yet saved. Code 57 gives the caption followed by "(57.
    // számú megkeresés)" with the default texts.
    const QString suffix =
        m_sheet.kod != 0 ? m_texts.format("msgXSzamuMegker", {m_sheet.kod}) : m_texts.text("msgNotSavedCall");
    return m_captions.text(0).trimmed() + QStringLiteral(" (") + suffix + QLatin1Char(')');
}

bool TfrmCRMMegkeresesNyomt::PrintEntrySheet(bool print, bool preview, bool pdf, int copies) {
    m_texts.Load();
    // The entry sheet is made from m_source and needs neither a serial nor an opened history.
    if (!m_source) {
        ShowError(m_texts.message("msgERR_SourceIsMissing"));
        return false;
    }
    WaitCursor wait;
    LoadPrintTemplateTextsForCurrentLanguage();
    const TNyomtatoSema scheme = ReadDocumentPrinterScheme(build::ProgramIdentifier(), SchemeKind::Arajanlat);
    // The steps depend on each other: the captions need the sheet's template code, and
    // DocumentTitle reads both m_sheet and m_captions.
    m_sheet = ReadInquiryEntrySheet(m_company, *m_source);
    m_captions = ReadInquirySheetCaptions(m_company, m_sheet.templateCode);
    m_history.reset();
    m_report = BuildInquiryEntrySheetReport(m_sheet, m_captions, scheme, DocumentTitle());
    return send(*m_report, print, preview, pdf, copies, DocumentTitle(), schemePrinter(scheme));
}

bool TfrmCRMMegkeresesNyomt::send(Report& report, bool print, bool preview, bool pdf, int copies,
                                  const QString& pdfTitle, const QString& printer) {
    // Without preview, print and pdf may be combined: the report is printed first and then saved.
    // If no real printer is found, the method returns false before the PDF is reached.
    if (!preview && print) {
        if (!HasRealPrinter(ReportPrinterNames())) {
            ShowErrorWithCaption(Msg::MSG_NINCS_NYOMTATO, Msg::MSG_HIBA.text());
            return false;
        }
        CheckCopies(copies);
        ReportPrinterSetup setup;
        setup.printerName = printer;
        setup.copies = copies;
        PrintReport(report, setup);
        if (!pdf)
            return true;
    }
    if (!preview && pdf)
        return SaveReportAsPdf(report, pdfTitle);
    // Reached when preview is asked for, and also when none of the three flags is set; in that
    // case the preview opens with printing disabled.
    PreviewDocument document;
    // The preview gets a bare pointer; m_report or m_history keeps ownership, so the report must
    // not be reset while the preview uses it.
    document.report = &report;
    document.printEnabled = preview && print;
    document.helpPage = QStringLiteral("lapok_egyezosegek.htm");
    document.pdfTitle = pdfTitle;
    report.printerSetup.printerName = printer;
    // A count of 0 or less becomes 1.
    report.printerSetup.copies = std::max(1, copies);
    SPreviewForm1().ShowDocument(document);
    return true;
}

} // namespace cv
