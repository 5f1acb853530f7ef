// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/TFizetesiFelszolitasokListaForm.h"

#include "common/DataGrid.h"
#include "common/DataSetTableModel.h"
#include "common/DataSource.h"
#include "common/Dialogs.h"
#include "common/LanguageFormats.h"
#include "common/ListSorting.h"
#include "common/SqlDataSet.h"
#include "common/TGyorskeresesForm.h"
#include "modules/dunning/DunningRoutines.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "modules/dunning/ModuleGridKeys.h"
#include "modules/dunning/TDunningListaSzurForm.h"
#include "modules/dunning/TDunningNyomtatasForm.h"
#include "modules/dunning/TKonfig.h"
#include "platform/DbConnection.h"
#include "platform/MessageService.h"
#include "printing/list/TUgyfelListaNyomtForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dunning {

namespace {

// Lists the issued reminders, sorted and filtered by the server, and starts spoiling and printing
// them. m_record holds the filter, m_sortField and m_ascending the sort; RunQuery turns them into
// one statement, reopens addFejlecek and brings menus, caption and actions into line. Sorting,
// filtering, refreshing, spoiling and printing reminders all end in RunQuery. It does not keep the
// position, so callers that want to stay on a reminder note its number first and locate it
// afterwards. Execute asks for the filter before the list appears, and the first show runs the
// first query.
const QString kWindow = QStringLiteral("TFizetesiFelszolitasokListaForm");
const QColor kSpoiledBackground(255, 128, 128);
const QColor kAlternateBackground(0xF6, 0xF6, 0xF6);
// Rows per page of the paged list, handed to setPaged by RunQuery.
constexpr int kPageSize = 200;

// One row of the column table that defineFields turns into dataset fields. size is the text length
// and 0 for the types that are not strings; width is the display width; caption is UTF-8 and
// serves until the first show puts in the translated title.
struct ColumnDef {
    const char* field;
    cv::FieldType type;
    int size;
    int width;
    bool shown;
    const char* caption;
};

// The columns of DUNNING_FEJLEC; the six shown ones first, the sortable ones.
const ColumnDef kColumns[] = {
    {"SORSZAM", cv::FieldType::Integer, 0, 12, true, "Sorszám"},
    {"DATUM", cv::FieldType::DateTime, 0, 11, true, "Kelt"},
    {"CIMZETT_NEV", cv::FieldType::String, 50, 45, true, "Ügyfél"},
    {"NYOMTATVA", cv::FieldType::DateTime, 0, 11, true, "Nyomtatva"},
    // The two flags are truth values: the grid, the print and every export show them as "Igen"/"Nem".
    {"ERVENYBEN", cv::FieldType::Boolean, 0, 7, true, "Érvényes"},
    {"RONTOTT", cv::FieldType::Boolean, 0, 8, true, "Rontott"},
    {"CIMZETT_KOD", cv::FieldType::Integer, 0, 10, false, "Ügyfélkód"},
    {"CIMZETT_CIM", cv::FieldType::String, 250, 40, false, "Címzett címe"},
    {"CIMZETT_UGYINTEZO", cv::FieldType::String, 45, 30, false, "Ügyintéző"},
    {"CIMZETT_EMAIL", cv::FieldType::String, 100, 30, false, "E-mail"},
    {"SABLON", cv::FieldType::Integer, 0, 8, false, "Sablon"},
    {"SABLONCIM", cv::FieldType::String, 50, 30, false, "Sablon címe"},
};
// The loops over shown and sortable columns take the first six entries of kColumns, so a new shown
// column must go before CIMZETT_KOD and raise this count.
constexpr int kShownColumns = 6;

// The statement's "?" placeholders as the named parameters of a dataset (p1, p2, ...); the values
// are all bound, so a question mark stands for nothing else.
QString namedPlaceholders(const QString& sql) {
    QString out;
    // Counting starts at 1: "a = ? AND b = ?" becomes "a = :p1 AND b = :p2", the same names
    // RunQuery gives the values.
    int n = 0;
    for (const QChar c : sql) {
        if (c == QLatin1Char('?'))
            out += QStringLiteral(":p%1").arg(++n);
        else
            out += c;
    }
    return out;
}

} // namespace

