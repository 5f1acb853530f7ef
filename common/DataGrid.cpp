// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DataGrid.h"

#include "common/WindowHelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

namespace cv {

// Shows the rows of a dataset in a table and keeps the current cell and the dataset's cursor on
// the same row. A move in the dataset reaches followCursor, which sets the current cell under
// m_syncing; a move by the user reaches currentChanged, which asks the dataset to follow and goes
// back when it refuses. The columns come from the visible fields or from an explicit list, and
// both ways pass through setColumns. m_pendingColumn holds the column while there is no current
// cell.
DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent)
    , m_model(new DataSetTableModel(this)) {
    setObjectName(name);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (logical >= 0 && logical < m_model->columns().size())
            emit titleButtonClick(m_model->columns()[logical].fieldName);
    });
    // Columns moved by the user become the new column order.
    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] {
        // columns() reads the visual order first; then the sections return to their logical places
        // before the model takes that order, or the move would count twice. With A, B, C and C
        // dragged to the front, the list is C, A, B.
        const QList<GridColumn> now = columns();
        // moveSection emits sectionMoved itself, so without the block this handler would call
        // itself.
        QSignalBlocker block(horizontalHeader());
        for (int v = 0; v < horizontalHeader()->count(); ++v)
            horizontalHeader()->moveSection(horizontalHeader()->visualIndex(v), v);
        // setColumns clears m_useFields, so the value from before the drag is put back.
        const bool fields = m_useFields;
        setColumns(now);
        m_useFields = fields;
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { followCursor(); });
    // A title that takes a mark (the sort's arrow) widens its column when the column is too narrow to
    // show the title beside it.
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this](Qt::Orientation o, int first, int last) {
                if (o != Qt::Horizontal)
                    return;
                QHeaderView* h = horizontalHeader();
                for (int i = std::max(first, 0); i <= last && i < h->count(); ++i)
                    if (!m_model->headerData(i, Qt::Horizontal, Qt::DecorationRole).isNull() &&
                        h->sectionSize(i) < h->sectionSizeHint(i))
                        h->resizeSection(i, h->sectionSizeHint(i));
            });
}

void DataGrid::setDataSource(DataSource* source) {
    m_model->setDataSource(source);
    auto rewatch = [this] {
        // The connections to the previous dataset go first, so that its moves no longer steer this
        // grid.
        for (const auto& c : m_watch)
            disconnect(c);
        m_watch.clear();
        m_watched = dataSource() ? dataSource()->dataSet() : nullptr;
        if (!m_watched)
            return;
        m_watch << connect(m_watched, &DataSet::currentRowChanged, this, [this] { followCursor(); });
        m_watch << connect(m_watched, &DataSet::afterOpen, this, [this] { refreshFieldColumns(); });
    };
    rewatch();
    if (source)
        connect(source, &DataSource::changed, this, rewatch);
    refreshFieldColumns();
}

QList<GridColumn> DataGrid::fieldColumns() const {
    QList<GridColumn> list;
    DataSet* ds = dataSource() ? dataSource()->dataSet() : nullptr;
    if (!ds)
        return list;
    for (const Field* f : ds->fields())
        if (f->visible)
            list.append({f->fieldName(), f->displayWidth, f->displayLabel, f->readOnly});
    return list;
}

void DataGrid::refreshFieldColumns() {
    if (!m_useFields)
        return;
    const QList<GridColumn> list = fieldColumns();
    // Without a dataset or a visible field the present columns stay.
    if (list.isEmpty())
        return;
    setColumns(list);
    m_useFields = true;
}

void DataGrid::setUseFields(bool useFields) {
    m_useFields = useFields;
    refreshFieldColumns();
}

QList<GridColumn> DataGrid::columns() const {
    QList<GridColumn> list;
    const QList<GridColumn>& model = m_model->columns();
    const QHeaderView* h = horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (logical < 0 || logical >= model.size())
            continue;
        GridColumn c = model[logical];
        // The width comes from the section as it stands, so one the user dragged goes into the
        // list too.
        c.width = pixelsToChars(h->sectionSize(logical));
        list.append(c);
    }
    return list;
}

// Exactly these columns from now on: the grid keeps them, with their titles, when its dataset is
// closed and opened again (useFields goes off; the field refresh sets it again after it).
void DataGrid::setColumns(const QList<GridColumn>& columns) {
    m_useFields = false;
    // Read before the model changes, since the current column number counts in the old list; the
    // name then finds the field at its new place.
    const QString selected = selectedField();
    m_model->setColumns(columns);
    applyWidths(columns);
    if (!selected.isEmpty())
        setSelectedField(selected);
    followCursor();
}

