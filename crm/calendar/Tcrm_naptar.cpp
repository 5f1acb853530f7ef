// SPDX-License-Identifier: LicenseRef-Corvantis
#include "crm/calendar/Tcrm_naptar.h"

#include "common/CrmRoutines.h"
#include "common/DataModule.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/Messages.h"
#include "common/TAblakParamRoutines.h"
#include "common/Translation.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"
#include "crm/calendar/CalendarDays.h"
#include "crm/calendar/DayPlanner.h"
#include "crm/inquiries/InquiryListQuery.h"
#include "crm/inquiries/Tcrm_megkeresesszerk.h"
#include "crm/shared/CrmPermissions.h"
#include "platform/MessageService.h"
#include "platform/Timer.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cv {

namespace {

// Shows CRM inquiries in a day planner beside a month calendar and a filter tree. The first show
// sets the date, builds the tree and loads the inquiries; after that, day choices, tree checks,
// the timer and the editor all end in ReloadInquiries. It reads the shown range (m_first, m_days)
// and the tree's filter, so these must be set before it runs. Signals are blocked wherever code
// moves the calendar or fills the tree, and m_busy holds off the tree handler during a rebuild.
// Closing stores the tree's checks and the layout once.
const QString kLayoutKey = QStringLiteral("CRM_Naptár");

DbConnection& company() {
    return DataModule().CompanyConnection();
}

// The inquiry editor as the calendar opens it: of a customer (-1 for one to choose), with the caption.
Tcrm_megkeresesszerk& calendarEditor(int customerCode, const QString& caption, bool fromList) {
    // The editor comes back by reference and may still hold the state of an earlier opening, so
    // the origin flags, the customer and the stepping pointers are all set here. The callers add
    // the time range if needed, then load and run it.
    Tcrm_megkeresesszerk& editor = InquiryEditorWindow();
    editor.FromCalendar = true;
    editor.FromList = fromList;
    editor.FromCustomerSheet = editor.FromInquiryView = editor.FromContract = false;
    editor.CustomerCode = customerCode;
    editor.ClosedAsStale = editor.CustomerDeleted = false;
    editor.StepSource = nullptr;
    editor.SourcePosition = nullptr;
    editor.setWindowTitle(caption);
    return editor;
}

} // namespace

// The keys are repeated as plain strings in BuildFilterTree and DeleteInquiry, so a renamed key
// must be changed there too.
QList<CrmFormText> Tcrm_naptar::FormTexts() {
    return {
        {"msgBeosztasbaNemSorolt", "(Beosztásba nem sorolt)"},
        {"msgNincsMegadottTipus", "(Nincs megadott típus)"},
        {"msgNincsMegadottTargy", "(Nincs megadott tárgy)"},
        {"msgNincsJogaTorolni", "Nincs megfelelő jogosultsága a megkeresés törléséhez!"},
    };
}

