// SPDX-License-Identifier: LicenseRef-Corvantis
// What the document editors (the delivery-note editor, the offer and order editor, the window that
// invoices cash-register receipts) build alike: a memory dataset with the data source that shows it,
// the fields of a header dataset, a date edit with the calendar, the customer field that the customer browser
// fills, the first columns of the line grid, the warehouse choice, the customer browse and the choice of the
// issuer profile. The Qt and data classes that the editors' headers name are declared here once.
#pragma once

#include "common/DataSetTableModel.h"
#include "common/Field.h"

#include <QList>
#include <QString>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QTextEdit;
class QToolButton;
class QWidget;

namespace cv {

class AmountEdit;
class DataGrid;
class DataSource;
class MemDataSet;
class SqlDataSet;
class TCegesDM;

// A memory dataset named `dataName` into `data` and the data source named `sourceName` that shows
// it, both owned by `owner`; gives the data source.
DataSource* NewMemDataSetWithSource(MemDataSet*& data, const QString& dataName, const QString& sourceName,
                                    QObject* owner);
// A field of an editor's header dataset: its name, type and size (of a string; 0 otherwise).
struct HeaderFieldDef {
    const char* name;
    FieldType type;
    int size;
};
// Adds the fields to `ds` in their order.
void AddHeaderFields(MemDataSet& ds, std::initializer_list<HeaderFieldDef> fields);
// A date edit with the calendar and the program's date format ("2026.03.10.").
QDateEdit* NewCalendarDateEdit(const QString& name, QWidget* parent);
// The customer field: its caption "Ügyfél:" (lblVevo), the read-only name that the browser fills
// (VevoCombo) and the button that opens the browser (VevoComboButton).
void NewCustomerField(QWidget* parent, QLabel*& caption, QLineEdit*& name, QToolButton*& browse);
// The columns of the line grid that the editors share: product code, name, quantity, unit, unit
// price, discount, net after the discount and VAT code, titled by the window's texts.
QList<GridColumn> DocumentLineColumns(const QWidget* window);
// The company's active warehouses (RAKTAR, name shown, KOD the data); the one chosen before stays
// chosen, else the first.
void FillWarehouseCombo(QComboBox* combo);
// The lookup browser over `list` under `browseKey` (its stored layout), for an incoming document or
// not; true when a row was chosen (the current one of `list`).
bool RunBrowse(SqlDataSet& list, const QString& browseKey, bool incoming);
// The customer browse on `list` (opened when closed); the KOD of the customer chosen, 0 for none.
int BrowseCustomer(SqlDataSet& list, bool incoming);
// The issuer profiles in the picker over `profiles` (opened for it and closed after), `current`
// chosen at first; the profile chosen, 0 for none.
int ChooseSupplierProfile(QWidget* parent, SqlDataSet& profiles, int current);

} // namespace cv
