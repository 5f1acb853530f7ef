// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/StockWindowHelpers.h"

#include "common/Amounts.h"
#include "common/DataGrid.h"
#include "common/DataModule.h"
#include "common/DataSet.h"
#include "common/Dialogs.h"
#include "common/GridHelpers.h"
#include "common/Language.h"
#include "common/ListPrintRequest.h"
#include "common/MessageConstant.h"
#include "common/Messages.h"
#include "common/MultilingualFields.h"
#include "common/NumberEntry.h"
#include "common/PeriodList.h"
#include "common/Translation.h"
#include "common/WindowHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace cv {

// Supplies the pieces the stock windows are put together from: grid columns, common actions,
// edits, the list print and the department and job lists. One StockColumn table serves both
// StockGridColumns, which gives the grid its Hungarian titles, and TitleStockColumns, which
// replaces them with those of the current language, so the field names tie the two together.
// Connections made here use the window or the parent widget as their context and end with it.
// ConnectListPrint and EnableListPrint both test the printer and the print right, so a window
// should hand both the same right.
QList<GridColumn> StockGridColumns(std::span<const StockColumn> columns) {
    QList<GridColumn> grid;
    for (const StockColumn& c : columns)
        grid.append({QString::fromLatin1(c.field), c.width, QString::fromUtf8(c.title)});
    return grid;
}

void TitleStockColumns(QWidget* window, DataSet* list, DataGrid* grid, std::span<const StockColumn> columns,
                       std::initializer_list<const MessageConstant*> shared, const QString& keyPrefix) {
    for (size_t i = 0; i < columns.size(); ++i) {
        const StockColumn& c = columns[i];
        // Shared captions are matched by position. With three captions for five columns, the
        // columns at index 3 and 4 lie past the end and take the window's own text. A null entry
        // does the same for a column in the middle and keeps the later captions in step.
        const MessageConstant* caption = i < shared.size() ? shared.begin()[i] : nullptr;
        const QString field = QString::fromLatin1(c.field);
        SetListColumnTitle(
            list, grid, field,
            caption ? caption->text()
                    : GetComponentFormTextOr(keyPrefix + field, window, QString::fromUtf8(c.title)));
    }
}

// The four actions come back through the reference parameters. Search, refresh and close are
// connected here, but fullList is only created: the caller connects it to whatever its full list
// means.
void CreateStockListActions(QWidget* window, DataSource* source, DataGrid* grid,
                            const std::function<void()>& refresh, QAction*& fullList, QAction*& search,
                            QAction*& refreshAction, QAction*& closeAction) {
    fullList = StockAction(window, "TeljesLista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    search = StockAction(window, "ActKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    refreshAction = StockAction(window, "ActFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    closeAction = StockAction(window, "Ablakbezarasa", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
    ConnectQuickSearch(search, source, grid);
    QObject::connect(refreshAction, &QAction::triggered, window, refresh);
    QObject::connect(closeAction, &QAction::triggered, window, [window] { window->close(); });
}

QAction* StockOrderAction(QWidget* window, const char* name, const QString& caption,
                          const std::function<void()>& choose) {
    QAction* a = StockAction(window, name, caption);
    DeclareTextKind(a, TextKind::None);
    a->setCheckable(true);
    // The triggered signal comes from the user's choice and not from setChecked, so a window can
    // tick the action to show the current order without running choose again.
    QObject::connect(a, &QAction::triggered, window, choose);
    return a;
}

QLineEdit* StockButtonEdit(QWidget* parent, const char* name, const std::function<void()>& onButton) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    QAction* a = e->addAction(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                              QLineEdit::TrailingPosition);
    a->setObjectName(QString::fromLatin1(name) + QStringLiteral("Button"));
    QObject::connect(a, &QAction::triggered, parent, onButton);
    return e;
}

QLineEdit* AmountEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setAlignment(Qt::AlignRight);
    // Whatever is typed stays visible: a text that is no number is refused with a sentence when the
    // entry is left, not dropped key by key.
    MarkNumberEntry(e);
    return e;
}

bool ParseAmount(const QString& text, double& value) {
    return ParseTypedNumber(text, value);
}

QString AmountText(double value, int decimals) {
    // The default QLocale supplies the decimal sign and the digit grouping: 1234.5 with two
    // decimals reads "1,234.50" in US English.
    return QLocale().toString(value, 'f', decimals);
}

