// SPDX-License-Identifier: LicenseRef-Corvantis
// The items of the count-sheet editor's grid: the shown items of the working copy, sorted by a
// column, the counted quantity, the unit price and the remark editable while the sheet is open
// (0 to 99,999,999), quantities with their unit and prices with the base currency, the items whose
// difference is not zero in the changed-row colours.
#pragma once

#include "platform/MessageText.h"

#include <QAbstractTableModel>
#include <QColor>

namespace cv {

class CountSheetWork;
struct CountSheetItem;

class CountSheetItemModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        Kod,
        Arukod,
        Cikkszam,
        Gyariszam,
        Megnevezes,
        Raktari,
        Fellelt,
        Kulonbseg,
        Megjegyzes,
        Egysegar,
        ColumnCount
    };

    explicit CountSheetItemModel(CountSheetWork& work, QObject* parent = nullptr);

    // Re-reads the shown items after the working copy changed.
    void Reload();
    void SetEditable(bool on) { m_editable = on; }
    void SetTitles(const QStringList& titles);
    void SetChangedColors(const QColor& background, const QColor& foreground);
    // The index into the working copy's items of a grid row.
    int ItemIndex(int row) const { return row >= 0 && row < m_rows.size() ? m_rows[row] : -1; }
    int RowOfItem(int item) const { return int(m_rows.indexOf(item)); }
    // The items' indices in the grid's order.
    const QList<int>& Rows() const { return m_rows; }
    int SortColumn() const { return m_sortColumn; }
    bool Descending() const { return m_descending; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // The difference column is not sorted.
    void sort(int column, Qt::SortOrder order) override;

signals:
    void itemChanged();
    void valueRefused(const cv::MessageText& why);

private:
    CountSheetWork& m_work;
    QList<int> m_rows;
    QStringList m_titles;
    QColor m_changedBack, m_changedFore;
    bool m_editable = true;
    int m_sortColumn = Megnevezes;
    bool m_descending = false;
    void applySort();
    // The item's value of the column as edited and sorted (none for another column).
    static QVariant value(const CountSheetItem& item, int column);
};

} // namespace cv
