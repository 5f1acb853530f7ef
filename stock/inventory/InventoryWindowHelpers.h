// SPDX-License-Identifier: LicenseRef-Corvantis
// What the inventory windows share. The two lists (the count sheets and the summary sheets): their
// columns, each titled by a shared caption or by a text of the window's own; the titles in the
// current language with voided sheets in the user's colours; the current row's sheet; the list
// opened again on its statement, standing on the sheet it stood on, its title counting the rows;
// the sort that a second click on the same column turns round. The two sheet editors: the remark,
// department and job of their heads and the sheet's number.
#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>
#include <span>

class QAction;
class QComboBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace cv {

class DataGrid;
class DataSource;
class MessageConstant;
class SqlDataSet;
struct CountSheetListStatement;
struct GridColumn;

struct InventoryListColumn {
    const char* field;
    int width;
    const MessageConstant* title; // a shared caption, or none
    const char* formKey;          // the window's own title without a shared one
    const char* hungarian;
};

QList<GridColumn> InventoryGridColumns(std::span<const InventoryListColumn> columns);
void ShowInventoryListColumns(QWidget* window, SqlDataSet* list, DataGrid* grid,
                              std::span<const InventoryListColumn> columns);
// The sheet of the current row ("sorszam", "evszam"); false when the list is empty.
bool CurrentInventorySheet(const SqlDataSet* list, int& number, int& year);
// The actions both lists have, with their names, captions and shortcuts.
struct InventoryListActions {
    QAction*& teljeslista;
    QAction*& szures;
    QAction*& keres;
    QAction*& frissit;
    QAction*& rontas;
    QAction*& nyomtat;
    QAction*& modositas;
    QAction*& bezar;
};
void CreateInventoryListActions(QWidget* window, const InventoryListActions& actions);
// What the actions and the grid do alike: the refresh, the quick search, closing the window; the
// sort by a column title; "Módosítás", Enter and a double click open the current sheet.
void ConnectInventoryList(QWidget* window, DataSource* source, DataGrid* grid,
                          const InventoryListActions& actions, const std::function<void()>& refresh,
                          const std::function<void(const QString&)>& sortBy,
                          const std::function<void()>& open);
// `caption` holds "%s" for the number of rows; a filtered list says so after it.
void RunInventoryList(QWidget* window, SqlDataSet* list, const CountSheetListStatement& statement,
                      const QString& caption);
void ToggleInventorySort(QString& sortField, bool& descending, const QString& field);

// An amount cell of a sheet's item grid, edited as amounts are typed: the value in the user's
// notation with the cell's decimals, read back by the one number reading (an empty text is 0); a text
// that is no number is refused with its sentence and the cell keeps its value. The background, when
// given, marks the cells that can be edited.
class InventoryAmountDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    InventoryAmountDelegate(std::function<int()> decimals, const QColor& background, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    std::function<int()> m_decimals;
    QColor m_background;
};

// The head's remark, department and job lists and the number label (large, green).
void CreateInventorySheetHead(QWidget* parent, QPlainTextEdit*& remark, QComboBox*& department,
                              QComboBox*& job, QLabel*& number);
// The department and job with their labels in the head's second row (columns 0-3, the lists
// stretching), the remark in the third across `remarkSpan` columns.
void PlaceInventorySheetHead(QWidget* parent, QGridLayout* head, QPlainTextEdit* remark,
                             QComboBox* department, QComboBox* job, int remarkSpan);

} // namespace cv