void ConnectListPrint(QAction* action, QWidget* window, DataSet* list, std::function<bool()> filtered,
                      const QString& layoutFile, const QString& registryKey,
                      std::function<QString(const QString& field)> columnTotal,
                      std::function<QStringList()> filterDescription, std::function<QString()> caption,
                      const QString& printRight) {
    // Nothing is connected in this case, so a list printer installed later does not bring the
    // action to life.
    if (!HasListPrinter()) {
        MarkUnavailable(action, QStringLiteral("TUgyfelListaNyomtForm"));
        return;
    }
    // The callables are copied into the connection, but the dataset is captured as a bare pointer
    // and has to live as long as the window can trigger the action.
    QObject::connect(action, &QAction::triggered, window, [=] {
        if (!list->isActive() || list->isEmpty())
            return;
        // The right as it stands now: it may have been taken away since the list was shown.
        if (!printRight.isEmpty() && !StockHasRight(printRight)) {
            // Disabling at once lets the action show the lost right without waiting for the next
            // EnableListPrint.
            action->setEnabled(false);
            ShowNoRightMessage();
            return;
        }
        // The request is put together at each click, so caption, filter state and description are
        // those of the list at that moment.
        ListPrintRequest r;
        r.owner = window;
        r.dataOwner = list->parent();
        r.dataSetName = list->objectName();
        r.caption = caption ? caption() : window->windowTitle();
        r.filtered = filtered();
        r.layoutFile = ResolveIniFileForLanguage(QStringLiteral("\\") + layoutFile);
        r.registryKey = QStringLiteral("Nyomtatás\\") + registryKey;
        r.columnTotal = columnTotal;
        if (filterDescription)
            r.filterDescription = filterDescription();
        PrintList(r);
    });
}

void EnableListPrint(QAction* action, bool rows, const QString& printRight) {
    // Without a printer the action is not touched at all, which leaves the state set by
    // MarkUnavailable in place.
    if (HasListPrinter())
        action->setEnabled(rows && (printRight.isEmpty() || StockHasRight(printRight)));
}

QStringList PeriodTexts() {
    return PeriodListTexts();
}

QMenu* PeriodMenu(QToolButton* button, std::function<void(int)> choose) {
    button->setText(QStringLiteral("..."));
    button->setShortcut(QKeySequence(QStringLiteral("Alt+1")));
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    const QStringList texts = PeriodTexts();
    // The index handed to choose is the position of the text in PeriodTexts, so a changed order
    // there changes what every caller receives.
    for (int i = 0; i < texts.size(); ++i)
        menu->addAction(texts[i], button, [choose, i] { choose(i); });
    button->setMenu(menu);
    return menu;
}

namespace {

void fillCodes(QComboBox* box, const QString& sql, bool codesAsText) {
    // Clearing and refilling moves the current index, so a handler already connected to the box
    // runs during the fill.
    box->clear();
    // The empty item carries data of the same type as the others, so a caller reads "nothing
    // chosen" and a real code in the same way. The query must give the code first and the name
    // second: 7 and "Sales" show as "Sales (7)", with 7 or "7" as data.
    box->addItem(QString(), codesAsText ? QVariant(QString()) : QVariant(0));
    QSqlQuery q = DataModule().CompanyConnection().exec(sql);
    while (q.next())
        box->addItem(q.value(1).toString() + QStringLiteral(" (") + q.value(0).toString() + QLatin1Char(')'),
                     codesAsText ? QVariant(q.value(0).toString()) : QVariant(q.value(0).toInt()));
}

// The codes and the current language's names (the Hungarian where none is given), by code.
QString departmentsSql() {
    // In language 2 the name expression becomes coalesce(nullif(resznev2, ''), resznev), so an
    // empty or null translation falls back to resznev. For 1 and below both arguments are resznev
    // itself. Only a number goes into the column name.
    const int n = CurrentLanguageNumber();
    return QStringLiteral("SELECT reszkod, coalesce(nullif(%1, ''), resznev) FROM reszleg ORDER BY reszkod")
        .arg(n <= 1 ? QStringLiteral("resznev") : QStringLiteral("resznev%1").arg(n));
}

QString jobsSql() {
    const int n = CurrentLanguageNumber();
    return QStringLiteral("SELECT munkod, coalesce(nullif(%1, ''), munmegnev) FROM munkaszam ORDER BY munkod")
        .arg(n <= 1 ? QStringLiteral("munmegnev") : QStringLiteral("munmegnev%1").arg(n));
}

QHash<int, QString> codeNames(const QString& sql) {
    QHash<int, QString> names;
    QSqlQuery q = DataModule().CompanyConnection().exec(sql);
    while (q.next())
        names.insert(q.value(0).toInt(), q.value(1).toString());
    return names;
}

} // namespace

void FillDepartmentAndJobCombos(QComboBox* departments, QComboBox* jobs, bool codesAsText) {
    fillCodes(departments, departmentsSql(), codesAsText);
    fillCodes(jobs, jobsSql(), codesAsText);
}

QHash<int, QString> DepartmentNames() {
    return codeNames(departmentsSql());
}

QHash<int, QString> JobNames() {
    return codeNames(jobsSql());
}

QString NameWithCode(const QHash<int, QString>& names, int code) {
    // A code missing from the hash gives an empty name just as a nameless one does, so neither
    // shows up as a bare "(12)".
    const QString name = names.value(code);
    return name.isEmpty() ? QString()
                          : name + QStringLiteral(" (") + QString::number(code) + QLatin1Char(')');
}

QVBoxLayout* StockListFrame(QWidget* window, DataSource* source, const QString& gridName,
                            const QList<GridColumn>& columns, QMenuBar*& menu, QToolBar*& toolbar,
                            DataGrid*& grid) {
    return ListFrame(window, source, gridName, columns, menu, toolbar, grid);
}

} // namespace cv
