// SPDX-License-Identifier: LicenseRef-Corvantis
// What the document editors (the delivery-note editor, the offer and order editor, the window that
// invoices cash-register receipts) build alike: a memory dataset with the data source that shows it,
// a date edit with the calendar, the customer field that the customer browser fills, and the first
// columns of the line grid. The Qt and
// data classes that the editors' headers name are declared here once.
#pragma once

#include "common/DataSetTableModel.h"

#include <QList>
#include <QString>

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
class TCegesDM;

// A memory dataset named `dataName` into `data` and the data source named `sourceName` that shows
// it, both owned by `owner`; gives the data source.
DataSource* NewMemDataSetWithSource(MemDataSet*& data, const QString& dataName, const QString& sourceName,
                                    QObject* owner);
// A date edit with the calendar and the program's date format ("2026.03.10.").
QDateEdit* NewCalendarDateEdit(const QString& name, QWidget* parent);
// The customer field: its caption "Ügyfél:" (lblVevo), the read-only name that the browser fills
// (VevoCombo) and the button that opens the browser (VevoComboButton).
void NewCustomerField(QWidget* parent, QLabel*& caption, QLineEdit*& name, QToolButton*& browse);
// The columns of the line grid that the editors share: product code, name, quantity, unit, unit
// price, discount, net after the discount and VAT code, titled by the window's texts.
QList<GridColumn> DocumentLineColumns(const QWidget* window);

} // namespace cv