// Builds the actions, the menus that share them, the fields and the connections, but runs no
// query. The actions must exist before the menus, the tool bar and ResetListState use them.
TFizetesiFelszolitasokListaForm::TFizetesiFelszolitasokListaForm(cv::DbConnection& connection,
                                                                 QWidget* parent)
    : QDialog(parent)
    , MainMenu(new QMenuBar(this))
    , ToolBar1(new QToolBar(this))
    , grdFejlecek(new cv::DataGrid(QStringLiteral("grdFejlecek"), this))
    , m_connection(connection)
    , addFejlecek(new cv::SqlDataSet(QStringLiteral("addFejlecek"), &connection, this))
    , dsFejlecek(new cv::DataSource(QStringLiteral("dsFejlecek"), this))
    , m_filterDialog(new TDunningListaSzurForm(connection, m_record, this))
    , m_search(new cv::TGyorskeresesForm(this)) {
    SetupCaption(this, kWindow, QStringLiteral("Fizetési felszólítások"));
    setSizeGripEnabled(true);
    resize(820, 520);

    // Creates one action, stores it in the member passed by reference and adds it to the dialog,
    // so its shortcut works without the menu being open. A null slot leaves the action
    // unconnected.
    auto action = [this](QAction*& a, const char* name, const char* caption, const QKeySequence& shortcut,
                         void (TFizetesiFelszolitasokListaForm::*slot)()) {
        a = new QAction(this);
        SetupCaption(a, QString::fromLatin1(name), QString::fromUtf8(caption));
        a->setShortcut(shortcut);
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    action(actTeljeslista, "actTeljeslista", "&Teljes lista", QKeySequence(Qt::CTRL | Qt::Key_T),
           &TFizetesiFelszolitasokListaForm::actTeljeslistaExecute);
    action(actSzures, "actSzures", "&Szűrés", QKeySequence(Qt::Key_F4),
           &TFizetesiFelszolitasokListaForm::actSzuresExecute);
    action(actKeres, "actKeres", "&Keresés", QKeySequence(Qt::Key_F3),
           &TFizetesiFelszolitasokListaForm::actKeresExecute);
    action(actFrissit, "actFrissit", "&Frissítés", QKeySequence(Qt::Key_F5),
           &TFizetesiFelszolitasokListaForm::actFrissitExecute);
    action(actRontas, "actRontas", "&Felszólítás rontása", QKeySequence(Qt::CTRL | Qt::Key_R),
           &TFizetesiFelszolitasokListaForm::actRontasExecute);
    action(actNyomtat, "actNyomtat", "&Lista nyomtatása", QKeySequence(Qt::CTRL | Qt::Key_P),
           &TFizetesiFelszolitasokListaForm::actNyomtatExecute);
    action(actNyomtat1, "actNyomtat1", "Felszólítás nyomtatása",
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P),
           &TFizetesiFelszolitasokListaForm::actNyomtat1Execute);
    action(actNyomatSok, "actNyomatSok", "Felszólítások kötegelt nyomtatása", QKeySequence(),
           &TFizetesiFelszolitasokListaForm::actNyomatSokExecute);
    action(actBezar, "actBezar", "Bezárás", QKeySequence(Qt::Key_Escape), nullptr);
    connect(actBezar, &QAction::triggered, this, &QDialog::reject);
    // Viewing a reminder's items has no window: the action is offered disabled.
    action(actKivetit, "actKivetit", "Tétel &megtekintése", QKeySequence(), nullptr);
    actKivetit->setEnabled(false);

    QMenu* mnuLista = MainMenu->addMenu(QString());
    SetupCaption(mnuLista, QStringLiteral("mnuLista"), QStringLiteral("Lista"));
    mnuLista->addActions({actTeljeslista, actSzures, actKeres});
    mnuSorrend = mnuLista->addMenu(QString());
    SetupCaption(mnuSorrend, QStringLiteral("mnuSorrend"), QStringLiteral("Sorrend"));
    mnuLista->addAction(actFrissit);
    QMenu* mnuNyomtatas = mnuLista->addMenu(QString());
    SetupCaption(mnuNyomtatas, QStringLiteral("mnuNyomtatas"), QStringLiteral("Nyomtatás"));
    mnuNyomtatas->addActions({actNyomtat, actNyomtat1, actNyomatSok});
    mnuLista->addSeparator();
    mnuLista->addAction(actBezar);
    QMenu* mnuEgyeb = MainMenu->addMenu(QString());
    SetupCaption(mnuEgyeb, QStringLiteral("mnuEgyeb"), QStringLiteral("Egyéb"));
    mnuEgyeb->addAction(actRontas);

    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({actTeljeslista, actSzures});
    ToolBar1->addAction(actNyomtat);
    // With MenuButtonPopup a click on the button itself prints the list, while its arrow opens the
    // menu with all three prints.
    if (auto* print = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(actNyomtat))) {
        auto* drop = new QMenu(print);
        drop->setObjectName(QStringLiteral("pmNyomtatas"));
        drop->addActions({actNyomtat, actNyomtat1, actNyomatSok});
        print->setMenu(drop);
        print->setPopupMode(QToolButton::MenuButtonPopup);
    }
    ToolBar1->addActions({actKeres, actFrissit, actRontas});

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("pmFejlecek"));
    popup->addAction(actKivetit);
    popup->addSeparator();
    pmSorrend = popup->addMenu(QString());
    SetupCaption(pmSorrend, QStringLiteral("pmSorrend"), QStringLiteral("Sorrend"));
    popup->addActions({actTeljeslista, actSzures, actKeres, actFrissit, actRontas});
    // This is the main menu's print submenu itself, not a copy; addMenu takes no ownership of it,
    // so mnuLista remains its parent.
    popup->addMenu(mnuNyomtatas);

    defineFields();
    dsFejlecek->setDataSet(addFejlecek);
    grdFejlecek->setDataSource(dsFejlecek);
    grdFejlecek->setGridReadOnly(true);
    grdFejlecek->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFejlecek->setContextMenuPolicy(Qt::CustomContextMenu);
    grdFejlecek->gridModel()->setAlternateColor(kAlternateBackground);
    // valueAt reads the row being painted; fieldValue would read the current row and colour the
    // whole list by it. A row that is not spoiled returns empty colours and keeps the alternating
    // background.
    grdFejlecek->gridModel()->setRowStyle([](const cv::DataSet& ds, int row) {
        cv::RowColors colors;
        const cv::Field* spoiled = ds.findField(QStringLiteral("RONTOTT"));
        if (spoiled && ds.valueAt(row, *spoiled).toInt() == 1) {
            colors.background = kSpoiledBackground;
            colors.foreground = Qt::black;
        }
        return colors;
    });
    // For a scroll area the signal's position is relative to the viewport, so the viewport maps it
    // to the screen; mapping by the grid would shift the menu by the header.
    connect(grdFejlecek, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(grdFejlecek->viewport()->mapToGlobal(at)); });
    connect(grdFejlecek, &cv::DataGrid::titleButtonClick, this,
            [this](const QString& field) { SortBy(field); });
    // A double click has no window to open (the item view is offered disabled), so neither has Enter.
    InstallModuleGridKeys(grdFejlecek, m_search, nullptr, [this](const QString& field) {
        // Only the six shown columns are accepted. The sort is ascending even when the column is
        // already the sort; turning the direction is left to SortBy.
        for (int i = 0; i < kShownColumns; ++i)
            if (field == QLatin1String(kColumns[i].field))
                sortAndStay(field, true);
    });
    // The record count of a paged list can become known after the list was opened, so the title
    // and the actions are set again whenever it changes.
    connect(addFejlecek, &cv::DataSet::recordCountChanged, this, [this] {
        showCaption();
        UpdateActions();
    });

    // The sort's entries also live in a hidden box, as the other lists keep them.
    cbRendezettseg = new QComboBox(this);
    cbRendezettseg->setObjectName(QStringLiteral("cbRendezettseg"));
    cbRendezettseg->setVisible(false);
    // Qt emits activated when a user picks an entry, not when code sets the index, so ticking the
    // current sort from buildSortMenus starts no further query.
    connect(cbRendezettseg, qOverload<int>(&QComboBox::activated), this,
            [this](int i) { SortByCaption(cbRendezettseg->itemText(i)); });
    InstallHelpTopic(this, QStringLiteral("lapok_dunningmegtekintes.htm"));

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(MainMenu);
    layout->addWidget(ToolBar1);
    layout->addWidget(grdFejlecek, 1);
    ResetListState();
}

