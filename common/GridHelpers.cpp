// SPDX-License-Identifier: LicenseRef-Corvantis
#include "common/GridHelpers.h"

#include "common/DataGrid.h"
#include "common/DisplayFormat.h"

#include <QApplication>
#include <QPalette>
#include <array>
#include <memory>

namespace cv {

int FindGridColumn(const DataGrid* grid, const QString& fieldName) {
    const QList<GridColumn> columns = grid->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int FindDBGridColumn(const DataGrid* grid, const QString& fieldName) {
    const QList<GridColumn> columns = grid->columns();
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName == fieldName)
            return i;
    return -1;
}

bool AddGridColumn(DataGrid* grid, const QString& fieldName, int position) {
    if (FindGridColumn(grid, fieldName) >= 0)
        return false;
    const DataSet* ds = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
    const Field* f = ds ? ds->findField(fieldName) : nullptr;
    QList<GridColumn> columns = grid->columns();
    const GridColumn column{fieldName, f ? f->displayWidth : 10, f ? f->displayLabel : fieldName, false};
    columns.insert(std::clamp(position, 0, int(columns.size())), column);
    grid->setUseFields(false);
    grid->setColumns(columns);
    return true;
}

bool RemoveGridColumn(DataGrid* grid, const QString& fieldName) {
    QList<GridColumn> columns = grid->columns();
    grid->setUseFields(false);
    const int i = FindGridColumn(grid, fieldName);
    if (i >= 0)
        columns.removeAt(i);
    grid->setColumns(columns);
    return i >= 0;
}

void SetGridColumnTitle(DataGrid* grid, const QString& fieldName, const QString& title) {
    const int i = FindGridColumn(grid, fieldName);
    if (i < 0)
        return;
    QList<GridColumn> columns = grid->columns();
    columns[i].title = title;
    grid->setColumns(columns);
}

QString GetGridColumnTitle(const DataGrid* grid, int index) {
    const QList<GridColumn> columns = grid->columns();
    return index >= 0 && index < columns.size() ? columns[index].title : QString();
}

void PaintAlternateGridRow(DataGrid* grid, const QColor& color) {
    grid->gridModel()->setAlternateColor(color, AlternateRule::FromLastRow);
}

void PaintAlternateRxGridRow(DataGrid* grid, const QColor& color) {
    grid->gridModel()->setAlternateColor(color, AlternateRule::FromLastRow);
}

void PaintAlternateDbGridRow(DataGrid* grid, const QColor& color) {
    grid->gridModel()->setAlternateColor(color, AlternateRule::EvenRows);
}

void ApplyFloatFieldFormats(DataSet& table, int unitPriceDecimals, int quantityDecimals, int netDecimals,
                            const QString& currency) {
    auto formats = [&currency](Field* f, int decimals, bool withCurrency) {
        const QString zeros(std::max(decimals, 0), QLatin1Char('0'));
        f->displayFormat =
            QStringLiteral("###,###0.") + zeros + (withCurrency ? QLatin1Char(' ') + currency : QString());
        f->editFormat = QStringLiteral("0.") + zeros;
    };
    for (Field* f : table.fields()) {
        if (f->dataType() != FieldType::Float)
            continue;
        if (f->tag == 1)
            formats(f, netDecimals, true);
        else if (f->tag == 2)
            formats(f, unitPriceDecimals, true);
        else if (f->tag == 3)
            formats(f, quantityDecimals, false);
    }
}

void RenumberMemoryDataField(int base, DataSet& table, const QString& fieldName, bool& flag1, bool& flag2) {
    const int position = table.recNo();
    const bool saved1 = flag1;
    const bool saved2 = flag2;
    flag1 = flag2 = true;
    table.disableControls();
    auto restore = [&] {
        table.first();
        if (position > 1)
            table.moveBy(position - 1);
        table.enableControls();
        flag1 = saved1;
        flag2 = saved2;
    };
    try {
        Field& field = table.fieldByName(fieldName);
        table.first();
        while (!table.eof()) {
            table.edit();
            field.setValue(base + table.recNo());
            table.post();
            table.next();
        }
    } catch (...) {
        table.cancel();
        restore();
        throw;
    }
    restore();
}

QVariant GetAdjacentRecordKey(DataSet& query, bool next, const QVariant& key) {
    const QString kodField = QStringLiteral("KOD");
    auto kod = [&] { return query.fieldValue(kodField); };
    auto backToKey = [&] { query.locate(kodField, {key}); };
    QVariant result = key;
    const bool moved = next ? query.next() : query.prior();
    if (moved && kod() != key) {
        result = kod();
    } else {
        // At the end of the list the other neighbour is taken.
        backToKey();
        const bool other = next ? query.prior() : query.next();
        if (other && kod() != key)
            result = kod();
    }
    backToKey();
    return result;
}

namespace {
struct CloneSlot {
    std::unique_ptr<MemDataSet> clone;
    std::unique_ptr<DataSource> source;
    QPointer<DataSource> saved;
};
std::array<CloneSlot, 3>& cloneSlots() {
    static std::array<CloneSlot, 3> s;
    return s;
}
} // namespace

void AttachGridToClone(DataGrid* grid, int slot) {
    if (slot < 0 || slot >= 3 || !grid->dataSource() || !grid->dataSource()->dataSet())
        return;
    CloneSlot& s = cloneSlots()[size_t(slot)];
    s.clone = MemDataSet::CloneCursor(*grid->dataSource()->dataSet());
    s.saved = grid->dataSource();
    s.source = std::make_unique<DataSource>(QStringLiteral("CloneSource%1").arg(slot));
    s.source->setDataSet(s.clone.get());
    grid->setDataSource(s.source.get());
}

void DetachGridFromClone(DataGrid* grid, int slot) {
    if (slot < 0 || slot >= 3)
        return;
    CloneSlot& s = cloneSlots()[size_t(slot)];
    grid->setDataSource(s.saved);
    if (s.clone)
        s.clone->close();
    s.source.reset();
    s.clone.reset();
    s.saved = nullptr;
}

DataSet* GridClone(int slot) {
    return slot >= 0 && slot < 3 ? cloneSlots()[size_t(slot)].clone.get() : nullptr;
}

} // namespace cv