// Builds the widgets and connections only. The filter tree and the inquiries are read at the first
// show, so a window made but never shown has no data in it.
Tcrm_naptar::Tcrm_naptar(QWidget* parent)
    : QDialog(parent)
    , m_texts(this, FormTexts()) {
    setObjectName(QStringLiteral("crm_naptar"));
    setWindowTitle(QStringLiteral("Naptár"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto* layout = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(ToolBar1);
    ActNap = ListAction(this, "ActNap", QStringLiteral("Nap"), QStringLiteral("Ctrl+1"));
    ActMunkahet = ListAction(this, "ActMunkahet", QStringLiteral("Munkahét"), QStringLiteral("Ctrl+2"));
    ActHet = ListAction(this, "ActHet", QStringLiteral("Hét"), QStringLiteral("Ctrl+3"));
    ActElozo = ListAction(this, "ActElozo", QStringLiteral("< Előző hét"), QStringLiteral("Ctrl+Left"));
    ActKovetkezo =
        ListAction(this, "ActKovetkezo", QStringLiteral("Következő hét >"), QStringLiteral("Ctrl+Right"));
    ActUj = ListAction(this, "ActUj", QStringLiteral("Új megkeresés"), QStringLiteral("Ins"));
    ActModosit = ListAction(this, "ActModosit", QStringLiteral("Megkeresés módosítása"));
    ActTorol = ListAction(this, "ActTorol", QStringLiteral("Megkeresés törlése"));
    ActBezar = ListAction(this, "ActBezar", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    // The three view actions are not in an exclusive group; buildDayHeaders keeps exactly the one
    // matching m_days checked.
    for (QAction* a : {ActNap, ActMunkahet, ActHet}) {
        a->setCheckable(true);
        ToolBar1->addAction(a);
    }
    ToolBar1->addSeparator();
    ToolBar1->addActions({ActElozo, ActKovetkezo});
    ToolBar1->addSeparator();
    ToolBar1->addActions({ActUj, ActModosit, ActTorol});
    ToolBar1->addSeparator();
    ToolBar1->addAction(ActBezar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    PlannerMonthView1 = new QCalendarWidget(side);
    PlannerMonthView1->setObjectName(QStringLiteral("PlannerMonthView1"));
    PlannerMonthView1->setFirstDayOfWeek(Qt::Monday);
    PlannerMonthView1->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    PlannerMonthView1->setGridVisible(false);
    // The table is looked up by the object name Qt gives it inside the calendar. If it is not
    // found, the pointer stays null and clicks on week numbers do nothing, while the rest works.
    // The filter goes on the viewport because an item view receives its mouse events there.
    m_weekColumn = PlannerMonthView1->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (m_weekColumn)
        m_weekColumn->viewport()->installEventFilter(this);
    sideLayout->addWidget(PlannerMonthView1);
    Tree = new QTreeWidget(side);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setColumnCount(1);
    sideLayout->addWidget(Tree, 1);
    DBPlanner1 = new DayPlanner(splitter);
    splitter->addWidget(side);
    splitter->addWidget(DBPlanner1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    // The interval is in milliseconds. The timer is started in showEvent, once the range and the
    // filter exist, and stopped in storeState.
    Timer1 = new Timer(QStringLiteral("Timer1"), 10000, this);

    connect(ActNap, &QAction::triggered, this, [this] { ShowDays(1); });
    connect(ActMunkahet, &QAction::triggered, this, [this] { ShowDays(5); });
    connect(ActHet, &QAction::triggered, this, [this] { ShowDays(7); });
    connect(ActElozo, &QAction::triggered, this, [this] { StepWeek(-1); });
    connect(ActKovetkezo, &QAction::triggered, this, [this] { StepWeek(1); });
    connect(ActUj, &QAction::triggered, this, [this] {
        if (DBPlanner1->hasRange())
            NewInquiry(DBPlanner1->rangeStart(), DBPlanner1->rangeEnd());
        else {
            // Without a selection: the next half hour of the month calendar's day.
            const QDate day = PlannerMonthView1->selectedDate();
            // The clock is read once, so the hour and the minute belong together. At 10:12 the
            // range is 10:30 to 11:00; at 10:45 the start is 10:00 plus an hour, so 11:00 to
            // 11:30. Adding seconds to a date and time carries past midnight: 23:45 gives 0:00 of
            // the next day.
            const QTime now = QTime::currentTime();
            const QDateTime start(day, QTime(now.hour(), now.minute() < 30 ? 30 : 0));
            const QDateTime from = now.minute() < 30 ? start : start.addSecs(3600);
            NewInquiry(from, from.addSecs(1800));
        }
    });
    connect(ActModosit, &QAction::triggered, this, [this] { ChangeInquiry(DBPlanner1->selectedItem()); });
    connect(ActTorol, &QAction::triggered, this, [this] { DeleteInquiry(DBPlanner1->selectedItem()); });
    // Goes through closeEvent, so the state is stored here as with the window's own close button.
    connect(ActBezar, &QAction::triggered, this, [this] { close(); });
    connect(DBPlanner1, &DayPlanner::newRequested, this, &Tcrm_naptar::NewInquiry);
    connect(DBPlanner1, &DayPlanner::openRequested, this, &Tcrm_naptar::ChangeInquiry);
    connect(DBPlanner1, &DayPlanner::deleteRequested, this, &Tcrm_naptar::DeleteInquiry);
    connect(DBPlanner1, &DayPlanner::selectionChanged, this, [this] { updateActions(); });
    connect(DBPlanner1, &DayPlanner::headerClicked, this, [this](const QDate& day) {
        // A click on a day's header only moves the calendar's date. Without the block,
        // selectionChanged would run ShowDays and reload the planner. The next view chosen then
        // starts from the clicked day.
        const QSignalBlocker block(PlannerMonthView1);
        PlannerMonthView1->setSelectedDate(day);
    });
    // Keeps the current view length, so picking a date in the week view shows another week.
    connect(PlannerMonthView1, &QCalendarWidget::selectionChanged, this, [this] { ShowDays(m_days); });
    // Paging the calendar moves the selection into the shown month, on the same day number or the
    // month's last day: from the 31st of January to February gives the 28th or 29th. The new
    // selection then reloads the planner through selectionChanged. When the page already holds the
    // selected date, nothing is set and no further load follows.
    connect(PlannerMonthView1, &QCalendarWidget::currentPageChanged, this, [this](int year, int month) {
        const QDate selected = PlannerMonthView1->selectedDate();
        const QDate day(year, month, std::min(selected.day(), QDate(year, month, 1).daysInMonth()));
        if (day != selected)
            PlannerMonthView1->setSelectedDate(day);
    });
    connect(Tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { treeItemChanged(item); });
    connect(Timer1, &Timer::timeout, this, [this] {
        if (isVisible())
            ReloadInquiries();
    });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] { ShowHelpPage(QStringLiteral("lapok_naptar.htm")); });
    resize(1280, 760);
}

Tcrm_naptar::~Tcrm_naptar() = default;

int Tcrm_naptar::Run() {
    return modalRunner().runModal(*this);
}

QString Tcrm_naptar::TreeFile() {
    return QDir(GetLocalDataFolder()).filePath(QStringLiteral("naptar"));
}

// Qt sends a show event each time the window is shown, so m_started lets the setup run once. A
// later show keeps the chosen day, view and checks.
void Tcrm_naptar::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    m_stored = false;
    // The texts are loaded before BuildFilterTree, which takes three of its captions from them.
    TranslateComponent(this);
    m_texts.Load();
    {
        // Blocked because selectionChanged would load the inquiries before the tree and its stored
        // checks exist.
        const QSignalBlocker block(PlannerMonthView1);
        PlannerMonthView1->setSelectedDate(QDate::currentDate());
    }
    m_days = 5;
    // Sets m_first, which the load at the end of BuildFilterTree needs.
    AlignFirstDay(PlannerMonthView1->selectedDate());
    BuildFilterTree();
    DBPlanner1->scrollToHour(8);
    Timer1->start();
    // Centring comes first, so that a stored layout applied afterwards has the last word.
    CenterOnScreen(this);
    AblakParamRoutines().ApplyLayout(kLayoutKey, this);
    DBPlanner1->setFocus();
}

// Reached from both closeEvent and done, as QDialog's close handling itself ends in done; m_stored
// makes the second call do nothing. Without the m_started test, a window never shown would write
// its unbuilt tree over the stored checks.
void Tcrm_naptar::storeState() {
    if (m_stored || !m_started)
        return;
    m_stored = true;
    Timer1->stop();
    m_tree.Save(TreeFile());
    AblakParamRoutines().PutLayout(kLayoutKey, this);
}

void Tcrm_naptar::closeEvent(QCloseEvent* event) {
    storeState();
    QDialog::closeEvent(event);
}

void Tcrm_naptar::done(int result) {
    storeState();
    QDialog::done(result);
}

// The first day depends on the view length, so m_days must be set before the call. Only the
// headers change here; the caller loads the inquiries.
void Tcrm_naptar::AlignFirstDay(const QDate& date) {
    m_first = CalendarDays::AlignFirstDay(date, m_days);
    buildDayHeaders();
}

void Tcrm_naptar::buildDayHeaders() {
    // The first entry is empty, so day i of the view stands at index i + 1: in a five-day view
    // from Monday, index 1 is Monday and index 5 is Friday.
    HeaderDates = QStringList{QString()};
    QStringList captions;
    const QString shortDate = QLocale().dateFormat(QLocale::ShortFormat);
    for (int i = 0; i < m_days; ++i) {
        const QDate day = m_first.addDays(i);
        captions << CalendarDays::HeaderCaption(day);
        HeaderDates << QLocale().toString(day, shortDate);
    }
    DBPlanner1->setDays(m_first, m_days, captions);
    // A click toggles a checkable action by itself, so choosing the active view again would
    // uncheck it. Setting all three from m_days restores the check, and setChecked does not emit
    // triggered, so ShowDays is not entered again.
    ActNap->setChecked(m_days == 1);
    ActMunkahet->setChecked(m_days == 5);
    ActHet->setChecked(m_days == 7);
}

void Tcrm_naptar::ShowDays(int days) {
    // A length other than 1 or 7 becomes the working week: 3 gives 5.
    m_days = days == 1 || days == 7 ? days : 5;
    AlignFirstDay(PlannerMonthView1->selectedDate());
    ReloadInquiries();
}

void Tcrm_naptar::PlannerMonthView1WeekSelect(const QDate& monday) {
    {
        // Blocked so that the inquiries are not first loaded in the old view length; the trigger
        // below runs ShowDays(7), which reads the date set here.
        const QSignalBlocker block(PlannerMonthView1);
        PlannerMonthView1->setSelectedDate(monday);
    }
    ActHet->trigger();
}

bool Tcrm_naptar::eventFilter(QObject* watched, QEvent* event) {
    // The week numbers stand in the month view's first column, which Qt's calendar does not select.
    if (m_weekColumn && watched == m_weekColumn->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QModelIndex cell =
            m_weekColumn->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Row 0 holds the names of the weekdays, so the weeks start at row 1. A click on a week
        // number is consumed; clicks on the days go on to Qt's own handling.
        if (cell.isValid() && cell.column() == 0 && cell.row() >= 1) {
            PlannerMonthView1WeekSelect(CalendarDays::MonthViewRowMonday(
                PlannerMonthView1->yearShown(), PlannerMonthView1->monthShown(), cell.row()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Steps from the first shown day, not from the calendar's selection, and leaves the view length as
// it is. In the one-day view it therefore shows a Monday.
void Tcrm_naptar::StepWeek(int step) {
    m_first = CalendarDays::StepToMonday(m_first, step);
    {
        // With signals on, the new date would run ShowDays and load the same range a second time.
        const QSignalBlocker block(PlannerMonthView1);
        PlannerMonthView1->setSelectedDate(m_first);
    }
    buildDayHeaders();
    ReloadInquiries();
}

// Every change of range, filter or data ends here. The planner's items and the bold days come from
// the same list, so days outside the shown range are not bold even if they have inquiries.
void Tcrm_naptar::ReloadInquiries() {
    WaitCursor wait;
    const QList<CalendarItem> items = CalendarQuery::Load(company(), m_first, m_days, m_tree.Filter());
    DBPlanner1->setItems(items);
    m_boldDays = CalendarQuery::StartDays(items);
    markBoldDays();
    // The new items may no longer include the selected one, so the change and delete actions are
    // set again.
    updateActions();
    // Ends the busy state that BuildFilterTree and treeItemChanged set before calling.
    m_busy = false;
}

void Tcrm_naptar::updateActions() {
    const bool selected = DBPlanner1->selectedItem() != 0;
    ActModosit->setEnabled(selected);
    ActTorol->setEnabled(selected);
}

void Tcrm_naptar::markBoldDays() {
    // A null date clears the formats of all days, so those bold from the previous load do not stay
    // bold.
    PlannerMonthView1->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (const QDate& day : m_boldDays)
        PlannerMonthView1->setDateTextFormat(day, bold);
}

void Tcrm_naptar::BuildFilterTree() {
    m_busy = true;
    CalendarFilterTree::Captions c;
    c.staff = Msg::rsBeosztas.text();
    c.medium = Msg::rvKOZEG.text();
    c.direction = Msg::rvIRANY.text();
    c.type = Msg::rvCsop.text();
    c.status = Msg::rvSTATUSZ.text();
    c.subject = Msg::rvTARGY.text();
    c.noRole = m_texts.text("msgBeosztasbaNemSorolt");
    c.noType = m_texts.text("msgNincsMegadottTipus");
    c.noSubject = m_texts.text("msgNincsMegadottTargy");
    // The order matters: the nodes must exist before the stored checks can be restored onto them,
    // and the widget is filled from the restored nodes, so the first load already uses the user's
    // filter.
    m_tree.Build(company(), DataModule().LoginUserName(), c);
    m_tree.Restore(TreeFile());
    fillTreeWidget();
    ReloadInquiries();
}

void Tcrm_naptar::ReloadSubjects() {
    // The earlier value is put back instead of false, so that a caller already in a busy section
    // stays in it. The inquiries are not loaded here; the callers do that next.
    const bool wasBusy = m_busy;
    m_busy = true;
    m_tree.ReloadSubjects(company());
    fillTreeWidget();
    m_busy = wasBusy;
}

void Tcrm_naptar::fillTreeWidget() {
    const QSignalBlocker block(Tree);
    QSet<QString> collapsed;
    // Read before clear, which deletes the items. Closed branches are remembered by caption
    // because node indexes can shift when the subjects change; nodes with the same caption share
    // the state.
    for (int i = 0; i < m_treeItems.size(); ++i)
        if (!m_treeItems.at(i)->isExpanded())
            collapsed.insert(m_treeItems.at(i)->text(0));
    const bool first = m_treeItems.isEmpty();
    Tree->clear();
    m_treeItems.clear();
    const QList<CalendarFilterNode>& nodes = m_tree.Nodes();
    for (int i = 0; i < nodes.size(); ++i) {
        const CalendarFilterNode& node = nodes.at(i);
        // A parent must come before its children in the node list, since its item is looked up by
        // index among those already made.
        auto* item =
            node.parent < 0 ? new QTreeWidgetItem(Tree) : new QTreeWidgetItem(m_treeItems.at(node.parent));
        item->setText(0, node.caption);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, node.checked ? Qt::Checked : Qt::Unchecked);
        // The node's index, by which treeItemChanged finds the node again.
        item->setData(0, Qt::UserRole, i);
        m_treeItems << item;
    }
    // Expanded only after all items are in place. The first fill opens the top level; later fills
    // open everything that was not closed before, new nodes included.
    for (QTreeWidgetItem* item : m_treeItems)
        item->setExpanded(first ? item->parent() == nullptr : !collapsed.contains(item->text(0)));
}

void Tcrm_naptar::treeItemChanged(QTreeWidgetItem* item) {
    if (m_busy)
        return;
    const int node = item->data(0, Qt::UserRole).toInt();
    const bool checked = item->checkState(0) == Qt::Checked;
    // itemChanged also comes for changes other than the check, so an item whose check already
    // equals the node's is ignored and costs no load.
    if (node < 0 || node >= m_tree.Nodes().size() || m_tree.Nodes().at(node).checked == checked)
        return;
    m_busy = true;
    m_tree.Toggle(node, checked);
    {
        const QSignalBlocker block(Tree);
        const QList<CalendarFilterNode>& nodes = m_tree.Nodes();
        for (int i = 0; i < nodes.size() && i < m_treeItems.size(); ++i)
            m_treeItems.at(i)->setCheckState(0, nodes.at(i).checked ? Qt::Checked : Qt::Unchecked);
    }
    ReloadInquiries();
}

void Tcrm_naptar::NewInquiry(const QDateTime& start, const QDateTime& end) {
    if (!ListHasRight(QStringLiteral("MEGKER_KIALLITAS"))) {
        ShowNoRightMessage();
        return;
    }
    // No customer is set yet, and code 0 below loads no stored inquiry. The time range is given
    // before LoadInquiry, so it is in place when the editor fills itself.
    Tcrm_megkeresesszerk& editor = calendarEditor(-1, Msg::rsMegkeresesRogzitese.text(), true);
    editor.CalendarStart = start;
    editor.CalendarEnd = end;
    editor.LoadInquiry(0);
    editor.Run();
    // Run returns when the editor is closed. The flags are cleared so that they do not outlast
    // this opening.
    editor.FromList = editor.FromCalendar = false;
    // The subjects come first, since the following load filters by the tree.
    ReloadSubjects();
    ReloadInquiries();
}

void Tcrm_naptar::ChangeInquiry(int code) {
    if (code == 0)
        return;
    if (!ListHasRight(QStringLiteral("MEGKER_MODOSITAS"))) {
        ShowNoRightMessage();
        return;
    }
    // Another workstation may have deleted the inquiry since the last load. The reload then takes
    // the outdated item out of the planner.
    if (InquiryMissing(code)) {
        ShowWarning(Msg::MSG_ADATOK_MAS2);
        ReloadInquiries();
        return;
    }
    // The customer is taken from the shown items; it stays -1 if the code is not among them.
    int customer = -1;
    for (const CalendarItem& item : DBPlanner1->items())
        if (item.code == code)
            customer = item.customerCode;
    Tcrm_megkeresesszerk& editor = calendarEditor(customer, Msg::rsMegkeresesModositasa.text(), false);
    editor.LoadInquiry(code);
    editor.Run();
    editor.FromCalendar = false;
    ReloadSubjects();
    ReloadInquiries();
}

void Tcrm_naptar::DeleteInquiry(int code) {
    if (code == 0)
        return;
    // The general right to delete is tested first, then the permission for this one inquiry; the
    // question is asked only when both hold.
    if (!ListHasRight(QStringLiteral("MEGKER_TORLES"))) {
        ShowNoRightMessage();
        return;
    }
    // Whether the inquiry is the user's own is read from the row as it stands now.
    if (!CheckCrmInquiryPermission(code, CrmOperation::Delete)) {
        ShowWarning(m_texts.message("msgNincsJogaTorolni"));
        return;
    }
    if (AskQuestion(Msg::KERDES_CONFIRMDELETE) != mrYes)
        return;
    const InquiryListQuery::DeleteResult r = InquiryListQuery::Delete(company(), code);
    if (r.outcome == InquiryListQuery::DeleteOutcome::Failed)
        ShowError(r.message);
    else if (r.outcome == InquiryListQuery::DeleteOutcome::Missing)
        ShowWarning(r.message);
    // Runs after a failed or missing result too, so the planner shows what is really stored.
    ReloadInquiries();
}

} // namespace cv
