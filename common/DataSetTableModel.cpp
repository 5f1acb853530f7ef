// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/DataSetTableModel.h"

#include "common/Dialogs.h"

#include <QApplication>
#include <QPalette>

namespace cv {

// Feeds a grid from the dataset behind a DataSource. setDataSource follows the source, attach
// turns the dataset's signals into Qt's insert, remove and reset notices, and cell reads and edits
// go through fieldOf to the dataset itself. Views hear row counts from m_rows and not from the
// dataset, so m_rows changes only between a begin and an end call. dataSet() is null while the
// source is off or its dataset closed, and the model then shows no rows.
bool AlternateRowColored(int recNo, int recordCount) {
    return recNo > 0 && (recNo % 2) == (recordCount % 2);
}

DataSetTableModel::DataSetTableModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void DataSetTableModel::setDataSource(DataSource* source) {
    // Without this a replaced source would still reset the model, and setting the same source
    // again would connect it twice.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &DataSource::changed, this, [this] {
            attach();
            reset();
        });
    attach();
    reset();
}

void DataSetTableModel::attach() {
    // Takes the source's dataset even when it is closed or the source is off, so its signals stay
    // connected; the handlers test dataSet() themselves.
    DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (ds == m_attached)
        return;
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_attached = ds;
    if (!ds)
        return;
    m_connections << connect(ds, &DataSet::dataReset, this, [this] { reset(); });
    m_connections << connect(ds, &DataSet::rowChanged, this, [this](int row) {
        if (dataSet() && row >= 0 && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    // Switching the source off told the views of zero rows, so counting an insert then would put
    // m_rows out of step.
    m_connections << connect(ds, &DataSet::rowInserted, this, [this](int row) {
        if (!dataSet())
            return;
        beginInsertRows({}, row, row);
        ++m_rows;
        endInsertRows();
    });
    m_connections << connect(ds, &DataSet::rowRemoved, this, [this](int row) {
        if (!dataSet())
            return;
        beginRemoveRows({}, row, row);
        --m_rows;
        endRemoveRows();
    });
    m_connections << connect(ds, &DataSet::recordCountChanged, this, [this] { followRowCount(); });
    // QPointers are cleared before destroyed is emitted, so reset finds no dataset here and drops
    // to zero rows.
    m_connections << connect(ds, &QObject::destroyed, this, [this] { reset(); });
}

void DataSetTableModel::reset() {
    beginResetModel();
    DataSet* ds = dataSet();
    m_rows = ds ? ds->knownRecordCount() : 0;
    endResetModel();
}

// Reports only the difference, at the end of the list, so views keep their selection and position,
// which a reset would lose. Told of 50 rows and now 80, it inserts rows 50 to 79; the other way
// round it removes the same rows.
void DataSetTableModel::followRowCount() {
    DataSet* ds = dataSet();
    const int now = ds ? ds->knownRecordCount() : 0;
    if (now > m_rows) {
        beginInsertRows({}, m_rows, now - 1);
        m_rows = now;
        endInsertRows();
    } else if (now < m_rows) {
        beginRemoveRows({}, now, m_rows - 1);
        m_rows = now;
        endRemoveRows();
    }
}

void DataSetTableModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// Looks the field up by name on each call, so no field pointer is kept across a change of dataset.
// It also answers for a closed dataset; a column out of range, such as the -1 of an invalid index,
// gives null.
Field* DataSetTableModel::fieldOf(int column) const {
    DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || column < 0 || column >= m_columns.size())
        return nullptr;
    return ds->findField(m_columns[column].fieldName);
}

int DataSetTableModel::columnOf(const QString& fieldName) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void DataSetTableModel::setHeaderMark(const QString& fieldName, const QIcon& icon) {
    // Upper case makes the key match headerData's lookup whatever case the caller used; a second
    // mark on a field replaces the first.
    m_marks.insert(fieldName.toUpper(), icon);
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void DataSetTableModel::clearHeaderMarks() {
    m_marks.clear();
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int DataSetTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return dataSet() ? m_rows : 0;
}

int DataSetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataSetTableModel::data(const QModelIndex& index, int role) const {
    DataSet* ds = dataSet();
    if (!ds || !index.isValid())
        return {};
    Field* f = fieldOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return f ? ds->displayTextAt(index.row(), *f) : QVariant();
    case Qt::EditRole:
        return f ? ds->valueAt(index.row(), *f) : QVariant();
    case Qt::TextAlignmentRole:
        return f && f->isNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        RowColors colors;
        if (m_rowStyle)
            colors = m_rowStyle(*ds, index.row());
        if (role == Qt::ForegroundRole) {
            if (!colors.foreground.isValid() && m_alternate.isValid() && m_rule == AlternateRule::EvenRows)
                return QApplication::palette().color(QPalette::Text);
            return colors.foreground.isValid() ? QVariant(colors.foreground) : QVariant();
        }
        const QColor base = QApplication::palette().color(QPalette::Base);
        const bool plain =
            !colors.background.isValid() || colors.background == Qt::white || colors.background == base;
        // Rows count from 0, records from 1. With 5 rows EvenRows colours records 2 and 4,
        // FromLastRow records 1, 3 and 5.
        const int recNo = index.row() + 1;
        const bool coloured =
            m_rule == AlternateRule::EvenRows ? recNo % 2 == 0 : AlternateRowColored(recNo, m_rows);
        if (m_alternate.isValid() && plain && coloured)
            return m_alternate;
        // Under EvenRows the plain rows between take the grid's base colour, even where the row
        // style said white.
        if (m_alternate.isValid() && m_rule == AlternateRule::EvenRows && plain)
            return base;
        return colors.background.isValid() ? QVariant(colors.background) : QVariant();
    }
    default:
        return {};
    }
}

bool DataSetTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    DataSet* ds = dataSet();
    Field* f = fieldOf(index.column());
    if (!ds || !f || role != Qt::EditRole)
        return false;
    try {
        // setRecNo counts from 1. The dataset must stand on the edited row before edit(), or the
        // value would land in another record.
        if (ds->currentRow() != index.row() && !ds->setRecNo(index.row() + 1))
            return false;
        if (!ds->edit())
            return false;
        f->setValue(value);
    } catch (const EAbort&) {
        return false;
    } catch (const ECorvantis& e) {
        ShowError(MessageText(LoggedUserMessageText(e)));
        return false;
    }
    return true;
}

Qt::ItemFlags DataSetTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    DataSet* ds = dataSet();
    Field* f = fieldOf(index.column());
    // A non-null field proves the column is in range, so it must be tested before m_columns is
    // indexed.
    if (ds && f && !m_readOnly && !m_columns[index.column()].readOnly && !f->readOnly && ds->canModify() &&
        f->kind() != FieldKind::Calculated && f->kind() != FieldKind::Lookup)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DataSetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::DecorationRole) {
        const auto it = m_marks.constFind(m_columns[section].fieldName.toUpper());
        return it != m_marks.constEnd() ? QVariant(*it) : QVariant();
    }
    return {};
}

} // namespace cv
