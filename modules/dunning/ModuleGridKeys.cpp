// SPDX-License-Identifier: LicenseRef-Corvantis
#include "modules/dunning/ModuleGridKeys.h"

#include "common/DataGrid.h"
#include "common/ListWindowHelpers.h"
#include "common/TGyorskeresesForm.h"
#include "modules/dunning/DunningTexts.h"
#include "modules/dunning/DunningWindowTexts.h"
#include "platform/MessageService.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace dunning {

void InstallModuleGridKeys(cv::DataGrid* grid, cv::TGyorskeresesForm* search, std::function<void()> open,
                           std::function<void(const QString& field)> sortAscending) {
    grid->onKeyPress = [grid, search, open = std::move(open),
                        sortAscending = std::move(sortAscending)](QKeyEvent* e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            if (open)
                open();
            return true;
        }
        if (!cv::IsQuickSearchKey(e))
            return false;
        cv::DataSet* ds = grid->dataSet();
        const QString field = grid->selectedField();
        if (!ds || ds->isEmpty() || field.isEmpty())
            return true;
        sortAscending(field);
        QWidget* window = grid->window();
        search->move(window->frameGeometry().topLeft() + QPoint(30, 50));
        search->Bind(grid->dataSource(), field, e->text());
        TranslateModuleForm(search);
        cv::modalRunner().runModal(*search);
        return true;
    };
}

void ShowModuleGridColumns(cv::DataGrid* grid, const QString& window,
                           std::span<const ModuleGridColumn> columns, const QString& sortField,
                           bool ascending) {
    QList<cv::GridColumn> shown;
    for (const ModuleGridColumn& c : columns)
        shown.append({QString::fromLatin1(c.field), c.width, FormText(window, QString::fromLatin1(c.key))});
    grid->setColumns(shown);
    grid->gridModel()->clearHeaderMarks();
    grid->gridModel()->setHeaderMark(
        sortField, grid->style()->standardIcon(ascending ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    // Sized after the mark is in: the header's size hint counts it.
    QHeaderView* header = grid->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), header->sectionSizeHint(c)));
}

} // namespace dunning
