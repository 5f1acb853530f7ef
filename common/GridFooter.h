// SPDX-License-Identifier: LicenseRef-Corvantis
// The footer strip under a data grid: one cell under each column that has a text, as wide as the
// column and following it when columns are resized, moved or scrolled; a column without a footer
// text shows the strip. The strip and the cells take the user's footer colours.
#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

class QBoxLayout;
class QLabel;
class QTableView;

namespace cv {

class DataGrid;

struct GridFooterColors {
    QColor strip; // "GridFooterColor"
    QColor cell;  // "GridFooterFontColor"
    // The user's footer colours; a value that is no number keeps its default.
    static GridFooterColors Read();
};

class GridFooter;

// The footer added to the layout under the grid, with the cells of the fields named (the field, the
// name of its total's label and where the window keeps the label); the cells in the order given.
struct GridFooterTotal {
    const char* field;
    const char* valueName;
    QLabel** cell = nullptr;
};
QList<QLabel*> AddGridFooter(QBoxLayout* layout, DataGrid* grid, const QList<GridFooterTotal>& totals,
                             GridFooter** footer = nullptr);

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(DataGrid* grid, QWidget* parent = nullptr);
    // Under a table view of another model: the column of a field's name comes from `columnOf`
    // (-1 for none).
    GridFooter(QTableView* view, std::function<int(const QString&)> columnOf, QWidget* parent = nullptr);

    // The cell under the column of the field, made when first asked for and named `objectName`
    // when one is given. A cell shows while its column is in the grid and its text is not empty.
    QLabel* cell(const QString& fieldName, const QString& objectName = QString());
    void setText(const QString& fieldName, const QString& text);
    QString text(const QString& fieldName) const;
    void setColors(const GridFooterColors& colors);
    // Places the cells under their columns again; a window that writes a cell's text itself calls it
    // afterwards (a cell whose text became empty, or no longer is, shows or hides then).
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void watch();

    QTableView* m_view;
    std::function<int(const QString&)> m_columnOf;
    QHash<QString, QLabel*> m_cells; // by the field's name in lower case
    GridFooterColors m_colors;
};

} // namespace cv