// Closes the list while the form is still whole; the dataset object itself is a child and is
// deleted later by the QObject base.
TFizetesiFelszolitasokListaForm::~TFizetesiFelszolitasokListaForm() {
    addFejlecek->close();
}

void TFizetesiFelszolitasokListaForm::defineFields() {
    for (const ColumnDef& c : kColumns) {
        cv::Field& f = addFejlecek->addField(QString::fromLatin1(c.field), c.type, c.size);
        f.displayWidth = c.width;
        f.visible = c.shown;
        f.displayLabel = QString::fromUtf8(c.caption);
    }
    addFejlecek->fieldByName(QStringLiteral("DATUM")).displayFormat = cv::DateDisplayFormat();
    addFejlecek->fieldByName(QStringLiteral("NYOMTATVA")).displayFormat = cv::DateDisplayFormat();
    for (const QString& flag : {QStringLiteral("ERVENYBEN"), QStringLiteral("RONTOTT")})
        addFejlecek->fieldByName(flag).onGetText = [](const cv::Field&, const QVariant& v) {
            // A null flag shows an empty cell, so an unknown value is not taken for "Nem"; any
            // value other than 0 shows as "Igen".
            if (!v.isValid() || v.isNull())
                return QString();
            return Text(v.toInt() != 0 ? QStringLiteral("rsIgen") : QStringLiteral("rsNem"));
        };
}

