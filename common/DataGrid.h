// SPDX-License-Identifier: LicenseRef-Corvantis
// The data grid of the windows: a table view over a data source with an explicit column set. The
// grid follows the dataset's cursor and moves it; it either shows the dataset's visible fields
// (useFields on) or exactly the columns it was given (the selected-field list). Widths are kept in
// characters of the grid's font; the pixel width of a column is chars * average letter width + 8.
#pragma once

#include "common/DataSetTableModel.h"

#include <QTableView>
#include <functional>

namespace cv {

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(const QString& name, QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_model->dataSource(); }
    DataSet* dataSet() const { return m_model->dataSet(); }
    DataSetTableModel* gridModel() const { return m_model; }

    // The columns in the order shown, with their widths as they stand now.
    QList<GridColumn> columns() const;
    void setColumns(const QList<GridColumn>& columns);
    // useFields on: the columns follow the visible fields of the dataset whenever it opens.
    void setUseFields(bool useFields);
    bool useFields() const { return m_useFields; }
    // The visible fields of the dataset, in field order, with their display widths and labels.
    QList<GridColumn> fieldColumns() const;

    int columnWidthPixels(int column) const;
    void setColumnWidthPixels(int column, int pixels);
    int charsToPixels(int chars) const;
    int pixelsToChars(int pixels) const;

    // The field of the current column (the original's selected field).
    QString selectedField() const;
    bool setSelectedField(const QString& fieldName);

    // A read-only grid opens no editor in any cell, whatever its model's columns allow.
    void setGridReadOnly(bool readOnly);
    bool gridReadOnly() const { return m_readOnly; }

    // Called for every key the grid gets before it handles it; true when the window handled it.
    std::function<bool(QKeyEvent*)> onKeyPress;

signals:
    // A click on a column title.
    void titleButtonClick(const QString& fieldName);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    void followCursor();
    void refreshFieldColumns();
    void applyWidths(const QList<GridColumn>& columns);

    DataSetTableModel* m_model;
    bool m_useFields = true;
    bool m_readOnly = false;
    bool m_syncing = false;
    int m_pendingColumn = 0;
    QPointer<DataSet> m_watched;
    QList<QMetaObject::Connection> m_watch;
};

} // namespace cv
