// SPDX-License-Identifier: LicenseRef-Corvantis
// The report of the list printer, built in code from the chosen columns of a layout: the title band
// (company lines, print date, the list name, "(Teljes lista)" or "(Szűrt lista)", the filter lines),
// the column captions on the page header, one data cell per column on the detail row ("QR" + field),
// the sums of the summed columns ("DinDBCalc" + field) on the summary band, grid lines by "Sorok" and
// "Oszlopok", and the page number in the footer. Columns start 1 mm from the left margin and each
// takes its width in centimetres (the text 2 mm narrower).
#pragma once

#include "printing/list/ListLayouts.h"
#include "printing/report/Report.h"

#include <functional>
#include <memory>
#include <vector>

namespace cv {

class DataSet;
class Field;

struct ListReportInput {
    QString title;
    bool filtered = false;
    QStringList filterLines;
    ListLayoutSettings settings;
    QList<ListColumn> columns;
    // The dataset a column's dataset name stands for; the first column's dataset drives the rows.
    std::function<DataSet*(const QString& name)> dataSet;
    // Header lines and the date, by the company settings.
    bool printCompany = true;
    QString companyLine1;
    QString companyLine2;
    bool printDate = true;
    // The list's own totals of its summed columns (ListPrintRequest::columnTotal); unset: the sums of
    // the printed rows.
    std::function<QString(const QString& field)> columnTotal;
    // The layout file the list was opened with: some lists write their cells their own way (the
    // currency after the amounts of the invoice and order lists, the currency names of the product
    // list).
    QString layoutFile;
    // The datasets are the company data module's: their currency amounts print with two decimals,
    // weights with the company's unit of weight, the product list's foreign prices with the most
    // decimals any currency has.
    bool centralData = false;
    // The object name of the calling window (the inventory summary sheets value their stock with the
    // unit-price decimals).
    QString callerName;
};

// The layout file's own name in capitals, whichever separator its path was written with; the
// routines below take it, as the report reads it once.
QString ListLayoutFileName(const QString& layoutFile);
// A currency-amount column of the invoice lists: its sum prints only when every listed row is in the
// same currency other than the base currency, followed by that currency.
bool IsInvoiceCurrencyColumn(const QString& fileName, const QString& field);
// The number form of a data cell of the numeric field `f` (or, `sum` true, of its column's total);
// empty where the cell shows the field's own text. `maxCurrencyPriceDecimals` and `weightUnit` are
// the company's (read only where a central-data list needs them).
struct ListNumberForms {
    QString fileName; // ListLayoutFileName of the layout file
    bool centralData = false;
    QString callerName;
    int maxCurrencyPriceDecimals = 0;
    QString weightUnit;
};
QString ListCellFormat(const ListNumberForms& forms, const Field& f, bool sum);
// How a list writes the cells of a column, decided once per column: as the field's display text, as
// the name of the currency code it holds (the product list's VALUTAKOD1 to 4), followed by the row's
// currency (the currency amounts of the invoice and order lists), or so only when the row has the
// amount (their guarantee and performance bonds).
enum class ListCellKind { Plain, CurrencyName, WithCurrency, BondWithCurrency };
ListCellKind ListCellKindOf(const QString& fileName, const QString& field);
// The text a list writes in a cell of the field instead of the field's display text `text`, given the
// value of another field of the same row (`rowValue`); `text` unchanged for a plain cell.
QString ListCellText(ListCellKind kind, const QString& field, const QString& text,
                     const std::function<QVariant(const QString& field)>& rowValue);

class ListReport {
public:
    explicit ListReport(const ListReportInput& input);
    ~ListReport();
    Report& report() { return *m_report; }
    // The left edge (mm, from the printable area) of each column, in print order.
    const QList<double>& columnLefts() const { return m_lefts; }

private:
    std::unique_ptr<Report> m_report;
    std::vector<std::unique_ptr<IReportPipeline>> m_pipelines;
    QList<double> m_lefts;
};

// The company lines and date switches of lists, read from the company settings.
void ApplyListCompanySettings(ListReportInput& input);

} // namespace cv
