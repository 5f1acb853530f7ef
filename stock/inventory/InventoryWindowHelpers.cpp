// SPDX-License-Identifier: LicenseRef-Corvantis
#include "stock/inventory/InventoryWindowHelpers.h"

#include "stock/StockWindowHelpers.h"
#include "stock/inventory/CountSheetListQuery.h"

#include "common/DataGrid.h"
#include "common/Dialogs.h"
#include "common/ListWindowHelpers.h"
#include "common/MessageConstant.h"
#include "common/Messages.h"
#include "common/NumberEntry.h"
#include "common/SqlDataSet.h"
#include "common/Translation.h"
#include "common/VoidedRowColors.h"
#include "common/WaitCursor.h"
#include "common/WindowHelpers.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace cv {

// Supplies the parts that inventory windows share: the list's columns, actions, loading and
// sorting, an editor for amounts in a grid, and the head fields of a sheet. A list window creates
// its actions before connecting them, and runs its statement through RunInventoryList, which finds
// the current sheet again by number and year. The head fields are likewise created first and
// placed in the layout afterwards. State such as the sort field and the action pointers stays with
// the window.
QList<GridColumn> InventoryGridColumns(std::span<const InventoryListColumn> columns) {
    QList<GridColumn> grid;
    for (const InventoryListColumn& c : columns)
        grid.append({QString::fromLatin1(c.field), c.width,
                     c.title ? c.title->text() : QString::fromUtf8(c.hungarian)});
    return grid;
}

// A column with a shared message takes its title from there; the others look up the window's own
// text by formKey, with the Hungarian caption handed along.
void ShowInventoryListColumns(QWidget* window, SqlDataSet* list, DataGrid* grid,
                              std::span<const InventoryListColumn> columns) {
    for (const InventoryListColumn& c : columns)
        SetListColumnTitle(list, grid, QString::fromLatin1(c.field),
                           c.title ? c.title->text()
                                   : GetComponentFormTextOr(QString::fromLatin1(c.formKey), window,
                                                            QString::fromUtf8(c.hungarian)));
    // Read once and copied into the row style, so changed colours show only after this runs again.
    // The list must have the field rontott for the style to judge a row.
    const VoidedRowColors colors = VoidedRowColors::Read();
    grid->gridModel()->setRowStyle(
        [colors](const DataSet& ds, int row) { return colors.of(ds, row, QStringLiteral("rontott")); });
}

// False for a closed or empty list, with number and year left as they were. A row whose number is
// 0 also gives false, but both values have then been overwritten, so use them only on true.
bool CurrentInventorySheet(const SqlDataSet* list, int& number, int& year) {
    if (!list->isActive() || list->isEmpty())
        return false;
    number = list->fieldValue(QStringLiteral("sorszam")).toInt();
    year = list->fieldValue(QStringLiteral("evszam")).toInt();
    return number != 0;
}

// Has to run before ConnectInventoryList, which connects the actions made here.
void CreateInventoryListActions(QWidget* window, const InventoryListActions& a) {
    a.teljeslista =
        StockAction(window, "actTeljeslista", QStringLiteral("&Teljes lista"), QStringLiteral("Ctrl+T"));
    a.szures = StockAction(window, "actSzures", QStringLiteral("&Szűrés"), QStringLiteral("F4"));
    a.keres = StockAction(window, "actKeres", QStringLiteral("&Keresés"), QStringLiteral("F3"));
    a.frissit = StockAction(window, "actFrissit", QStringLiteral("&Frissítés"), QStringLiteral("F5"));
    a.rontas = StockAction(window, "actRontas", QStringLiteral("&Rontás"), QStringLiteral("Ctrl+R"));
    a.nyomtat =
        StockAction(window, "actNyomtat", QStringLiteral("&Lista nyomtatása"), QStringLiteral("Ctrl+P"));
    a.modositas = StockAction(window, "actModositas", QStringLiteral("Módosítás"));
    a.bezar = StockAction(window, "actBezar", QStringLiteral("Bezárás"), QStringLiteral("Esc"));
}

// Connects refresh, search, edit, close and the title clicks. The full list, filter, voiding and
// print actions are not connected here, so the window has to do that itself. With the window as
// context, the connections made directly here end when it is destroyed.
void ConnectInventoryList(QWidget* window, DataSource* source, DataGrid* grid, const InventoryListActions& a,
                          const std::function<void()>& refresh,
                          const std::function<void(const QString&)>& sortBy,
                          const std::function<void()>& open) {
    QObject::connect(a.frissit, &QAction::triggered, window, refresh);
    ConnectQuickSearch(a.keres, source, grid);
    QObject::connect(a.modositas, &QAction::triggered, window, open);
    QObject::connect(a.bezar, &QAction::triggered, window, [window] { window->close(); });
    QObject::connect(grid, &DataGrid::titleButtonClick, window, sortBy);
    // Opening a row in the grid runs the same function as the edit action, so both ways behave
    // alike.
    ConnectOpenRow(grid, window, open);
}

