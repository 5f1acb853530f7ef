// SPDX-License-Identifier: LicenseRef-Corvantis
// The four inventory prints share one shape: a title, the sheet's data in the page header, the
// chosen columns side by side under a thick rule, one line per item (an optional dotted line under
// it), the sheet's remark after the items and the page number in the footer. InventoryReport builds
// that report on the band engine from an InventoryReportSpec, and writes the same sheet to an xlsx
// workbook (the preview's Excel command): the same title, header data, columns and captions, one row
// per item with number formats carrying each row's decimals and its unit or currency, and the remark
// under the table. The column layout tells whether the chosen columns fit the printable width.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace cv {

class FunctionPipeline;
class Report;

// A column a print can show: its data field, the title, its width in mm (0: the name, which takes
// what the others leave), right-aligned numbers, written to the workbook.
struct InventoryReportColumn {
    QString field;
    QString title;
    double width = 0;
    bool right = false;
    bool exported = true;
};

// One cell of an item line: a text, or a number with its decimals and the unit or currency after it.
// A number without a value (counting by hand) keeps its format in the workbook and prints `text`.
struct InventoryReportCell {
    QString text;
    bool number = false;
    bool hasValue = true;
    double value = 0;
    int decimals = 0;
    QString suffix;
};

// A label and its value in the page header; the value's cell in the workbook (rows and columns from
// 0, the label two columns left of the value unless told).
struct InventoryHeaderCell {
    QString name; // the label's objectName
    QString caption;
    QString value;
    double left = 0;
    double top = 0;
    bool bold = false;
    int xlsxRow = 0;
    int xlsxLabelColumn = 0;
    int xlsxValueColumn = 2;
};

struct InventoryReportSpec {
    QString documentName;
    QString title;
    QList<InventoryHeaderCell> header;
    // The columns offered, in print order; `shown` the fields chosen (any order).
    QList<InventoryReportColumn> columns;
    QStringList shown;
    int rowCount = 0;
    std::function<InventoryReportCell(int row, const QString& field)> cell;
    QString remark;
    // "Rögzítette" with a line to sign on above the page number (the count sheet).
    QString signature;
    double detailPoints = 8;
    bool dotLine = true;
    bool landscape = false;
    int copies = 1;
    QString schemeKind; // the printer scheme the print is set up from
};

// The printable width of an A4 page in that orientation with the margins of the scheme stored for
// the kind.
double InventoryPrintableWidth(const QString& schemeKind, bool landscape);

struct InventoryPlacedColumn {
    const InventoryReportColumn* column;
    double left;
    double width;
};
struct InventoryColumnLayout {
    QList<InventoryPlacedColumn> placed;
    double right = 0; // the right edge of the last column
    bool fits = true;
};
// The chosen columns placed from the left, 2 mm apart; the name takes what the others leave but not
// less than 20 mm, so columns that leave it less run past the right edge and do not fit.
InventoryColumnLayout LayoutInventoryColumns(double printableWidth,
                                             const QList<InventoryReportColumn>& columns,
                                             const QStringList& shown);

class InventoryReport {
public:
    InventoryReport();
    ~InventoryReport();

    Report& Build(const InventoryReportSpec& spec);
    Report* report() const { return m_report.get(); }
    const InventoryReportSpec& spec() const { return m_spec; }
    // The built sheet as a workbook; raises ECorvantis when it cannot be written (no file is left).
    void WriteWorkbook(const QString& fileName) const;

    // The text of a number cell as printed: grouped, its decimals, a blank and the suffix.
    static QString CellText(const InventoryReportCell& cell);

private:
    InventoryReportSpec m_spec;
    InventoryColumnLayout m_layout;
    std::unique_ptr<Report> m_report;
    std::unique_ptr<FunctionPipeline> m_pipeline;
};

// Writes the report's workbook for the preview; a failure shows its sentence and gives false.
bool ExportWorkbookShowingError(const InventoryReport& report, const QString& fileName);

} // namespace cv
