// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ListWindowHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataSource.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/LanguageFormats.h"
#include "common/MainWindowServices.h"
#include "common/Messages.h"
#include "common/SessionState.h"
#include "common/SqlDataSet.h"
#include "common/TAblakParamRoutines.h"
#include "common/TGyorskeresesForm.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace cv {

namespace {

// Creates the controls of a list window, connects their signals and runs the statement behind the
// list. ListFrame stacks menu bar, toolbar and grid through ListBars and ListGrid, and a totals
// footer can be added to the layout it returns. ReopenList loads the rows, and CloseListWindow
// stores the layout and closes the datasets. Two conventions link the functions: a date field at
// its minimum date holds no date, and an action with the property "cvWaitsFor" is passed over by
// EnableWithRows.
const QDate kNoDate(1980, 1, 1);

// T needs a constructor taking a text and a parent; the parent then owns the widget and deletes
// it.
template <typename T> T* captioned(QWidget* parent, const char* name, const QString& caption) {
    auto* w = new T(caption, parent);
    w->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(w, TextKind::Caption);
    return w;
}

} // namespace

QPushButton* ListButton(QWidget* parent, const char* name, const QString& caption) {
    return captioned<QPushButton>(parent, name, caption);
}

QLabel* ListLabel(QWidget* parent, const char* name, const QString& caption) {
    return captioned<QLabel>(parent, name, caption);
}

QCheckBox* ListCheckBox(QWidget* parent, const char* name, const QString& caption) {
    return captioned<QCheckBox>(parent, name, caption);
}

QAction* ListAction(QWidget* parent, const char* name, const QString& caption, const QString& shortcut,
                    Qt::ShortcutContext context) {
    auto* a = new QAction(caption, parent);
    a->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(a, TextKind::Caption);
    if (!shortcut.isEmpty()) {
        a->setShortcut(QKeySequence(shortcut));
        a->setShortcutContext(context);
    }
    // Adding the action to the widget lets its shortcut work even when no menu or toolbar shows
    // the action.
    parent->addAction(a);
    return a;
}

bool ListHasRight(const QString& rightName) {
    // While no rights check is set, each right counts as missing.
    return Session().HasRight && Session().HasRight(rightName);
}

void MarkUnavailable(QAction* action, const QString& windowName) {
    action->setEnabled(false);
    action->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(windowName));
    // Without this property EnableWithRows would enable the action again as soon as the list has
    // rows.
    action->setProperty("cvWaitsFor", windowName);
}

void MarkUnavailable(QWidget* control, const QString& windowName) {
    control->setEnabled(false);
    control->setToolTip(Msg::MSG_FUNKCIO_NEM_ELERHETO.format(windowName));
    control->setProperty("cvWaitsFor", windowName);
}

QDateEdit* ListDateEdit(QWidget* parent, const char* name) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setCalendarPopup(true);
    SetDateEditFormat(d);
    d->setDateRange(kNoDate, QDate(2079, 6, 6));
    // Qt shows this text in place of the minimum date, so an unset field looks blank. It is a
    // space because Qt takes an empty text as no special text at all.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kNoDate);
    return d;
}

// The minimum date comes back as a null date, so on a field made by ListDateEdit 1980-01-01 means
// "not set". SetListDate does the reverse.
QDate ListDateOf(const QDateEdit* edit) {
    return edit->date() == edit->minimumDate() ? QDate() : edit->date();
}

void SetListDate(QDateEdit* edit, const QDate& date) {
    edit->setDate(date.isValid() ? date : edit->minimumDate());
}

// Reacts to clicked, which setChecked does not emit, so changes made by the program are not
// checked and ticking the box again does not re-enter. With A ticked, B clear and C ticked but
// hidden, unticking A finds no other visible tick and A is ticked again.
void KeepOneTicked(const QList<QCheckBox*>& boxes) {
    for (QCheckBox* box : boxes)
        QObject::connect(box, &QCheckBox::clicked, box, [box, boxes](bool checked) {
            if (checked)
                return;
            for (QCheckBox* other : boxes)
                if (!other->isHidden() && other->isChecked())
                    return;
            box->setChecked(true);
        });
}

QVBoxLayout* ListFrame(QWidget* window, DataSource* source, const QString& gridName,
                       const QList<GridColumn>& columns, QMenuBar*& menu, QToolBar*& toolbar,
                       DataGrid*& grid) {
    QVBoxLayout* layout = ListBars(window, menu, toolbar);
    grid = ListGrid(window, gridName, source, columns);
    // The stretch gives the grid the height that the bars, and a footer added later, do not need.
    layout->addWidget(grid, 1);
    return layout;
}

