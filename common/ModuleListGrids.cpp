// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/ModuleListGrids.h"

#include "common/DataGrid.h"
#include "common/ListWindowHelpers.h"
#include "common/TGyorskeresesForm.h"
#include "platform/MessageService.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace cv {

// Gives module list grids their keyboard handling, sort mark and row colours. The key handler
// sorts through the caller's callback and then runs the quick search on the current column; the
// colour functions return callbacks that the table model can ask for each row. The handler keeps
// plain pointers to the grid and the search window, so both must live as long as it can be called,
// and sortAscending must not be empty.
void InstallGridQuickSearchKeys(DataGrid* grid, TGyorskeresesForm* search, std::function<void()> open,
                                std::function<void(const QString& field)> sortAscending,
                                std::function<void(QWidget*)> translate) {
    grid->onKeyPress = [grid, search, open = std::move(open), sortAscending = std::move(sortAscending),
                        translate = std::move(translate)](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (open)
                open();
            // Enter counts as handled even when there is nothing to open.
            return true;
        }
        if (!IsQuickSearchKey(e))
            return false;
        DataSet* ds = grid->dataSet();
        const QString field = grid->selectedField();
        // Without rows or a selected column there is nothing to search, but the character is still
        // consumed.
        if (!ds || ds->isEmpty() || field.isEmpty())
            return true;
        // The sort comes before Bind, so the search starts on a list already ordered by its
        // column.
        sortAscending(field);
        QWidget* window = grid->window();
        search->move(window->frameGeometry().topLeft() + QPoint(30, 50));
        search->Bind(grid->dataSource(), field, e->text());
        if (translate)
            translate(search);
        modalRunner().runModal(*search);
        return true;
    };
}

void ShowSortedGridColumns(DataGrid* grid, const QList<GridColumn>& columns, const QString& sortField,
                           bool ascending) {
    grid->setColumns(columns);
    // Old marks go first, so the previously sorted column does not keep its arrow.
    grid->gridModel()->clearHeaderMarks();
    grid->gridModel()->setHeaderMark(
        sortField, grid->style()->standardIcon(ascending ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    // Sized after the mark is in: the title's size hint counts it.
    QHeaderView* header = grid->horizontalHeader();
    // Columns are only widened: with a title hint of 95, a width of 80 becomes 95 and a width of
    // 120 stays.
    for (int c = 0; c < header->count(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), header->sectionSizeHint(c)));
}

DataSetTableModel::RowStyle SkippedRowStyle(const QString& skippedField) {
    return [skippedField](const DataSet& ds, int row) {
        RowColors colors;
        if (ds.valueAt(row, ds.fieldByName(skippedField)).toInt() != 0) {
            colors.background = QColor(255, 128, 128);
            colors.foreground = Qt::black;
        }
        return colors;
    };
}

DataSetTableModel::RowStyle SkippedCustomerRowStyle(const QString& countField, const QString& skippedField) {
    return [countField, skippedField](const DataSet& ds, int row) {
        RowColors colors;
        const int rows = ds.valueAt(row, ds.fieldByName(countField)).toInt();
        const int skipped = ds.valueAt(row, ds.fieldByName(skippedField)).toInt();
        // The full case is tested first because it also satisfies the partial test. Of 5 rows, 5
        // skipped gives red, 2 gives orange and 0 keeps the default colours.
        if (skipped >= rows) {
            colors.background = QColor(255, 128, 128);
            colors.foreground = Qt::black;
        } else if (skipped > 0) {
            colors.background = QColor(254, 207, 175);
            colors.foreground = QColor(89, 44, 2);
        }
        return colors;
    };
}

} // namespace cv