void RunInventoryList(QWidget* window, SqlDataSet* list, const CountSheetListStatement& st,
                      const QString& caption) {
    WaitCursor wait;
    int number = 0, year = 0;
    // Remembered before the list closes, because the current row is lost with it.
    const bool kept = CurrentInventorySheet(list, number, year);
    // Keeps the grid from following the list through its closed state and the reload.
    list->disableControls();
    list->close();
    list->setSql(st.sql);
    // The parameters belong to the new statement, so they are set after setSql and before open.
    SetListParams(list, st.params);
    list->open();
    list->enableControls();
    // The sheet may be missing from the new result, for example after a narrower filter; the list
    // then starts at its first row.
    if (!kept || !list->locate(QStringLiteral("sorszam;evszam"), {number, year}))
        list->first();
    window->setWindowTitle(
        QString(caption).replace(QStringLiteral("%s"), QString::number(list->recordCount())) +
        (st.filtered ? QLatin1Char(' ') + Msg::rsSzurtLista.text() : QString()));
}

// sortField is held in lower case, and a starting value must be too, or the first click on that
// column is not recognised as a repeat. With sorszam ascending, a click on SORSZAM turns it
// descending; a click on another column changes the field and keeps the direction.
void ToggleInventorySort(QString& sortField, bool& descending, const QString& field) {
    const QString f = field.toLower();
    if (f == sortField)
        descending = !descending;
    sortField = f;
}

// The decimals come from a function asked each time an editor is filled, so a changed setting
// applies at the next edit. An empty function means no decimals, an invalid colour no background
// of its own.
InventoryAmountDelegate::InventoryAmountDelegate(std::function<int()> decimals, const QColor& background,
                                                 QObject* parent)
    : QStyledItemDelegate(parent)
    , m_decimals(std::move(decimals))
    , m_background(background) {}

// The other editor methods cast to QLineEdit without a check, so the type created here must stay
// one.
QWidget* InventoryAmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex&) const {
    auto* edit = new QLineEdit(parent);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MarkNumberEntry(edit);
    return edit;
}

void InventoryAmountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* edit = static_cast<QLineEdit*>(editor);
    edit->setText(AmountText(index.data(Qt::EditRole).toDouble(), m_decimals ? m_decimals() : 0));
    // With everything selected, the first key typed replaces the old amount.
    edit->selectAll();
}

void InventoryAmountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                           const QModelIndex& index) const {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    const TypedNumber typed = ReadTypedNumber(text);
    // A refused text is answered with a warning and the model is not touched, so the cell keeps
    // its previous value.
    if (!typed.ok()) {
        ShowWarning(TypedNumberRefusal(text, typed.state));
        return;
    }
    model->setData(index, typed.value, Qt::EditRole);
}

void InventoryAmountDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    // The base class fills the option first; called later, it could overwrite the brush set below.
    // Selected cells are skipped so that the selection stays visible.
    QStyledItemDelegate::initStyleOption(option, index);
    if (m_background.isValid() && !(option->state & QStyle::State_Selected))
        option->backgroundBrush = m_background;
}

// Sets the caller's pointers to new widgets that belong to parent, which deletes them. They are
// not in a layout yet: PlaceInventorySheetHead takes all but the number label, which the window
// places itself.
void CreateInventorySheetHead(QWidget* parent, QPlainTextEdit*& remark, QComboBox*& department,
                              QComboBox*& job, QLabel*& number) {
    remark = new QPlainTextEdit(parent);
    remark->setObjectName(QStringLiteral("memMegjegyzes"));
    remark->setMaximumHeight(48);
    department = new QComboBox(parent);
    department->setObjectName(QStringLiteral("cbReszlegszam"));
    job = new QComboBox(parent);
    job->setObjectName(QStringLiteral("cbMunkaszam"));
    number = new QLabel(parent);
    number->setObjectName(QStringLiteral("lblSorszam"));
    number->setStyleSheet(QStringLiteral("color: green; font-size: 20pt; font-weight: bold;"));
}

// Uses rows 1 and 2 of the grid and leaves row 0 to the window. The remark starts in column 1, so
// a remarkSpan of 3 reaches to the end of the job number's column.
void PlaceInventorySheetHead(QWidget* parent, QGridLayout* head, QPlainTextEdit* remark,
                             QComboBox* department, QComboBox* job, int remarkSpan) {
    head->addWidget(StockLabel(parent, "lblReszlegszam", QStringLiteral("Részlegszám:")), 1, 0);
    head->addWidget(department, 1, 1);
    head->addWidget(StockLabel(parent, "lblMunkaszam", QStringLiteral("Munkaszám:")), 1, 2);
    head->addWidget(job, 1, 3);
    head->addWidget(StockLabel(parent, "lblMegjegyzes", QStringLiteral("Megjegyzés:")), 2, 0);
    head->addWidget(remark, 2, 1, 1, remarkSpan);
    // Extra width goes to the two field columns, so the labels beside them stay narrow.
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
}

} // namespace cv
