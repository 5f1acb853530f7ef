// SPDX-License-Identifier: LicenseRef-Corvantis
// "Összesítő ív": a new summary of closed count sheets, or a stored one opened again; the remark,
// department, job number, the item remarks and the three values of each item (the stock value and the
// difference's values at the stock value and at the unit price) can change, "OK" stores it
// (CountSheetSummary); "Nyomtatási előkép" shows it as it would print. The items sort by a column's
// title (again: the other way), a character typed on a column that is not edited starts the quick
// search on it, Ctrl+C copies a cell; "Mégse", Esc and the close box ask first when the workstation
// says so ("Megerősítés leltárív kilépéskor").
#pragma once

#include "stock/inventory/CountSheetSummary.h"

#include <QDialog>

class QComboBox;
class QKeyEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace cv {

class DataGrid;
class DataSource;
class MemDataSet;

class TLeltarmodul_OsszesitoivForm : public QDialog {
    Q_OBJECT
public:
    explicit TLeltarmodul_OsszesitoivForm(QWidget* parent = nullptr);

    CountSheetSummaryHeader Header;
    // The items as built or loaded; ItemsInGridOrder gives them with the values as edited.
    QList<CountSheetSummaryItem> Items;
    QList<QPair<int, int>> Sheets;

    QLabel* lblSorszam;
    QLabel* edFordulonap;
    QPlainTextEdit* memMegjegyzes;
    QComboBox* cbReszlegszam;
    QComboBox* cbMunkaszam;
    MemDataSet* Tetelek;
    DataSource* dsTetelek;
    DataGrid* Grid;
    QPushButton* btnElokep;
    QPushButton* btnOK;
    QPushButton* btnMegse;
    // The items' order: a field of the grid and its direction.
    QString SortField = QStringLiteral("megnevezes");
    bool SortDescending = false;

    // A new summary of the sheets; false (the reason shown) when they cannot be summed.
    bool BuildFromSheets(const QList<QPair<int, int>>& sheets);
    void LoadSummary(int number, int year);
    void RogzitExecute();
    // "Nyomtatási előkép" (F9): the chooser, then the working copy in the preview, without printing.
    void ElokepExecute();
    // The items in the grid's order with their remarks and values as edited.
    QList<CountSheetSummaryItem> ItemsInGridOrder();
    // The items sorted by the grid's field; the same field again turns the direction.
    void SortBy(const QString& field);
    QString formText(const char* key, const QString& hungarian) const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void showSummary();
    void applySort();
    bool gridKeyPress(QKeyEvent* event);
    QString m_proposed;
};

} // namespace cv
