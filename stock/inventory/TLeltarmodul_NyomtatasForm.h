// SPDX-License-Identifier: LicenseRef-Corvantis
// The two prints of a count sheet on the band engine: the count sheet itself ("LELTÁRI KITÖLTŐ ÍV",
// the form the counters fill in, or the record of a finished count) and the list of its differences
// ("LELTÁR KÜLÖNBSÉGEK"), both with "- RONTOTT" in the title of a voided sheet, the sheet's data in
// the page header, one line per item with its own stored decimals, the sheet's remark after the
// items and the page number in the footer.
#pragma once

#include "stock/inventory/InventoryPrint.h"

namespace cv {

class DbConnection;
class Report;

// One printed line of a sheet.
struct CountSheetPrintRow {
    CountSheetItem item;
    int unitPriceDecimals = 0;
    int quantityDecimals = 0;
};

class TLeltarmodul_NyomtatasForm : public InventoryPrint {
    Q_OBJECT
public:
    explicit TLeltarmodul_NyomtatasForm(QObject* parent = nullptr);
    ~TLeltarmodul_NyomtatasForm() override;

    // The stored items of the sheet with their decimals (DifferenceRows keeps those of a kind).
    static QList<CountSheetPrintRow> StoredRows(DbConnection& connection, int number, int year);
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

private:
    InventoryReportSpec Spec(const CountSheetHeader& header, const QList<CountSheetPrintRow>& rows,
                             const CountSheetPrintOptions& options, bool differences);
    Report& build(const CountSheetHeader& header, const QList<CountSheetPrintRow>& rows,
                  const CountSheetPrintOptions& options, bool differences);
    QList<CountSheetPrintRow> m_rows;
};

} // namespace cv