// The window must not have a layout yet, since Qt does not install a second one.
QVBoxLayout* ListBars(QWidget* window, QMenuBar*& menu, QToolBar*& toolbar) {
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(2, 2, 2, 2);
    menu = new QMenuBar(window);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    toolbar = new QToolBar(window);
    toolbar->setObjectName(QStringLiteral("ToolBar1"));
    layout->addWidget(menu);
    layout->addWidget(toolbar);
    return layout;
}

DataGrid* ListGrid(QWidget* parent, const QString& name, DataSource* source,
                   const QList<GridColumn>& columns) {
    auto* grid = new DataGrid(name, parent);
    grid->setDataSource(source);
    grid->setGridReadOnly(true);
    grid->setUseFields(false);
    // An empty column list leaves the grid's own columns as they are.
    if (!columns.isEmpty())
        grid->setColumns(columns);
    PaintAlternateGridRow(grid, WindowsColor(16185078));
    return grid;
}

namespace {

// A template because QMenuBar and QMenu each have their own addMenu, with no common base that
// declares it.
template <typename Parent> QMenu* namedMenu(Parent* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    DeclareTextKind(menu, TextKind::Caption);
    return menu;
}

} // namespace

QMenu* ListMenu(QMenuBar* bar, const char* name, const QString& caption) {
    return namedMenu(bar, name, caption);
}

QMenu* ListMenu(QMenu* parent, const char* name, const QString& caption) {
    return namedMenu(parent, name, caption);
}

void ConnectListPopup(DataGrid* grid, QMenu* menu) {
    // Qt emits customContextMenuRequested only under this policy. For a scroll area the position
    // is relative to the viewport, hence the mapping through it.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(grid, &QWidget::customContextMenuRequested, menu,
                     [grid, menu](const QPoint& p) { menu->popup(grid->viewport()->mapToGlobal(p)); });
}

QList<QLabel*> AddListTotals(QWidget* window, QBoxLayout* layout, const QList<ListTotal>& totals,
                             int spacing) {
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    QList<QLabel*> values;
    for (const ListTotal& t : totals) {
        // A total with a null captionName gets its value label only, and no spacing after it.
        if (t.captionName)
            footer->addWidget(ListLabel(window, t.captionName, t.caption));
        auto* value = new QLabel(window);
        value->setObjectName(QString::fromLatin1(t.valueName));
        footer->addWidget(value);
        if (spacing > 0 && t.captionName)
            footer->addSpacing(spacing);
        values << value;
    }
    layout->addLayout(footer);
    return values;
}

void AddNetGrossTotals(QWidget* window, QBoxLayout* layout, QLabel*& net, QLabel*& gross) {
    const QList<QLabel*> totals =
        AddListTotals(window, layout,
                      {{"LabelNettoOsszesen", QStringLiteral("Nettó:"), "NettoOsszesen"},
                       {"LabelBruttoOsszesen", QStringLiteral("Bruttó:"), "BruttoOsszesen"}});
    // AddListTotals returns the value labels in the order of the totals given, so net is first.
    net = totals[0];
    gross = totals[1];
}

void ShowListTotal(QLabel* label, int decimals, double amount) {
    label->setText(FormatAmount(decimals, amount) + QLatin1Char(' ') + Session().BaseCurrencyName);
}

void SetListAmountFormat(DataSet& list, const QString& field, int decimals) {
    // A field the list does not have is skipped. Two decimals give "###,###0.00 " and the currency
    // name; the name becomes part of the format, so a change of currency needs another call.
    if (Field* f = list.findField(field))
        f->displayFormat = QStringLiteral("###,###0.") + QString(decimals, QLatin1Char('0')) +
                           QLatin1Char(' ') + Session().BaseCurrencyName;
}

// The selected field is read when the action is triggered, not when it is connected. The grid is
// the connection's context, so the source must live as long as the grid.
void ConnectQuickSearch(QAction* action, DataSource* source, DataGrid* grid) {
    QObject::connect(action, &QAction::triggered, grid, [source, grid] {
        TGyorskeresesForm& search = GyorskeresesForm();
        search.Bind(source, grid->selectedField(), QString());
        modalRunner().runModal(search);
    });
}

void ConnectOpenRow(DataGrid* grid, QObject* context, const std::function<void()>& open) {
    QObject::connect(grid, &QAbstractItemView::doubleClicked, context, [open] { open(); });
    // Assigning replaces an earlier key handler of the grid. The handler is not tied to context,
    // so whatever open refers to must live as long as the grid can receive keys.
    grid->onKeyPress = [open](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
            return false;
        open();
        return true;
    };
}

