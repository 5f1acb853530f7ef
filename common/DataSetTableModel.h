// SPDX-License-Identifier: LicenseRef-Corvantis
// The table model that shows a data source's dataset in a grid through a column set (field, width
// in characters, title). It reads rows where they stand, so a paged dataset reads only the pages on
// screen, and follows the dataset's signals; edits in the grid go through the dataset's edit state.
#pragma once

#include "common/DataSource.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <functional>

namespace cv {

struct GridColumn {
    QString fieldName;
    int width = 0; // characters
    QString title;
    bool readOnly = false;
};

// The colours of one row; an invalid colour leaves the grid's own.
struct RowColors {
    QColor background;
    QColor foreground;
};

// The shared alternate-row rule of list grids: a row is coloured when its record number and the
// record count are both even or both odd, so the last row is always coloured and the colouring
// alternates upward. Item grids colour the even record numbers instead.
bool AlternateRowColored(int recNo, int recordCount);
enum class AlternateRule { FromLastRow, EvenRows };

class DataSetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetTableModel(QObject* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    DataSet* dataSet() const { return m_source ? m_source->activeDataSet() : nullptr; }

    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return m_columns; }
    Field* fieldOf(int column) const;
    int columnOf(const QString& fieldName) const;

    using RowStyle = std::function<RowColors(const DataSet&, int row)>;
    void setRowStyle(RowStyle style) { m_rowStyle = std::move(style); }
    // Rows whose background is white or the grid's own take this colour by the alternate-row rule.
    void setAlternateColor(const QColor& color, AlternateRule rule = AlternateRule::FromLastRow) {
        m_alternate = color;
        m_rule = rule;
    }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void setHeaderMark(const QString& fieldName, const QIcon& icon);
    void clearHeaderMarks();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes the dataset's rows known now: a paged list whose count came or that read on shows them.
    void followRowCount();

private:
    void attach();
    void reset();

    QPointer<DataSource> m_source;
    QPointer<DataSet> m_attached;
    QList<GridColumn> m_columns;
    RowStyle m_rowStyle;
    QColor m_alternate;
    AlternateRule m_rule = AlternateRule::FromLastRow;
    bool m_readOnly = false;
    QHash<QString, QIcon> m_marks;
    QList<QMetaObject::Connection> m_connections;
    int m_rows = 0; // the rows the views were told of
};

} // namespace cv