// Runs the filter window first and the list only after OK or All; any other answer ends here
// without a query for the list. The form lives on the stack, so it is gone when the list closes.
void TFizetesiFelszolitasokListaForm::Execute(QWidget* owner) {
    TFizetesiFelszolitasokListaForm form(CompanyConnection(), owner);
    form.ResetListState();
    // The day comes from the database server, not from the workstation's clock.
    const QDate today = CompanyConnection().scalar(QStringLiteral("SELECT current_date")).toDate();
    form.m_record.KeltNyito = today;
    form.m_record.KeltZaro = today;
    const int answer = cv::modalRunner().runModal(form.FilterDialog());
    // All also drops the two dates set above, so the list opens unfiltered.
    if (answer == cv::mrAll)
        ClearFilterData(form.m_record);
    if (answer != cv::mrOk && answer != cv::mrAll)
        return;
    cv::modalRunner().runModal(form);
}

// Sets the sort to SORSZAM ascending and empties the filter without running a query; rows already
// shown stay until the next RunQuery.
void TFizetesiFelszolitasokListaForm::ResetListState() {
    m_sortField = QStringLiteral("SORSZAM");
    m_ascending = true;
    SetFiltered(false);
    ClearFilterData(m_record);
}

// The full list is offered only while a filter narrows the list.
void TFizetesiFelszolitasokListaForm::SetFiltered(bool filtered) {
    m_filtered = filtered;
    actTeljeslista->setEnabled(filtered);
}

