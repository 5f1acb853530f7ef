// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/GridFooter.h"

#include "common/DataGrid.h"
#include "common/SettingsStore.h"
#include "common/WindowHelpers.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>

namespace cv {

namespace {

// Shows a strip of totals under a grid, each cell kept beneath the column of its field. Labels are
// created on demand and kept by lower-case field name; refresh() places them all anew whenever the
// header, the scroll position, the model's columns or the footer itself changes. The colours come
// from the registry, with the built-in value used when an entry is not a number.
QColor footerColor(const char* name, qint64 fallback) {
    bool ok = false;
    const qint64 value = ReadRegistryString(QStringLiteral("Beállítások\\"), QString::fromLatin1(name),
                                            QString::number(fallback))
                             .trimmed()
                             .toLongLong(&ok);
    return WindowsColor(ok ? value : fallback);
}

} // namespace

GridFooterColors GridFooterColors::Read() {
    return {footerColor("GridFooterColor", 16750336), footerColor("GridFooterFontColor", 16775664)};
}

QList<QLabel*> AddGridFooter(QBoxLayout* layout, DataGrid* grid, const QList<GridFooterTotal>& totals,
                             GridFooter** footer) {
    // The footer shares the grid's parent, and the returned cells follow the order of totals. The
    // pointers for single cells and for the footer are optional.
    auto* made = new GridFooter(grid, grid->parentWidget());
    layout->addWidget(made);
    QList<QLabel*> cells;
    for (const GridFooterTotal& t : totals) {
        cells << made->cell(QString::fromLatin1(t.field), QString::fromLatin1(t.valueName));
        if (t.cell)
            *t.cell = cells.last();
    }
    if (footer)
        *footer = made;
    return cells;
}

// The grid's model is asked on each look-up, so a column is found by its present position.
GridFooter::GridFooter(DataGrid* grid, QWidget* parent)
    : GridFooter(
          grid, [grid](const QString& field) { return grid->gridModel()->columnOf(field); }, parent) {}

GridFooter::GridFooter(QTableView* view, std::function<int(const QString&)> columnOf, QWidget* parent)
    : QWidget(parent)
    , m_view(view)
    , m_columnOf(std::move(columnOf)) {
    setObjectName(view->objectName() + QStringLiteral("Footer"));
    setAutoFillBackground(true);
    setFixedHeight(fontMetrics().height() + 8);
    setColors(GridFooterColors::Read());
    watch();
}

// The model is taken once, here, so the view must have its model before the footer is made.
// Moving, resizing or scrolling columns changes no footer geometry, hence the separate
// connections.
void GridFooter::watch() {
    QHeaderView* header = m_view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, &GridFooter::refresh);
    connect(header, &QHeaderView::sectionMoved, this, &GridFooter::refresh);
    connect(header, &QHeaderView::geometriesChanged, this, &GridFooter::refresh);
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridFooter::refresh);
    QAbstractItemModel* model = m_view->model();
    connect(model, &QAbstractItemModel::modelReset, this, &GridFooter::refresh);
    connect(model, &QAbstractItemModel::columnsInserted, this, &GridFooter::refresh);
    connect(model, &QAbstractItemModel::columnsRemoved, this, &GridFooter::refresh);
    connect(model, &QAbstractItemModel::headerDataChanged, this, &GridFooter::refresh);
}

QLabel* GridFooter::cell(const QString& fieldName, const QString& objectName) {
    const QString key = fieldName.toLower();
    // A second request for a field returns the same label and ignores objectName. Names differing
    // only in case share one cell.
    if (QLabel* existing = m_cells.value(key))
        return existing;
    auto* label = new QLabel(this);
    label->setObjectName(objectName.isEmpty() ? QStringLiteral("Footer_") + fieldName : objectName);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, m_colors.cell);
    label->setPalette(p);
    // Starts hidden, because refresh() decides on visibility. Text put directly on the returned
    // label therefore appears only with the next refresh; setText() does both.
    label->hide();
    m_cells.insert(key, label);
    return label;
}

void GridFooter::setText(const QString& fieldName, const QString& text) {
    cell(fieldName)->setText(text);
    refresh();
}

QString GridFooter::text(const QString& fieldName) const {
    const QLabel* label = m_cells.value(fieldName.toLower());
    return label ? label->text() : QString();
}

void GridFooter::setColors(const GridFooterColors& colors) {
    // Kept for cells created later; the loop below repaints those that exist.
    m_colors = colors;
    QPalette strip = palette();
    strip.setColor(QPalette::Window, colors.strip);
    setPalette(strip);
    for (QLabel* label : std::as_const(m_cells)) {
        QPalette p = label->palette();
        p.setColor(QPalette::Window, colors.cell);
        label->setPalette(p);
    }
}

void GridFooter::refresh() {
    const QHeaderView* header = m_view->horizontalHeader();
    const QWidget* viewport = m_view->viewport();
    // The columns' positions in the footer's own coordinates; only the part over the grid's rows shows.
    const int origin = mapFromGlobal(viewport->mapToGlobal(QPoint(0, 0))).x();
    const int left = origin, right = origin + viewport->width();
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        QLabel* label = it.value();
        // The key is in lower case, so the column function has to find fields regardless of case.
        const int column = m_columnOf(it.key());
        const bool shown = column >= 0 && !label->text().isEmpty() && !header->isSectionHidden(column);
        if (shown) {
            // A column scrolled out of the grid's view keeps its cell, of no width; so does one scrolled
            // partly out whose part in view cannot hold its total whole: no figure shows cut.
            const int x = origin + header->sectionViewportPosition(column);
            const int x1 = std::max(x + 1, left);
            const int x2 = std::min(x + header->sectionSize(column) - 1, right);
            // True when either side of the column is cut off by the viewport's edge.
            const bool partly = x1 > x + 1 || x2 < x + header->sectionSize(column) - 1;
            // Example with origin 0 and a viewport 100 wide: a column at 80, 50 wide, gives x1 =
            // 81 and x2 = 100. It is partly out, and a total needing 30 does not fit into 19, so
            // the width is 0. A column wholly in view keeps its full width even if its text is
            // longer.
            const int width = partly && x2 - x1 < label->sizeHint().width() ? 0 : std::max(0, x2 - x1);
            label->setGeometry(x1, 2, width, height() - 4);
        }
        label->setVisible(shown);
    }
}

void GridFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

// Cells may have been filled while the footer was hidden, so they are placed again once it shows.
void GridFooter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
}

} // namespace cv
