// SPDX-License-Identifier: LicenseRef-Corvantis
// The two prints of a count sheet on the band engine: the count sheet itself ("LELTÁRI KITÖLTŐ ÍV",
// the form the counters fill in, or the record of a finished count) and the list of its differences
// ("LELTÁR KÜLÖNBSÉGEK"), both with "- RONTOTT" in the title of a voided sheet, the sheet's data in
// the page header, one line per item with its own stored decimals, the sheet's remark after the
// items and the page number in the footer.
#pragma once

#include "stock/inventory/CountSheet.h"
#include "stock/inventory/InventoryReport.h"

#include <QObject>
#include <QStringList>

namespace cv {

class DbConnection;
class Report;

// One printed line of a sheet.
struct CountSheetPrintRow {
    CountSheetItem item;
    int unitPriceDecimals = 0;
    int quantityDecimals = 0;
};

struct CountSheetPrintOptions {
    bool dotLine = true;      // a dotted line under every item
    bool manualCount = false; // the found quantity left for the counter's hand
    bool landscape = false;
    int copies = 1;
    bool serialNumbers = false; // "Gyari szam kezelese"
    // The data fields shown, in any order; empty: the defaults of the print.
    QStringList columns;
};

class TLeltarmodul_NyomtatasForm : public QObject {
    Q_OBJECT
public:
    enum class Differences { Both, Shortages, Surpluses };

    explicit TLeltarmodul_NyomtatasForm(QObject* parent = nullptr);
    ~TLeltarmodul_NyomtatasForm() override;

    // The stored items of the sheet with their decimals; for the difference print only the items of
    // the kind asked for.
    static QList<CountSheetPrintRow> StoredRows(DbConnection& connection, int number, int year);
    static QList<CountSheetPrintRow> DifferenceRows(const QList<CountSheetPrintRow>& rows, Differences kind);
    // The items of the editor's working copy, with the program's decimals.
    static QList<CountSheetPrintRow> WorkingRows(const QList<CountSheetItem>& items);

    Report& BuildSheet(const CountSheetHeader& header, const QList<CountSheetPrintRow>& rows,
                       const CountSheetPrintOptions& options);
    Report& BuildDifferences(const CountSheetHeader& header, const QList<CountSheetPrintRow>& rows,
                             const CountSheetPrintOptions& options);

    // From the list: the stored sheet in the preview (event 22007), or its differences (22008; none
    // shows "Nincs tétel." and no preview).
    void PreviewSheet(int number, int year, const CountSheetPrintOptions& options);
    bool PreviewDifferences(int number, int year, Differences kind, const CountSheetPrintOptions& options);
    // From the editor: the working copy.
    void PreviewWorkingCopy(const CountSheetHeader& header, const QList<CountSheetItem>& items,
                            const CountSheetPrintOptions& options);

    // The columns a print offers, and those it shows for the options (the defaults when none is
    // chosen; the serial number only while serial numbers are kept).
    static QList<InventoryReportColumn> Columns(bool differences);
    static QStringList ShownColumns(bool differences, const CountSheetPrintOptions& options);
    // Whether the columns of the options fit the page of the print's stored scheme.
    static bool ColumnsFit(bool differences, const CountSheetPrintOptions& options);
    // The print last built as a workbook (the preview's Excel command).
    void ExportWorkbook(const QString& fileName) const;

    QString formText(const char* key, const QString& hungarian) const;

private:
    InventoryReportSpec Spec(const CountSheetHeader& header, const QList<CountSheetPrintRow>& rows,
                             const CountSheetPrintOptions& options, bool differences);
    Report& build(const CountSheetHeader& header, const QList<CountSheetPrintRow>& rows,
                  const CountSheetPrintOptions& options, bool differences);
    void preview(const QString& helpPage);
    InventoryReport m_report;
    QList<CountSheetPrintRow> m_rows;
    QString m_key;
};

} // namespace cv