// Reopens the list from m_record and the sort fields. The position is lost, so callers note
// CurrentNumber before the call and use LocateNumber after it.
void TFizetesiFelszolitasokListaForm::RunQuery() {
    const ReminderListStatement s = BuildReminderListStatement(m_record);
    // Kept for ListPrintRequest, so a printed list describes the filter of the query that filled
    // it.
    m_filterLines = s.filterLines;
    actSzures->setEnabled(true);
    // Read before the list closes and put back after it opens, so the user's chosen column
    // survives the reopening.
    const QString selected = grdFejlecek->selectedField();
    addFejlecek->close();
    addFejlecek->clearParams();
    // params[0] becomes p1, matching the numbering of namedPlaceholders; both must count from 1 in
    // the same order.
    for (int i = 0; i < s.params.size(); ++i)
        addFejlecek->setParam(QStringLiteral("p%1").arg(i + 1), s.params[i]);
    const QString direction = m_ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    // A column name cannot be bound as a parameter, so m_sortField enters the statement as text,
    // as in "ORDER BY DATUM DESC". It must be a known column name: SortBy, SortByCaption and the
    // grid keys each check it against kColumns first.
    addFejlecek->sql = QStringList{namedPlaceholders(s.selectSql),
                                   QStringLiteral("ORDER BY %1 %2").arg(m_sortField, direction)};
    addFejlecek->setPaged(kPageSize, QStringLiteral("SORSZAM"));
    // The state comes from the statement just built, not from the button pressed, so title and
    // actions match what was queried.
    SetFiltered(s.filtered);
    addFejlecek->open();
    grdFejlecek->setUseFields(true);
    if (!selected.isEmpty())
        grdFejlecek->setSelectedField(selected);
    // The old mark is cleared first, so only the current sort column carries an arrow.
    grdFejlecek->gridModel()->clearHeaderMarks();
    grdFejlecek->gridModel()->setHeaderMark(
        m_sortField, style()->standardIcon(m_ascending ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    buildSortMenus();
    showCaption();
    UpdateActions();
}

// One entry per direction of every shown column; the list's sort is ticked. The entries stay while
// their titles do (an entry that was just chosen must not be deleted under its own signal).
void TFizetesiFelszolitasokListaForm::buildSortMenus() {
    QStringList titles;
    for (int i = 0; i < kShownColumns; ++i)
        titles << addFejlecek->fieldByName(QString::fromLatin1(kColumns[i].field)).displayLabel;
    const QString& label = addFejlecek->fieldByName(m_sortField).displayLabel;
    // m_sortTitles is empty before the first query, so that one builds the menus; later queries
    // with the same titles only move the tick.
    if (titles == m_sortTitles) {
        cv::SelectSortEntry(cv::SortCaption(label, m_ascending), cbRendezettseg, mnuSorrend, pmSorrend);
        return;
    }
    m_sortTitles = titles;
    // BuildSortMenus gets local copies, so nothing it does to them can reach m_sortField or
    // m_ascending.
    QString direction = m_ascending ? QStringLiteral("ASC") : QStringLiteral("DESC");
    QString column = m_sortField;
    // The menu text may carry a mnemonic "&", which is removed because SortByCaption compares
    // whole captions.
    cv::BuildSortMenus(
        *addFejlecek, cbRendezettseg, mnuSorrend,
        [this](const QString& caption) { SortByCaption(QString(caption).remove(QLatin1Char('&'))); },
        direction, column, pmSorrend);
}

// Works backwards from the text: it builds the ascending and descending caption of each shown
// column and takes the first that equals the given one. A caption that matches none changes
// nothing.
void TFizetesiFelszolitasokListaForm::SortByCaption(const QString& caption) {
    for (int i = 0; i < kShownColumns; ++i) {
        const cv::Field& f = addFejlecek->fieldByName(QString::fromLatin1(kColumns[i].field));
        for (const bool ascending : {true, false})
            if (cv::SortCaption(f.displayLabel, ascending) == caption) {
                sortAndStay(f.fieldName(), ascending);
                return;
            }
    }
}

// When the list is sorted by SORSZAM, DATUM gives DATUM ascending and DATUM again gives
// descending. A field outside the six shown columns is ignored.
void TFizetesiFelszolitasokListaForm::SortBy(const QString& field) {
    bool known = false;
    for (int i = 0; i < kShownColumns; ++i)
        known = known || field == QLatin1String(kColumns[i].field);
    if (known)
        sortAndStay(field, field == m_sortField ? !m_ascending : true);
}

// The server sorts the list; the current reminder stays current.
void TFizetesiFelszolitasokListaForm::sortAndStay(const QString& field, bool ascending) {
    m_ascending = ascending;
    m_sortField = field;
    // Must come before RunQuery, which closes the list; 0 means that there was no current reminder
    // to return to.
    const int current = CurrentNumber();
    RunQuery();
    if (current > 0)
        LocateNumber(current);
}

// While the total of the paged list is not known, the title shows the count known so far; a closed
// list shows 0.
void TFizetesiFelszolitasokListaForm::showCaption() {
    const QString count =
        addFejlecek->isActive() && addFejlecek->recordCountKnown()
            ? QString::number(addFejlecek->recordCount())
            : QString::number(addFejlecek->isActive() ? addFejlecek->knownRecordCount() : 0);
    QString caption = Text(QStringLiteral("rsdunningablakfejlec"), {count});
    if (m_filtered)
        caption += QLatin1Char(' ') + Text(QStringLiteral("rsSzurtLista"));
    setWindowTitle(caption);
}

// Printing, searching and spoiling need a row. The full list depends on the filter alone, so a
// filter that finds nothing can still be lifted.
void TFizetesiFelszolitasokListaForm::UpdateActions() {
    const bool rows = addFejlecek->isActive() && !addFejlecek->isEmpty();
    for (QAction* a : {actNyomtat, actNyomtat1, actNyomatSok, actKeres, actRontas})
        a->setEnabled(rows);
    actTeljeslista->setEnabled(m_filtered);
    grdFejlecek->setVerticalScrollBarPolicy(rows ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Gives 0 for a closed or empty list, which the callers read as "no reminder"; this relies on real
// numbers being above 0.
int TFizetesiFelszolitasokListaForm::CurrentNumber() const {
    if (!addFejlecek->isActive() || addFejlecek->isEmpty())
        return 0;
    return addFejlecek->fieldValue(QStringLiteral("SORSZAM")).toInt();
}

// False when the list is closed or the number is not in it, for example when the reminder no
// longer meets the filter.
bool TFizetesiFelszolitasokListaForm::LocateNumber(int number) {
    return addFejlecek->isActive() && addFejlecek->locate(QStringLiteral("SORSZAM"), {number});
}

void TFizetesiFelszolitasokListaForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Everything below runs at the first show only; showing the window again neither repeats the
    // query nor records a second event.
    if (m_shown)
        return;
    m_shown = true;
    TranslateModuleForm(this);
    // DATUM takes its title from the key "colDATUM". This must come before the first query,
    // because buildSortMenus makes its entries from these titles.
    for (cv::Field* f : addFejlecek->fields())
        f->displayLabel = FormText(kWindow, QStringLiteral("col") + f->fieldName());
    grdFejlecek->setFocus();
    actFrissitExecute();
    LogModuleEvent(13015, QString(), QString());
}

// Drops the filter but keeps the sort; the reminder that was current is not looked up again.
void TFizetesiFelszolitasokListaForm::actTeljeslistaExecute() {
    ClearFilterData(m_record);
    RunQuery();
}

void TFizetesiFelszolitasokListaForm::actSzuresExecute() {
    // Any answer other than OK or All leaves the list as it is, without a new query.
    const int answer = cv::modalRunner().runModal(*m_filterDialog);
    if (answer == cv::mrAll)
        ClearFilterData(m_record);
    if (answer == cv::mrOk || answer == cv::mrAll)
        RunQuery();
}

void TFizetesiFelszolitasokListaForm::actKeresExecute() {
    if (!addFejlecek->isActive() || addFejlecek->isEmpty())
        return;
    // Searches in the selected column or, when none is selected, in the sort column. The search is
    // bound at every call because either may have changed since the last one.
    QString field = grdFejlecek->selectedField();
    if (field.isEmpty())
        field = m_sortField;
    m_search->Bind(dsFejlecek, field, QString());
    TranslateModuleForm(m_search);
    cv::modalRunner().runModal(*m_search);
}

// At the first show the list is still closed, so CurrentNumber gives 0 and nothing is located.
void TFizetesiFelszolitasokListaForm::actFrissitExecute() {
    const int current = CurrentNumber();
    RunQuery();
    if (current > 0)
        LocateNumber(current);
}

void TFizetesiFelszolitasokListaForm::actRontasExecute() {
    const int number = CurrentNumber();
    // Without a current reminder, or when it is already spoiled, the user is not even asked.
    if (number == 0 || addFejlecek->fieldValue(QStringLiteral("RONTOTT")).toInt() == 1)
        return;
    // Only an explicit yes goes on; closing the question counts as no.
    if (cv::AskQuestion(Message(QStringLiteral("MSG_RONTOTTNAK_JELOLI_FELSZOLITAST"))) != cv::mrYes)
        return;
    SpoilReminder(m_connection, number);
    // The paged list is read-only: it is read again and stays on the reminder.
    RunQuery();
    LocateNumber(number);
}

void TFizetesiFelszolitasokListaForm::actNyomtat1Execute() {
    // A number of 0 is false here, so without a current reminder nothing is printed.
    if (const int number = CurrentNumber())
        PrintReminders({number});
}

void TFizetesiFelszolitasokListaForm::actNyomatSokExecute() {
    if (CurrentNumber() == 0)
        return;
    // The numbers are read from the database with the filter's statement and not from the grid,
    // which holds the list page by page.
    PrintReminders(ReadReminderNumbers(m_connection, BuildReminderListStatement(m_record)));
}

// Shared by the single and the batch print: shows the preview for the numbers, then reads the list
// again and returns to the reminder that was current. An empty list of numbers does nothing.
void TFizetesiFelszolitasokListaForm::PrintReminders(const QList<int>& numbers) {
    if (numbers.isEmpty())
        return;
    const int current = CurrentNumber();
    {
        // The inner block destroys the print window before the list is queried again.
        TDunningNyomtatasForm print(m_connection);
        print.Load(QStringLiteral("dunning_fejlec"), QStringLiteral("dunning_tetel"), numbers, true);
        // No preview opens when none of the numbers could be loaded as a reminder.
        if (print.ReminderCount() > 0)
            print.ShowPreview(this, true);
    }
    RunQuery();
    if (current > 0)
        LocateNumber(current);
}

// Describes the list to the print window. The dataset is given by its object name together with
// its owner, so renaming addFejlecek affects printing too. Title and caption are the window title
// and thus include the count and, when filtered, the filter mark.
cv::ListPrintRequest TFizetesiFelszolitasokListaForm::ListPrintRequest() {
    cv::ListPrintRequest r;
    r.owner = this;
    r.dataOwner = this;
    r.dataSetName = addFejlecek->objectName();
    r.title = windowTitle();
    r.caption = windowTitle();
    r.filterDescription = m_filterLines;
    r.filtered = m_filtered;
    r.layoutFile = QDir(Konfig().AdatokUtvonal).filePath(QStringLiteral("dunninglek.ini"));
    r.registryKey = QStringLiteral("Nyomtatás\\Fizetési felszólítás lista");
    r.helpPage = QStringLiteral("Lapok\\fizetesi_felsz\\dunningmegtekintes.htm");
    r.moduleList = true;
    return r;
}

void TFizetesiFelszolitasokListaForm::RecordListPrint(const QString& remark) {
    LogModuleEvent(14008, QString(), remark);
}

void TFizetesiFelszolitasokListaForm::actNyomtatExecute() {
    if (!addFejlecek->isActive() || addFejlecek->isEmpty())
        return;
    // The window lives for this print only; a module's list records its print itself.
    cv::TUgyfelListaNyomtForm printer(this);
    // Connected before Prepare and the modal run, so a print made in the window is recorded.
    connect(&printer, &cv::TUgyfelListaNyomtForm::modulePrinted, this, &RecordListPrint);
    // When Prepare fails the window is not shown and no print event is recorded here.
    if (!printer.Prepare(ListPrintRequest()))
        return;
    TranslateModuleForm(&printer);
    cv::modalRunner().runModal(printer);
}

} // namespace dunning