void EnableWithRows(const QList<QAction*>& actions, bool rows) {
    for (QAction* a : actions)
        if (!a->property("cvWaitsFor").isValid())
            a->setEnabled(rows);
}

// The text is put in upper case first, so "a" is tested as "A" (65) and "é" as "É"; the gap from
// 97 to 122 is where the lower-case letters would be. A space (32) fails, and so do keys without
// text, such as the arrows.
bool IsQuickSearchKey(const QKeyEvent* event) {
    const QString typed = event->text().toUpper();
    if (typed.size() != 1 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    const QChar ch = typed.at(0);
    return (ch.unicode() >= 33 && ch.unicode() <= 96) || (ch.unicode() >= 123 && ch.unicode() <= 125) ||
           QStringLiteral("ÁÉÍÓŐÖÚŰÜ").contains(ch);
}

void RunQuickSearch(QWidget* window, DataSource* source, const QString& field, const QString& typed) {
    TGyorskeresesForm& search = GyorskeresesForm();
    search.move(window->mapToGlobal(QPoint(30, 50)));
    // The typed character is passed on here, where ConnectQuickSearch passes an empty text.
    search.Bind(source, field, typed);
    modalRunner().runModal(search);
}

// The statement callback returns the SQL lines and fills params in the same call, so it must run
// before SetListParams. With open false the list stays closed, with its new statement and
// parameters set.
void ReopenList(SqlDataSet& list, const std::function<QStringList(QVariantMap& params)>& statement,
                bool open) {
    list.disableControls();
    list.close();
    QVariantMap params;
    list.sql = statement(params);
    SetListParams(&list, params);
    if (open)
        list.open();
    list.enableControls();
}

void SetListParams(SqlDataSet* list, const QVariantMap& params) {
    // Clearing first keeps values of an earlier statement from staying behind when the new one has
    // fewer parameters.
    list->clearParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        list->setParam(it.key(), it.value());
}

// Sort entries use displayLabel, so after a new title BuildSortMenus must run again:
// ApplySortByCaption no longer finds the field by its old caption.
void SetListColumnTitle(DataSet* list, DataGrid* grid, const QString& field, const QString& title) {
    Field& f = list->fieldByName(field);
    DeclareTextKind(&f, TextKind::None);
    f.displayLabel = title;
    SetGridColumnTitle(grid, field, title);
}

// Returns 0 for a closed or empty list, and ShowRememberedRow takes 0 as "no row", so a real key
// must not be 0.
int CurrentListKey(const DataSet& list, const QString& keyField) {
    return list.isActive() && !list.isEmpty() ? list.fieldValue(keyField).toInt() : 0;
}

void ShowRememberedRow(DataSet& list, const QString& keyField, int key) {
    // A key of 0 is not searched for; it leads to the first row, as does a key that is no longer
    // in the list.
    if (key == 0 || !list.locate(keyField, {key}))
        list.first();
}

// The pattern "Lista (%d)%s" with 12 rows and no filter gives "Lista (12)"; replace works on a
// copy because it changes the string in place.
QString ListCaption(const QString& pattern, int count, bool filtered) {
    return QString(pattern)
        .replace(QStringLiteral("%d"), QString::number(count))
        .replace(QStringLiteral("%s"), filtered ? Msg::rsSzurtLista.text() : QString());
}

void CloseListWindow(QWidget* window, const QString& layoutKey, DataGrid* grid,
                     const QList<DataSet*>& lists) {
    // The layout is stored first, while the lists are still open.
    AblakParamRoutines().PutLayout(layoutKey, window, grid);
    for (DataSet* list : lists)
        list->close();
    if (IMainWindowServices* services = MainWindowServices())
        services->SetBusy(false);
}

// The language is stored at each call, so a change is reported once: a first call in language A
// gives false, the next in B true, and another in B false.
bool ListTextsInAnotherLanguage(QWidget* window) {
    static const char* const kTextsLanguage = "cvTextsLanguage";
    const QVariant made = window->property(kTextsLanguage);
    const QString current = CurrentLanguage();
    window->setProperty(kTextsLanguage, current);
    return made.isValid() && made.toString() != current;
}

// The choice is kept by position, so the captions must come in the same order each time. Clearing
// and refilling move the current index, so handlers of currentIndexChanged can run in between.
void FillSortChoices(QComboBox* combo, const QList<const MessageConstant*>& captions) {
    const int current = combo->currentIndex();
    combo->clear();
    for (const MessageConstant* caption : captions)
        combo->addItem(caption->text());
    combo->setCurrentIndex(current);
}

} // namespace cv
