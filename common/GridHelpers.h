// SPDX-License-Identifier: LicenseRef-Corvantis
// Routines of the list and document grids: the column set (find, add, remove, titles), alternate
// row colours, number formats of fields by kind, renumbering of item rows, the neighbouring record
// of a list, and a cloned cursor shown in a grid while a batch action walks the rows.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

namespace cv {

class DataGrid;
class DataSet;

// The column set compared without regard to case.
int FindGridColumn(const DataGrid* grid, const QString& fieldName);
// False when the field has a column already; otherwise a column of the field's display width and
// label goes in at the position (at the end when the position is past it).
bool AddGridColumn(DataGrid* grid, const QString& fieldName, int position);
bool RemoveGridColumn(DataGrid* grid, const QString& fieldName);
void SetGridColumnTitle(DataGrid* grid, const QString& fieldName, const QString& title);
QString GetGridColumnTitle(const DataGrid* grid, int index);
// The exact field name (with case), as document item grids compare it.
int FindDBGridColumn(const DataGrid* grid, const QString& fieldName);

// Alternate rows of list grids: coloured from the last row upward (the last row always coloured).
void PaintAlternateGridRow(DataGrid* grid, const QColor& color);
void PaintAlternateRxGridRow(DataGrid* grid, const QColor& color);
// Item grids: even record numbers coloured, the text in the window's text colour.
void PaintAlternateDbGridRow(DataGrid* grid, const QColor& color);

// Float fields by their tag: 1 net values, 2 unit prices (both with the currency text), 3 quantities.
void ApplyFloatFieldFormats(DataSet& table, int unitPriceDecimals, int quantityDecimals, int netDecimals,
                            const QString& currency);
// Numbers the rows base + 1, base + 2, ... into the field; both flags are true meanwhile (the
// caller's handlers skip their work) and are restored afterwards, also after an error.
void RenumberMemoryDataField(int base, DataSet& table, const QString& fieldName, bool& flag1, bool& flag2);
// The KOD of the row after (or before) the one of the key, or of the other neighbour at an end, or
// the key itself when it is the only row; the list stands on the key's row again afterwards.
QVariant GetAdjacentRecordKey(DataSet& query, bool next, const QVariant& key);

// Three slots: the grid shows a second cursor on its rows, so that a batch action can walk them
// while the list's own cursor stays; detaching gives the grid its data source back.
void AttachGridToClone(DataGrid* grid, int slot);
void DetachGridFromClone(DataGrid* grid, int slot);
DataSet* GridClone(int slot);

} // namespace cv