void DataGrid::applyWidths(const QList<GridColumn>& columns) {
    // A column is never narrower than its title, whatever width in characters it was given: the
    // titles of the longer languages show whole.
    QHeaderView* h = horizontalHeader();
    for (int i = 0; i < columns.size(); ++i)
        h->resizeSection(i, std::max(charsToPixels(columns[i].width), h->sectionSizeHint(i)));
}

int DataGrid::columnWidthPixels(int column) const {
    return horizontalHeader()->sectionSize(column);
}

void DataGrid::setColumnWidthPixels(int column, int pixels) {
    horizontalHeader()->resizeSection(column, pixels);
}

int DataGrid::charsToPixels(int chars) const {
    // With an average width of 7, 10 characters give 78 pixels; 0 counts as one character and
    // gives 15.
    return std::max(chars, 1) * std::max(GetAverageCharSize(fontMetrics()).width(), 1) + 8;
}

int DataGrid::pixelsToChars(int pixels) const {
    const int avg = std::max(GetAverageCharSize(fontMetrics()).width(), 1);
    // Undoes charsToPixels, rounded to the nearest character: at 7 a character, 78 pixels give 73
    // / 7 = 10 and 82 give 77 / 7 = 11.
    return std::max((pixels - 8 + avg / 2) / avg, 1);
}

QString DataGrid::selectedField() const {
    const int c = currentIndex().isValid() ? currentIndex().column() : m_pendingColumn;
    return c >= 0 && c < m_model->columns().size() ? m_model->columns()[c].fieldName : QString();
}

bool DataGrid::setSelectedField(const QString& fieldName) {
    const int c = m_model->columnOf(fieldName);
    if (c < 0)
        return false;
    // Kept even with no rows, so that followCursor can use the column once rows arrive.
    m_pendingColumn = c;
    const int row = dataSet() ? std::max(dataSet()->currentRow(), 0) : 0;
    if (m_model->rowCount() > 0) {
        // The row may be cut to the last one the model knows; the flag keeps currentChanged from
        // moving the dataset there.
        m_syncing = true;
        setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), c));
        m_syncing = false;
    }
    return true;
}

void DataGrid::setGridReadOnly(bool readOnly) {
    m_readOnly = readOnly;
    m_model->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
}

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The edit triggers do not hold back a call of edit from code, so the flag is tested here too.
    if (m_readOnly)
        return false;
    return QTableView::edit(index, trigger, event);
}

void DataGrid::followCursor() {
    DataSet* ds = dataSet();
    if (!ds || ds->controlsDisabled())
        return;
    const int row = ds->currentRow();
    // The cursor may stand beyond the rows the grid knows (the last row of a paged list).
    if (row >= m_model->rowCount())
        m_model->followRowCount();
    if (m_model->rowCount() == 0 || m_model->columnCount() == 0 || row < 0)
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : m_pendingColumn;
    // The column may come from a longer list: 7 with five columns left becomes 4.
    column = std::clamp(column, 0, m_model->columnCount() - 1);
    if (currentIndex().row() == row && currentIndex().column() == column)
        return;
    m_syncing = true;
    setCurrentIndex(m_model->index(row, column));
    m_syncing = false;
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid())
        m_pendingColumn = current.column();
    if (m_syncing || !current.isValid())
        return;
    DataSet* ds = dataSet();
    if (!ds || current.row() == ds->currentRow())
        return;
    // The dataset may refuse to move (a vetoed post): the grid goes back to its row.
    bool moved = false;
    try {
        // Record numbers start at 1 and rows at 0, so row 4 is record 5.
        moved = ds->setRecNo(current.row() + 1);
    } catch (const ECorvantis&) {
        moved = false;
    }
    if (!moved)
        followCursor();
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    // The handler sees the key first, and true from it ends the handling here, copying included.
    if (onKeyPress && onKeyPress(event))
        return;
    // Copies the shown text of the current cell alone; the key is used up even without a cell.
    if (event->matches(QKeySequence::Copy)) {
        const QModelIndex i = currentIndex();
        if (i.isValid())
            QApplication::clipboard()->setText(m_model->data(i, Qt::DisplayRole).toString());
        return;
    }
    QTableView::keyPressEvent(event);
}

// The end of a paged list (Ctrl+End) is where its exact count says, not the last row it has read.
QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    DataSet* ds = dataSet();
    if (action == MoveEnd && (modifiers & Qt::ControlModifier) && ds && !ds->recordCountKnown()) {
        try {
            // Called for its effect, since the result is dropped. followRowCount must run before
            // the base class works out the last row; when counting fails, the move ends at the
            // last row the model has.
            ds->recordCount();
        } catch (const ECorvantis&) {
        }
        m_model->followRowCount();
    }
    return QTableView::moveCursor(action, modifiers);
}

} // namespace cv
